#include "access/QXMDI1.h"

#include "app/globais.h"
#include "db/conexao.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMdiArea>
#include <QScreen>
#include <QStatusBar>

int f_twips_px(int twips) {
    const QScreen* s = QGuiApplication::primaryScreen();
    const double dpi = s ? s->logicalDotsPerInch() : 96.0;
    return qRound(twips * dpi / 1440.0);
}

int f_px_twips(int px) {
    const QScreen* s = QGuiApplication::primaryScreen();
    const double dpi = s ? s->logicalDotsPerInch() : 96.0;
    return qRound(px * 1440.0 / dpi);
}

QXMDI1::QXMDI1(QWidget* pai) : QMainWindow(pai) {
    setObjectName(QStringLiteral("QXMDI1"));
    setWindowTitle(QStringLiteral("QUANTARA - Gestão Financeira"));
    area_ = new QMdiArea(this);
    area_->setObjectName(QStringLiteral("mdi"));
    setCentralWidget(area_);
    painel1_ = new QLabel(this);
    painel1_->setObjectName(QStringLiteral("painel1"));
    painel2_ = new QLabel(this);
    painel2_->setObjectName(QStringLiteral("painel2"));
    statusBar()->addWidget(painel1_, 3);
    statusBar()->addPermanentWidget(painel2_, 2);
    if (const QScreen* s = QGuiApplication::primaryScreen()) resize(s->availableGeometry().size() * 0.9);
}

void QXMDI1::texto_status(int painel, const QString& texto) {
    (painel == 2 ? painel2_ : painel1_)->setText(texto);
}

QString QXMDI1::texto_painel(int painel) const { return (painel == 2 ? painel2_ : painel1_)->text(); }

void QXMDI1::calcula_area_util() {
    g_area_altura = f_px_twips(height()) - 810;
    g_area_largura = f_px_twips(width()) - 180;
}

void QXMDI1::resizeEvent(QResizeEvent* e) {
    QMainWindow::resizeEvent(e);
    calcula_area_util();
}

void QXMDI1::closeEvent(QCloseEvent* e) {
    g_encerrando = QStringLiteral("sim");
    if (g_conectado == QLatin1String("sim")) fecha_conexao();
    e->accept();
}
