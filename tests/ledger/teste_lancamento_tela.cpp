/*
 * Exercises the ledger-entry screen FINContaLancamento from end to end. Each test finds widgets by
 * object name, types into them or clicks them, then checks the recorded dialog texts, the widget
 * states and the rows left in tb06_lancamento and tb08_boleto. The fixture seeds two monthly
 * accounts: account 10, a receipt for client 55 with commission account 77, and account 20, a
 * debit payment. A modal lookup hook logs every request in pedidos_ and answers from respostas_ in
 * order. Tests use chave to fill the key (due date, sequence, account), carrega to load that key
 * and clear the dialog log, and coluna to read one saved column back by the same key.
 */
#include "base/globais.h"
#include "db/executa_sql.h"
#include "ledger/telas/FINContaLancamento.h"
#include "ledger/base_contas.h"
#include "ui/consulta_hook.h"
#include "suporte/kit_teste.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {
class TelaLancamento : public BaseContasTeste {
  protected:
    // Stops when the base setup failed or skipped the test, so no seed data is written into a
    // database that was not prepared.
    void SetUp() override {
        BaseContasTeste::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        g_sair_botao = true;
        cliente(55, "ACME LTDA");
        cliente(77, "VENDEDOR JOSE", "3");
        conta({.codigo = 10, .regra = "Mensal", .primeira = "10/03/2006", .valor = 150000, .cliente = 55});
        // Values are in cents, so 36000 and 150000 show on the screen as 360,00 and 1.500,00.
        // Account 77 becomes the commission account that loads with account 10.
        sql("update tb03_conta set tb03_comissao_conta = 77, tb03_comissao_valor = 36000, tb03_valor_venda = "
            "150000 "
            "where tb03_codigo = 10");
        conta(
            {.codigo = 20, .regra = "Mensal", .primeira = "10/03/2006", .tipo = "Pagamento", .valor = 9900});
        // The 'd' flag is what makes account 20 load with Debito in the credit/debit list.
        sql("update tb03_conta set tb03_credito_debito = 'd' where tb03_codigo = 20");
        // With respostas_ empty the hook returns an empty string, which the screen takes as no
        // choice made. The empty-account case in ChavesENovaSequencia relies on that.
        instala_consulta_modal([this](const QString& p) {
            pedidos_ << p;
            return respostas_.isEmpty() ? QString() : respostas_.takeFirst();
        });
    }
    void TearDown() override {
        // The hook captures this, so it is removed before the fixture goes away.
        instala_consulta_modal({});
        BaseContasTeste::TearDown();
    }
    static QLineEdit* caixa(QWidget& t, const char* nome) { return acha<QLineEdit>(t, nome); }
    static QComboBox* lista(QWidget& t, const char* nome) { return acha<QComboBox>(t, nome); }
    static QCheckBox* marca(QWidget& t, const char* nome) { return acha<QCheckBox>(t, nome); }
    void chave(FINContaLancamento& t, const QString& data, int seq, const QString& conta) {
        caixa(t, "txt_tb06_data_vencimento")->setText(data);
        lista(t, "cbo_tb06_sequencia")->setCurrentText(QString::number(seq));
        caixa(t, "txt_tb03_codigo")->setText(conta);
    }
    // Clearing the dialog log after loading leaves later assertions with only the messages from
    // the step under test.
    void carrega(FINContaLancamento& t, const QString& data, int seq, const QString& conta) {
        chave(t, data, seq, conta);
        clica(t, "cmd_carregar");
        dialogo_->limpa();
    }
    QString coluna(const QString& col, const QString& data, int seq, int conta = 10) {
        RecordSet rs =
            consulta_sql("select " + col +
                             " from tb06_lancamento where tb06_data_vencimento = ? and tb06_sequencia = ? "
                             "and tb03_codigo = ?",
                         {d(data), seq, conta});
        // Columns whose names contain "ped" or "ate" are the timestamp columns, compared below as
        // dd/MM/yyyy hh:mm:ss text, so they go through rs.data. Every other column is read with
        // rs.texto.
        return col.contains("ped") || col.contains("ate") ? rs.data(0) : rs.texto(0);
    }
    int lancamentos() { return conta_sql("select count(*) from tb06_lancamento"); }
    QStringList pedidos_, respostas_;
};

TEST_P(TelaLancamento, ChavesENovaSequencia) {
    FINContaLancamento t;
    // Saving stays disabled until a key has been loaded, and none of the failing loads below
    // enables it.
    EXPECT_FALSE(acha<QPushButton>(t, "cmd_salvar")->isEnabled());
    struct Caso {
        // A missing date and an impossible one (31/02) get the same message, and a non-numeric
        // account code is refused. An empty account opens the lookup, which returns nothing here.
        const char *data, *conta, *mensagem;
    } casos[] = {{"", "10", "Digite a data do lançamento"},
                 {"31/02/2006", "10", "Digite a data do lançamento"},
                 {"15/03/2006", "1x", "Digite o código da conta corretamente"},
                 {"15/03/2006", "", ""}}; // consulta sem escolha: nada
    for (const Caso& c : casos) {
        dialogo_->limpa();
        chave(t, c.data, 0, c.conta);
        clica(t, "cmd_carregar");
        EXPECT_EQ(dialogo_->textos().join("|"), QString::fromUtf8(c.mensagem)) << c.data << " " << c.conta;
        EXPECT_FALSE(acha<QPushButton>(t, "cmd_salvar")->isEnabled());
    }
    // Only the empty-account case reached the lookup.
    EXPECT_EQ(pedidos_, QStringList{"conta"});
    caixa(t, "txt_tb06_data_vencimento")->clear();
    dialogo_->limpa();
    // A new sequence needs a due date first.
    clica(t, "cmd_nova_sequencia");
    EXPECT_EQ(dialogo_->textos(), QStringList{"Por favor, informe a data de vencimento !!"});
    caixa(t, "txt_tb06_data_vencimento")->setText("15/03/2006");
    clica(t, "cmd_nova_sequencia");
    EXPECT_EQ(lista(t, "cbo_tb06_sequencia")->currentText(), "0");
    // With sequences 0 and 1 taken on 15/03 the next one offered is 2. The 7 on 16/03 is ignored
    // because only entries with the typed date count.
    lancamento_manual("15/03/2006", 0, 10);
    lancamento_manual("15/03/2006", 1, 20);
    lancamento_manual("16/03/2006", 7, 20);
    clica(t, "cmd_nova_sequencia");
    EXPECT_EQ(lista(t, "cbo_tb06_sequencia")->currentText(), "2");
}

TEST_P(TelaLancamento, CarregaNovoComOsDadosDaConta) {
    FINContaLancamento t;
    // The window is shown because isVisible is false on widgets of an unshown window, and the
    // checkbox assertions below depend on it.
    t.show();
    chave(t, "15/03/2006", 0, "10");
    clica(t, "cmd_carregar");
    EXPECT_EQ(dialogo_->textos(), QStringList{"Incluindo novo Lançamento: "});
    EXPECT_EQ(dialogo_->status[1], "conta nova !");
    // A new entry takes its value and client from the account: 150000 cents shows as 1.500,00 and
    // client 55 fills the client field.
    EXPECT_EQ(caixa(t, "txt_tb06_valor")->text(), "1.500,00");
    EXPECT_EQ(caixa(t, "txt_tb03_nome")->text(), "c10");
    EXPECT_EQ(caixa(t, "txt_tb06_cliente")->text(), "55");
    EXPECT_TRUE(caixa(t, "txt_comissao_cliente")->isEnabled());
    EXPECT_EQ(caixa(t, "txt_comissao_cliente")->text(), "77");
    EXPECT_EQ(caixa(t, "txt_comissao_cliente_nome")->text(), "VENDEDOR JOSE");
    EXPECT_EQ(caixa(t, "txt_tb06_valor_venda")->text(), "1.500,00");
    // The fixed commission of 36000 cents shows as 360,00 and is also copied into the comment
    // field.
    EXPECT_EQ(caixa(t, "txt_comissao_valor_fixo")->text(), "360,00");
    EXPECT_EQ(caixa(t, "txt_tb06_comentario")->text(), "360,00");
    // The payment date field stays disabled for an entry not yet saved. Once a saved entry is
    // reloaded it becomes enabled.
    EXPECT_FALSE(caixa(t, "txt_tb06_pago_cliente")->isEnabled());
    // For account 10 the boleto and nf checkboxes show and the payment one does not. The debit
    // account 20 below turns this around.
    EXPECT_TRUE(marca(t, "chk_boleto")->isVisible());
    EXPECT_TRUE(marca(t, "chk_nf")->isVisible());
    EXPECT_FALSE(marca(t, "chk_pagamento")->isVisible());
    // Conta de pagamento sem comissão: só o pedido de pagamento; a observação vai ao comentário.
    carrega(t, "15/03/2006", 0, "20");
    EXPECT_FALSE(caixa(t, "txt_comissao_cliente")->isEnabled());
    EXPECT_EQ(caixa(t, "txt_tb06_comentario")->text(), "obs 20");
    EXPECT_EQ(lista(t, "cbo_tb06_credito_debito")->currentText(), "Debito");
    EXPECT_FALSE(marca(t, "chk_boleto")->isVisible());
    EXPECT_TRUE(marca(t, "chk_pagamento")->isVisible());
    // An unknown code is reported when loading.
    chave(t, "15/03/2006", 0, "99");
    clica(t, "cmd_carregar");
    EXPECT_EQ(dialogo_->ultimo_texto(), "Código Conta 99 não Cadastrado !");
    // A conta sai da caixa: mnemônico, ou a recusa.
    digita(caixa(t, "txt_tb03_codigo"), "20");
    EXPECT_EQ(caixa(t, "txt_tb03_nome")->text(), "c20");
    dialogo_->limpa();
    // A non-numeric code and an unknown number each raise their own message, in typing order.
    for (const char* c : {"2a", "98"})
        digita(caixa(t, "txt_tb03_codigo"), c);
    EXPECT_EQ(dialogo_->textos(), (QStringList{"Por favor digite corretamente o número da conta",
                                               "Desculpe!, Mas esse número de conta não existe"}));
}

TEST_P(TelaLancamento, SalvarGravaOsPedidosEReabreOAtendimento) {
    // Fixing the clock makes the request timestamp written on save predictable.
    relogio_->define(QDateTime(QDate(2006, 3, 20), QTime(10, 11, 12)));
    FINContaLancamento t;
    carrega(t, "15/03/2006", 0, "10");
    marca(t, "chk_nf")->setChecked(true);
    caixa(t, "txt_tb06_pago_cliente")->setText("16/03/2006 12:00:00 pago");
    clica(t, "cmd_salvar");
    EXPECT_EQ(coluna("tb06_valor", "15/03/2006", 0), "150000");
    EXPECT_EQ(coluna("tb06_cliente", "15/03/2006", 0).left(2), "55");
    EXPECT_EQ(coluna("tb06_valor_comissao", "15/03/2006", 0), "36000");
    // Checking nf stamps its request with the clock time, while the unchecked boleto leaves its
    // request empty.
    EXPECT_EQ(coluna("tb06_ped_nf", "15/03/2006", 0), "20/03/2006 10:11:12");
    EXPECT_EQ(coluna("tb06_ped_boleto", "15/03/2006", 0), "");
    // Save records the fixture's user name as author.
    EXPECT_EQ(coluna("tb06_usuario", "15/03/2006", 0), "ana");
    EXPECT_EQ(coluna("tb06_pago_cliente", "15/03/2006", 0), "16/03/2006 12:00:"); // 17 caracteres
    // Save also keeps the key just used in three parameter rows for that user, each holding one of
    // account, date or sequence.
    EXPECT_EQ(
        conta_sql("select count(*) from tb_parametro where tb_parametro_nome = 'ana' and tb_parametro_seq in "
                  "(1, 2, 3) and tb_parametro_opcao in ('10', '15/03/2006', '0')"),
        3);
    // Nota já atendida e pedido de boleto antigo: salvar com a nota marcada pede de novo e reabre;
    // o boleto aparece desmarcado e o pedido some.
    sql("update tb06_lancamento set tb06_ate_nf = '2006-03-19 08:00:00', tb06_ped_boleto = '2006-03-18 "
        "08:00:00'");
    // The later clock lets the new nf request be told apart from the first one.
    relogio_->define(QDateTime(QDate(2006, 3, 21), QTime(9, 0, 0)));
    carrega(t, "15/03/2006", 0, "10");
    EXPECT_FALSE(marca(t, "chk_boleto")->isChecked());
    EXPECT_TRUE(marca(t, "chk_nf")->isChecked());
    EXPECT_EQ(acha<QLabel>(t, "lab_obs_form")->text(), "NAO FOI GERADO O BOLETO");
    // On a saved entry the payment date field becomes editable.
    EXPECT_TRUE(caixa(t, "txt_tb06_pago_cliente")->isEnabled());
    clica(t, "cmd_salvar");
    // Saving with nf checked over an already served request writes a fresh request time and clears
    // tb06_ate_nf. The unchecked boleto drops its old request.
    EXPECT_EQ(coluna("tb06_ped_nf", "15/03/2006", 0), "21/03/2006 09:00:00");
    EXPECT_EQ(coluna("tb06_ate_nf", "15/03/2006", 0), "");
    EXPECT_EQ(coluna("tb06_ped_boleto", "15/03/2006", 0), "");
    EXPECT_EQ(coluna("tb06_usuario_alt", "15/03/2006", 0), "ana");
    // Saving an existing key updates the same row instead of adding one.
    EXPECT_EQ(lancamentos(), 1);
}

TEST_P(TelaLancamento, RecusasDoSalvar) {
    // The entries carry 150000 and 9900 cents, and boletos exist for (15/03, 0, account 10) and
    // (16/03, 0, account 20).
    lancamento_manual("15/03/2006", 0, 10, 150000);
    lancamento_manual("15/03/2006", 1, 20, 9900);
    lancamento_manual("16/03/2006", 0, 20, 9900);
    lancamento_manual("15/03/2006", 0, 20, 9900);
    boleto("15/03/2006", 0, 10);
    boleto("16/03/2006", 0, 20);
    FINContaLancamento t;
    t.show();
    // Each case loads a key, types a value and saves. A value change on an entry with its own
    // boleto is refused and the value goes back to 1.500,00, while a zero value asks for a value.
    // Account 20 is refused on 15/03 seq 0 because that date and sequence already have a boleto
    // for account 10, and on 16/03 its own boleto blocks the change.
    struct Caso {
        const char* data;
        int seq;
        const char* conta;
        const char* valor;
        QString mensagem;
        const char* valor_depois;
    } casos[] = {
        {"15/03/2006", 0, "10", "0,00",
         "Atenção! Esse lançamento já possui boleto emitido! o Valor não pode ser alterado.\r\n\r\n 1) "
         "Desative este "
         "lançamento (Ativo = nao) e clique em Salvar.\r\n\r\n 2) Clique no botão [nova], altere o valor e "
         "clique em "
         "Salvar.\r\n\r\n",
         "1.500,00"},
        {"15/03/2006", 1, "20", "0,00", "Por favor informe o valor do lançamento !!", "0,00"},
        {"15/03/2006", 0, "20", "1,00",
         "Atenção! Para essa data e essa sequência, já exite boleto emitido para a conta: 10\r\nNão será "
         "feito o "
         "Cadastramento/Alteração para a conta : 20",
         "1,00"},
        {"16/03/2006", 0, "20", "1,00",
         "Atenção! Para essa data e essa sequência, já exite boleto emitido para a conta: 20\r\nNão é "
         "permitido "
         "alteração no valor da Lançamento! Você deve desativar este e fazer um novo!",
         "1,00"},
    };
    for (const Caso& c : casos) {
        carrega(t, c.data, c.seq, c.conta);
        caixa(t, "txt_tb06_valor")->setText(c.valor);
        clica(t, "cmd_salvar");
        EXPECT_EQ(dialogo_->textos(), QStringList{c.mensagem}) << c.data << " " << c.conta;
        EXPECT_EQ(caixa(t, "txt_tb06_valor")->text(), c.valor_depois) << c.data << " " << c.conta;
    }
    // All four entries keep their values after the refusals.
    EXPECT_EQ(conta_sql("select count(*) from tb06_lancamento where tb06_valor in (150000, 9900)"), 4);
    // Lançamento com boleto sem mudar o valor: grava (desativar é o caminho).
    carrega(t, "15/03/2006", 0, "10");
    // Deactivating without touching the value is the path the first message offers. It saves with
    // no message and stores ativo 0.
    lista(t, "cbo_ativa")->setCurrentText("nao");
    clica(t, "cmd_salvar");
    EXPECT_TRUE(dialogo_->textos().isEmpty());
    EXPECT_EQ(coluna("tb06_ativo", "15/03/2006", 0), "0");
}

TEST_P(TelaLancamento, ExcluirRespeitaOsBoletos) {
    // The second boleto carries account 10 while the 16/03 entry belongs to account 20, which
    // changes how deletion is handled.
    lancamento_manual("15/03/2006", 0, 10);
    lancamento_manual("16/03/2006", 0, 20);
    boleto("15/03/2006", 0, 10);
    boleto("16/03/2006", 0, 10);
    FINContaLancamento t;
    carrega(t, "15/03/2006", 0, "10");
    // With a boleto of the same account the deletion is refused outright.
    clica(t, "cmd_excluir");
    EXPECT_EQ(
        dialogo_->textos(),
        QStringList{
            "Existe boleto para esse lançamento! não pode ser excluído! \r\nO número da conta é o mesmo!"});
    carrega(t, "16/03/2006", 0, "20");
    // With a boleto of another account the user is asked first, and answering No keeps both
    // entries.
    dialogo_->respostas = {Resposta::Nao};
    clica(t, "cmd_excluir");
    EXPECT_EQ(dialogo_->textos(),
              QStringList{"ana, Deseja excluir o lançamento?  Existe boleto para ele! \r\nNúmero de "
                          "conta diferentes Conta-Cliente: 10 - 77"});
    EXPECT_EQ(lancamentos(), 2);
    // Two Yes answers get past that question and the final confirmation, and one entry is removed.
    dialogo_->respostas = {Resposta::Sim, Resposta::Sim};
    dialogo_->limpa();
    clica(t, "cmd_excluir");
    EXPECT_EQ(dialogo_->textos().last(), "ana, Confirma exclusão do lançamento ? ");
    EXPECT_EQ(lancamentos(), 1);
}

TEST_P(TelaLancamento, AssociaBoletoSemLancamento) {
    lancamento_manual("15/03/2006", 0, 10);
    // Boletos of this account on dates with no entry are offered for association, and the repeated
    // row is listed once.
    boleto("05/03/2006", 3, 10, "000000000000000000123");
    boleto("05/03/2006", 3, 10, "000000000000000000123"); // linha repetida aparece uma vez
    boleto("06/03/2006", 4, 10, "999", "*");              // "*" não conta
    FINContaLancamento t;
    carrega(t, "15/03/2006", 0, "10");
    auto* associa = marca(t, "chk_associa_boleto");
    EXPECT_FALSE(associa->isHidden());
    auto* lis = acha<QListWidget>(t, "lis_ocorrencias");
    // Four lines: a header at index 0 and the boleto row at index 3.
    ASSERT_EQ(lis->count(), 4);
    EXPECT_EQ(lis->item(0)->text(), "        BOLETOS DESSA CONTA SEM LANÇAMENTOS");
    EXPECT_EQ(lis->item(3)->text(), "    05/03/2006       3       10         000000000000000000123");
    // Checking the box does not leave it checked; it opens the list panel instead.
    associa->setChecked(true);
    EXPECT_FALSE(associa->isChecked());
    auto* painel = acha<QGroupBox>(t, "fra_lis_ocorrencias");
    EXPECT_FALSE(painel->isHidden());
    // Clicking a line that is not a boleto row is refused.
    Q_EMIT lis->itemClicked(lis->item(1));
    EXPECT_EQ(dialogo_->textos(), QStringList{"Selecione corretamente o boleto desejado!"});
    dialogo_->respostas = {Resposta::Sim};
    // Confirming on the boleto row moves both stored copies of boleto 05/03 seq 3 onto the entry's
    // date and sequence. It also sets tb06_ate_boleto and hides the panel and the checkbox.
    Q_EMIT lis->itemClicked(lis->item(3));
    EXPECT_EQ(
        conta_sql("select count(*) from tb08_boleto where tb06_data_vencimento = ? and tb06_sequencia = 0",
                  {d("15/03/2006")}),
        2);
    EXPECT_EQ(coluna("tb06_ate_boleto", "15/03/2006", 0), "20/03/2006 10:00:00");
    EXPECT_TRUE(painel->isHidden());
    EXPECT_TRUE(associa->isHidden());
}

INSTANCIA_DIALETOS(TelaLancamento);
} // namespace
