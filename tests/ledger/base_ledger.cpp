/*
 * Prepares every ledger test. After the full-database setup, it names company 1 "Empresa" in both
 * company tables, makes "ana" the session user and calls invalida_feriados. It also offers helpers
 * that insert holiday and tb_empresa rows straight into the tables.
 */
#include "ledger/base_ledger.h"

#include "base/globais.h"
#include "db/executa_sql.h"
#include "ledger/vencimento.h"

void BaseLedgerTeste::SetUp() {
    BaseCompletaTeste::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    // Nome conhecido para a empresa 1 da base nova.
    sql("update tb01_empresa set tb01_nome = 'Empresa' where tb01_codigo = 1");
    sql("update tb_empresa set tb_empresa_nome = 'Empresa' where tb_empresa_codigo = 1");
    // This matches the 'ana' that the insert helpers write as the user on entries and bank slips.
    sessao().usuario = "ana";
    invalida_feriados();
}

void BaseLedgerTeste::feriado(int empresa, int filial, const QDate& dia, const QString& obs) {
    // The second column is always 'fi'; company, branch, day and note are bound in table column
    // order.
    comando_sql("insert into tb_feriado values (?, 'fi', ?, ?, ?)", {empresa, filial, dia, obs});
}

void BaseLedgerTeste::tb_empresa(int codigo, const QString& tipo, const QString& nome, const QString& ativo) {
    comando_sql("insert into tb_empresa (tb_empresa_codigo, tb_empresa_tipo, tb_empresa_nome, "
                "tb_empresa_ativo) values (?, ?, ?, ?)",
                {codigo, tipo, nome, ativo});
}
