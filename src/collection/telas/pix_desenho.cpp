#include "collection/telas/pix_desenho.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <memory>
#include <qrencode.h>

bool desenha_pix(QPainter& p, const QString& brcode, int x, int y, int lado, const QRect& caixa_texto) {
    const QByteArray t = brcode.toUtf8();
    std::unique_ptr<QRcode, decltype(&QRcode_free)> qr(
        QRcode_encodeString8bit(t.constData(), 0, QR_ECLEVEL_M), &QRcode_free);
    if (!qr) return false;
    const int n = qr->width;
    const int total = n + 8; // margem de quatro módulos
    const double modulo = double(lado) / total;
    p.save();
    p.fillRect(QRect(x, y, lado, lado), Qt::white);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    for (int l = 0; l < n; ++l)
        for (int c = 0; c < n; ++c)
            if (qr->data[l * n + c] & 1) {
                // Bordas arredondadas para o módulo inteiro mais próximo: sem frestas entre módulos.
                const int x0 = x + int((c + 4) * modulo + 0.5), x1 = x + int((c + 5) * modulo + 0.5);
                const int y0 = y + int((l + 4) * modulo + 0.5), y1 = y + int((l + 5) * modulo + 0.5);
                p.drawRect(QRect(x0, y0, x1 - x0, y1 - y0));
            }
    p.setPen(Qt::black);
    // Fonte em twips (5 pt), como as do boleto: escala com o pintor.
    QFont f(QStringLiteral("Arial"));
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(100);
    p.setFont(f);
    const QFontMetricsF fm(f);
    // O texto não tem espaços: quebra em qualquer caractere.
    QString quebrado, linha;
    for (QChar ch : brcode) {
        if (!linha.isEmpty() && fm.horizontalAdvance(linha + ch) > caixa_texto.width()) {
            quebrado += linha + QLatin1Char('\n');
            linha.clear();
        }
        linha += ch;
    }
    quebrado += linha;
    p.drawText(caixa_texto, Qt::AlignLeft | Qt::AlignTop, quebrado);
    p.restore();
    return true;
}
