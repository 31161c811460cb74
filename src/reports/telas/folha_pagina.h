#pragma once
// Folha da visualização de impressão: desenha a página montada na escala da tela e passa
// cliques e arrastos à janela (só QXRPrintClip a usa).
#include "reports/telas/QXRPrintClip.h"
#include "ui/impressora.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QWidget>
#include <QtMath>

// Folha: desenha a página montada na escala da tela e passa cliques e arrastos à janela.
class FolhaPagina : public QWidget {
  public:
    explicit FolhaPagina(QXRPrintClip* janela, QScrollArea* rolagem)
        : QWidget(), janela_(janela), rolagem_(rolagem) {
        setObjectName(QStringLiteral("folha_pagina"));
        setMouseTracking(false);
    }
    double escala() const { return logicalDpiX() / TWIPS_POR_POLEGADA * janela_->zoom(); }
    void ajusta() {
        const PaginaDesenhada& pd = janela_->desenho();
        resize(qCeil(pd.largura * escala()) + 2,
               qCeil(pd.altura * logicalDpiY() / TWIPS_POR_POLEGADA * janela_->zoom()) + 2);
        update();
    }
    // Linha do corpo sob o ponto (pixels da folha); -1 fora do corpo.
    int linha_em(const QPoint& ponto) const {
        const QPointF t(ponto.x() / escala(),
                        ponto.y() * TWIPS_POR_POLEGADA / logicalDpiY() / janela_->zoom());
        for (const CelulaDesenho& c : janela_->desenho().celulas)
            if (c.tipo == CelulaDesenho::Texto && c.linha >= 0 && c.ret.contains(t)) return c.linha;
        return -1;
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), palette().window());
        f_pintor_twips(p, *this);
        if (janela_->pintada()) {
            p.scale(janela_->zoom(), janela_->zoom());
            const PaginaDesenhada& pd = janela_->desenho();
            p.fillRect(QRectF(0, 0, pd.largura, pd.altura), Qt::white);
            janela_->pinta_atual(p);
            return;
        }
        desenha_pagina(p, janela_->desenho(), janela_->fonte());
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override {
        const int l = linha_em(e->position().toPoint());
        if (l >= 0) janela_->corrige_valor(l);
    }
    void mousePressEvent(QMouseEvent* e) override {
        inicio_ = e->globalPosition().toPoint();
        setCursor(Qt::SizeAllCursor);
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        if (!(e->buttons() & Qt::LeftButton)) return;
        const QPoint d = e->globalPosition().toPoint() - inicio_;
        inicio_ = e->globalPosition().toPoint();
        rolagem_->horizontalScrollBar()->setValue(rolagem_->horizontalScrollBar()->value() - d.x());
        rolagem_->verticalScrollBar()->setValue(rolagem_->verticalScrollBar()->value() - d.y());
    }
    void mouseReleaseEvent(QMouseEvent*) override { unsetCursor(); }

  private:
    QXRPrintClip* janela_;
    QScrollArea* rolagem_;
    QPoint inicio_;
};
