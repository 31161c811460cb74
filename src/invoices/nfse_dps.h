#pragma once
// Declaração de Prestação de Serviço (DPS) da NFS-e do padrão nacional, montada a partir de uma
// nota de serviço da empresa atual e validada contra o XSD antes de qualquer envio.
#include <QByteArray>
#include <QDateTime>
#include <QString>

// Valores calculados da DPS, em centavos (alíquotas em centésimos de ponto percentual).
struct ValoresDps {
    qint64 servico = 0;
    int aliquota_iss = -1; // -1: sem alíquota na tabela (o sistema nacional usa a do município)
    bool iss_retido = false;
    qint64 irrf = 0, pis = 0, cofins = 0, csll = 0; // retenções federais (0: não retido)
    int aliquota_cbs = 0, aliquota_ibs_uf = 0, aliquota_ibs_mun = 0;
    qint64 cbs = 0, ibs = 0; // estimados pelas alíquotas da competência
};

struct DpsMontada {
    QByteArray xml; // DPS sem assinatura, já validada
    QString id;     // Id de infDPS (45 caracteres)
    QString erro;   // falha: texto completo, com o campo
    QString campo;  // campo que falta ou não vale
    QString serie;  // série e número da DPS (o número é da nota: montar de novo repete os dois)
    qint64 numero = 0;
    ValoresDps valores;
    bool ok() const { return erro.isEmpty(); }
};

// Monta a DPS da nota "numero" (tb10_numero) da empresa atual; ambiente 1 produção, 2 produção restrita.
// A primeira montagem da nota toma o próximo número da série da empresa numa transação (dois
// programas ao mesmo tempo nunca recebem o mesmo); a nota guarda série e número, e as montagens
// seguintes os repetem (o Id não muda, e o sistema nacional reconhece a DPS já recebida).
DpsMontada f_monta_dps(const QString& numero, int ambiente, const QDateTime& agora);
// Valida o XML contra um dos esquemas publicados ("DPS_v1.01.xsd", "pedRegEvento_v1.01.xsd"...);
// "" quando vale, senão o erro com o campo ("Campo cMun: ...").
QString f_valida_esquema_nfse(const QByteArray& xml, const QString& esquema);
// Campo nomeado num erro de f_valida_esquema_nfse ("" quando não há).
QString f_campo_do_erro_nfse(const QString& erro);
// Id de infDPS: "DPS", município emissor (7), tipo de inscrição (1 CPF, 2 CNPJ), inscrição (14,
// CPF com zeros à esquerda), série (5) e número (15), com zeros à esquerda.
QString f_id_dps(const QString& municipio, const QString& inscricao, const QString& serie, qint64 numero);
// Código IBGE do município pelo nome e a sigla da unidade federativa (nome sem acentos nem caixa);
// "" quando não está na tabela de municípios.
QString f_codigo_ibge_municipio(const QString& municipio, const QString& uf);
