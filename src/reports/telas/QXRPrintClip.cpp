// Visualização de impressão: ligações e ações; a montagem fica em QXRPrintClip_tela.cpp.
#include "reports/telas/QXRPrintClip.h"

#include "base/globais.h"
#include "base/rotinas_texto.h"
#include "base/validacao.h"
#include "reports/telas/folha_pagina.h"
#include "reports/layout_relatorio.h"
#include "reports/motor_relatorio.h"
#include "base/dialogo.h"
#include "ui/navegador.h"
#include "ui/impressora.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <cmath>

namespace {
// The legend is trimmed and compared case-insensitively, so " c/d " matches "C/D". The result -1
// tells callers that the column is absent.
int coluna_por_legenda(const QVector<TituloColuna>& colunas, const QString& legenda) {
    for (int i = 0; i < colunas.size(); ++i)
        if (colunas[i].legenda.trimmed().compare(legenda, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

// Posição em partes do valor da coluna c (as colunas com dica ocupam duas partes).
int parte_da_coluna(const QVector<TituloColuna>& colunas, int c) {
    // Example: with dica flags {false, true, false}, column 2 has p = 1 + 2 = 3. Column 1's value
    // is part 1, and its hint is the next part, 2, which is how corrige_valor reads it.
    int p = 0;
    for (int i = 0; i < c; ++i)
        p += colunas[i].dica ? 2 : 1;
    return p;
}

// Troca a linha de corpo n do texto da página pelas partes dadas.
QString troca_linha_corpo(const QString& texto, int n, const LinhaCorpo& nova) {
    // The text is split on CRLF. A leading "9|" is removed to read the line type and put back when
    // the line is written. Empty lines and lines of type 5, 7, 71 and 6.0 are not counted, so n
    // indexes only body lines. For example, with "5|…", "d|…", "9|d|…" and n=1, the third line is
    // replaced and keeps its "9|". If n is past the last body line, the text comes back unchanged.
    QStringList linhas = texto.split(QStringLiteral("\r\n"));
    int corpo = -1;
    for (QString& l : linhas) {
        QString resto = l;
        QString prefixo;
        if (resto.startsWith(QLatin1String("9|"))) {
            prefixo = QStringLiteral("9|");
            resto = resto.mid(2);
        }
        if (resto.isEmpty()) continue;
        const QString tipo = resto.section(QLatin1Char('|'), 0, 0);
        if (tipo == QLatin1String("5") || tipo == QLatin1String("7") || tipo == QLatin1String("71") ||
            tipo == QLatin1String("6.0"))
            continue;
        if (++corpo != n) continue;
        l = prefixo + linha_detalhe(nova.partes).chopped(2);
        break;
    }
    return linhas.join(QStringLiteral("\r\n"));
}

// Reads the first 10 characters of the trimmed hint as yyyy-MM-dd, then as dd/MM/yyyy. If neither
// parses, the date is invalid, and corrige_valor rejects the line.
QDate data_da_dica(const QString& dica) {
    const QString d = dica.trimmed().left(10);
    QDate q = QDate::fromString(d, QStringLiteral("yyyy-MM-dd"));
    if (!q.isValid()) q = QDate::fromString(d, QStringLiteral("dd/MM/yyyy"));
    return q;
}
} // namespace

// Sizes step on a 0.75 grid, and this returns the next grid point strictly above t. The epsilon
// keeps a size already on the grid from being floored one step low. For example, 8.25/0.75 = 11,
// which gives 12 × 0.75 = 9.0; 8.0 gives floor(10.67) + 1 = 11, so 8.25.
double f_tamanho_acima(double t) {
    return (std::floor(t / 0.75 + 1e-6) + 1) * 0.75;
}

// Returns the next grid point strictly below t, but never less than 0.75. For example, 8.25 gives
// (11 − 1) × 0.75 = 7.5, and 8.0 gives ceil(10.67) − 1 = 10, so 7.5. At 0.75 the result would be
// 0, and it is raised back to 0.75.
double f_tamanho_abaixo(double t) {
    const double n = (std::ceil(t / 0.75 - 1e-6) - 1) * 0.75;
    return n < 0.75 ? 0.75 : n;
}

// Text pages are pulled from origem_ on demand through le_ate. The font defaults to 8.25; when a
// report name is given, its saved font is read instead, with that default as fallback. Closing
// only hides this window unless the attribute is changed, as copia does for its copy.
QXRPrintClip::QXRPrintClip(const QString& relatorio, FontePaginas fonte, QWidget* pai)
    : TelaBase(pai, Qt::Window), relatorio_(relatorio), origem_(std::move(fonte)) {
    setObjectName(QStringLiteral("QXRPrintClip"));
    setWindowTitle(QStringLiteral("PrintClip"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    FonteRelatorio padrao;
    padrao.tamanho = 8.25;
    fonte_ = relatorio_.isEmpty() ? padrao : le_fonte_relatorio(relatorio_, padrao);
    monta();
    liga();
    atualiza_botoes();
    if (!origem_) fim_ = false;
}

// Painted mode: the page count is fixed up front. paginas_ gets one empty string per painted page,
// so navigation, bounds and the "de m" label work as in text mode. fim_ is true, since nothing is
// ever pulled.
QXRPrintClip::QXRPrintClip(PaginasPintadas paginas, const QString& titulo, QWidget* pai)
    : TelaBase(pai, Qt::Window), pintadas_(std::move(paginas)) {
    setObjectName(QStringLiteral("QXRPrintClip"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    monta();
    liga();
    for (int i = 0; i < pintadas_.quantidade; ++i)
        paginas_ << QString();
    fim_ = true;
    setWindowTitle(titulo);
    if (!paginas_.isEmpty()) mostra_pagina(0);
    atualiza_botoes();
}

QXRPrintClip::~QXRPrintClip() = default;

// Paints only in painted mode and only once a page is being shown.
void QXRPrintClip::pinta_atual(QPainter& p) const {
    if (pintada() && atual_ >= 0) pintadas_.pinta(p, atual_);
}

QWidget* QXRPrintClip::folha() const {
    return folha_;
}

void QXRPrintClip::liga() {
    connect(cmd_exit_, &QPushButton::clicked, this, &QWidget::close);
    connect(cmd_avancar_, &QPushButton::clicked, this, &QXRPrintClip::avancar);
    connect(cmd_voltar_, &QPushButton::clicked, this, &QXRPrintClip::voltar);
    connect(cmd_maior_, &QPushButton::clicked, this, &QXRPrintClip::aumenta_fonte);
    connect(cmd_menor_, &QPushButton::clicked, this, &QXRPrintClip::diminui_fonte);
    connect(cmd_lista_, &QPushButton::clicked, this, &QXRPrintClip::grava_fonte);
    connect(cmd_copiar_, &QPushButton::clicked, this, [this] { copia(); });
    connect(cmd_imprimir_, &QPushButton::clicked, this, [this] { imprime(); });
    connect(cmd_pdf_, &QPushButton::clicked, this, &QXRPrintClip::salva_pdf_dialogo);
    connect(cmd_html_, &QPushButton::clicked, this, &QXRPrintClip::salva_html_dialogo);
    // The combo's current text is applied and the page is redrawn with it.
    connect(cbo_font_, &QComboBox::activated, this, [this](int) { aplica_fonte(cbo_font_->currentText()); });
    // Negrito e itálico sozinhos só valem no próximo redesenho.
    connect(chk_negrito_, &QCheckBox::toggled, this, [this](bool b) { fonte_.negrito = b; });
    connect(chk_italico_, &QCheckBox::toggled, this, [this](bool b) { fonte_.italico = b; });
}

// The first page added is shown at once; later pages only refresh the buttons and the page count.
void QXRPrintClip::adiciona_pagina(const QString& texto) {
    paginas_ << texto.trimmed();
    if (atual_ < 0) mostra_pagina(0);
    atualiza_botoes();
}

void QXRPrintClip::define_fim() {
    fim_ = true;
    atualiza_botoes();
}

// Pulls pages until index n exists or the source ends. A null source or a false return sets fim_
// and stops. Callers pass INT_MAX − 1 to read everything. For example, with 3 pages held and n=4,
// up to two more pages are requested, and it returns true only if page 4 arrived.
bool QXRPrintClip::le_ate(int n) {
    while (paginas_.size() <= n && !fim_) {
        QString texto;
        if (!origem_ || !origem_(texto)) {
            fim_ = true;
            break;
        }
        paginas_ << texto.trimmed();
    }
    return n >= 0 && n < paginas_.size();
}

// This fails only when n itself is past the pages after reading ahead; a missing n+1 just means n
// is the last page. For example, with 5 pages in total, n=4 reads ahead, finds no page 5 and sets
// fim_, yet still shows page 4.
bool QXRPrintClip::mostra_pagina(int n) {
    // Uma página adiante: assim a última já chega com "Avançar" desabilitado.
    if (!le_ate(n + 1) && n >= paginas_.size()) {
        atualiza_botoes();
        return false;
    }
    atual_ = n;
    redesenha();
    return true;
}

// In painted mode only the sheet size and zoom label change. Otherwise the page text is parsed and
// turned into cells, with page number atual_+1. Cells recorded in azuis_ under "page|line|column"
// are drawn blue. The size is shown with a decimal comma, so 8.25 becomes "8,25".
void QXRPrintClip::redesenha() {
    if (atual_ < 0) return;
    if (pintada()) {
        desenho_ = PaginaDesenhada();
        desenho_.largura = pintadas_.largura;
        desenho_.altura = pintadas_.altura;
        folha_->ajusta();
        lab_fonte_->setText(QStringLiteral("Zoom: %1%").arg(qRound(zoom_ * 100)));
        atualiza_botoes();
        return;
    }
    const PaginaTexto pg = le_pagina(paginas_.value(atual_));
    desenho_ = f_monta_pagina(pg, fonte_, atual_ + 1, f_empresa_relatorio());
    for (CelulaDesenho& c : desenho_.celulas)
        if (c.linha >= 0 && c.coluna >= 0 &&
            azuis_.contains(QStringLiteral("%1|%2|%3").arg(atual_).arg(c.linha).arg(c.coluna)))
            c.cor = Qt::blue;
    if (!desenho_.titulo.trimmed().isEmpty()) setWindowTitle(desenho_.titulo.trimmed());
    folha_->ajusta();
    txt_font_tam_->setText(
        QString::number(fonte_.tamanho, 'g', 4).replace(QLatin1Char('.'), QLatin1Char(',')));
    lab_fonte_->setText(QStringLiteral("Fonte : ") + fonte_.nome + QLatin1Char('-') + txt_font_tam_->text());
    atualiza_botoes();
}

// Avançar stays enabled while more pages may still arrive, and is disabled only on the last page
// once the end is known.
void QXRPrintClip::atualiza_botoes() {
    cmd_voltar_->setEnabled(atual_ > 0);
    cmd_avancar_->setEnabled(!(fim_ && atual_ >= paginas_.size() - 1));
    // Página n de m: m conhecido quando todas as páginas já chegaram.
    if (atual_ < 0)
        lab_pagina_->clear();
    else
        lab_pagina_->setText(QStringLiteral("Pag: %1 de %2")
                                 .arg(atual_ + 1)
                                 .arg(fim_ ? QString::number(paginas_.size()) : QStringLiteral("...")));
}

// After the page changes, the view scrolls back to the top.
void QXRPrintClip::avancar() {
    if (!mostra_pagina(atual_ + 1)) atualiza_botoes();
    rolagem_->verticalScrollBar()->setValue(0);
}

void QXRPrintClip::voltar() {
    if (atual_ > 0) mostra_pagina(atual_ - 1);
    rolagem_->verticalScrollBar()->setValue(0);
}

// An empty name keeps the current font. The checkboxes are read here, so their toggles also take
// effect now.
void QXRPrintClip::aplica_fonte(const QString& nome) {
    if (!nome.trimmed().isEmpty()) fonte_.nome = nome;
    fonte_.negrito = chk_negrito_->isChecked();
    fonte_.italico = chk_italico_->isChecked();
    redesenha();
}

// Painted pages zoom by 1.25 up to 4.0, for example 1.0 → 1.25 → 1.5625. Text pages step the font
// size on the 0.75 grid.
void QXRPrintClip::aumenta_fonte() {
    if (pintada()) {
        zoom_ = qMin(4.0, zoom_ * 1.25);
        redesenha();
        return;
    }
    fonte_.tamanho = f_tamanho_acima(fonte_.tamanho);
    aplica_fonte(cbo_font_->currentText());
}

// The mirror of aumenta_fonte: zoom divides by 1.25 down to 0.25, and text moves to the next grid
// size below.
void QXRPrintClip::diminui_fonte() {
    if (pintada()) {
        zoom_ = qMax(0.25, zoom_ / 1.25);
        redesenha();
        return;
    }
    fonte_.tamanho = f_tamanho_abaixo(fonte_.tamanho);
    aplica_fonte(cbo_font_->currentText());
}

// The font is saved only when the report is named and a page is shown; the layout is read from the
// current page's header fields. If field 11 is not a positive number, the default line count is
// kept. An empty field 12 counts as portrait. Field 10 must be "1" for vertical lines, while field
// 18 gives horizontal lines for anything but "0", including empty.
void QXRPrintClip::grava_fonte() {
    aplica_fonte(cbo_font_->currentText());
    if (relatorio_.isEmpty() || atual_ < 0) return;
    const PaginaTexto pg = le_pagina(paginas_.value(atual_));
    LayoutRelatorio l;
    const int linhas = pg.campo(11).trimmed().toInt();
    if (linhas > 0) l.linhas_por_pagina = linhas;
    const QString retrato = pg.campo(12).trimmed();
    l.retrato = retrato.isEmpty() || f_le_logico(retrato);
    l.linhas_verticais = pg.campo(10).trimmed() == QLatin1String("1");
    l.linhas_horizontais = pg.campo(18).trimmed() != QLatin1String("0");
    grava_layout(relatorio_, l);
    grava_fonte_relatorio(relatorio_, fonte_);
}

// Only a detail line ("d") whose C/D column reads C or D is accepted. The prompt repeats until the
// value validates, and a cancel or empty answer gives up. f_valida_valor_texto returns empty on
// success and may rewrite the text into normal form.
void QXRPrintClip::corrige_valor(int linha) {
    if (atual_ < 0) return;
    const PaginaTexto pg = le_pagina(paginas_.value(atual_));
    if (linha < 0 || linha >= pg.corpo.size()) return;
    LinhaCorpo l = pg.corpo[linha];
    const QVector<TituloColuna>& cols = desenho_.colunas;
    const int c_cd = coluna_por_legenda(cols, QStringLiteral("C/D"));
    const QString cd = c_cd < 0 || l.tipo != QLatin1String("d")
                           ? QString()
                           : f_pedaco(l.partes.value(parte_da_coluna(cols, c_cd)), 1).trimmed();
    if (cd != QLatin1String("C") && cd != QLatin1String("D")) {
        msg_info(QStringLiteral("Por favor, clique na linha de um lançamento !!"));
        return;
    }
    QString texto;
    for (;;) {
        bool ok = false;
        texto = f_entrada(QStringLiteral("Informe o novo valor : "),
                          QStringLiteral("Atualiza valor do lançamento"), QString(), &ok)
                    .trimmed();
        if (!ok || texto.isEmpty()) return;
        QString normal = texto;
        if (f_valida_valor_texto(normal).isEmpty() && !normal.isEmpty()) {
            texto = normal;
            break;
        }
    }
    // The lancamento is identified by the first hint column (the due date), the seq column and the
    // account number before '-'. If the seq or Conta column is missing, that key part is 0.
    const qint64 centavos = f_centavos(texto);
    // Chave do lançamento: vencimento (primeira dica), sequência e código da conta.
    QString dica;
    for (int c = 0; c < cols.size() && dica.isEmpty(); ++c)
        if (cols[c].dica) dica = l.partes.value(parte_da_coluna(cols, c) + 1);
    const int c_seq = coluna_por_legenda(cols, QStringLiteral("seq"));
    const int c_conta = coluna_por_legenda(cols, QStringLiteral("Conta"));
    const int c_valor = coluna_por_legenda(cols, QStringLiteral("Valor"));
    const int c_alt = coluna_por_legenda(cols, QStringLiteral("Alt.Valor"));
    const QDate vencimento = data_da_dica(dica);
    const int sequencia =
        c_seq < 0 ? 0 : f_pedaco(l.partes.value(parte_da_coluna(cols, c_seq)), 1).trimmed().toInt();
    const int conta = c_conta < 0 ? 0
                                  : f_pedaco(l.partes.value(parte_da_coluna(cols, c_conta)), 1)
                                        .section(QLatin1Char('-'), 0, 0)
                                        .trimmed()
                                        .toInt();
    if (!vencimento.isValid() || c_valor < 0) {
        msg_info(QStringLiteral("Por favor, clique na linha de um lançamento !!"));
        return;
    }
    // An error such as "Conta - não encontrada" is split at the first " - " into the heading
    // "Conta" and the body "não encontrada". Without the separator, the whole text becomes the
    // body.
    const QString erro = corrige_valor_lancamento(vencimento, sequencia, conta, centavos);
    if (!erro.isEmpty()) {
        const int i = erro.indexOf(QStringLiteral(" - "));
        msg_erro(windowTitle(), i < 0 ? QString() : erro.left(i), i < 0 ? erro : erro.mid(i + 3));
        return;
    }
    // Once the update succeeds, the page text itself is rewritten so the new value survives
    // redraws and copies. Alt.Valor becomes "nao", and the cell is remembered as blue.
    l.partes[parte_da_coluna(cols, c_valor)] = f_formata_valor(static_cast<double>(centavos));
    if (c_alt >= 0) l.partes[parte_da_coluna(cols, c_alt)] = QStringLiteral("nao");
    paginas_[atual_] = troca_linha_corpo(paginas_[atual_], linha, l);
    azuis_.insert(QStringLiteral("%1|%2|%3").arg(atual_).arg(linha).arg(c_valor));
    redesenha();
    msg_info(QStringLiteral("Valor alterado com sucesso !!"));
}

// Each painted page asks the output for a painter. If none comes back, the output's error is
// returned; otherwise the result of termina() is.
QString QXRPrintClip::pinta_todas(SaidaPaginas& saida) {
    for (int i = 0; i < pintadas_.quantidade; ++i) {
        QPainter* p = saida.pagina();
        if (!p) return saida.erro();
        pintadas_.pinta(*p, i);
    }
    return saida.termina();
}

// The hook run before output can veto it with a message. Painting errors and errors from troca()
// return before the hook run after output, so that hook only runs when everything succeeded.
QString QXRPrintClip::pdf_pintadas(const QString& caminho) {
    if (pintadas_.antes_de_emitir) {
        const QString e = pintadas_.antes_de_emitir();
        if (!e.isEmpty()) return e;
    }
    SaidaPaginas pdf = SaidaPaginas::pdf(caminho, PedidoImpressao{});
    if (QString e = pinta_todas(pdf); !e.isEmpty()) return e;
    if (QString e = pdf.troca(); !e.isEmpty()) return e;
    if (pintadas_.depois_de_emitir) pintadas_.depois_de_emitir(caminho);
    redesenha();
    return {};
}

// All pages are read first. The orientation comes from the page currently drawn. The lambda hands
// out pages in order and returns false after the last one.
QString QXRPrintClip::salva_pdf(const QString& caminho) {
    if (pintada()) return pdf_pintadas(caminho);
    le_ate(INT_MAX - 1);
    const bool paisagem = !desenho_.retrato;
    int i = 0;
    const QString e = grava_paginas_pdf(
        caminho, paisagem,
        [&](QString& t) { return i < paginas_.size() ? (t = paginas_[i++], true) : false; }, fonte_,
        f_empresa_relatorio());
    atualiza_botoes();
    return e;
}

// Pages are numbered from 1. Writing stops at the first error, and fecha() runs only if all pages
// were written.
QString QXRPrintClip::salva_html(const QString& caminho) {
    le_ate(INT_MAX - 1);
    EscritorHtml html;
    html.fonte = fonte_;
    html.empresa = f_nome_empresa();
    QString e = html.abre(caminho);
    for (int i = 0; e.isEmpty() && i < paginas_.size(); ++i)
        e = html.escreve_pagina(paginas_[i], i + 1);
    if (e.isEmpty()) e = html.fecha();
    atualiza_botoes();
    return e;
}

// Returns true whenever no printer exists, whether or not the user then saved a PDF, so imprime
// stops there.
bool QXRPrintClip::oferece_pdf() {
    if (f_tem_impressora()) return false;
    if (msg_pergunta(QStringLiteral("Nenhuma impressora instalada.\r\nDeseja salvar em PDF?")) ==
        Resposta::Sim)
        salva_pdf_dialogo();
    return true;
}

// Text pages are printed on A4, in landscape when the current page is not portrait.
QString QXRPrintClip::imprime() {
    if (oferece_pdf()) return QStringLiteral("sem impressora");
    if (pintada()) {
        if (pintadas_.antes_de_emitir) {
            const QString e = pintadas_.antes_de_emitir();
            if (!e.isEmpty()) {
                msg_info(e);
                return e;
            }
        }
        auto imp = f_impressora(PedidoImpressao{});
        if (!imp) return QStringLiteral("sem impressora");
        SaidaPaginas saida = SaidaPaginas::impressora(std::move(imp));
        if (QString e = pinta_todas(saida); !e.isEmpty()) return e;
        if (pintadas_.depois_de_emitir) pintadas_.depois_de_emitir(QString());
        redesenha();
        return {};
    }
    auto imp = f_impressora(PedidoImpressao{QString(), !desenho_.retrato, Papel::A4});
    if (!imp) return QStringLiteral("sem impressora");
    le_ate(INT_MAX - 1);
    int i = 0;
    const QString e = imprime_paginas(
        *imp, [&](QString& t) { return i < paginas_.size() ? (t = paginas_[i++], true) : false; }, fonte_,
        f_empresa_relatorio());
    atualiza_botoes();
    return e;
}

// The error text "tamanho" is not shown to the user, while every other error is. Only a successful
// save opens the file.
void QXRPrintClip::salva_pdf_dialogo() {
    const QString nome = pintada() ? pintadas_.nome_pdf : relatorio_ + QStringLiteral(".pdf");
    const QString caminho =
        dialogo().arquivo_salvar(QStringLiteral("Salvar PDF"), sessao().pasta_programa + nome,
                                 QStringLiteral("Documento PDF (*.pdf)"));
    if (caminho.isEmpty()) return;
    const QString e = salva_pdf(caminho);
    if (!e.isEmpty()) {
        if (e != QLatin1String("tamanho")) msg_info(e);
        return;
    }
    abre_arquivo_gravado(caminho);
}

void QXRPrintClip::salva_html_dialogo() {
    const QString caminho = dialogo().arquivo_salvar(QStringLiteral("Salvar HTML"),
                                                     sessao().pasta_programa + QStringLiteral("arq.htm"),
                                                     QStringLiteral("Página HTML (*.htm *.html)"));
    if (caminho.isEmpty()) return;
    const QString e = salva_html(caminho);
    if (!e.isEmpty()) {
        msg_info(e);
        return;
    }
    abre_arquivo_gravado(caminho);
}

// The copy has no page source: all pages are read here, copied over and marked as complete. It
// opens on the same page, is deleted when closed, and then this window closes.
QXRPrintClip* QXRPrintClip::copia() {
    auto* c = new QXRPrintClip(relatorio_, {}, parentWidget());
    c->setAttribute(Qt::WA_DeleteOnClose);
    c->fonte_ = fonte_;
    c->azuis_ = azuis_;
    le_ate(INT_MAX - 1);
    for (const QString& p : paginas_)
        c->paginas_ << p;
    c->fim_ = true;
    c->mostra_pagina(qMax(0, atual_));
    c->setWindowTitle(QStringLiteral("*** CÓPIA DO RELATÓRIO *** ") + c->windowTitle());
    c->resize(size());
    c->show();
    close();
    return c;
}

void QXRPrintClip::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return QWidget::mousePressEvent(e);
    // The press point is kept in global coordinates, so it stays valid while the window itself
    // moves.
    arrasto_ = e->globalPosition().toPoint();
    setCursor(Qt::SizeAllCursor);
}

void QXRPrintClip::mouseMoveEvent(QMouseEvent* e) {
    if (!(e->buttons() & Qt::LeftButton)) return QWidget::mouseMoveEvent(e);
    // The window moves by the mouse delta since the last event, and the reference point is then
    // updated.
    const QPoint d = e->globalPosition().toPoint() - arrasto_;
    arrasto_ = e->globalPosition().toPoint();
    // Na área das telas a janela é a subjanela que a contém.
    QWidget* janela = qobject_cast<QMdiSubWindow*>(parentWidget()) ? parentWidget() : this;
    janela->move(janela->pos() + d);
}

void QXRPrintClip::mouseReleaseEvent(QMouseEvent* e) {
    unsetCursor();
    TelaBase::mouseReleaseEvent(e);
}

// PageDown at the bottom of a page goes to the next page, and PageUp at the top goes to the
// previous page's bottom. End reads every page before jumping to the last.
void QXRPrintClip::keyPressEvent(QKeyEvent* e) {
    QScrollBar* v = rolagem_->verticalScrollBar();
    switch (e->key()) {
    case Qt::Key_PageDown:
        if (v->value() >= v->maximum())
            avancar();
        else
            v->setValue(v->value() + rolagem_->viewport()->height());
        return;
    case Qt::Key_PageUp:
        if (v->value() <= 0 && atual_ > 0) {
            voltar();
            v->setValue(v->maximum());
        } else {
            v->setValue(v->value() - rolagem_->viewport()->height());
        }
        return;
    case Qt::Key_Home:
        mostra_pagina(0);
        return;
    case Qt::Key_End:
        le_ate(INT_MAX - 1);
        mostra_pagina(paginas_.size() - 1);
        return;
    default:
        TelaBase::keyPressEvent(e);
    }
}
