// Remessa de Boletos: montagem dos controles (sem ligações nem dados).
#include "collection/telas/FINRemessa.h"

#include "ui/kit_tela.h"
#include "ui/tabulex.h"
#include "ui/twips.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// Creates and lays out the controls only. The combo starts with two fixed banks, which the
// constructor replaces when the company has cobrança accounts.
void FINRemessa::monta() {
    setObjectName(QStringLiteral("FINRemessa"));
    setWindowTitle(QStringLiteral("Remessa de Boletos"));
    // Uses the same initial size as the Baixa Automática screen.
    resize(f_twips_px(12900), f_twips_px(5895));
    txt_de_ = caixa_texto(this, QStringLiteral("txt_de"));
    txt_ate_ = caixa_texto(this, QStringLiteral("txt_ate"));
    for (QLineEdit* e : {txt_de_, txt_ate_}) {
        // The mask only forces digits in the dd/mm/aaaa positions. carrega still checks that the
        // date exists.
        e->setInputMask(QStringLiteral("99/99/9999"));
        e->setMaximumWidth(f_twips_px(1300));
    }
    cmb_banco_ = combo(this, QStringLiteral("cmb_banco"));
    // The item data is the bank code that carrega reads with currentData().
    cmb_banco_->addItem(QStringLiteral("341 - Itaú"), QStringLiteral("341"));
    cmb_banco_->addItem(QStringLiteral("237 - Bradesco"), QStringLiteral("237"));
    cmd_carregar_ = botao(this, QStringLiteral("cmd_carregar"), QStringLiteral("Carregar"));
    auto* filtro = new QHBoxLayout;
    filtro->addWidget(new QLabel(QStringLiteral("Impressos de:"), this));
    filtro->addWidget(txt_de_);
    filtro->addWidget(new QLabel(QStringLiteral("até:"), this));
    filtro->addWidget(txt_ate_);
    filtro->addWidget(new QLabel(QStringLiteral("Banco:"), this));
    filtro->addWidget(cmb_banco_);
    filtro->addWidget(cmd_carregar_);
    filtro->addStretch();

    grade_ = nomeia(new tabulex(this), QStringLiteral("tabulex1"));
    // There are 14 starting rows and one title row, which is why carrega writes boletos from row
    // 1. The columns follow the Coluna order.
    grade_->prepara(14,
                    {{QStringLiteral("Nosso Número"), 1900},
                     {QStringLiteral("Vencimento"), 1150},
                     {QStringLiteral("Valor"), 1100},
                     {QStringLiteral("Pagador"), 2800},
                     {QStringLiteral("Situação"), 2000},
                     {QStringLiteral("Remessa"), 900},
                     {QStringLiteral("Resposta do banco"), 2500}},
                    1);
    grade_->set_alinhamento(VENCIMENTO, Qt::AlignCenter);
    grade_->set_alinhamento(VALOR, Qt::AlignRight | Qt::AlignVCenter);
    grade_->set_alinhamento(REMESSA, Qt::AlignCenter);
    // RESPOSTA is the last Coluna, so every column is read-only.
    for (int c = NOSSO; c <= RESPOSTA; ++c)
        grade_->set_somente_leitura(c, true);

    lab_resumo_ = rotulo(this, QStringLiteral("lab_resumo"));
    cmd_gravar_ = botao(this, QStringLiteral("cmd_gravar"), QStringLiteral("Gravar remessa"));
    cmd_gravar_->setToolTip(QStringLiteral("grava o arquivo do banco e marca os boletos enviados (Ctrl+S)"));
    cmd_sair_ = botao(this, QStringLiteral("cmd_sair"), QStringLiteral("sair"));
    auto* botoes = new QHBoxLayout;
    // The summary takes the spare width and pushes the buttons to the right.
    botoes->addWidget(lab_resumo_, 1);
    botoes->addWidget(cmd_gravar_);
    botoes->addWidget(cmd_sair_);

    auto* principal = new QVBoxLayout(this);
    principal->addLayout(filtro);
    principal->addWidget(grade_, 1);
    principal->addLayout(botoes);
}
