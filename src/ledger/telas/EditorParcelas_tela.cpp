// Painel de parcelas da tela de contas: montagem dos controles (sem ligações nem dados).
#include "ledger/telas/EditorParcelas.h"

#include "ui/kit_tela.h"
#include "ui/tabulex.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

// Builds the panel as a one-column grid: row 0 holds the installment-date label, row 1 the
// caption, row 2 the day list, row 3 the installment grid and row 4 the button row. It only
// creates and places the controls; no signals are connected here.
void EditorParcelas::monta() {
    setObjectName(QStringLiteral("frm_cria_tabela"));
    setAutoFillBackground(true);
    auto* l = new QGridLayout(this);
    lab_data_parcela_ = rotulo(this, QStringLiteral("lab_data_parcela"));
    l->addWidget(lab_data_parcela_, 0, 0);
    l->addWidget(new QLabel(QStringLiteral("Vence no dia:"), this), 1, 0);
    lis_dia_ = nomeia(new QListWidget(this), QStringLiteral("lis_dia"));
    // The day list fills top to bottom and wraps into new columns. With Adjust, it lays its items
    // out again whenever the list is resized.
    lis_dia_->setFlow(QListView::TopToBottom);
    lis_dia_->setWrapping(true);
    lis_dia_->setResizeMode(QListView::Adjust);
    l->addWidget(lis_dia_, 2, 0);
    grade_ = nomeia(new tabulex(this), QStringLiteral("tabulex1"));
    // Double-click removal is switched off on this grid.
    grade_->set_remove_com_duplo_clique(false);
    l->addWidget(grade_, 3, 0);
    auto* botoes = new QHBoxLayout;
    cmd_gerar_parcelas_ = botao(this, QStringLiteral("cmd_gerar_parcelas"), QStringLiteral("Gerar Parcelas"));
    cmd_cria_salvar_ = botao(this, QStringLiteral("cmd_cria_salvar"), QStringLiteral("Salvar"));
    cmd_cria_excluir_ = botao(this, QStringLiteral("cmd_cria_excluir"), QStringLiteral("Excluir"));
    cmd_cria_voltar_ = botao(this, QStringLiteral("cmd_cria_voltar"), QStringLiteral("Voltar"));
    // The buttons sit left to right in this order: generate, save, delete, back.
    for (QPushButton* b : {cmd_gerar_parcelas_, cmd_cria_salvar_, cmd_cria_excluir_, cmd_cria_voltar_})
        botoes->addWidget(b);
    l->addLayout(botoes, 4, 0);
    // Escondido até "Criar tabela" na tela de contas.
    hide();
}
