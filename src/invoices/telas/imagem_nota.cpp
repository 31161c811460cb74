#include "invoices/telas/imagem_nota.h"

#include "ui/twips.h"

#include <QPainter>
#include <QPalette>

ImagemNota::ImagemNota(int largura, int altura, std::function<DesenhoTwips()> fixos, QWidget* pai)
    : QWidget(pai), fixos_(std::move(fixos)) {
    setFixedSize(f_twips_px(largura), f_twips_px(altura));
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
}

double ImagemNota::escala() {
    return f_twips_px(14400) / 14400.0;
}

void ImagemNota::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.scale(escala(), escala());
    desenha_twips(p, fixos_());
}
