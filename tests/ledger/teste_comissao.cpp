/*
 * Tests the commission text from f_comissao, how f_comissao_parcela splits a total, and the due
 * dates and amounts from f_gera_parcelas. The first two tests run without a database. Parcelas
 * uses the ledger base so that a holiday row exists in the table, and it runs once per
 * instantiated dialect.
 */
#include "base/rotinas_texto.h"
#include "ledger/comissao.h"
#include "ledger/conta_dados.h"
#include "ledger/base_ledger.h"

#include <gtest/gtest.h>

namespace {
// The expectations encode the tiers: below 600,00 is 15%, up to 1.200,00 is 20%, and anything
// above that is taxed at 40%. For example, 1.500,00 gives 240,00 plus 300,00 × 0.40 = 120,00, for
// 360,00. "50000" with no comma reads the same as "500,00", and empty input gives 0,00.
TEST(Comissao, FaixasDe15E20E40PorCento) {
    struct Caso {
        const char* venda;
        const char* resultado;
    } casos[] = {
        {"500,00", "75,00|75,00|500,00(15%)  * 0.15 = 75,00"},
        {"50000", "75,00|75,00|500,00(15%)  * 0.15 = 75,00"},
        {"599,99", "90,00|90,00|599,99(15%)  * 0.15 = 90,00"}, // 89,9985 ao centavo
        {"600,00", "120,00|120,00|600,00(20%)  * 0.20 = 120,00"},
        {"1.200,00", "240,00|240,00|1.200,00(20%)  * 0.20 = 240,00"},
        {"1.500,00", "360,00|360,00|1.200,00(20%)*0.20=240,00  (40%)300,00*0.40=120,00"},
        {"", "0,00|0,00|0,00(15%)  * 0.15 = 0,00"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(f_comissao(QString::fromUtf8(c.venda), 3), QString::fromUtf8(c.resultado)) << c.venda;
    // With 1 as the second argument, the result is an empty string.
    EXPECT_EQ(f_comissao("500,00", 1), "");
}

// Each part is the total divided by the count, rounded to the nearest cent, and the last part
// takes whatever is left. For 36000 split 7 ways, that is six parts of 5143 and a last part of
// 36000 − 30858 = 5142. For 1 split 2 ways, 0.5 rounds up to 1 and the last part is 0.
TEST(Comissao, ParcelasSomamOTotal) {
    struct Caso {
        qint64 total;
        int parcelas;
        QVector<qint64> partes;
    } casos[] = {
        {10000, 3, {3333, 3333, 3334}},
        {10000, 0, {10000}},
        {36000, 7, {5143, 5143, 5143, 5143, 5143, 5143, 5142}},
        {1, 2, {1, 0}},
    };
    for (const Caso& c : casos) {
        qint64 soma = 0;
        for (int k = 1; k <= c.partes.size(); ++k) {
            // When the count is 0 the whole total comes back as a single part, asked for with
            // index 0.
            EXPECT_EQ(f_comissao_parcela(c.total, c.parcelas, c.parcelas == 0 ? 0 : k), c.partes[k - 1])
                << c.total << "/" << c.parcelas << " parcela " << k;
            soma += f_comissao_parcela(c.total, c.parcelas, c.parcelas == 0 ? 0 : k);
        }
        EXPECT_EQ(soma, c.total);
    }
    // Comissão de 100,00 em três parcelas: segunda peça do resultado.
    EXPECT_EQ(f_campo(f_comissao("666,67", 3, 3, 1), 1), "133,33");
    // A commission of 75,00 split in three gives 25,00 in field 2.
    EXPECT_EQ(f_campo(f_comissao("500,00", 3, 3, 1), 2), "25,00");
}

class Parcelas : public BaseLedgerTeste {};

TEST_P(Parcelas, GerarParcelasSomaOsDiasEAcertaAUltima) {
    // This holiday on 10/04/2008 lands on the first 30-day due date and pushes it to the next day.
    feriado(0, 0, QDate(2008, 4, 10));
    // Offsets are not sorted; each output line follows its input position. 60 days gives
    // 10/05/2008, a Saturday, which moves to Monday 12/05. 45 days gives 25/04/2008, a Friday,
    // which stays.
    const QVector<LinhaParcela> l = f_gera_parcelas(QDate(2008, 3, 10), {30, 60, 45}, 10000, 100000);
    ASSERT_EQ(l.size(), 3);
    // "somar": 30 dias são um mês; 45 são um mês e 15 dias; feriado e fim de semana andam.
    EXPECT_EQ(l[0].vencimento, "11/04/2008");
    EXPECT_EQ(l[1].vencimento, "12/05/2008");
    EXPECT_EQ(l[2].vencimento, "25/04/2008");
    EXPECT_EQ((QVector<qint64>{l[0].valor, l[1].valor, l[2].valor}), (QVector<qint64>{3333, 3333, 3334}));
    // The sale total 100000 splits into 33333, 33333 and 33334. The commission of 20000 splits
    // into 6667, 6667 and a last part of 20000 − 13334 = 6666.
    EXPECT_EQ((QVector<qint64>{l[0].venda, l[1].venda, l[2].venda}), (QVector<qint64>{33333, 33333, 33334}));
    // Comissão de 1.000,00 (200,00) em três.
    EXPECT_EQ((QVector<qint64>{l[0].comissao, l[1].comissao, l[2].comissao}),
              (QVector<qint64>{6667, 6667, 6666}));
    // An empty list of offsets gives no lines.
    EXPECT_TRUE(f_gera_parcelas(QDate(2008, 3, 10), {}, 10000, 0).isEmpty());
}

// The TEST_P above runs only through this instantiation.
INSTANCIA_DIALETOS(Parcelas);
} // namespace
