#include "ui/impressora.h"

#include "base/globais.h"
#include "db/config_impressao.h"
#include "base/progresso.h"
#include "base/dialogo.h"
#include "base/arquivo_saida.h"

#include <QGlyphRun>
#include <QHash>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRawFont>
#include <QTextDocument>
#include <array>
#include <optional>

namespace {
struct Teste {
    QStringList nomes;
    QString pdf;
};
std::optional<Teste>& teste() {
    static std::optional<Teste> t;
    return t;
}

QPageSize tamanho(Papel p) {
    return QPageSize(p == Papel::Legal ? QPageSize::Legal : QPageSize::A4);
}

int resolucao(const QString& qualidade) {
    switch (f_qualidade_impressao(qualidade)) {
    case -1:
        return 150;
    case -2:
        return 300;
    case -4:
        return 1200;
    default:
        return 600;
    }
}
} // namespace

void f_pintor_twips(QPainter& pintor, const QPaintDevice& d) {
    pintor.scale(f_twips_disp(1, d.logicalDpiX()), f_twips_disp(1, d.logicalDpiY()));
}

bool f_e_pdf(const QPagedPaintDevice& d) {
    return dynamic_cast<const QPdfWriter*>(&d) != nullptr;
}

double f_largura_pagina_twips(const QPagedPaintDevice& d) {
    return f_disp_twips(d.width(), d.logicalDpiX());
}

double f_altura_pagina_twips(const QPagedPaintDevice& d) {
    return f_disp_twips(d.height(), d.logicalDpiY());
}

QStringList f_impressoras_instaladas() {
    if (teste()) return teste()->nomes;
    return QPrinterInfo::availablePrinterNames();
}

bool f_tem_impressora() {
    return !f_impressoras_instaladas().isEmpty();
}

void instala_impressoras_teste(const QStringList& nomes, const QString& pdf_saida) {
    teste() = Teste{nomes, pdf_saida};
}

void remove_impressoras_teste() {
    teste().reset();
}

std::unique_ptr<QPrinter> f_impressora(const PedidoImpressao& pedido) {
    const QStringList nomes = f_impressoras_instaladas();
    if (nomes.isEmpty()) {
        msg_info(QStringLiteral("Não existe impressoras definidas"));
        return nullptr;
    }
    const ConfigImpressao c = f_config_impressao(pedido.tipo);
    auto imp = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (teste()) {
        imp->setOutputFormat(QPrinter::PdfFormat);
        imp->setOutputFileName(teste()->pdf);
        imp->setPrinterName(QString());
    } else if (nomes.contains(c.impressora)) {
        imp->setPrinterName(c.impressora);
    }
    imp->setResolution(resolucao(c.qualidade));
    const bool orientacao =
        imp->setPageOrientation(pedido.paisagem ? QPageLayout::Landscape : QPageLayout::Portrait);
    const bool papel = imp->setPageSize(tamanho(pedido.papel));
    if (!orientacao || !papel || !imp->isValid()) {
        const QString nome = teste() ? nomes.value(0) : imp->printerName();
        msg_info(QStringLiteral("Por favor, verifique a impressora ") + nome + QLatin1Char('\r') +
                 QStringLiteral(
                     "Acesse a tela de configurações no Menu Cadastro/Configurações e clique em salvar") +
                 QLatin1Char('\r') + QStringLiteral("se o error persistir entre em contato com :") +
                 QLatin1Char('\r') + g_suporte);
    }
    imp->setFullPage(true);
    return imp;
}

namespace {
// A impressora do usuário (g_impressora) quando instalada, senão a padrão; nos testes, o PDF.
std::unique_ptr<QPrinter> impressora_do_usuario(const QString& documento) {
    auto imp = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (teste()) {
        imp->setOutputFormat(QPrinter::PdfFormat);
        imp->setOutputFileName(teste()->pdf);
    } else {
        const QString nome = g_impressora.trimmed();
        if (!nome.isEmpty() && QPrinterInfo::printerInfo(nome).printerName() == nome)
            imp->setPrinterName(nome);
    }
    if (!documento.isEmpty()) imp->setDocName(documento);
    return imp;
}
} // namespace

std::unique_ptr<QPrinter> f_impressora_usuario(const QPageSize& papel, const QString& documento,
                                               bool pagina_inteira) {
    auto imp = impressora_do_usuario(documento);
    imp->setPageLayout(QPageLayout(papel, QPageLayout::Portrait, QMarginsF()));
    imp->setFullPage(pagina_inteira);
    return imp;
}

bool f_tem_impressora_usuario() {
    if (teste()) return !teste()->nomes.isEmpty();
    return !QPrinterInfo::printerInfo(g_impressora).isNull() || !QPrinterInfo::defaultPrinter().isNull();
}

namespace {
std::unique_ptr<QPdfWriter> prepara_pdf(std::unique_ptr<QPdfWriter> pdf, const PedidoImpressao& pedido) {
    // Uma unidade do PDF por twip: o pintor em twips fica sem escala.
    pdf->setResolution(static_cast<int>(TWIPS_POR_POLEGADA));
    pdf->setPageLayout(QPageLayout(tamanho(pedido.papel),
                                   pedido.paisagem ? QPageLayout::Landscape : QPageLayout::Portrait,
                                   QMarginsF()));
    pdf->setCreator(QStringLiteral("QUANTARA"));
    return pdf;
}
} // namespace

std::unique_ptr<QPdfWriter> f_pdf(const QString& caminho, const PedidoImpressao& pedido) {
    return prepara_pdf(std::make_unique<QPdfWriter>(caminho), pedido);
}

std::unique_ptr<QPdfWriter> f_pdf(QIODevice* dispositivo, const PedidoImpressao& pedido) {
    return prepara_pdf(std::make_unique<QPdfWriter>(dispositivo), pedido);
}

std::unique_ptr<QPrinter> inicia_impressao(int contagem, bool video, bool paisagem, const QString& tipo) {
    progresso_inicio(contagem + 1);
    if (video) return nullptr;
    return f_impressora(PedidoImpressao{tipo, paisagem, Papel::A4});
}

struct SaidaPaginas::Estado {
    std::unique_ptr<ArquivoSaida> arquivo; // só no PDF
    PedidoImpressao pedido;
    QString titulo;
    std::unique_ptr<QPagedPaintDevice> dispositivo;
    QPainter pintor;
    int paginas = 0;
    QString erro;
};

SaidaPaginas::SaidaPaginas(std::unique_ptr<Estado> e) : d_(std::move(e)) {}
SaidaPaginas::SaidaPaginas(SaidaPaginas&&) noexcept = default;
SaidaPaginas::~SaidaPaginas() {
    if (d_ && d_->pintor.isActive()) d_->pintor.end();
}

SaidaPaginas SaidaPaginas::pdf(const QString& caminho, const PedidoImpressao& pedido, const QString& titulo) {
    auto e = std::make_unique<Estado>();
    e->arquivo = std::make_unique<ArquivoSaida>(caminho);
    e->pedido = pedido;
    e->titulo = titulo;
    return SaidaPaginas(std::move(e));
}

SaidaPaginas SaidaPaginas::impressora(std::unique_ptr<QPrinter> impressora) {
    auto e = std::make_unique<Estado>();
    if (impressora)
        e->dispositivo = std::move(impressora);
    else
        e->erro = QStringLiteral("Nenhuma impressora instalada.");
    return SaidaPaginas(std::move(e));
}

QPainter* SaidaPaginas::pagina() {
    Estado& e = *d_;
    if (!e.erro.isEmpty()) return nullptr;
    const QString falha = e.arquivo
                              ? QStringLiteral("Não foi possível gravar o arquivo ") + e.arquivo->caminho()
                              : QStringLiteral("Não foi possível usar a impressora ") +
                                    static_cast<QPrinter*>(e.dispositivo.get())->printerName();
    if (e.paginas == 0) {
        if (e.arquivo) {
            if (QString r = e.arquivo->abre(); !r.isEmpty()) {
                e.erro = r;
                return nullptr;
            }
            auto pdf = f_pdf(e.arquivo->dispositivo(), e.pedido);
            if (!e.titulo.isEmpty()) pdf->setTitle(e.titulo);
            e.dispositivo = std::move(pdf);
        }
        if (!e.pintor.begin(e.dispositivo.get())) {
            e.erro = falha;
            return nullptr;
        }
    } else {
        if (!e.dispositivo->newPage()) {
            e.erro = falha;
            return nullptr;
        }
        e.pintor.resetTransform();
    }
    f_pintor_twips(e.pintor, *e.dispositivo);
    ++e.paginas;
    return &e.pintor;
}

QString SaidaPaginas::termina() {
    Estado& e = *d_;
    if (!e.erro.isEmpty()) return e.erro;
    if (e.pintor.isActive() && !e.pintor.end())
        e.erro = e.arquivo ? QStringLiteral("Não foi possível gravar o arquivo ") + e.arquivo->caminho()
                           : QStringLiteral("Não foi possível usar a impressora");
    if (!e.arquivo) return e.erro;
    e.dispositivo.reset();
    if (e.erro.isEmpty() && e.paginas > 0) e.erro = e.arquivo->termina();
    return e.erro;
}

QString SaidaPaginas::troca() {
    if (!d_->arquivo || d_->paginas == 0) return {};
    return d_->arquivo->troca();
}

int SaidaPaginas::paginas() const {
    return d_->paginas;
}

const QString& SaidaPaginas::erro() const {
    return d_->erro;
}

QString SaidaPaginas::caminho() const {
    return d_->arquivo ? d_->arquivo->caminho() : QString();
}

QImage f_imagem_twips(const QSizeF& twips, int dpi, const std::function<void(QPainter&)>& pinta) {
    const double escala = f_twips_disp(1, dpi);
    QImage img(int(twips.width() * escala + 0.5), int(twips.height() * escala + 0.5), QImage::Format_RGB32);
    const int pontos_metro = int(dpi / 0.0254 + 0.5);
    img.setDotsPerMeterX(pontos_metro);
    img.setDotsPerMeterY(pontos_metro);
    img.fill(Qt::white);
    QPainter p(&img);
    p.scale(escala, escala);
    pinta(p);
    return img;
}

QString imprime_texto(QTextDocument& documento, const QString& nome, const QString& pdf) {
    if (pdf.isEmpty()) {
        auto imp = impressora_do_usuario(nome);
        documento.print(imp.get());
        return {};
    }
    ArquivoSaida saida(pdf);
    QString e = saida.abre();
    if (!e.isEmpty()) return e;
    {
        QPdfWriter escritor(saida.dispositivo());
        escritor.setTitle(nome);
        documento.print(&escritor);
    }
    e = saida.termina();
    return e.isEmpty() ? saida.troca() : e;
}

struct TextoGlifos::Dados {
    static constexpr char16_t LIMITE = 0x180; // latim 1 e latim estendido A
    struct Glifo {
        quint32 indice = 0;
        int estado = 0; // 0 não lido, 1 bom, -1 sem glifo na fonte
    };
    struct Montado {
        QList<quint32> glifos;
        QList<QPointF> pos;
        double largura = 0;
    };
    QRawFont fonte;
    QGlyphRun run;
    std::array<Glifo, LIMITE> tabela{};
    Montado atual;
    QHash<QString, Montado> guardados;
    QList<QPointF> avancos;
    QList<quint32> lote_glifos;
    QList<QPointF> lote_pos;
    QColor cor;
    quint32 espaco = 0xffffffff; // glifo do espaço (nunca desenhado)

    void carrega(char16_t u, Glifo& g) {
        const QChar c(u);
        quint32 indice = 0;
        int n = 1;
        const bool ok = fonte.glyphIndexesForChars(&c, 1, &indice, &n) && n == 1 && indice != 0;
        g.indice = indice;
        g.estado = ok ? 1 : -1;
    }
    bool monta(const QString& t, Montado& m) {
        if (!fonte.isValid()) return false;
        const qsizetype n = t.size();
        m.glifos.resize(n);
        m.pos.resize(n);
        const QChar* d = t.constData();
        for (qsizetype i = 0; i < n; ++i) {
            const char16_t u = d[i].unicode();
            if (u < 0x20 || u >= LIMITE || (u >= 0x7f && u < 0xa0) || u == 0xad) return false;
            // fi, fl, ff podem virar um glifo só.
            if (u == u'f' && i + 1 < n &&
                (d[i + 1] == QLatin1Char('f') || d[i + 1] == QLatin1Char('i') ||
                 d[i + 1] == QLatin1Char('l')))
                return false;
            Glifo& g = tabela[u];
            if (g.estado == 0) carrega(u, g);
            if (g.estado < 0) return false;
            m.glifos[i] = g.indice;
        }
        // Avanços com o ajuste entre pares de letras (kerning), como no drawText.
        avancos.resize(n);
        if (!fonte.advancesForGlyphIndexes(m.glifos.constData(), avancos.data(), int(n),
                                           QRawFont::KernedAdvances))
            return false;
        double x = 0;
        for (qsizetype i = 0; i < n; ++i) {
            m.pos[i] = QPointF(x, 0);
            x += avancos[i].x();
        }
        m.largura = x;
        return true;
    }
};

TextoGlifos::TextoGlifos(const QFont& f) : d_(std::make_unique<Dados>()) {
    d_->fonte = QRawFont::fromFont(f);
    d_->run.setRawFont(d_->fonte);
    Dados::Glifo& espaco = d_->tabela[u' '];
    d_->carrega(u' ', espaco);
    if (espaco.estado > 0) d_->espaco = espaco.indice;
}

TextoGlifos::~TextoGlifos() = default;

bool TextoGlifos::prepara(const QString& t, bool guarda) {
    if (!guarda) return d_->monta(t, d_->atual);
    auto it = d_->guardados.constFind(t);
    if (it == d_->guardados.cend()) {
        Dados::Montado m;
        if (!d_->monta(t, m)) return false;
        it = d_->guardados.insert(t, std::move(m));
    }
    d_->atual = *it;
    return true;
}

double TextoGlifos::largura() const {
    return d_->atual.largura;
}

void TextoGlifos::acumula(QPainter& p, const QPointF& origem, const QColor& cor) {
    if (!d_->lote_glifos.isEmpty() && cor != d_->cor) descarrega(p);
    d_->cor = cor;
    // Posições em unidades inteiras do pintor (twips: 1/20 de ponto, diferença invisível): o PDF
    // escreve cada posição por extenso, e com fração ela sai com nove casas. O espaço não tem
    // desenho: fica só na distância entre as letras vizinhas.
    const Dados::Montado& m = d_->atual;
    for (qsizetype i = 0; i < m.glifos.size(); ++i) {
        if (m.glifos[i] == d_->espaco) continue;
        d_->lote_glifos << m.glifos[i];
        d_->lote_pos << QPointF(qRound(m.pos[i].x() + origem.x()), qRound(m.pos[i].y() + origem.y()));
    }
}

void TextoGlifos::descarrega(QPainter& p) {
    if (d_->lote_glifos.isEmpty()) return;
    const QPen caneta = p.pen();
    p.setPen(d_->cor);
    d_->run.setGlyphIndexes(d_->lote_glifos);
    d_->run.setPositions(d_->lote_pos);
    p.drawGlyphRun(QPointF(), d_->run);
    p.setPen(caneta);
    d_->lote_glifos.clear();
    d_->lote_pos.clear();
}
