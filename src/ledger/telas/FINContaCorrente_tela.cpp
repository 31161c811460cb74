// Cadastro de Contas: montagem dos controles (sem ligações nem dados).
#include "ledger/telas/FINContaCorrente.h"

#include "ledger/telas/EditorParcelas.h"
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
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The order of these names is the order of the items in cbo_tipo_, so an index read from that
// combo matches a position in this list; "Conta Corrente" is at index 1.
const QStringList TIPOS{QStringLiteral("Cliente"), QStringLiteral("Conta Corrente"),
                        QStringLiteral("Pagamento"), QStringLiteral("Recebimento"),
                        QStringLiteral("Suporte")};
// Fills cbo_regra_ with eleven due-date rules, from "A vista" at index 0 to "Outros" at index 10.
const QStringList REGRAS{
    QStringLiteral("A vista"),    QStringLiteral("Diario"),        QStringLiteral("Semanal"),
    QStringLiteral("Quinzenal"),  QStringLiteral("Mensal"),        QStringLiteral("Bimestral"),
    QStringLiteral("Trimestral"), QStringLiteral("Quadrimestral"), QStringLiteral("Semestral"),
    QStringLiteral("Anual"),      QStringLiteral("Outros")};
// Shared by cbo_ativa_, cbo_gera_ and cbo_pendente_, so in each of them index 0 means "sim" and
// index 1 means "nao".
const QStringList SIM_NAO{QStringLiteral("sim"), QStringLiteral("nao")};
} // namespace

// Builds the window from top to bottom: the code row with its buttons, the detail frame from
// monta_detalhe, then the bottom button row. It only creates and lays out widgets, so it must run
// before anything that reads the member pointers.
void FINContaCorrente::monta() {
    setObjectName(QStringLiteral("FINContaCorrente"));
    setWindowTitle(QStringLiteral("Cadastro de Contas"));
    // The size is given in twips and converted to pixels by f_twips_px, the same unit used
    // elsewhere for window heights.
    resize(f_twips_px(8565), f_twips_px(7020));

    auto* topo = new QHBoxLayout;
    topo->addWidget(new QLabel(QStringLiteral("Código da Conta:"), this));
    // The account code box accepts at most 5 characters.
    txt_codigo_ = caixa(this, "txt_tb03_codigo", 5);
    topo->addWidget(txt_codigo_);
    cmd_con_conta_ = botao(this, QStringLiteral("cmd_con_conta"), QStringLiteral("S"));
    cmd_carregar_ = botao(this, QStringLiteral("cmd_carregar"), QStringLiteral("carregar"));
    // Marks "carregar" as the default push button among the top-row buttons.
    cmd_carregar_->setDefault(true);
    cmd_volta_ = botao(this, QStringLiteral("cmd_volta"), QStringLiteral("<"), QStringLiteral("anterior"));
    cmd_vai_ = botao(this, QStringLiteral("cmd_vai"), QStringLiteral(">"), QStringLiteral("próximo"));
    for (QPushButton* b : {cmd_con_conta_, cmd_carregar_, cmd_volta_, cmd_vai_})
        topo->addWidget(b);
    topo->addStretch();

    // The detail frame has to exist before the main layout adds it and before editor_ is built,
    // because both use widgets that only monta_detalhe creates.
    fra_dados_ = monta_detalhe();

    auto* baixo = new QHBoxLayout;
    cmd_atualiza_velmora_ =
        botao(this, QStringLiteral("cmd_atualiza_velmora"), QStringLiteral("Atualizar Velmora"));
    baixo->addWidget(cmd_atualiza_velmora_);
    // cmd_excluir_, cmd_salvar_ and cmd_sair_ are passed here and are assigned nowhere else in
    // this file, so this helper is where those three buttons come from.
    botoes_gravacao(this, baixo, cmd_excluir_, cmd_salvar_, cmd_sair_);

    // Building the layout with this as its parent installs it as the window's layout. The two row
    // layouts added to it take it as their owner.
    auto* principal = new QVBoxLayout(this);
    principal->addLayout(topo);
    principal->addWidget(fra_dados_);
    principal->addLayout(baixo);

    // Created last because it receives pointers to the code, first due date, total value and sale
    // value boxes. All four exist only after monta_detalhe has run; before that they would still
    // be unset.
    editor_ = new EditorParcelas({txt_codigo_, txt_data_vencimento_, txt_valor_fixo_, txt_venda_}, this);
}

// Thin wrapper over caixa_texto that turns the Latin-1 object name into a QString. With valor set,
// the text is right-aligned; this file uses that for the four money boxes: total, other costs,
// sale and commission.
QLineEdit* FINContaCorrente::caixa(QWidget* pai, const char* nome, int maximo, bool valor) {
    auto* t = caixa_texto(pai, QString::fromLatin1(nome), maximo);
    if (valor) t->setAlignment(Qt::AlignRight);
    return t;
}

// Converts the Latin-1 object name and lets combo create the combo with its initial items.
QComboBox* FINContaCorrente::lista(QWidget* pai, const char* nome, const QStringList& itens) {
    return combo(pai, QString::fromLatin1(nome), itens);
}

// Lays the detail out on a four-column grid (label, field, label, field). The row counter l is
// incremented with l++ on the last widget placed in a row, so rows stack in the order they are
// written. The method also fills grupo_valores_ before returning the frame.
QWidget* FINContaCorrente::monta_detalhe() {
    auto* fra = nomeia(new QWidget(this), QStringLiteral("fra_dados"));
    auto* g = new QGridLayout(fra);
    g->setContentsMargins(0, 0, 0, 0);
    int l = 0;
    // Every caption is parented to the detail frame, so it is destroyed with it.
    auto legenda = [&](const QString& texto) { return new QLabel(texto, fra); };
    cbo_tipo_ = lista(fra, "cbo_tb03_tipo_conta", TIPOS);
    // The group list starts empty and is filled later.
    cbo_grupo_ = lista(fra, "cbo_tb04_nome", {});
    cbo_grupo_->setEditable(true);
    // The group combo is editable, but NoInsert keeps typed text from becoming a new item, and its
    // editor is limited to 20 characters.
    cbo_grupo_->setInsertPolicy(QComboBox::NoInsert);
    cbo_grupo_->lineEdit()->setMaxLength(20);
    g->addWidget(legenda(QStringLiteral("Tipo da Conta:")), l, 0);
    g->addWidget(cbo_tipo_, l, 1);
    g->addWidget(legenda(QStringLiteral("Grupo: ")), l, 2);
    g->addWidget(cbo_grupo_, l++, 3);
    cbo_cd_ = lista(fra, "cbo_tb03_credito_debito", {QStringLiteral("Credito"), QStringLiteral("Debito")});
    // Credit/debit is shown but cannot be changed by the user here.
    cbo_cd_->setEnabled(false);
    txt_nome_ = caixa(fra, "txt_tb03_nome", 20);
    g->addWidget(legenda(QStringLiteral("Credito / Debito:")), l, 0);
    g->addWidget(cbo_cd_, l, 1);
    g->addWidget(legenda(QStringLiteral("Mnemonico:")), l, 2);
    g->addWidget(txt_nome_, l++, 3);
    txt_cliente_ = caixa(fra, "txt_tb03_cliente", 20);
    txt_cliente_->setToolTip(QStringLiteral("código do cliente da conta (digite ou escolha no \"S\")"));
    txt_cliente_nome_ = caixa(fra, "txt_tb03_cliente_nome", 60);
    // The client name box is read-only and greyed, so it only displays a name that other code
    // writes into it.
    txt_cliente_nome_->setReadOnly(true);
    txt_cliente_nome_->setStyleSheet(QStringLiteral("background: lightgray"));
    cmd_consulta_ = botao(fra, QStringLiteral("cmd_consulta"), QStringLiteral("S"));
    auto* linha_cliente = new QHBoxLayout;
    linha_cliente->addWidget(txt_cliente_);
    linha_cliente->addWidget(cmd_consulta_);
    linha_cliente->addWidget(txt_cliente_nome_, 1);
    g->addWidget(legenda(QStringLiteral("Cód. do Cliente:")), l, 0);
    // The code box, its search button and the name box occupy one grid row spanning columns 1 to
    // 3, with the name box taking the remaining width.
    g->addLayout(linha_cliente, l++, 1, 1, 3);

    auto* rot_total = legenda(QStringLiteral("Valor Total:"));
    auto* rot_custo = legenda(QStringLiteral("Outros custos:"));
    txt_valor_fixo_ = caixa(fra, "txt_tb03_valor_fixo", 20, true);
    txt_valor_custo_ = caixa(fra, "txt_tb03_valor_custo", 20, true);
    g->addWidget(rot_total, l, 0);
    g->addWidget(txt_valor_fixo_, l, 1);
    g->addWidget(rot_custo, l, 2);
    g->addWidget(txt_valor_custo_, l++, 3);

    // Painel do cliente: vendedor, venda, comissão e os tipos de contrato e pagamento.
    frm_cliente_ = quadro(fra, QStringLiteral("frm_cliente"), QString());
    // The client panel has its own grid with fixed rows 0 to 4, independent of the counter l used
    // on the outer grid.
    auto* gc = new QGridLayout(frm_cliente_);
    txt_vendedor_ = caixa(frm_cliente_, "txt_comissao_cliente", 20);
    txt_vendedor_nome_ = caixa(frm_cliente_, "txt_comissao_cliente_nome", 60);
    txt_vendedor_nome_->setReadOnly(true);
    cmd_con_vendedor_ = botao(frm_cliente_, QStringLiteral("cmd_con_vendedor"), QStringLiteral("S"),
                              QStringLiteral("Seleciona um código"));
    gc->addWidget(new QLabel(QStringLiteral("Cód.do Vendedor:"), frm_cliente_), 0, 0);
    gc->addWidget(txt_vendedor_, 0, 1);
    gc->addWidget(cmd_con_vendedor_, 0, 2);
    gc->addWidget(txt_vendedor_nome_, 0, 3);
    txt_venda_ = caixa(frm_cliente_, "txt_tb03_valor_venda", 20, true);
    txt_comissao_ = caixa(frm_cliente_, "txt_tb03_valor_comissao", 20, true);
    gc->addWidget(new QLabel(QStringLiteral("Valor da venda:"), frm_cliente_), 1, 0);
    gc->addWidget(txt_venda_, 1, 1);
    gc->addWidget(new QLabel(QStringLiteral("Vl.Comissão:"), frm_cliente_), 1, 2);
    gc->addWidget(txt_comissao_, 1, 3);
    // Contract and payment types start empty and are filled later.
    cbo_contrato_ = lista(frm_cliente_, "cbo_tb03_tipo_contrato", {});
    cbo_pagamento_ = lista(frm_cliente_, "cbo_tb03_tipo_pagamento", {});
    // Os textos dos dois rótulos vêm dos parâmetros, na abertura.
    lab_contrato_ = rotulo(frm_cliente_, QStringLiteral("lab_tb03_tipo_contrato"));
    // The two captions are right-aligned so they sit against the combos to their right.
    lab_contrato_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lab_pagamento_ = rotulo(frm_cliente_, QStringLiteral("lab_tb03_tipo_pagamento"));
    lab_pagamento_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    gc->addWidget(lab_contrato_, 2, 0);
    gc->addWidget(cbo_contrato_, 2, 1);
    gc->addWidget(lab_pagamento_, 2, 2);
    gc->addWidget(cbo_pagamento_, 2, 3);
    auto* nota = new QLabel(QStringLiteral("  (Alterar os lançamentos)"), frm_cliente_);
    nota->setStyleSheet(QStringLiteral("color: red"));
    // The red note spans columns 0 and 1 of row 3, sharing that row with the billing account.
    gc->addWidget(nota, 3, 0, 1, 2);
    // Conta de cobrança dos boletos da conta (a lista vem das configurações, na abertura).
    cbo_conta_cobranca_ = lista(frm_cliente_, "cbo_tb03_conta_cobranca", {});
    gc->addWidget(new QLabel(QStringLiteral("Conta de cobrança:"), frm_cliente_), 3, 2);
    gc->addWidget(cbo_conta_cobranca_, 3, 3);
    auto* linha_nfse = new QHBoxLayout;
    // These NFS-e boxes are built with caixa_texto directly, so they are never right-aligned. They
    // accept 6, 3 and 9 characters.
    txt_ctribnac_ = caixa_texto(frm_cliente_, QStringLiteral("txt_tb03_ctribnac"), 6);
    txt_ctribmun_ = caixa_texto(frm_cliente_, QStringLiteral("txt_tb03_ctribmun"), 3);
    txt_cnbs_ = caixa_texto(frm_cliente_, QStringLiteral("txt_tb03_cnbs"), 9);
    linha_nfse->addWidget(txt_ctribnac_);
    linha_nfse->addWidget(new QLabel(QStringLiteral("Municipal:"), frm_cliente_));
    linha_nfse->addWidget(txt_ctribmun_);
    linha_nfse->addWidget(new QLabel(QStringLiteral("NBS:"), frm_cliente_));
    linha_nfse->addWidget(txt_cnbs_);
    gc->addWidget(new QLabel(QStringLiteral("Serviço NFS-e:"), frm_cliente_), 4, 0);
    gc->addLayout(linha_nfse, 4, 1, 1, 3);
    // The whole client panel takes a single row of the outer grid and spans all four columns.
    g->addWidget(frm_cliente_, l++, 0, 1, 4);
    // The payment frame is added empty; no layout or children are given to it here.
    frm_pagamento_ = quadro(fra, QStringLiteral("frm_pagamento"), QString());
    g->addWidget(frm_pagamento_, l++, 0, 1, 4);

    auto* rot_data = legenda(QStringLiteral("Primeira Data:"));
    auto* rot_especifica = legenda(QStringLiteral("( ou específica)"));
    // Limited to 10 characters, enough for a date written as two-digit day, two-digit month and
    // four-digit year with separators.
    txt_data_vencimento_ = caixa(fra, "txt_tb03_data_vencimento", 10);
    // Starts with no text and sits right after the first date box.
    lab_dia_semana_ = rotulo(fra, QStringLiteral("lab_dia_semana"));
    auto* linha_data = new QHBoxLayout;
    linha_data->addWidget(txt_data_vencimento_);
    linha_data->addWidget(lab_dia_semana_);
    linha_data->addWidget(rot_especifica);
    g->addWidget(rot_data, l, 0);
    g->addLayout(linha_data, l, 1);
    auto* rot_vig = legenda(QStringLiteral("Vigência:"));
    auto* rot_ate = legenda(QStringLiteral("até"));
    txt_inicio_ = caixa(fra, "txt_tb03_inicio_vigencia", 10);
    txt_fim_ = caixa(fra, "txt_tb03_fim_vigencia", 10);
    auto* linha_vig = new QHBoxLayout;
    linha_vig->addWidget(txt_inicio_);
    linha_vig->addWidget(rot_ate);
    linha_vig->addWidget(txt_fim_);
    g->addWidget(rot_vig, l, 2);
    // The validity range shares the first-date row, in columns 2 and 3.
    g->addLayout(linha_vig, l++, 3);
    auto* rot_regra = legenda(QStringLiteral("Tipo Vencimento:"));
    cbo_regra_ = lista(fra, "cbo_tb03_vencimento", REGRAS);
    auto* rot_parcela = legenda(QStringLiteral("Vencimento primeira Parcela:"));
    // The first installment date and the "criar/ver parcelas" button share column 3 of the
    // due-rule row.
    txt_parcela_ = caixa(fra, "txt_tb05_data_vencimento", 10);
    cmd_criar_tb05_ = botao(fra, QStringLiteral("cmd_criar_tb05"), QStringLiteral("criar/ver parcelas"));
    auto* linha_parcela = new QHBoxLayout;
    linha_parcela->addWidget(txt_parcela_);
    linha_parcela->addWidget(cmd_criar_tb05_);
    g->addWidget(rot_regra, l, 0);
    g->addWidget(cbo_regra_, l, 1);
    g->addWidget(rot_parcela, l, 2);
    g->addLayout(linha_parcela, l++, 3);
    txt_nome_completo_ = caixa(fra, "txt_tb03_nome_completo", 50);
    g->addWidget(legenda(QStringLiteral("Observação:")), l, 0);
    g->addWidget(txt_nome_completo_, l++, 1, 1, 3);
    // "Ativo" and "Gera lançamento" share one row. "Varia valor" goes on the next row in columns 2
    // and 3 only, so columns 0 and 1 of that row stay empty.
    cbo_ativa_ = lista(fra, "cbo_ativa", SIM_NAO);
    auto* rot_gera = legenda(QStringLiteral("Gera lançamento automático:"));
    cbo_gera_ = lista(fra, "cbo_tb03_gera_automatico", SIM_NAO);
    auto* rot_pendente = legenda(QStringLiteral("Varia valor:"));
    cbo_pendente_ = lista(fra, "cbo_tb03_gera_pendente", SIM_NAO);
    g->addWidget(legenda(QStringLiteral("Ativo:")), l, 0);
    g->addWidget(cbo_ativa_, l, 1);
    g->addWidget(rot_gera, l, 2);
    g->addWidget(cbo_gera_, l++, 3);
    g->addWidget(rot_pendente, l, 2);
    g->addWidget(cbo_pendente_, l++, 3);
    chk_gera_ =
        marca(fra, QStringLiteral("chk_gera"), QStringLiteral("Gerar Lançamento e Solicitação de Boleto:"));
    // Right-to-left direction draws the check box after its text.
    chk_gera_->setLayoutDirection(Qt::RightToLeft);
    g->addWidget(chk_gera_, l++, 0, 1, 4);
    // Passing the addresses of the four pointers lets the helper assign the audit fields it
    // creates, starting at grid row l.
    monta_auditoria(g, l, QStringLiteral("tb03"),
                    {&txt_data_cad_, &txt_usuario_, &txt_data_alt_, &txt_usuario_alt_});
    // Has to be built here because the captions are locals of this method. The captions are
    // included so that whole rows change state together. The client panel, "Ativo", the
    // observation, chk_gera_ and lab_dia_semana_ are left out.
    grupo_valores_ = {
        rot_total,      txt_valor_fixo_, rot_custo,    txt_valor_custo_, rot_data, txt_data_vencimento_,
        rot_especifica, rot_vig,         txt_inicio_,  rot_ate,          txt_fim_, rot_regra,
        cbo_regra_,     rot_parcela,     txt_parcela_, cmd_criar_tb05_,  rot_gera, cbo_gera_,
        rot_pendente,   cbo_pendente_};
    return fra;
}
