// Tela "Tabelas": ligações e ações; a montagem fica em QXFTabelas_tela.cpp.
#include "access/telas/QXFTabelas.h"

#include "access/menu_modelo.h"
#include "access/tabelas_lista.h"
#include "base/globais.h"
#include "base/rotinas_texto.h"
#include "ui/ajuda.h"
#include "ui/consulta_hook.h"
#include "base/dialogo.h"
#include "ui/dica_grid.h"
#include "ui/tabulex.h"
#include "ui/kit_tela.h"
#include "ui/twips.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>

QXFTabelas::QXFTabelas(QWidget* pai) : TelaBase(pai) {
    // monta must run before liga, because liga connects to widgets that monta creates.
    monta();
    setMouseTracking(true);
    liga();
    mostra_dica_grid();
    // The list is loaded before the change watch starts, and carrega_lista ends with
    // limpa_alteracoes, so the loaded rows are the unchanged state.
    carrega_lista();
    // A lista escolhida e a seleção de linhas não são dados; "Ativo", os textos e as linhas
    // removidas são.
    chaves_do_registro({cbo_tabelas_});
    ignora_alteracoes({chk_apagar_});
    vigia_alteracoes();
    // Only ticks in the Ativo column count as an edit. Ticks in Selec only pick rows for deletion
    // and are not data.
    connect(grade_, &tabulex::marca_trocada, this, [this](int, int c) {
        if (c == COL_ATIVO) marca_alterada();
    });
}

void QXFTabelas::liga() {
    liga_ajuda(this, QStringLiteral("QXFRelocad_Funções do Relógio.htm"));
    connect(cbo_tabelas_, &QComboBox::currentIndexChanged, this, [this] {
        // The reload happens only when f_confirma_alteracoes(true) allows it.
        if (f_confirma_alteracoes(true)) carrega_lista();
    });
    connect(cmd_cons_tabela_, &QPushButton::clicked, this, &QXFTabelas::consulta_tabela);
    connect(chk_apagar_, &QCheckBox::toggled, this, [this](bool marcado) {
        // Only ticking the box triggers deletion. apaga_selecionados unticks it again, and that
        // false toggle does nothing here.
        if (marcado) apaga_selecionados();
    });
    connect(cmd_salvar_, &QPushButton::clicked, this, &QXFTabelas::salva);
}

void QXFTabelas::mouseMoveEvent(QMouseEvent* e) {
    QWidget::mouseMoveEvent(e);
    // When the screen sits in an MDI subwindow, the subwindow's geometry is used. All values are
    // converted to twips, and the screen width falls back to 1024 pixels when there is no primary
    // screen.
    const QWidget* janela = qobject_cast<QMdiSubWindow*>(parentWidget()) ? parentWidget() : this;
    const QScreen* s = QGuiApplication::primaryScreen();
    const QPoint p = e->position().toPoint();
    const bool dentro = f_mouse_na_area(f_px_twips(janela->x()), f_px_twips(janela->width()),
                                        f_px_twips(janela->y()), f_px_twips(p.x()), f_px_twips(p.y()),
                                        f_px_twips(s ? s->geometry().width() : 1024)) == QLatin1String("sim");
    // Abre uma vez a cada entrada na zona, não a cada movimento do mouse.
    if (dentro && !na_zona_ajuda_) abre_ajuda(QStringLiteral("QTRACadastro de Tabelas.htm"));
    // The flag is updated on every move, so leaving the zone re-arms the help for the next entry.
    na_zona_ajuda_ = dentro;
}

int QXFTabelas::lista() const {
    // Combo index 0 maps to list 1; for example, "Tipo 3" at index 2 gives 3.
    return cbo_tabelas_->currentIndex() + 1;
}

void QXFTabelas::carrega_lista() {
    grade_->set_redraw(false);
    grade_->limpa();
    txt_descricao_->clear();
    int r = grade_->fixedrows();
    // An entry with seq 0 carries the list name in field 1 and fills no row. Every other entry
    // fills the next row, starting at the first non-fixed row.
    for (const LinhaLista& l : f_linhas_lista(lista(), windowTitle() + " carrega ccusto")) {
        if (l.seq == 0) {
            txt_descricao_->setText(f_campo(l.opcao, 1));
            continue;
        }
        // This grows the grid only as needed, so that row r exists before it is written.
        grade_->garante_linhas(r + 1);
        grade_->define_texto(r, COL_CODIGO, f_campo(l.opcao, 1));
        grade_->define_texto(r, COL_DESCRICAO, f_campo(l.opcao, 2));
        grade_->define_texto(r, COL_ATIVO, f_campo(l.opcao, 3));
        ++r;
    }
    grade_->set_redraw(true);
    // The change mark is reset after loading, so the freshly read list counts as unchanged.
    limpa_alteracoes();
}

void QXFTabelas::consulta_tabela() {
    const QString resposta = abre_consulta_modal(QStringLiteral("tabela|"));
    // Only answers starting with "Tabela" are used. The second space-separated field picks the
    // list, so "Tabela 3" selects "Tipo 3". Changing the index then goes through the confirmation
    // and reload in liga.
    if (!resposta.startsWith(QLatin1String("Tabela"))) return;
    const int i = cbo_tabelas_->findText("Tipo " + f_campo(resposta, 2, QStringLiteral(" ")).trimmed());
    if (i >= 0) cbo_tabelas_->setCurrentIndex(i);
}

void QXFTabelas::apaga_selecionados() {
    // The message appears when no row has a code; otherwise the rows ticked in Selec are removed.
    if (grade_->linhas_preenchidas(COL_CODIGO).isEmpty())
        msg_info("Desculpe, mas nenhum " + txt_descricao_->text() + " está selecionado");
    else
        grade_->remove_marcadas(COL_SELEC);
    // The box is always unticked again, so it works as a button.
    chk_apagar_->setChecked(false);
}

bool QXFTabelas::salva() {
    QVector<EntradaLista> entradas;
    for (int r = grade_->fixedrows(); r < grade_->rows(); ++r) {
        const QString codigo = grade_->texto(r, COL_CODIGO);
        // Rows with an empty code are skipped, so padding rows and cleared rows are not sent to
        // the check or the save.
        if (codigo.isEmpty()) continue;
        entradas.append({codigo, grade_->texto(r, COL_DESCRICAO), grade_->texto(r, COL_ATIVO)});
    }
    const QString nome = txt_descricao_->text();
    const CriticaLista critica = f_critica_lista(lista(), nome, entradas);
    // On a failed check nothing is written. The message is shown only if there is one, and the
    // list is reloaded only when the check asks for it.
    if (!critica.ok) {
        if (!critica.msg.isEmpty()) msg_info(critica.msg);
        if (critica.recarrega) carrega_lista();
        return false;
    }
    aguarde_inicio();
    if (!grava_lista(lista(), f_opcoes_lista(nome, entradas))) {
        // On a failed write, the wait cursor and the status text are reset here, and the edits
        // stay marked as pending.
        dialogo().cursor_espera(false);
        dialogo().texto_status(1, QString());
        return false;
    }
    limpa_alteracoes();
    aguarde_fim();
    // With g_sair_botao set, the screen stays open after a successful save.
    if (!g_sair_botao) fecha_tela(this);
    return true;
}

void QXFTabelas::closeEvent(QCloseEvent* e) {
    TelaBase::closeEvent(e);
    // The grid hint is hidden only when the close was accepted, so a cancelled close keeps it.
    if (e->isAccepted()) esconde_dica_grid();
}
