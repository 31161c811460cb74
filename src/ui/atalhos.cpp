#include "ui/atalhos.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>

namespace {
// Botão visível e habilitado da tela com o nome dado.
QPushButton* botao(QWidget* tela, const char* nome) {
    for (QPushButton* b : tela->findChildren<QPushButton*>(QString::fromLatin1(nome)))
        if (b->isVisibleTo(tela) && b->isEnabled()) return b;
    return nullptr;
}

// Aperta como o mouse: o foco passa ao botão antes (a caixa que perde o foco se critica) e
// volta à caixa depois, se a tela não o mandou para outro lugar.
void aperta(QPushButton* b) {
    QPointer<QWidget> antes = b->window()->focusWidget();
    if (b->focusPolicy() != Qt::NoFocus) b->setFocus(Qt::ShortcutFocusReason);
    QPointer<QPushButton> botao_vivo = b;
    b->click();
    if (antes && botao_vivo && botao_vivo->window()->focusWidget() == botao_vivo && antes->isVisible())
        antes->setFocus(Qt::OtherFocusReason);
}

class FiltroAtalhos : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() != QEvent::KeyPress || !o->isWidgetType()) return false;
        // Só na primeira entrega (o widget com o foco), não de novo em cada pai.
        auto* w = static_cast<QWidget*>(o);
        QWidget* foco = w->window()->focusWidget();
        if (w != (foco ? foco : w->window())) return false;
        const auto* k = static_cast<QKeyEvent*>(e);
        const bool esc = k->key() == Qt::Key_Escape && k->modifiers() == Qt::NoModifier;
        const bool salvar = k->key() == Qt::Key_S && k->modifiers() == Qt::ControlModifier;
        if (!esc && !salvar) return false;
        QWidget* tela = f_tela_do_widget(w);
        if (!tela) return false;
        if (salvar) {
            // Só o botão que diz "salvar" (o "gerar" da geração também se chama cmd_salvar).
            QPushButton* b = botao(tela, "cmd_salvar");
            if (!b || !QString(b->text())
                           .remove(QLatin1Char('&'))
                           .contains(QLatin1String("salvar"), Qt::CaseInsensitive))
                return false;
            aperta(b);
            return true;
        }
        // Esc: a caixa de diálogo já fecha sozinha; a tela fecha pelo seu "sair".
        if (qobject_cast<QDialog*>(tela)) return false;
        if (QPushButton* b = botao(tela, "cmd_sair")) {
            aperta(b);
            return true;
        }
        if (auto* sub = qobject_cast<QMdiSubWindow*>(tela->parentWidget())) {
            sub->close();
            return true;
        }
        return false;
    }
};
} // namespace

QWidget* f_tela_do_widget(QWidget* w) {
    for (QWidget* p = w; p; p = p->parentWidget()) {
        if (qobject_cast<QMdiSubWindow*>(p->parentWidget())) return p;
        if (p->isWindow()) return qobject_cast<QDialog*>(p) ? p : nullptr;
    }
    return nullptr;
}

void instala_atalhos_telas() {
    static FiltroAtalhos* filtro = nullptr;
    if (filtro || !qApp) return;
    filtro = new FiltroAtalhos(qApp);
    qApp->installEventFilter(filtro);
}
