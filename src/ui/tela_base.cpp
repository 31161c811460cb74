#include "ui/tela_base.h"

#include "base/dialogo.h"
#include "ui/kit_tela.h"
#include "ui/tabulex.h"

#include <QAbstractButton>
#include <QAbstractItemDelegate>
#include <QCloseEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QTextDocument>
#include <QTextEdit>

namespace {
const char* const SEM_ALTERACAO = "sem_alteracao";

// Telas vivas, na ordem de criação.
QList<TelaBase*>& telas_vivas() {
    static QList<TelaBase*> lista;
    return lista;
}

const QString& pergunta_salvar() {
    static const QString texto = QStringLiteral("Salvar as alterações?");
    return texto;
}

// O "salvar" da tela: botão comum ou de figura (QToolButton), visível e habilitado.
QAbstractButton* botao_salvar(QWidget* tela) {
    for (QAbstractButton* b : tela->findChildren<QAbstractButton*>(QStringLiteral("cmd_salvar")))
        if (b->isVisibleTo(tela) && b->isEnabled()) return b;
    return nullptr;
}

QString titulo_da_tela(const QWidget* tela) {
    QString t = tela->windowTitle();
    if (t.isEmpty() && tela->parentWidget()) t = tela->parentWidget()->windowTitle();
    return t.isEmpty() ? f_titulo_caixa() : t;
}
} // namespace

TelaBase::TelaBase(QWidget* pai, Qt::WindowFlags f) : QWidget(pai, f) {
    telas_vivas().append(this);
}

TelaBase::~TelaBase() {
    telas_vivas().removeOne(this);
}

void TelaBase::tecla_esc() {
    if (QPushButton* b = f_botao_da_tela(this, QStringLiteral("cmd_sair")))
        aperta_botao(b);
    else
        fecha_tela(this);
}

bool TelaBase::tecla_salvar() {
    // Só o botão que diz "salvar" (o "gerar" da geração também se chama cmd_salvar).
    QAbstractButton* b = botao_salvar(this);
    if (!b ||
        !QString(b->text()).remove(QLatin1Char('&')).contains(QLatin1String("salvar"), Qt::CaseInsensitive))
        return false;
    aperta_botao(b);
    return true;
}

bool TelaBase::salva_alteracoes() {
    QAbstractButton* b = botao_salvar(this);
    if (!b) return false;
    b->click();
    return !alterada_;
}

bool TelaBase::f_confirma_alteracoes(bool fica_aberta) {
    if (!alterada_ || perguntando_) return true;
    perguntando_ = true;
    QPointer<TelaBase> viva = this;
    bool segue = false;
    switch (
        dialogo().caixa(titulo_da_tela(this), pergunta_salvar(), Icone::Pergunta, Botoes::SimNaoCancelar)) {
    case Resposta::Sim:
        segura_aberta_ = fica_aberta;
        segue = salva_registro_alterado(fica_aberta);
        if (viva) segura_aberta_ = false;
        break;
    case Resposta::Nao:
        alterada_ = false;
        segue = true;
        break;
    default:
        // Cancelar na troca: fica no registro carregado.
        if (fica_aberta && !chaves_carregadas_.isEmpty()) poe_chaves(chaves_carregadas_);
        break;
    }
    if (viva) perguntando_ = false;
    return segue;
}

bool TelaBase::salva_registro_alterado(bool volta_ao_pedido) {
    // Salva o registro alterado, não o que as chaves já pedem (um código digitado e não carregado).
    QPointer<TelaBase> viva = this;
    const QList<QVariant> pedido = le_chaves();
    const bool troca = !chaves_carregadas_.isEmpty() && pedido != chaves_carregadas_;
    if (troca) poe_chaves(chaves_carregadas_);
    const bool salvou = salva_alteracoes();
    if (viva && troca && volta_ao_pedido) poe_chaves(pedido);
    return salvou;
}

void TelaBase::closeEvent(QCloseEvent* e) {
    if (f_confirma_alteracoes())
        QWidget::closeEvent(e);
    else
        e->ignore();
}

void TelaBase::marca_alterada() {
    // O registro alterado é o que as chaves mostram na primeira alteração.
    if (!alterada_) chaves_carregadas_ = le_chaves();
    alterada_ = true;
}

void TelaBase::chaves_do_registro(std::initializer_list<QWidget*> controles) {
    for (QWidget* c : controles)
        if (c) {
            c->setProperty(SEM_ALTERACAO, true);
            chaves_.append(c);
        }
}

QList<QVariant> TelaBase::le_chaves() const {
    QList<QVariant> r;
    for (const QPointer<QWidget>& c : chaves_) {
        if (auto* t = qobject_cast<QLineEdit*>(c.data()))
            r << t->text();
        else if (auto* l = qobject_cast<QComboBox*>(c.data()))
            r << (l->isEditable() ? QVariant(l->currentText()) : QVariant(l->currentIndex()));
        else if (auto* b = qobject_cast<QAbstractButton*>(c.data()))
            r << b->isChecked();
        else
            r << QVariant();
    }
    return r;
}

void TelaBase::poe_chaves(const QList<QVariant>& valores) {
    for (int i = 0; i < chaves_.size() && i < valores.size(); ++i) {
        QWidget* c = chaves_[i];
        if (!c) continue;
        const QSignalBlocker bloqueio(c);
        if (auto* t = qobject_cast<QLineEdit*>(c)) {
            t->setText(valores[i].toString());
        } else if (auto* l = qobject_cast<QComboBox*>(c)) {
            if (l->isEditable())
                l->setEditText(valores[i].toString());
            else
                l->setCurrentIndex(valores[i].toInt());
        } else if (auto* b = qobject_cast<QAbstractButton*>(c)) {
            b->setChecked(valores[i].toBool());
        }
    }
}

void TelaBase::ignora_alteracoes(std::initializer_list<QWidget*> controles) {
    for (QWidget* c : controles)
        if (c) c->setProperty(SEM_ALTERACAO, true);
}

void TelaBase::vigia_alteracoes() {
    // A marca só vem de ações do usuário: os sinais de edição que o programa não emite ao carregar,
    // ou os que só contam com o controle em uso.
    auto marca = [this](QWidget* c) {
        for (QWidget* w = c; w && w != this; w = w->parentWidget())
            if (w->property(SEM_ALTERACAO).toBool()) return;
        alterado_em(c);
        marca_alterada();
    };
    for (QWidget* c : findChildren<QWidget*>()) {
        if (auto* t = qobject_cast<QLineEdit*>(c)) {
            connect(t, &QLineEdit::textEdited, this, [marca, t] { marca(t); });
        } else if (auto* l = qobject_cast<QComboBox*>(c)) {
            connect(l, &QComboBox::activated, this, [marca, l] { marca(l); });
        } else if (auto* b = qobject_cast<QAbstractButton*>(c)) {
            if (b->isCheckable()) connect(b, &QAbstractButton::clicked, this, [marca, b] { marca(b); });
        } else if (auto* p = qobject_cast<QPlainTextEdit*>(c)) {
            // O que se digita entra no desfazer; setPlainText (o carregar) não.
            connect(p->document(), &QTextDocument::undoCommandAdded, this, [marca, p] {
                if (!p->isReadOnly()) marca(p);
            });
        } else if (auto* x = qobject_cast<QTextEdit*>(c)) {
            connect(x->document(), &QTextDocument::undoCommandAdded, this, [marca, x] {
                if (!x->isReadOnly()) marca(x);
            });
        } else if (auto* g = qobject_cast<QTableWidget*>(c)) {
            // O que o editor da célula grava (o programa escreve nas células sem editor).
            QSet<QAbstractItemDelegate*> editores{g->itemDelegate()};
            for (int col = 0; col < g->columnCount(); ++col)
                editores.insert(g->itemDelegateForColumn(col));
            for (QAbstractItemDelegate* d : editores)
                if (d) connect(d, &QAbstractItemDelegate::commitData, this, [marca, g] { marca(g); });
            if (auto* grade = qobject_cast<tabulex*>(g))
                connect(grade, &tabulex::linha_removida, this, [marca, g] { marca(g); });
        } else if (auto* lista = qobject_cast<QListWidget*>(c)) {
            connect(lista, &QListWidget::itemChanged, this, [marca, lista] {
                if (lista->hasFocus()) marca(lista);
            });
        }
    }
}

QPushButton* f_botao_da_tela(QWidget* tela, const QString& nome) {
    for (QPushButton* b : tela->findChildren<QPushButton*>(nome))
        if (b->isVisibleTo(tela) && b->isEnabled()) return b;
    return nullptr;
}

void aperta_botao(QAbstractButton* b) {
    QPointer<QWidget> antes = b->window()->focusWidget();
    if (b->focusPolicy() != Qt::NoFocus) b->setFocus(Qt::ShortcutFocusReason);
    QPointer<QAbstractButton> botao_vivo = b;
    b->click();
    if (antes && botao_vivo && botao_vivo->window()->focusWidget() == botao_vivo && antes->isVisible())
        antes->setFocus(Qt::OtherFocusReason);
}

QList<TelaBase*> telas_alteradas() {
    QList<TelaBase*> r;
    for (TelaBase* t : telas_vivas())
        if (t->f_alterada()) r.append(t);
    return r;
}

bool f_confirma_saida_programa() {
    const QList<TelaBase*> alteradas = telas_alteradas();
    if (alteradas.isEmpty()) return true;
    QStringList nomes;
    QList<QPointer<TelaBase>> telas;
    for (TelaBase* t : alteradas) {
        nomes << QStringLiteral("- ") + titulo_da_tela(t);
        telas << t;
    }
    const QString texto =
        pergunta_salvar() + QStringLiteral("\n\nTelas com alterações:\n") + nomes.join(QLatin1Char('\n'));
    switch (dialogo().caixa(f_titulo_caixa(), texto, Icone::Pergunta, Botoes::SimNaoCancelar)) {
    case Resposta::Sim:
        for (const QPointer<TelaBase>& t : telas)
            if (t && t->f_alterada() && !t->salva_registro_alterado(false)) return false;
        return true;
    case Resposta::Nao:
        for (const QPointer<TelaBase>& t : telas)
            if (t) t->limpa_alteracoes();
        return true;
    default:
        return false;
    }
}
