/*
 * Checks that the page-text builders write exact CRLF-terminated lines and that le_pagina reads
 * them back into header fields, column titles, joins and body rows. A "9|" marker starts the body.
 * Every line after it becomes a body row with a type and its parts. Lines before it fill the
 * header fields, the title groups and the joins. The last test feeds text with LF-only endings and
 * a blank line to show the reader accepts both.
 */
#include "reports/pagina_texto.h"

#include <gtest/gtest.h>

namespace {
// One table row: the builder's output, the exact text it must produce, and the type and parts
// le_pagina must return once that line sits in the body.
struct CasoLinha {
    const char* nome;
    QString texto;      // linha escrita
    QString esperado;   // texto exato
    QString tipo;       // tipo lido no corpo ("" fora do corpo)
    QStringList partes; // partes lidas
};

// Adds the CRLF ending every builder writes, so the expected strings can leave it out.
QString crlf(const char* s) {
    return QString::fromUtf8(s) + QStringLiteral("\r\n");
}
} // namespace

// Cada tipo de linha: o texto escrito é o esperado e a leitura devolve as partes.
TEST(PaginaTexto, EscritaELeituraDeCadaTipoDeLinhaDoCorpo) {
    // Detail, "p" and "c" rows are split on tabs into parts, keeping an empty middle field but not
    // the trailing tab. Group and total rows come back as one part holding everything after
    // "type|". A rule row has no parts.
    const QVector<CasoLinha> casos{
        {"detalhe",
         linha_detalhe({"01/03/24", "2024-03-01", "", "10,00"}),
         crlf("d|01/03/24\t2024-03-01\t\t10,00\t"),
         "d",
         {"01/03/24", "2024-03-01", "", "10,00"}},
        {"grupo",
         linha_grupo(1, " Cliente : ", " (conta:10) 5 - Ana", "1", ""),
         crlf("q|1| Cliente : | (conta:10) 5 - Ana|1||"),
         "q",
         {"1| Cliente : | (conta:10) 5 - Ana|1||"}},
        {"regra", linha_regra(), crlf("r|"), "r", {}},
        {"total",
         linha_total(7, " Total na Data ", 2, "30,00", "2500", "2600"),
         crlf("t|7| Total na Data  (2) :  |30,00|2500|2600|"),
         "t",
         {"7| Total na Data  (2) :  |30,00|2500|2600|"}},
        {"total geral",
         linha_total(7, "Total Geral : ", 3, "-5,00", "2500", "2600", true),
         crlf("t|7|Total Geral :  (3) :  |-5,00|2500|2600|total geral|"),
         "t",
         {"7|Total Geral :  (3) :  |-5,00|2500|2600|total geral|"}},
        {"p",
         linha_p({{"0.5", "Total:", "10,00"}, {"0.8", "Qtd:", "2"}}),
         crlf("p|0.5|Total:|10,00\t0.8|Qtd:|2\t"),
         "p",
         {"0.5|Total:|10,00", "0.8|Qtd:|2"}},
        {"c", linha_c({{"2", "texto", "255", "1"}}), crlf("c|2|texto|255|1\t"), "c", {"2|texto|255|1"}},
    };
    // SCOPED_TRACE tags any failure with the case name, and the "9|" prefix makes the line the
    // only body row.
    for (const CasoLinha& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(c.texto, c.esperado);
        const PaginaTexto pg = le_pagina(QStringLiteral("9|") + c.texto);
        EXPECT_TRUE(pg.tem_corpo);
        ASSERT_EQ(pg.corpo.size(), 1);
        EXPECT_EQ(pg.corpo[0].tipo, c.tipo);
        EXPECT_EQ(pg.corpo[0].partes, c.partes);
    }
}

TEST(PaginaTexto, CabecalhoTitulosJuncoesEVersaoForaDoCorpo) {
    QStringList campos;
    // Fields 2 to 18 hold "c2".."c18" so both ends can be checked; campo(1) is the record marker
    // "5" itself.
    for (int i = 2; i <= 18; ++i)
        campos << QStringLiteral("c%1").arg(i);
    // The expected line shows a width of 0 written as an empty field, and hint and color fields
    // written only when needed. The hint field is left empty when only a color follows.
    const QVector<TituloColuna> titulos{{" Nosso Numero ", 0, 2, false, {}},
                                        {"     Data     ", 1200, 2, true, {}},
                                        {" Valor ", 0, 1, false, "255"}};
    // All three titles share one tab-separated line, so they are read back as the single group
    // titulos[0].
    const QString texto = linha_cabecalho(campos) + QStringLiteral("6.0|\r\n") + linha_titulos(titulos) +
                          linha_juncoes({{1, 1, 1, 2}}) + inicio_corpo() +
                          linha_detalhe({"1", "a", "b", "c"}) + linha_regra();
    EXPECT_TRUE(texto.startsWith(QStringLiteral("5|c2|c3|")));
    EXPECT_TRUE(texto.contains(
        QStringLiteral("7| Nosso Numero ||2|1\t7|     Data     |1200|2|1|1\t7| Valor ||1|1||255\r\n")));
    // inicio_corpo writes "9|" with no line break, so the first detail row follows it directly.
    EXPECT_TRUE(texto.contains(QStringLiteral("\r\n9|d|1\t")));

    const PaginaTexto pg = le_pagina(texto);
    EXPECT_EQ(pg.campo(1), "5");
    EXPECT_EQ(pg.campo(2), "c2");
    EXPECT_EQ(pg.campo(18), "c18");
    ASSERT_EQ(pg.titulos.size(), 1);
    ASSERT_EQ(pg.titulos[0].size(), 3);
    EXPECT_EQ(pg.titulos[0][0].legenda, " Nosso Numero ");
    EXPECT_EQ(pg.titulos[0][1].largura, 1200);
    EXPECT_TRUE(pg.titulos[0][1].dica);
    EXPECT_FALSE(pg.titulos[0][0].dica);
    EXPECT_EQ(pg.titulos[0][2].alinhamento, 1);
    EXPECT_EQ(pg.titulos[0][2].cor, "255");
    ASSERT_EQ(pg.juncoes.size(), 1);
    // The last value of the join tuple comes back as coluna2.
    EXPECT_EQ(pg.juncoes[0].coluna2, 2);
    ASSERT_EQ(pg.corpo.size(), 2);
    EXPECT_EQ(pg.corpo[0].tipo, "d");
    EXPECT_EQ(pg.corpo[1].tipo, "r");
}

// Texto vindo de fora: só LF, linhas vazias e um "9|" sozinho numa linha.
TEST(PaginaTexto, LeituraToleraFinsDeLinhaSoLFELinhasVazias) {
    // The reader must skip the blank line between the detail and total rows, leaving two body
    // rows.
    const PaginaTexto pg =
        le_pagina(QStringLiteral("5|Titulo|80\n7|A||0|1\n9|\nd|x\t\n\nt|1|T (1) :  |1,00|2500|2600|\n"));
    EXPECT_EQ(pg.campo(2), "Titulo");
    EXPECT_TRUE(pg.tem_corpo);
    ASSERT_EQ(pg.corpo.size(), 2);
    EXPECT_EQ(pg.corpo[0].partes, QStringList{"x"});
    // f_pedaco takes the third "|" piece, counting from one, of "1|T (1) :  |1,00|...", which is
    // "1,00".
    EXPECT_EQ(f_pedaco(pg.corpo[1].partes.value(0), 3), "1,00");
}
