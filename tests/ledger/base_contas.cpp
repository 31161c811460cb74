/*
 * Inserts test rows straight into the account, group, installment table, bank slip, client and
 * entry tables through parameterized SQL. It also reads back the due dates of generated entries
 * and the log texts. Every insert is for company 1. Dates arrive as dd/mm/yyyy text and go through
 * data_ou_nulo, so an empty string is stored as NULL. Fixed column values, such as the user 'ana'
 * on manual entries, are what keep those rows apart from generated ones when the readers query the
 * tables.
 */
#include "ledger/base_contas.h"

#include "db/executa_sql.h"
#include "db/rotinas_sql.h"

namespace {
// Empty text becomes a null QVariant typed as QDate, so the bound parameter is a typed NULL. Text
// that does not parse as dd/MM/yyyy gives an invalid QDate.
QVariant data_ou_nulo(const QString& t) {
    return t.isEmpty() ? QVariant(QMetaType::fromType<QDate>())
                       : QVariant(QDate::fromString(t, QStringLiteral("dd/MM/yyyy")));
}
} // namespace

void BaseContasTeste::SetUp() {
    BaseLedgerTeste::SetUp();
    if (IsSkipped()) return;
}

void BaseContasTeste::conta(const ContaTeste& c) {
    // A null typed as double. It is bound when cliente or pagamento is 0, so the column gets NULL
    // instead of the number 0.
    const QVariant nulo_num(QMetaType::fromType<double>());
    // Fixed values here are company 1, credit/debit 'c', cost 0, generate-pending '1', contract
    // type 1 and commission 0. The full name is "obs " plus the code. A null QString in gera or
    // ativo binds an untyped NULL; an empty but non-null string is bound as it is.
    comando_sql(
        "insert into tb03_conta (tb01_codigo, tb03_codigo, tb03_nome, tb03_nome_completo, "
        "tb03_credito_debito, tb03_data_vencimento, tb03_inicio_vigencia, tb03_fim_vigencia, "
        "tb03_vencimento, tb03_valor_fixo, tb03_valor_custo, tb03_gera_automatico, tb03_gera_pendente, "
        "tb03_cliente, tb03_tipo_contrato, tb03_tipo_conta, tb03_comissao_conta, tb03_ativo, "
        "tb03_tipo_pagamento) values (1, ?, ?, ?, 'c', ?, ?, ?, ?, ?, 0, ?, '1', ?, 1, ?, 0, ?, ?)",
        {c.codigo, c.nome.isEmpty() ? "c" + QString::number(c.codigo) : c.nome,
         "obs " + QString::number(c.codigo), data_ou_nulo(c.primeira), data_ou_nulo(c.inicio),
         data_ou_nulo(c.fim), c.regra, c.valor, c.gera.isNull() ? QVariant() : QVariant(c.gera),
         c.cliente == 0 ? nulo_num : QVariant(c.cliente), c.tipo,
         c.ativo.isNull() ? QVariant() : QVariant(c.ativo),
         c.pagamento == 0 ? nulo_num : QVariant(c.pagamento)});
    // A group row is written only when grupo is non-empty. Because the default is "Mensais", every
    // account lands in that group unless the test clears the field.
    if (!c.grupo.isEmpty()) comando_sql("insert into tb04_gconta values (1, ?, ?)", {c.grupo, c.codigo});
}

void BaseContasTeste::parcela(int conta, int seq, const QString& data, double valor, const QString& ativo) {
    // The sale value is always inserted as NULL and the commission as 0; only the value and the
    // active flag come from the caller.
    comando_sql("insert into tb05_tabela_pagto (tb01_codigo, tb03_codigo, tb05_seq_parcela, "
                "tb05_data_vencimento, tb05_valor, tb05_valor_venda, tb05_valor_comissao, tb05_ativo) "
                "values (1, ?, ?, ?, ?, null, 0, ?)",
                {conta, seq, data_ou_nulo(data), valor, ativo});
}

void BaseContasTeste::boleto(const QString& data, int seq, int conta, const QString& nosso,
                             const QString& usuario) {
    // The numeric nosso-número column is always 1 and tb06_cliente is always 77. The caller's text
    // goes to tb08_nosso_numero_boleto.
    comando_sql("insert into tb08_boleto (tb01_codigo, tb08_nosso_numero, tb06_data_vencimento, "
                "tb06_sequencia, tb03_codigo, tb06_cliente, tb08_vezes_emitido, "
                "tb08_nosso_numero_boleto, tb08_usuario) values (1, 1, ?, ?, ?, 77, 1, ?, ?)",
                {data_ou_nulo(data), seq, conta, nosso, usuario});
}

void BaseContasTeste::cliente(double codigo, const QString& nome, const QString& tipo, const QString& ativo) {
    // The address and postal code are constants. The address contains an apostrophe, and it is
    // bound as a parameter, not spliced into the SQL.
    comando_sql("insert into tb_cliente (tb_cliente_codigo, tb_cliente_nome, tb_cliente_tipo_cli, "
                "tb_cliente_ativo, tb_cliente_endereco, tb_cliente_cep) values (?, ?, ?, ?, ?, ?)",
                {codigo, nome, tipo, ativo, "Rua d'Ajuda, 10", "01000-000"});
}

void BaseContasTeste::lancamento_manual(const QString& data, int seq, int conta, double valor) {
    // tb06_pago_cliente is never set here, so the new entry stays open. The user is 'ana', which
    // keeps these rows out of vencimentos().
    comando_sql("insert into tb06_lancamento (tb01_codigo, tb06_data_vencimento, tb06_sequencia, "
                "tb03_codigo, tb06_cliente, tb06_valor, tb06_usuario, tb06_ativo) "
                "values (1, ?, ?, ?, 0, ?, 'ana', '1')",
                {data_ou_nulo(data), seq, conta, valor});
}

QStringList BaseContasTeste::vencimentos(int conta) {
    // Only rows with user '*auto*' are returned, so entries inserted by lancamento_manual never
    // show up. With conta 0, all accounts are included, ordered by date and then by account.
    RecordSet rs =
        conta == 0
            ? consulta_sql("select tb06_data_vencimento from tb06_lancamento where tb06_usuario = '*auto*' "
                           "order by tb06_data_vencimento, tb03_codigo")
            : consulta_sql("select tb06_data_vencimento from tb06_lancamento where tb03_codigo = ? and "
                           "tb06_usuario = '*auto*' order by tb06_data_vencimento",
                           {conta});
    QStringList l;
    for (; !rs.eof(); rs.move_next())
        l << rs.data(0);
    return l;
}

QStringList BaseContasTeste::log() {
    // Rows are ordered by the tb07_sequencia column, and texto(0) reads the observation text.
    RecordSet rs = consulta_sql("select tb07_obs from tb07_log order by tb07_sequencia");
    QStringList l;
    for (; !rs.eof(); rs.move_next())
        l << rs.texto(0);
    return l;
}
