/*
 * Paints a boleto onto any QPainter in twips coordinates and sends one or more of them to a PDF,
 * an image or a printer. desenha_boleto draws the upper receipt, the PIX block and the lower
 * compensation slip through a Pintor. The Pintor reuses cached fonts, collects lines, and defers
 * reusable glyph runs until descarrega paints them in one pass. The interleaved bar code built by
 * f_elementos_i25 is drawn last. Fonts, glyph sets and images live in process-wide static caches
 * keyed by size and weight or by file path. Printing goes through a replaceable ImpressoraBoleto
 * kept in a static slot, and falls back to imprime_boleto_impressora.
 */
#include "collection/telas/boleto_desenho.h"

#include "collection/telas/pix_desenho.h"

#include "base/globais.h"
#include "base/rotinas_texto.h"
#include "ui/impressora.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QDateTime>
#include <QFileInfo>
#include <QPainter>
#include <QPrinter>
#include <QVarLengthArray>

namespace {
// Each entry has five characters, an uppercase letter marking a wide element and a lowercase one a
// narrow element. f_elementos_i25 indexes the table by the digit's value.
const char* const PADROES[10] = {"ppPPp", "PpppP", "pPppP", "PPppp", "ppPpP",
                                 "PpPpp", "pPPpp", "pppPP", "PppPp", "pPpPp"};

ImpressoraBoleto& impressora_instalada() {
    // The slot is created on first use, starts default-constructed, and keeps whatever
    // instala_impressora_boleto last stored for the rest of the process.
    static ImpressoraBoleto i;
    return i;
}

// Tamanhos de fonte em twips (pontos × 20), para escalar com o pintor.
enum Tamanho { Legenda = 120, Normal = 165, Doze = 240, VinteQuatro = 480 };

// Fontes do boleto (tamanho em twips e negrito) com a subida da linha, feitas uma vez.
struct FonteBoleto {
    QFont fonte;
    QFontMetricsF medidas{QFont()};
};
const FonteBoleto& fonte_boleto(int tamanho, bool negrito) {
    static QHash<int, FonteBoleto> fontes;
    // Doubling the size and adding the weight bit gives one key per pair. For example, (165, bold)
    // becomes 331 and (165, normal) becomes 330, so they never collide.
    const int chave = tamanho * 2 + (negrito ? 1 : 0);
    auto it = fontes.find(chave);
    if (it == fontes.end()) {
        QFont f(QStringLiteral("Arial"));
        f.setStyleHint(QFont::SansSerif);
        // The pixel size is set to the twips value itself, because the painter's transform scales
        // twips to the device. For example, Normal, 165, renders as 8.25 pt once scaled.
        f.setPixelSize(tamanho);
        f.setBold(negrito);
        it = fontes.insert(chave, FonteBoleto{f, QFontMetricsF(f)});
    }
    return *it;
}

// Glifos de cada fonte do boleto, com os rótulos fixos montados uma vez por execução. Ficam até o
// fim do processo (nunca destruídos: a fonte não pode sair depois do aplicativo).
TextoGlifos& glifos_boleto(int tamanho, bool negrito) {
    static auto* todos = new QHash<int, TextoGlifos*>;
    const int chave = tamanho * 2 + (negrito ? 1 : 0);
    // Taking a reference to the map slot inserts a null pointer on the first lookup. The next line
    // then fills that slot, so each key is built only once.
    TextoGlifos*& g = (*todos)[chave];
    if (!g) g = new TextoGlifos(fonte_boleto(tamanho, negrito).fonte);
    return *g;
}

// Figura lida uma vez por arquivo (e de novo quando ele muda): no PDF a mesma imagem entra uma vez.
QImage figura_boleto(const QString& arquivo) {
    struct Lida {
        QDateTime alterado;
        QImage imagem;
    };
    static auto* lidas = new QHash<QString, Lida>;
    // A missing file gives an invalid date and a null image. Because the image stays null, every
    // later call tries to read the file again.
    const QDateTime alterado = QFileInfo(arquivo).lastModified();
    Lida& l = (*lidas)[arquivo];
    if (l.imagem.isNull() || l.alterado != alterado) l = Lida{alterado, QImage(arquivo)};
    return l.imagem;
}

class Pintor {
  public:
    // The Pintor only borrows the painter; the caller must keep it alive and call descarrega
    // before ending the page, or the collected lines and glyphs are lost.
    explicit Pintor(QPainter& p) : p_(p) {}
    // Texto com o canto de cima à esquerda em x, y; com largura, alinhado na caixa. fixo: rótulo
    // que se repete em todo boleto (montado uma vez).
    void texto(int x, int y, const QString& t, int tamanho = Normal, bool negrito = false, int largura = 0,
               int altura = 0, Qt::Alignment alinhamento = Qt::AlignLeft, bool fixo = false) {
        Q_UNUSED(altura);
        // Empty text draws nothing and changes no font state, so optional fields of the boleto can
        // be passed unchecked.
        if (t.isEmpty()) return;
        const FonteBoleto& f = fonte_boleto(tamanho, negrito);
        TextoGlifos& g = glifos_boleto(tamanho, negrito);
        // When the glyph set accepts the text, it is queued with the pen color of this moment.
        // That lets a later pen change, such as the green homepage, still apply to deferred text.
        // Each set is recorded once, so descarrega flushes it once.
        if (g.prepara(t, fixo)) {
            g.acumula(p_, QPointF(esquerda(x, largura, alinhamento, g.largura()), y + f.medidas.ascent()),
                      p_.pen().color());
            if (!usados_.contains(&g)) usados_ << &g;
            return;
        }
        // The font is switched only when it differs from the last one set through this Pintor.
        // Consecutive texts in the same style skip setFont.
        if (atual_ != &f) {
            p_.setFont(f.fonte);
            atual_ = &f;
        }
        // The text is measured only when a box width and a non-left alignment make it matter.
        // Otherwise w stays 0 and is ignored by esquerda.
        const qreal w = largura > 0 && alinhamento != Qt::AlignLeft ? f.medidas.horizontalAdvance(t) : 0;
        p_.drawText(QPointF(esquerda(x, largura, alinhamento, w), y + f.medidas.ascent()), t);
    }
    void rotulo(int x, int y, const QString& t, int tamanho = Legenda) {
        texto(x, y, t, tamanho, false, 0, 0, Qt::AlignLeft, true);
    }
    void legenda(int x, int y, const QString& t) { rotulo(x, y, t); }
    void direita(int x, int y, int largura, const QString& t, bool negrito = false) {
        // Right-aligned values always use the Normal size. The height of 180 passed here is not
        // used by texto.
        texto(x, y, t, Normal, negrito, largura, 180, Qt::AlignRight);
    }
    // As linhas saem juntas, num desenho só, em descarrega.
    void linha(int x1, int y1, int x2, int y2) { linhas_ << QLine(x1, y1, x2, y2); }
    void figura(int x, int y, int w, int h, const QString& arquivo) {
        if (arquivo.isEmpty()) return;
        const QImage img = figura_boleto(arquivo);
        if (!img.isNull()) p_.drawImage(QRect(x, y, w, h), img);
    }
    // Desenha as linhas e os textos juntados.
    void descarrega() {
        // All queued lines go out in a single drawLines call with the current pen. The lists are
        // then cleared, so a second descarrega draws nothing twice.
        if (!linhas_.isEmpty()) p_.drawLines(linhas_);
        linhas_.clear();
        for (TextoGlifos* g : std::as_const(usados_))
            g->descarrega(p_);
        usados_.clear();
    }

  private:
    static qreal esquerda(int x, int largura, Qt::Alignment alinhamento, qreal w) {
        // For example, right alignment at x 9840 with a width of 1065 and text 500 wide starts at
        // 9840 + 1065 - 500 = 10405. Centering at x 2520 with a width of 1290 and text 600 wide
        // starts at 2520 + 345 = 2865.
        if (largura <= 0 || alinhamento == Qt::AlignLeft) return x;
        return alinhamento == Qt::AlignRight ? x + largura - w : x + (largura - w) / 2;
    }
    QPainter& p_;
    const FonteBoleto* atual_ = nullptr;
    QVector<QLine> linhas_;
    QVarLengthArray<TextoGlifos*, 8> usados_;
};

const QString INSTRUCOES = QStringLiteral(
    "Instruções (Todas as informações deste boleto são de exclusiva responsabilidade do beneficiário.)");

// Parte de cima: o bloco da esquerda abaixo do beneficiário desce DESCE_SUP para caber o endereço.
constexpr int DESCE_SUP = 200;

void parte_de_cima(Pintor& d, const Boleto& b) {
    // Only rows from 1500 up to, but not including, 3720 move. For example, y(1500) gives 1700,
    // y(2130) gives 2330, and y(3720) stays 3720, so the right-hand column and everything below
    // are unaffected.
    const auto y = [](int v) { return v >= 1500 && v < 3720 ? v + DESCE_SUP : v; };
    d.texto(780, 480, b.banco_nome, Normal, true);
    d.texto(2520, 270, b.banco_codigo, VinteQuatro, true, 1290, 435, Qt::AlignHCenter);
    d.rotulo(8550, 450, QStringLiteral("Recibo do Pagador"), Doze);
    d.legenda(90, 750, QStringLiteral("Local de Pagamento"));
    d.texto(1470, 780, b.local_sup[0], Normal, false, 6015, 195);
    d.texto(2280, 960, b.local_sup[1]);
    d.legenda(90, 1170, QStringLiteral("Beneficiário"));
    d.texto(120, 1290, b.cedente);
    d.texto(120, 1480, b.cedente_endereco);
    d.figura(9060, 1410, 870, 870, b.logo_empresa);
    d.legenda(90, y(1500), QStringLiteral("Data do Documento"));
    d.texto(450, y(1620), b.data_documento);
    d.legenda(2070, y(1500), QStringLiteral("Num. do Documento"));
    d.legenda(3960, y(1500), QStringLiteral("Espécie Doc."));
    d.texto(4320, y(1620), b.especie);
    d.legenda(5250, y(1500), QStringLiteral("Aceite"));
    d.rotulo(5640, y(1620), QStringLiteral("N"), Normal);
    d.legenda(6150, y(1500), QStringLiteral("Data do Processamento"));
    d.texto(6510, y(1620), b.data_documento);
    d.legenda(120, y(1810), QStringLiteral("Uso do Banco"));
    d.legenda(2070, y(1810), QStringLiteral("Carteira"));
    d.texto(2280, y(1950), b.carteira);
    d.legenda(2940, y(1810), QStringLiteral("Espécie"));
    d.rotulo(3240, y(1950), QStringLiteral("R$"), Normal);
    d.legenda(3960, y(1810), QStringLiteral("Quantidade"));
    d.legenda(6150, y(1810), QStringLiteral("Valor"));
    d.legenda(90, y(2160), INSTRUCOES);
    const int larg[3] = {5235, 5565, 7185};
    for (int i = 0; i < 3; ++i)
        d.texto(180, y(2370 + 240 * i), b.instrucao_sup[i], Normal, false, larg[i], 180);
    // This column and the message block use raw coordinates, not y(), because they sit at or below
    // 3720 and must not shift.
    d.legenda(8160, 3720, QStringLiteral("Vencimento"));
    d.direita(9840, 3840, 1065, b.vencimento, true);
    d.legenda(8160, 4050, QStringLiteral("Agência/Código do Beneficiário"));
    d.direita(9540, 4140, 1365, b.agencia_conta);
    d.legenda(8190, 4350, QStringLiteral("Nosso Número"));
    d.direita(9360, 4440, 1545, b.nosso_numero);
    d.legenda(8190, 4650, QStringLiteral("(=) Valor do Documento"));
    d.direita(9660, 4740, 1275, b.valor, true);
    d.legenda(8190, 4950, QStringLiteral("(-) Desconto/Abatimento"));
    d.legenda(8190, 5580, QStringLiteral("(+) Mora/Multa"));
    d.legenda(8190, 6150, QStringLiteral("(=) Valor Cobrado"));
    d.figura(90, 3870, 1365, 975, b.logo_cliente);
    d.texto(1980, 3900, b.cabecalho_mensagem, Normal, false, 6015, 210);
    for (int n = 0; n < 6; ++n)
        d.texto(1980, 4170 + 270 * n, b.mensagem[n], Normal, false, 6015, 210);
    d.legenda(120, 6450, QStringLiteral("Pagador"));
    d.texto(7020, 6480, b.etiqueta_conta, Legenda);
    // The pagador block's left edge comes from the boleto data instead of a constant, so the
    // caller decides where the address lines start.
    const int x = b.esquerda_endereco;
    d.texto(x, 6510, b.sacado_ac);
    d.texto(x, 6720, b.sacado_nome);
    d.texto(x, 6930, b.sacado_endereco);
    d.texto(x, 7140, b.sacado_cep);
    d.legenda(9720, 6510, QStringLiteral("CPF/CNPJ"));
    d.direita(9420, 6690, 1470, b.documento_sup);
    d.legenda(9840, 6960, QStringLiteral("Código de Baixa"));
    d.direita(9210, 7140, 1695, b.nosso_numero);
    d.legenda(120, 7380, QStringLiteral("Sacador/Avalista"));
    d.legenda(7920, 8070, QStringLiteral("Autenticação mecânica - Ficha de Compensação"));
    d.legenda(10545, 8160, QStringLiteral("dobre"));

    for (int v : {750, 6450, 7350})
        d.linha(60, v, 10970, v);
    d.linha(60, 8250, 10500, 8250);
    for (int v : {1170, 1500, 1810, 2130})
        d.linha(60, y(v), 8130, y(v));
    for (int v : {3720, 4050, 4350, 4650, 4950, 5250, 5550, 5850, 6150})
        d.linha(8130, v, 10970, v);
    // The vertical divider is split at 3720, so the shifted left block and the fixed right column
    // meet at the same row.
    d.linha(8115, 750, 8115, 3720);
    d.linha(8115, 3720, 8115, 6450);
    for (int xv : {2010, 3900, 5160, 6090})
        d.linha(xv, y(1520), xv, y(1830));
    for (int xv : {2010, 2880, 3900, 6090})
        d.linha(xv, y(1830), xv, y(2130));
    for (int xv : {2430, 3900})
        d.linha(xv, 240, xv, 770);
}

// Parte de baixo (ficha de compensação): ALTURA_EXTRA a mais que o desenho de origem, 200 twips
// para o endereço do beneficiário e o resto para o sacador/avalista, com 100 mm de altura.
int yi(int v) {
    // Rows from 9560 drop by 200, and rows from 12500 drop by a further BOLETO_ALTURA_EXTRA - 200.
    // For example, yi(9500) gives 9500, yi(9750) gives 9950, and yi(12570) gives 12570 +
    // BOLETO_ALTURA_EXTRA.
    return v + (v >= 9560 ? 200 : 0) + (v >= 12500 ? BOLETO_ALTURA_EXTRA - 200 : 0);
}

void parte_de_baixo(Pintor& d, const Boleto& b) {
    d.texto(660, 8760, b.banco_nome, Normal, true);
    d.texto(2340, 8550, b.banco_codigo, VinteQuatro, true, 1290, 435, Qt::AlignHCenter);
    d.texto(4020, 8700, b.linha_digitavel, Doze, false, 6825, 285);
    d.legenda(90, 9030, QStringLiteral("Local de Pagamento"));
    d.texto(1440, 9060, b.local_inf[0], Normal, false, 6015, 180);
    d.texto(2130, 9240, b.local_inf[1]);
    d.legenda(8160, 9030, QStringLiteral("Vencimento"));
    d.direita(9810, 9240, 1095, b.vencimento, true);
    d.legenda(90, 9450, QStringLiteral("Beneficiário"));
    d.texto(120, 9570, b.cedente);
    d.texto(120, 9750, b.cedente_endereco);
    d.legenda(8160, 9450, QStringLiteral("Agência/Código do Beneficiário"));
    d.direita(9540, 9540, 1365, b.agencia_conta);
    d.legenda(90, yi(9750), QStringLiteral("Data do Documento"));
    d.texto(420, yi(9870), b.data_documento);
    d.legenda(2070, yi(9750), QStringLiteral("Num. do Documento"));
    d.legenda(3990, yi(9750), QStringLiteral("Espécie Doc."));
    d.texto(4350, yi(9870), b.especie);
    d.legenda(5220, yi(9750), QStringLiteral("Aceite"));
    d.rotulo(5640, yi(9870), QStringLiteral("N"), Normal);
    d.legenda(6150, yi(9750), QStringLiteral("Data do Processamento"));
    d.texto(6510, yi(9870), b.data_documento);
    d.legenda(8160, yi(9750), QStringLiteral("Nosso Número"));
    d.direita(9360, yi(9840), 1545, b.nosso_numero);
    d.legenda(90, yi(10050), QStringLiteral("Uso do Banco"));
    d.legenda(2040, yi(10050), QStringLiteral("Carteira"));
    d.texto(2280, yi(10170), b.carteira);
    d.legenda(2940, yi(10050), QStringLiteral("Espécie"));
    d.rotulo(3270, yi(10170), QStringLiteral("R$"), Normal);
    d.legenda(3990, yi(10050), QStringLiteral("Quantidade"));
    d.legenda(6150, yi(10050), QStringLiteral("Valor"));
    d.legenda(8160, yi(10050), QStringLiteral("(=) Valor do Documento"));
    d.direita(9630, yi(10140), 1275, b.valor, true);
    d.legenda(90, yi(10380), INSTRUCOES);
    const int larg[3] = {5235, 5565, 7185};
    for (int i = 0; i < 3; ++i)
        d.texto(150, yi(10560 + 210 * i), b.instrucao_inf[i], Normal, false, larg[i], 180);
    d.legenda(8160, yi(10350), QStringLiteral("(-) Desconto/Abatimento"));
    d.legenda(8160, yi(10950), QStringLiteral("(+) Mora/Multa"));
    d.legenda(8160, yi(11550), QStringLiteral("(=) Valor Cobrado"));
    d.legenda(90, yi(11850), QStringLiteral("Pagador"));
    d.texto(720, yi(11910), b.sacado_nome, Normal, false, 5235, 180);
    d.texto(720, yi(12120), b.sacado_endereco, Normal, false, 4365, 180);
    d.texto(720, yi(12330), b.sacado_cep, Normal, false, 7185, 180);
    // "auto, right": o texto termina na borda direita da caixa que começa em 8940.
    d.direita(8940, yi(11910), 2000, b.documento_inf);
    d.direita(9150, yi(12210), 1755, b.nosso_numero);
    d.legenda(8790, yi(12420), QStringLiteral("Código de Baixa"));
    // Subtracting 120 after the shift lifts this caption above the 12570 rule, while the
    // authentication caption on the same row stays on it.
    d.legenda(90, yi(12570) - 120, QStringLiteral("Sacador/Avalista"));
    d.legenda(7950, yi(12570), QStringLiteral("Autenticação mecânica - Ficha de Compensação"));
    d.legenda(10650, yi(13500), QStringLiteral("corte"));

    d.linha(2250, 8520, 2250, 9050);
    d.linha(3720, 8520, 3720, 9050);
    for (int v : {9030, 9450, 11850, 12570})
        d.linha(60, yi(v), 10970, yi(v));
    for (int v : {9750, 10050, 10350})
        d.linha(60, yi(v), 11000, yi(v));
    for (int v : {10650, 10950, 11250, 11550})
        d.linha(8100, yi(v), 10970, yi(v));
    // The divider starts at the unshifted 9030 and ends at the shifted 11820, so it stretches with
    // the extra height of the middle rows.
    d.linha(8100, 9030, 8100, yi(11820));
    for (int xv : {2010, 3900, 5160, 6090})
        d.linha(xv, yi(9750), xv, yi(10050));
    for (int xv : {2010, 2880, 3900, 6090})
        d.linha(xv, yi(10050), xv, yi(10350));
    d.linha(90, yi(13590), 10600, yi(13590));
    d.linha(120, yi(13680), 780, yi(13680));
}
} // namespace

QString f_elementos_i25(const QString& digitos) {
    // An empty or odd-length string, or any non-digit found in a pair, gives an empty result,
    // which desenha_barras treats as nothing to draw.
    if (digitos.isEmpty() || digitos.size() % 2 != 0) return {};
    QString e = QStringLiteral("pbpb");
    for (int i = 0; i < digitos.size(); i += 2) {
        if (!digitos[i].isDigit() || !digitos[i + 1].isDigit()) return {};
        // In each pair, the first digit's pattern gives the five bars and the second digit's
        // pattern gives the five spaces between them. A 'p' in the space pattern becomes a narrow
        // space 'b' and a 'P' becomes a wide space 'B'.
        const char* barra = PADROES[digitos[i].digitValue()];
        const char* espaco = PADROES[digitos[i + 1].digitValue()];
        for (int k = 0; k < 5; ++k) {
            e += QLatin1Char(barra[k]);
            e += QLatin1Char(espaco[k] == 'p' ? 'b' : 'B');
        }
    }
    // With the start and stop groups, the length is 4 + 10 per pair + 3. For example, "0123"
    // yields 4 + 20 + 3 = 27 elements.
    return e + QStringLiteral("Pbp");
}

int desenha_barras(QPainter& p, const QString& digitos, const QString& descritor, int altura_boleto) {
    const QString elementos = f_elementos_i25(digitos);
    // No bars are drawn and 0 is returned unless the digits encode and field 10 of the descriptor
    // names "25 intercalado".
    if (elementos.isEmpty() || !f_campo(descritor, 10).contains(QLatin1String("25 intercalado"))) return 0;
    int modulo = f_campo(descritor, 4).toInt();
    // Module values 8, 15 and 16 are all drawn as 15. Any other value from field 4 is used as
    // given.
    if (modulo == 8 || modulo == 15 || modulo == 16) modulo = 15;
    const int altura = f_campo(descritor, 5).toInt();
    const int topo = f_campo(descritor, 2).toInt() + altura_boleto - 1650 + altura;
    const int inicio = f_campo(descritor, 3).toInt();
    int x = inicio;
    for (QChar e : elementos) {
        // Wide elements are three modules wide and narrow ones one module. With a module of 15,
        // that gives 45 and 15 twips.
        const int largura = (e == QLatin1Char('P') || e == QLatin1Char('B') ? 3 : 1) * modulo;
        const bool barra = e == QLatin1Char('p') || e == QLatin1Char('P');
        // Spaces are painted white as well as bars black, so the strip is solid even over earlier
        // drawing.
        p.fillRect(QRect(x, topo, largura, altura), barra ? Qt::black : Qt::white);
        x += largura;
    }
    // The result is the total width drawn. For example, 27 elements with eight wide ones at a
    // module of 15 give 8×45 + 19×15 = 645.
    return x - inicio;
}

void desenha_boleto(QPainter& p, const Boleto& b) {
    // The painter state is saved and restored around the whole drawing, so pen and font changes
    // made here do not leak to the caller's page.
    p.save();
    // The whole boleto area is filled white first, so the output is the same whatever the page
    // already held.
    p.fillRect(QRect(0, 0, BOLETO_LARGURA, BOLETO_ALTURA), Qt::white);
    p.setPen(QPen(Qt::black, 15));
    Pintor d(p);
    parte_de_cima(d, b);
    // Marcas de dobra.
    p.fillRect(QRect(0, 2910, 75, 45), Qt::black);
    p.fillRect(QRect(0, 8940, 75, 45), Qt::black);
    // Página da empresa: Arial 12 negrito, verde escuro.
    p.setPen(QColor(0, 100, 0));
    d.texto(8250, 2670, b.homepage, Doze, true, 2730, 285);
    p.setPen(QPen(Qt::black, 15));
    // PIX no espaço livre do recibo do sacado, abaixo de "Recibo do Sacado".
    if (!b.pix.isEmpty()) {
        d.legenda(8250, 780, QStringLiteral("Pague com PIX (QR ou copia e cola)"));
        desenha_pix(p, b.pix, 8220, 900, 1620, QRect(9870, 960, 1230, 1600));
    }
    parte_de_baixo(d, b);
    // The batched lines and deferred glyphs from both halves and the homepage must be flushed
    // before the bars and before restore, while the painter is still in its boleto state.
    d.descarrega();
    desenha_barras(p, b.barras);
    p.restore();
}

namespace {
// Boletos, um por página, numa saída (PDF ou impressora): "" ou o erro.
QString boletos_na_saida(SaidaPaginas& saida, const QList<Boleto>& boletos) {
    for (const Boleto& b : boletos) {
        // Each boleto gets its own page. A null painter stops the loop and returns the output's
        // error, and the boletos already drawn are not rolled back.
        QPainter* p = saida.pagina();
        if (!p) return saida.erro();
        // Shifting by the left margin lets desenha_boleto keep drawing from x 0.
        p->translate(BOLETO_MARGEM_ESQ, 0);
        desenha_boleto(*p, b);
    }
    return saida.termina();
}
} // namespace

QString f_boletos_pdf(const QList<Boleto>& boletos, const QString& arquivo) {
    // An empty list returns the "no data" message without creating the PDF output.
    if (boletos.isEmpty()) return QStringLiteral("Não encontrado dados para o processamento !!!");
    SaidaPaginas pdf = SaidaPaginas::pdf(arquivo, PedidoImpressao{}, QStringLiteral("Boletos"));
    const QString e = boletos_na_saida(pdf, boletos);
    // A drawing error is returned as is. On success, the result is whatever pdf.troca() gives.
    return e.isEmpty() ? pdf.troca() : e;
}

QImage f_imagem_boleto(const Boleto& b, int dpi) {
    // The image has the boleto's twips size and is rendered at the requested dpi by the same
    // desenha_boleto used for PDF and printing.
    return f_imagem_twips(QSizeF(BOLETO_LARGURA, BOLETO_ALTURA), dpi,
                          [&b](QPainter& p) { desenha_boleto(p, b); });
}

// A impressora do usuário (g_impressora), A4 retrato, origem no canto imprimível.
QString imprime_boleto_impressora(const Boleto& b) {
    const QStringList instaladas = f_impressoras_instaladas();
    if (instaladas.isEmpty()) return QStringLiteral("Nenhuma impressora instalada.");
    const QString nome = g_impressora.trimmed();
    // An empty printer name skips the installed-name check and lets f_impressora_usuario pick the
    // printer. A name that is set but not installed fails with that name in the message.
    if (!nome.isEmpty() && !instaladas.contains(nome))
        return QStringLiteral("Não foi possível usar a impressora ") + nome;
    SaidaPaginas impressora = SaidaPaginas::impressora(
        f_impressora_usuario(QPageSize(QPageSize::A4), QStringLiteral("Boleto"), false));
    // A single boleto is sent as a one-item list through the same page loop as the PDF.
    return boletos_na_saida(impressora, {b});
}

void instala_impressora_boleto(ImpressoraBoleto impressora) {
    // The given printer route replaces the previous one for every later call of
    // f_impressora_boleto.
    impressora_instalada() = std::move(impressora);
}

ImpressoraBoleto f_impressora_boleto() {
    // If no route was installed, or the installed one tests false, callers get
    // imprime_boleto_impressora wrapped in an ImpressoraBoleto.
    return impressora_instalada() ? impressora_instalada() : ImpressoraBoleto(imprime_boleto_impressora);
}
