/*
 * Tests the parameter-table routines against a full test database, and every case runs once per
 * SQL dialect. The fixture writes rows straight into tb_parametro with bound values. It reads them
 * back as "tipo/seq/opcao/ativo" strings and can replace a whole `_tabelas` list, so each test
 * controls exactly which options exist. Each test calls one routine (um_parm_rec, um_parm_set,
 * lembra/Lembrados, sg_tabelas, sg_tipo_*, sg_email_parm). It then checks both the returned text
 * and the dialog texts recorded by dialogo_, so failures show up as messages and empty results.
 */
#include "base/globais.h"
#include "db/conexao.h"
#include "db/parametros.h"
#include "suporte/ambiente_teste.h"

#include <QSqlQuery>
#include <QVariant>

namespace {
class Parametros : public BaseCompletaTeste {
  protected:
    // The insert has no column list, so the six values must follow the table's column order. A
    // null ativo (the default) is bound as an empty QVariant and stored as SQL null. An empty but
    // non-null QString would store an empty string instead. ASSERT_TRUE inside a void helper only
    // leaves the helper; the calling test keeps running.
    void insere(const QString& grupo, const QString& nome, int tipo, int seq, const QString& opcao,
                const QString& ativo = QString()) {
        QSqlQuery q(conexao());
        q.prepare("insert into tb_parametro values (?, ?, ?, ?, ?, ?)");
        for (const QVariant& v :
             QVariantList{grupo, nome, tipo, seq, opcao, ativo.isNull() ? QVariant() : ativo})
            q.addBindValue(v);
        ASSERT_TRUE(q.exec());
    }

    // Linhas do grupo e nome como "tipo/seq/opcao/ativo" (ativo nulo como "<nulo>").
    QStringList linhas(const QString& grupo, const QString& nome) {
        QSqlQuery q(conexao());
        // Ordering by tipo then seq keeps the list stable, so tests can compare whole
        // QStringLists. Slashes inside the option are not escaped: tipo 0, seq 3, opcao
        // "10/03/2006", ativo "1" becomes "0/3/10/03/2006/1".
        q.prepare("select tb_parametro_tipo, tb_parametro_seq, tb_parametro_opcao, tb_parametro_ativo from "
                  "tb_parametro where tb_ccustog_nome = ? and tb_parametro_nome = ? "
                  "order by tb_parametro_tipo, tb_parametro_seq");
        q.addBindValue(grupo);
        q.addBindValue(nome);
        // EXPECT rather than ASSERT because this helper returns a value, and gtest's ASSERT macros
        // need a void function.
        EXPECT_TRUE(q.exec());
        QStringList l;
        while (q.next())
            l << q.value(0).toString() + "/" + q.value(1).toString() + "/" + q.value(2).toString() + "/" +
                     (q.value(3).isNull() ? QStringLiteral("<nulo>") : q.value(3).toString());
        return l;
    }

    // Troca a lista inteira (a base nova já traz as listas 1 a 6).
    void semeia_lista(int lista, const QStringList& opcoes) {
        // The delete filters on nome and tipo only, whatever the group. Rows are reinserted with
        // seq 0, 1, 2… in list order, so opcoes[0] becomes the seq-0 header entry such as "Tipo do
        // Contrato||".
        sql("delete from tb_parametro where tb_parametro_nome = '_tabelas' and tb_parametro_tipo = " +
            QString::number(lista));
        for (int k = 0; k < opcoes.size(); ++k)
            insere("_parm", "_tabelas", lista, k, opcoes[k], "1");
    }
};

// Arguments go tipo, seq, funcionario, grupo, nome, and the result is the opcao of the matching
// row. A seq (8) or tipo (1) with no row gives "" and raises no dialog.
TEST_P(Parametros, RecLeAOpcaoDaLinhaOuVazio) {
    insere("_parm", "_configuracoes", 0, 13, "suporte");
    insere("_parm", "_configuracoeskelvadm", 0, 11, "0", "1");
    EXPECT_EQ(um_parm_rec(0, 13, "", "_parm", "_configuracoes"), "suporte");
    EXPECT_EQ(um_parm_rec(0, 11, SO_PARA_MAIN, "_parm", "_configuracoeskelvadm"), "0");
    EXPECT_EQ(um_parm_rec(0, 8, "", "_parm", "_configuracoes"), "");
    EXPECT_EQ(um_parm_rec(1, 13, "", "_parm", "_configuracoes"), "");
    EXPECT_TRUE(dialogo_->chamadas.isEmpty());
}

// When both grupo and nome are empty, the funcionário message is used. When only one of them is
// empty, the grupo message is used. In every case the call returns "".
TEST_P(Parametros, RecMalUsadoMostraSeisCaixasNumeradas) {
    struct Caso {
        QString funcionario, grupo, nome, texto;
    };
    const QString func = "Erro na funcão do sistema um_parm_rec(funcionário) msg:";
    const QString grupo = "Erro na funcão do sistema um_parm_rec(grupo) msg:";
    for (const Caso& c :
         {Caso{"", "", "", func}, Caso{"", "_parm", "", grupo}, Caso{"", "", "_tabelas", grupo}}) {
        dialogo_->limpa();
        EXPECT_EQ(um_parm_rec(0, 0, c.funcionario, c.grupo, c.nome), "");
        QStringList esperado;
        // i runs from 0 to 5 inclusive, so six boxes are expected, each with its index appended to
        // the same text.
        for (int i = 0; i <= 5; ++i)
            esperado << c.texto + QString::number(i);
        EXPECT_EQ(dialogo_->textos(), esperado) << c.grupo.toStdString() << "/" << c.nome.toStdString();
    }
}

// The employee table is created here so um_parm_rec can look up grupo and nome by employee code:
// '15' maps to 'geral'/'geral'. This test inserts no tb_parametro row, so "08:00 a 16:00" must
// come from the seeded base. An unknown code gives "" and one message naming it.
TEST_P(Parametros, RecPeloFuncionarioLeGrupoENomeDaLinhaDele) {
    sql("create table tb_funcionario (tb_funcionario_codigo varchar(10) not null, tb_ccustog_nome "
        "varchar(20), "
        "tb_parametro_nome varchar(30))");
    sql("insert into tb_funcionario values ('15', 'geral', 'geral')");
    EXPECT_EQ(um_parm_rec(9, 0, "15"), "08:00 a 16:00");
    EXPECT_TRUE(dialogo_->chamadas.isEmpty());
    EXPECT_EQ(um_parm_rec(9, 0, "99"), "");
    EXPECT_EQ(dialogo_->textos(),
              QStringList{"Erro na funcão do sistema um_parm_rec recupera funcionário=99"});
}

TEST_P(Parametros, SetDuasVezesDeixaUmaLinhaComOSegundoValor) {
    // um_parm_set returns "" on success. The second call replaces the first row instead of adding
    // one, and ativo stays null.
    EXPECT_EQ(um_parm_set(0, 13, "_parm", "_configuracoesana", "primeiro"), "");
    EXPECT_EQ(um_parm_set(0, 13, "_parm", "_configuracoesana", "segundo"), "");
    EXPECT_EQ(linhas("_parm", "_configuracoesana"), QStringList{"0/13/segundo/<nulo>"});
    // Valores ligados: o apóstrofo é gravado como veio; vazio grava vazio (a coluna não aceita nulo).
    um_parm_set(0, 14, "_parm", "_configuracoesana", "Sant'Ana");
    um_parm_set(0, 15, "_parm", "_configuracoesana", QString());
    EXPECT_EQ(um_parm_rec(0, 14, "", "_parm", "_configuracoesana"), "Sant'Ana");
    // last() is the seq-15 row only because linhas orders by seq and 15 is the highest seq
    // written.
    EXPECT_EQ(linhas("_parm", "_configuracoesana").last(), "0/15//<nulo>");
    EXPECT_EQ(encerramentos_, 0);
}

// lembra writes under grupo "_parm" with the session user as nome. Only the positions passed are
// touched: ana's seq-3 row is kept, her seq-21 row is rewritten with an empty value and ativo "1",
// and bia's row is not changed.
TEST_P(Parametros, LembradosGravaSoAsPosicoesDadasELeTodas) {
    sessao().usuario = "ana";
    insere("_parm", "ana", 0, 21, "antigo");
    insere("_parm", "bia", 0, 20, "da bia", "1");
    insere("_parm", "ana", 0, 3, "10/03/2006", "1");
    // No row is written for the POSICOES_TELA entry, yet Lembrados still answers
    // valor(POSICOES_TELA) with "" in the loop below.
    lembra({{20, "v20"}, {21, QString()}, {POSICOES_TELA, "fora"}});
    EXPECT_EQ(linhas("_parm", "ana"), (QStringList{"0/3/10/03/2006/1", "0/20/v20/1", "0/21//1"}));
    EXPECT_EQ(linhas("_parm", "bia"), QStringList{"0/20/da bia/1"});

    const Lembrados l = Lembrados::le();
    for (int i = 0; i <= POSICOES_TELA; ++i)
        EXPECT_EQ(l.valor(i), i == 20 ? "v20" : i == 3 ? "10/03/2006" : "") << i;
    // Leituras tipadas: número só de códigos, data só de datas.
    EXPECT_EQ(l.data(3), "10/03/2006");
    EXPECT_EQ(l.numero(3), "");
    EXPECT_EQ(l.data(20), "");
    // numero trims the stored text, so " 42 " reads back as "42". Reading again through
    // Lembrados::le picks up the new value.
    lembra({{20, " 42 "}});
    EXPECT_EQ(Lembrados::le().numero(20), "42");
    EXPECT_TRUE(dialogo_->chamadas.isEmpty());
}

TEST_P(Parametros, SgTabelasListaSoAsAtivasEmOrdemDeSeq) {
    // Every `_tabelas` list is cleared first, so rows from the seeded base cannot mix into list 3.
    sql("delete from tb_parametro where tb_parametro_nome = '_tabelas'");
    insere("_parm", "_tabelas", 3, 2, "1|Fornecedor|0", "1");
    insere("_parm", "_tabelas", 3, 0, "Tipo de Cliente||", "1");
    insere("_parm", "_tabelas", 3, 3, "2|Outros|1", "1");
    insere("_parm", "_tabelas", 3, 1, "0|Cliente|1", "1");
    insere("_parm", "_tabelas", 4, 1, "9|Outra lista|1", "1");
    // Entries come in seq order as "code-name". The seq-0 header and "1|Fornecedor|0" (last field
    // 0) are left out. A list with no rows, such as 7, returns an empty list.
    EXPECT_EQ(sg_tabelas(3), (QStringList{"0-Cliente", "2-Outros"}));
    EXPECT_EQ(sg_tabelas(7), QStringList());
}

// 150 items plus the header, to show the result is not cut off below 150 entries.
TEST_P(Parametros, SgTabelasTrazListasLongas) {
    QStringList opcoes{"Longa||"};
    for (int i = 1; i <= 150; ++i)
        opcoes << QString::number(i) + "|item|1";
    semeia_lista(8, opcoes);
    const QStringList l = sg_tabelas(8);
    ASSERT_EQ(l.size(), 150);
    EXPECT_EQ(l[149], "150-item");
}

TEST_P(Parametros, SgTipoAchaAEntradaPelaPosicaoOuAvisa) {
    // Among active entries only, payment positions 1..3 hold codes 1, 2 and 4, and contract
    // positions 1..2 hold codes 1 and 2. An empty code gives the first entry. A position past the
    // end, zero or not a number gives the first entry plus one warning.
    semeia_lista(5, {"Tipo do Contrato||", "1|Suporte|1", "2|Venda|1"});
    semeia_lista(6, {"Tipo de Pagamento||", "1|Boleto|1", "2|Email|1", "3|Desativado|0", "4|Deposito|1"});
    const QString aviso_pagto =
        " Atenção!!! inconsistência na  tabela de tipo de pagamento (funcao-sg_tipo_pagamento";
    const QString aviso_contrato =
        " Atenção!!! inconsistência na  tabela de tipo de contato (funcao-sg_tipo_contrato";
    struct Caso {
        bool pagamento;
        QString codigo, tab0, aviso;
    };
    const Caso casos[] = {
        {true, "", "1-Boleto", ""},
        {true, "2", "2-Email", ""},
        {true, "3", "4-Deposito", ""},        // a posição 3 guarda a entrada de código 4
        {true, "4", "1-Boleto", aviso_pagto}, // a posição 4 já é o fim da lista
        {false, "2", "2-Venda", ""},
        {false, "3", "1-Suporte", aviso_contrato},
        {false, "0", "1-Suporte", aviso_contrato},
        {false, "x", "1-Suporte", aviso_contrato},
        {false, "500", "1-Suporte", aviso_contrato},
    };
    for (const Caso& c : casos) {
        dialogo_->limpa();
        EXPECT_EQ(c.pagamento ? sg_tipo_pagamento(c.codigo) : sg_tipo_contrato(c.codigo), c.tab0)
            << c.codigo.toStdString();
        EXPECT_EQ(dialogo_->textos(), c.aviso.isEmpty() ? QStringList() : QStringList{c.aviso})
            << c.codigo.toStdString();
    }
}

// The first three options by seq (0, 1, 2) are joined, each followed by "|", whatever order they
// were inserted in; seq 3 is ignored. With no rows the result is "".
TEST_P(Parametros, SgEmailParmJuntaAsTresPrimeirasOpcoes) {
    EXPECT_EQ(sg_email_parm(), "");
    insere("_parm", "email", 0, 2, "smtp.exemplo.com.br", "1");
    insere("_parm", "email", 0, 0, "contato@exemplo.com.br", "1");
    insere("_parm", "email", 0, 3, "sobra", "1");
    insere("_parm", "email", 0, 1, "Financeiro", "1");
    EXPECT_EQ(sg_email_parm(), "contato@exemplo.com.br|Financeiro|smtp.exemplo.com.br|");
    // This delete has no group filter, so it removes every tb_parametro row with seq above 0,
    // leaving only the email seq-0 entry.
    sql("delete from tb_parametro where tb_parametro_seq > 0");
    EXPECT_EQ(sg_email_parm(), "contato@exemplo.com.br|");
}

// Instantiates the TEST_P cases of Parametros; without an instantiation gtest would run none of
// them.
INSTANCIA_DIALETOS(Parametros);
} // namespace
