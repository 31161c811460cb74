/*
 * Drives the holiday calendar screen QXFFeriado through its widgets and checks both what it shows
 * and what it writes to tb_feriado. The fixture seeds the rows coded 5 and 2 that later appear in
 * the branch and company boxes. Helpers find a day's label by the name the screen gives it, fake a
 * left click or a mouse entry on it, and read tb_feriado back for one company and branch pair.
 * Each test builds a fresh screen after seeding holidays, so what it reads on construction is what
 * it paints. Dialog answers are queued on dialogo_ before the action that asks, and each question
 * is recorded in dialogo_->chamadas.
 */
#include "base/globais.h"
#include "db/executa_sql.h"
#include "ledger/telas/QXFFeriado.h"
#include "ledger/base_ledger.h"
#include "ledger/vencimento.h"
#include "suporte/kit_teste.h"

#include <QComboBox>
#include <QEnterEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QApplication>

namespace {
class TelaFeriado : public BaseLedgerTeste {
  protected:
    void SetUp() override {
        BaseLedgerTeste::SetUp();
        // Returns early when the base setup failed or skipped this dialect, so nothing is written
        // into a database that is not ready.
        if (HasFatalFailure() || IsSkipped()) return;
        tb_empresa(5, "f", "Filial Centro");
        tb_empresa(2, "e", "Outra");
    }
    // Célula do dia no calendário do ano mostrado.
    QLabel* celula(QXFFeriado& t, const QDate& dia) {
        // Each month is a grid whose cell 0 is a Sunday. dayOfWeek runs from 1 (Monday) to 7
        // (Sunday), so % 7 maps Sunday to 0. March 2006 begins on a Wednesday (3), so 20/03/2006
        // is label "lb2(22)". 01/01/2006 is a Sunday and gives "lb0(0)".
        const int inicio = QDate(dia.year(), dia.month(), 1).dayOfWeek() % 7;
        return acha<QLabel>(t, QString("lb%1(%2)").arg(dia.month() - 1).arg(inicio + dia.day() - 1));
    }
    // The background colour is what tells holiday, Sunday, today and ordinary days apart in these
    // checks.
    QColor cor(QXFFeriado& t, const QDate& dia) { return celula(t, dia)->palette().color(QPalette::Window); }
    // Sends a press and then a release straight to the label. The release carries no held buttons
    // because the left one has just been let go. Both events are delivered synchronously, so any
    // dialog or database write the click causes has already happened when this returns.
    void clica(QLabel* c) {
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(3, 3), QPointF(3, 3), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QMouseEvent solta(QEvent::MouseButtonRelease, QPointF(3, 3), QPointF(3, 3), Qt::LeftButton,
                          Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(c, &press);
        QApplication::sendEvent(c, &solta);
    }
    void passa(QLabel* c) {
        // An enter event stands for the mouse moving over the day, which is what fills txt_obs
        // with that day's reason.
        QEnterEvent e(QPointF(3, 3), QPointF(3, 3), QPointF(3, 3));
        QApplication::sendEvent(c, &e);
    }
    int feriados(int empresa, int filial, const QDate& dia) {
        // Counts only rows of type 'fi' on that day for exactly that company and branch pair. The
        // pair 0/0 is the scope the screen uses when both boxes say "Todas".
        return conta_sql(
            "select count(*) from tb_feriado where tb_empresa_codigo = ? and tb_filial_fucionario_codigo = ? "
            "and tb_feriado_tipo = 'fi' and tb_feriado_dia = ?",
            {empresa, filial, dia});
    }
    QString observacao(int empresa, int filial, const QDate& dia) {
        // Takes the reason of the first row for that pair and day, without filtering on the type.
        RecordSet rs =
            consulta_sql("select tb_feriado_observacao from tb_feriado where tb_empresa_codigo = ? and "
                         "tb_filial_fucionario_codigo = ? and tb_feriado_dia = ?",
                         {empresa, filial, dia});
        return rs.texto(0);
    }
};

TEST_P(TelaFeriado, AberturaMostraOAnoAtualComHojeEDomingos) {
    feriado(0, 0, QDate(2006, 4, 21), "Tiradentes");
    QXFFeriado t;
    EXPECT_EQ(t.windowTitle(), "Cadastro de Feriados do Sistema");
    // The screen opens on 2006 and marks 20/03/2006 as today, as the colour checks below confirm.
    EXPECT_EQ(acha<QLineEdit>(t, "txt_ano")->text(), "2006");
    EXPECT_EQ(acha<QComboBox>(t, "cbo_tb_empresa_codigo")->currentText(), "Todas");
    EXPECT_EQ(acha<QComboBox>(t, "cbo_tb_empresa_codigo")->count(), 3); // Todas, 1, 2
    EXPECT_EQ(acha<QComboBox>(t, "cbo_tb_filial_codigo")->itemText(1), "5");
    EXPECT_EQ(acha<QLineEdit>(t, "txt_tb_empresa_nome")->text(), "");
    EXPECT_EQ(acha<QGroupBox>(t, "frame1(11)")->title(), "Dezembro");
    // Janeiro de 2006 começa num domingo; março numa quarta.
    EXPECT_EQ(acha<QLabel>(t, "lb0(0)")->text(), "1");
    // March 2006 fills cells 3 to 33 (offset 3 plus 31 days), so cells 2 and 36 are blank. As the
    // last check shows, blank cells keep the ordinary colour.
    EXPECT_EQ(acha<QLabel>(t, "lb2(2)")->text(), "");
    EXPECT_EQ(acha<QLabel>(t, "lb2(3)")->text(), "1");
    EXPECT_EQ(acha<QLabel>(t, "lb2(36)")->text(), "");
    EXPECT_EQ(cor(t, QDate(2006, 1, 1)), QXFFeriado::cor_domingo());
    EXPECT_EQ(cor(t, QDate(2006, 3, 20)), QXFFeriado::cor_hoje());
    EXPECT_EQ(cor(t, QDate(2006, 3, 21)), QXFFeriado::cor_comum());
    EXPECT_EQ(cor(t, QDate(2006, 4, 21)), QXFFeriado::cor_feriado());
    EXPECT_EQ(acha<QLabel>(t, "lb2(2)")->palette().color(QPalette::Window), QXFFeriado::cor_comum());
}

// On the same cell the holiday colour wins over today's colour. Typing 2007 redraws the calendar,
// and 20 March is then plain because today is marked only in its own year.
TEST_P(TelaFeriado, HojeFeriadoFicaVermelhoEHojeSoNoAnoAtual) {
    feriado(0, 0, QDate(2006, 3, 20));
    QXFFeriado t;
    EXPECT_EQ(cor(t, QDate(2006, 3, 20)), QXFFeriado::cor_feriado());
    acha<QLineEdit>(t, "txt_ano")->setText("2007");
    EXPECT_EQ(cor(t, QDate(2007, 3, 20)), QXFFeriado::cor_comum());
}

TEST_P(TelaFeriado, CliqueDuasVezesNoDiaNaoDeixaLinha) {
    QXFFeriado t;
    const QDate dia(2006, 5, 10);
    dialogo_->entradas << "Aniversário da cidade";
    // With both boxes left on "Todas", the first click on a free day asks for a reason and saves
    // the row at scope 0/0.
    clica(celula(t, dia));
    ASSERT_EQ(dialogo_->chamadas.size(), 1);
    EXPECT_EQ(dialogo_->chamadas[0].tipo, "entrada");
    EXPECT_EQ(dialogo_->chamadas[0].titulo, "Tipo do Feriado");
    EXPECT_EQ(dialogo_->chamadas[0].texto, "Informe o motivo : ");
    EXPECT_EQ(observacao(0, 0, dia), QString::fromUtf8("Aniversário da cidade"));
    EXPECT_EQ(cor(t, dia), QXFFeriado::cor_feriado());
    // Passar o mouse mostra o motivo; sobre outro dia limpa.
    passa(celula(t, dia));
    EXPECT_EQ(acha<QLineEdit>(t, "txt_obs")->text(), QString::fromUtf8("Aniversário da cidade"));
    passa(celula(t, dia.addDays(1)));
    EXPECT_EQ(acha<QLineEdit>(t, "txt_obs")->text(), "");
    // O motivo é a dica do dia vermelho; excluir pergunta antes, dizendo qual feriado sai.
    EXPECT_EQ(celula(t, dia)->toolTip(), QString::fromUtf8("Aniversário da cidade"));
    EXPECT_EQ(celula(t, dia.addDays(1))->toolTip(), "");
    dialogo_->respostas << Resposta::Nao;
    // A click on a holiday asks before deleting, and the queued "Nao" must keep the row. Each
    // click makes exactly one dialog call, which is how the count reaches 3.
    clica(celula(t, dia));
    EXPECT_EQ(feriados(0, 0, dia), 1);
    ASSERT_EQ(dialogo_->chamadas.size(), 2);
    EXPECT_EQ(dialogo_->chamadas[1].texto,
              QString::fromUtf8("ana, Excluir o feriado 10/05/2006 – Aniversário da cidade?"));
    dialogo_->respostas << Resposta::Sim;
    clica(celula(t, dia));
    EXPECT_EQ(feriados(0, 0, dia), 0);
    EXPECT_EQ(cor(t, dia), QXFFeriado::cor_comum());
    EXPECT_EQ(celula(t, dia)->toolTip(), "");
    EXPECT_EQ(dialogo_->chamadas.size(), 3);
    // Célula em branco não faz nada.
    clica(acha<QLabel>(t, "lb0(36)"));
    EXPECT_EQ(conta_sql("select count(*) from tb_feriado"), 0);
}

TEST_P(TelaFeriado, MotivoPadraoPeloEscopoEObservacaoDigitada) {
    QXFFeriado t;
    auto* empresa = acha<QComboBox>(t, "cbo_tb_empresa_codigo");
    auto* filial = acha<QComboBox>(t, "cbo_tb_filial_codigo");
    auto* obs = acha<QLineEdit>(t, "txt_obs");
    struct Caso {
        const char* empresa;
        const char* filial;
        int cod_empresa, cod_filial;
        const char* motivo;
    } casos[] = {
        {"Todas", "Todas", 0, 0, "Feriado nacional 10/05/2006"},
        {"1", "Todas", 1, 0, ""},
        {"Todas", "5", 0, 5, "Feriado regional 10/05/2006"},
        {"1", "5", 1, 5, "Feriado regional 10/05/2006"},
    };
    const QDate dia(2006, 5, 10);
    // Each case selects a different pair, so the four clicks on the same day add four rows instead
    // of deleting the previous one. The default reason follows the pair: both "Todas" gives the
    // national text, any chosen branch gives the regional text, and a company with no branch gives
    // an empty reason.
    for (const Caso& c : casos) {
        empresa->setCurrentText(c.empresa);
        filial->setCurrentText(c.filial);
        clica(celula(t, dia)); // sem resposta: motivo padrão
        EXPECT_EQ(feriados(c.cod_empresa, c.cod_filial, dia), 1) << c.empresa << c.filial;
        EXPECT_EQ(observacao(c.cod_empresa, c.cod_filial, dia), QString::fromLatin1(c.motivo));
        EXPECT_EQ(cor(t, dia), QXFFeriado::cor_feriado());
    }
    EXPECT_EQ(conta_sql("select count(*) from tb_feriado"), 4);
    // Com texto na observação não pergunta; o motivo é cortado em 30 caracteres.
    dialogo_->limpa();
    empresa->setCurrentText("2");
    filial->setCurrentText("Todas");
    // Single and double quotes must reach the database unchanged. After saving, txt_obs is
    // cleared, so the next click asks again.
    obs->setText("Padroeira; 'aspas' e \"duplas\"");
    clica(celula(t, QDate(2006, 6, 13)));
    EXPECT_TRUE(dialogo_->chamadas.isEmpty());
    EXPECT_EQ(observacao(2, 0, QDate(2006, 6, 13)), "Padroeira; 'aspas' e \"duplas\"");
    EXPECT_EQ(obs->text(), "");
    // Forty characters typed into the dialog are stored as the first 30.
    dialogo_->entradas << QString(40, 'x');
    clica(celula(t, QDate(2006, 6, 14)));
    EXPECT_EQ(observacao(2, 0, QDate(2006, 6, 14)), QString(30, 'x'));
}

TEST_P(TelaFeriado, EscopoEscolhidoMostraNomeESoOsSeusFeriados) {
    feriado(0, 0, QDate(2006, 5, 1));
    feriado(1, 0, QDate(2006, 5, 2));
    feriado(1, 5, QDate(2006, 5, 3));
    QXFFeriado t;
    auto* empresa = acha<QComboBox>(t, "cbo_tb_empresa_codigo");
    auto* filial = acha<QComboBox>(t, "cbo_tb_filial_codigo");
    // Turns 1, 2 and 3 May into a string with '1' for the holiday colour and '0' otherwise. Only
    // the exact selected pair is painted: the seeded scopes are 0/0, 1/0 and 1/5.
    auto vermelhos = [&] {
        QString s;
        for (int d = 1; d <= 3; ++d)
            s += cor(t, QDate(2006, 5, d)) == QXFFeriado::cor_feriado() ? '1' : '0';
        return s;
    };
    EXPECT_EQ(vermelhos(), "100");
    empresa->setCurrentText("1");
    EXPECT_EQ(acha<QLineEdit>(t, "txt_tb_empresa_nome")->text(), "Empresa");
    EXPECT_EQ(vermelhos(), "010");
    filial->setCurrentText("5");
    EXPECT_EQ(acha<QLineEdit>(t, "txt_tb_filial_nome")->text(), "Filial Centro");
    EXPECT_EQ(vermelhos(), "001");
    // Branch 5 stays selected, so the scope becomes 0/5, which has no holiday, hence "000".
    empresa->setCurrentText("Todas");
    EXPECT_EQ(acha<QLineEdit>(t, "txt_tb_empresa_nome")->text(), "");
    EXPECT_EQ(vermelhos(), "000");
}

TEST_P(TelaFeriado, SetasECaixaDoAno) {
    QXFFeriado t;
    auto* ano = acha<QLineEdit>(t, "txt_ano");
    // The scroll bar's value is the year, and each single step moves it by one.
    auto* seta = acha<QScrollBar>(t, "HScroll1");
    seta->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(ano->text(), "2007");
    EXPECT_EQ(acha<QLabel>(t, "lb0(1)")->text(), "1"); // 2007 começa numa segunda
    seta->triggerAction(QAbstractSlider::SliderSingleStepSub);
    seta->triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(ano->text(), "2005");
    ano->setText("2008");
    EXPECT_EQ(t.ano(), 2008);
    EXPECT_EQ(seta->value(), 2008);
    // 2008 begins on a Tuesday, so its 1 January is cell 2.
    EXPECT_EQ(acha<QLabel>(t, "lb0(2)")->text(), "1");
    // None of these texts is taken as a year, so ano() keeps the last valid value, 2008.
    for (const char* texto : {"200", "20a8", "-200", "0000"}) {
        ano->setText(texto);
        EXPECT_EQ(t.ano(), 2008) << texto;
    }
}

TEST_P(TelaFeriado, FeriadosNacionaisDoAnoMostrado) {
    QXFFeriado t;
    acha<QLineEdit>(t, "txt_ano")->setText("2025");
    dialogo_->respostas << Resposta::Sim;
    // The button asks for confirmation and then inserts 2025's national holidays at scope 0/0.
    // 18/04/2025 is Good Friday, one of the dates derived from Easter.
    acha<QPushButton>(t, "cmd_feriados_nacionais")->click();
    EXPECT_EQ(conta_sql("select count(*) from tb_feriado where tb_empresa_codigo = 0 and "
                        "tb_filial_fucionario_codigo = 0"),
              13);
    EXPECT_EQ(cor(t, QDate(2025, 4, 18)), QXFFeriado::cor_feriado());
    EXPECT_EQ(dialogo_->ultimo_texto(), QString::fromUtf8("Feriados nacionais incluídos: 13"));
    // Um nacional pode ser removido (com a pergunta).
    clica(celula(t, QDate(2025, 3, 4)));
    EXPECT_EQ(feriados(0, 0, QDate(2025, 3, 4)), 0);
    dialogo_->respostas << Resposta::Nao;
    acha<QPushButton>(t, "cmd_feriados_nacionais")->click();
    EXPECT_EQ(feriados(0, 0, QDate(2025, 3, 4)), 0);
}

// Runs each TEST_P of the fixture once for every database dialect the macro supplies.
INSTANCIA_DIALETOS(TelaFeriado);
} // namespace
