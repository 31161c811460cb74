/*
 * Turns report pages into standalone UTF-8 HTML documents. html_pagina writes one page into a byte
 * buffer. A cached CabecaHtml supplies the fixed header, split around the page number, and the
 * opening tag of each column's cells. The body lines are then emitted by kind: 'd' detail, 'r'
 * rule, 'q' group and 't' totals. monta_cabeca rebuilds that cache only when the header fields,
 * the last column titles, the font or the company differ from the cached ones. EscritorHtml keeps
 * one cache and one buffer across pages and appends each page to the file opened by abre; fecha
 * finishes the file, as grava_relatorio_html does after the engine runs out of pages.
 */
#include "reports/relatorio_html.h"

#include "reports/motor_relatorio.h"
#include "base/andamento.h"

#include <QStringEncoder>
#include <QVarLengthArray>

#include <cstring>

namespace {
// Every line of the generated markup ends in CR LF.
const QString NL = QStringLiteral("\r\n");
const QString ESPACO = QStringLiteral("&nbsp;");

QString num(double v) {
    // Vírgula decimal escrita como ponto.
    return QString::number(v, 'g', 6);
}

// Returns the input unchanged unless it has one of < > & ", so the common case makes no escaped
// copy.
QString esc(const QString& s) {
    for (const QChar c : s)
        if (c == QLatin1Char('<') || c == QLatin1Char('>') || c == QLatin1Char('&') || c == QLatin1Char('"'))
            return s.toHtmlEscaped();
    return s;
}

// Column alignment code: 1 gives right, 2 gives center, and any other value gives left.
QString alinhamento(int a) {
    return a == 1   ? QStringLiteral(" align=right")
           : a == 2 ? QStringLiteral(" align=center")
                    : QStringLiteral(" align=left");
}
} // namespace

namespace {
// Até 6 bytes por unidade de texto: "&quot;" ou um caractere em UTF-8 (3 bytes no máximo).
constexpr qsizetype BYTES_POR_LETRA = 6;

// Texto de uma célula em UTF-8 a partir de p (espaço já garantido), com os caracteres do HTML
// trocados; sem cópias no caso comum (ASCII sem < > & "). Devolve o fim do que foi escrito.
char* poe_texto(char* p, QStringView v, QStringEncoder& utf8) {
    // Copies plain ASCII straight into the buffer, one byte per UTF-16 unit, and stops at the
    // first non-ASCII or special character.
    const char16_t* d = v.utf16();
    const qsizetype n = v.size();
    qsizetype i = 0;
    for (; i < n; ++i) {
        const char16_t c = d[i];
        if (c >= 0x80 || c == u'<' || c == u'>' || c == u'&' || c == u'"') break;
        p[i] = char(c);
    }
    // The whole value was plain ASCII, so nothing more needs to be encoded.
    if (i == n) return p + n;
    // Only the tail from the first unusual unit onward is escaped and encoded. The caller's
    // BYTES_POR_LETRA estimate per unit covers the worst case, since "&quot;" takes 6 bytes.
    const QString escapado = esc(v.mid(i).toString());
    return utf8.appendToBuffer(p + i, escapado);
}

// N counts the literal's terminating zero, so N - 1 bytes are appended.
template <std::size_t N> void poe(QByteArray& h, const char (&literal)[N]) {
    h.append(literal, qsizetype(N - 1));
}
} // namespace

// Partes fixas das páginas HTML (antes e depois do número da página, aberturas das células):
// montadas de novo só quando o cabeçalho, as colunas, a fonte ou a empresa mudam.
struct CabecaHtml {
    // Cache keys for the current header pieces; html_pagina compares them against each new page.
    QStringList campos;
    QVector<TituloColuna> colunas;
    QString fonte_nome, empresa;
    double fonte_tamanho = 0;
    bool pronta = false;
    // antes ends right after "Pag: " and depois starts right after the page number, so one built
    // header serves every page number.
    QByteArray antes, depois;
    // One prebuilt opening tag per column for each row color, indexed like the columns.
    QList<QByteArray> abre_branco, abre_cinza;
};

namespace {
void monta_cabeca(CabecaHtml& c, const PaginaTexto& pg, const QVector<TituloColuna>& colunas,
                  const FonteRelatorio& fonte, const QString& empresa) {
    // k is the column count and sets the colspans. For example, with k = 7 the title spans 5
    // columns, and the company and field 16 each span 3.
    const int k = colunas.size();
    QStringEncoder utf8(QStringEncoder::Utf8, QStringEncoder::Flag::Stateless);
    QString cab;
    cab.reserve(4096);

    cab += QStringLiteral("<HTML><head>") + NL;
    cab += QStringLiteral("<meta charset=\"utf-8\">") + NL;
    cab += QStringLiteral("  <style type=\"Text/css\" >") + NL;
    cab += QStringLiteral("    td{font-size:   ") + num(fonte.tamanho) + QStringLiteral("pt;") + NL;
    cab += QStringLiteral("       color: #000080 ;") + NL;
    cab += QStringLiteral("       font-family:") + fonte.nome + QStringLiteral("}") + NL;
    cab += QStringLiteral("</style>") + NL;
    cab +=
        QStringLiteral("<title>TORVIK - Sistema de Apontamento&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;</title>") + NL;
    cab += QStringLiteral("</head><BODY cellpadding=0 cellspacing=0 topmargin=0>") + NL;
    cab += QStringLiteral("<table cellspacing=0 cellpadding=0 ><tr>") + NL;
    cab += QStringLiteral("  <td valign=middle><img src=tvk.gif></td>") + NL;
    cab += QStringLiteral("  <td width=90% align=center colspan=") + QString::number(k - 2) +
           QStringLiteral("  Style = \"font-size: ") + num(1.5 * fonte.tamanho) +
           QStringLiteral("pt ; font-style: italic\" >") + NL;
    // Header field 2 is the centered, underlined title; field 13 and field 17 follow in separate
    // centered rows, and field 17 only when it is not empty.
    cab += QStringLiteral("    <u><b>") + esc(pg.campo(2)) + QStringLiteral("</b></u></td>") + NL;
    cab += QStringLiteral("  <td width=10% align=right nowrap >   Pag: ");
    // Everything up to "Pag: " is frozen here, so the page number can be inserted between antes
    // and depois.
    c.antes = utf8(cab);
    cab.clear();
    cab += QStringLiteral("</td></tr> ") + NL;
    cab += QStringLiteral("<tr> <td align=center colspan=") + QString::number(k) + QStringLiteral("> ") +
           esc(pg.campo(13)) + QStringLiteral("</td></tr> ") + NL;
    if (!pg.campo(17).isEmpty())
        cab += QStringLiteral("<tr> <td align=center colspan=") + QString::number(k) + QStringLiteral("> ") +
               esc(pg.campo(17)) + QStringLiteral("</td></tr> ") + NL;
    cab += QStringLiteral("  </table>") + NL;
    cab += QStringLiteral("<table width=100% frame=below><tr>") + NL;
    cab += QStringLiteral("  <td width=50% align=left colspan=") + QString::number(k / 2) +
           QStringLiteral(">") + esc(empresa) + QStringLiteral("</td> ") + NL;
    cab += QStringLiteral(" <td>&nbsp;</td>") + NL;
    cab += QStringLiteral("  <td width=50% align=right colspan=") + QString::number(k / 2) +
           QStringLiteral(">") + esc(pg.campo(16)) + QStringLiteral("</td> ") + NL;
    cab += QStringLiteral("  </tr></table>") + NL;
    cab += QStringLiteral(" <table  cellspacing=0 cellpadding=0  width=100% border=0 ");
    // Header field 10 equal to "1" after trimming turns on the solid border of the data table.
    if (pg.campo(10).trimmed() == QLatin1String("1"))
        cab += QStringLiteral(" style=\"border-style: solid; border-width: 1\"");
    cab += QStringLiteral(">") + NL;

    cab += QStringLiteral(" <tr height=15 bgColor=#d6d3ce> ");
    for (const TituloColuna& c : colunas) {
        cab += QStringLiteral(" <td  nowrap  ") + alinhamento(c.alinhamento) + QStringLiteral(" > ");
        // A title with text gets one trailing &nbsp;; an empty title becomes a lone &nbsp;.
        cab += c.legenda.isEmpty() ? ESPACO : esc(c.legenda) + ESPACO;
        cab += QStringLiteral("</td>");
    }
    cab += QStringLiteral(" </tr>") + NL;

    c.depois = utf8(cab);
    c.abre_branco.clear();
    c.abre_cinza.clear();
    // Abertura das células de detalhe de cada coluna, nas duas cores.
    for (const TituloColuna& t : colunas) {
        // The alignment is pure ASCII, so Latin-1 gives the same bytes as UTF-8.
        const QByteArray al = alinhamento(t.alinhamento).toLatin1();
        c.abre_branco << " <td nowrap bgColor=#FFFFFF" + al + " > ";
        c.abre_cinza << " <td nowrap bgColor=#EEEEEE" + al + " > ";
    }
}

// Compares every TituloColuna field that the cache could depend on; any difference forces the
// header to be rebuilt.
bool mesmas_colunas(const QVector<TituloColuna>& a, const QVector<TituloColuna>& b) {
    if (a.size() != b.size()) return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (a[i].legenda != b[i].legenda || a[i].largura != b[i].largura ||
            a[i].alinhamento != b[i].alinhamento || a[i].dica != b[i].dica || a[i].cor != b[i].cor)
            return false;
    return true;
}
} // namespace

// Página inteira em UTF-8 em h (o espaço já reservado é reaproveitado de uma página para outra).
static void html_pagina(QByteArray& h, const PaginaTexto& pg, int numero, const FonteRelatorio& fonte,
                        const QString& empresa, CabecaHtml& c) {
    // The last title set of the page defines the columns. A page with no titles gets zero columns,
    // so its detail rows have no cells.
    const QVector<TituloColuna> colunas = pg.titulos.isEmpty() ? QVector<TituloColuna>() : pg.titulos.last();
    const int k = colunas.size();
    h.resize(0);
    // Rough preallocation: 64 bytes per cell plus 256 per body line, on top of 4 KB for the
    // header.
    h.reserve(4096 + pg.corpo.size() * (k * 64 + 256));
    QStringEncoder utf8(QStringEncoder::Utf8, QStringEncoder::Flag::Stateless);
    // Trechos raros (grupos, totais) montados como texto e passados a UTF-8.
    const auto poe_qstring = [&](const QString& t) {
        // Sizes the buffer for the worst-case encoding, encodes, then trims back to the bytes
        // actually written.
        const qsizetype base = h.size();
        h.resize(base + utf8.requiredSpace(t.size()));
        char* fim = utf8.appendToBuffer(h.data() + base, t);
        h.truncate(fim - h.constData());
    };
    // The header is rebuilt on the first page and whenever the header fields, font, company or
    // columns changed since the cached build.
    if (!c.pronta || c.campos != pg.cabecalho || c.fonte_nome != fonte.nome ||
        c.fonte_tamanho != fonte.tamanho || c.empresa != empresa || !mesmas_colunas(c.colunas, colunas)) {
        monta_cabeca(c, pg, colunas, fonte, empresa);
        c.campos = pg.cabecalho;
        c.colunas = colunas;
        c.fonte_nome = fonte.nome;
        c.fonte_tamanho = fonte.tamanho;
        c.empresa = empresa;
        c.pronta = true;
    }
    h += c.antes;
    h += QByteArray::number(numero);
    h += c.depois;

    // branco flips before each detail row, so rows alternate white, gray, white… starting with
    // white.
    bool branco = false; // o primeiro "d" vira FFFFFF
    // fundo reads the color of the most recent flip; group rows reuse it, while each total line
    // flips it once first.
    auto fundo = [&] { return branco ? QStringLiteral("FFFFFF") : QStringLiteral("EEEEEE"); };
    const QList<QByteArray>& abre_branco = c.abre_branco;
    const QList<QByteArray>& abre_cinza = c.abre_cinza;
    static const QString VAZIO;
    for (const LinhaCorpo& l : pg.corpo) {
        if (l.tipo == QLatin1String("d")) {
            branco = !branco;
            const QList<QByteArray>& abre = branco ? abre_branco : abre_cinza;
            // Valor de cada coluna (o que vem antes de um "|") e o espaço que a linha pode ocupar.
            QVarLengthArray<QStringView, 32> valores(k);
            qsizetype espaco = 16;
            int p = 0;
            for (int i = 0; i < k; ++i) {
                // Missing parts read as empty. A column with dica consumes an extra part, so with
                // k = 3 and dica on column 1, the columns read parts 0, 1 and 3.
                QStringView v(p < l.partes.size() ? l.partes.at(p) : VAZIO);
                ++p;
                if (colunas.at(i).dica) ++p;
                // Only the text before the first "|" of a part is shown.
                if (const qsizetype barra = v.indexOf(QLatin1Char('|')); barra >= 0) v = v.left(barra);
                valores[i] = v;
                // Upper bound per cell: the opening tag, 20 bytes for two &nbsp; and </td>, and 6
                // bytes per text unit. The starting 16 covers the row tags.
                espaco += abre.at(i).size() + 20 + v.size() * BYTES_POR_LETRA;
            }
            const qsizetype base = h.size();
            // The capacity grows at least twofold when it runs short, which keeps reallocation
            // rare across many rows.
            if (h.capacity() - base < espaco) h.reserve(qMax(base + espaco, 2 * h.capacity()));
            // The bound is claimed up front so the raw writes through o stay inside the buffer;
            // truncate then drops the unused tail.
            h.resize(base + espaco);
            char* o = h.data() + base;
            const auto copia = [&o](QByteArrayView t) {
                std::memcpy(o, t.data(), size_t(t.size()));
                o += t.size();
            };
            copia(" <tr>");
            for (int i = 0; i < k; ++i) {
                copia(abre.at(i));
                copia("&nbsp;");
                // An empty value gets a single &nbsp;; a non-empty one is wrapped in two.
                if (!valores[i].isEmpty()) {
                    o = poe_texto(o, valores[i], utf8);
                    copia("&nbsp;");
                }
                copia("</td>");
            }
            copia(" </tr>\r\n");
            h.truncate(o - h.constData());
        } else if (l.tipo == QLatin1String("r")) {
            poe_qstring(QStringLiteral(" <tr align=top ><td align=top width=100% colspan=") +
                        QString::number(k) +
                        QStringLiteral(" Style='border-top-style: groove; border-width: 1; ") +
                        QStringLiteral(" font-family: Small Fonts; font-size: 1pt' >") +
                        QStringLiteral("&nbsp;</td></tr>") + NL);
        } else if (l.tipo == QLatin1String("q")) {
            const QString parte = l.partes.value(0);
            const QString legenda = f_pedaco(parte, 2).trimmed();
            // Only group lines whose second piece, trimmed, is "Cliente :" produce a row; every
            // other group line is dropped.
            if (legenda != QLatin1String("Cliente :")) continue;
            poe_qstring(QStringLiteral(" <tr> <td nowrap bgColor=#") + fundo() +
                        QStringLiteral(" style=\"border-top: groove; border-width: 1\"") +
                        QStringLiteral(" colspan= ") + QString::number(k) + QStringLiteral(" align=") +
                        QStringLiteral("left") + QStringLiteral(" > ") +
                        esc(legenda + QLatin1Char(' ') + f_pedaco(parte, 3).trimmed()) +
                        QStringLiteral(" </td>") + QStringLiteral(" </tr>") + NL);
        } else if (l.tipo == QLatin1String("t")) {
            // Each total line switches the color once; all its parts share that color.
            branco = !branco;
            for (const QString& parte : l.partes) {
                poe_qstring(QStringLiteral("<tr>  <td nowrap align=right width=100%   bgColor=#") + fundo() +
                            QStringLiteral(" colspan=") + QString::number(f_pedaco(parte, 1).toInt() - 1) +
                            QStringLiteral(" >") + QStringLiteral("<font color=#FF0000> ") +
                            esc(f_pedaco(parte, 2)) + ESPACO + QStringLiteral("</font> </td>"));
                poe_qstring(QStringLiteral(" <td nowrap width=100%  bgColor=#") + fundo() +
                            QStringLiteral(" align=right") + QStringLiteral(" > ") + ESPACO +
                            esc(f_pedaco(parte, 3)) + ESPACO + QStringLiteral("</td>") +
                            QStringLiteral(" </tr>") + NL);
            }
        }
    }
    // Each page closes its own table, body and document, so the file holds one complete HTML
    // document per page.
    poe(h, "</table></BODY></HTML>\r\n");
}

QString f_html_pagina(const PaginaTexto& pg, int numero, const FonteRelatorio& fonte,
                      const QString& empresa) {
    QByteArray h;
    // A fresh cache for each call, so the header is always built here.
    CabecaHtml c;
    html_pagina(h, pg, numero, fonte, empresa, c);
    return QString::fromUtf8(h);
}

QString EscritorHtml::abre(const QString& caminho) {
    arquivo_ = std::make_unique<ArquivoSaida>(caminho);
    return arquivo_->abre();
}

QString EscritorHtml::escreve_pagina(const QString& texto_pagina, int numero) {
    return escreve_pagina(le_pagina(texto_pagina), numero);
}

QString EscritorHtml::escreve_pagina(const PaginaTexto& pagina, int numero) {
    // Refuses to write until abre has created the output file.
    if (!arquivo_ || !arquivo_->dispositivo()) return QStringLiteral("Arquivo HTML não aberto.");
    // Created on the first page and kept, so later pages reuse the header built for earlier ones.
    if (!cabeca_) cabeca_ = std::make_shared<CabecaHtml>();
    html_pagina(bytes_, pagina, numero, fonte, empresa, *cabeca_);
    arquivo_->dispositivo()->write(bytes_);
    return {};
}

QString EscritorHtml::fecha() {
    if (!arquivo_) return {};
    // troca runs only when termina reported no error. arquivo_ is released either way, so a second
    // fecha returns "".
    QString e = arquivo_->termina();
    if (e.isEmpty()) e = arquivo_->troca();
    arquivo_.reset();
    return e;
}

QString grava_relatorio_html(MotorRelatorio& motor, const QString& caminho, const FonteRelatorio& fonte,
                             const QString& empresa) {
    EscritorHtml html;
    html.fonte = fonte;
    html.empresa = empresa;
    QString e = html.abre(caminho);
    if (!e.isEmpty()) return e;
    // At least 1, so the progress total is never zero even for an empty report.
    andamento_inicio(qMax(1, motor.total_linhas()), QStringLiteral("Gerar arquivo para o navegador"));
    PaginaTexto pagina;
    int numero = 0;
    // Page numbers start at 1, and the first failed write stops the loop.
    while (motor.proxima_pagina(pagina)) {
        e = html.escreve_pagina(pagina, ++numero);
        if (!e.isEmpty()) break;
        andamento_passo(numero);
    }
    // The progress indicator is always closed, even after a write error.
    andamento_fim();
    // After a write error, the error is returned and fecha is not called.
    if (!e.isEmpty()) return e;
    return html.fecha();
}
