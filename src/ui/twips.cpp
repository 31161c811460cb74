/*
 * Converts between twips and pixels of the primary screen using its logical dpi and rounds to the
 * nearest integer. When there is no screen, 96 dpi is used.
 */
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
    return qRound(f_twips_disp(twips, dpi()));
}

int f_px_twips(int px) {
    return qRound(f_disp_twips(px, dpi()));
}
