#pragma once
// NFS-e de uma nota de serviço da empresa atual (tb10_nfse): a DPS assinada, a situação e a resposta
// do sistema nacional, e o cancelamento.
#include <QString>

namespace situacao_nfse {
inline const QString PENDENTE = QStringLiteral("pendente"); // DPS enviada sem resposta: consultar pelo Id
inline const QString EMITIDA = QStringLiteral("emitida");
inline const QString REJEITADA = QStringLiteral("rejeitada");
inline const QString CANCELADA = QStringLiteral("cancelada");
} // namespace situacao_nfse

struct RegistroNfse {
    QString situacao; // "" sem registro (não enviada)
    QString id_dps, chave, numero_nfse;
    int ambiente = 0;
    QString enviada_em, processada_em, cancelada_em;
    QString motivo; // códigos e mensagens da recusa, um por linha
    QByteArray dps_xml, nfse_xml, evento_xml;
};

// Registro da nota; false sem registro ou com erro do banco (em *erro).
bool f_le_nfse(const QString& numero, RegistroNfse& r, QString* erro = nullptr);
// Grava (troca) o registro da nota numa transação: "" ou o erro do banco.
QString grava_nfse(const QString& numero, const RegistroNfse& r);
// Notas de serviço da empresa atual emitidas no mês sem NFS-e emitida ou cancelada, em ordem.
QStringList f_notas_sem_nfse(int mes, int ano, QString* erro);
// Texto da situação para a tela e as listas: "não enviada", "emitida - chave ...", "rejeitada: ...".
QString f_texto_situacao_nfse(const RegistroNfse& r);
