/*
 * Table-driven tests for text, money and time helpers, date parsing and the SQL date literals
 * built per database. No database is opened. f_data_sql and f_data_hora_sql read sessao().base, so
 * those tests set it per case and put "access" back at the end. The time-zone test sets TZ and
 * restores it. Each case prints its input on failure.
 */
#include "base/globais.h"
#include "db/datas.h"
#include "db/rotinas_sql.h"
#include "base/rotinas_texto.h"

#include <QDate>
#include <ctime>
#include <gtest/gtest.h>

namespace {
struct CasoCampo {
    const char* texto;
    int n;
    const char* sep;
    const char* esperado;
};

// Fields are numbered from 1. A field number past the end, 0, or an empty field gives "". A
// trailing separator adds no field. The separator can be several characters: splitting a path on
// "quantra.mdb" leaves the folder as field 1.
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

// Missing fields are padded with empties: "a|b" at field 4 gives "a|b||X", with field 3 left
// empty. Field 0 on empty text returns just the new text. Putting an empty value at field 3 of
// empty text gives "" and not "||".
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
    // Apostrophes, double quotes and commas are dropped. f_limpa_texto turns each quote, tab and
    // newline into a space. f_substitui repeats until nothing matches: four spaces become two,
    // then one.
    EXPECT_EQ(f_sem_aspas("D'Ávila, \"Ltda\""), QString::fromUtf8("DÁvila Ltda"));
    EXPECT_EQ(f_limpa_texto(QVariant()), "");
    EXPECT_EQ(f_limpa_texto(QString("a'b\"c\td\ne")), "a b c d e");
    EXPECT_EQ(f_substitui("a    b", "  ", " "), "a b");
    // Troca que contém o texto procurado não pode travar.
    EXPECT_EQ(f_substitui("a-b", "-", "--"), "a--b");
}

TEST(RotinasTexto, MinutosHora) {
    // The argument is minutes in hours:minutes, so 125 gives 2:05 and -90 keeps its sign. Zero,
    // null and empty give "", and digit strings are accepted. f_logico treats -1 as true.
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
    // Amounts are in cents: 123456 is "1.234,56". For typed text, digits without a comma are cents
    // ("150" is 150), and one digit after the comma is tens of cents ("150,5" is 15050).
    EXPECT_EQ(f_formata_valor(123456), "1.234,56");
    EXPECT_EQ(f_formata_valor(5), "0,05");
    EXPECT_EQ(f_formata_valor(123456789), "1.234.567,89");
    EXPECT_EQ(f_centavos("1.234,56"), 123456);
    EXPECT_EQ(f_centavos(""), 0);
    // Caixa de dinheiro: a vírgula separa os centavos.
    const struct {
        const char* digitado;
        qint64 centavos;
    } casos[] = {{"150,00", 15000}, {"150,5", 15050},  {"1.234,56", 123456}, {"150", 150},
                 {",5", 50},        {"-10,00", -1000}, {"0,05", 5},          {"", 0}};
    for (const auto& c : casos)
        EXPECT_EQ(f_centavos_digitados(c.digitado), c.centavos) << c.digitado;
}

struct CasoDataSql {
    const char* base;
    const char* texto;
    const char* esperado;
};

// Access and postgres wrap a zero-padded date in cdate('...') with a trailing space. Oracle quotes
// a bare date and uses to_date when a time is present. Blank text gives the literal null.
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
        sessao().base = c.base;
        EXPECT_EQ(f_data_sql(c.texto), QString::fromUtf8(c.esperado)) << c.base << " " << c.texto;
    }
    // f_data_hora_sql drops the seconds. The base is reset to "access" because the session is
    // shared by later tests.
    sessao().base = "access";
    EXPECT_EQ(f_data_hora_sql("05/03/2006 14:30:00"), " cdate('05/03/2006 14:30') ");
    EXPECT_EQ(f_data_hora_sql(""), "null");
    sessao().base = "oracle";
    EXPECT_EQ(f_data_hora_sql("05/03/2006 14:30"), " to_date('05/03/2006 14:30','dd/mm/yyyy hh24:mi') ");
    sessao().base = "access";
}

TEST(RotinasSql, DatasDoBanco) {
    // f_data_br turns ISO text, QDate or QDateTime into dd/mm/yyyy. Time text is kept, but a
    // QDateTime at midnight loses it. f_data_iso goes back to ISO, drops a midnight time, adds
    // ":00" to hh:mm, and gives "" for impossible dates like 31/02.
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

// Em 04/11/2018 o horário de verão de São Paulo começou à meia-noite: essa meia-noite não existe
// na hora local. Uma data pura lida pela hora local virava "04/11/2018 01:00:00".
TEST(RotinasSql, DataPuraNaoPassaPelaHoraLocal) {
    // qgetenv returns a null array when TZ was unset, which lets the end of the test tell "unset"
    // from "empty". tzset makes the C runtime reread TZ.
    const QByteArray tz_antes = qgetenv("TZ");
    qputenv("TZ", "America/Sao_Paulo");
    tzset();
    EXPECT_EQ(f_data_br(QString("2018-11-04")), "04/11/2018");
    EXPECT_EQ(f_data_iso(QString("04/11/2018")), "2018-11-04");
    EXPECT_EQ(f_data_iso(QString("4/11/2018 00:00")), "2018-11-04");
    EXPECT_EQ(f_data_banco(QString("2018-11-04")), QDate(2018, 11, 4));
    EXPECT_EQ(f_data_iso(QDate(2018, 11, 4)), "2018-11-04");
    if (tz_antes.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", tz_antes);
    tzset();
}

struct CasoLeitura {
    const char* texto;
    const char* iso; // "" quando não é data
    bool tem_hora;
};

TEST(RotinasSql, LeituraDasDatas) {
    // Day, month and year may be separated by "/", "." or "-", and surrounding spaces are allowed.
    // ISO text may use "T" and milliseconds, which are dropped. Two-digit years, unpadded ISO,
    // hours above 23, single-digit minutes and trailing text are rejected. tem_hora is false
    // whenever the text is rejected, even when it has a time.
    const CasoLeitura casos[] = {
        {"20/03/2008", "2008-03-20", false},
        {" 5.3.2006 ", "2006-03-05", false},
        {"5-3-2006 7:05", "2006-03-05 07:05:00", true},
        {"2008-03-20T14:30:05.123", "2008-03-20 14:30:05", true},
        {"2008-03-20 14:30", "2008-03-20 14:30:00", true},
        {"29/02/2007", "", false},
        {"2008-3-20", "", false},
        {"123/03/2008", "", false},
        {"20/03/08", "", false},
        {"20/03/2008 25:00", "", false},
        {"20/03/2008 14:3", "", false},
        {"20/03/2008x", "", false},
        {"", "", false},
    };
    for (const auto& c : casos) {
        const DataHoraTexto l = f_le_data_texto(QString::fromUtf8(c.texto));
        EXPECT_EQ(f_data_iso(QString::fromUtf8(c.texto)), QString::fromUtf8(c.iso)) << c.texto;
        EXPECT_EQ(l.tem_hora, c.tem_hora) << c.texto;
        EXPECT_EQ(l.data.isValid(), *c.iso != 0) << c.texto;
    }
}
} // namespace
