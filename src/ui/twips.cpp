#include "ui/twips.h"

#include <QGuiApplication>
#include <QScreen>

namespace {
double dpi() {
    const QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->logicalDotsPerInch() : 96.0;
}
} // namespace

int f_twips_px(int twips) {
    return qRound(twips * dpi() / 1440.0);
}

int f_px_twips(int px) {
    return qRound(px * 1440.0 / dpi());
}
