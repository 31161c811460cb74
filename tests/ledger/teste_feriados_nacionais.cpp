/*
 * Checks the Easter calculation, the yearly list of national holidays with the dates derived from
 * Easter, and the routine that writes that list into tb_feriado at the all-companies scope 0/0.
 * The database test also shows that f_data_correta, which moves a date off non-working days, reads
 * tb_feriado at call time.
 */
#include "ledger/base_ledger.h"
#include "ledger/feriados_nacionais.h"
#include "ledger/vencimento.h"

#include <QSet>

namespace {
TEST(FeriadosNacionais, PascoaDeVariosAnos) {
    const QPair<int, QDate> casos[] = {
        {2008, QDate(2008, 3, 23)}, {2024, QDate(2024, 3, 31)}, {2025, QDate(2025, 4, 20)},
        {2026, QDate(2026, 4, 5)},  {2000, QDate(2000, 4, 23)}, {2019, QDate(2019, 4, 21)},
    };
    for (const auto& c : casos)
        EXPECT_EQ(f_pascoa(c.first), c.second) << c.first;
}

// Collects one year's dates into a set and checks that each reason fits in 30 characters, the
// length the holiday screen keeps.
QSet<QDate> dias(int ano) {
    QSet<QDate> s;
    for (const FeriadoNacional& f : f_feriados_nacionais(ano)) {
        EXPECT_LE(f.motivo.size(), 30);
        s.insert(f.dia);
    }
    return s;
}

// 2008 has Easter on 23 March, which places Carnival on 4 and 5 February, Good Friday on 21 March
// and Corpus Christi on 22 May. 2025 has 13 dates because 20 November counts from 2024 on. The
// 2026 list must be strictly ascending by date.
TEST(FeriadosNacionais, ListaDoAnoComOsMoveisDaPascoa) {
    const QSet<QDate> d2008{QDate(2008, 1, 1),  QDate(2008, 2, 4),   QDate(2008, 2, 5),
                            QDate(2008, 3, 21), QDate(2008, 4, 21),  QDate(2008, 5, 1),
                            QDate(2008, 5, 22), QDate(2008, 9, 7),   QDate(2008, 10, 12),
                            QDate(2008, 11, 2), QDate(2008, 11, 15), QDate(2008, 12, 25)};
    EXPECT_EQ(dias(2008), d2008);
    const QSet<QDate> d2025 = dias(2025);
    EXPECT_EQ(d2025.size(), 13);
    for (const QDate& x :
         {QDate(2025, 3, 3), QDate(2025, 3, 4), QDate(2025, 4, 18), QDate(2025, 6, 19), QDate(2025, 11, 20)})
        EXPECT_TRUE(d2025.contains(x)) << x.toString().toStdString();
    EXPECT_FALSE(dias(2023).contains(QDate(2023, 11, 20))); // nacional só desde 2024
    EXPECT_TRUE(dias(2024).contains(QDate(2024, 11, 20)));
    const auto l = f_feriados_nacionais(2026);
    for (int i = 1; i < l.size(); ++i)
        EXPECT_LT(l[i - 1].dia, l[i].dia);
}

class FeriadosNacionaisBase : public BaseLedgerTeste {};

TEST_P(FeriadosNacionaisBase, IncluiParaTodasAsEmpresasSemRepetir) {
    // Of 2008's 12 dates, only 25/12 already exists at 0/0, so 11 rows are added and that day
    // keeps its own reason. The 01/01 row of company 1 does not count. A second call adds none.
    feriado(0, 0, QDate(2008, 12, 25), "Natal da casa");
    feriado(1, 0, QDate(2008, 1, 1), "da empresa");
    // 21/03/2008 is a Friday. Before the insert it is a working day. After it, the next working
    // day is Monday 24/03.
    EXPECT_EQ(f_data_correta(QDate(2008, 3, 21)), QDate(2008, 3, 21));
    QString erro;
    EXPECT_EQ(inclui_feriados_nacionais(2008, &erro), 11) << erro.toStdString();
    EXPECT_EQ(inclui_feriados_nacionais(2008, &erro), 0);
    EXPECT_EQ(
        conta_sql(
            "select count(*) from tb_feriado where tb_empresa_codigo = 0 and tb_filial_fucionario_codigo = 0 "
            "and tb_feriado_tipo = 'fi'"),
        12);
    EXPECT_EQ(conta_sql("select count(*) from tb_feriado where tb_feriado_observacao = ?", {"Natal da casa"}),
              1);
    // O cálculo seguinte já vê a Paixão de Cristo.
    EXPECT_EQ(f_data_correta(QDate(2008, 3, 21)), QDate(2008, 3, 24));
}

INSTANCIA_DIALETOS(FeriadosNacionaisBase);
} // namespace
