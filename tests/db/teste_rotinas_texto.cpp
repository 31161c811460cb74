#include "base/globais.h"
#include "db/rotinas_sql.h"
#include "db/rotinas_texto.h"

#include <gtest/gtest.h>

namespace {
struct CasoCampo {
    const char* texto;
    int n;
    const char* sep;
    const char* esperado;
};

TEST(RotinasTexto, FCampo) {
    const CasoCampo casos[] = {
        {"a|b|c", 2, "|", "b"},
        {"a|b|c", 4, "|", ""},
        {"a|b|c|", 3, "|", "c"},
        {"a|b|c", 1, "|", "a"},
        {"", 1, "|", ""},
        {"abc", 1, "|", "abc"},
        {"a||c", 2, "|", ""},
        {"x\ty", 2, "\t", "y"},
        {"C:/dados/quantra.mdb", 1, "quantra.mdb", "C:/dados/"},
        {"a|b", 0, "|", ""},
    };
    for (const auto& c : casos)
        EXPECT_EQ(f_campo(c.texto, c.n, c.sep), QString::fromUtf8(c.esperado)) << c.texto << " n=" << c.n;
}

struct CasoTroca {
    const char* texto;
    const char* novo;
    int n;
    const char* esperado;
};

TEST(RotinasTexto, FCampoTroca) {
    const CasoTroca casos[] = {
        {"a|b|c", "X", 2, "a|X|c"},
        {"a|b|c", "X", 1, "X|b|c"},
        {"abc", "X", 1, "X"},
        {"a|b", "X", 4, "a|b||X"},
        {"", "X", 3, "||X"},
        {"", "X", 0, "X"},
        {"", "", 3, ""},
        {"a|b|c|", "X", 3, "a|b|X|"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(f_campo_troca(c.texto, c.novo, c.n), QString::fromUtf8(c.esperado))
            << c.texto << " n=" << c.n;
}

TEST(RotinasTexto, LimpezaESubstituicao) {
    EXPECT_EQ(f_sem_aspas("D'Ávila, \"Ltda\""), QString::fromUtf8("DÁvila Ltda"));
    EXPECT_EQ(f_limpa_texto(QVariant()), "");
    EXPECT_EQ(f_limpa_texto(QString("a'b\"c\td\ne")), "a b c d e");
    EXPECT_EQ(f_substitui("a    b", "  ", " "), "a b");
    // Troca que contém o texto procurado não pode travar.
    EXPECT_EQ(f_substitui("a-b", "-", "--"), "a--b");
}

TEST(RotinasTexto, MinutosHora) {
    EXPECT_EQ(f_minutos_hora(125), "2:05");
    EXPECT_EQ(f_minutos_hora(-90), "-1:30");
    EXPECT_EQ(f_minutos_hora(0), "");
    EXPECT_EQ(f_minutos_hora(QVariant()), "");
    EXPECT_EQ(f_minutos_hora(QString("")), "");
    EXPECT_EQ(f_minutos_hora(QString("600")), "10:00");
    EXPECT_FALSE(f_logico(0));
    EXPECT_TRUE(f_logico(-1));
}

TEST(RotinasTexto, Valores) {
    EXPECT_EQ(f_formata_valor(123456), "1.234,56");
    EXPECT_EQ(f_formata_valor(5), "0,05");
    EXPECT_EQ(f_formata_valor(123456789), "1.234.567,89");
    EXPECT_EQ(f_centavos("1.234,56"), 123456);
    EXPECT_EQ(f_centavos(""), 0);
}

struct CasoDataSql {
    const char* base;
    const char* texto;
    const char* esperado;
};

TEST(RotinasSql, FDataSql) {
    const CasoDataSql casos[] = {
        {"access", "", "null"},
        {"access", "   ", "null"},
        {"access", "05/03/2006", "cdate('05/03/2006') "},
        {"access", "5/3/2006", "cdate('05/03/2006') "},
        {"access", "05/03/2006 14:30:00", "cdate('05/03/2006 14:30:00') "},
        {"postgres", "05/03/2006", "cdate('05/03/2006') "},
        {"oracle", "05/03/2006", "'05/03/2006'"},
        {"oracle", "05/03/2006 14:30:00", "to_date('05/03/2006 14:30:00','dd/mm/yyyy hh24:mi:ss')"},
        {"oracle", "5/3/2006", ""},
    };
    for (const auto& c : casos) {
        g_base = c.base;
        EXPECT_EQ(f_data_sql(c.texto), QString::fromUtf8(c.esperado)) << c.base << " " << c.texto;
    }
    g_base = "access";
    EXPECT_EQ(f_data_hora_sql("05/03/2006 14:30:00"), " cdate('05/03/2006 14:30') ");
    EXPECT_EQ(f_data_hora_sql(""), "null");
    g_base = "oracle";
    EXPECT_EQ(f_data_hora_sql("05/03/2006 14:30"), " to_date('05/03/2006 14:30','dd/mm/yyyy hh24:mi') ");
    g_base = "access";
}

TEST(RotinasSql, DatasDoBanco) {
    EXPECT_EQ(f_data_br(QVariant()), "");
    EXPECT_EQ(f_data_br(QString("2008-03-20")), "20/03/2008");
    EXPECT_EQ(f_data_br(QString("2008-03-20 14:30:05")), "20/03/2008 14:30:05");
    EXPECT_EQ(f_data_br(QDate(2008, 3, 20)), "20/03/2008");
    EXPECT_EQ(f_data_br(QDateTime(QDate(2008, 3, 20), QTime(0, 0))), "20/03/2008");
    EXPECT_EQ(f_data_iso(QString("20/03/2008")), "2008-03-20");
    EXPECT_EQ(f_data_iso(QString("20/03/2008 00:00:00")), "2008-03-20");
    EXPECT_EQ(f_data_iso(QString("20/03/2008 14:30")), "2008-03-20 14:30:00");
    EXPECT_EQ(f_data_iso(QString("31/02/2008")), "");
    EXPECT_EQ(nulo_vazio(QVariant()), "");
}
} // namespace
