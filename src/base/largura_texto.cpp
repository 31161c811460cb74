#include "base/largura_texto.h"

namespace {
// Avanços da Arial (unidades de 1/1000 em) de " " (32) a "~" (126).
// clang-format off
constexpr short LARGURAS[95] = {
    278, 278, 355, 556, 556, 889, 667, 191, 333, 333, 389, 584, 278, 333, 278, 278, // espaço a /
    556, 556, 556, 556, 556, 556, 556, 556, 556, 556,                               // 0 a 9
    278, 278, 584, 584, 584, 556, 1015,                                             // : a @
    667, 667, 722, 722, 667, 611, 778, 722, 278, 500, 667, 556, 833,                // A a M
    722, 778, 667, 778, 722, 667, 611, 722, 667, 944, 667, 667, 611,                // N a Z
    278, 278, 278, 469, 556, 333,                                                   // [ a `
    556, 556, 500, 556, 556, 278, 556, 556, 222, 222, 500, 222, 833,                // a a m
    556, 556, 556, 556, 333, 500, 278, 556, 500, 722, 500, 500, 500,                // n a z
    334, 260, 334, 584};                                                            // { a ~
// clang-format on
constexpr int LARGURA_M = 833;
constexpr int LARGURA_OUTROS = 556;

int largura(QChar c) {
    ushort u = c.unicode();
    // Letras acentuadas medem como a letra sem acento.
    if (u > 126) {
        const QString d = c.decomposition();
        if (!d.isEmpty()) u = d.at(0).unicode();
    }
    if (u >= 32 && u <= 126) return LARGURAS[u - 32];
    return LARGURA_OUTROS;
}
} // namespace

int f_largura_texto(const QString& texto) {
    int total = 0;
    for (const QChar c : texto)
        total += largura(c);
    return total;
}

QString f_ajusta_largura(const QString& texto, int n, const QString& alinhamento) {
    const int alvo = n * LARGURA_M;
    const int branco = largura(QLatin1Char(' '));
    QString r = texto;
    int atual = f_largura_texto(texto);
    bool depois = alinhamento != QLatin1String("d");
    while (atual < alvo) {
        if (depois)
            r.append(' ');
        else
            r.prepend(' ');
        atual += branco;
        if (alinhamento == QLatin1String("c")) depois = !depois;
    }
    return r;
}
