/*
 * Exercises the lookup dialog QXFConsulta and its data layer across database dialects. A request
 * string such as "conta" or "lancamento||10|Alfa" picks the query. The list shows a header at row
 * 0, a dash row at row 1 and records from row 2. Clicking a record sets resposta and accepts the
 * dialog. The fixture seeds one shared data set plus two remembered dates, and tests drive the
 * search box, radios and combos. Paging through PaginasConsulta against f_select, the modal hook
 * and two formatting functions are checked directly.
 */
#include "base/globais.h"
#include "app/registro_telas.h"
#include "db/executa_sql.h"
#include "suporte/ambiente_teste.h"
#include "tools/telas/QXFConsulta.h"
#include "tools/consulta_dados.h"
#include "ui/consulta_hook.h"
#include "ui/telas.h"
#include "suporte/kit_teste.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <memory>

namespace {
// Fills every date column the tests do not set, so the inserts stay valid in each dialect.
const QString DATA_NULA = QStringLiteral("'1900-01-01 00:00:00'");

class Consulta : public BaseCompletaTeste {
  protected:
    void SetUp() override {
        BaseCompletaTeste::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        // Session company 1; the rows for companies 2 and 3 show that lists are limited to the
        // session company and, for companies, to active ones.
        sessao().usuario = "ana";
        sessao().empresa = "1";
        sql("insert into tb01_empresa (tb01_codigo, tb01_nome, tb01_ativo) values (2, 'Beta Serviços', '1')");
        sql("insert into tb01_empresa (tb01_codigo, tb01_nome, tb01_ativo) values (3, 'Antiga', '0')");
        // Clients 3 and 7 are inactive, so plain "cliente" omits them, while "cliente tr" still
        // lists 7 by its type.
        cliente(0, "Nenhum", "1", "9");
        cliente(1, "ABC Ltda", "1", "0");
        cliente(2, "XABCY", "1", "1");
        cliente(3, "Zeta", "0", "0");
        cliente(4, "Transportes AB", "1", "2");
        cliente(5, "Vendedor Ab", "1", "3");
        cliente(7, "Frete Antigo", "0", "2");
        // Gama is inactive with a null type, Delta has zero fixed value and Outra belongs to
        // company 2; this decides which accounts reach each list.
        conta(1, 10, "Alfa", "'Cliente'", 1, "1", 1000);
        conta(1, 20, "Beta", "'Pagamento'", 2, "1", 500);
        conta(1, 30, "Gama", "null", 1, "0", 100);
        conta(1, 50, "Delta", "'Suporte'", 0, "1", 0);
        conta(2, 40, "Outra", "'Cliente'", 4, "1", 100);
        // Only Alfa, Beta and Delta are grouped, and Delta has zero value, so the lancamento combo
        // ends up with Alfa and Beta.
        sql("insert into tb04_gconta values (1, 'Mensais', 10)");
        sql("insert into tb04_gconta values (1, 'Mensais', 20)");
        sql("insert into tb04_gconta values (1, 'Anuais', 50)");
        sql("insert into tb04_gconta values (2, 'Alheio', 40)");
        // Values are in cents, so 100 lists as "1,00"; the February row falls outside the
        // remembered March period.
        lancamento(1, "2006-03-20", 0, 10, "c", 100);
        lancamento(1, "2006-03-10", 1, 10, "d", 10000);
        lancamento(1, "2006-02-01", 0, 10, "c", 123456);
        lancamento(1, "2006-03-15", 0, 20, "d", 5000);
        lancamento(1, "2006-03-12", 0, 30, "c", 1);
        lancamento(2, "2006-03-11", 0, 40, "c", 1);
        sql("insert into tb09_boletomsg (tb01_codigo, tb03_codigo, tb09_data_inicio, tb09_data_fim) values "
            "(1, 10, '2006-02-01', '2006-02-28')");
        sql("insert into tb09_boletomsg (tb01_codigo, tb03_codigo, tb09_data_inicio, tb09_data_fim) values "
            "(1, 0, '2006-01-01', '2006-12-31')");
        sql("insert into tb09_boletomsg (tb01_codigo, tb03_codigo, tb09_data_inicio, tb09_data_fim) values "
            "(2, 40, '2006-01-01', '2006-12-31')");
        // Note 6 is emitted before the 20/12/2005 cut-off and note 9 belongs to company 2, so
        // "nota|20/12/2005" lists only 8 and 7.
        nota(1, 6, 10, "2005-11-01", "900");
        nota(1, 7, 10, "2006-03-01", "150000");
        nota(1, 8, 20, "2006-01-15", "2000");
        nota(2, 9, 40, "2006-03-01", "1");
        // Sem as capitais da base nova: a consulta lista só as linhas daqui.
        sql("delete from tb11_unidade_federativa");
        sql("insert into tb11_unidade_federativa (tb11_estado, tb11_municipio) values ('SP', 'Santos')");
        sql("insert into tb11_unidade_federativa (tb11_estado, tb11_municipio) values ('SP', 'Campinas')");
        sql("insert into tb11_unidade_federativa (tb11_estado, tb11_municipio) values ('RJ', 'Niterói')");
        sql("insert into tb_usuario (tb_usuario_usuario, tb_usuario_nome) values ('ana', 'Ana Souza')");
        sql("insert into tb_usuariomenu values ('Financeiro', 'Conta')");
        sql("insert into tb_usuariomenu values ('Financeiro', 'Cliente')");
        // Remembered period at sequences 5 and 6 of the user's parameter rows; lancamento opens
        // with these dates.
        lembra(5, "01/03/2006");
        lembra(6, "31/03/2006");
    }

    void TearDown() override {
        // The window goes first, then the consulta hook is set to empty so later tests start
        // without one.
        janela.reset();
        instala_consulta({});
        BaseCompletaTeste::TearDown();
    }

    // Values are spliced into the SQL text; the names used here contain no quotes.
    void cliente(int codigo, const QString& nome, const QString& ativo, const QString& tipo) {
        sql(QString("insert into tb_cliente (tb_cliente_codigo, tb_cliente_nome, tb_cliente_ativo, "
                    "tb_cliente_tipo_cli, tb_cliente_ligardia) values (%1, '%2', '%3', '%4', %5)")
                .arg(codigo)
                .arg(nome, ativo, tipo, DATA_NULA));
    }
    void conta(int empresa, int codigo, const QString& nome, const QString& tipo, int cliente,
               const QString& ativo, int valor) {
        sql(QString(
                "insert into tb03_conta (tb01_codigo, tb03_codigo, tb03_nome, tb03_tipo_conta, tb03_cliente, "
                "tb03_ativo, tb03_valor_fixo) values (%1, %2, '%3', %4, %5, '%6', %7)")
                .arg(empresa)
                .arg(codigo)
                .arg(nome, tipo)
                .arg(cliente)
                .arg(ativo)
                .arg(valor));
    }
    void lancamento(int empresa, const QString& vencimento, int seq, int conta, const QString& cd,
                    int valor) {
        // Every date column except the due date gets DATA_NULA through the repeated %7 argument;
        // the client is always 1.
        sql(QString("insert into tb06_lancamento (tb01_codigo, tb06_data_vencimento, tb06_sequencia, "
                    "tb03_codigo, "
                    "tb06_cliente, tb06_credito_debito, tb06_valor, tb06_ped_boleto, tb06_ped_nf, "
                    "tb06_ped_pagamento, tb06_ate_boleto, tb06_ate_nf, tb06_ate_pagamento) values "
                    "(%1, '%2', %3, %4, 1, '%5', %6, %7, %7, %7, %7, %7, %7)")
                .arg(empresa)
                .arg(vencimento)
                .arg(seq)
                .arg(conta)
                .arg(cd)
                .arg(valor)
                .arg(DATA_NULA));
    }
    void nota(int empresa, int numero, int conta, const QString& emissao, const QString& valor) {
        // Due date and client are fixed, so only the emission date decides which notes a date
        // cut-off keeps.
        sql(QString(
                "insert into tb10_nota (tb_empresa_codigo, tb10_numero, tb03_codigo, tb06_data_vencimento, "
                "tb06_sequencia, tb_cliente_codigo, tb10_dt_emissao, tb10_valor_totalb) values "
                "(%1, %2, %3, '2006-03-20', 0, 1, '%4', '%5')")
                .arg(empresa)
                .arg(numero)
                .arg(conta)
                .arg(emissao, valor));
    }
    void lembra(int posicao, const QString& valor) {
        // Stores one remembered value for the session user at the given sequence.
        sql(QString("insert into tb_parametro values ('_parm', 'ana', 0, %1, '%2', '1')")
                .arg(posicao)
                .arg(valor));
    }

    // Abre a janela com o pedido, sem esperar (os testes escolhem a linha).
    void abre(const QString& pedido) {
        // Shown without a modal loop, so the test can inspect and click while the window stays
        // open.
        janela = std::make_unique<QXFConsulta>(pedido);
        janela->show();
    }
    QListWidget* lista() const { return acha<QListWidget>(*janela, "List1"); }
    // Linhas de registro (da terceira em diante), com cada coluna aparada e "|" entre colunas.
    QStringList linhas() const {
        QStringList l;
        // Starts at 2 to skip the header and dash rows.
        for (int i = 2; i < lista()->count(); ++i) {
            QStringList colunas = lista()->item(i)->text().split('\t');
            for (QString& c : colunas)
                c = c.trimmed();
            // Lines end with a tab, which leaves an empty last column; dropping it makes
            // "…\tc\t1,00\t" compare as "…|c|1,00".
            while (!colunas.isEmpty() && colunas.last().isEmpty())
                colunas.removeLast();
            l << colunas.join('|');
        }
        return l;
    }
    void pesquisa(const QString& texto, bool contem) {
        acha<QLineEdit>(*janela, "txt_pesquisa")->setText(texto);
        // op_com(0) searches by prefix and op_com(1) by substring.
        acha<QRadioButton>(*janela, contem ? "op_com(1)" : "op_com(0)")->setChecked(true);
        acha<QPushButton>(*janela, "cmdpesquisar")->click();
    }
    // Emits the click signal directly instead of a mouse event, so no geometry or hit testing is
    // involved.
    void clica(int linha) { Q_EMIT lista()->itemClicked(lista()->item(linha)); }
    QComboBox* contas() const { return acha<QComboBox>(*janela, "cbo_tb03_nome"); }

    std::unique_ptr<QXFConsulta> janela;
};

// One request case: the rows expected after opening, which record to click and the answer expected
// from it.
struct CasoPedido {
    const char* pedido;
    QStringList linhas;   // colunas aparadas, separadas por "|"
    int escolha;          // registro clicado (0 = primeiro)
    QString resposta;     // resposta depois do clique ("*" = a linha inteira)
    bool brancos = false; // a resposta vem seguida dos brancos de preenchimento
};

TEST_P(Consulta, CadaPedidoListaSuasLinhasEDevolveARespostaDaLinhaEscolhida) {
    const QList<CasoPedido> casos{
        {"cliente", {"0|Nenhum", "1|ABC Ltda", "2|XABCY", "4|Transportes AB", "5|Vendedor Ab"}, 2, "2"},
        {"cliente nome|Pagamento", {"2|XABCY"}, 0, "2"},
        {"cliente nome|Comissão", {"5|Vendedor Ab"}, 0, "5"},
        {"cliente nome|Recebimento", {"1|ABC Ltda"}, 0, "1"},
        {"cliente nome|Outro",
         {"1|ABC Ltda", "0|Nenhum", "4|Transportes AB", "5|Vendedor Ab", "2|XABCY"},
         2,
         "4"},
        {"cliente nf", {"1|ABC Ltda"}, 0, "1"},
        {"cliente tr", {"4|Transportes AB", "7|Frete Antigo"}, 1, "7"},
        {"cliente conta", {"ABC Ltda", "Transportes AB", "XABCY"}, 2, "2"},
        {"conta", {"Cliente|10|Alfa", "Pagamento|20|Beta", "|30|Gama", "Suporte|50|Delta"}, 1, "20"},
        {"conta-extrato",
         {"Cliente|10|Alfa", "Pagamento|20|Beta", "|30|Gama", "Suporte|50|Delta"},
         1,
         "Beta"},
        {"empresa", {"1|MINHA EMPRESA", "2|Beta Serviços"}, 1, "2"},
        {"estado|SP", {"RJ|Niterói", "SP|Campinas", "SP|Santos"}, 2, "*"},
        {"grupoconta", {"Anuais", "Mensais"}, 1, "Mensais"},
        {"boletomsg", {"Todos|01/01/2006|31/12/2006", "10|01/02/2006|28/02/2006"}, 1, "*"},
        {"nota|20/12/2005", {"8|20 - Beta|15/01/2006|2000", "7|10 - Alfa|01/03/2006|150000"}, 0, "8", true},
        {"tabela|",
         {"Tabela: 1 - Relógios", "Tabela: 2 - Sistemas", "Tabela: 3 - Tipo de Cliente",
          "Tabela: 4 - Tipo do Contato", "Tabela: 5 - Tipo do Contrato", "Tabela: 6 - Tipo de Pagamento"},
         2,
         "*"},
        {"usuario", {"ana|Ana Souza", "kelvadm|usuario"}, 0, "ana"},
        {"grupo usuario", {"Financeiro", "kelvadm"}, 0, "Financeiro"},
    };
    for (const CasoPedido& c : casos) {
        SCOPED_TRACE(c.pedido);
        abre(QString::fromUtf8(c.pedido));
        // Every request uses the same window title and starts with no answer.
        EXPECT_EQ(janela->windowTitle(), "Torvik - Consulta");
        EXPECT_TRUE(janela->resposta().isEmpty());
        ASSERT_GE(lista()->count(), 2);
        // Row 1 is a fixed run of 5000 dashes.
        EXPECT_EQ(lista()->item(1)->text(), QString(5000, '-'));
        QStringList obtidas = linhas();
        // "cliente conta" mostra código e nome: o nome decide a ordem.
        if (QString(c.pedido) == "cliente conta")
            for (QString& l : obtidas)
                l = l.section('|', 1);
        EXPECT_EQ(obtidas, c.linhas);
        // Read before clicking, because "*" cases expect the answer to equal the whole clicked
        // line.
        const QString linha = lista()->item(2 + c.escolha)->text();
        clica(2 + c.escolha);
        if (c.brancos) {
            EXPECT_EQ(janela->resposta().trimmed(), c.resposta);
            // The padded answer must be longer than the trimmed one, which shows the blanks are
            // there.
            EXPECT_GT(janela->resposta().size(), c.resposta.size());
        } else {
            EXPECT_EQ(janela->resposta(), c.resposta == "*" ? linha : c.resposta);
        }
        EXPECT_EQ(janela->result(), QDialog::Accepted);
    }
}

TEST_P(Consulta, CabecalhosDasListas) {
    const QList<QPair<const char*, QString>> casos{
        {"cliente", " codigo      descricao"},
        {"tabela|", " codigo      descricao"},
        {"conta", "          Tipo   \tCódigo\tNome"},
        {"boletomsg", " Cliente             \t  Data Início  \t     Data Fim "},
        {"lancarel", "     Data       seq.  Nome \t\t\t\tC/D\t    Valor "},
    };
    // Header texts are compared with their exact spaces and tabs; for estado only the prefix and
    // the three tab-separated parts are checked.
    for (const auto& [pedido, cabecalho] : casos) {
        SCOPED_TRACE(pedido);
        abre(QString::fromUtf8(pedido));
        ASSERT_GE(lista()->count(), 1);
        EXPECT_EQ(lista()->item(0)->text(), cabecalho);
    }
    abre("estado|");
    EXPECT_TRUE(lista()->item(0)->text().startsWith("Estado "));
    EXPECT_EQ(lista()->item(0)->text().split('\t').size(), 3);
}

TEST_P(Consulta, PadraoIniciaComContemEVazio) {
    abre("cliente");
    // Prefix "AB" matches only ABC Ltda. Substring search also finds XABCY, Transportes AB and the
    // lowercase Vendedor Ab, so matching ignores case.
    pesquisa("AB", false);
    EXPECT_EQ(linhas(), (QStringList{"1|ABC Ltda"}));
    pesquisa("AB", true);
    EXPECT_EQ(linhas(), (QStringList{"1|ABC Ltda", "2|XABCY", "4|Transportes AB", "5|Vendedor Ab"}));
    // Empty text with substring search lists all five active clients.
    pesquisa("", true);
    EXPECT_EQ(linhas().size(), 5);
    // O texto digitado é valor, não SQL.
    pesquisa("' or '1'='1", true);
    EXPECT_TRUE(linhas().isEmpty());
    EXPECT_TRUE(dialogo_->textos().isEmpty());
}

TEST_P(Consulta, ContaFiltradaPeloTipoEscolhido) {
    abre("conta");
    auto* tipo = acha<QComboBox>(*janela, "cbo_tb03_tipo_conta");
    EXPECT_FALSE(acha<QGroupBox>(*janela, "fra_tipo_conta")->isHidden());
    EXPECT_TRUE(acha<QGroupBox>(*janela, "fra_data")->isHidden());
    // No type is preselected (index -1); picking Pagamento limits the list to Beta.
    EXPECT_EQ(tipo->currentIndex(), -1);
    tipo->setCurrentIndex(tipo->findText("Pagamento"));
    // Empty text still runs the search, filtered only by the type combo.
    pesquisa("", false);
    EXPECT_EQ(linhas(), (QStringList{"Pagamento|20|Beta"}));
}

TEST_P(Consulta, LancamentosDaContaNoPeriodoLembradoETodasAsContas) {
    // Request pieces: an empty second field, account code 10 and name Alfa; the dates come from
    // the remembered parameters.
    abre("lancamento||10|Alfa");
    EXPECT_FALSE(acha<QGroupBox>(*janela, "fra_data")->isHidden());
    EXPECT_FALSE(acha<QGroupBox>(*janela, "fra_conta")->isHidden());
    EXPECT_EQ(acha<QLineEdit>(*janela, "txt_data_inicio")->text(), "01/03/2006");
    EXPECT_EQ(acha<QLineEdit>(*janela, "txt_data_fim")->text(), "31/03/2006");
    // Só as contas ativas com valor fixo que estão num grupo.
    QStringList nomes;
    for (int i = 0; i < contas()->count(); ++i)
        nomes << contas()->itemText(i);
    EXPECT_EQ(nomes, (QStringList{"Todas", "Alfa", "Beta"}));
    EXPECT_EQ(contas()->currentText(), "Alfa");
    // Only Alfa in March, newest first: 20/03 with 100 cents, then 10/03 with 10000 cents.
    EXPECT_EQ(linhas(),
              (QStringList{"20/03/2006  0    10 - Alfa|c|1,00", "10/03/2006  1    10 - Alfa|d|100,00"}));
    // Raw line: date, two spaces, sequence, four spaces, "10 - Alfa" padded to 45, a tab, C/D, a
    // tab, the f_valor_lista value and a trailing tab.
    EXPECT_EQ(lista()->item(2)->text(), "20/03/2006  0    " + QString("10 - Alfa").leftJustified(45) +
                                            "\tc\t" + QString(15, ' ') + "1,00\t");

    // Index 0 is "Todas": Beta's 15/03 row joins the list, and the filter global records the
    // dates, the account choice and an empty last field.
    contas()->setCurrentIndex(0);
    EXPECT_EQ(linhas(),
              (QStringList{"20/03/2006  0    10 - Alfa|c|1,00", "15/03/2006  0    20 - Beta|d|50,00",
                           "10/03/2006  1    10 - Alfa|d|100,00"}));
    EXPECT_EQ(g_filtro_consulta, "01/03/2006|31/03/2006|Todas|");

    // Row 3 is the second record, Beta's; its answer is the whole line, whose first tokens are
    // date, sequence and account code.
    const QString linha = lista()->item(3)->text();
    clica(3);
    EXPECT_EQ(janela->resposta(), linha);
    EXPECT_EQ(janela->resposta().split(' ', Qt::SkipEmptyParts).mid(0, 3),
              (QStringList{"15/03/2006", "0", "20"}));
}

TEST_P(Consulta, PesquisarLembraOPeriodoEOFiltroPreparadoTrocaAsCaixas) {
    // A filter prepared by the caller overrides the remembered dates: empty dates and the Alfa
    // account.
    g_filtro_consulta = "||Alfa";
    abre("lancamento||10");
    EXPECT_EQ(acha<QLineEdit>(*janela, "txt_data_inicio")->text(), "");
    EXPECT_EQ(contas()->currentText(), "Alfa");
    EXPECT_EQ(linhas().size(), 3); // as três de Alfa, sem período
    acha<QLineEdit>(*janela, "txt_data_inicio")->setText("05/03/2006");
    // Searching with new dates stores them back in sequences 5 and 6.
    acha<QLineEdit>(*janela, "txt_data_fim")->setText("20/03/2006");
    acha<QPushButton>(*janela, "cmdpesquisar")->click();
    // The range 05/03 to 20/03 keeps Alfa's 10/03 and 20/03 rows.
    EXPECT_EQ(linhas().size(), 2);
    RecordSet rs =
        consulta_sql("select tb_parametro_seq, tb_parametro_opcao from tb_parametro where "
                     "tb_ccustog_nome = '_parm' and tb_parametro_nome = 'ana' order by tb_parametro_seq");
    QStringList lembrados;
    for (; !rs.eof(); rs.move_next())
        lembrados << rs.texto(0) + "=" + rs.texto(1);
    EXPECT_EQ(lembrados, (QStringList{"5=05/03/2006", "6=20/03/2006"}));
    // O filtro preparado pelo chamador fica como estava.
    EXPECT_EQ(g_filtro_consulta, "||Alfa");
}

TEST_P(Consulta, DataInvalidaNaoPesquisa) {
    abre("lancamento");
    // Three rows in the remembered period before the bad search.
    EXPECT_EQ(linhas().size(), 3);
    // 31/02 is not a real date: one message, the list unchanged and the remembered start date not
    // overwritten.
    acha<QLineEdit>(*janela, "txt_data_inicio")->setText("31/02/2006");
    acha<QPushButton>(*janela, "cmdpesquisar")->click();
    EXPECT_EQ(dialogo_->textos().size(), 1);
    EXPECT_EQ(linhas().size(), 3);
    RecordSet rs =
        consulta_sql("select tb_parametro_opcao from tb_parametro where tb_parametro_nome = 'ana' and "
                     "tb_parametro_seq = 5");
    EXPECT_EQ(rs.texto(0), "01/03/2006");
}

TEST_P(Consulta, ListaDoRelatorioFiltraGrupoEContaEFechaSemResposta) {
    abre("lancarel|01/03/2006|31/03/2006|Mensais|Todos");
    EXPECT_TRUE(acha<QGroupBox>(*janela, "fra_data")->isHidden());
    EXPECT_EQ(linhas(),
              (QStringList{"10/03/2006  1    10 - Alfa|d|100,00", "15/03/2006  0    20 - Beta|d|50,00",
                           "20/03/2006  0    10 - Alfa|c|1,00"}));
    // Empty dates with account Beta give only its row, with no period limit.
    abre("lancarel|||Todos|Beta");
    EXPECT_EQ(linhas(), (QStringList{"15/03/2006  0    20 - Beta|d|50,00"}));
    // Clicking a report row closes the dialog as accepted, but with no answer.
    clica(2);
    EXPECT_EQ(janela->resposta(), "");
    EXPECT_EQ(janela->result(), QDialog::Accepted);
    EXPECT_FALSE(janela->isVisible());
}

TEST_P(Consulta, CabecalhoETracosNaoRespondemNemFecham) {
    abre("cliente");
    // Rows 0 and 1 are the header and dashes; clicks on them neither answer nor close.
    for (int linha : {0, 1}) {
        clica(linha);
        EXPECT_TRUE(janela->isVisible());
        EXPECT_EQ(janela->resposta(), "");
    }
    // Sair rejects the dialog and leaves the answer empty.
    acha<QPushButton>(*janela, "cmd_sair")->click();
    EXPECT_FALSE(janela->isVisible());
    EXPECT_EQ(janela->result(), QDialog::Rejected);
    EXPECT_EQ(janela->resposta(), "");
}

TEST_P(Consulta, PedidoSemListaAbreVazioEPesquisarAvisa) {
    // An unknown request and an empty one both open with no rows and no message; only searching
    // reports the missing query.
    for (const char* pedido : {"ccusto", ""}) {
        SCOPED_TRACE(pedido);
        dialogo_->limpa();
        abre(pedido);
        EXPECT_EQ(lista()->count(), 0);
        EXPECT_TRUE(dialogo_->textos().isEmpty());
        acha<QPushButton>(*janela, "cmdpesquisar")->click();
        EXPECT_EQ(dialogo_->textos(), QStringList{"pesquisa nao cadastrada"});
    }
}

TEST_P(Consulta, ListaLongaVemEmPaginasSemRepetirNemPular) {
    for (int i = 100; i < 450; ++i)
        cliente(i, i % 2 ? "Mesmo Nome" : "Outro " + QString::number(i), "1", "0");
    // Nomes nulos: cada motor os põe numa ponta da ordem, e a página seguinte não os perde.
    for (int i = 500; i < 540; ++i)
        sql(QString("insert into tb_cliente (tb_cliente_codigo, tb_cliente_nome, tb_cliente_ativo, "
                    "tb_cliente_tipo_cli, tb_cliente_ligardia) values (%1, null, '1', '0', %2)")
                .arg(i)
                .arg(DATA_NULA));
    // Lançamentos em ordem decrescente de data e crescente de sequência, com datas repetidas.
    for (int i = 0; i < 260; ++i)
        lancamento(1, QDate(2006, 3, 1 + i % 28).toString("yyyy-MM-dd"), 10 + i / 28, 10, "c", i);
    for (const char* pedido : {"cliente", "cliente nome", "lancamento"}) {
        SCOPED_TRACE(pedido);
        EstadoConsulta e;
        // pedido and nome are set alike, as for a request without pieces.
        e.pedido = e.nome = pedido;
        // f_select returns the whole list at once, header and dashes included, and serves as the
        // reference.
        const QStringList tudo = f_select(e).linhas;
        // At least three pages of data, so a page boundary is crossed more than once.
        ASSERT_GT(tudo.size(), 2 + 2 * PAGINA_CONSULTA);
        PaginasConsulta p;
        ASSERT_TRUE(p.abre(e));
        // The first call returns header, dashes and one page; later pages of 37 do not line up
        // with PAGINA_CONSULTA, so the cut points vary.
        QStringList paginas = p.proximas(PAGINA_CONSULTA);
        EXPECT_EQ(paginas.size(), 2 + PAGINA_CONSULTA); // cabeçalho, traços e a primeira página
        while (!p.fim())
            paginas += p.proximas(37);
        EXPECT_EQ(paginas, tudo);
        // The window part is checked for the client requests only.
        if (e.nome == QLatin1String("lancamento")) continue;
        // A janela mostra a primeira página e busca mais quando a lista rola até o fim.
        abre(pedido);
        EXPECT_EQ(lista()->count(), 2 + PAGINA_CONSULTA);
        lista()->scrollToBottom();
        EXPECT_GT(lista()->count(), 2 + PAGINA_CONSULTA);
        // Scrolling repeats until all rows are in, no more arrive, or the 2000-row cap ends the
        // loop.
        while (lista()->count() < tudo.size() && lista()->count() < 2000) {
            const int antes = lista()->count();
            lista()->scrollToBottom();
            if (lista()->count() == antes) break;
        }
        EXPECT_EQ(lista()->count(), tudo.size());
    }
}

TEST_P(Consulta, EnterNaPesquisaPesquisa) {
    abre("cliente");
    auto* pesquisa = acha<QLineEdit>(*janela, "txt_pesquisa");
    pesquisa->setFocus();
    // A real Return key press sent to the search field; the dialog must search and stay open, not
    // accept.
    const auto enter = [pesquisa] {
        QKeyEvent k(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(pesquisa, &k);
    };
    pesquisa->setText("abc");
    acha<QRadioButton>(*janela, "op_com(1)")->setChecked(true);
    enter();
    // Substring "abc" matches only ABC Ltda and XABCY.
    EXPECT_EQ(linhas().size(), 2);
    EXPECT_TRUE(janela->isVisible());
}

TEST_P(Consulta, JanelaModalInstaladaNoGanchoDevolveALinhaEscolhida) {
    // The consulta must be registered so that the modal hook can open it.
    registra_telas_do_sistema();
    EXPECT_TRUE(f_tela_registrada("QXFConsulta"));
    // Runs once the modal loop is running: it finds the visible consulta and clicks row 3, the
    // second record (Beta under conta-extrato). It rejects the dialog if still open, so the test
    // cannot hang.
    QTimer::singleShot(0, [] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* j = qobject_cast<QXFConsulta*>(w);
            if (!j || !j->isVisible()) continue;
            auto* l = acha<QListWidget>(*j, "List1");
            if (l->count() > 3) Q_EMIT l->itemClicked(l->item(3));
            if (j->isVisible()) j->reject(); // sem a linha, a janela fecha do mesmo jeito
        }
    });
    // abre_consulta_modal blocks until the dialog closes and returns its answer.
    EXPECT_EQ(abre_consulta_modal("conta-extrato"), "Beta");
}

TEST(ValorDaLista, BrancosConformeOTamanhoDoValor) {
    // Values are in cents, and padding drops two spaces per extra character: 4 characters get 15
    // spaces, 6 get 11 and 8 get 7; zero formats as "0,00" with 15.
    const QList<QPair<double, QString>> casos{
        {100, QString(15, ' ') + "1,00"},
        {10000, QString(11, ' ') + "100,00"},
        {123456, QString(7, ' ') + "1.234,56"},
        {0, QString(15, ' ') + "0,00"},
    };
    for (const auto& [centavos, esperado] : casos)
        EXPECT_EQ(f_valor_lista(centavos), esperado) << centavos;
}

TEST(NomeDoPedido, PrimeiraPecaSoNosPedidosComPecas) {
    EXPECT_EQ(f_nome_pedido("conta|x"), "conta");
    EXPECT_EQ(f_nome_pedido("tabela|"), "tabela");
    EXPECT_EQ(f_nome_pedido("cliente nome|Pagamento"), "cliente nome");
    EXPECT_EQ(f_nome_pedido("grupo usuario"), "grupo usuario");
    // Only requests that take pieces are cut at the first "|"; "cliente|x" comes back whole.
    EXPECT_EQ(f_nome_pedido("cliente|x"), "cliente|x");
}

// Runs each TEST_P here once per database dialect.
INSTANCIA_DIALETOS(Consulta);
} // namespace
