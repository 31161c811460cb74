#pragma once
// Conciliação bancária na base: a importação do extrato (tb_extrato, uma linha por empresa,
// conta e FITID: o mesmo extrato outra vez não acrescenta nada), os lançamentos em aberto da
// empresa lidos numa consulta, a baixa numa transação só (data e valor do extrato, FITID no
// lançamento) e a marca "não é lançamento". A tela "Conciliação bancária" e --extrato usam estas rotinas.
#include "ledger/conciliacao.h"

#include <QDateTime>
#include <functional>

// Uma transação do extrato com a proposta e o que a base já sabe dela.
struct LinhaConciliacao {
    TransacaoExtrato transacao;
    Proposta proposta = Proposta::SemPar;
    QVector<Candidato> candidatos;
    QString baixado; // lançamento já baixado por esta transação ("dd/mm/aaaa seq 1 conta 3")
};

struct CargaConciliacao {
    QString caminho;
    ExtratoBancario extrato;
    QVector<LancamentoAberto> lancamentos;
    QVector<LinhaConciliacao> linhas;
    int novas = 0;     // transações gravadas agora
    int repetidas = 0; // já estavam na base (o mesmo extrato ou um que se sobrepõe)
    QString erro;      // arquivo recusado ou falha do banco: nada gravado
    bool ok() const { return erro.isEmpty(); }
    int contagem(Proposta p) const;
};

// Lê o arquivo, grava as transações novas (numa transação) e propõe os lançamentos.
CargaConciliacao carrega_conciliacao(const QString& caminho, const JanelaConciliacao& janela,
                                     const QDateTime& agora);
// Só a parte da base, com o extrato já lido.
CargaConciliacao importa_e_propoe(ExtratoBancario extrato, const QString& caminho,
                                  const JanelaConciliacao& janela, const QDateTime& agora);
// Lançamentos em aberto da empresa sessao().empresa nas contas "Cliente" e "Pagamento".
QString le_lancamentos_abertos(QVector<LancamentoAberto>& lancamentos);

// Uma baixa escolhida: a linha da carga e o lançamento (índice em carga.lancamentos).
struct EscolhaBaixa {
    int linha = -1;
    int lancamento = -1;
};
// Escolhas das linhas "certo" da carga.
QVector<EscolhaBaixa> f_escolhas_certas(const CargaConciliacao& carga);
// Diferenças de valor entre o extrato e o lançamento das escolhas, uma por linha de texto
// ("" quando todos os valores batem).
QString f_diferencas_valor(const CargaConciliacao& carga, const QVector<EscolhaBaixa>& escolhas);

struct ResultadoConciliacao {
    int baixados = 0;
    QString erro; // nada foi baixado
};
// Baixa as escolhas numa transação: marca de pagamento com a data do extrato, valor do extrato,
// FITID no lançamento e a transação marcada como conciliada. Qualquer falha (lançamento já
// baixado por outro, transação já conciliada, erro do banco) desfaz tudo.
ResultadoConciliacao baixa_conciliacao(const CargaConciliacao& carga, const QVector<EscolhaBaixa>& escolhas,
                                       const QDateTime& agora, const std::function<void(int)>& passo = {});
// Marca (ou desmarca) a transação da linha como "não é lançamento". "" ou o erro.
QString marca_nao_lancamento(const CargaConciliacao& carga, int linha, bool marca);

// Texto do lançamento para as telas e o terminal: "dd/mm/aaaa seq N conta C-nome cliente valor".
QString f_texto_lancamento(const LancamentoAberto& l);
