// Gerar Lançamentos: montagem dos controles (sem ligações nem dados).
#include "ledger/telas/FINContaGerar.h"

#include "ui/kit_tela.h"
#include "ui/twips.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

// Creates and places every control and assigns each widget pointer the other methods use. It
// connects no signals and loads no data.
void FINContaGerar::monta() {
    setObjectName(QStringLiteral("FINContaGerar"));
    setWindowTitle(QStringLiteral("Gerar Lançamentos"));
    // The window opens at 7275 by ALTURA twips, converted to pixels. ALTURA_EXCLUIR and
    // ALTURA_LISTA are heights for later states of the screen.
    resize(f_twips_px(7275), f_twips_px(ALTURA));

    auto* grade = new QGridLayout;
    // l is the grid row. The last call for each row post-increments it, so month, dates, group,
    // account and type land on rows 0 to 4 in that order.
    int l = 0;
    cbo_mes_ = combo_meses(this, QStringLiteral("cbo_mes"));
    // O ano ao lado do mês: em dezembro já se gera o janeiro seguinte.
    txt_ano_ = nomeia(new QSpinBox(this), QStringLiteral("txt_ano"));
    // The year spin box accepts 1900 to 9999.
    txt_ano_->setRange(1900, 9999);
    auto* mes_ano = new QHBoxLayout;
    mes_ano->addWidget(cbo_mes_, 1);
    mes_ano->addWidget(new QLabel(QStringLiteral("de"), this));
    mes_ano->addWidget(txt_ano_);
    grade->addWidget(new QLabel(QStringLiteral("Vencimento no mês de :"), this), l, 0);
    grade->addLayout(mes_ano, l++, 1, 1, 2);

    // Both date boxes get the width TAMANHO_DATA. The lookup button sits between the start date
    // and "até".
    txt_inicio_ = caixa_texto(this, QStringLiteral("txt_tb06_data_vencimento"), TAMANHO_DATA);
    txt_fim_ = caixa_texto(this, QStringLiteral("txt_tb06_data_vencimento_fim"), TAMANHO_DATA);
    cmd_con_lancamento_ = botao(this, QStringLiteral("cmd_con_lancamento"), QStringLiteral("S"));
    auto* datas = new QHBoxLayout;
    datas->addWidget(txt_inicio_);
    datas->addWidget(cmd_con_lancamento_);
    datas->addWidget(new QLabel(QStringLiteral("até"), this));
    datas->addWidget(txt_fim_);
    grade->addWidget(new QLabel(QStringLiteral("Data vencimento :"), this), l, 0);
    grade->addLayout(datas, l++, 1, 1, 2);

    cbo_grupo_ = combo(this, QStringLiteral("cbo_tb04_nome"));
    grade->addWidget(new QLabel(QStringLiteral("Grupo Contas :"), this), l, 0);
    grade->addWidget(cbo_grupo_, l++, 1, 1, 2);

    cbo_conta_ = combo(this, QStringLiteral("cbo_tb03_nome"));
    cmd_con_conta_ = botao(this, QStringLiteral("cmd_con_conta"), QStringLiteral("S"));
    grade->addWidget(new QLabel(QStringLiteral("Código da Conta :"), this), l, 0);
    // The account row splits into the combo in column 1 and its lookup button in column 2. The
    // other rows span both columns.
    grade->addWidget(cbo_conta_, l, 1);
    grade->addWidget(cmd_con_conta_, l++, 2);

    cbo_tipo_ = combo(this, QStringLiteral("cbo_tb03_tipo_conta"));
    cbo_tipo_->addItems({QStringLiteral("Todos"), QStringLiteral("Cliente"), QStringLiteral("Conta Corrente"),
                         QStringLiteral("Pagamento"), QStringLiteral("Recebimento"),
                         QStringLiteral("Suporte")});
    grade->addWidget(new QLabel(QStringLiteral("Tipo da Conta :"), this), l, 0);
    grade->addWidget(cbo_tipo_, l++, 1, 1, 2);

    auto* obs =
        rotulo(this, QStringLiteral("lab_obs"),
               QStringLiteral("Obs:  Para Conta de cliente com tipo de pagamento 'Outros'               a "
                              "faixa de data não é considerada."));
    // Word wrap keeps the long note, with its run of spaces, inside the window width.
    obs->setWordWrap(true);

    auto* botoes = new QHBoxLayout;
    // The stretch pushes the three action buttons to the right edge.
    botoes->addStretch();
    cmd_salvar_ = botao(this, QStringLiteral("cmd_salvar"), QStringLiteral("gerar"));
    cmd_excluir_ = botao(this, QStringLiteral("cmd_excluir"), QStringLiteral("excluir"));
    cmd_sair_ = botao(this, QStringLiteral("cmd_sair"), QStringLiteral("sair"));
    botoes->addWidget(cmd_salvar_);
    botoes->addWidget(cmd_excluir_);
    botoes->addWidget(cmd_sair_);

    lis_lancamentos_ = nomeia(new QListWidget(this), QStringLiteral("lis_lancamentos"));
    // A monospaced font keeps the columns of each launch line aligned.
    lis_lancamentos_->setFont(QFont(QStringLiteral("Courier New")));
    // The list starts hidden. Its stretch factor of 1 below lets it take the spare height once it
    // is shown.
    lis_lancamentos_->hide();

    auto* principal = new QVBoxLayout(this);
    principal->addLayout(grade);
    principal->addWidget(obs);
    principal->addLayout(botoes);
    principal->addWidget(lis_lancamentos_, 1);
}
