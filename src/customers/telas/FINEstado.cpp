// Unidade Federativa: ligações, abertura e ações; a montagem fica em FINEstado_tela.cpp.
#include "customers/telas/FINEstado.h"

#include "base/globais.h"
#include "customers/estado_dados.h"
#include "ui/tela_comum.h"
#include "ui/ajuda.h"
#include "ui/consulta_hook.h"
#include "base/dialogo.h"
#include "ui/dica_grid.h"
#include "ui/tabulex.h"
#include "ui/kit_tela.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

// Order matters: monta() creates every control before liga() connects to them, and the first load
// runs before chaves_do_registro, ignora_alteracoes and vigia_alteracoes are called.
// carregar(false) skips the confirmation and the new-unit message, and runs only when
// preenche_unidades left a unit in the combo.
FINEstado::FINEstado(QWidget* pai) : TelaBase(pai) {
    monta();
    // F1 e o "?" abrem a mesma página.
    liga_ajuda(this, QStringLiteral("QXFCadacad_Grupo de Acesso ao Sistema.htm"), QXManual_);
    liga();

    // Abertura: as unidades cadastradas e os municípios da primeira.
    mostra_dica_grid();
    preenche_unidades();
    if (!cbo_tb11_estado_->currentText().isEmpty()) carregar(false);
    // Os municípios da grade são o que se grava; a unidade escolhe, o resto são ações.
    chaves_do_registro({cbo_tb11_estado_});
    ignora_alteracoes({chk_excluir_selecionados_, fra_trocar_estado_});
    vigia_alteracoes();
}

void FINEstado::liga() {
    // activated fires only on user selection, so the programmatic refills in preenche_unidades do
    // not reload the grid; Return in the editable combo's line edit also loads the typed unit.
    connect(cbo_tb11_estado_, &QComboBox::activated, this, [this] { carregar(); });
    connect(cmd_con_estado_, &QPushButton::clicked, this, [this] { consulta_estado(); });
    connect(cmd_carregar_, &QPushButton::clicked, this, [this] { carregar(); });
    connect(cbo_tb11_estado_->lineEdit(), &QLineEdit::returnPressed, this, [this] { carregar(); });
    // Only checking the box runs the deletion; exclui_selecionados unchecks it under a signal
    // blocker on both of its paths, so the box is ready for the next use.
    connect(chk_excluir_selecionados_, &QCheckBox::toggled, this, [this](bool marcado) {
        if (marcado) exclui_selecionados();
    });
    connect(cmd_atualizar_, &QPushButton::clicked, this, [this] { atualizar(); });
    // The four swap fields are cleared each time the panel opens; Voltar only hides it.
    connect(cmd_trocar_estado_, &QPushButton::clicked, this, [this] {
        for (QLineEdit* c : {txt_troca_estado_atual_, txt_troca_estado_novo_, txt_troca_municipio_atual_,
                             txt_troca_municipio_novo_})
            c->clear();
        fra_trocar_estado_->show();
    });
    connect(cmd_troca_volta_, &QPushButton::clicked, fra_trocar_estado_, &QWidget::hide);
    connect(cmd_trocar_estado_exc_, &QPushButton::clicked, this, [this] { trocar(); });
    connect(cmd_salvar_, &QPushButton::clicked, this, [this] { salvar(); });
    connect(grade_, &QTableWidget::cellChanged, this, [this](int linha, int) { cresce_grade(linha); });
}

// Rebuilds the combo from the stored units with its signals blocked and keeps the previous text
// selected when still listed: previous "SP" in ["MG","SP"] selects index 1, a missing "XX" falls
// back to index 0, and an empty list gives -1.
void FINEstado::preenche_unidades() {
    const QString anterior = cbo_tb11_estado_->currentText();
    const QStringList unidades = f_unidades_federativas(windowTitle());
    const QSignalBlocker bloqueio(cbo_tb11_estado_);
    cbo_tb11_estado_->clear();
    cbo_tb11_estado_->addItems(unidades);
    const int i = unidades.indexOf(anterior);
    cbo_tb11_estado_->setCurrentIndex(i >= 0 ? i : unidades.isEmpty() ? -1 : 0);
}

// Only an edit that leaves a municipality in the last row adds a row: with 13 rows, filling row 12
// gives 14, so a blank row stays available to type in.
void FINEstado::cresce_grade(int linha) {
    // A grade cresce quando a última linha recebe um município.
    if (linha == grade_->rowCount() - 1 && !grade_->texto(linha, COL_MUNICIPIO).isEmpty())
        grade_->garante_linhas(grade_->rowCount() + 1);
}

// On a read error the grid stays cleared, redraw is turned back on before the message and the
// change state is not reset. Each loaded row ensures r + 2 rows, so one blank row follows the
// last: with fixedrows 1 and three municipalities, rows 1 to 3 are filled and row 4 is blank.
void FINEstado::carregar(bool avisa_nova) {
    // A troca de unidade pedida pelo usuário pergunta antes de largar os municípios alterados.
    if (avisa_nova && !f_confirma_alteracoes(true)) return;
    const QString unidade = cbo_tb11_estado_->currentText();
    grade_->set_redraw(false);
    grade_->limpa();
    QVector<MunicipioUnidade> municipios;
    const QString erro = le_municipios(unidade, municipios);
    if (!erro.isEmpty()) {
        grade_->set_redraw(true);
        mostra_erro_banco(this, erro);
        return;
    }
    int r = grade_->fixedrows();
    for (const MunicipioUnidade& m : municipios) {
        grade_->garante_linhas(r + 2);
        grade_->define_texto(r, COL_MUNICIPIO, m.municipio);
        grade_->define_texto(r, COL_PRIMEIRO, m.primeiro_cliente);
        ++r;
    }
    grade_->set_redraw(true);
    limpa_alteracoes();
    if (municipios.isEmpty() && avisa_nova) msg_info(QStringLiteral("Incluindo novo Estado : ") + unidade);
}

// Declining the pending-changes prompt or getting an empty answer leaves the combo untouched;
// otherwise only the unit part of the answer goes into the combo before loading.
void FINEstado::consulta_estado() {
    if (!f_confirma_alteracoes(true)) return;
    const QString resposta = abre_consulta_modal(QStringLiteral("estado|") + cbo_tb11_estado_->currentText());
    // A consulta devolve a linha inteira (unidade, tab, município): vale a unidade.
    if (resposta.isEmpty()) return;
    cbo_tb11_estado_->setEditText(f_unidade_da_consulta(resposta));
    carregar();
}

// Saves the municipality text of every filled row under the combo's unit. On failure the wait ends
// with " " and the error is shown, leaving grid and change state as they are; on success the unit
// list is refilled so a new unit appears, and the screen closes unless g_sair_botao is set.
void FINEstado::salvar() {
    aguarde_inicio();
    QStringList municipios;
    for (int r : grade_->linhas_preenchidas(COL_MUNICIPIO))
        municipios << grade_->texto(r, COL_MUNICIPIO);
    const QString erro = grava_municipios(cbo_tb11_estado_->currentText(), municipios);
    if (!erro.isEmpty()) {
        aguarde_fim(QStringLiteral(" "));
        mostra_erro_banco(this, erro);
        return;
    }
    limpa_alteracoes();
    preenche_unidades();
    aguarde_fim();
    if (!g_sair_botao) fecha_tela(this);
}

// A row counts as selected when its check column holds "1"; a count of zero from exclui_municipios
// only shows a message and leaves the grid as it is.
void FINEstado::exclui_selecionados() {
    // A exclusão recarrega a grade: as alterações da grade antes.
    if (!f_confirma_alteracoes(true)) {
        const QSignalBlocker bloqueio(chk_excluir_selecionados_);
        chk_excluir_selecionados_->setChecked(false);
        return;
    }
    QStringList marcados;
    for (int r : grade_->linhas_preenchidas(COL_MUNICIPIO))
        if (grade_->texto(r, COL_SELECIONAR) == QLatin1String("1"))
            marcados << grade_->texto(r, COL_MUNICIPIO);
    const int n = exclui_municipios(cbo_tb11_estado_->currentText(), marcados, windowTitle());
    {
        const QSignalBlocker bloqueio(chk_excluir_selecionados_);
        chk_excluir_selecionados_->setChecked(false);
    }
    if (n > 0)
        carregar(false);
    else
        msg_info(QStringLiteral("Não encontrada nenhuma linha selecionada!"));
}

// The rebuild error is shown, but the combo and grid are reloaded anyway, without prompts.
void FINEstado::atualizar() {
    if (!f_confirma_alteracoes(true)) return;
    fra_trocar_estado_->hide();
    aguarde_inicio();
    const QString erro = reconstroi_unidades(windowTitle());
    aguarde_fim();
    if (!erro.isEmpty()) mostra_erro_banco(this, erro);
    preenche_unidades();
    carregar(false);
}

// A combo still showing the old unit is switched to the new one cut to MAXIMO_NOME (30)
// characters, the combo's edit limit; even after an error the list and grid are reloaded and the
// panel hidden.
void FINEstado::trocar() {
    if (!f_confirma_alteracoes(true)) return;
    const QString erro = troca_unidade_municipio(
        txt_troca_estado_atual_->text(), txt_troca_estado_novo_->text(), txt_troca_municipio_atual_->text(),
        txt_troca_municipio_novo_->text(), windowTitle());
    if (!erro.isEmpty()) mostra_erro_banco(this, erro);
    // A unidade da caixa pode ter sido a trocada.
    if (!txt_troca_estado_atual_->text().isEmpty() &&
        cbo_tb11_estado_->currentText() == txt_troca_estado_atual_->text())
        cbo_tb11_estado_->setEditText(txt_troca_estado_novo_->text().left(MAXIMO_NOME));
    preenche_unidades();
    carregar(false);
    fra_trocar_estado_->hide();
}

// The tip is hidden only when the base class accepted the close, so a refused close keeps it on
// screen.
void FINEstado::closeEvent(QCloseEvent* e) {
    TelaBase::closeEvent(e);
    if (e->isAccepted()) esconde_dica_grid();
}
