/*
 * Tests the report engine MotorRelatorio and its outputs. The engine hands out one page at a time
 * as text: a header line, then body lines whose first field gives their type, which le_pagina
 * parses back. The helpers here drain an engine, count body lines of one type and collect total
 * legends with their values. Cases cover paging, the header fields, break and grand totals,
 * groups, the match between direct and reparsed pages, the print progress bar, HTML and PDF files
 * and the fast cents formatter.
 */
#include "reports/telas/desenho_pagina.h"
#include "reports/linhas_teste.h"
#include "reports/motor_relatorio.h"
#include "reports/relatorio_html.h"
#include "suporte/ambiente_teste.h"
#include "base/barra_impressao.h"
#include "base/rotinas_texto.h"
#include "ui/impressora.h"

#include <QFile>
#include <QPdfWriter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {
// Calls proxima_pagina until it returns false, keeping every page text in order.
QStringList paginas(MotorRelatorio& m) {
    QStringList l;
    QString p;
    while (m.proxima_pagina(p))
        l << p;
    return l;
}

// Adds the comparison result as 0 or 1 for each body line of the given type.
int conta(const QString& pagina, const QString& tipo) {
    int n = 0;
    for (const LinhaCorpo& l : le_pagina(pagina).corpo)
        n += l.tipo == tipo;
    return n;
}

// Totais da página: (legenda, valor) de cada linha "t".
QVector<QPair<QString, QString>> totais(const QStringList& pgs) {
    QVector<QPair<QString, QString>> t;
    for (const QString& p : pgs)
        for (const LinhaCorpo& l : le_pagina(p).corpo)
            if (l.tipo == QLatin1String("t"))
                t << qMakePair(f_pedaco(l.partes[0], 2), f_pedaco(l.partes[0], 3));
    return t;
}

// All rows share one date, so under the date break they form a single group. Each row is 100
// cents.
QVector<LinhaExtrato> linhas(int n) {
    QVector<LinhaExtrato> v;
    for (int i = 0; i < n; ++i)
        v << LinhaExtrato{"2024-03-01", i, 10, "Alfa", "c", 100};
    return v;
}
} // namespace

TEST(MotorRelatorio, QuebraDePaginaSemTotaisQuandoNaoHaQuebras) {
    DefinicaoRelatorio d = f_extrato_teste();
    d.quebras.clear();
    // 45 rows at 20 per page give pages of 20, 20 and 5 data lines. With the breaks removed, no
    // page has a total line.
    d.linhas_por_pagina = 20;
    MotorRelatorio m(d, f_linhas_extrato(linhas(45)), SaidaRelatorio::Video);
    const QStringList pgs = paginas(m);
    ASSERT_EQ(pgs.size(), 3);
    EXPECT_EQ(conta(pgs[0], "d"), 20);
    EXPECT_EQ(conta(pgs[1], "d"), 20);
    EXPECT_EQ(conta(pgs[2], "d"), 5);
    for (const QString& p : pgs) {
        EXPECT_EQ(conta(p, "t"), 0);
        // The title may come padded, so both header spellings are accepted. Every page opens its
        // body with the 9| marker followed by a data line.
        EXPECT_TRUE(p.startsWith("5| Extrato|") || p.startsWith("5|Extrato|"));
        EXPECT_TRUE(p.contains("\r\n9|d|"));
    }
    // After the last page the engine reports it has finished, with three pages counted.
    EXPECT_TRUE(m.terminou());
    EXPECT_EQ(m.paginas(), 3);
}

TEST(MotorRelatorio, CabecalhoComOsDezoitoCampos) {
    DefinicaoRelatorio d = f_extrato_teste();
    // Portrait, vertical lines and the HTML file name all show in the header, and the page size
    // appears padded as " 35". The filter summary and the stamp come from f_extrato_teste.
    d.linhas_por_pagina = 35;
    d.retrato = true;
    d.linhas_verticais = true;
    d.arquivo_html = "arq.htm";
    MotorRelatorio m(d, f_linhas_extrato(linhas(1)), SaidaRelatorio::Impressora);
    EXPECT_EQ(m.clip_cab(), "5|Extrato|80|D|D|D|D|D|i|1| 35|-1|Data do Vencimento: 01/03 - 31/03   ||arq.htm|"
                            "01/03/2024 sex 10:00:00 ||1\r\n");
}

// One totals scenario: the totalizacao text passed to f_extrato_teste, the rows, whether inactive
// rows are excluded and the expected (legend, value) pairs in output order.
struct CasoTotal {
    const char* totalizacao;
    QVector<LinhaExtrato> linhas;
    bool exclui_inativos;
    QVector<QPair<QString, QString>> esperado;
};

// Totais por data e sub-totais, débito que subtrai e inativos fora dos totais.
TEST(MotorRelatorio, TotaisPorQuebraETotalGeral) {
    // Amounts are in cents. Per-date totals restart, giving 10,00 and 20,00 with a grand total of
    // 30,00. Sub-totals run on, 10,00 then 30,00, and their row count grows too. A debit
    // subtracts, so 1000 minus 2500 gives -15,00. An inactive 9900 left out under exclui_inativos
    // leaves 10,00 and a count of 1.
    const QVector<CasoTotal> casos{
        {"Total por data",
         {{"2024-03-01", 0, 10, "Alfa", "c", 1000}, {"2024-03-02", 0, 10, "Alfa", "c", 2000}},
         false,
         {{" Total na Data  (1) :  ", "10,00"},
          {" Total na Data  (1) :  ", "20,00"},
          {"Total Geral :  (2) :  ", "30,00"}}},
        {"Sub-Total por data e Total no final",
         {{"2024-03-01", 0, 10, "Alfa", "c", 1000}, {"2024-03-02", 0, 10, "Alfa", "c", 2000}},
         false,
         {{" Sub-Total na Data  (1) :  ", "10,00"},
          {" Sub-Total na Data  (2) :  ", "30,00"},
          {"Total Geral :  (2) :  ", "30,00"}}},
        {"Total por data",
         {{"2024-03-01", 0, 10, "Alfa", "c", 1000}, {"2024-03-01", 1, 10, "Alfa", "d", 2500}},
         false,
         {{" Total na Data  (2) :  ", "-15,00"}, {"Total Geral :  (2) :  ", "-15,00"}}},
        {"Total por data",
         {{"2024-03-01", 0, 10, "Alfa", "c", 1000}, {"2024-03-01", 1, 10, "Alfa", "c", 9900, "0"}},
         true,
         {{" Total na Data  (1) :  ", "10,00"}, {"Total Geral :  (1) :  ", "10,00"}}},
    };
    for (const CasoTotal& c : casos) {
        SCOPED_TRACE(c.totalizacao);
        DefinicaoRelatorio d = f_extrato_teste(c.totalizacao);
        d.exclui_inativos = c.exclui_inativos;
        MotorRelatorio m(d, f_linhas_extrato(c.linhas), SaidaRelatorio::Video);
        EXPECT_EQ(totais(paginas(m)), c.esperado);
    }
}

// Totais na virada de página: o total do grupo sai na página em que o grupo muda.
TEST(MotorRelatorio, TotalDoGrupoSaiAntesDaPrimeiraLinhaDoGrupoSeguinte) {
    DefinicaoRelatorio d = f_extrato_teste();
    // Two lines per page fit both 01/03 rows on the first page. That date's total can only come
    // out once the 02/03 row arrives, on page two.
    d.linhas_por_pagina = 2;
    MotorRelatorio m(d,
                     f_linhas_extrato({{"2024-03-01", 0, 10, "A", "c", 100},
                                       {"2024-03-01", 1, 10, "A", "c", 100},
                                       {"2024-03-02", 0, 10, "A", "c", 500}}),
                     SaidaRelatorio::Video);
    const QStringList pgs = paginas(m);
    ASSERT_EQ(pgs.size(), 2);
    EXPECT_EQ(conta(pgs[0], "t"), 0);
    // Segunda página: total de 01/03, a linha de 02/03, o total dela e o total geral.
    const QVector<LinhaCorpo> corpo = le_pagina(pgs[1]).corpo;
    ASSERT_EQ(corpo.size(), 4);
    EXPECT_EQ(corpo[0].tipo, "t");
    EXPECT_EQ(corpo[1].tipo, "d");
    // The grand total line carries "total geral" in field 6 of its first part.
    EXPECT_EQ(f_pedaco(corpo[3].partes[0], 6), "total geral");
}

TEST(MotorRelatorio, GruposDoRelatorioDeComissoes) {
    // One date gives one group line and no r lines. Two dates give two group lines with one r
    // line, plus one total per date and the grand total.
    for (int grupos : {1, 2}) {
        SCOPED_TRACE(grupos);
        DefinicaoRelatorio d = f_extrato_teste();
        GrupoRelatorio g;
        g.legenda = " Data : ";
        g.campo_quebra = "tb06_data_vencimento";
        g.texto = [](const RecordSet& rs) { return rs.texto("tb06_data_vencimento"); };
        d.grupos << g;
        QVector<LinhaExtrato> l{{"2024-03-01", 0, 10, "A", "c", 100}, {"2024-03-01", 1, 10, "A", "c", 100}};
        if (grupos == 2) l << LinhaExtrato{"2024-03-05", 0, 10, "A", "c", 100};
        MotorRelatorio m(d, f_linhas_extrato(l), SaidaRelatorio::Video);
        const QStringList pgs = paginas(m);
        ASSERT_EQ(pgs.size(), 1);
        EXPECT_EQ(conta(pgs[0], "q"), grupos);
        EXPECT_EQ(conta(pgs[0], "r"), grupos - 1);
        EXPECT_EQ(conta(pgs[0], "t"), grupos + 1);
        // The first group line carries its legend and date and is followed directly by the first
        // data line.
        EXPECT_TRUE(pgs[0].contains("q|1| Data : |2024-03-01|1||\r\nd|"));
    }
}

// A página lida direto do motor (a do HTML) é a mesma que a releitura do seu texto: grupos, regras,
// totais por quebra, total geral, várias páginas e a última célula vazia.
TEST(MotorRelatorio, PaginaLidaIgualAoTextoRelido) {
    for (const bool grupo : {false, true})
        for (const bool ultima_vazia : {false, true}) {
            SCOPED_TRACE(QString("grupo %1, última vazia %2").arg(grupo).arg(ultima_vazia).toStdString());
            DefinicaoRelatorio d = f_extrato_teste();
            d.linhas_por_pagina = 3;
            if (grupo) {
                GrupoRelatorio g;
                g.legenda = " Data : ";
                g.campo_quebra = "tb06_data_vencimento";
                d.grupos << g;
            }
            if (ultima_vazia) {
                // Wrapping the current cell function to append an empty cell checks that a
                // trailing empty part survives the text round trip.
                const auto celulas = d.celulas;
                d.celulas = [celulas](const RecordSet& rs) { return celulas(rs) << QString(); };
            }
            // The ampersand and the empty account name test escaping and empty cells, and five
            // rows at three per page force more than one page.
            const QVector<LinhaExtrato> l{{"2024-03-01", 0, 10, "Alfa & Cia", "c", 100},
                                          {"2024-03-01", 1, 20, "", "d", 250},
                                          {"2024-03-05", 0, 10, "Beta", "c", 300},
                                          {"2024-03-05", 1, 10, "Beta", "c", 1},
                                          {"2024-03-09", 0, 30, "Gama", "d", 5}};
            // Two engines run over the same rows. One returns pages as text and the other fills
            // PaginaTexto directly. Each text page, parsed back, must match the direct page field
            // by field and render the same HTML.
            MotorRelatorio por_texto(d, f_linhas_extrato(l), SaidaRelatorio::Html);
            MotorRelatorio lido(d, f_linhas_extrato(l), SaidaRelatorio::Html);
            QString texto;
            PaginaTexto pagina;
            int n = 0;
            while (por_texto.proxima_pagina(texto)) {
                ASSERT_TRUE(lido.proxima_pagina(pagina));
                const PaginaTexto relida = le_pagina(texto);
                EXPECT_EQ(pagina.cabecalho, relida.cabecalho);
                EXPECT_EQ(pagina.tem_corpo, relida.tem_corpo);
                ASSERT_EQ(pagina.corpo.size(), relida.corpo.size()) << n;
                for (qsizetype i = 0; i < relida.corpo.size(); ++i) {
                    EXPECT_EQ(pagina.corpo[i].tipo, relida.corpo[i].tipo) << n << " " << i;
                    EXPECT_EQ(pagina.corpo[i].partes, relida.corpo[i].partes) << n << " " << i;
                }
                ++n;
                EXPECT_EQ(f_html_pagina(pagina, n, {}, "Empresa"), f_html_pagina(relida, n, {}, "Empresa"));
            }
            // Both engines must run out of pages together.
            EXPECT_FALSE(lido.proxima_pagina(pagina));
            EXPECT_GT(n, 1);
        }
}

TEST(MotorRelatorio, ProgressoDaExecucaoNaBarraDeImpressao) {
    // The bar is started before the run and stays visible after the engine finishes; only
    // barra_impressao_fim hides it.
    barra_impressao_inicio(46);
    DefinicaoRelatorio d = f_extrato_teste();
    d.linhas_por_pagina = 20;
    MotorRelatorio m(d, f_linhas_extrato(linhas(45)), SaidaRelatorio::Impressora);
    paginas(m);
    EXPECT_TRUE(f_barra_impressao_visivel());
    EXPECT_EQ(f_barra_impressao_valor(), 44);
    barra_impressao_fim();
    EXPECT_FALSE(f_barra_impressao_visivel());
}

// Arquivo HTML: um documento por página; a primeira página confere com o arquivo de referência.
TEST(RelatorioHtml, UmDocumentoPorPaginaIgualAoDeReferencia) {
    QTemporaryDir dir;
    DefinicaoRelatorio d = f_extrato_teste();
    // Three rows at two per page give two pages, so the file holds two complete HTML documents.
    d.linhas_por_pagina = 2;
    d.linhas_verticais = true;
    MotorRelatorio m(d,
                     f_linhas_extrato({{"2024-03-01", 0, 10, "Alfa & Cia", "c", 1000},
                                       {"2024-03-02", 0, 20, "Beta", "d", 250},
                                       {"2024-03-02", 1, 20, "Beta", "c", 123456}}),
                     SaidaRelatorio::Html);
    FonteRelatorio f;
    f.tamanho = 8.25;
    const QString caminho = dir.path() + "/arq.htm";
    ASSERT_EQ(grava_relatorio_html(m, caminho, f, "Empresa Teste"), "");
    QFile arq(caminho);
    ASSERT_TRUE(arq.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(arq.readAll());
    EXPECT_EQ(html.count("<HTML><head>"), 2);
    EXPECT_EQ(html.count("</table></BODY></HTML>"), 2);
    // Searching from position 1 skips the document starting at 0, so primeira is the text up to
    // the second document.
    const QString primeira = html.left(html.indexOf("<HTML><head>", 1));

    QFile ref(QStringLiteral(QUANTARA_FIXTURES) + "/relatorio/extrato_pagina1.htm");
    // With QUANTARA_GRAVA_REFERENCIA set, the reference file is rewritten from this run before the
    // comparison.
    if (qEnvironmentVariableIsSet("QUANTARA_GRAVA_REFERENCIA") && ref.open(QIODevice::WriteOnly)) {
        ref.write(primeira.toUtf8());
        ref.close();
    }
    ASSERT_TRUE(ref.open(QIODevice::ReadOnly));
    EXPECT_EQ(primeira, QString::fromUtf8(ref.readAll()));
}

// Valor em centavos pelo caminho rápido: o mesmo texto de f_formata_valor (o QLocale), nos
// milhares, nos negativos, no zero e fora dos centavos inteiros.
TEST(RelatorioValor, CentavosIguaisAoFormatoGeral) {
    // Inputs are in cents and include signed zero, fractions and very large values. The loop adds
    // a sweep every 997 from -250000 to 250000.
    QVector<double> valores{0,       -0.0,       1,       5,         99,   100,    101,         99999,
                            100000,  123456,     1234567, 100000000, -1,   -5,     -99,         -100,
                            -123456, -100000000, 12.5,    -0.4,      1e15, 1.5e16, 987654321012};
    for (int v = -250000; v <= 250000; v += 997)
        valores << v;
    for (const double v : valores)
        EXPECT_EQ(f_formata_centavos(v), f_formata_valor(v)) << v;
    // 123456789 cents groups thousands with dots as 1.234.567,89, and -5 keeps its sign as -0,05.
    EXPECT_EQ(f_formata_centavos(123456789), "1.234.567,89");
    EXPECT_EQ(f_formata_centavos(-5), "-0,05");
}

// HTML escrito em UTF-8 direto: acentos, os caracteres do HTML, a cor depois do "|" fora, célula
// vazia e letra fora do plano básico; o arquivo traz o mesmo que f_html_pagina em cada página, com
// o cabeçalho refeito quando o título muda e o número de cada página.
TEST(RelatorioHtml, CelulasEmUtf8ECabecalhoDeCadaPagina) {
    // The page is parsed from hand-written text holding a header and three column definitions. Its
    // data lines are then appended directly, bypassing the engine.
    PaginaTexto pg = le_pagina(QStringLiteral("5|Extrato|80|D|D|D|D|D|i|0| 40|0|Filtro ç|||01/03/2024 |\r\n"
                                              "7| A ||0|1\t7| B ||1|1\t7| C ||2|1\r\n9|"));
    pg.corpo << LinhaCorpo{QStringLiteral("d"),
                           {QStringLiteral("Serviço <A&B> \"x\""), QStringLiteral("vermelho|&H0000FF"),
                            QString()}}
             << LinhaCorpo{QStringLiteral("d"),
                           {QStringLiteral("ação 😀"), QStringLiteral("1.234,56"), QStringLiteral("fim")}};
    const QString uma = f_html_pagina(pg, 1, {}, QStringLiteral("Empresa & Cia"));
    EXPECT_TRUE(uma.contains(QStringLiteral("&nbsp;Serviço &lt;A&amp;B&gt; &quot;x&quot;&nbsp;</td>")));
    EXPECT_TRUE(uma.contains(QStringLiteral(" > &nbsp;vermelho&nbsp;</td>")));
    EXPECT_TRUE(uma.contains(QStringLiteral("align=center > &nbsp;</td> </tr>\r\n")));
    EXPECT_TRUE(uma.contains(QStringLiteral("&nbsp;ação 😀&nbsp;</td>")));
    EXPECT_TRUE(uma.contains(QStringLiteral("Empresa &amp; Cia")));

    // Page three gets a new title, so the file must contain that title exactly once, in that
    // page's header.
    PaginaTexto outro_titulo = pg;
    outro_titulo.cabecalho[1] = QStringLiteral("Outro título");
    const QVector<PaginaTexto> pgs{pg, pg, outro_titulo, pg};
    QTemporaryDir dir;
    EscritorHtml html;
    html.empresa = QStringLiteral("Empresa & Cia");
    ASSERT_EQ(html.abre(dir.path() + "/p.htm"), "");
    QByteArray esperado;
    for (int i = 0; i < pgs.size(); ++i) {
        // The file writer must produce, page by page, exactly the bytes of f_html_pagina encoded
        // in UTF-8.
        ASSERT_EQ(html.escreve_pagina(pgs[i], i + 1), "");
        esperado += f_html_pagina(pgs[i], i + 1, {}, html.empresa).toUtf8();
    }
    ASSERT_EQ(html.fecha(), "");
    QFile arq(dir.path() + "/p.htm");
    ASSERT_TRUE(arq.open(QIODevice::ReadOnly));
    const QByteArray lido = arq.readAll();
    EXPECT_EQ(lido, esperado);
    EXPECT_EQ(lido.count("Outro título"), 1);
    EXPECT_TRUE(lido.contains("Pag: 4</td>"));
}

// PDF escrito pelo motor: o texto lido do PDF traz as células na ordem das páginas.
TEST(RelatorioPdf, TextoDoPdfNaOrdemDasPaginas) {
    const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
    // The test is skipped when the pdftotext tool is not installed.
    if (pdftotext.isEmpty()) GTEST_SKIP() << "pdftotext ausente (poppler-utils)";
    QTemporaryDir dir;
    QVector<LinhaExtrato> l;
    // Seven rows at three per page give pages of 3, 3 and 1 rows, dated 1 to 7 March with values
    // of 1000 to 7000 cents.
    for (int i = 0; i < 7; ++i)
        l << LinhaExtrato{QStringLiteral("2024-03-%1").arg(i + 1, 2, 10, QChar('0')),
                          i,
                          10 + i,
                          QStringLiteral("Conta%1").arg(i),
                          "c",
                          1000 * (i + 1)};
    DefinicaoRelatorio d = f_extrato_teste();
    d.linhas_por_pagina = 3;
    MotorRelatorio m(d, f_linhas_extrato(l), SaidaRelatorio::Impressora);
    const QString caminho = dir.path() + "/extrato.pdf";
    {
        auto pdf = f_pdf(caminho, PedidoImpressao{QString(), true, Papel::A4});
        ASSERT_EQ(
            imprime_paginas(
                *pdf, [&](QString& p) { return m.proxima_pagina(p); }, FonteRelatorio{}, "Empresa Teste"),
            "");
    }
    QProcess p;
    // -layout keeps the columns in place and "-" sends the text to standard output, with pages
    // separated by form feeds.
    p.start(pdftotext, {"-layout", caminho, "-"});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString texto = QString::fromUtf8(p.readAllStandardOutput());
    const QStringList paginas_pdf = texto.split(QChar('\f'), Qt::SkipEmptyParts);
    ASSERT_GE(paginas_pdf.size(), 3);
    int anterior = -1;
    for (int i = 0; i < 7; ++i) {
        const QString conta = QStringLiteral("Conta%1").arg(i);
        const int pos = texto.indexOf(conta);
        ASSERT_GE(pos, 0) << conta.toStdString();
        EXPECT_GT(pos, anterior);
        anterior = pos;
        // Row i must be on page i / 3: rows 0 to 2 on the first page, 3 to 5 on the second and 6
        // on the third.
        EXPECT_TRUE(paginas_pdf[i / 3].contains(conta)) << conta.toStdString();
    }
    EXPECT_TRUE(texto.contains("Extrato"));
    EXPECT_TRUE(texto.contains("Pag: 3"));
    EXPECT_TRUE(paginas_pdf[2].contains("Total Geral"));
    // The grand total is 1000 + 2000 + ... + 7000 = 28000 cents, shown as 280,00.
    EXPECT_TRUE(paginas_pdf[2].contains("280,00"));
}
