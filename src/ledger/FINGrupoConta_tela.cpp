// Grupo de Conta: montagem dos controles (sem ligações nem dados).
#include "ledger/FINGrupoConta.h"

#include "ui/tela_comum.h"
#include "ui/kit_tela.h"
#include "ui/tabulex.h"
#include "ui/twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

void FINGrupoConta::monta() {
    setObjectName(QStringLiteral("FINGrupoConta"));
    setWindowTitle(QStringLiteral("Grupo de Conta"));
    resize(f_twips_px(8010), f_twips_px(4095));

    auto* topo = new QHBoxLayout;
    topo->addWidget(new QLabel(QStringLiteral("Grupo Contas : "), this));
    cbo_nome_ = combo(this, QStringLiteral("cbo_tb04_nome"));
    cbo_nome_->setEditable(true);
    cbo_nome_->setInsertPolicy(QComboBox::NoInsert);
    cbo_nome_->lineEdit()->setMaxLength(MAXIMO_NOME);
    cbo_nome_->setMinimumWidth(f_twips_px(2400));
    topo->addWidget(cbo_nome_);
    cmd_con_grupoconta_ = botao(this, QStringLiteral("cmd_con_grupoconta"), QStringLiteral("S"));
    topo->addWidget(cmd_con_grupoconta_);
    cmd_carregar_ = botao(this, QStringLiteral("cmd_carregar"), QStringLiteral("carregar"));
    cmd_carregar_->setDefault(true);
    topo->addWidget(cmd_carregar_);
    topo->addStretch();

    grade_ = nomeia(new tabulex(this), QStringLiteral("tabulex1"));
    grade_->prepara(100, {{QStringLiteral("ativo"), 1200, 0, TipoColuna::Marca},
                          {QStringLiteral("Código"), 1800},
                          {QStringLiteral("Descrição"), 4096}});
    // Código e descrição vêm das contas: só a marca se edita.
    grade_->set_somente_leitura(1, true);
    grade_->set_somente_leitura(2, true);

    auto* baixo = new QHBoxLayout;
    chk_todos_ = marca(this, QStringLiteral("chk_seleciona_todos"), QStringLiteral("Selecionar todos"));
    baixo->addWidget(chk_todos_);
    botoes_gravacao(this, baixo, cmd_excluir_, cmd_salvar_, cmd_sair_);

    auto* principal = new QVBoxLayout(this);
    principal->addLayout(topo);
    principal->addWidget(grade_);
    principal->addLayout(baixo);
}
