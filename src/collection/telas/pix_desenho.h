#pragma once
// QR do PIX (libqrencode) e o texto "copia e cola" ao lado, em twips.
#include <QRect>
#include <QString>

class QPainter;

// Desenha o QR (quadrado de lado "lado", com a margem branca) em (x, y) e o texto em "caixa_texto".
// false quando o texto não cabe num QR.
bool desenha_pix(QPainter& p, const QString& brcode, int x, int y, int lado, const QRect& caixa_texto);
