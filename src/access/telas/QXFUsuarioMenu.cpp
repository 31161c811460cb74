// Tela "Grupo de Acesso ao Sistema :": ligações e ações; a montagem fica em QXFUsuarioMenu_tela.cpp.
#include "access/telas/QXFUsuarioMenu.h"

#include "access/telas/figuras_menu.h"
#include "access/menu_modelo.h"
#include "ui/kit_tela.h"
#include "access/usuario_dados.h"
#include "base/globais.h"
#include "base/rotinas_texto.h"
#include "ui/consulta_hook.h"
#include "base/dialogo.h"
#include "ui/dica_grid.h"
#include "ui/tabulex.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

QXFUsuarioMenu::QXFUsuarioMenu(QWidget* pai) : TelaBase(pai) {
    monta();
    liga();
    mostra_dica_grid();
    carrega_grupos(QString());
    // With no groups, the combo text is empty and the grid is not loaded.
    if (!cbo_grupo_->currentText().isEmpty()) carregar();
    // O grupo escolhe o que a grade mostra; as marcas e "Selecionar todos" são o que se grava.
    chaves_do_registro({cbo_grupo_});
    vigia_alteracoes();
    // Any tick in the grid counts as an edit.
    connect(grade_, &tabulex::marca_trocada, this, [this] { marca_alterada(); });
}

void QXFUsuarioMenu::liga() {
    // The line edit inside the combo is filtered so that eventFilter can enforce the name length.
    cbo_grupo_->lineEdit()->installEventFilter(this);
    connect(cmd_con_grupo_, &QPushButton::clicked, this, &QXFUsuarioMenu::consulta_grupo);
    connect(cmd_carregar_, &QPushButton::clicked, this, &QXFUsuarioMenu::carregar);
    // Picking an item and pressing Enter both reload. carregar asks about pending edits first.
    connect(cbo_grupo_, &QComboBox::activated, this, &QXFUsuarioMenu::carregar);
    connect(cbo_grupo_->lineEdit(), &QLineEdit::returnPressed, this, &QXFUsuarioMenu::carregar);
    connect(chk_todos_, &QCheckBox::clicked, this, &QXFUsuarioMenu::seleciona_todos);
    connect(cmd_salvar_, &QToolButton::clicked, this, &QXFUsuarioMenu::salvar);
    connect(cmd_excluir_, &QToolButton::clicked, this, &QXFUsuarioMenu::excluir);
}

// O "salvar" desta tela é um botão de ferramenta: o Ctrl+S da moldura o chama direto.
bool QXFUsuarioMenu::tecla_salvar() {
    salvar();
    return true;
}

void QXFUsuarioMenu::carrega_grupos(const QString& selecionar) {
    cbo_grupo_->clear();
    cbo_grupo_->addItems(f_grupos_acesso());
    // An empty or unknown name falls back to index 0.
    const int i = selecionar.isEmpty() ? 0 : cbo_grupo_->findText(selecionar);
    cbo_grupo_->setCurrentIndex(i < 0 ? 0 : i);
    // With no groups, setting the index leaves nothing selected, so the edit text is cleared
    // explicitly.
    if (cbo_grupo_->count() == 0) cbo_grupo_->setEditText(QString());
}

void QXFUsuarioMenu::carregar() {
    // Returning here on refusal leaves the grid and the ticks untouched.
    if (!f_confirma_alteracoes(true)) return;
    dialogo().cursor_espera(true);
    chk_todos_->setChecked(false);
    grade_->limpa();
    const QString grupo = cbo_grupo_->currentText();
    if (!f_grupo_existe(grupo))
        msg_info(QStringLiteral("Incluindo novo Grupo de acesso de usuário: ") + grupo);
    const QVector<LinhaDireito> linhas = f_linhas_direitos(f_menu_inicial());
    grade_->set_redraw(false);
    // This makes room for the header plus one row per entry. set_rows then trims the grid. For
    // example, 30 entries end with r = 31 and 31 rows, while 5 entries keep the minimum of 12.
    grade_->garante_linhas(linhas.size() + 1);
    int r = grade_->fixedrows();
    for (const LinhaDireito& l : linhas) {
        grade_->define_texto(r, COL_MENU, l.menu_principal);
        grade_->define_texto(r, COL_SEQUENCIA, QString::number(l.sequencia));
        grade_->define_texto(r, COL_DESCRICAO, l.descricao);
        ++r;
    }
    // Sem a linha sobrando no fim.
    grade_->set_rows(qMax(LINHAS_INICIAIS, r));
    QStringList guardadas;
    const QString erro = le_direitos_grupo(grupo, guardadas);
    if (!erro.isEmpty()) mostra_erro_banco(this, erro);
    // Each stored description ticks the first row with the same description. Stored names that are
    // not in the menu mark nothing, and a description repeated in the menu is ticked only once.
    for (const QString& d : guardadas)
        for (int k = grade_->fixedrows(); k < r; ++k)
            if (grade_->texto(k, COL_DESCRICAO) == d) {
                grade_->define_texto(k, COL_ATIVO, QStringLiteral("1"));
                break;
            }
    grade_->set_redraw(true);
    limpa_alteracoes();
    dialogo().cursor_espera(false);
}

void QXFUsuarioMenu::seleciona_todos(bool marcado) {
    // Rows without a description are skipped, so the padding rows get no tick.
    for (int r = grade_->fixedrows(); r < grade_->rows(); ++r)
        if (!grade_->texto(r, COL_DESCRICAO).isEmpty())
            grade_->define_texto(r, COL_ATIVO, marcado ? QStringLiteral("1") : QString());
}

bool QXFUsuarioMenu::salvar() {
    dialogo().cursor_espera(true);
    const QString grupo = cbo_grupo_->currentText();
    QStringList marcadas;
    for (int r = grade_->fixedrows(); r < grade_->rows(); ++r)
        if (grade_->texto(r, COL_ATIVO) == QLatin1String("1")) marcadas << grade_->texto(r, COL_DESCRICAO);
    const QString erro = grava_direitos_grupo(grupo, marcadas);
    if (!erro.isEmpty()) {
        dialogo().cursor_espera(false);
        mostra_erro_banco(this, erro);
        return false;
    }
    limpa_alteracoes();
    // The combo is refilled while keeping the saved group selected, so a group just created now
    // appears in the list.
    carrega_grupos(grupo);
    aguarde_fim();
    cmd_salvar_->restaura();
    if (!g_sair_botao) fecha_tela(this);
    return true;
}

bool QXFUsuarioMenu::excluir() {
    const QString grupo = cbo_grupo_->currentText();
    bool foco = false;
    // A non-empty text from the check blocks the deletion, and foco says whether the combo should
    // get the focus.
    const QString critica = f_critica_exclusao_grupo(grupo, foco);
    if (!critica.isEmpty()) {
        msg_info(critica);
        if (foco) cbo_grupo_->setFocus();
        return false;
    }
    bool excluiu = false;
    if (msg_pergunta(QStringLiteral("Confirma exclusão do Grupo de Acesso ? ")) == Resposta::Sim) {
        const QString erro = exclui_grupo(grupo);
        if (!erro.isEmpty()) mostra_erro_banco(this, erro);
        excluiu = erro.isEmpty();
        // The change mark is cleared only when the group was really deleted.
        if (excluiu) limpa_alteracoes();
    }
    // Once the check passes, the combo is refilled and set to the first group, whether the user
    // confirmed or not.
    carrega_grupos(QString());
    if (excluiu && !g_sair_botao) fecha_tela(this);
    return excluiu;
}

void QXFUsuarioMenu::consulta_grupo() {
    if (!f_confirma_alteracoes(true)) return;
    const QString resposta = abre_consulta_modal(QStringLiteral("grupo usuario"));
    if (resposta.isEmpty()) return;
    // The first tab-separated field of the answer, trimmed, becomes the group name before the grid
    // is loaded.
    cbo_grupo_->setEditText(f_campo(resposta, 1, QStringLiteral("\t")).trimmed());
    carregar();
}

bool QXFUsuarioMenu::eventFilter(QObject* o, QEvent* e) {
    // Nome no tamanho máximo: a tecla para com um bipe.
    if (o == cbo_grupo_->lineEdit() && e->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(e);
        const QLineEdit* ed = cbo_grupo_->lineEdit();
        // A printable key with no selection, on a name already at MAXIMO_GRUPO (20) characters, is
        // swallowed with a beep. With a selection, the key replaces the selection and is allowed.
        // Keys without printable text, such as Backspace, always pass.
        if (!k->text().isEmpty() && k->text().at(0).isPrint() && !ed->hasSelectedText() &&
            ed->text().size() >= MAXIMO_GRUPO) {
            QApplication::beep();
            return true;
        }
    }
    // All other events go to the base filter.
    return QWidget::eventFilter(o, e);
}

void QXFUsuarioMenu::closeEvent(QCloseEvent* e) {
    TelaBase::closeEvent(e);
    if (e->isAccepted()) esconde_dica_grid();
}
