// Lançamento Manual: montagem dos controles (sem ligações nem dados).
#include "ledger/FINContaLancamento.h"

#include "ui/tela_comum.h"
#include "ui/kit_tela.h"
#include "ui/twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

void FINContaLancamento::monta() {
    setObjectName(QStringLiteral("FINContaLancamento"));
    setWindowTitle(QStringLiteral("Lançamento Manual"));
    resize(f_twips_px(7275), f_twips_px(6555));

    auto* topo = new QGridLayout;
    txt_data_ = caixa_texto(this, QStringLiteral("txt_tb06_data_vencimento"), 10);
    cmd_con_lancamento_ = botao(this, QStringLiteral("cmd_con_lancamento"), QStringLiteral("S"));
    cbo_sequencia_ = combo(this, QStringLiteral("cbo_tb06_sequencia"));
    for (int i = 0; i <= 100; ++i)
        cbo_sequencia_->addItem(QString::number(i));
    cmd_nova_sequencia_ = botao(this, QStringLiteral("cmd_nova_sequencia"), QStringLiteral("nova"));
    cmd_nova_sequencia_->setDefault(true);
    topo->addWidget(new QLabel(QStringLiteral("Data vencimento:"), this), 0, 0);
    topo->addWidget(txt_data_, 0, 1);
    topo->addWidget(cmd_con_lancamento_, 0, 2);
    topo->addWidget(new QLabel(QStringLiteral("Sequência:"), this), 0, 3);
    topo->addWidget(cbo_sequencia_, 0, 4);
    topo->addWidget(cmd_nova_sequencia_, 0, 5);
    txt_conta_ = caixa_texto(this, QStringLiteral("txt_tb03_codigo"), 5);
    txt_conta_nome_ = caixa_texto(this, QStringLiteral("txt_tb03_nome"), 20);
    txt_conta_nome_->setReadOnly(true);
    txt_conta_nome_->setStyleSheet(QStringLiteral("background: lightgray"));
    cmd_con_conta_ = botao(this, QStringLiteral("cmd_con_conta"), QStringLiteral("S"));
    cmd_carregar_ = botao(this, QStringLiteral("cmd_carregar"), QStringLiteral("carregar"));
    topo->addWidget(new QLabel(QStringLiteral("Código da Conta:"), this), 1, 0);
    topo->addWidget(txt_conta_, 1, 1);
    topo->addWidget(cmd_con_conta_, 1, 2);
    topo->addWidget(txt_conta_nome_, 1, 3, 1, 2);
    topo->addWidget(cmd_carregar_, 1, 5);

    fra_dados_ = monta_dados();
    monta_ocorrencias();

    auto* baixo = new QHBoxLayout;
    botoes_gravacao(this, baixo, cmd_excluir_, cmd_salvar_, cmd_sair_);

    auto* principal = new QVBoxLayout(this);
    principal->addLayout(topo);
    principal->addWidget(fra_dados_);
    principal->addLayout(baixo);

    // Pedidos e ligação de boletos aparecem conforme a conta carregada.
    frm_solicitacao_->hide();
    chk_associa_->hide();
}

QWidget* FINContaLancamento::monta_dados() {
    auto* fra = nomeia(new QWidget(this), QStringLiteral("fra_dados"));
    auto* g = new QGridLayout(fra);
    g->setContentsMargins(0, 0, 0, 0);
    int l = 0;
    auto par = [&](const QString& rotulo, QWidget* w, int col, int vao = 1) {
        auto* r = new QLabel(rotulo, fra);
        g->addWidget(r, l, col);
        g->addWidget(w, l, col + 1, 1, vao);
        return r;
    };
    cbo_cd_ = combo(fra, QStringLiteral("cbo_tb06_credito_debito"));
    cbo_cd_->addItems({QStringLiteral("Credito"), QStringLiteral("Debito")});
    par(QStringLiteral("Credito / Debito:"), cbo_cd_, 0);
    txt_valor_ = caixa_texto(fra, QStringLiteral("txt_tb06_valor"), 20);
    txt_valor_->setAlignment(Qt::AlignRight);
    par(QStringLiteral("Valor:"), txt_valor_, 2);
    ++l;
    cbo_pendente_ = combo(fra, QStringLiteral("cbo_tb06_pendente"));
    cbo_pendente_->addItems({QStringLiteral("sim"), QStringLiteral("nao")});
    par(QStringLiteral("Alterar Valor:"), cbo_pendente_, 0);
    cbo_ativa_ = combo(fra, QStringLiteral("cbo_ativa"));
    cbo_ativa_->addItems({QStringLiteral("sim"), QStringLiteral("nao")});
    par(QStringLiteral("Ativo:"), cbo_ativa_, 2);
    ++l;
    txt_vendedor_ = caixa_texto(fra, QStringLiteral("txt_comissao_cliente"), 20);
    txt_vendedor_nome_ = caixa_texto(fra, QStringLiteral("txt_comissao_cliente_nome"), 60);
    txt_vendedor_nome_->setReadOnly(true);
    cmd_consulta_ = botao(fra, QStringLiteral("cmd_consulta"), QStringLiteral("S"),
                          QStringLiteral("Seleciona um código"));
    auto* rot_vendedor = par(QStringLiteral("Cód. Vendedor:"), txt_vendedor_, 0);
    g->addWidget(cmd_consulta_, l, 2);
    g->addWidget(txt_vendedor_nome_, l, 3);
    ++l;
    txt_venda_ = caixa_texto(fra, QStringLiteral("txt_tb06_valor_venda"), 20);
    txt_venda_->setAlignment(Qt::AlignRight);
    auto* rot_venda = par(QStringLiteral("Valor de Venda:"), txt_venda_, 0);
    txt_comissao_ = caixa_texto(fra, QStringLiteral("txt_comissao_valor_fixo"), 20);
    txt_comissao_->setAlignment(Qt::AlignRight);
    auto* rot_comissao = par(QStringLiteral("Valor da Comissão:"), txt_comissao_, 2);
    do_vendedor_ = {rot_vendedor, txt_vendedor_, cmd_consulta_, txt_vendedor_nome_,
                    rot_venda,    txt_venda_,    rot_comissao,  txt_comissao_};
    ++l;
    txt_pago_cliente_ = caixa_texto(fra, QStringLiteral("txt_tb06_pago_cliente"), 20);
    txt_pago_vendedor_ = caixa_texto(fra, QStringLiteral("txt_tb06_pago_vendedor"), 20);
    par(QStringLiteral("Dt.Pag.Cliente:"), txt_pago_cliente_, 0);
    par(QStringLiteral("Dt.Pag.Vendedor:"), txt_pago_vendedor_, 2);
    ++l;
    txt_comentario_ = caixa_texto(fra, QStringLiteral("txt_tb06_comentario"), 50);
    par(QStringLiteral("Comentário:"), txt_comentario_, 0, 3);
    ++l;
    frm_solicitacao_ =
        quadro(fra, QStringLiteral("frm_solicitacao"), QStringLiteral("Solicitação de Emissão"));
    auto* ls = new QHBoxLayout(frm_solicitacao_);
    chk_boleto_ = marca(frm_solicitacao_, QStringLiteral("chk_boleto"), QStringLiteral("Boleto"));
    chk_nf_ = marca(frm_solicitacao_, QStringLiteral("chk_nf"), QStringLiteral("Nota Fiscal"));
    chk_pagamento_ = marca(frm_solicitacao_, QStringLiteral("chk_pagamento"), QStringLiteral("Pagamento"));
    for (QCheckBox* c : {chk_boleto_, chk_nf_, chk_pagamento_})
        ls->addWidget(c);
    g->addWidget(frm_solicitacao_, l++, 0, 1, 4);
    lab_obs_form_ = rotulo(fra, QStringLiteral("lab_obs_form"), QStringLiteral("OBS: "));
    lab_obs_form_->setStyleSheet(QStringLiteral("color: red"));
    g->addWidget(lab_obs_form_, l++, 0, 1, 4);
    chk_associa_ = marca(fra, QStringLiteral("chk_associa_boleto"),
                         QStringLiteral("Associar um boleto a esse lançamento"));
    g->addWidget(chk_associa_, l++, 0, 1, 4);
    txt_cliente_ = caixa_texto(fra, QStringLiteral("txt_tb06_cliente"), 20);
    txt_cliente_->hide();
    monta_auditoria(g, l, QStringLiteral("tb06"),
                    {&txt_data_cad_, &txt_usuario_, &txt_data_alt_, &txt_usuario_alt_});
    return fra;
}

void FINContaLancamento::monta_ocorrencias() {
    // Painel da ligação de boletos, por cima da tela.
    fra_lis_ocorrencias_ = quadro(this, QStringLiteral("fra_lis_ocorrencias"),
                                  QStringLiteral("Associar um boleto a esse lançamento"));
    fra_lis_ocorrencias_->setAutoFillBackground(true);
    auto* lo = new QVBoxLayout(fra_lis_ocorrencias_);
    cmd_fecha_ocorrencias_ =
        botao(fra_lis_ocorrencias_, QStringLiteral("cmd_fecha_ocorrencias"), QStringLiteral("X"));
    lo->addWidget(cmd_fecha_ocorrencias_, 0, Qt::AlignRight);
    lis_ocorrencias_ = nomeia(new QListWidget(fra_lis_ocorrencias_), QStringLiteral("lis_ocorrencias"));
    lis_ocorrencias_->setFont(QFont(QStringLiteral("Courier New")));
    lo->addWidget(lis_ocorrencias_);
    fra_lis_ocorrencias_->hide();
}
