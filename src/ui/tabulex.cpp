#include "ui/tabulex.h"

#include "ui/twips.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QSortFilterProxyModel>
#include <QStyledItemDelegate>
#include <QTableView>

namespace {
const QString MARCADO = QStringLiteral("1");

// Células do corpo: editor conforme o tipo da coluna; colunas de marca desenham a caixinha.
class DelegadoCorpo : public QStyledItemDelegate {
  public:
    explicit DelegadoCorpo(tabulex* grade) : QStyledItemDelegate(grade), grade_(grade) {}

    QWidget* createEditor(QWidget* pai, const QStyleOptionViewItem&, const QModelIndex& i) const override {
        const int c = i.column();
        if (grade_->somente_leitura(c) || grade_->tipo(c) == TipoColuna::Marca) return nullptr;
        if (grade_->tipo(c) == TipoColuna::Lista) {
            auto* caixa = new QComboBox(pai);
            caixa->setEditable(grade_->escolha_livre(c));
            caixa->addItems(grade_->escolhas(c));
            if (caixa->lineEdit() && grade_->maximo(c) > 0)
                caixa->lineEdit()->setMaxLength(grade_->maximo(c));
            return caixa;
        }
        auto* ed = new QLineEdit(pai);
        ed->setFrame(false);
        if (grade_->maximo(c) > 0) ed->setMaxLength(grade_->maximo(c));
        if (grade_->tipo(c) == TipoColuna::Numero)
            ed->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), ed));
        return ed;
    }

    void setEditorData(QWidget* editor, const QModelIndex& i) const override {
        const QString t = i.data(Qt::EditRole).toString();
        if (auto* caixa = qobject_cast<QComboBox*>(editor)) {
            caixa->setCurrentIndex(caixa->findText(t));
            if (caixa->isEditable()) caixa->setEditText(t);
        } else if (auto* ed = qobject_cast<QLineEdit*>(editor)) {
            ed->setText(t);
        }
    }

    void setModelData(QWidget* editor, QAbstractItemModel* modelo, const QModelIndex& i) const override {
        if (auto* caixa = qobject_cast<QComboBox*>(editor)) {
            // Lista fechada sem escolha: a célula fica como estava.
            if (caixa->isEditable() || caixa->currentIndex() >= 0)
                modelo->setData(i, caixa->currentText(), Qt::EditRole);
        } else if (auto* ed = qobject_cast<QLineEdit*>(editor)) {
            modelo->setData(i, ed->text(), Qt::EditRole);
        }
    }

    void paint(QPainter* p, const QStyleOptionViewItem& opcao, const QModelIndex& i) const override {
        if (grade_->tipo(i.column()) != TipoColuna::Marca) {
            QStyledItemDelegate::paint(p, opcao, i);
            return;
        }
        QStyleOptionViewItem o(opcao);
        initStyleOption(&o, i);
        o.text.clear();
        const QWidget* w = o.widget;
        QStyle* estilo = w ? w->style() : QApplication::style();
        estilo->drawControl(QStyle::CE_ItemViewItem, &o, p, w);
        QStyleOptionButton caixa;
        const QSize tamanho(estilo->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, w),
                            estilo->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, w));
        caixa.rect = QStyle::alignedRect(o.direction, Qt::AlignCenter, tamanho, o.rect);
        caixa.state = QStyle::State_Enabled |
                      (i.data(Qt::EditRole).toString() == MARCADO ? QStyle::State_On : QStyle::State_Off);
        estilo->drawPrimitive(QStyle::PE_IndicatorCheckBox, &caixa, p, w);
    }

  protected:
    void initStyleOption(QStyleOptionViewItem* o, const QModelIndex& i) const override {
        QStyledItemDelegate::initStyleOption(o, i);
        const Qt::Alignment a = grade_->alinhamento(i.column());
        if (a) o->displayAlignment = a;
    }

    bool editorEvent(QEvent* e, QAbstractItemModel* modelo, const QStyleOptionViewItem& opcao,
                     const QModelIndex& i) override {
        const int c = i.column();
        if (grade_->tipo(c) != TipoColuna::Marca || grade_->somente_leitura(c))
            return QStyledItemDelegate::editorEvent(e, modelo, opcao, i);
        const QString atual = i.data(Qt::EditRole).toString();
        const QString trocado = atual == MARCADO ? QString() : MARCADO;
        QString novo;
        if (e->type() == QEvent::MouseButtonRelease) {
            const auto* m = static_cast<QMouseEvent*>(e);
            if (m->button() != Qt::LeftButton || !opcao.rect.contains(m->position().toPoint())) return false;
            novo = trocado;
        } else if (e->type() == QEvent::KeyPress) {
            switch (static_cast<QKeyEvent*>(e)->key()) {
            case Qt::Key_Space:
                novo = trocado;
                break;
            case Qt::Key_1:
                novo = MARCADO;
                break;
            case Qt::Key_0:
            case Qt::Key_Delete:
            case Qt::Key_Backspace:
                novo = QString();
                break;
            default:
                return false;
            }
        } else {
            return false;
        }
        if (novo != atual) {
            modelo->setData(i, novo, Qt::EditRole);
            Q_EMIT grade_->marca_trocada(i.row(), c);
        }
        return true;
    }

  private:
    tabulex* grade_;
};

// Linhas de título: desenhadas como o cabeçalho do estilo.
class DelegadoTitulo : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* p, const QStyleOptionViewItem& opcao, const QModelIndex& i) const override {
        QStyleOptionHeader h;
        h.initFrom(opcao.widget);
        h.rect = opcao.rect;
        h.text = i.data(Qt::DisplayRole).toString();
        h.textAlignment = Qt::AlignCenter;
        h.orientation = Qt::Horizontal;
        h.position = QStyleOptionHeader::Middle;
        h.section = i.column();
        h.state |= QStyle::State_Raised;
        QStyle* estilo = opcao.widget ? opcao.widget->style() : QApplication::style();
        estilo->drawControl(QStyle::CE_Header, &h, p, opcao.widget);
    }
};

// Só as linhas fixas (títulos) passam para a vista dos títulos.
class FiltroTitulos : public QSortFilterProxyModel {
  public:
    explicit FiltroTitulos(tabulex* grade) : QSortFilterProxyModel(grade), grade_(grade) {}

  protected:
    bool filterAcceptsRow(int r, const QModelIndex&) const override { return r < grade_->fixedrows(); }

  private:
    const tabulex* grade_;
};
} // namespace

tabulex::tabulex(QWidget* pai) : QTableWidget(pai), titulos_(nullptr), filtro_(nullptr) {
    setObjectName(QStringLiteral("tabulex1"));
    verticalHeader()->hide();
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setHighlightSections(false);
    setHorizontalScrollMode(ScrollPerPixel);
    // Clique duplo remove a linha: a edição começa digitando (ou F2).
    setEditTriggers(AnyKeyPressed | EditKeyPressed);
    setSelectionMode(SingleSelection);
    setItemDelegate(new DelegadoCorpo(this));

    filtro_ = new FiltroTitulos(this);
    filtro_->setSourceModel(model());
    titulos_ = new QTableView(this);
    titulos_->setObjectName(QStringLiteral("titulos"));
    titulos_->setModel(filtro_);
    titulos_->horizontalHeader()->hide();
    titulos_->verticalHeader()->hide();
    titulos_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    titulos_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    titulos_->setHorizontalScrollMode(ScrollPerPixel);
    titulos_->setFrameShape(QFrame::NoFrame);
    titulos_->setFocusPolicy(Qt::NoFocus);
    titulos_->setSelectionMode(NoSelection);
    titulos_->setEditTriggers(NoEditTriggers);
    titulos_->setShowGrid(false);
    titulos_->setItemDelegate(new DelegadoTitulo(titulos_));

    connect(horizontalScrollBar(), &QScrollBar::valueChanged, titulos_->horizontalScrollBar(),
            &QScrollBar::setValue);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int c, int, int largura) { titulos_->setColumnWidth(c, largura); });
    connect(this, &QTableWidget::cellDoubleClicked, this, [this](int r, int) {
        if (remove_duplo_) remove_linha(r);
    });
    aplica_fixas();
}

int tabulex::twips_px(int twips) const {
    return qRound(f_twips_disp(twips, logicalDpiX()));
}

tabulex::Coluna* tabulex::dados(int c) {
    if (c < 0 || c >= columnCount()) return nullptr;
    if (colunas_.size() < columnCount()) colunas_.resize(columnCount());
    return &colunas_[c];
}

const tabulex::Coluna* tabulex::dados(int c) const {
    return c >= 0 && c < colunas_.size() && c < columnCount() ? &colunas_[c] : nullptr;
}

void tabulex::set_rows(int n) {
    setRowCount(qMax(n, 0));
    aplica_fixas();
}

void tabulex::set_cols(int n) {
    setColumnCount(qMax(n + 1, 0));
    colunas_.resize(columnCount());
    for (int c = 0; c < columnCount(); ++c)
        titulos_->setColumnWidth(c, columnWidth(c));
}

int tabulex::colwidth() const {
    const Coluna* d = dados(coluna_);
    if (!d) return 0;
    const int px = columnWidth(coluna_);
    if (d->twips >= 0 && twips_px(d->twips) == px) return d->twips;
    return qRound(f_disp_twips(px, logicalDpiX()));
}

void tabulex::set_colwidth(int twips) {
    Coluna* d = dados(coluna_);
    if (!d) return;
    d->twips = twips;
    setColumnWidth(coluna_, twips_px(twips));
}

void tabulex::set_maxlength(int n) {
    if (Coluna* d = dados(coluna_)) d->maximo = n;
}

void tabulex::set_fixedrows(int n) {
    fixas_ = qMax(n, 0);
    aplica_fixas();
}

void tabulex::aplica_fixas() {
    for (int r = 0; r < rowCount(); ++r)
        setRowHidden(r, r < fixas_);
    horizontalHeader()->setVisible(fixas_ > 0);
    horizontalHeader()->setMinimumHeight(fixas_ * verticalHeader()->defaultSectionSize());
    titulos_->setVisible(fixas_ > 0);
    filtro_->invalidate();
    updateGeometries();
}

int tabulex::cellconcat() const {
    if (linha_ < 0 || linha_ >= rowCount() || coluna_ < 0 || coluna_ >= columnCount()) return 0;
    return linha_ < fixas_ ? titulos_->columnSpan(linha_, coluna_) : columnSpan(linha_, coluna_);
}

void tabulex::set_cellconcat(int n) {
    if (linha_ < 0 || linha_ >= rowCount() || coluna_ < 0 || coluna_ >= columnCount()) return;
    n = qBound(1, n, columnCount() - coluna_);
    if (linha_ < fixas_)
        titulos_->setSpan(linha_, coluna_, 1, n);
    else
        setSpan(linha_, coluna_, 1, n);
}

void tabulex::set_redraw(bool sim) {
    desenha_ = sim;
    setUpdatesEnabled(sim);
    if (sim) viewport()->update();
}

QString tabulex::texto(int r, int c) const {
    const QTableWidgetItem* it = item(r, c);
    return it ? it->text() : QString();
}

void tabulex::define_texto(int r, int c, const QString& t) {
    if (r < 0 || r >= rowCount() || c < 0 || c >= columnCount()) return;
    if (QTableWidgetItem* it = item(r, c))
        it->setText(t);
    else
        setItem(r, c, new QTableWidgetItem(t));
}

void tabulex::prepara(int linhas, const QVector<ColunaTabulex>& colunas, int fixas) {
    set_redraw(false);
    clearSpans();
    titulos_->clearSpans();
    colunas_.clear();
    set_cols(colunas.size() - 1);
    set_rows(linhas);
    set_fixedrows(fixas);
    for (int c = 0; c < colunas.size(); ++c) {
        const ColunaTabulex& k = colunas[c];
        set_col(c);
        set_colwidth(k.largura);
        // A coluna de marca, estreita, mostra o título inteiro ("Selecionar", "forem iguais").
        const int titulo = titulos_->fontMetrics().horizontalAdvance(k.titulo) + 12;
        if (k.tipo == TipoColuna::Marca && columnWidth(c) < titulo) setColumnWidth(c, titulo);
        set_maxlength(k.maximo);
        set_tipo(c, k.tipo);
        if (!k.escolhas.isEmpty()) set_escolhas(c, k.escolhas);
        define_texto(fixas - 1, c, k.titulo);
    }
    set_row(fixas);
    set_col(0);
    set_redraw(true);
}

void tabulex::limpa() {
    for (int r = fixas_; r < rowCount(); ++r)
        for (int c = 0; c < columnCount(); ++c)
            if (QTableWidgetItem* it = item(r, c)) it->setText(QString());
}

void tabulex::garante_linhas(int n) {
    if (rowCount() < n) set_rows(n);
}

void tabulex::remove_linha(int r) {
    if (r < fixas_ || r >= rowCount()) return;
    removeRow(r);
    insertRow(rowCount());
    Q_EMIT linha_removida(r);
}

int tabulex::remove_marcadas(int coluna) {
    int n = 0;
    for (int r = rowCount() - 1; r >= fixas_; --r) {
        if (texto(r, coluna) != MARCADO) continue;
        remove_linha(r);
        ++n;
    }
    return n;
}

QVector<int> tabulex::linhas_preenchidas(int coluna) const {
    QVector<int> r;
    for (int i = fixas_; i < rowCount(); ++i)
        if (!texto(i, coluna).isEmpty()) r << i;
    return r;
}

TipoColuna tabulex::tipo(int c) const {
    const Coluna* d = dados(c);
    return d ? d->tipo : TipoColuna::Texto;
}

void tabulex::set_tipo(int c, TipoColuna tipo) {
    if (Coluna* d = dados(c)) d->tipo = tipo;
    viewport()->update();
}

int tabulex::maximo(int c) const {
    const Coluna* d = dados(c);
    return d ? d->maximo : 0;
}

QStringList tabulex::escolhas(int c) const {
    const Coluna* d = dados(c);
    return d ? d->escolhas : QStringList();
}

void tabulex::set_escolhas(int c, const QStringList& escolhas, bool livre) {
    Coluna* d = dados(c);
    if (!d) return;
    d->tipo = TipoColuna::Lista;
    d->escolhas = escolhas;
    d->livre = livre;
}

bool tabulex::escolha_livre(int c) const {
    const Coluna* d = dados(c);
    return d && d->livre;
}

Qt::Alignment tabulex::alinhamento(int c) const {
    const Coluna* d = dados(c);
    return d ? d->alinhamento : Qt::Alignment();
}

void tabulex::set_alinhamento(int c, Qt::Alignment a) {
    if (Coluna* d = dados(c)) d->alinhamento = a;
    viewport()->update();
}

bool tabulex::somente_leitura(int c) const {
    const Coluna* d = dados(c);
    return d && d->leitura;
}

void tabulex::set_somente_leitura(int c, bool sim) {
    if (Coluna* d = dados(c)) d->leitura = sim;
}

void tabulex::updateGeometries() {
    QTableWidget::updateGeometries();
    if (!titulos_) return;
    const QRect g = horizontalHeader()->geometry();
    titulos_->setGeometry(g);
    const int n = qMax(fixas_, 1);
    int resto = g.height();
    for (int r = 0; r < fixas_; ++r) {
        const int h = r == fixas_ - 1 ? resto : g.height() / n;
        titulos_->setRowHeight(r, h);
        resto -= h;
    }
    titulos_->raise();
}
