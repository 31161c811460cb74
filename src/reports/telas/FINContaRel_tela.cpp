// Relatório de Extrato, de Boleto ou de Comissões: montagem do filtro, do layout e da saída;
// ligações e ações em FINContaRel.cpp.
#include "reports/telas/FINContaRel.h"

#include "ui/combo.h"
#include "ui/kit_tela.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
// Lista com os itens e o inicial escolhido (o primeiro, quando não está entre eles).
QComboBox* combo_escolhido(QWidget* pai, const QString& nome, const QStringList& itens,
                           const QString& inicial) {
    // indexOf gives -1 when the initial text is not among the items, and qMax turns that into
    // index 0, so the first item is chosen. For example, with items {"sim","nao"} and initial text
    // "talvez" the combo shows "sim". An empty initial text also falls to the first item unless
    // the list holds an empty string.
    auto* c = combo(pai, nome, itens);
    c->setCurrentIndex(qMax(0, itens.indexOf(inicial)));
    return c;
}
// A narrow 24-pixel button with the caption "S", placed beside a field: the account, client and
// seller rows each get one.
QPushButton* botao_s(QWidget* pai, const QString& nome) {
    auto* b = botao(pai, nome, QStringLiteral("S"));
    b->setFixedWidth(24);
    return b;
}
// Puts the widgets side by side on one row with no margins, so the row lines up with the other
// fields of the form. The trailing stretch keeps the widgets packed to the left instead of spread
// across the width. Adding them to the layout reparents them to the returned container.
QWidget* linha(QWidget* pai, std::initializer_list<QWidget*> ws) {
    auto* w = new QWidget(pai);
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    for (QWidget* x : ws)
        l->addWidget(x);
    l->addStretch();
    return w;
}
const QStringList PAGOS{QStringLiteral("Todos"), QStringLiteral("Já pago"), QStringLiteral("Não pago")};
} // namespace

void FINContaRel::monta() {
    const FiltroRelatorioConta f = f_filtro_inicial(tipo_);
    const bool extrato = tipo_ == TipoRelatorioConta::Extrato;
    const bool boleto = tipo_ == TipoRelatorioConta::Boleto;
    const bool comissoes = tipo_ == TipoRelatorioConta::Comissoes;
    auto* geral = new QVBoxLayout(this);
    auto* quadro = new QGroupBox(QStringLiteral("Filtro para Relatório de ") + nome_, this);
    auto* form = new QFormLayout(quadro);
    txt_data_inicio_ = caixa_texto(this, QStringLiteral("txt_data_inicio"), 10);
    txt_data_fim_ = caixa_texto(this, QStringLiteral("txt_data_fim"), 10);
    form->addRow(QStringLiteral("Dt.vencimento início :"),
                 linha(this, {txt_data_inicio_, new QLabel(QStringLiteral("até"), this), txt_data_fim_}));
    cbo_tb04_nome_ =
        combo_escolhido(this, QStringLiteral("cbo_tb04_nome"), {QStringLiteral("Todos")}, QString());
    form->addRow(QStringLiteral("Grupo Conta :"), cbo_tb04_nome_);
    cbo_tb03_nome_ = combo_escolhido(this, QStringLiteral("cbo_tb03_nome"), {}, QString());
    cbo_tb03_nome_->setMinimumWidth(220);
    cmd_conta_ = botao_s(this, QStringLiteral("cmd_conta"));
    form->addRow(QStringLiteral("Cód. da Conta :"), linha(this, {cbo_tb03_nome_, cmd_conta_}));
    txt_tb06_cliente_ = caixa_texto(this, QStringLiteral("txt_tb06_cliente"), 20);
    txt_tb06_cliente_->setText(QStringLiteral("Todos"));
    txt_cliente_nome_ = caixa_texto(this, QStringLiteral("txt_cliente_nome"));
    txt_cliente_nome_->setReadOnly(true);
    txt_cliente_nome_->setMinimumWidth(260);
    cmd_cliente_ = botao_s(this, QStringLiteral("cmd_cliente"));
    form->addRow(QStringLiteral("Código do Cliente :"),
                 linha(this, {txt_tb06_cliente_, cmd_cliente_, txt_cliente_nome_}));
    cbo_tb03_tipo_pagamento_ = combo_escolhido(this, QStringLiteral("cbo_tb03_tipo_pagamento"),
                                               {QStringLiteral("Todos")}, QString());
    cbo_tb03_tipo_contrato_ =
        combo_escolhido(this, QStringLiteral("cbo_tb03_tipo_contrato"), {QStringLiteral("Todos")}, QString());
    form->addRow(QStringLiteral("Tipo de Pagamento :"), cbo_tb03_tipo_pagamento_);
    form->addRow(QStringLiteral("Tipo do Contrato :"), cbo_tb03_tipo_contrato_);
    // The totalization options differ per report type, and the remembered choice picks one of
    // them.
    cbo_totalizacao_ =
        combo_escolhido(this, QStringLiteral("cbo_totalizacao"), f_totalizacoes(tipo_), f.totalizacao);
    form->addRow(QStringLiteral("Totalização:"), cbo_totalizacao_);
    cbo_pago_ = combo_escolhido(this, QStringLiteral("cbo_pago"), PAGOS, f.pago);
    cbo_tb06_pendente_ =
        combo_escolhido(this, QStringLiteral("cbo_tb06_pendente"), {"Todos", "sim", "nao"}, f.pendente);
    cbo_anterior_ = combo_escolhido(this, QStringLiteral("cbo_anterior"), {"sim", "nao"}, f.anterior);
    // For Boleto the list holds only "Credito", so any remembered value falls to it. The combo is
    // still created, and its value is available, even though it stays hidden outside Extrato.
    cbo_tb06_credito_debito_ = combo_escolhido(
        this, QStringLiteral("cbo_tb06_credito_debito"),
        boleto ? QStringList{"Credito"} : QStringList{"Todos", "Credito", "Debito"}, f.credito_debito);
    cbo_ativa_ = combo_escolhido(this, QStringLiteral("cbo_ativa"), {"sim", "nao"}, f.ativa);
    cbo_ativos_ = combo_escolhido(this, QStringLiteral("cbo_ativos"), {"Todos", "sim", "nao"}, f.ativos);
    txt_tb03_comissao_conta_ = caixa_texto(this, QStringLiteral("txt_tb03_comissao_conta"), 20);
    txt_tb03_comissao_conta_->setText(QStringLiteral("Todos"));
    txt_vendedor_nome_ = caixa_texto(this, QStringLiteral("txt_vendedor_nome"));
    txt_vendedor_nome_->setReadOnly(true);
    txt_vendedor_nome_->setMinimumWidth(260);
    cmd_vendedor_ = botao_s(this, QStringLiteral("cmd_vendedor"));
    cbo_comissao_cliente_pagou_ =
        combo_escolhido(this, QStringLiteral("cbo_comissao_cliente_pagou"), PAGOS, f.cliente_pagou);
    cbo_comissao_pago_para_vendedor_ =
        combo_escolhido(this, QStringLiteral("cbo_comissao_pago_para_vendedor"), PAGOS, f.vendedor_pago);
    cbo_comissao_ativos_ =
        combo_escolhido(this, QStringLiteral("cbo_comissao_ativos"), {"sim", "nao"}, f.comissao_ativos);
    // Commissions replace the payment rows with the seller code and the two payment filters.
    // Boleto gets only the payment and active rows, while Extrato adds its four extra rows between
    // them.
    if (comissoes) {
        form->addRow(QStringLiteral("Código Vendedor :"),
                     linha(this, {txt_tb03_comissao_conta_, cmd_vendedor_, txt_vendedor_nome_}));
        form->addRow(QStringLiteral("Pagamentos dos Clientes :"), cbo_comissao_cliente_pagou_);
        form->addRow(QStringLiteral("Pagamento p/Vendedores :"), cbo_comissao_pago_para_vendedor_);
        form->addRow(QStringLiteral("Listar Ativos :"), cbo_comissao_ativos_);
    } else {
        form->addRow(boleto ? QStringLiteral("         Pagamento do Boleto :")
                            : QStringLiteral("Pagamento do Lançamento :"),
                     cbo_pago_);
        if (extrato) form->addRow(QStringLiteral("Pendente Alt. de Valor :"), cbo_tb06_pendente_);
        if (extrato) form->addRow(QStringLiteral("Listar Lanç. anteriores :"), cbo_anterior_);
        if (extrato) form->addRow(QStringLiteral("Credito/Debito :"), cbo_tb06_credito_debito_);
        if (extrato)
            form->addRow(QStringLiteral("Considera no Total o    valor dos  não  Ativo :"), cbo_ativa_);
        form->addRow(QStringLiteral("Listar Ativos :"), cbo_ativos_);
    }
    // These controls are children of the window even when they were never put into the form.
    // Without hiding them, Qt would show them loose at the window's top-left corner, so their
    // visibility follows the report type.
    for (QWidget* w :
         {static_cast<QWidget*>(txt_tb03_comissao_conta_), static_cast<QWidget*>(txt_vendedor_nome_),
          static_cast<QWidget*>(cmd_vendedor_), static_cast<QWidget*>(cbo_comissao_cliente_pagou_),
          static_cast<QWidget*>(cbo_comissao_pago_para_vendedor_),
          static_cast<QWidget*>(cbo_comissao_ativos_)})
        w->setVisible(comissoes);
    // The same rule applies to the four rows that only Extrato adds to the form.
    for (QWidget* w : {static_cast<QWidget*>(cbo_tb06_pendente_), static_cast<QWidget*>(cbo_anterior_),
                       static_cast<QWidget*>(cbo_tb06_credito_debito_), static_cast<QWidget*>(cbo_ativa_)})
        w->setVisible(extrato);
    // For commissions these two combos were never added to the form, so they must be hidden as
    // well.
    cbo_pago_->setVisible(!comissoes);
    cbo_ativos_->setVisible(!comissoes);
    geral->addWidget(quadro);
    geral->addWidget(
        new QLabel(QStringLiteral("Para atualizar o valor de um lançamento, dê um duplo clique em qualquer "
                                  "coluna da linha que deseja alterar"),
                   this));

    // Layout do relatório.
    fra_layout_ = new QGroupBox(QStringLiteral("Alterar Layout"), this);
    // The layout frame starts hidden and only holds controls. Landscape is checked by default, and
    // the "x" button sits at the end of the row.
    auto* fl = new QHBoxLayout(fra_layout_);
    txt_linhas_por_pagina_ = caixa_texto(this, QStringLiteral("txt_linhas_por_pagina"), 4);
    txt_linhas_por_pagina_->setFixedWidth(50);
    chk_verticais_ = new QCheckBox(QStringLiteral("Linhas Verticais"), this);
    chk_horizontais_ = new QCheckBox(QStringLiteral("Linhas Horizontais"), this);
    opt_paisagem_ = new QRadioButton(QStringLiteral("Paisagem"), this);
    opt_retrato_ = new QRadioButton(QStringLiteral("Retrato"), this);
    opt_paisagem_->setChecked(true);
    cmd_gravar_layout_ = new QPushButton(QStringLiteral("Gravar Lay-out"), this);
    fl->addWidget(new QLabel(QStringLiteral("Total de linhas por página :"), this));
    for (QWidget* w : {static_cast<QWidget*>(txt_linhas_por_pagina_), static_cast<QWidget*>(chk_verticais_),
                       static_cast<QWidget*>(chk_horizontais_), static_cast<QWidget*>(opt_paisagem_),
                       static_cast<QWidget*>(opt_retrato_), static_cast<QWidget*>(cmd_gravar_layout_)})
        fl->addWidget(w);
    cmd_fecha_layout_ = new QPushButton(QStringLiteral("x"), this);
    cmd_fecha_layout_->setFixedWidth(24);
    fl->addWidget(cmd_fecha_layout_);
    fra_layout_->hide();
    geral->addWidget(fra_layout_);

    // The output radios sit in their own container. Qt makes radio buttons exclusive among
    // siblings, so the output choice does not clear the portrait/landscape choice inside
    // fra_layout_. Video is the default output.
    auto* saida = new QHBoxLayout;
    opt_video_ = new QRadioButton(QStringLiteral("Vídeo"), this);
    opt_impressora_ = new QRadioButton(QStringLiteral("Impressora"), this);
    opt_pdf_ = new QRadioButton(QStringLiteral("PDF"), this);
    opt_html_ = new QRadioButton(QStringLiteral("Arquivo Internet"), this);
    opt_video_->setChecked(true);
    auto* grupo_saida = new QWidget(this);
    auto* gl = new QHBoxLayout(grupo_saida);
    gl->setContentsMargins(0, 0, 0, 0);
    for (QRadioButton* r : {opt_video_, opt_impressora_, opt_pdf_, opt_html_})
        gl->addWidget(r);
    saida->addWidget(grupo_saida);
    saida->addStretch();
    cmd_layout_ = botao(this, QStringLiteral("cmd_layout"), QStringLiteral("Alterar Lay-out"));
    saida->addWidget(cmd_layout_);
    cmd_consultar_ = botao(this, QStringLiteral("cmd_consultar"), QStringLiteral("consultar"));
    cmd_listar_ = botao(this, QStringLiteral("cmd_listar"), QStringLiteral("Listar"));
    // Listar is marked as the default button. Consultar and Listar sit to the right, after the
    // layout button.
    cmd_listar_->setDefault(true);
    saida->addWidget(cmd_consultar_);
    saida->addWidget(cmd_listar_);
    geral->addLayout(saida);
    // Initial window size, in pixels.
    resize(760, 600);
}
