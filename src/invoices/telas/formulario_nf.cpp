#include "invoices/telas/formulario_nf.h"

#include "ui/impressora.h"

#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

namespace {
SaidaImpressaoNf& saida_instalada() {
    static SaidaImpressaoNf s;
    return s;
}
} // namespace

QFont f_fonte_twips(const QString& nome, double pontos, bool negrito) {
    QFont f(nome);
    f.setPixelSize(qRound(pontos * 20));
    f.setBold(negrito);
    return f;
}

void desenha_twips(QPainter& p, const DesenhoTwips& d) {
    QPen caneta(Qt::black);
    caneta.setWidth(15);
    p.setPen(caneta);
    p.setBrush(Qt::NoBrush);
    for (const QRect& r : d.caixas)
        p.drawRect(r);
    for (const QLine& l : d.linhas)
        p.drawLine(l);
    for (const TextoTwips& t : d.textos) {
        if (t.texto.isEmpty()) continue;
        p.setFont(t.fonte);
        p.drawText(t.caixa, t.alinhamento, t.texto);
    }
}

bool imprime_pagina_twips(QPagedPaintDevice& dispositivo, const DesenhoTwips& d, int margem_esq,
                          int margem_sup) {
    QPainter p;
    if (!p.begin(&dispositivo)) return false;
    f_pintor_twips(p, dispositivo);
    p.translate(margem_esq, margem_sup);
    desenha_twips(p, d);
    return p.end();
}

void instala_saida_impressao_nf(SaidaImpressaoNf saida) {
    saida_instalada() = std::move(saida);
}

std::unique_ptr<QPagedPaintDevice> f_saida_impressao_nf(const QString& tipo, const QPageSize& papel) {
    if (saida_instalada()) return saida_instalada()(tipo, papel);
    return f_impressora_usuario(papel);
}

std::unique_ptr<QPagedPaintDevice> f_pdf_nf(const QString& caminho, const QPageSize& papel) {
    return f_pdf(caminho, PedidoImpressao{QStringLiteral("nf"), false,
                                          papel.id() == QPageSize::Legal ? Papel::Legal : Papel::A4});
}
