/*
 * Implements the report fixture declared in the header. SetUp writes the clients, accounts,
 * groups, entries and boletos for company 1, with today fixed at 10/04/2024. filtro narrows a
 * report type's default filter to March 2024. f_execucao reads the data, runs the report engine
 * page by page and flattens each page into short strings that tests compare as one list.
 */
#include "reports/base_relatorio_conta.h"

#include "base/globais.h"
#include "reports/pagina_texto.h"

void BaseRelatorioConta::SetUp() {
    BaseLedgerTeste::SetUp();
    // Skips seeding when the base setup already failed or skipped the test.
    if (HasFatalFailure() || IsSkipped()) return;
    sessao().empresa = "1";
    relogio_->define(QDateTime(QDate(2024, 4, 10), QTime(10, 0)));
    sql("insert into tb_cliente (tb_cliente_codigo, tb_cliente_nome, tb_cliente_ativo) values (100, 'Ana "
        "Lima', '1')");
    sql("insert into tb_cliente (tb_cliente_codigo, tb_cliente_nome, tb_cliente_ativo) values (200, 'Bruno "
        "Reis', '1')");
    sql("insert into tb_cliente (tb_cliente_codigo, tb_cliente_nome, tb_cliente_ativo) values (300, 'Carla "
        "Souza', '1')");
    // Money columns are in cents, so a fixed value of 15000 is 150,00.
    const char* conta =
        "insert into tb03_conta (tb01_codigo, tb03_codigo, tb03_nome, tb03_tipo_conta, tb03_cliente, "
        "tb03_comissao_conta, tb03_ativo, tb03_valor_fixo, tb03_tipo_pagamento, tb03_tipo_contrato) "
        "values ";
    sql(QString(conta) + "(1, 10, 'Aluguel', 'Cliente', 100, 300, '1', 15000, 1, 1)");
    sql(QString(conta) + "(1, 20, 'Suporte', 'Cliente', 200, 300, '1', 20000, 2, 1)");
    sql(QString(conta) + "(1, 30, 'Luz', 'Pagamento', 0, 0, '1', 5000, 3, 2)");
    sql("insert into tb04_gconta values (1, 'Receitas', 10)");
    sql("insert into tb04_gconta values (1, 'Receitas', 20)");
    sql("insert into tb04_gconta values (1, 'Pagamentos', 30)");
    const QString lanc =
        "insert into tb06_lancamento (tb01_codigo, tb06_data_vencimento, tb06_sequencia, "
        "tb03_codigo, tb06_cliente, tb06_comentario, tb06_credito_debito, tb06_valor, tb06_pendente, "
        "tb06_ativo, tb06_valor_venda, tb06_valor_comissao, tb06_pago_cliente, tb06_pago_vendedor, "
        "tb06_data_cad, tb06_usuario) values ";
    // Payment dates are stored as dd/MM/yyyy text. E6 carries null in both payment columns, where
    // the other rows carry text or an empty string.
    sql(lanc + "(1, '2024-02-20', 1, 10, 100, '', 'c', 10000, '0', '1', null, null, '25/02/2024', '', "
               "'2024-01-10', 'ana')");
    sql(lanc +
        "(1, '2024-02-21', 1, 20, 200, '', 'c', 5000, '0', '1', null, null, '', '', '2024-01-10', 'ana')");
    sql(lanc +
        "(1, '2024-03-01', 1, 10, 100, 'março', 'c', 15000, '0', '1', 50000, 7500, '', '', '2024-01-10', "
        "'ana')");
    sql(lanc + "(1, '2024-03-01', 2, 20, 200, '', 'c', 20000, '1', '1', 120000, 24000, '05/03/2024', "
               "'10/03/2024', '2024-01-10', 'bia')");
    sql(lanc +
        "(1, '2024-03-15', 1, 20, 200, '', 'd', 3000, '0', '0', null, 0, '', '', '2024-01-10', 'ana')");
    sql(lanc +
        "(1, '2024-03-31', 1, 10, 100, '', 'c', 15000, '0', '1', 150000, 36000, null, null, '2024-01-10', "
        "'ana')");
    sql(lanc +
        "(1, '2024-04-01', 1, 10, 100, '', 'c', 15000, '0', '1', 50000, 7500, '', '', '2024-01-10', 'ana')");
    sql(lanc + "(1, '2024-03-10', 1, 30, 0, 'conta de luz', 'd', 5000, '0', '1', null, null, '', '', "
               "'2024-01-10', 'ana')");
    // Boleto rows point to entries by due date, sequence and account, and they differ in
    // tb08_usuario and tb08_rotina.
    const QString bol = "insert into tb08_boleto (tb01_codigo, tb08_nosso_numero, tb06_data_vencimento, "
                        "tb06_sequencia, tb03_codigo, tb06_cliente, tb08_vezes_emitido, tb08_obs, "
                        "tb08_nosso_numero_boleto, tb08_usuario, tb08_rotina) values ";
    sql(bol +
        "(1, 5, '2024-03-01', 1, 10, 100, 1, '20/02/2024', '00000005', 'ana', 'Solicitacao de Emissão')");
    sql(bol + "(1, 3, '2024-03-01', 2, 20, 200, 2, '19/02/2024', '00000003', '*', 'FINContaLancamento')");
    sql(bol + "(1, 4, '2024-03-31', 1, 10, 100, 1, '21/02/2024', '00000004', 'ana', 'FINContaLancamento')");
}

// Keeps the type's other defaults and only sets the period, so every test works on 1 to 31 March
// 2024.
FiltroRelatorioConta BaseRelatorioConta::filtro(TipoRelatorioConta tipo) {
    FiltroRelatorioConta f = f_filtro_inicial(tipo);
    f.inicio = QDate(2024, 3, 1);
    f.fim = QDate(2024, 3, 31);
    return f;
}

QStringList f_execucao(const FiltroRelatorioConta& filtro, int linhas_por_pagina) {
    FiltroRelatorioConta f = filtro;
    RecordSet rs;
    const QString e = le_relatorio_conta(f, rs);
    // A read error becomes the only entry of the result, prefixed with "erro: ".
    if (!e.isEmpty()) return {"erro: " + e};
    DefinicaoRelatorio d = f_definicao_relatorio(f);
    // The caller's page size replaces the definition's, which lets tests force page breaks.
    d.linhas_por_pagina = linhas_por_pagina;
    // A column flagged with a hint takes two parts in a data line, its text and then the hint. The
    // loop below advances two parts for such a column and keeps only the text; with a hinted first
    // column, column 1 reads part 2.
    QVector<bool> dicas;
    for (const TituloColuna& c : d.colunas)
        dicas << c.dica;
    MotorRelatorio m(d, rs, SaidaRelatorio::Video);
    QStringList r;
    QString p;
    // Pages are pulled until the engine has none left, and each is parsed back from its text form.
    while (m.proxima_pagina(p)) {
        for (const LinhaCorpo& l : le_pagina(p).corpo) {
            if (l.tipo == "d") {
                QStringList c;
                int i = 0;
                for (int col = 0; col < dicas.size(); ++col) {
                    c << l.partes.value(i);
                    i += dicas[col] ? 2 : 1;
                }
                r << "d:" + c.join(";");
            } else if (l.tipo == "q") {
                // Group and total lines keep fields 2 and 3 of their first part, as f_pedaco takes
                // them. Line types other than d, q and t are dropped.
                r << "q:" + f_pedaco(l.partes.value(0), 2) + f_pedaco(l.partes.value(0), 3);
            } else if (l.tipo == "t") {
                r << "t:" + f_pedaco(l.partes.value(0), 2) + "=" + f_pedaco(l.partes.value(0), 3);
            }
        }
    }
    return r;
}
