/*
 * Seeding helpers for invoice tests, all writing with bound comando_sql calls. SetUp fixes the
 * company name and the session user and company. The helpers insert clients, accounts,
 * installments and invoices, always under company 1. nota depends on lancamento: it first makes
 * sure the installment it refers to exists, so several invoices can share one installment without
 * a duplicate insert.
 */
#include "invoices/base_notas.h"

#include "base/globais.h"
#include "db/executa_sql.h"

// Base setup runs first. If it failed fatally or skipped, nothing is written, since the database
// may not be usable. Company "1" in the session matches the literal 1 used by every insert below.
void BaseNotasTeste::SetUp() {
    BaseCompletaTeste::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    sql("update tb01_empresa set tb01_nome = 'Empresa' where tb01_codigo = 1");
    sessao().usuario = "ana";
    sessao().empresa = "1";
}

void BaseNotasTeste::cliente(const ClienteNfTeste& c) {
    comando_sql(
        "insert into tb_cliente (tb_cliente_codigo, tb_cliente_nome, tb_cliente_municipio, "
        "tb_cliente_estado, tb_cliente_cnpj, tb_cliente_municipio_nf, tb_cliente_estado_nf, "
        "tb_cliente_cnpj_nf, tb_cliente_endereco, tb_cliente_complemento, tb_cliente_numero, "
        "tb_cliente_cep, tb_cliente_inscricao, tb_cliente_ativo, tb_cliente_tipo_cli) "
        "values (?, ?, ?, ?, ?, ?, ?, ?, 'Rua d''Ajuda', 'sala 2', '10', '01000-000', '123', '1', '0')",
        {c.codigo, c.nome, c.municipio, c.estado, c.cnpj, c.municipio_nf, c.estado_nf, c.cnpj_nf});
}

void BaseNotasTeste::conta(int codigo, double cliente, double valor_fixo, int tipo_contrato,
                           int tipo_pagamento) {
    comando_sql("insert into tb03_conta (tb01_codigo, tb03_codigo, tb03_nome, tb03_nome_completo, "
                "tb03_credito_debito, tb03_valor_fixo, tb03_cliente, tb03_tipo_contrato, "
                "tb03_tipo_conta, tb03_ativo, tb03_tipo_pagamento) "
                "values (1, ?, ?, 'obs', 'c', ?, ?, ?, 'Cliente', '1', ?)",
                {codigo, "c" + QString::number(codigo), valor_fixo, cliente, tipo_contrato, tipo_pagamento});
}

void BaseNotasTeste::lancamento(const QString& vencimento, int seq, int conta, const QString& pago) {
    comando_sql("insert into tb06_lancamento (tb01_codigo, tb06_data_vencimento, tb06_sequencia, "
                "tb03_codigo, tb06_cliente, tb06_valor, tb06_usuario, tb06_ativo, tb06_pago_cliente) "
                "values (1, ?, ?, ?, 0, 1000, 'ana', '1', ?)",
                {d(vencimento), seq, conta,
                 pago.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(pago)});
}

void BaseNotasTeste::nota(int numero, const QString& emissao, const QString& bruto, const QString& liquido,
                          int conta, const QString& status, const QString& vencimento, int seq) {
    // Vencimento defaults to the emission date and seq to the invoice number: nota(5,
    // "10/03/2006", …) uses installment 10/03/2006, seq 5.
    const QString venc = vencimento.isEmpty() ? emissao : vencimento;
    const int s = seq == 0 ? numero : seq;
    // The count check stops a second invoice on the same installment from inserting its lancamento
    // again. The client is copied from the account by a subquery.
    if (conta_sql(
            "select count(*) from tb06_lancamento where tb06_data_vencimento = ? and tb06_sequencia = ? "
            "and tb03_codigo = ?",
            {d(venc), s, conta}) == 0)
        lancamento(venc, s, conta);
    comando_sql("insert into tb10_nota (tb_empresa_codigo, tb10_numero, tb03_codigo, "
                "tb06_data_vencimento, tb06_sequencia, tb_cliente_codigo, tb10_dt_emissao, tb10_status, "
                "tb10_valor_totalb, tb10_valor_totalc) "
                "values (1, ?, ?, ?, ?, (select tb03_cliente from tb03_conta where tb03_codigo = ?), "
                "?, ?, ?, ?)",
                {numero, conta, d(venc), s, conta, d(emissao), status, bruto, liquido});
}
