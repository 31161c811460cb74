#pragma once
// Declaração de Prestação de Serviço (DPS) da NFS-e do padrão nacional, montada a partir de uma
// nota de serviço da empresa atual e validada contra o XSD antes de qualquer envio.
#include <QByteArray>
#include <QDateTime>
#include <QString>

struct DpsMontada {
    QByteArray xml; // DPS sem assinatura, já validada
    QString id;     // Id de infDPS (45 caracteres)
    QString erro;   // falha: texto completo, com o campo
    QString campo;  // campo que falta ou não vale
    bool ok() const { return erro.isEmpty(); }
};

// Monta a DPS da nota "numero" (tb10_numero) da empresa atual; ambiente 1 produção, 2 produção restrita.
DpsMontada f_monta_dps(const QString& numero, int ambiente, const QDateTime& agora);
// Valida o XML contra um dos esquemas publicados ("DPS_v1.01.xsd", "pedRegEvento_v1.01.xsd"...);
// "" quando vale, senão o erro com o campo.
QString f_valida_esquema_nfse(const QByteArray& xml, const QString& esquema);
