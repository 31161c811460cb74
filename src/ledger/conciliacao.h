#pragma once
// Conciliação do extrato bancário: para cada transação, os lançamentos em aberto que ela pode
// pagar, pela força do sinal (nosso número ou txid do PIX no histórico; CPF/CNPJ do pagador;
// valor exato com vencimento na janela e nome parecido). Sem banco e sem telas.
#include "ledger/extrato_arquivo.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

enum class Proposta { Certo, Provavel, SemPar, NaoLancamento, Conciliado };
// "certo", "provável", "sem par", "não é lançamento", "conciliado".
QString f_texto_proposta(Proposta p);

// Lançamento em aberto da empresa numa conta "Cliente" (créditos) ou "Pagamento" (débitos).
struct LancamentoAberto {
    QVariant vencimento_banco; // chave como a base devolve
    QDate vencimento;
    int sequencia = 0;
    int conta = 0;
    QString conta_nome;
    bool pagamento = false; // conta "Pagamento": casa com débitos
    qint64 centavos = 0;
    QVariant valor_banco;
    QStringList nossos_numeros; // impressos nos boletos do lançamento
    QString documento;          // CPF/CNPJ do cliente, só dígitos
    QString nome;               // nome do cliente
};

// Força do sinal de um candidato.
enum class Sinal { ValorNome = 1, Documento = 2, Identificador = 3 };

struct Candidato {
    int lancamento = -1; // índice na lista dos lançamentos
    Sinal sinal = Sinal::ValorNome;
};

struct PropostaTransacao {
    Proposta proposta = Proposta::SemPar;
    QVector<Candidato> candidatos; // o proposto primeiro
};

// Pagamento aceito de dias_antes do vencimento até dias_depois dele (quantara.conf:
// conciliacao/dias_antes e conciliacao/dias_depois).
struct JanelaConciliacao {
    int dias_antes = 10;
    int dias_depois = 30;
};
JanelaConciliacao f_janela_conciliacao();

class IndiceConciliacao {
  public:
    IndiceConciliacao(const QVector<LancamentoAberto>& lancamentos, const JanelaConciliacao& janela);
    PropostaTransacao propoe(const TransacaoExtrato& t) const;

  private:
    const QVector<LancamentoAberto>& l_;
    JanelaConciliacao janela_;
    QHash<QString, QVector<int>> por_identificador_, por_documento_;
    QHash<qint64, QVector<int>> por_valor_;
};

// Propostas de todas as transações; um lançamento "certo" de duas transações fica "provável" nas duas.
QVector<PropostaTransacao> f_propoe_todas(const QVector<TransacaoExtrato>& transacoes,
                                          const QVector<LancamentoAberto>& lancamentos,
                                          const JanelaConciliacao& janela);

// Formas de busca (expostas para os testes e para a comparação das medidas).
QString f_chave_identificador(const QString& nosso_numero); // letras e dígitos, em maiúsculas
QString f_forma_nome(const QString& nome);                  // maiúsculas sem acento
bool f_nome_parecido(const QString& cliente, const QString& texto_extrato);
