#include "collection/cnab240.h"

// Leiaute ainda em construção: nenhum banco aceito.
QByteArray f_remessa_cnab240(const ContaCobranca&, const QVector<TituloRemessa>&, const QDate&, int,
                             QString* erro) {
    if (erro) *erro = QStringLiteral("Leiaute CNAB 240 indisponível.");
    return {};
}

RetornoCnab400 le_retorno_cnab240(const QByteArray&) {
    RetornoCnab400 r;
    r.erro = QStringLiteral("Leiaute CNAB 240 indisponível.");
    return r;
}

RetornoCnab400 le_retorno_cnab240(QIODevice&) {
    return le_retorno_cnab240(QByteArray());
}

bool f_ocorrencia_liquidacao_240(const QString&, const QString&) {
    return false;
}

QString f_significado_ocorrencia_240(const QString&, const QString&) {
    return {};
}
