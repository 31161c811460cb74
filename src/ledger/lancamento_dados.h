#pragma once
// Dados do lançamento manual (tb06_lancamento) e dos boletos ligados a ele (tb08_boleto),
// na empresa em uso. Os comandos rodam direto na conexão; as gravações devolvem "" ou o erro.
#include <QDate>
#include <QString>
#include <QVariant>
#include <QVector>

struct DadosLancamento {
    QDate vencimento;
    int sequencia = 0;
    int conta = 0;
    QString cliente; // código ou "" (nulo)
    QString comentario, credito_debito, pago_cliente, pago_vendedor, pendente, ativo;
    QVariant valor, valor_venda, valor_comissao; // centavos ou nulo
    QString data_cad, usuario, data_alt, usuario_alt;
    QString ped_boleto, ped_nf, ped_pagamento, ate_boleto, ate_nf, ate_pagamento; // "" quando nulos
};

// Conta como o lançamento a lê.
struct ContaLancamento {
    QString nome, credito_debito, nome_completo, tipo_conta;
    qint64 cliente = 0, comissao_conta = 0;
    qint64 valor_fixo = 0;
    QVariant valor_venda, comissao_valor; // centavos ou nulo
};

bool f_le_lancamento(const QDate& vencimento, int sequencia, int conta, DadosLancamento& l,
                     QString* erro = nullptr);
// Próxima sequência livre do vencimento (0 quando não há lançamentos).
int f_nova_sequencia(const QDate& vencimento, QString* erro = nullptr);
// Conta da empresa em uso; false quando não existe.
bool f_le_conta_lancamento(int conta, ContaLancamento& c, QString* erro = nullptr);
// Mnemônico da conta (qualquer empresa); false quando a conta não existe.
bool f_nome_conta(int conta, QString& nome, QString* erro = nullptr);

// Boleto (tb08_usuario diferente de "*") do lançamento.
bool f_lancamento_tem_boleto(const QDate& vencimento, int sequencia, int conta);
// Primeiro boleto da empresa nesse vencimento e sequência, de qualquer conta; false sem boleto.
bool f_boleto_da_sequencia(const QDate& vencimento, int sequencia, int* conta, QString* cliente);

// Boletos da conta que não têm lançamento: linhas prontas da lista.
QString le_boletos_sem_lancamento(int conta, QStringList& linhas);
// Liga o boleto (nosso número) da conta ao lançamento e marca o boleto como atendido, numa transação.
QString associa_boleto(int conta, const QString& nosso_numero, const QDate& vencimento, int sequencia);

// Inclui ou altera o lançamento; pedidos marcados recebem a data e hora atual e reabrem o atendimento.
QString grava_lancamento(const DadosLancamento& l, bool boleto, bool nf, bool pagamento);
QString exclui_lancamento(const QDate& vencimento, int sequencia, int conta);
