/*
 * Calendar frame for the menu screen. It has a header with the month name and year, a row of
 * weekday letters, and CASAS_CALENDARIO fixed-size labels laid out seven per row. mostra reads the
 * year's holidays, gets the cells from f_casas_calendario, and writes each cell's text and its
 * background colour through f_cor. Pressing the left button and dragging moves the frame inside
 * its parent.
 */
#include "access/telas/calendario_tela.h"

#include "ui/twips.h"
#include "ui/kit_tela.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPalette>
#include <QVBoxLayout>

namespace {
// Cell size in twips, turned into pixels by f_twips_px.
constexpr int LARGURA_CASA = 330; // twips
constexpr int ALTURA_CASA = 240;
} // namespace

CalendarioMenu::CalendarioMenu(QWidget* pai) : QFrame(pai) {
    setObjectName(QStringLiteral("frm_calendario"));
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    setCursor(Qt::SizeAllCursor);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(235, 235, 235));
    setPalette(pal);

    titulo_ = rotulo(this, QStringLiteral("lab_mes"));
    titulo_->setAlignment(Qt::AlignCenter);
    QFont negrito = titulo_->font();
    negrito.setBold(true);
    titulo_->setFont(negrito);
    auto* ano_rotulo = new QLabel(QStringLiteral("Ano:"), this);
    ano_ = rotulo(this, QStringLiteral("lab_ano"));

    auto* cabeca = new QHBoxLayout;
    cabeca->addWidget(titulo_, 1);
    cabeca->addWidget(ano_rotulo);
    cabeca->addWidget(ano_);

    auto* grade = new QGridLayout;
    grade->setSpacing(1);
    // "D S T Q Q S S": uma letra sobre cada coluna.
    const char* const letras[] = {"D", "S", "T", "Q", "Q", "S", "S"};
    for (int c = 0; c < 7; ++c) {
        auto* l = new QLabel(QString::fromLatin1(letras[c]), this);
        l->setAlignment(Qt::AlignCenter);
        grade->addWidget(l, 0, c);
    }
    for (int i = 0; i < CASAS_CALENDARIO; ++i) {
        auto* casa = rotulo(this, QStringLiteral("lb0_") + QString::number(i));
        casa->setAlignment(Qt::AlignCenter);
        casa->setAutoFillBackground(true);
        casa->setFixedSize(f_twips_px(LARGURA_CASA), f_twips_px(ALTURA_CASA));
        // Row 0 holds the letters, so cell i goes to row 1 + i / 7, column i % 7. For example,
        // cell 9 lands at row 2, column 2.
        grade->addWidget(casa, 1 + i / 7, i % 7);
        casas_.append(casa);
    }
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(4, 2, 4, 4);
    v->setSpacing(2);
    v->addLayout(cabeca);
    v->addLayout(grade);
    adjustSize();
}

QColor CalendarioMenu::f_cor(CorCasa cor) {
    // Feriado is red, Hoje yellow, and Domingo the application palette's Button colour. Branca,
    // and any value past the switch, is white.
    switch (cor) {
    case CorCasa::Feriado:
        return QColor(255, 0, 0);
    case CorCasa::Hoje:
        return QColor(255, 255, 0);
    case CorCasa::Domingo:
        return QApplication::palette().color(QPalette::Button);
    case CorCasa::Branca:
        break;
    }
    return QColor(Qt::white);
}

void CalendarioMenu::mostra(const QDate& hoje) {
    QSet<QDate> feriados;
    // The set is filled with the holidays of the whole year of the given date.
    le_feriados_calendario(hoje.year(), feriados);
    const QVector<CasaCalendario> casas = f_casas_calendario(hoje.year(), hoje.month(), feriados, hoje);
    titulo_->setText(f_nome_mes_calendario(hoje.month()));
    ano_->setText(QString::number(hoje.year()));
    // Loops over casas_'s size, so f_casas_calendario must return at least CASAS_CALENDARIO cells.
    for (int i = 0; i < casas_.size(); ++i) {
        QLabel* l = casas_[i];
        l->setText(casas[i].texto);
        QPalette pal = l->palette();
        pal.setColor(QPalette::Window, f_cor(casas[i].cor));
        // The text is forced to black over every background colour.
        pal.setColor(QPalette::WindowText, Qt::black);
        l->setPalette(pal);
    }
}

void CalendarioMenu::mousePressEvent(QMouseEvent* e) {
    // Stores the grab point in the frame's own coordinates.
    if (e->button() == Qt::LeftButton) arrasto_ = e->position().toPoint();
    QFrame::mousePressEvent(e);
}

void CalendarioMenu::mouseMoveEvent(QMouseEvent* e) {
    // The grab point stays under the cursor: the new position is the cursor mapped to the parent
    // minus the stored offset. Nothing keeps the frame inside the parent.
    if (e->buttons() & Qt::LeftButton) move(mapToParent(e->position().toPoint() - arrasto_));
    QFrame::mouseMoveEvent(e);
}
