// Toda tela registrada cabe numa tela de 1366x768 com a barra de menus e a de status à vista:
// cada botão fica dentro da área visível da janela principal.
#include "access/telas/QXFrmMenu.h"
#include "access/telas/QXMDI1.h"
#include "base/globais.h"
#include "app/registro_telas.h"
#include "suporte/ambiente_teste.h"
#include "suporte/kit_teste.h"
#include "ui/consulta_hook.h"
#include "ui/tabulex.h"
#include "ui/telas.h"

#include <QApplication>
#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

namespace {
class TelasCabem : public BaseCompletaTeste {};

TEST_P(TelasCabem, CadaTelaRegistradaMostraTodosOsBotoesEm1366x768) {
    registra_telas_do_sistema();
    // Nenhuma janela modal durante a abertura.
    instala_consulta_modal([](const QString&) { return QString(); });
    sessao().usuario = "kelvadm";
    QXMDI1 janela;
    janela.menuBar()->addMenu("&Cadastro"); // a barra de menus ocupa a sua altura
    janela.resize(1366, 768);
    janela.show();
    QApplication::processEvents();
    QMdiArea* area = janela.area();
    const QRect visivel = area->viewport()->rect();
    int telas = 0;
    for (const QString& nome : telas_registradas()) {
        SCOPED_TRACE(nome.toStdString());
        QWidget* tela = janela.menu()->abre_tela(nome, QString(), nome);
        ASSERT_NE(tela, nullptr);
        QApplication::processEvents();
        ++telas;
        auto* sub = qobject_cast<QMdiSubWindow*>(tela->parentWidget());
        ASSERT_NE(sub, nullptr);
        EXPECT_TRUE(visivel.contains(sub->geometry()))
            << "janela " << sub->geometry().height() << " de altura";
        for (QPushButton* b : todos<QPushButton>(*tela)) {
            if (!b->isVisibleTo(tela)) continue;
            // Botão sobre um formulário rolável (a nota fiscal em tamanho real): a rolagem cabe e
            // o leva à vista.
            for (QWidget* w = b->parentWidget(); w && w != tela; w = w->parentWidget()) {
                if (auto* rolagem = qobject_cast<QScrollArea*>(w)) {
                    rolagem->ensureWidgetVisible(b, 0, 0);
                    QApplication::processEvents();
                }
            }
            const QRect r(b->mapTo(area->viewport(), QPoint(0, 0)), b->size());
            EXPECT_TRUE(visivel.contains(r)) << b->objectName().toStdString() << " em " << r.y() << "+"
                                             << r.height() << " de " << visivel.height();
        }
        sub->close();
        QApplication::processEvents();
    }
    EXPECT_GE(telas, 15);
    instala_consulta_modal({});
}

// Baixa Automática e Remessa: a grade mostra todas as colunas sem rolar para o lado (a
// "Observação" da baixa, a "Resposta do banco" da remessa) e usa a altura da área, com as 52
// linhas de um retorno grande ao alcance da rolagem vertical.
TEST_P(TelasCabem, BaixaERemessaMostramTodasAsColunasEMuitasLinhas) {
    registra_telas_do_sistema();
    instala_consulta_modal([](const QString&) { return QString(); });
    sessao().usuario = "kelvadm";
    QXMDI1 janela;
    janela.menuBar()->addMenu("&Cadastro");
    janela.resize(1366, 768);
    janela.show();
    QApplication::processEvents();
    QMdiArea* area = janela.area();
    const QRect visivel = area->viewport()->rect();
    const auto confere = [&](QWidget* tela) {
        ASSERT_NE(tela, nullptr);
        QApplication::processEvents();
        auto* sub = qobject_cast<QMdiSubWindow*>(tela->parentWidget());
        ASSERT_NE(sub, nullptr);
        EXPECT_TRUE(visivel.contains(sub->geometry()))
            << sub->geometry().x() << "," << sub->geometry().y() << " " << sub->geometry().width() << "x"
            << sub->geometry().height() << " em " << visivel.width() << "x" << visivel.height();
        auto* grade = acha<tabulex>(*tela, "tabulex1");
        ASSERT_NE(grade, nullptr);
        grade->garante_linhas(52 + grade->fixedrows());
        QApplication::processEvents();
        const int ultima = grade->columnCount() - 1;
        const int direita = grade->columnViewportPosition(ultima) + grade->columnWidth(ultima);
        EXPECT_LE(direita, grade->viewport()->width()) << "última coluna cortada";
        EXPECT_EQ(grade->horizontalScrollBar()->maximum(), 0);
        const int linhas = grade->viewport()->height() / qMax(1, grade->rowHeight(grade->fixedrows()));
        EXPECT_GE(linhas, 15) << "só " << linhas << " linhas à vista";
    };
    QWidget* baixa = janela.menu()->abre_tela("FINBaixa", QString(), "Baixa Automática");
    {
        SCOPED_TRACE("FINBaixa");
        confere(baixa);
    }
    // A remessa aberta pelo botão da baixa também fica dentro da área.
    acha<QPushButton>(*baixa, "cmd_remessa")->click();
    QApplication::processEvents();
    QWidget* remessa = nullptr;
    for (QMdiSubWindow* s : area->subWindowList())
        if (s->widget() && s->widget()->objectName() == "FINRemessa") remessa = s->widget();
    {
        SCOPED_TRACE("FINRemessa pelo botão");
        confere(remessa);
    }
    for (QMdiSubWindow* s : area->subWindowList())
        s->close();
    QApplication::processEvents();
    {
        SCOPED_TRACE("FINRemessa pelo menu");
        confere(janela.menu()->abre_tela("FINRemessa", QString(), "Remessa de Boletos"));
    }
    instala_consulta_modal({});
}

INSTANTIATE_TEST_SUITE_P(Dialetos, TelasCabem, ::testing::Values(std::string("access")), nome_dialeto);
} // namespace
