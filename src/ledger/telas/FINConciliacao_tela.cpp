// Conciliação bancária: montagem dos controles (sem ligações nem dados).
#include "ledger/telas/FINConciliacao.h"

#include "ui/kit_tela.h"
#include "ui/tabulex.h"
#include "ui/twips.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// Stacks five parts vertically: the file row, the summary label, the grid, the candidates row and
// the footer. Sizes are given in twips and converted with f_twips_px.
void FINConciliacao::monta() {
    setObjectName(QStringLiteral("FINConciliacao"));
    setWindowTitle(QStringLiteral("Conciliação bancária"));
    resize(f_twips_px(13500), f_twips_px(6600));
    txt_arquivo_ = caixa_texto(this, QStringLiteral("txt_arquivo"), 255);
    txt_arquivo_->setToolTip(QStringLiteral("extrato OFX ou CSV do banco; Enter carrega"));
    cmd_procurar_ = botao(this, QStringLiteral("cmd_procurar"), QStringLiteral("..."),
                          QStringLiteral("escolhe o arquivo do extrato"));
    cmd_procurar_->setMaximumWidth(f_twips_px(450));
    cmd_carregar_ = botao(this, QStringLiteral("cmd_carregar"), QStringLiteral("Carregar"));
    auto* arquivo = new QHBoxLayout;
    arquivo->addWidget(new QLabel(QStringLiteral("Extrato:"), this));
    arquivo->addWidget(txt_arquivo_, 1);
    arquivo->addWidget(cmd_procurar_);
    arquivo->addWidget(cmd_carregar_);

    lab_resumo_ = rotulo(this, QStringLiteral("lab_resumo"));

    grade_ = nomeia(new tabulex(this), QStringLiteral("tabulex1"));
    // The columns must stay in the order of the Coluna enum, because FINConciliacao.cpp addresses
    // cells by BAIXAR through DIFERENCA. Baixar is the only mark-type column.
    grade_->prepara(14,
                    {{QStringLiteral("Baixar"), 650, 0, TipoColuna::Marca},
                     {QStringLiteral("Data"), 1350},
                     {QStringLiteral("Valor"), 1200},
                     {QStringLiteral("Histórico"), 4200},
                     {QStringLiteral("Proposta"), 1400},
                     {QStringLiteral("Lançamento proposto"), 5600},
                     {QStringLiteral("Diferença"), 1100}},
                    1);
    grade_->set_remove_com_duplo_clique(false);
    grade_->set_alinhamento(DATA, Qt::AlignCenter);
    grade_->set_alinhamento(VALOR, Qt::AlignRight | Qt::AlignVCenter);
    grade_->set_alinhamento(DIFERENCA, Qt::AlignRight | Qt::AlignVCenter);
    // Makes every column after BAIXAR read-only, which relies on BAIXAR being the first enum
    // value. Only the Baixar mark can be edited in the grid.
    for (int c = DATA; c <= DIFERENCA; ++c)
        grade_->set_somente_leitura(c, true);

    cmb_candidatos_ = combo(this, QStringLiteral("cmb_candidatos"));
    cmb_candidatos_->setToolTip(QStringLiteral("lançamentos candidatos da transação da linha atual"));
    cmd_certos_ = botao(this, QStringLiteral("cmd_certos"), QStringLiteral("Aceitar certos (F8)"),
                        QStringLiteral("marca para baixar todas as transações \"certo\""));
    // F8 clicks the button from anywhere in the window, running aceita_certos() through its
    // clicked connection.
    cmd_certos_->setShortcut(QKeySequence(Qt::Key_F8));
    cmd_nao_lancamento_ =
        botao(this, QStringLiteral("cmd_nao_lancamento"), QStringLiteral("Não é lançamento"),
              QStringLiteral("tarifas, transferências entre contas próprias: não é proposta de "
                             "novo (de novo desfaz)"));
    auto* escolha = new QHBoxLayout;
    escolha->addWidget(new QLabel(QStringLiteral("Candidatos:"), this));
    escolha->addWidget(cmb_candidatos_, 1);
    escolha->addWidget(cmd_certos_);
    escolha->addWidget(cmd_nao_lancamento_);

    txt_de_ = caixa_texto(this, QStringLiteral("txt_de"));
    txt_ate_ = caixa_texto(this, QStringLiteral("txt_ate"));
    for (QLineEdit* e : {txt_de_, txt_ate_}) {
        // The mask allows only digits in the dd/mm/yyyy positions, matching the format
        // data_digitada parses.
        e->setInputMask(QStringLiteral("99/99/9999"));
        e->setMaximumWidth(f_twips_px(1300));
    }
    cmd_relatorio_ = botao(this, QStringLiteral("cmd_relatorio"), QStringLiteral("Relatório"),
                           QStringLiteral("conciliação do período: saldo do extrato, baixados e sem baixa"));
    // Named cmd_salvar. Its click runs baixa(), the same routine the save key reaches through
    // tecla_salvar().
    cmd_baixar_ = botao(this, QStringLiteral("cmd_salvar"), QStringLiteral("Baixar marcados"),
                        QStringLiteral("baixa as transações marcadas numa transação só (Ctrl+S)"));
    cmd_sair_ = botao(this, QStringLiteral("cmd_sair"), QStringLiteral("sair"));
    auto* rodape = new QHBoxLayout;
    rodape->addWidget(new QLabel(QStringLiteral("Período:"), this));
    rodape->addWidget(txt_de_);
    rodape->addWidget(new QLabel(QStringLiteral("a"), this));
    rodape->addWidget(txt_ate_);
    rodape->addWidget(cmd_relatorio_);
    // The stretch pushes "Baixar marcados" and "sair" to the right edge, away from the period
    // controls.
    rodape->addStretch();
    rodape->addWidget(cmd_baixar_);
    rodape->addWidget(cmd_sair_);

    auto* principal = new QVBoxLayout(this);
    principal->addLayout(arquivo);
    principal->addWidget(lab_resumo_);
    // Stretch factor 1 gives the grid all extra height when the window grows.
    principal->addWidget(grade_, 1);
    principal->addLayout(escolha);
    principal->addLayout(rodape);
}
