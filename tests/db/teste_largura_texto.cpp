#include "base/largura_texto.h"

#include <QList>
#include <gtest/gtest.h>

namespace {
struct CasoLargura {
    QString texto;
    int n;
    QString alinhamento;
    QString esperado;
};

TEST(AjustaLargura, BrancosAteALarguraDasLetrasM) {
    const QList<CasoLargura> casos{
        {"", 1, "e", "   "},      // 3 brancos de 278 passam de 833
        {"m", 1, "e", "m"},       // já tão largo
        {"mmmm", 2, "e", "mmmm"}, // mais largo fica igual
        {"x", 1, "e", "x  "},     // 500 + 2 x 278
        {"x", 1, "d", "  x"},
        {"x", 1, "c", " x "},  // um de cada lado, um por vez
        {"i", 1, "e", "i   "}, // letra estreita pede mais brancos
        {"Estado", 10, "e", "Estado" + QString(19, ' ')},
    };
    for (const CasoLargura& c : casos)
        EXPECT_EQ(f_ajusta_largura(c.texto, c.n, c.alinhamento), c.esperado)
            << c.texto.toStdString() << " " << c.n << " " << c.alinhamento.toStdString();
}

TEST(AjustaLargura, AcentoMedeComoALetraSemAcento) {
    EXPECT_EQ(f_largura_texto("Início"), f_largura_texto("Inicio"));
    EXPECT_EQ(f_largura_texto("ç"), f_largura_texto("c"));
    EXPECT_EQ(f_largura_texto("m"), 833);
}
} // namespace
