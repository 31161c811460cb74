#include "base/globais.h"
#include "db/executa_sql.h"
#include "db/parametros.h"
#include "ledger/telas/FINContaGerar.h"
#include "ledger/base_contas.h"
#include "ui/consulta_hook.h"
#include "suporte/kit_teste.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>

namespace {
class TelaGerar : public BaseContasTeste {
  protected:
    void SetUp() override {
        BaseContasTeste::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        conta({.codigo = 1, .regra = "Semanal", .primeira = "06/03/2006", .nome = "zeta"});
        conta({.codigo = 2, .regra = "Mensal", .primeira = "10/01/2006", .grupo = "Outro", .nome = "alfa"});
        conta({.codigo = 3, .regra = "Mensal", .primeira = "10/01/2006", .valor = 0, .nome = "sem valor"});
        instala_consulta_modal([this](const QString& p) {
            pedidos_ << p;
            return respostas_.isEmpty() ? QString() : respostas_.takeFirst();
        });
    }
    void TearDown() override {
        instala_consulta_modal({});
        BaseContasTeste::TearDown();
    }
    static QComboBox* lista(QWidget& t, const char* nome) { return acha<QComboBox>(t, nome); }
    static QLineEdit* caixa(QWidget& t, const char* nome) { return acha<QLineEdit>(t, nome); }
    static QStringList itens(QComboBox* c) {
        QStringList l;
        for (int i = 0; i < c->count(); ++i)
            l << c->itemText(i);
        return l;
    }
    void lembra(int posicao, const QString& valor) { ::lembra({{posicao, valor}}); }
    QStringList pedidos_, respostas_;
};

TEST_P(TelaGerar, AberturaComListasEValoresLembrados) {
    lembra(16, "01/02/2006");
    lembra(17, "28/02/2006");
    lembra(18, "zeta");
    lembra(4, "Mensais");
    FINContaGerar t;
    EXPECT_EQ(t.windowTitle(), "Gerar Lançamentos");
    auto* mes = lista(t, "cbo_mes");
    ASSERT_EQ(mes->count(), 12);
    EXPECT_EQ(mes->itemText(0), "1-janeiro");
    EXPECT_EQ(mes->itemText(11), "12-dezembro");
    EXPECT_EQ(mes->currentText(), "3-março");
    EXPECT_EQ(caixa(t, "txt_tb06_data_vencimento")->text(), "01/02/2006");
    EXPECT_EQ(caixa(t, "txt_tb06_data_vencimento_fim")->text(), "28/02/2006");
    EXPECT_EQ(itens(lista(t, "cbo_tb04_nome")).mid(0, 1), QStringList{"Todos"});
    EXPECT_EQ(lista(t, "cbo_tb04_nome")->currentText(), "Mensais");
    EXPECT_EQ(itens(lista(t, "cbo_tb03_nome")), (QStringList{"Todas", "zeta"}));
    EXPECT_EQ(lista(t, "cbo_tb03_nome")->currentText(), "zeta");
    // Outro grupo: as contas dele por código, sem filtro de valor.
    lista(t, "cbo_tb04_nome")->setCurrentText("Outro");
    EXPECT_EQ(itens(lista(t, "cbo_tb03_nome")), (QStringList{"Todas", "alfa"}));
    lista(t, "cbo_tb04_nome")->setCurrentText("Todos");
    EXPECT_EQ(itens(lista(t, "cbo_tb03_nome")), (QStringList{"Todas", "zeta", "alfa", "sem valor"}));
    // Pelo menu as datas voltam vazias.
    g_opcao_menu = "FINContaGerar";
    FINContaGerar menu;
    EXPECT_EQ(caixa(menu, "txt_tb06_data_vencimento")->text(), "");
    // Consulta de conta: o mnemônico escolhe grupo e conta.
    respostas_ = {"alfa"};
    clica(menu, "cmd_con_conta");
    EXPECT_EQ(pedidos_.last(), "conta-extrato");
    EXPECT_EQ(lista(menu, "cbo_tb04_nome")->currentText(), "Outro");
    EXPECT_EQ(lista(menu, "cbo_tb03_nome")->currentText(), "alfa");
}

TEST_P(TelaGerar, GerarPeloMesOuPelaFaixa) {
    FINContaGerar t;
    t.show();
    clica(t, "cmd_salvar");
    EXPECT_EQ(dialogo_->textos(), QStringList{"Foram gerados 5 lançamentos automáticos!!"});
    EXPECT_FALSE(t.isVisible()); // fim normal fecha a tela
    // Sem mês (Backspace) vale a faixa; a conta escolhida limita.
    g_sair_botao = true;
    FINContaGerar u;
    u.show();
    QKeyEvent tecla(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
    QApplication::sendEvent(lista(u, "cbo_mes"), &tecla);
    EXPECT_EQ(lista(u, "cbo_mes")->currentIndex(), -1);
    caixa(u, "txt_tb06_data_vencimento")->clear(); // lembrada da geração anterior
    dialogo_->limpa();
    clica(u, "cmd_salvar");
    EXPECT_EQ(dialogo_->textos(), QStringList{"Informe o mês ou a faixa de data de vencimento!"});
    caixa(u, "txt_tb06_data_vencimento")->setText("01/04/2006");
    caixa(u, "txt_tb06_data_vencimento_fim")->setText("10/04/2006");
    lista(u, "cbo_tb03_nome")->setCurrentText("zeta");
    dialogo_->limpa();
    clica(u, "cmd_salvar");
    EXPECT_EQ(dialogo_->textos(), QStringList{"Foram gerados 2 lançamentos automáticos!!"});
    EXPECT_TRUE(u.isVisible());
    EXPECT_EQ(vencimentos(2), QStringList{"10/03/2006"});
}

TEST_P(TelaGerar, EmDezembroGeraOJaneiroSeguinteEAFaixaDigitadaTiraOMes) {
    relogio_->define(QDateTime(QDate(2026, 12, 12), QTime(10, 0)));
    g_sair_botao = true;
    FINContaGerar t;
    auto* mes = lista(t, "cbo_mes");
    auto* ano = acha<QSpinBox>(t, "txt_ano");
    ASSERT_NE(ano, nullptr);
    EXPECT_EQ(mes->currentText(), "12-dezembro");
    EXPECT_EQ(ano->value(), 2026);
    QKeyEvent baixo(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(mes, &baixo);
    EXPECT_EQ(mes->currentText(), "1-janeiro");
    EXPECT_EQ(ano->value(), 2027);
    clica(t, "cmd_salvar");
    EXPECT_EQ(dialogo_->textos(), QStringList{"Foram gerados 5 lançamentos automáticos!!"});
    EXPECT_EQ(vencimentos(2), QStringList{"11/01/2027"}); // 10/01/2027 é domingo
    QKeyEvent cima(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
    QApplication::sendEvent(mes, &cima);
    EXPECT_EQ(mes->currentText(), "12-dezembro");
    EXPECT_EQ(ano->value(), 2026);
    // Digitar a faixa tira o mês: a faixa é o que roda.
    caixa(t, "txt_tb06_data_vencimento")->clear();
    for (const QChar c : QStringLiteral("01/12/2026")) {
        QKeyEvent k(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(caixa(t, "txt_tb06_data_vencimento"), &k);
    }
    EXPECT_EQ(caixa(t, "txt_tb06_data_vencimento")->text(), "01/12/2026");
    EXPECT_EQ(mes->currentIndex(), -1);
    caixa(t, "txt_tb06_data_vencimento_fim")->setText("10/12/2026");
    dialogo_->limpa();
    clica(t, "cmd_salvar");
    EXPECT_EQ(dialogo_->textos(), QStringList{"Foram gerados 2 lançamentos automáticos!!"}); // 07 e 10/12
}

TEST_P(TelaGerar, ExcluirListaPerguntaEMantemOsComBoleto) {
    FINContaGerar t;
    clica(t, "cmd_excluir");
    EXPECT_EQ(dialogo_->textos(), QStringList{"Não encontrado nenhum lançamento automático para excluir !!"});
    g_sair_botao = true;
    clica(t, "cmd_salvar");
    boleto("06/03/2006", 0, 1);
    boleto("10/03/2006", 0, 2);
    lista(t, "cbo_tb04_nome")->setCurrentText("Mensais");
    dialogo_->limpa();
    dialogo_->respostas = {Resposta::Nao};
    clica(t, "cmd_excluir");
    auto* lis = acha<QListWidget>(t, "lis_lancamentos");
    ASSERT_EQ(lis->count(), 6);
    EXPECT_EQ(lis->item(0)->text().toStdString(), "LANÇAMENTOS SEM BOLETOS QUE SERÃO EXCLUIDOS");
    EXPECT_EQ(lis->item(3)->text(), "  13/03/2006             0         1          zeta");
    EXPECT_EQ(dialogo_->textos(),
              QStringList{"ana, Confirma exclusão de 3 lançamentos Gerados entre 01/03/2006 a "
                          "31/03/2006 ? \r\n\r\nExistem também 1 lançamentos com boletos que não "
                          "serão excluídos!"});
    EXPECT_EQ(vencimentos(1).size(), 4);
    dialogo_->respostas = {Resposta::Sim};
    clica(t, "cmd_excluir");
    EXPECT_EQ(vencimentos(1), QStringList{"06/03/2006"});
    EXPECT_EQ(vencimentos(2), QStringList{"10/03/2006"});
    // Todos com boleto: nada a excluir.
    lista(t, "cbo_tb04_nome")->setCurrentText("Outro");
    dialogo_->limpa();
    clica(t, "cmd_excluir");
    EXPECT_EQ(dialogo_->textos(),
              QStringList{"ATENÇAO! Já existem boletos para todo(s) o(s) 1 lançamento(s) que "
                          "seriam gerados.\r\n\r\nNehum lançamento será excluído!"});
}

INSTANCIA_DIALETOS(TelaGerar);
} // namespace
