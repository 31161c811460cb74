// Unidade Federativa: montagem dos controles (sem ligações nem dados).
#include "customers/telas/FINEstado.h"

#include "ui/kit_tela.h"
#include "ui/tabulex.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// Only creates and lays out controls; the swap panel is built fully and hidden at the end, to be
// shown by cmd_trocar_estado_ once liga() connects it.
void FINEstado::monta() {
    setObjectName(QStringLiteral("FINEstado"));
    setWindowTitle(QStringLiteral("Unidade Federativa"));

    cbo_tb11_estado_ = combo(this, QStringLiteral("cbo_tb11_estado"));
    cbo_tb11_estado_->setEditable(true);
    // NoInsert keeps typed text out of the item list, so the items stay the units set by
    // preenche_unidades; typed names are limited to MAXIMO_NOME (30).
    cbo_tb11_estado_->setInsertPolicy(QComboBox::NoInsert);
    cbo_tb11_estado_->lineEdit()->setMaxLength(MAXIMO_NOME);
    cmd_con_estado_ = botao(this, QStringLiteral("cmd_con_estado"), QStringLiteral("S"));
    cmd_con_estado_->setMaximumWidth(32);
    cmd_carregar_ = botao(this, QStringLiteral("cmd_carregar"), QStringLiteral("carregar"));
    cmd_carregar_->setDefault(true);

    grade_ = new tabulex(this);
    // Columns are declared in enum order: COL_SELECIONAR is the check column, COL_MUNICIPIO the
    // municipality column limited to MAXIMO_NOME, COL_PRIMEIRO the first-client column.
    grade_->prepara(13, {{QStringLiteral("Selecinar"), 800, 0, TipoColuna::Marca},
                         {QStringLiteral("Nome do Município"), 4550, MAXIMO_NOME},
                         {QStringLiteral("Primeiro Cliente"), 1300}});
    // The first-client column is filled by carregar() and never read by salvar(), which only
    // collects COL_MUNICIPIO, so it is made read-only.
    grade_->set_somente_leitura(COL_PRIMEIRO, true);

    chk_excluir_selecionados_ =
        marca(this, QStringLiteral("chk_excluir_selecionados"), QStringLiteral("Excluir os selecionados"));
    cmd_atualizar_ = botao(this, QStringLiteral("cmd_atualizar"),
                           QStringLiteral("Cadastro igual aos Estados e Municípios dos Clientes"));
    cmd_trocar_estado_ = botao(this, QStringLiteral("cmd_trocar_estado"),
                               QStringLiteral("Trocar estados e municípios do cadastro de Cliente"));
    cmd_salvar_ = botao(this, QStringLiteral("cmd_salvar"), QStringLiteral("salvar"));
    QXManual_ = botao(this, QStringLiteral("QXManual"), QStringLiteral("?"));
    QXManual_->setMaximumWidth(32);

    fra_trocar_estado_ = quadro(this, QStringLiteral("fra_trocar_estado"),
                                QStringLiteral("Trocar estados e municípios do cadastro de Cliente"));
    txt_troca_estado_atual_ =
        caixa_texto(fra_trocar_estado_, QStringLiteral("txt_troca_estado_atual"), MAXIMO_NOME);
    txt_troca_estado_novo_ =
        caixa_texto(fra_trocar_estado_, QStringLiteral("txt_troca_estado_novo"), MAXIMO_NOME);
    txt_troca_municipio_atual_ =
        caixa_texto(fra_trocar_estado_, QStringLiteral("txt_troca_municipio_atual"), MAXIMO_NOME);
    txt_troca_municipio_novo_ =
        caixa_texto(fra_trocar_estado_, QStringLiteral("txt_troca_municipio_novo"), MAXIMO_NOME);
    cmd_trocar_estado_exc_ =
        botao(fra_trocar_estado_, QStringLiteral("cmd_trocar_estado_exc"), QStringLiteral("Trocar"));
    cmd_troca_volta_ = botao(fra_trocar_estado_, QStringLiteral("cmd_troca_volta"), QStringLiteral("Voltar"));
    // Rows 0 and 1 pair the unit and municipality fields, current then new; row 2 holds the
    // buttons across all four columns, pushed right by the leading stretch.
    auto* troca = new QGridLayout(fra_trocar_estado_);
    troca->addWidget(new QLabel(QStringLiteral("Estado Atual :"), fra_trocar_estado_), 0, 0);
    troca->addWidget(txt_troca_estado_atual_, 0, 1);
    troca->addWidget(new QLabel(QStringLiteral("Estado Novo :"), fra_trocar_estado_), 0, 2);
    troca->addWidget(txt_troca_estado_novo_, 0, 3);
    troca->addWidget(new QLabel(QStringLiteral("Município Atual :"), fra_trocar_estado_), 1, 0);
    troca->addWidget(txt_troca_municipio_atual_, 1, 1);
    troca->addWidget(new QLabel(QStringLiteral("Município Novo :"), fra_trocar_estado_), 1, 2);
    troca->addWidget(txt_troca_municipio_novo_, 1, 3);
    auto* troca_botoes = new QHBoxLayout;
    troca_botoes->addStretch();
    troca_botoes->addWidget(cmd_trocar_estado_exc_);
    troca_botoes->addWidget(cmd_troca_volta_);
    troca->addLayout(troca_botoes, 2, 0, 1, 4);

    auto* topo = new QHBoxLayout;
    topo->addWidget(new QLabel(QStringLiteral("Abreviatura do Estado :"), this));
    // Only the combo stretches, so the buttons keep their size at the row's end.
    topo->addWidget(cbo_tb11_estado_, 1);
    topo->addWidget(cmd_con_estado_);
    topo->addWidget(cmd_carregar_);
    topo->addWidget(QXManual_);
    auto* baixo = new QHBoxLayout;
    baixo->addWidget(chk_excluir_selecionados_);
    baixo->addStretch();
    baixo->addWidget(cmd_salvar_);
    auto* principal = new QVBoxLayout(this);
    principal->addLayout(topo);
    // The grid takes the spare height; the action controls and the swap panel stack below it.
    principal->addWidget(grade_, 1);
    principal->addLayout(baixo);
    principal->addWidget(cmd_atualizar_);
    principal->addWidget(cmd_trocar_estado_);
    principal->addWidget(fra_trocar_estado_);
    // Hidden after being added to the layout, so it takes no space until shown.
    fra_trocar_estado_->hide();
}
