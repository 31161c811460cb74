// Grupo de Conta: ligações, abertura e ações; a montagem fica em FINGrupoConta_tela.cpp.
#include "ledger/telas/FINGrupoConta.h"

#include "base/globais.h"
#include "db/parametros.h"
#include "base/validacao.h"
#include "ledger/grupo_conta_dados.h"
#include "ui/tela_comum.h"
#include "ui/combo.h"
#include "base/dialogo.h"
#include "ui/dica_grid.h"
#include "ui/tabulex.h"
#include "ui/kit_tela.h"
#include "ui/ajuda.h"
#include "base/lembrados.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace {
// Shared by verifica_grupo and salvar for a name that fails the "A.T" mask.
const QString MSG_GRUPO = QStringLiteral("Digite o grupo de centro de custo corretamente");

} // namespace

// The screen starts disabled. After the name list is filled, its first entry, if any, is loaded
// and verified, which enables the controls.
FINGrupoConta::FINGrupoConta(QWidget* pai) : TelaBase(pai) {
    liga_ajuda(this, QStringLiteral("FINGrupoConta de Centro de Custo.htm"));
    monta();
    liga();

    habilita(false);
    mostra_dica_grid();
    carrega_combo(f_sql_grupos_conta(), cbo_nome_);
    // A lista preenchida escolhe a primeira entrada, que é carregada.
    if (cbo_nome_->count() > 0) carregar();
    // O nome escolhe o grupo; "Selecionar todos" e as marcas da grade são o que se grava.
    chaves_do_registro({cbo_nome_});
    vigia_alteracoes();
    // Ticking a grid mark calls marca_alterada. This is connected after vigia_alteracoes.
    connect(grade_, &tabulex::marca_trocada, this, [this] { marca_alterada(); });
}

void FINGrupoConta::liga() {
    // The filter on the name box handles Enter and the length limit.
    cbo_nome_->lineEdit()->installEventFilter(this);
    connect(cmd_con_grupoconta_, &QPushButton::clicked, this, [this] { consulta_grupo(); });
    connect(cmd_carregar_, &QPushButton::clicked, this, [this] { carregar(); });
    connect(cbo_nome_, &QComboBox::activated, this, [this] { carregar(); });
    // Numa subjanela o botão padrão não recebe o Enter: a caixa do nome carrega.
    connect(cbo_nome_->lineEdit(), &QLineEdit::returnPressed, this, [this] { carregar(); });
    connect(chk_todos_, &QCheckBox::clicked, this, [this](bool marcado) { seleciona_todos(marcado); });
    connect(cmd_salvar_, &QPushButton::clicked, this, [this] { salvar(); });
    connect(cmd_excluir_, &QPushButton::clicked, this, [this] { excluir(); });
    connect(cmd_sair_, &QPushButton::clicked, this, [this] { fecha_tela(this); });
}

void FINGrupoConta::habilita(bool sim) {
    cmd_excluir_->setEnabled(sim);
    cmd_salvar_->setEnabled(sim);
    chk_todos_->setEnabled(sim);
    grade_->setEnabled(sim);
}

// An empty name opens the group lookup. da_consulta tells the caller the name came from that
// lookup, so excluir loads its grid first. An empty result after the lookup fails without a
// message.
bool FINGrupoConta::verifica_grupo(bool* da_consulta) {
    if (da_consulta) *da_consulta = false;
    if (cbo_nome_->currentText().isEmpty()) {
        // Sem nome: a consulta oferece os grupos existentes.
        const QString r = f_consulta(QStringLiteral("grupoconta"));
        cbo_nome_->setEditText(r);
        if (da_consulta) *da_consulta = !r.isEmpty();
    }
    const QString nome = cbo_nome_->currentText();
    if (nome.isEmpty()) return false;
    if (!f_valida_mascara(nome, QStringLiteral("A.T"), QStringLiteral("grupo de centro")).isEmpty()) {
        msg_info(MSG_GRUPO);
        cbo_nome_->setFocus();
        return false;
    }
    habilita(true);
    return true;
}

void FINGrupoConta::carregar() {
    if (!f_confirma_alteracoes(true)) return;
    if (verifica_grupo()) carrega_grade();
}

void FINGrupoConta::limpa_grade() {
    grade_->limpa();
}

// Fills the grid from the first non-fixed row, growing it one row per account with redraw off.
// grupo_carregado_ is set only on success, so recarrega_lista can tell whether the grid matches
// the combo. A database error leaves the grid empty.
void FINGrupoConta::carrega_grade() {
    limpa_grade();
    const QString nome = cbo_nome_->currentText();
    QVector<ContaDoGrupo> contas;
    const QString erro = le_contas_do_grupo(nome, contas);
    if (!erro.isEmpty()) {
        mostra_erro_banco(this, erro);
        return;
    }
    grade_->set_redraw(false);
    int linha = grade_->fixedrows();
    for (const ContaDoGrupo& c : contas) {
        grade_->garante_linhas(linha + 1);
        grade_->define_texto(linha, 0, c.marca);
        grade_->define_texto(linha, 1, c.codigo);
        grade_->define_texto(linha, 2, c.nome);
        ++linha;
    }
    grade_->set_redraw(true);
    grupo_carregado_ = nome;
    limpa_alteracoes();
}

void FINGrupoConta::consulta_grupo() {
    if (!f_confirma_alteracoes(true)) return;
    const QString r = f_consulta(QStringLiteral("grupoconta"));
    if (r.isEmpty()) return;
    cbo_nome_->setEditText(r);
    carregar();
}

void FINGrupoConta::seleciona_todos(bool marcar) {
    // Stops at the first row with an empty code, so rows after a blank one are not touched.
    for (int l = grade_->fixedrows(); l < grade_->rows() && !grade_->texto(l, 1).isEmpty(); ++l)
        grade_->define_texto(l, 0, marcar ? QStringLiteral("1") : QString());
}

// Refuses a name starting with '_' and rechecks the mask. It then collects the code of every row
// whose mark is exactly "1", skipping rows without a code. At least one account is required.
void FINGrupoConta::salvar() {
    const QString nome = cbo_nome_->currentText();
    if (nome.startsWith(QLatin1Char('_'))) {
        msg_info(QStringLiteral("O nome do grupo de contas deve começar por uma letra!"));
        cbo_nome_->setFocus();
        return;
    }
    // O nome pode ter mudado depois da verificação: um grupo que não se carrega não se grava.
    if (!f_valida_mascara(nome, QStringLiteral("A.T"), QStringLiteral("grupo de centro")).isEmpty()) {
        msg_info(MSG_GRUPO);
        cbo_nome_->setFocus();
        return;
    }
    QStringList marcadas;
    for (int l = grade_->fixedrows(); l < grade_->rows(); ++l) {
        if (grade_->texto(l, 1).isEmpty()) continue;
        if (grade_->texto(l, 0) == QLatin1String("1")) marcadas << grade_->texto(l, 1);
    }
    if (marcadas.isEmpty()) {
        msg_info(QStringLiteral("O Grupo deve ter pelo menos uma conta ativa!\r\n"));
        return;
    }
    aguarde_inicio();
    const QString erro = grava_grupo_conta(nome, marcadas);
    if (!erro.isEmpty()) {
        // Closes the wait with a blank status before the error is shown.
        aguarde_fim(QStringLiteral(" "));
        mostra_erro_banco(this, erro);
        return;
    }
    // After a successful write, the group is remembered and the list reloaded keeping this name.
    // The screen closes unless g_sair_botao is set.
    grupo_carregado_ = nome;
    limpa_alteracoes();
    lembra({{lembrado::GRUPO, nome}});
    recarrega_lista(nome);
    aguarde_fim();
    if (!g_sair_botao) fecha_tela(this);
}

// The list is reloaded even after a cancel or a failed delete. The screen closes only after a
// successful delete with g_sair_botao unset.
void FINGrupoConta::excluir() {
    bool da_consulta = false;
    if (!verifica_grupo(&da_consulta)) return;
    if (da_consulta) carrega_grade();
    const QString nome = cbo_nome_->currentText();
    bool fechar = false;
    if (msg_pergunta(QStringLiteral("Confirma exclusão do grupo de contas ? ")) == Resposta::Sim) {
        const QString erro = exclui_grupo_conta(nome);
        if (!erro.isEmpty()) {
            mostra_erro_banco(this, erro);
        } else {
            limpa_alteracoes();
            fechar = !g_sair_botao;
        }
    }
    recarrega_lista(nome);
    if (fechar) fecha_tela(this);
}

// Reloads the names, keeping manter selected if it is still listed. The grid is left alone when
// the shown name is the loaded group. An empty list clears the grid and disables the controls; any
// other name is loaded.
void FINGrupoConta::recarrega_lista(const QString& manter) {
    carrega_combo(f_sql_grupos_conta(), cbo_nome_, 0, QString(), manter);
    // A grade acompanha o grupo que a lista mostra.
    if (cbo_nome_->currentText() == grupo_carregado_) return;
    if (cbo_nome_->currentText().isEmpty()) {
        limpa_grade();
        grupo_carregado_.clear();
        habilita(false);
    } else {
        carregar();
    }
}

bool FINGrupoConta::eventFilter(QObject* objeto, QEvent* evento) {
    // Com 20 caracteres toda tecla digitada é recusada com um bipe (Backspace também).
    if (objeto == cbo_nome_->lineEdit() && evento->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(evento);
        // Enter carrega, como o botão padrão.
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            carregar();
            // Returning true consumes the Enter key after loading.
            return true;
        }
        // Backspace and any key whose text starts with a printable character count as typing.
        // Arrow keys carry no text and pass through.
        const bool digitada =
            k->key() == Qt::Key_Backspace || (!k->text().isEmpty() && k->text().at(0).isPrint());
        if (digitada && cbo_nome_->lineEdit()->text().size() >= MAXIMO_NOME) {
            QApplication::beep();
            return true;
        }
    }
    return QWidget::eventFilter(objeto, evento);
}

void FINGrupoConta::closeEvent(QCloseEvent* e) {
    TelaBase::closeEvent(e);
    // The grid tip is hidden only when the base class accepted the close.
    if (e->isAccepted()) esconde_dica_grid();
}
