#include "ui/area_tela.h"

#include "ui/twips.h"

#include <QHeaderView>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>

namespace {
QSize moldura_subjanela(const QMdiSubWindow* sub) {
    const QStyle* e = sub->style();
    const int borda = e->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, sub);
    const int titulo = e->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, sub);
    return QSize(2 * borda, titulo + 2 * borda);
}
} // namespace

QSize f_tamanho_na_area(const QWidget* tela, const QSize& desejado) {
    const auto* sub = qobject_cast<const QMdiSubWindow*>(tela->parentWidget());
    if (!sub || !sub->mdiArea()) return desejado;
    const QSize area = sub->mdiArea()->viewport()->size();
    if (area.isEmpty()) return desejado;
    return desejado.boundedTo(area - moldura_subjanela(sub));
}

void encaixa_na_area(QWidget* tela) {
    auto* sub = qobject_cast<QMdiSubWindow*>(tela->parentWidget());
    if (!sub || !sub->mdiArea()) return;
    const QRect area = sub->mdiArea()->viewport()->rect();
    QRect g = sub->geometry();
    g.setSize(g.size().boundedTo(area.size()));
    if (g.right() > area.right()) g.moveRight(area.right());
    if (g.bottom() > area.bottom()) g.moveBottom(area.bottom());
    if (g.left() < 0) g.moveLeft(0);
    if (g.top() < 0) g.moveTop(0);
    sub->setGeometry(g);
}

QSize f_tamanho_grade_na_area(const QWidget* tela, const QTableView* grade, const QSize& base) {
    const QMargins m = tela->layout() ? tela->layout()->contentsMargins() : QMargins();
    const int largura =
        grade->horizontalHeader()->length() +
        (grade->verticalHeader()->isHidden() ? 0 : grade->verticalHeader()->sizeHint().width()) +
        2 * grade->frameWidth() + grade->verticalScrollBar()->sizeHint().width();
    return f_tamanho_na_area(tela,
                             QSize(qMax(base.width(), largura + m.left() + m.right()), f_twips_px(11000)));
}
