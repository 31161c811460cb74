#pragma once
// Remessa da cobrança: os boletos impressos num período e ainda não enviados ao banco (ou
// mudados depois do envio) viram o arquivo CNAB 400 do banco; cada boleto fica marcado com
// a sequência do arquivo, que é contada por banco. A tela "Remessa de Boletos" e a linha de
// comando usam estas rotinas.
#include "collection/conta_cobranca.h"
#include "collection/remessa_cnab400.h"
#include "collection/retorno_cnab400.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVector>

// Um boleto do período e o que será feito dele.
struct BoletoRemessa {
    TituloRemessa titulo;
    QString banco;       // pelo formato do nosso número
    QString linha;       // linha digitável impressa
    QString impresso;    // tb08_obs (data e hora da impressão)
    int remessa = 0;     // sequência do arquivo em que já foi (0: nunca)
    QString retorno;     // resposta do banco ao registro ("02 entrada confirmada")
    bool enviar = false; // entra no arquivo (novo ou alterado)
    QString observacao;  // por que fica de fora, ou "alteração"
};

struct CargaRemessa {
    QString banco; // código do banco
    CedenteRemessa cedente;
    ContaCobranca conta;            // conta de cobrança do arquivo (codigo 0: base sem contas de cobrança)
    QVector<BoletoRemessa> boletos; // todos os do banco no período, enviados ou não
    QString erro;                   // falta de configuração ou falha da consulta
    int a_enviar() const;
    bool ok() const { return erro.isEmpty(); }
};

// Dados do banco na configuração ('_parm' / '_configuracoes', seq 18) e no quantara.conf
// (remessa/codigo_empresa_237). banco vazio: o banco padrão da configuração.
CedenteRemessa f_cedente_remessa(const QString& banco, QString* erro);
// Lê os boletos da empresa sessao().empresa impressos de "de" até "ate" (inclusive) da conta de
// cobrança (número conta_cobranca; 0: a primeira do banco pedido, ou a primeira da empresa). Base
// sem contas de cobrança: o banco pela opção antiga.
CargaRemessa carrega_remessa(const QDate& de, const QDate& ate, const QString& banco, int conta_cobranca = 0);

struct ResultadoRemessa {
    QString erro;
    QString arquivo;
    int sequencia = 0;
    int enviados = 0;
    bool nenhum = false; // nada a enviar (também quando outra remessa já levou os boletos)
};
// Numa transação: avança a sequência do banco e marca os boletos que ninguém marcou desde a
// carga; o arquivo é concluído num temporário e aparece inteiro, só se o nome ainda não existe,
// antes da confirmação. Arquivo recusado ou que não grava: nada é marcado; transação que falha:
// o arquivo sai.
ResultadoRemessa grava_remessa(const CargaRemessa& carga, const QString& arquivo, const QDateTime& agora);
// Próxima sequência do arquivo do banco (a última gravada + 1); com conta de cobrança, a dela.
int f_proxima_sequencia_remessa(const QString& banco);
int f_proxima_sequencia_remessa(const CargaRemessa& carga);
// Resposta do banco num retorno (02 ou 03 com o motivo) guardada no boleto; devolve quantos.
int registra_respostas_remessa(const QString& banco, const QVector<DetalheRetorno>& detalhes);
// Valor em centavos no fim da linha digitável (os dez últimos dígitos); -1 quando não é uma linha.
qint64 f_valor_da_linha(const QString& linha);
