// Teclas comuns das telas (um filtro da aplicação que as entrega à moldura): Esc fecha, Ctrl+S
// salva, e a caixa de mensagem mostra o título inteiro.
#include "ui/DialogoQt.h"
#include "ui/atalhos.h"
#include "ui/tela_base.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {
struct TelaTeste {
    QWidget* tela;
    QLineEdit* caixa;
    int salvos = 0, saidas = 0;
};

void tecla(QWidget* w, int k, Qt::KeyboardModifiers m = Qt::NoModifier) {
    QKeyEvent e(QEvent::KeyPress, k, m);
    QApplication::sendEvent(w, &e);
}

// Tela com caixa de texto e os botões dados, numa subjanela.
QMdiSubWindow* abre(QMdiArea& area, TelaTeste& t, const char* salvar, bool com_sair) {
    t.tela = new TelaBase;
    auto* v = new QVBoxLayout(t.tela);
    t.caixa = new QLineEdit(t.tela);
    v->addWidget(t.caixa);
    if (salvar) {
        auto* b = new QPushButton(salvar, t.tela);
        b->setObjectName("cmd_salvar");
        v->addWidget(b);
        QObject::connect(b, &QPushButton::clicked, [&t] { ++t.salvos; });
    }
    if (com_sair) {
        auto* b = new QPushButton("sair", t.tela);
        b->setObjectName("cmd_sair");
        v->addWidget(b);
        QObject::connect(b, &QPushButton::clicked, [&t] { ++t.saidas; });
    }
    QMdiSubWindow* sub = area.addSubWindow(t.tela);
    sub->show();
    t.caixa->setFocus();
    return sub;
}

TEST(Atalhos, CtrlSSalvaEEscFechaEmQualquerTela) {
    instala_atalhos_telas();
    instala_atalhos_telas(); // a segunda não instala outro filtro
    QMdiArea area;
    area.resize(800, 600);
    area.show();
    TelaTeste a;
    abre(area, a, "sa&lvar", true);
    tecla(a.caixa, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(a.salvos, 1);
    tecla(a.caixa, Qt::Key_Escape);
    EXPECT_EQ(a.saidas, 1); // pelo "sair" da tela, com as perguntas dela
    // "gerar" não é salvar; sem "sair", o Esc fecha a subjanela.
    TelaTeste b;
    QPointer<QMdiSubWindow> sub = abre(area, b, "gerar", false);
    tecla(b.caixa, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(b.salvos, 0);
    tecla(b.caixa, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_TRUE(sub.isNull() || sub->isHidden());
}

TEST(Atalhos, CaixaDeMensagemMostraOTituloInteiroEOIconeDeErro) {
    DialogoQt d;
    const QString titulo = "Cadastro de Contas Correntes - Gerar Lançamentos Automáticos do Mês";
    int largura = 0;
    QMessageBox::Icon icone = QMessageBox::NoIcon;
    QTimer::singleShot(0, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* m = qobject_cast<QMessageBox*>(w); m && m->isVisible()) {
                largura = m->width();
                icone = m->icon();
                m->accept();
            }
    });
    d.caixa(titulo, "ok", Icone::Erro, Botoes::Ok);
    EXPECT_GE(largura, QFontMetrics(QApplication::font()).horizontalAdvance(titulo));
    EXPECT_EQ(icone, QMessageBox::Critical);
}
} // namespace
