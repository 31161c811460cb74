/*
 * Drives the account screen FINContaCorrente against a real database for each dialect, plus one
 * check on FINContaLancamento. SetUp adds clients 55 and 77 and replaces the modal lookup with a
 * lambda. The lambda logs each request in pedidos_ and answers from respostas_ in order, returning
 * an empty string once the queue is empty; TearDown removes it. Most tests start from
 * preenche_valida, change one thing, and press a button. They then compare the dialog texts
 * recorded by dialogo_, the focused widget, and the rows read back with coluna or conta_sql.
 * Screen rules with many branches are checked as case tables.
 */
#include "base/globais.h"
#include "base/lancador.h"
#include "db/executa_sql.h"
#include "base/rotinas_texto.h"
#include "ledger/telas/FINContaCorrente.h"
#include "ledger/telas/FINContaLancamento.h"
#include "ledger/base_contas.h"
#include "ledger/conta_dados.h"
#include "ui/consulta_hook.h"
#include "ui/tabulex.h"
#include "suporte/kit_teste.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {
class TelaConta : public BaseContasTeste {
  protected:
    void SetUp() override {
        BaseContasTeste::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        g_sair_botao = true;
        cliente(55, "ACME LTDA");
        cliente(77, "VENDEDOR JOSE", "3");
        instala_consulta_modal([this](const QString& p) {
            pedidos_ << p;
            return respostas_.isEmpty() ? QString() : respostas_.takeFirst();
        });
    }
    void TearDown() override {
        // The lambda captures this, so it is replaced with an empty hook before the base teardown.
        instala_consulta_modal({});
        BaseContasTeste::TearDown();
    }
    static QLineEdit* caixa(QWidget& t, const char* nome) { return acha<QLineEdit>(t, nome); }
    static QComboBox* lista(QWidget& t, const char* nome) { return acha<QComboBox>(t, nome); }
    // The leading :: is needed because this member of the same name would otherwise hide the
    // global digita.
    static void digita(QWidget& t, const char* nome, const QString& texto) {
        ::digita(caixa(t, nome), texto);
    }
    // Tela com a conta nova carregada e preenchida como uma conta de cliente válida.
    void preenche_valida(FINContaCorrente& t, const QString& codigo = "50") {
        // Loads the code first, so the screen holds a new account before any field is set.
        // valor_fixo is typed rather than set, so its formatting runs: "1500" shows as "15,00".
        // The final limpa drops any messages raised while filling, so each test sees only what
        // comes next.
        caixa(t, "txt_tb03_codigo")->setText(codigo);
        clica(t, "cmd_carregar");
        caixa(t, "txt_tb03_nome")->setText("cli-acme");
        caixa(t, "txt_tb03_data_vencimento")->setText("10/03/2006");
        lista(t, "cbo_tb03_vencimento")->setCurrentText("Mensal");
        caixa(t, "txt_tb03_cliente")->setText("55");
        digita(t, "txt_tb03_valor_fixo", "1500");
        lista(t, "cbo_tb03_tipo_contrato")->setCurrentText("3-Visita técnica");
        lista(t, "cbo_tb03_tipo_pagamento")->setCurrentText("1-Boleto com mensagem");
        lista(t, "cbo_tb03_gera_automatico")->setCurrentText("sim");
        dialogo_->limpa();
    }
    // Reads one column of the account in tb03_conta. Names containing "data" or "vigencia" go
    // through rs.data, which returns the dd/MM/yyyy text the tests compare; every other column
    // goes through rs.texto.
    QString coluna(const QString& col, int codigo) {
        RecordSet rs = consulta_sql("select " + col + " from tb03_conta where tb03_codigo = ?", {codigo});
        return col.contains("data") || col.contains("vigencia") ? rs.data(0) : rs.texto(0);
    }
    // pedidos_ gets every lookup request in order; respostas_ is consumed from the front, one
    // reply per request.
    QStringList pedidos_, respostas_;
};

// Each case starts from a valid client account and breaks one rule. Saving must then show exactly
// that one message, move focus to the given widget, and leave tb03_conta empty.
TEST_P(TelaConta, CriticasDoSalvarNaOrdemComFoco) {
    struct Caso {
        const char* descricao;
        std::function<void(FINContaCorrente&)> muda;
        const char* mensagem;
        const char* foco;
    } casos[] = {
        {"mnemônico", [](auto& t) { caixa(t, "txt_tb03_nome")->clear(); }, "Informe o Mnemônico da Conta",
         "txt_tb03_nome"},
        {"regra", [](auto& t) { lista(t, "cbo_tb03_vencimento")->setCurrentIndex(-1); },
         "Informe o tipo do vencimento", "cbo_tb03_vencimento"},
        {"cliente", [](auto& t) { caixa(t, "txt_tb03_cliente")->clear(); },
         "Para tipo de conta Cliente , selecione o Cliente no Campo 'Cód. da Empresa'", "cmd_consulta"},
        {"valor cliente", [](auto& t) { caixa(t, "txt_tb03_valor_fixo")->clear(); },
         "Para tipo de conta Cliente, informe o Valor", "txt_tb03_valor_fixo"},
        {"valor pagamento",
         [](auto& t) {
             lista(t, "cbo_tb03_tipo_conta")->setCurrentText("Pagamento");
             caixa(t, "txt_tb03_valor_fixo")->clear();
         },
         "Por favor, informe o valor total do pagamento", "txt_tb03_valor_fixo"},
        {"contrato sem classe",
         [](auto& t) {
             // With type Recebimento, contract 3 is refused and focus goes to the client lookup
             // button. Adding payment type 2 in the next case switches to the payment wording.
             lista(t, "cbo_tb03_tipo_conta")->setCurrentText("Recebimento");
             lista(t, "cbo_tb03_tipo_contrato")->setCurrentText("3-Visita técnica");
         },
         " Informe o código do cliente para esse tipo de contrato !", "cmd_consulta"},
        {"contrato e pagamento sem classe",
         [](auto& t) {
             lista(t, "cbo_tb03_tipo_conta")->setCurrentText("Recebimento");
             lista(t, "cbo_tb03_tipo_contrato")->setCurrentText("3-Visita técnica");
             lista(t, "cbo_tb03_tipo_pagamento")->setCurrentText("2-Boleto sem mensagem");
         },
         " Informe o código do cliente para esse tipo de pagamento !", "cmd_consulta"},
        {"sem contrato", [](auto& t) { lista(t, "cbo_tb03_tipo_contrato")->setCurrentIndex(0); },
         " A conta de cliente deve ter um tipo de contrato !", "cbo_tb03_tipo_contrato"},
        {"sem pagamento", [](auto& t) { lista(t, "cbo_tb03_tipo_pagamento")->setCurrentIndex(0); },
         " Por favor, informe o tipo de pagamento!", "cbo_tb03_tipo_pagamento"},
        {"sem geração", [](auto& t) { lista(t, "cbo_tb03_gera_automatico")->setCurrentText("nao"); },
         " Toda conta de cliente deve ter geração automática !", "cbo_tb03_gera_automatico"},
        {"suporte sem sup-",
         [](auto& t) { lista(t, "cbo_tb03_tipo_contrato")->setCurrentText("1-Suporte Torvik"); },
         "Atenção! Para contrato de suporte o Mnemonico deve iniciar com sup-", "txt_tb03_nome"},
        {"suporte com vendedor",
         [](auto& t) {
             // The three support cases set the "sup-" prefix first, so the name rule passes and
             // the seller, commission or sale check is the one reached.
             lista(t, "cbo_tb03_tipo_contrato")->setCurrentText("1-Suporte Torvik");
             caixa(t, "txt_tb03_nome")->setText("sup-acme");
             caixa(t, "txt_comissao_cliente")->setText("77");
         },
         "Atenção! Para contrato de suporte não informe o Vendedor", "txt_comissao_cliente"},
        {"suporte com comissão",
         [](auto& t) {
             lista(t, "cbo_tb03_tipo_contrato")->setCurrentText("1-Suporte Torvik");
             caixa(t, "txt_tb03_nome")->setText("sup-acme");
             caixa(t, "txt_tb03_valor_comissao")->setText("10,00");
         },
         "Atenção! Para contrato de suporte não informe o valor da comissão", "txt_tb03_valor_comissao"},
        {"suporte com venda",
         [](auto& t) {
             lista(t, "cbo_tb03_tipo_contrato")->setCurrentText("1-Suporte Torvik");
             caixa(t, "txt_tb03_nome")->setText("sup-acme");
             caixa(t, "txt_tb03_valor_venda")->setText("10,00");
         },
         "Atenção! Para contrato de suporte não informe o valor de venda", "txt_tb03_valor_venda"},
        {"venda sem ven-",
         [](auto& t) { lista(t, "cbo_tb03_tipo_contrato")->setCurrentText("2-Venda Torvik"); },
         "Atenção! Para contrato de venda o Mnemonico deve iniciar com ven-", "txt_tb03_nome"},
        {"primeira data", [](auto& t) { caixa(t, "txt_tb03_data_vencimento")->clear(); },
         "Atenção! Todas as contas devem ter um vencimento, informe a 'Primeira Data'",
         "txt_tb03_data_vencimento"},
    };
    for (const Caso& c : casos) {
        // A new screen per case keeps state from carrying over. Unlike the final valid save, it is
        // shown, because focus is checked here.
        FINContaCorrente t;
        t.show();
        preenche_valida(t);
        c.muda(t);
        // Changing a combo or field can itself raise dialogs, so the log is cleared again just
        // before saving.
        dialogo_->limpa();
        clica(t, "cmd_salvar");
        EXPECT_EQ(dialogo_->textos(), QStringList{QString::fromUtf8(c.mensagem)}) << c.descricao;
        ASSERT_NE(t.focusWidget(), nullptr) << c.descricao;
        EXPECT_EQ(t.focusWidget()->objectName(), c.foco) << c.descricao;
        // Each refused save writes nothing, so the table is still empty after every case.
        EXPECT_EQ(conta_sql("select count(*) from tb03_conta"), 0) << c.descricao;
    }
    // Válida: grava.
    FINContaCorrente t;
    preenche_valida(t);
    clica(t, "cmd_salvar");
    EXPECT_EQ(conta_sql("select count(*) from tb03_conta"), 1);
}

TEST_P(TelaConta, SalvarGravaAContaEMantemUmGrupo) {
    // The fixed clock makes tb03_data_cad come out as "20/03/2006".
    relogio_->define(QDateTime(QDate(2006, 3, 20), QTime(14, 5, 6)));
    {
        FINContaCorrente t;
        preenche_valida(t);
        lista(t, "cbo_tb04_nome")->setEditText("Clientes");
        caixa(t, "txt_tb03_inicio_vigencia")->setText("01/03/2006");
        // Typed digits are read as cents: "15" shows as "0,15" and is stored as 15, just as "1500"
        // shows as "15,00" and is stored as 1500.
        digita(t, "txt_tb03_valor_custo", "15");
        EXPECT_EQ(caixa(t, "txt_tb03_valor_custo")->text(), "0,15");
        EXPECT_EQ(caixa(t, "txt_tb03_valor_fixo")->text(), "15,00");
        caixa(t, "txt_tb03_ctribnac")->setText("010101");
        clica(t, "cmd_salvar");
        // The first save into a group announces the inclusion once.
        EXPECT_EQ(dialogo_->textos(), QStringList{"Esta conta foi incluída no grupo: Clientes"});
    }
    struct Coluna {
        const char* nome;
        const char* valor;
    } colunas[] = {{"tb01_codigo", "1"},
                   {"tb03_nome", "cli-acme"},
                   {"tb03_credito_debito", "c"},
                   {"tb03_data_vencimento", "10/03/2006"},
                   {"tb03_inicio_vigencia", "01/03/2006"},
                   {"tb03_fim_vigencia", ""},
                   {"tb03_vencimento", "Mensal"},
                   {"tb03_valor_fixo", "1500"},
                   {"tb03_valor_custo", "15"},
                   {"tb03_gera_automatico", "1"},
                   {"tb03_gera_pendente", "0"},
                   {"tb03_ativo", "1"},
                   {"tb03_cliente", "55"},
                   {"tb03_tipo_contrato", "3"},
                   {"tb03_tipo_pagamento", "1"},
                   {"tb03_tipo_conta", "Cliente"},
                   {"tb03_comissao_conta", "0"},
                   {"tb03_valor_venda", ""},
                   {"tb03_comissao_valor", ""},
                   {"tb03_data_cad", "20/03/2006"},
                   {"tb03_usuario", "ana"},
                   {"tb03_data_alt", ""},
                   {"tb03_usuario_alt", ""},
                   {"tb03_ctribnac", "010101"},
                   {"tb03_ctribmun", ""}};
    // Date columns are cut to 10 characters to drop any time part. A trailing ".0" is removed so
    // dialects that return numbers as floats still compare equal to "1500".
    for (const Coluna& c : colunas) {
        QString v = coluna(c.nome, 50);
        if (QString(c.nome).contains("data")) v = v.left(10);
        if (v.endsWith(".0")) v.chop(2);
        EXPECT_EQ(v, QString::fromUtf8(c.valor)) << c.nome;
    }
    // Saving also records a tb_parametro row whose option is '50', the code just saved.
    EXPECT_EQ(
        conta_sql(
            "select count(*) from tb_parametro where tb_parametro_nome = 'ana' and tb_parametro_seq = 1 "
            "and tb_parametro_opcao = '50'"),
        1);
    // De novo com o mesmo grupo: sem a mensagem; outro grupo: a linha antiga sai.
    dialogo_->limpa();
    {
        FINContaCorrente t;
        // Loading on a fresh screen brings back account 50, the last one saved, together with its
        // group.
        clica(t, "cmd_carregar");
        EXPECT_EQ(caixa(t, "txt_tb03_codigo")->text(), "50");
        EXPECT_EQ(lista(t, "cbo_tb04_nome")->currentText(), "Clientes");
        clica(t, "cmd_salvar");
        // Saving again into the same group shows no message, and the update fills
        // tb03_usuario_alt.
        EXPECT_TRUE(dialogo_->textos().isEmpty());
        EXPECT_EQ(coluna("tb03_usuario_alt", 50), "ana");
        lista(t, "cbo_tb04_nome")->setEditText("Mensais");
        clica(t, "cmd_salvar");
    }
    // After switching to "Mensais" the account keeps one group row, the new one.
    EXPECT_EQ(conta_sql("select count(*) from tb04_gconta where tb03_codigo = 50"), 1);
    EXPECT_EQ(conta_sql("select count(*) from tb04_gconta where tb03_codigo = 50 and tb04_nome = 'Mensais'"),
              1);
    // Sem grupo: nenhuma linha de grupo, nenhum grupo de nome vazio; a conta é gravada com o aviso
    // de que não entra na geração automática (que lê as contas pelos grupos), salvo se não gera.
    dialogo_->limpa();
    {
        FINContaCorrente t;
        clica(t, "cmd_carregar");
        // An empty group name must not create a group row or an empty combo entry.
        lista(t, "cbo_tb04_nome")->setEditText("");
        caixa(t, "txt_tb03_nome")->setText("sem-grupo");
        clica(t, "cmd_salvar");
        EXPECT_EQ(dialogo_->textos(),
                  QStringList{"esta conta não entra na geração automática enquanto não tiver grupo"});
        EXPECT_EQ(dialogo_->chamadas.last().icone, Icone::Exclamacao);
        EXPECT_EQ(coluna("tb03_nome", 50), "sem-grupo");
        EXPECT_EQ(lista(t, "cbo_tb04_nome")->findText(""), -1);
        dialogo_->limpa();
        // The same account, now inactive, is saved without group and without the warning.
        lista(t, "cbo_ativa")->setCurrentText("nao");
        clica(t, "cmd_salvar");
        EXPECT_TRUE(dialogo_->textos().isEmpty()) << dialogo_->textos().join('|').toStdString();
    }
    EXPECT_EQ(conta_sql("select count(*) from tb04_gconta where tb03_codigo = 50"), 0);
    EXPECT_EQ(conta_sql("select count(*) from tb04_gconta where coalesce(tb04_nome, '') = ''"), 0);
}

TEST_P(TelaConta, CodigoDeOutraEmpresaNaoEGravadoPorCima) {
    // Account 50 exists for company 2, while the screen saves for company 1, as tb01_codigo "1" in
    // the previous test shows.
    sql("insert into tb03_conta (tb01_codigo, tb03_codigo, tb03_nome) values (2, 50, 'alheia')");
    FINContaCorrente t;
    preenche_valida(t);
    clica(t, "cmd_salvar");
    // The save is refused, and the row keeps the other company's name and code.
    EXPECT_EQ(dialogo_->textos(), QStringList{"Atenção! Esse código de conta já é usado por outra empresa!"});
    EXPECT_EQ(coluna("tb03_nome", 50), "alheia");
    EXPECT_EQ(coluna("tb01_codigo", 50), "2");
    // Código que não cabe na coluna (a conta recusada continua alterada: "Não" a descarta).
    caixa(t, "txt_tb03_codigo")->setText("99999");
    dialogo_->limpa();
    dialogo_->respostas = {Resposta::Nao};
    // The dialogs appear in order: first the save prompt for the changed screen, answered "Não",
    // then the code error.
    clica(t, "cmd_carregar");
    EXPECT_EQ(dialogo_->textos(),
              (QStringList{"Salvar as alterações?", "Digite o código da conta corretamente"}));
}

// Accounts 10, 20 and 30 belong to company 1 and account 40 to company 2. Moving forward from 30
// wraps to 10, and back from 10 wraps to 30. From 35, forward skips 40 (another company) and wraps
// to 10; from 5, back wraps to 30.
TEST_P(TelaConta, NavegacaoDaVoltaNaEmpresa) {
    for (int c : {10, 20, 30})
        conta({.codigo = c, .primeira = "10/03/2006"});
    sql("insert into tb03_conta (tb01_codigo, tb03_codigo, tb03_nome) values (2, 40, 'alheia')");
    FINContaCorrente t;
    struct Passo {
        const char* de;
        const char* botao;
        const char* para;
    } passos[] = {{"30", "cmd_vai", "10"},   {"10", "cmd_vai", "20"}, {"10", "cmd_volta", "30"},
                  {"20", "cmd_volta", "10"}, {"35", "cmd_vai", "10"}, {"5", "cmd_volta", "30"}};
    for (const Passo& p : passos) {
        caixa(t, "txt_tb03_codigo")->setText(p.de);
        clica(t, p.botao);
        EXPECT_EQ(caixa(t, "txt_tb03_codigo")->text(), p.para) << p.de << " " << p.botao;
        // Accounts made by conta() are named "c" plus their code, so the name confirms which row
        // was loaded.
        EXPECT_EQ(caixa(t, "txt_tb03_nome")->text(), QString("c") + p.para);
    }
    // A non-numeric code stops navigation with a message; the trailing space is part of the
    // expected text.
    caixa(t, "txt_tb03_codigo")->setText("x1");
    dialogo_->limpa();
    clica(t, "cmd_vai");
    EXPECT_EQ(dialogo_->textos(), QStringList{"Por favor, digite o Código da Conta corretamente! "});
}

TEST_P(TelaConta, CarregaContaGravadaENova) {
    // The value 123456 is in cents and shows as "1.234,56". Parcel 1 is stored inactive ("0"), so
    // the parcel date shown is parcel 2's, 12/05/2006.
    conta({.codigo = 8, .regra = "Outros", .primeira = "10/03/2006", .valor = 123456, .cliente = 55});
    parcela(8, 1, "10/04/2006", 1, "0");
    parcela(8, 2, "12/05/2006", 1);
    sql("update tb03_conta set tb03_comissao_conta = 77, tb03_valor_venda = null, tb03_tipo_contrato = 9 "
        "where tb03_codigo = 8");
    FINContaCorrente t;
    // Saving stays disabled until an account is loaded.
    EXPECT_FALSE(acha<QPushButton>(t, "cmd_salvar")->isEnabled());
    caixa(t, "txt_tb03_codigo")->setText("8");
    clica(t, "cmd_carregar");
    // Contrato 9 não está na lista: a caixa de inconsistência e a lista sem escolha.
    EXPECT_EQ(
        dialogo_->textos(),
        QStringList{" Atenção!!! inconsistência na  tabela de tipo de contato (funcao-sg_tipo_contrato"});
    EXPECT_TRUE(acha<QPushButton>(t, "cmd_salvar")->isEnabled());
    EXPECT_EQ(caixa(t, "txt_tb03_valor_fixo")->text(), "1.234,56");
    EXPECT_EQ(caixa(t, "txt_tb03_valor_custo")->text(), "");
    EXPECT_EQ(caixa(t, "txt_tb03_cliente_nome")->text(), "ACME LTDA");
    EXPECT_EQ(caixa(t, "txt_comissao_cliente_nome")->text(), "VENDEDOR JOSE");
    EXPECT_EQ(caixa(t, "txt_tb03_valor_venda")->text(), "1.234,56"); // vendedor sem venda: o total
    EXPECT_EQ(lista(t, "cbo_tb03_tipo_contrato")->currentText(), "");
    EXPECT_EQ(lista(t, "cbo_tb03_tipo_pagamento")->currentText(), "1-Boleto com mensagem");
    EXPECT_EQ(lista(t, "cbo_tb04_nome")->currentText(), "Mensais");
    // The first date, 10/03/2006, was a Friday, hence " - sex".
    EXPECT_EQ(acha<QLabel>(t, "lab_dia_semana")->text(), " - sex");
    EXPECT_EQ(acha<QLabel>(t, "lab_tb03_tipo_contrato")->text(), "Tipo do Contrato: ");
    EXPECT_TRUE(caixa(t, "txt_tb05_data_vencimento")->isEnabled());
    EXPECT_EQ(caixa(t, "txt_tb05_data_vencimento")->text(), "12/05/2006"); // primeira ativa
    EXPECT_EQ(dialogo_->status[1], "Concluído");
    // Nova: padrões.
    caixa(t, "txt_tb03_codigo")->setText("9");
    clica(t, "cmd_carregar");
    EXPECT_EQ(caixa(t, "txt_tb03_nome")->text(), "");
    EXPECT_EQ(lista(t, "cbo_tb03_tipo_conta")->currentText(), "Cliente");
    EXPECT_EQ(lista(t, "cbo_tb03_vencimento")->currentIndex(), -1);
    EXPECT_EQ(lista(t, "cbo_tb03_gera_automatico")->currentText(), "nao");
    EXPECT_EQ(lista(t, "cbo_ativa")->currentText(), "sim");
    EXPECT_FALSE(caixa(t, "txt_tb05_data_vencimento")->isEnabled());
    // Código vazio: a consulta de contas.
    caixa(t, "txt_tb03_codigo")->clear();
    respostas_ = {"8"};
    clica(t, "cmd_carregar");
    EXPECT_EQ(pedidos_.last(), "conta");
    EXPECT_EQ(caixa(t, "txt_tb03_nome")->text(), "c8");
}

// Each account type toggles the client or payment panel, the value field, credit/debit and
// generation. Every type switch resets the due rule to "A vista".
TEST_P(TelaConta, TipoERegraMudamOsPaineis) {
    FINContaCorrente t;
    t.show();
    caixa(t, "txt_tb03_codigo")->setText("50");
    clica(t, "cmd_carregar");
    auto* cliente = acha<QGroupBox>(t, "frm_cliente");
    auto* pagamento = acha<QGroupBox>(t, "frm_pagamento");
    caixa(t, "txt_tb03_cliente")->setText("55");
    struct Caso {
        const char* tipo;
        bool painel_cliente, painel_pagamento, valores;
        const char* cd;
        const char* gera;
    } casos[] = {{"Pagamento", false, true, true, "Debito", "sim"},
                 {"Recebimento", false, true, true, "Credito", "sim"},
                 {"Conta Corrente", false, true, false, "Debito", "nao"},
                 {"Suporte", true, false, true, "Credito", "sim"},
                 {"Cliente", true, false, true, "Credito", "sim"}};
    for (const Caso& c : casos) {
        lista(t, "cbo_tb03_tipo_conta")->setCurrentText(c.tipo);
        EXPECT_EQ(cliente->isVisible(), c.painel_cliente) << c.tipo;
        EXPECT_EQ(pagamento->isVisible(), c.painel_pagamento) << c.tipo;
        EXPECT_EQ(caixa(t, "txt_tb03_valor_fixo")->isEnabled(), c.valores) << c.tipo;
        EXPECT_EQ(lista(t, "cbo_tb03_credito_debito")->currentText(), c.cd) << c.tipo;
        EXPECT_EQ(lista(t, "cbo_tb03_gera_automatico")->currentText(), c.gera) << c.tipo;
        EXPECT_EQ(lista(t, "cbo_tb03_vencimento")->currentText(), "A vista") << c.tipo;
        EXPECT_EQ(acha<QCheckBox>(t, "chk_gera")->isVisible(), c.painel_cliente) << c.tipo;
    }
    // Passing through "Pagamento" cleared the client code set before the loop, and later types do
    // not restore it.
    EXPECT_EQ(caixa(t, "txt_tb03_cliente")->text(), ""); // limpo ao passar por "Pagamento"
    // Regra sem primeira data: o aviso; com ela, "Outros" liga as parcelas.
    dialogo_->limpa();
    // "Outros" without a first date warns and leaves the parcel editor button off.
    lista(t, "cbo_tb03_vencimento")->setCurrentText("Outros");
    EXPECT_EQ(dialogo_->textos(), QStringList{"Informe a Primeira data ou a data específica"});
    EXPECT_FALSE(acha<QPushButton>(t, "cmd_criar_tb05")->isEnabled());
    caixa(t, "txt_tb03_data_vencimento")->setText("10/03/2006");
    // Switching to "Mensal" first is needed, because setting "Outros" again while it is already
    // current changes no index and emits no change signal.
    lista(t, "cbo_tb03_vencimento")->setCurrentText("Mensal");
    lista(t, "cbo_tb03_vencimento")->setCurrentText("Outros");
    EXPECT_TRUE(acha<QPushButton>(t, "cmd_criar_tb05")->isEnabled());
    lista(t, "cbo_tb03_vencimento")->setCurrentText("Anual");
    EXPECT_FALSE(acha<QPushButton>(t, "cmd_criar_tb05")->isEnabled());
}

// The seller is picked through the lookup request "cliente nome|Comissão". The sale then defaults
// to the fixed value 15,00 with commission 2,25. A sale of 1.500,00 gives 360,00, split in the
// detail text as 240,00 + 120,00. A new fixed value of 500,00 resets the sale to it, with
// commission 75,00.
TEST_P(TelaConta, VendaECliqueDoVendedorCalculamAComissao) {
    FINContaCorrente t;
    preenche_valida(t);
    respostas_ = {"77"};
    clica(t, "cmd_con_vendedor");
    EXPECT_EQ(pedidos_.last(), "cliente nome|Comissão");
    EXPECT_EQ(caixa(t, "txt_comissao_cliente_nome")->text(), "VENDEDOR JOSE");
    EXPECT_EQ(caixa(t, "txt_tb03_valor_venda")->text(), "15,00");
    EXPECT_EQ(caixa(t, "txt_tb03_valor_comissao")->text(), "2,25");
    digita(t, "txt_tb03_valor_venda", "1.500,00");
    EXPECT_EQ(caixa(t, "txt_tb03_valor_comissao")->text(), "360,00");
    EXPECT_EQ(caixa(t, "txt_tb03_nome_completo")->text(),
              "1.200,00(20%)*0.20=240,00  (40%)300,00*0.40=120,00");
    digita(t, "txt_tb03_valor_fixo", "50000");
    EXPECT_EQ(caixa(t, "txt_tb03_valor_venda")->text(), "500,00");
    EXPECT_EQ(caixa(t, "txt_tb03_valor_comissao")->text(), "75,00");
    dialogo_->limpa();
    digita(t, "txt_tb03_valor_venda", "abc");
    EXPECT_EQ(dialogo_->textos(), QStringList{"Digite o Valor da venda corretamente! "});
    // Cliente: pedido com o tipo da conta; código sem cadastro dá a mensagem.
    respostas_ = {"56"};
    dialogo_->limpa();
    clica(t, "cmd_consulta");
    EXPECT_EQ(pedidos_.last(), "cliente nome|Cliente");
    EXPECT_EQ(dialogo_->textos(), QStringList{"Cliente não está ativo ou não cadastrado !!"});
}

TEST_P(TelaConta, BaseNovaClienteDigitadoEVendaOpcional) {
    // A base nova guarda "01/01/2000" e "geral" nas posições lembradas do supervisor: a conta e a
    // data do lançamento abrem vazias, não com pedaços desses textos.
    const QString usuario = sessao().usuario;
    // The session user is switched only while both screens are built, then restored so the rest
    // runs as before.
    sessao().usuario = "kelvadm";
    FINContaCorrente t;
    EXPECT_EQ(caixa(t, "txt_tb03_codigo")->text(), "");
    FINContaLancamento l;
    EXPECT_EQ(caixa(l, "txt_tb06_data_vencimento")->text(), "");
    sessao().usuario = usuario;
    // O código do cliente se digita, com o nome ao lado; o rótulo diz que é o cliente.
    preenche_valida(t);
    // Scans every label, because the check concerns the label's text, not a named widget.
    bool rotulo = false;
    for (QLabel* r : todos<QLabel>(t))
        rotulo = rotulo || r->text() == "Cód. do Cliente:";
    EXPECT_TRUE(rotulo);
    digita(t, "txt_tb03_cliente", "55");
    EXPECT_EQ(caixa(t, "txt_tb03_cliente_nome")->text(), "ACME LTDA");
    // An unknown code warns and also clears the name left over from 55.
    digita(t, "txt_tb03_cliente", "56");
    EXPECT_EQ(dialogo_->textos(), QStringList{"Cliente não está ativo ou não cadastrado !!"});
    EXPECT_EQ(caixa(t, "txt_tb03_cliente_nome")->text(), "");
    // Valor da venda vazio é só opcional: passar por ele não dá erro.
    dialogo_->limpa();
    digita(t, "txt_tb03_valor_venda", "");
    EXPECT_TRUE(dialogo_->textos().isEmpty()) << dialogo_->textos().join("\n").toStdString();
}

// With chk_gera checked, the save creates one entry at the first due date, 10/03/2006.
TEST_P(TelaConta, GerarLancamentoAoSalvar) {
    FINContaCorrente t;
    preenche_valida(t);
    lista(t, "cbo_tb04_nome")->setEditText("Mensais");
    acha<QCheckBox>(t, "chk_gera")->setChecked(true);
    clica(t, "cmd_salvar");
    EXPECT_EQ(vencimentos(50), QStringList{"10/03/2006"});
    // Sem a marca, nada é gerado.
    FINContaCorrente u;
    preenche_valida(u, "51");
    lista(u, "cbo_tb04_nome")->setEditText("Mensais");
    clica(u, "cmd_salvar");
    EXPECT_EQ(vencimentos(51), QStringList());
}

// Account 8 has value 100,00 and sale 1.000,00. The editor needs a sale value before it opens. It
// lists day offsets from the first date 10/03/2008, so day 1 is 11/03 and day 45 is 24/04. Picking
// 30, 45 and 50 days gives three parcels, with value and sale split evenly and the odd cent on the
// last one.
TEST_P(TelaConta, EditorDeParcelasGeraSalvaEExclui) {
    conta({.codigo = 8, .regra = "Outros", .primeira = "10/03/2008", .valor = 10000});
    sql("update tb03_conta set tb03_comissao_conta = 77, tb03_valor_venda = 100000 where tb03_codigo = 8");
    FINContaCorrente t;
    caixa(t, "txt_tb03_codigo")->setText("8");
    clica(t, "cmd_carregar");
    caixa(t, "txt_tb03_valor_venda")->clear();
    clica(t, "cmd_criar_tb05");
    EXPECT_EQ(dialogo_->ultimo_texto(), "Informe o Valor de Venda");
    auto* editor = acha<QGroupBox>(t, "frm_cria_tabela");
    EXPECT_TRUE(editor->isHidden());
    caixa(t, "txt_tb03_valor_venda")->setText("1.000,00");
    clica(t, "cmd_criar_tb05");
    EXPECT_FALSE(editor->isHidden());
    EXPECT_EQ(acha<QLabel>(t, "lab_data_parcela")->text(), "Primeira data: : 10/03/2008");
    auto* dias = acha<QListWidget>(t, "lis_dia");
    ASSERT_EQ(dias->count(), 44 + 64);
    EXPECT_EQ(dias->item(0)->text(), "1    1103 te");
    EXPECT_EQ(dias->item(44)->text(), "45    2404 qu");
    auto* grade = acha<tabulex>(t, "tabulex1");
    // Row 0 of the 100-row grid is the header; parcels start at row 1.
    EXPECT_EQ(grade->rows(), 100);
    EXPECT_EQ(grade->texto(0, 4), "Vl. Comissão");
    for (int i : {29, 44, 45})
        dias->item(i)->setCheckState(Qt::Checked); // 30, 45 e 50 dias
    clica(t, "cmd_gerar_parcelas");
    struct Linha {
        const char *seq, *data, *valor, *venda, *comissao;
    } linhas[] = {{"1", "10/04/2008", "33,33", "333,33", "66,67"},
                  {"2", "25/04/2008", "33,33", "333,33", "66,67"},
                  {"3", "30/04/2008", "33,34", "333,34", "66,66"}};
    for (int r = 0; r < 3; ++r) {
        const Linha& l = linhas[r];
        EXPECT_EQ(QStringList({grade->texto(r + 1, 0), grade->texto(r + 1, 1), grade->texto(r + 1, 2),
                               grade->texto(r + 1, 3), grade->texto(r + 1, 4), grade->texto(r + 1, 5)}),
                  QStringList({l.seq, l.data, l.valor, l.venda, l.comissao, "1"}));
    }
    EXPECT_EQ(grade->texto(4, 0), "");
    // Data errada na grade não grava.
    grade->define_texto(2, 1, "31/02/2008");
    dialogo_->limpa();
    clica(t, "cmd_cria_salvar");
    EXPECT_EQ(dialogo_->textos(), QStringList{"Parcela 2: Data inválida!"});
    EXPECT_EQ(conta_sql("select count(*) from tb05_tabela_pagto"), 0);
    grade->define_texto(2, 1, "25/04/2008");
    clica(t, "cmd_cria_salvar");
    EXPECT_EQ(conta_sql("select count(*) from tb05_tabela_pagto where tb03_codigo = 8"), 3);
    // The sums in cents match the account exactly: 10000 for the value and 100000 for the sale, so
    // no cent was lost in the split.
    EXPECT_EQ(conta_sql("select sum(tb05_valor) from tb05_tabela_pagto"), 10000);
    EXPECT_EQ(conta_sql("select sum(tb05_valor_venda) from tb05_tabela_pagto"), 100000);
    EXPECT_EQ(conta_sql("select tb05_valor_comissao from tb05_tabela_pagto where tb05_seq_parcela = 3"),
              6666);
    // After saving, the first parcel's date is shown on the main screen.
    EXPECT_EQ(caixa(t, "txt_tb05_data_vencimento")->text(), "10/04/2008");
    // Reabrir mostra as gravadas; tirar a do meio e salvar apaga só ela.
    clica(t, "cmd_criar_tb05");
    EXPECT_EQ(grade->texto(3, 2), "33,34");
    // Moving row 3 into row 2 and clearing row 3 leaves sequences 1 and 3. Saving deletes only
    // parcel 2.
    grade->define_texto(2, 0, "3");
    for (int c = 1; c <= 5; ++c)
        grade->define_texto(2, c, grade->texto(3, c));
    for (int c = 0; c <= 5; ++c)
        grade->define_texto(3, c, QString());
    clica(t, "cmd_cria_salvar");
    EXPECT_EQ(conta_sql("select count(*) from tb05_tabela_pagto"), 2);
    EXPECT_EQ(conta_sql("select count(*) from tb05_tabela_pagto where tb05_seq_parcela = 2"), 0);
    // Deleting with "Sim" removes every parcel of the account and empties the grid.
    dialogo_->respostas = {Resposta::Sim};
    clica(t, "cmd_cria_excluir");
    EXPECT_EQ(conta_sql("select count(*) from tb05_tabela_pagto"), 0);
    EXPECT_EQ(grade->texto(1, 0), "");
    clica(t, "cmd_cria_voltar");
    EXPECT_TRUE(editor->isHidden());
}

TEST_P(TelaConta, ExcluirApagaSoAConta) {
    conta({.codigo = 8, .regra = "Outros", .primeira = "10/03/2008"});
    parcela(8, 1, "10/04/2008", 100);
    FINContaCorrente t;
    caixa(t, "txt_tb03_codigo")->setText("8");
    // The click does nothing before a load, so no dialog is shown.
    clica(t, "cmd_excluir"); // desligado até carregar
    EXPECT_TRUE(dialogo_->textos().isEmpty());
    clica(t, "cmd_carregar");
    // The first delete is answered "Não" and keeps the row; the second is answered "Sim".
    dialogo_->respostas = {Resposta::Nao, Resposta::Sim};
    clica(t, "cmd_excluir");
    EXPECT_EQ(conta_sql("select count(*) from tb03_conta"), 1);
    clica(t, "cmd_excluir");
    EXPECT_EQ(dialogo_->ultimo_texto(), "ana, Confirma exclusão da conta ? ");
    EXPECT_EQ(conta_sql("select count(*) from tb03_conta"), 0);
    // Only the tb03_conta row goes; the parcel and the group row remain.
    EXPECT_EQ(conta_sql("select count(*) from tb05_tabela_pagto"), 1);
    EXPECT_EQ(conta_sql("select count(*) from tb04_gconta"), 1);
}

TEST_P(TelaConta, AtualizarVelmoraGravaOArquivoEChamaOInstalador) {
    // The installed launcher records each call in chamadas instead of starting a program.
    auto l = std::make_shared<LancadorGravado>(" ", 42);
    instala_lancador(l);
    FINContaCorrente t;
    caixa(t, "txt_tb03_codigo")->setText("60");
    clica(t, "cmd_carregar");
    // The checks run in order: client number, stored account, then the file and the installer.
    clica(t, "cmd_atualiza_velmora");
    EXPECT_EQ(dialogo_->ultimo_texto(), "Esse conta não possui número de cliente !!");
    caixa(t, "txt_tb03_cliente")->setText("55");
    clica(t, "cmd_atualiza_velmora");
    EXPECT_EQ(dialogo_->ultimo_texto(), "Esse conta não está cadastrada !!");
    conta({.codigo = 60, .primeira = "10/03/2006", .valor = 150000, .cliente = 55});
    clica(t, "cmd_carregar");
    dialogo_->limpa();
    clica(t, "cmd_atualiza_velmora");
    // Sem o instalador: a mensagem; o arquivo já foi gravado.
    EXPECT_TRUE(dialogo_->ultimo_texto().startsWith(
        "Motivo: Não encontrada a rotina Enviar arquivos do Quantara para "
        "Velmora\r\nErro: 53"));
    // The file is written before the missing installer is reported, so it exists even on that
    // path.
    const QString arquivo = pasta() + "Enviar_para_velmora/SQL_20060320_100000.txt";
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // value() returns an empty string for a missing index, so a short file fails the comparisons
    // instead of crashing.
    const QStringList linhas = QString::fromUtf8(f.readAll()).split("\r\n");
    EXPECT_EQ(linhas.value(0), "delete from tb_empresa  where tb_empresa_codigo = 55 ");
    EXPECT_TRUE(linhas.value(1).startsWith("insert into tb_empresa (tb_empresa_codigo, tb_empresa_nome, "));
    EXPECT_TRUE(
        linhas.value(1).endsWith("values (55, 'ACME LTDA', 'Rua d''Ajuda, 10', '01000-000', '', '', '', '', "
                                 "'', '', '1.500,00', '', '')"))
        << linhas.value(1).toStdString();
    EXPECT_EQ(linhas.value(2), "*FIM*");
    EXPECT_TRUE(l->chamadas.isEmpty());
    // Com o instalador e o logotipo: o produto da configuração, o arquivo e o logotipo.
    QFile(pasta() + "Instalador.exe").open(QIODevice::WriteOnly);
    QDir().mkpath(pasta() + "logo");
    QFile(pasta() + "logo/tvk_logo_empresa_55.gif").open(QIODevice::WriteOnly);
    QFile conf(pasta() + "quantara.conf");
    conf.open(QIODevice::Append);
    conf.write("[velmora]\nproduto=QTR01\n");
    conf.close();
    dialogo_->limpa();
    clica(t, "cmd_atualiza_velmora");
    EXPECT_TRUE(dialogo_->textos().isEmpty());
    // The launcher gets the installer path and the product from the config file, followed by the
    // file path and the logo path, joined with '|'.
    EXPECT_EQ(l->chamadas, QStringList{pasta() + "Instalador.exe QTR01|" + arquivo + "|" + pasta() +
                                       "logo/tvk_logo_empresa_55.gif"});
}

TEST_P(TelaConta, ParcelasAtivasNaListaDoSistema) {
    // Parcels are added out of order, and parcel 3 is inactive.
    conta({.codigo = 8, .regra = "Outros", .primeira = "10/03/2008"});
    parcela(8, 2, "10/05/2008", 200);
    parcela(8, 1, "10/04/2008", 100);
    parcela(8, 3, "10/06/2008", 300, "0");
    // Only active parcels come back, ordered by sequence, each as "seq|date|value|active|".
    EXPECT_EQ(sg_tb05("8"), (QStringList{"1|10/04/2008|100|1|", "2|10/05/2008|200|1|"}));
    // An empty account number returns an empty list and shows the error message.
    EXPECT_EQ(sg_tb05(""), QStringList());
    EXPECT_EQ(dialogo_->ultimo_texto(),
              " Atenção!!! erro!! informe o número da conta -> 'sub sg_tb05(sconta)' ");
}

INSTANCIA_DIALETOS(TelaConta);
} // namespace
