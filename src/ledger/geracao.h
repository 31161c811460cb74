#pragma once
// Geração automática de lançamentos: os vencimentos de cada conta no período (gerar_critica),
// a gravação de um lançamento ou o registro da duplicidade (gerar_lanc), a execução inteira
// numa transação e a exclusão dos lançamentos gerados que não têm boleto.
// A tela "Gerar Lançamentos", a tela de contas e a linha de comando usam as mesmas rotinas.
#include "db/recordset.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVector>
#include <memory>

class Transacao;
class InsercaoEmBlocos;
class DialetoSql;

// Registro de uma conta como a geração o lê.
struct ContaGeracao {
    int codigo = 0;
    QString nome, nome_completo, credito_debito, vencimento, tipo_conta;
    QDate data_vencimento, inicio_vigencia, fim_vigencia;
    double valor_fixo = 0;
    QVariant valor_venda, comissao_valor, cliente, tipo_contrato, tipo_pagamento;
    QString gera_automatico, gera_pendente, ativo;
};

// Colunas do registro da geração, com o prefixo da tabela ("a." ou "").
QString f_colunas_conta_geracao(const QString& prefixo = QString());
ContaGeracao f_conta_geracao(const RecordSet& rs);

// Vencimentos de uma conta de regra (todas menos "Outros") no período, dentro da vigência.
QVector<QDate> f_vencimentos_regra(const ContaGeracao& conta, const QDate& inicio, const QDate& fim);
// Passo em meses das regras de meses ("Bimestral" 2, "Trimestral" 3 ...); 0 para as outras.
int f_passo_meses(const QString& regra);
// Data dentro da vigência da conta (início e fim vazios não limitam).
bool f_dentro_vigencia(const ContaGeracao& conta, const QDate& data);

// Transação de uma execução (geração ou exclusão): espera a vez enquanto outra cópia do
// programa grava e, no servidor, trava tb06_lancamento contra outra geração ao mesmo tempo.
class TransacaoGeracao {
  public:
    TransacaoGeracao();
    ~TransacaoGeracao();
    bool ativa() const;
    QString erro() const;
    bool confirma();

  private:
    std::unique_ptr<Transacao> t_;
    QString erro_;
};

// Estado de uma execução: período, contagem, duplicidade e os comandos preparados.
// Usar dentro de uma TransacaoGeracao: o que ela guarda da base vale só enquanto a trava dura.
class Geracao {
  public:
    // abertura: momento em que a tela abriu (data dos pedidos de boleto, nota e pagamento).
    explicit Geracao(const QDateTime& abertura);
    ~Geracao();
    // Período da execução; da_conta: chamada da tela de contas (todas as parcelas).
    void define_periodo(const QDate& inicio, const QDate& fim, bool da_conta = false);
    // Momento T da execução (data de cadastro dos lançamentos).
    void marca_inicio();
    // Vencimentos da conta no período e um gerar_lanc para cada. "" ou o texto do erro.
    QString gerar_critica(const ContaGeracao& conta);
    // Grava um lançamento, ou registra em tb07_log que ele já existia. "" ou o texto do erro.
    QString gerar_lanc(const ContaGeracao& conta, const QDate& vencimento, double valor,
                       const QVariant& venda, const QVariant& comissao);
    // Grava o que ficou guardado para o bloco (servidor); antes de confirmar a transação.
    QString termina();
    int gravados() const { return gravados_; }
    bool duplicado() const { return duplicado_; }
    const QDate& inicio() const { return inicio_; }
    const QDate& fim() const { return fim_; }

  private:
    struct Dia {
        QVariant data_banco; // vencimento como o banco o recebe
        int proxima_sequencia = 0;
        QSet<int> contas_auto; // contas com lançamento gerado nesse vencimento
    };
    QString le_dia(const QDate& vencimento, Dia** dia);
    // Todos os dias do período numa leitura só (os lançamentos que já existem em cada um).
    QString le_periodo();
    QString registra_duplicidade(const ContaGeracao& conta, const QDate& vencimento);
    QString gera_parcelas(const ContaGeracao& conta);

    QDateTime abertura_, momento_;
    const DialetoSql& dialeto_;
    int empresa_;
    QVariant v_abertura_, v_momento_; // já no formato do banco
    QDate inicio_, fim_;
    bool da_conta_ = false;
    bool periodo_lido_ = false;
    int gravados_ = 0;
    bool duplicado_ = false;
    int proxima_linha_log_ = -1;
    QHash<QDate, Dia> dias_;
    std::unique_ptr<InsercaoEmBlocos> insere_;
    std::unique_ptr<QSqlQuery> le_dia_, insere_log_;
};

// Pedido de uma execução do "gerar".
struct PedidoGeracao {
    int mes = 0;         // 1 a 12; 0 sem mês (vale a faixa de datas)
    int ano = 0;         // ano do mês
    QString inicio, fim; // faixa de datas digitada (sem mês)
    QString grupo;       // nome do grupo; "" ou "Todos" para todos
    QString conta;       // código da conta; "" para "Todas"
    QString conta_nome;  // texto da lista de contas (lembrado)
    bool lembrar = true; // grava as posições lembradas da tela
    QDateTime abertura;  // abertura da tela
};

enum class FimGeracao {
    SemPeriodo, // nem mês nem as duas datas
    Recusada,   // período inválido ou pergunta respondida com "não"
    Parada,     // relatório de duplicidade
    Concluida,  // fim normal (a tela fecha)
    Erro        // falha do banco: nada foi gravado
};

struct ResultadoGeracao {
    FimGeracao fim = FimGeracao::Recusada;
    int gravados = 0;
    QString erro;
    QString inicio, fim_periodo; // período usado (dd/mm/aaaa)
    QVector<int> sem_grupo;      // contas ativas de geração automática deixadas de fora: sem grupo
};

// Período do mês: primeiro e último dia.
void f_periodo_mes(int mes, int ano, QDate& inicio, QDate& fim);
// Contas ativas, de geração automática e com valor, que não estão em grupo nenhum (a geração só
// lê contas pelos grupos); conta: "" todas, ou só essa.
QString le_contas_sem_grupo(const QString& conta, QVector<int>& codigos);
// Linha do resumo sobre as contas sem grupo; "" sem nenhuma.
QString f_aviso_sem_grupo(const QVector<int>& codigos);
// Passos do "gerar": período, seleção, pergunta, valores lembrados, execução e relatório.
ResultadoGeracao executa_geracao(const PedidoGeracao& pedido);
// Geração imediata da tela de contas: a conta (ativa, com geração e valor) no seu primeiro vencimento.
QString gera_lancamentos_da_conta(int codigo, const QDateTime& abertura, int* gravados = nullptr);

// Lançamento gerado de um período, para a exclusão.
struct LancamentoGerado {
    QDate vencimento;
    int sequencia = 0;
    int conta = 0;
    QString nome;
    bool tem_boleto = false;
};
// Lançamentos gerados ("*auto*") do período, do grupo ("" ou "Todos": todos) e da conta ("" todas).
QString le_lancamentos_gerados(const QDate& inicio, const QDate& fim, const QString& grupo,
                               const QString& conta, QVector<LancamentoGerado>& lista);
// Exclui os lançamentos dados que continuam sem boleto, numa transação; *excluidos: quantos.
QString exclui_lancamentos_gerados(const QVector<LancamentoGerado>& lista, int* excluidos = nullptr);
