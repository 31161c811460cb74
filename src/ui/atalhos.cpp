#include "ui/atalhos.h"

#include "ui/tela_base.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QMdiSubWindow>

namespace {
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
        if (auto* moldura = qobject_cast<TelaBase*>(tela)) {
            if (salvar) return moldura->tecla_salvar();
            moldura->tecla_esc();
            return true;
        }
        // Subjanela sem moldura (a tela ainda não construída): o Esc a fecha.
        if (esc && tela && !qobject_cast<QDialog*>(tela))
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
        if (p->isWindow()) return qobject_cast<QDialog*>(p) || qobject_cast<TelaBase*>(p) ? p : nullptr;
    }
    return nullptr;
}

void instala_atalhos_telas() {
    static FiltroAtalhos* filtro = nullptr;
    if (filtro || !qApp) return;
    filtro = new FiltroAtalhos(qApp);
    qApp->installEventFilter(filtro);
}
