/*
 * Turns a parsed text page into a list of positioned cells measured in twips, then paints those
 * cells on the screen, a printer or a PDF, and drives whole report runs through a paged device.
 * f_monta_pagina walks the page top to bottom with a local cursor y, using a Montador that appends
 * cells and measures text with the report's normal font. desenha paints a built page; for the PDF
 * engine a Pendentes batches filled rectangles by colour and glyph text by colour while keeping
 * the painted result the same. imprime_paginas pulls pages one at a time, builds each, sets the
 * twips mapping and scale, and paints it; grava_paginas_pdf wraps that run around an output file.
 */
#include "reports/telas/desenho_pagina.h"

#include "base/globais.h"
#include "base/dialogo.h"
#include "base/arquivo_saida.h"
#include "ui/impressora.h"

#include <QFileInfo>
#include <QFontMetricsF>
#include <QHash>
#include <QImageReader>
#include <QPagedPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPdfWriter>

namespace {
// CINZA fills the column-title cells; FAIXA is the background of the alternating body bands.
const QColor CINZA(0xd6, 0xd3, 0xce);
const QColor FAIXA(0xEE, 0xEE, 0xEE);

// Fonte com o tamanho em twips (1 ponto = 20 twips): no pintor em twips ela sai no tamanho certo.
QFont fonte_twips(const FonteRelatorio& f, double escala = 1.0, bool negrito = false, bool italico = false) {
    QFont q(f.nome);
    // The pixel size holds twips: a 10-point font at scale 1.5 gives 10 * 20 * 1.5 = 300; qMax
    // keeps a tiny size from reaching 0.
    q.setPixelSize(qMax(1, qRound(f.tamanho * 20 * escala)));
    q.setBold(f.negrito || negrito);
    q.setItalic(f.italico || italico);
    return q;
}

// Field n as an integer; an empty field, "D" or text that is not a number gives padrao.
int campo_ou(const PaginaTexto& pg, int n, int padrao) {
    const QString v = pg.campo(n).trimmed();
    if (v.isEmpty() || v == QLatin1String("D")) return padrao;
    bool ok = false;
    const int i = v.toInt(&ok);
    return ok ? i : padrao;
}

// "#..." goes to QColor as is; "&H..." (hex, with any further '&' removed) or a decimal is read as
// BGR, so "&H0000FF" gives red 255, green 0, blue 0; anything unparsable gives padrao.
QColor cor_vb(const QString& texto, const QColor& padrao) {
    const QString t = texto.trimmed();
    if (t.isEmpty()) return padrao;
    if (t.startsWith(QLatin1Char('#'))) return QColor(t);
    bool ok = false;
    // Número de cor BGR (&H00BBGGRR ou decimal).
    const qlonglong n = t.startsWith(QLatin1String("&H"), Qt::CaseInsensitive)
                            ? t.mid(2).remove(QLatin1Char('&')).toLongLong(&ok, 16)
                            : t.toLongLong(&ok);
    if (!ok) return padrao;
    return QColor(n & 0xFF, (n >> 8) & 0xFF, (n >> 16) & 0xFF);
}

// Glifos da fonte normal de cada relatório para medir os textos, lidos uma vez por fonte. Ficam até o
// fim do processo (nunca destruídos: a fonte não pode sair depois do aplicativo).
TextoGlifos& glifos_medida(const FonteRelatorio& f) {
    // The hash is keyed by QFont::key(), so reports with the same name, size and style share one
    // glyph cache.
    static auto* todos = new QHash<QString, TextoGlifos*>;
    const QFont q = fonte_twips(f);
    TextoGlifos*& g = (*todos)[q.key()];
    if (!g) g = new TextoGlifos(q);
    return *g;
}

// Collects the cells of one page; alt is the normal line height rounded up, and m is the page's
// margin used for gaps and default rule height.
struct Montador {
    PaginaDesenhada pd;
    const FonteRelatorio& fonte;
    QFontMetricsF fm;
    TextoGlifos& glifos;
    double m, alt;
    Montador(const FonteRelatorio& f, double margem)
        : fonte(f), fm(fonte_twips(f)), glifos(glifos_medida(f)), m(margem), alt(std::ceil(fm.height())) {}

    CelulaDesenho& texto(double x, double y, double w, const QString& t, int alinhamento = 0,
                         double escala = 1.0) {
        CelulaDesenho c;
        c.texto = t;
        c.alinhamento = alinhamento;
        c.escala = escala;
        // Only scaled text gets its own height, measured with the scaled font.
        const double h = escala == 1.0 ? alt : std::ceil(QFontMetricsF(fonte_twips(fonte, escala)).height());
        c.ret = QRectF(x, y, w, h);
        pd.celulas << c;
        // The reference points into pd.celulas, so it is only valid until the next cell is
        // appended.
        return pd.celulas.last();
    }
    // Largura na fonte normal pelos glifos (sem a montagem de texto do Qt a cada célula).
    double mede(const QString& t) { return glifos.prepara(t) ? glifos.largura() : fm.horizontalAdvance(t); }
    // Texto que passa da largura da coluna é cortado com "…" (não invade a coluna ao lado).
    QString cabe(const QString& t, double w) {
        // Empty text or text within w stays whole; otherwise Qt elides it to w.
        if (t.isEmpty() || mede(t) <= w) return t;
        return fm.elidedText(t, Qt::ElideRight, w);
    }
    double largura(const QString& t, double escala = 1.0, bool negrito = false, bool italico = false) {
        // Only plain normal-font text uses the glyph cache; scaled, bold or italic text is
        // measured with its own font. Either way the width is rounded up.
        if (escala == 1.0 && !negrito && !italico) return std::ceil(mede(t));
        return std::ceil(QFontMetricsF(fonte_twips(fonte, escala, negrito, italico)).horizontalAdvance(t));
    }
    void regra(double x, double y, double w, double h = -1) {
        CelulaDesenho c;
        c.tipo = CelulaDesenho::Regra;
        // A negative h means the default thickness m - 5, at least 1: with m = 15 the rule is 10
        // twips high.
        c.ret = QRectF(x, y, w, h < 0 ? qMax(1.0, m - 5) : h);
        pd.celulas << c;
    }
    void faixa(double x, double y, double w, double h, const QColor& cor, int linha) {
        CelulaDesenho c;
        c.tipo = CelulaDesenho::Faixa;
        c.ret = QRectF(x, y, w, h);
        c.fundo = cor;
        c.linha = linha;
        pd.celulas << c;
    }
};
} // namespace

QString f_msg_pagina_alta(int altura_impressora, int altura_pagina) {
    return QStringLiteral("Atenção! Diminua a quantidade de linhas por página ou tamanho da letra!\n\r") +
           QStringLiteral("Tamanho da página na impressora: ") + QString::number(altura_impressora) +
           QStringLiteral("  tamanho relatório atual: ") + QString::number(altura_pagina);
}

PaginaDesenhada f_monta_pagina(const PaginaTexto& pg, const FonteRelatorio& fonte, int numero,
                               const QString& empresa) {
    // Field 6 is the gap m (default 15) and field 7 the top offset t (default 50) used throughout
    // the page.
    const double m = campo_ou(pg, 6, 15);
    const double t = campo_ou(pg, 7, 50);
    Montador mt(fonte, m);
    PaginaDesenhada& pd = mt.pd;
    pd.titulo = pg.campo(2);
    const QString retrato = pg.campo(12).trimmed();
    // Only the exact value "0" in field 12 gives landscape; empty or anything else is portrait.
    pd.retrato = retrato.isEmpty() || retrato != QLatin1String("0");
    const bool verticais =
        pg.campo(10).trimmed() == QLatin1String("1") || pg.campo(10).trimmed() == QLatin1String("15");
    const bool horizontais = pg.campo(18).trimmed() == QLatin1String("1");

    // Colunas: x e largura de cada célula de título.
    QVector<QVector<QRectF>> titulos_ret;
    double largura = 0;
    const int brancos = campo_ou(pg, 5, 0);
    // Field 5 sets a minimum page width equal to that many spaces in the normal font.
    if (brancos > 0) largura = mt.largura(QString(brancos, QLatin1Char(' ')));
    for (const QVector<TituloColuna>& linha : pg.titulos) {
        QVector<QRectF> rets;
        double x = m;
        for (const TituloColuna& c : linha) {
            // Columns start at m and are separated by m: with m = 15 and widths 1000 and 500 they
            // start at 15 and 1030, and the width grows to 1030 + 500 + 15 = 1545.
            const double w = c.largura > 0 ? c.largura : mt.largura(c.legenda) + 30;
            rets << QRectF(x, 0, w, mt.alt);
            x += w + m;
        }
        if (!rets.isEmpty()) largura = qMax(largura, rets.last().right() + m);
        titulos_ret << rets;
    }
    for (const JuncaoTitulos& j : pg.juncoes) {
        // Joins use 1-based rows and columns; any index out of range skips the join, otherwise the
        // cell in row linha1 is stretched to end where the cell in row linha2 ends.
        if (j.linha1 < 1 || j.linha1 > titulos_ret.size() || j.linha2 < 1 || j.linha2 > titulos_ret.size())
            continue;
        QVector<QRectF>& a = titulos_ret[j.linha1 - 1];
        const QVector<QRectF>& b = titulos_ret[j.linha2 - 1];
        if (j.coluna1 < 1 || j.coluna1 > a.size() || j.coluna2 < 1 || j.coluna2 > b.size()) continue;
        a[j.coluna1 - 1].setRight(b[j.coluna2 - 1].right());
    }
    if (!pg.titulos.isEmpty()) {
        // The last title row defines the body columns and their x positions.
        pd.colunas = pg.titulos.last();
        for (const QRectF& r : titulos_ret.last())
            pd.x_colunas << r.x();
    }
    pd.celulas.reserve(64 + pg.corpo.size() * (pd.colunas.size() + 2));
    const double larg_titulo = mt.largura(pd.titulo, 1.5, true, true);
    // The page is at least wide enough for the 1.5x bold italic title plus both margins and 1500
    // more twips.
    largura = qMax(largura, larg_titulo + 2 * m + 1500);
    pd.largura = largura;

    // Cabeçalho da página.
    double y = t + m + 15;
    {
        // Title centred (alignment 2); the page number goes right-aligned in a 2000-twip box at
        // the right edge, and a 15-twip rule underlines the title.
        CelulaDesenho& c = mt.texto((largura - larg_titulo) / 2, y, larg_titulo, pd.titulo, 2, 1.5);
        c.negrito = c.italico = true;
        const double baixo = c.ret.bottom();
        mt.texto(largura - m - 2000, y, 2000,
                 QStringLiteral("Pag: ") + QString::number(numero) + QStringLiteral("   "), 1);
        mt.regra((largura - larg_titulo) / 2, baixo, larg_titulo, 15);
        y = baixo + m + 15;
    }
    double esquerda_texto = m;
    const QString figura = pg.campo(14).trimmed();
    double baixo_figura = 0;
    // The figure is placed only when the file exists and its size can be read; its height is 15
    // twips per pixel capped at 1200, so a 100x40 image becomes 1500x600, and header text moves to
    // its right.
    if (!figura.isEmpty() && QFileInfo::exists(figura)) {
        const QSize s = QImageReader(figura).size();
        if (s.isValid()) {
            CelulaDesenho c;
            c.tipo = CelulaDesenho::Figura;
            c.texto = figura;
            const double h = qMin(1200.0, s.height() * 15.0);
            const double w = h * s.width() / qMax(1, s.height());
            c.ret = QRectF(m + 60, 100, w, h);
            pd.celulas << c;
            esquerda_texto = c.ret.right() + m;
            baixo_figura = c.ret.bottom() + 100;
        }
    }
    // Fields 13 and 17 are centred header lines; an empty one takes no space.
    for (int campo : {13, 17}) {
        const QString s = pg.campo(campo);
        if (s.isEmpty()) continue;
        mt.texto(esquerda_texto, y, largura - esquerda_texto - m, s, 2);
        y += mt.alt + m;
    }
    // The header continues below the figure when the figure is taller than the lines beside it.
    y = qMax(y, baixo_figura);
    mt.texto(esquerda_texto, y, largura / 2, QLatin1Char(' ') + empresa, 0);
    mt.texto(largura / 2, y, largura / 2 - m, pg.campo(16) + QStringLiteral("    "), 1);
    y += mt.alt + m;
    mt.regra(0, y, largura);
    y += m + 15;

    // Títulos das colunas.
    const double topo_titulos = y;
    mt.regra(0, y, largura);
    y += m;
    for (int i = 0; i < pg.titulos.size(); ++i) {
        for (int j = 0; j < pg.titulos[i].size(); ++j) {
            const QRectF r = titulos_ret[i][j];
            CelulaDesenho& c = mt.texto(r.x(), y, r.width(), pg.titulos[i][j].legenda, 2);
            c.fundo = CINZA;
        }
        y += mt.alt + m;
    }
    mt.regra(0, y, largura);
    y += m + 5;

    // Corpo.
    bool faixa = false;
    bool depois_regra = false;
    // Both helpers take 1-based columns; outside the range x falls back to m and the width to
    // 1500.
    const auto x_coluna = [&](int n) { return n >= 1 && n <= pd.x_colunas.size() ? pd.x_colunas[n - 1] : m; };
    const auto w_coluna = [&](int n) {
        return n >= 1 && n <= titulos_ret.value(titulos_ret.size() - 1).size()
                   ? titulos_ret.last()[n - 1].width()
                   : 1500.0;
    };
    for (int i = 0; i < pg.corpo.size(); ++i) {
        const LinhaCorpo& l = pg.corpo[i];
        const QString& k = l.tipo;
        if (k == QLatin1String("d")) {
            if (!depois_regra) faixa = !faixa;
            depois_regra = false;
            const bool cinza = !faixa;
            // A faixa começa abaixo da regra da linha anterior, que assim continua visível.
            if (cinza) mt.faixa(0, y - m / 2 + 15, largura, mt.alt + m - 15, FAIXA, i);
            // p walks l.partes: each column takes one part, plus one more for its tooltip when
            // col.dica is set, so parts and columns need not match one to one.
            int p = 0;
            for (int c = 0; c < pd.colunas.size(); ++c) {
                const TituloColuna& col = pd.colunas[c];
                const QString v = l.partes.value(p++);
                // Piece 1 of a part is the text and piece 2 an optional background colour; elided
                // text keeps the full value as its tooltip unless the column's tooltip part
                // replaces it.
                const QString inteiro = f_pedaco(v, 1);
                const QString t = mt.cabe(inteiro, w_coluna(c + 1));
                CelulaDesenho& cel = mt.texto(x_coluna(c + 1), y, w_coluna(c + 1), t, col.alinhamento);
                cel.linha = i;
                cel.coluna = c;
                if (t != inteiro) cel.dica = inteiro;
                if (!f_pedaco(v, 2).isEmpty()) cel.fundo = cor_vb(f_pedaco(v, 2), QColor());
                cel.cor = cor_vb(col.cor, Qt::black);
                if (col.dica) cel.dica = l.partes.value(p++);
            }
            y += mt.alt + m;
            // With field 18 set to "1" a thin rule sits halfway into the gap below each data line.
            if (horizontais) mt.regra(0, y - m / 2, largura, 5);
        } else if (k == QLatin1String("r")) {
            mt.regra(0, y, largura);
            y += m;
            depois_regra = true;
        } else if (k == QLatin1String("q")) {
            // A "q" line has one part: column, legend, value and an offset (piece 5) taken off the
            // column's x; the legend ends right at that x and the value runs blue to the right
            // margin.
            const QString parte = l.partes.value(0);
            const int col = f_pedaco(parte, 1).toInt();
            const double xc = x_coluna(col) - f_pedaco(parte, 5).toDouble();
            const QString legenda = f_pedaco(parte, 2);
            const double wl = mt.largura(legenda);
            mt.texto(qMax(0.0, xc - wl), y, wl, legenda, 1).linha = i;
            CelulaDesenho& v = mt.texto(xc, y, largura - xc - m, f_pedaco(parte, 3), 0);
            v.cor = Qt::blue;
            v.linha = i;
            y += mt.alt + m;
        } else if (k == QLatin1String("t")) {
            // "t" lines put each legend to the left of its column and the value in red with that
            // column's alignment.
            for (const QString& parte : l.partes) {
                const int col = f_pedaco(parte, 1).toInt();
                const QString legenda = f_pedaco(parte, 2);
                const double wl = mt.largura(legenda);
                const double xc = x_coluna(col);
                mt.texto(qMax(0.0, xc - wl - m), y, wl, legenda, 1).linha = i;
                CelulaDesenho& v =
                    mt.texto(xc, y, w_coluna(col), f_pedaco(parte, 3), pd.colunas.value(col - 1).alinhamento);
                v.cor = Qt::red;
                v.linha = i;
            }
            y += mt.alt + m;
        } else if (k == QLatin1String("p")) {
            for (const QString& parte : l.partes) {
                // "p" positions are fractions of the page width with a decimal comma: "0,5" on a
                // 12000-twip page gives x = 6000.
                const double xf =
                    largura * f_pedaco(parte, 1).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
                const QString legenda = f_pedaco(parte, 2);
                const double wl = mt.largura(legenda);
                mt.texto(qMax(0.0, xf - wl), y, wl, legenda, 1).linha = i;
                const QString valor = f_pedaco(parte, 3);
                CelulaDesenho& v = mt.texto(xf, y, mt.largura(valor) + m, valor, 0);
                v.cor = Qt::blue;
                v.linha = i;
            }
            y += mt.alt + m;
        } else if (k == QLatin1String("c")) {
            for (const QString& parte : l.partes) {
                const int col = f_pedaco(parte, 1).toInt();
                const QString texto = f_pedaco(parte, 2);
                // Piece 4 equal to "1" gives the cell the full column width and alignment;
                // otherwise it is as wide as its text plus m. A thin rule follows each "c" line.
                const bool larg = f_pedaco(parte, 4).trimmed() == QLatin1String("1");
                CelulaDesenho& v = mt.texto(x_coluna(col), y, larg ? w_coluna(col) : mt.largura(texto) + m,
                                            texto, larg ? pd.colunas.value(col - 1).alinhamento : 0);
                v.cor = cor_vb(f_pedaco(parte, 3), Qt::black);
                v.linha = i;
            }
            y += mt.alt + m;
            mt.regra(0, y - m / 2, largura, 5);
        }
    }

    // Moldura e linhas verticais.
    const double minimo = campo_ou(pg, 3, 0);
    // Field 3 is a minimum height: with y = 3000, m = 15, minimum 5000 and t = 50 the page is 5050
    // twips tall.
    const double altura = qMax(y + m, minimo) + t;
    pd.altura = altura;
    // The frame is four 15-twip rules along the page edges.
    mt.regra(0, 0, largura, 15);
    mt.regra(0, altura - 15, largura, 15);
    CelulaDesenho esq;
    esq.tipo = CelulaDesenho::Regra;
    esq.ret = QRectF(0, 0, 15, altura);
    pd.celulas << esq;
    esq.ret = QRectF(largura - 15, 0, 15, altura);
    pd.celulas << esq;
    if (verticais) {
        // Vertical lines start at the second column, halfway into the gap before its x, and run
        // from the title rule down to altura - t.
        for (int c = 1; c < pd.x_colunas.size(); ++c) {
            esq.ret = QRectF(pd.x_colunas[c] - m / 2, topo_titulos, 10, altura - t - topo_titulos);
            pd.celulas << esq;
        }
    }
    return pd;
}

namespace {
// No PDF os retângulos cheios esperam e saem juntos, por cor, num desenho só; os textos, pelos
// glifos, num lote por cor. O que espera sai antes do que vem depois e só muda de ordem com o
// que não encosta nele, então a página fica a mesma. Na tela e na impressora, tudo na ordem.
class Pendentes {
  public:
    // junta is true only for PDF; then fills and text wait in batches, otherwise pending glyphs
    // are drawn before each fill so the order is kept.
    Pendentes(QPainter& p, TextoGlifos& rapido, bool junta) : p_(p), rapido_(rapido), junta_(junta) {}
    void retangulo(const QRectF& r, const QColor& cor) {
        if (!junta_) {
            rapido_.descarrega(p_);
            p_.fillRect(r, cor);
            return;
        }
        // The new fill must cover waiting text, so everything waiting goes out first.
        if (tem_textos_ && r.intersects(area_textos_)) descarrega();
        // Um retângulo de outra cor que cruza com ele já à espera: a ordem entre os dois conta.
        bool cruza = false;
        for (const Grupo& g : std::as_const(grupos_)) {
            if (g.cor == cor || !g.area.intersects(r)) continue;
            for (const QRectF& q : g.rets)
                if (q.intersects(r)) {
                    cruza = true;
                    break;
                }
            if (cruza) break;
        }
        if (cruza) descarrega_retangulos();
        // A fill joins the group of its colour; the group's area is the union of its rectangles
        // and lets non-overlapping groups be skipped quickly.
        Grupo* mesmo = nullptr;
        for (Grupo& g : grupos_)
            if (g.cor == cor) {
                mesmo = &g;
                break;
            }
        if (!mesmo) {
            grupos_.append(Grupo{cor, {}, QRectF()});
            mesmo = &grupos_.last();
        }
        mesmo->rets << r;
        mesmo->area = mesmo->rets.size() == 1 ? r : mesmo->area.united(r);
    }
    // Texto preparado em rapido, com a linha de base em origem, ocupando ret.
    void texto(const QPointF& origem, const QColor& cor, const QRectF& ret) {
        if (!junta_) {
            rapido_.acumula(p_, origem, cor);
            return;
        }
        // A text batch holds one colour, so a change of colour sends out what is waiting.
        if (tem_textos_ && cor != cor_textos_) descarrega();
        rapido_.acumula(p_, origem, cor);
        cor_textos_ = cor;
        area_textos_ = tem_textos_ ? area_textos_.united(ret) : ret;
        tem_textos_ = true;
    }
    // Antes de um desenho que não espera: tudo o que espera sai, na ordem.
    void descarrega() {
        descarrega_retangulos();
        rapido_.descarrega(p_);
        tem_textos_ = false;
    }

  private:
    struct Grupo {
        QColor cor;
        QVector<QRectF> rets;
        QRectF area;
    };
    void descarrega_retangulos() {
        if (grupos_.isEmpty()) return;
        // NoPen so only the fill is drawn; save/restore leaves the caller's pen and brush
        // untouched.
        p_.save();
        p_.setPen(Qt::NoPen);
        for (const Grupo& g : std::as_const(grupos_)) {
            p_.setBrush(g.cor);
            p_.drawRects(g.rets.constData(), int(g.rets.size()));
        }
        p_.restore();
        grupos_.clear();
    }
    QPainter& p_;
    TextoGlifos& rapido_;
    const bool junta_;
    QVector<Grupo> grupos_;
    QRectF area_textos_;
    QColor cor_textos_;
    bool tem_textos_ = false;
};

void desenha(QPainter& p, const PaginaDesenhada& pd, const FonteRelatorio& fonte, double x, double y,
             TextoGlifos& rapido) {
    p.save();
    p.translate(x, y);
    // Batching is chosen by the paint engine type, so screen and printer painters draw in cell
    // order.
    const bool pdf = p.paintEngine() && p.paintEngine()->type() == QPaintEngine::Pdf;
    Pendentes espera(p, rapido, pdf);
    // The white page background is the first fill, under every other cell.
    espera.retangulo(QRectF(0, 0, pd.largura, pd.altura), Qt::white);
    const QFont normal = fonte_twips(fonte);
    const QFontMetricsF fm_normal(normal);
    // Offset from a cell's vertical centre to the baseline: with ascent 160 and descent 40 the
    // baseline is 60 twips below the centre.
    const double base_normal = (fm_normal.ascent() - fm_normal.descent()) / 2;
    p.setFont(normal);
    for (const CelulaDesenho& c : pd.celulas) {
        switch (c.tipo) {
        case CelulaDesenho::Regra: {
            // Uma regra nunca some: no mínimo um pixel de tela (15 twips).
            QRectF r = c.ret;
            if (r.height() < 15) r.setHeight(15);
            if (r.width() < 15) r.setWidth(15);
            espera.retangulo(r, Qt::black);
            break;
        }
        case CelulaDesenho::Faixa:
            espera.retangulo(c.ret, c.fundo);
            break;
        case CelulaDesenho::Figura: {
            // Images are drawn at once, so all that waits must come out before them.
            espera.descarrega();
            const QImage img = QImageReader(c.texto).read();
            if (!img.isNull()) p.drawImage(c.ret, img);
            break;
        }
        case CelulaDesenho::Texto: {
            // The background is filled even when the cell's text is empty.
            if (c.fundo.isValid()) espera.retangulo(c.ret, c.fundo);
            if (c.texto.isEmpty()) break;
            const bool outra = c.escala != 1.0 || c.negrito || c.italico;
            // Texto numa linha posto pela linha de base: bem mais rápido que o desenho com retângulo
            // e alinhamento (no PDF de milhares de páginas isso conta).
            if (!outra && rapido.prepara(c.texto)) {
                double x = c.ret.x();
                if (c.alinhamento != 0) {
                    const double w = rapido.largura();
                    // Alignment 1 puts the text's right edge at the cell's right; any other
                    // nonzero value centres it.
                    x = c.alinhamento == 1 ? c.ret.right() - w : c.ret.center().x() - w / 2;
                }
                espera.texto(QPointF(x, c.ret.center().y() + base_normal), c.cor, c.ret);
                break;
            }
            // Scaled, bold or italic text, or text the glyph cache cannot prepare, is drawn
            // directly after flushing what waits.
            espera.descarrega();
            p.setPen(c.cor);
            if (outra) p.setFont(fonte_twips(fonte, c.escala, c.negrito, c.italico));
            const QFontMetricsF fm_outra(outra ? p.font() : normal);
            const QFontMetricsF& m = outra ? fm_outra : fm_normal;
            double x = c.ret.x();
            if (c.alinhamento != 0) {
                const double w = m.horizontalAdvance(c.texto);
                x = c.alinhamento == 1 ? c.ret.right() - w : c.ret.center().x() - w / 2;
            }
            p.drawText(QPointF(x, c.ret.center().y() + (m.ascent() - m.descent()) / 2), c.texto);
            // The normal font is restored so the next direct text starts from it.
            if (outra) p.setFont(normal);
            break;
        }
        }
    }
    // The last batches are written before the painter state is restored.
    espera.descarrega();
    p.restore();
}
} // namespace

void desenha_pagina(QPainter& p, const PaginaDesenhada& pd, const FonteRelatorio& fonte, double x, double y) {
    // A glyph cache is made for this call only and shared by all its cells.
    TextoGlifos rapido(fonte_twips(fonte));
    desenha(p, pd, fonte, x, y, rapido);
}

namespace {
FontePaginasLidas lidas(const FontePaginas& paginas) {
    // The returned function keeps a reference to paginas, so it may only be used while that
    // argument is alive, as in the calls below.
    return [&paginas](PaginaTexto& pg) {
        QString texto;
        if (!paginas(texto)) return false;
        pg = le_pagina(texto);
        return true;
    };
}
} // namespace

QString imprime_paginas(QPagedPaintDevice& d, const FontePaginas& paginas, const FonteRelatorio& fonte,
                        const QString& empresa) {
    return imprime_paginas(d, lidas(paginas), fonte, empresa);
}

QString imprime_paginas(QPagedPaintDevice& d, const FontePaginasLidas& paginas, const FonteRelatorio& fonte,
                        const QString& empresa) {
    QPainter p;
    PaginaTexto pagina;
    int numero = 0;
    TextoGlifos rapido(fonte_twips(fonte)); // os glifos lidos valem para a execução toda
    while (paginas(pagina)) {
        const PaginaDesenhada pd = f_monta_pagina(pagina, fonte, numero + 1, empresa);
        // Orientação de cada página: retrato ou paisagem conforme o relatório.
        if (numero == 0) {
            d.setPageOrientation(pd.retrato ? QPageLayout::Portrait : QPageLayout::Landscape);
            if (!p.begin(&d)) return QStringLiteral("Não foi possível iniciar a impressão.");
        } else {
            d.newPage();
        }
        ++numero;
        // Each page resets the transform before f_pintor_twips maps it to twips, so the previous
        // page's margin and scale do not pile up.
        p.resetTransform();
        f_pintor_twips(p, d);
        const double largura = f_largura_pagina_twips(d);
        const double altura = f_altura_pagina_twips(d);
        // A page taller than the device stops the whole run after a message, returning "tamanho".
        if (pd.altura > altura) {
            msg_info(f_msg_pagina_alta(qRound(altura), qRound(pd.altura)));
            p.end();
            return QStringLiteral("tamanho");
        }
        // O PDF não tem margem de papel: 1 cm em volta, reduzindo a página quando ela não cabe.
        const double margem = f_e_pdf(d) ? MARGEM_PDF_TWIPS : 0.0;
        const double util_l = largura - 2 * margem, util_a = altura - 2 * margem;
        // Mais larga que o papel: reduz para caber (o texto continua legível e nada se perde).
        double escala = 1.0;
        // A page 20000 twips wide on 11000 usable gets scale 0.55; if its height at that scale is
        // still too tall, the height sets the scale.
        if (pd.largura > util_l) escala = util_l / pd.largura;
        if (pd.altura * escala > util_a) escala = util_a / pd.altura;
        p.translate(margem, margem);
        p.scale(escala, escala);
        // Centred horizontally in scaled units: usable width 11000, page 9000 and scale 1 give x =
        // 1000.
        desenha(p, pd, fonte, qMax(0.0, (util_l / escala - pd.largura) / 2), 0, rapido);
    }
    if (p.isActive()) p.end();
    // A source that gives no page at all yields a message instead of "".
    return numero == 0 ? QStringLiteral("Nenhuma página para imprimir.") : QString();
}

QString grava_paginas_pdf(const QString& caminho, bool paisagem, const FontePaginas& paginas,
                          const FonteRelatorio& fonte, const QString& empresa) {
    return grava_paginas_pdf(caminho, paisagem, lidas(paginas), fonte, empresa);
}

QString grava_paginas_pdf(const QString& caminho, bool paisagem, const FontePaginasLidas& paginas,
                          const FonteRelatorio& fonte, const QString& empresa) {
    // The output file is opened first; on success, after the run and termina(), troca() gives the
    // final result.
    ArquivoSaida saida(caminho);
    QString e = saida.abre();
    if (!e.isEmpty()) return e;
    {
        auto pdf = f_pdf(saida.dispositivo(), PedidoImpressao{QString(), paisagem, Papel::A4});
        e = imprime_paginas(*pdf, paginas, fonte, empresa);
    }
    if (!e.isEmpty()) return e;
    e = saida.termina();
    return e.isEmpty() ? saida.troca() : e;
}
