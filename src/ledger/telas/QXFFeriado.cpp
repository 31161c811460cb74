// Cadastro de Feriados do Sistema: ligações, abertura e ações; a montagem fica em QXFFeriado_tela.cpp.
#include "ledger/telas/QXFFeriado.h"

#include "base/globais.h"
#include "base/relogio.h"
#include "ledger/feriados_nacionais.h"
#include "ui/tela_comum.h"
#include "ui/avisos.h"
#include "ui/ajuda.h"
#include "ui/combo.h"
#include "base/dialogo.h"
#include "ledger/empresa_dados.h"
#include "ui/kit_tela.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>

namespace {
// Combo entry meaning no filter; codigo_escolhido maps it to code 0.
const QString TODAS = QStringLiteral("Todas");

// Text other than "Todas" is parsed as a number, and non-numeric text also yields 0.
int codigo_escolhido(const QComboBox* c) {
    return c->currentText() == TODAS ? 0 : c->currentText().toInt();
}
} // namespace

void CelulaDia::mouseReleaseEvent(QMouseEvent* e) {
    QLabel::mouseReleaseEvent(e);
    // Only a left-button release emits clicada, after the label's own handling.
    if (e->button() == Qt::LeftButton) Q_EMIT clicada();
}

void CelulaDia::enterEvent(QEnterEvent* e) {
    QLabel::enterEvent(e);
    // Hovering a cell emits entrou, which passa_sobre uses to show the holiday reason.
    Q_EMIT entrou();
}

QColor QXFFeriado::cor_feriado() {
    return QColor(Qt::red);
}
QColor QXFFeriado::cor_hoje() {
    return QColor(Qt::yellow);
}
QColor QXFFeriado::cor_domingo() {
    // Light gray marks Sundays in the calendar.
    return QColor(0xD4, 0xD0, 0xC8);
} // face de botão
QColor QXFFeriado::cor_comum() {
    return QColor(Qt::white);
}

QXFFeriado::QXFFeriado(QWidget* pai) : TelaBase(pai) {
    liga_ajuda(this, QStringLiteral("QXFCadacad_Feriados.htm"));
    // monta creates every widget the later steps use, and it must also run before liga because
    // liga connects the cells monta_meses creates.
    monta();
    // As listas se enchem antes das ligações: a escolha inicial não repinta.
    carrega_combo(f_sql_codigos_tb_empresa(false), cbo_empresa_, 0, TODAS);
    carrega_combo(f_sql_codigos_tb_empresa(true), cbo_filial_, 0, TODAS);
    liga();

    // Runs after liga so that textChanged reaches ano_digitado, which sets ano_, moves the scroll
    // bar and paints the first year; until then ano_ is 0 and pinta does nothing.
    txt_ano_->setText(QString::number(f_hoje().year()));
}

void QXFFeriado::liga() {
    for (const QVector<CelulaDia*>& mes : std::as_const(celulas_))
        for (CelulaDia* c : mes) {
            // Each of the 12 × 37 cells gets its own pair of connections that capture the cell
            // pointer.
            connect(c, &CelulaDia::clicada, this, [this, c] { clica_dia(c); });
            connect(c, &CelulaDia::entrou, this, [this, c] { passa_sobre(c); });
        }
    connect(cbo_empresa_, &QComboBox::currentIndexChanged, this, [this] { empresa_escolhida(); });
    connect(cbo_filial_, &QComboBox::currentIndexChanged, this, [this] { filial_escolhida(); });
    connect(txt_ano_, &QLineEdit::textChanged, this, [this](const QString& t) { ano_digitado(t); });
    // Moving the bar rewrites the year text, and the repaint then comes through ano_digitado; the
    // check skips the rewrite when the bar already shows ano_.
    connect(hscroll_, &QScrollBar::valueChanged, this, [this](int v) {
        if (v != ano_) txt_ano_->setText(QString::number(v));
    });
    connect(cmd_nacionais_, &QPushButton::clicked, this, [this] { inclui_nacionais(); });
}

EscopoFeriado QXFFeriado::escopo() const {
    // A 0 in either part means the "Todas" choice for that part.
    return {codigo_escolhido(cbo_empresa_), codigo_escolhido(cbo_filial_)};
}

void QXFFeriado::ano_digitado(const QString& texto) {
    bool ok = false;
    const int a = texto.toInt(&ok);
    // Only a four-character positive number is taken, so partial typing such as "202" neither
    // changes ano_ nor repaints.
    if (texto.size() != 4 || !ok || a <= 0 || !f_numerico(texto)) return;
    ano_ = a;
    // Blocking the bar's signals keeps valueChanged from writing the text back and looping.
    const QSignalBlocker b(hscroll_);
    hscroll_->setValue(a);
    pinta();
}

void QXFFeriado::empresa_escolhida() {
    // f_lista_carregando makes index changes raised while the list is being filled do nothing.
    if (f_lista_carregando(cbo_empresa_)) return;
    const int c = codigo_escolhido(cbo_empresa_);
    txt_empresa_nome_->setText(cbo_empresa_->currentText() == TODAS ? QString() : f_nome_tb_empresa(c, "e"));
    pinta();
}

void QXFFeriado::filial_escolhida() {
    if (f_lista_carregando(cbo_filial_)) return;
    const int c = codigo_escolhido(cbo_filial_);
    txt_filial_nome_->setText(cbo_filial_->currentText() == TODAS ? QString() : f_nome_tb_empresa(c, "f"));
    pinta();
}

void QXFFeriado::pinta() {
    if (ano_ <= 0) return;
    // feriados_ maps each holiday date to its reason; after a read error the message is shown and
    // painting goes on with whatever the map then holds.
    const QString e = le_feriados_ano(escopo(), ano_, feriados_);
    if (!e.isEmpty()) mostra_erro_banco(this, e);
    const QDate hoje = f_hoje();
    for (int m = 0; m < 12; ++m) {
        const QDate primeiro(ano_, m + 1, 1);
        // dayOfWeek runs from 1 for Monday to 7 for Sunday, and % 7 turns Sunday into 0 to match
        // the header that starts on Sunday; if the 1st is a Wednesday, inicio is 3, so cells 0–2
        // are blank and cell 3 shows day 1.
        const int inicio = primeiro.dayOfWeek() % 7; // domingo 0
        // 37 cells fit the worst case of a 31-day month starting on Saturday, offset 6 plus 31
        // days.
        for (int i = 0; i < 37; ++i) {
            CelulaDia* c = celulas_[m][i];
            const int dia = i - inicio + 1;
            QColor cor = cor_comum();
            if (dia < 1 || dia > primeiro.daysInMonth()) {
                // Blank cells get an invalid date, which clica_dia and passa_sobre check before
                // acting.
                c->dia = QDate();
                c->setText(QString());
                c->setToolTip(QString());
            } else {
                c->dia = QDate(ano_, m + 1, dia);
                c->setText(QString::number(dia));
                c->setToolTip(feriados_.value(c->dia)); // o motivo do feriado
                // Holiday colour wins over today, and today over Sunday; column 0 of each week is
                // Sunday.
                if (feriados_.contains(c->dia))
                    cor = cor_feriado();
                else if (c->dia == hoje)
                    cor = cor_hoje();
                else if (i % 7 == 0)
                    cor = cor_domingo();
            }
            QPalette p = c->palette();
            p.setColor(QPalette::Window, cor);
            c->setPalette(p);
        }
    }
}

void QXFFeriado::clica_dia(CelulaDia* celula) {
    if (!celula->dia.isValid()) return;
    const EscopoFeriado esc = escopo();
    bool existe = false;
    // Existence is asked of the database for the chosen scope rather than taken from feriados_.
    QString e = f_existe_feriado(esc, celula->dia, existe);
    if (e.isEmpty()) {
        if (existe) {
            // Um clique não apaga sem perguntar: a pergunta diz qual feriado sai.
            const QString motivo = feriados_.value(celula->dia);
            if (msg_pergunta("Excluir o feriado " + celula->dia.toString(QStringLiteral("dd/MM/yyyy")) +
                             QString::fromUtf8(" – ") + motivo + "?") != Resposta::Sim)
                return;
            e = exclui_feriado(esc, celula->dia);
        } else {
            // The reason comes from the observations field, then from a prompt, and if both are
            // empty from f_motivo_padrao.
            QString motivo = txt_obs_->text();
            if (motivo.isEmpty())
                motivo = f_entrada(QStringLiteral("Informe o motivo : "), QStringLiteral("Tipo do Feriado"));
            if (motivo.isEmpty()) motivo = f_motivo_padrao(esc, celula->dia);
            e = inclui_feriado(esc, celula->dia, motivo);
        }
    }
    // Any database error is shown, and the calendar is still repainted, the field cleared and the
    // change announced; only a "no" to the deletion question returns before these steps.
    if (!e.isEmpty()) mostra_erro_banco(this, e);
    pinta();
    txt_obs_->clear();
    Q_EMIT avisos().feriados_alterados();
}

void QXFFeriado::passa_sobre(CelulaDia* celula) {
    // Hovering a cell that is not a holiday clears the observations field, which also erases any
    // reason typed there.
    if (celula->dia.isValid() && feriados_.contains(celula->dia))
        txt_obs_->setText(feriados_.value(celula->dia));
    else
        txt_obs_->clear();
}

void QXFFeriado::inclui_nacionais() {
    // Needs a year already accepted by ano_digitado; a negative count from
    // inclui_feriados_nacionais signals an error whose text comes back in erro.
    if (ano_ <= 0) return;
    if (msg_pergunta(
            QStringLiteral("Incluir os feriados nacionais de %1 para todas as empresas ? ").arg(ano_)) !=
        Resposta::Sim)
        return;
    aguarde_inicio();
    QString erro;
    const int n = inclui_feriados_nacionais(ano_, &erro);
    // The wait state ends before any message box is shown.
    aguarde_fim();
    if (n < 0) {
        mostra_erro_banco(this, erro);
        return;
    }
    pinta();
    Q_EMIT avisos().feriados_alterados();
    msg_info(QStringLiteral("Feriados nacionais incluídos: %1").arg(n));
}
