#include "invoices/nfse_dps.h"

// Montagem ainda em construção.
DpsMontada f_monta_dps(const QString&, int, const QDateTime&) {
    DpsMontada d;
    d.erro = QStringLiteral("Montagem da DPS indisponível.");
    return d;
}

QString f_valida_esquema_nfse(const QByteArray&, const QString&) {
    return QStringLiteral("Validação da NFS-e indisponível.");
}
