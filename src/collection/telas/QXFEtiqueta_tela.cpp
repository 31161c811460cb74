// Emissão de Boleto / Mensagem do Boleto / Calcular Multa: montagem dos controles (sem
// ligações nem dados).
#include "collection/telas/QXFEtiqueta.h"

#include "ui/kit_tela.h"
#include "ui/twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
const QString TITULO = QStringLiteral("Emissão de Boleto  -  Mensagem do Boleto  /  Calcular  Multa");

// Caixa só de leitura: dados trazidos da conta e do cliente.
QLineEdit* caixa_leitura(QWidget* pai, const QString& nome, int maximo = 0) {
    // The box is built with caixa_texto, using the same name and length limit, and then set
    // read-only. The user can see and copy the value but cannot edit it. A limit of 0 is simply
    // passed through to caixa_texto.
    auto* t = caixa_texto(pai, nome, maximo);
    t->setReadOnly(true);
    return t;
}
// Linha "Cód.da Empresa": código e nome do cliente da conta, só de leitura (sufixo da aba).
void linha_cliente(QFormLayout* f, QWidget* w, const QString& sufixo, QLineEdit** codigo, QLineEdit** nome) {
    *codigo = caixa_leitura(w, QStringLiteral("txt_tb03_cliente") + sufixo);
    *nome = caixa_leitura(w, QStringLiteral("txt_tb03_cliente_nome") + sufixo);
    // The stretch factors 1 and 4 give the name box four times the spare width of the code box.
    // Both boxes share one form row.
    auto* cli = new QHBoxLayout;
    cli->addWidget(*codigo, 1);
    cli->addWidget(*nome, 4);
    f->addRow(QStringLiteral("Cód.da Empresa:"), cli);
}
} // namespace

// Builds the whole form in a fixed order. Both tab pages are created and added to tab_, and then
// the fine frame is created. The fine frame is a child of the form but is never put in its layout,
// so it floats over the tabs at its own geometry. The initial size is given in twips and converted
// to pixels by f_twips_px.
void QXFEtiqueta::monta() {
    setObjectName(QStringLiteral("QXFEtiqueta"));
    setWindowTitle(TITULO);
    // The tab widget is parented to the form, so the form owns it. Each page built below is handed
    // to it by addTab, which takes ownership.
    tab_ = nomeia(new QTabWidget(this), QStringLiteral("tab_boleto"));
    tab_->addTab(monta_emissao(), QStringLiteral("Emissão de Boleto"));
    tab_->addTab(monta_mensagem(), QStringLiteral("Mensagem do Boleto  / Calcular Multa"));
    auto* l = new QVBoxLayout(this);
    l->addWidget(tab_);
    // The frame must be built after the tab widget. It is a child of the form added later, so it
    // stacks above the tabs when shown.
    fra_multa_ = monta_multa();
    resize(f_twips_px(11400), f_twips_px(8200));
}

QWidget* QXFEtiqueta::monta_emissao() {
    // The page has no parent here; it is owned by tab_ once addTab in monta takes it.
    auto* w = new QWidget;
    // The form layout is installed on the frame. The controls created below with w as parent are
    // therefore reparented to the frame when they are added to its rows.
    auto* fra = quadro(w, QStringLiteral("fra_filtro"), QStringLiteral("Filtro para Emissão de Boleto"));
    auto* f = new QFormLayout(fra);
    // The account code on this tab accepts up to 20 characters. The account box on the second tab
    // accepts only 5.
    txt_tb03_codigo_ = caixa_texto(w, QStringLiteral("txt_tb03_codigo"), 20);
    cmd_con_conta_ = botao(w, QStringLiteral("cmd_con_conta"), QStringLiteral("S"));
    cmd_carregar_ = botao(w, QStringLiteral("cmd_carregar"), QStringLiteral("carregar"));
    auto* linha = new QHBoxLayout;
    linha->addWidget(txt_tb03_codigo_);
    linha->addWidget(cmd_con_conta_);
    linha->addWidget(cmd_carregar_);
    f->addRow(QStringLiteral("Código da Conta:"), linha);
    // An empty suffix keeps the object names txt_tb03_cliente and txt_tb03_cliente_nome. The
    // second tab uses the suffix "1" so the two sets of names stay distinct.
    linha_cliente(f, w, QString(), &txt_tb03_cliente_, &txt_tb03_cliente_nome_);
    txt_endereco_ = caixa_leitura(w, QStringLiteral("txt_tb_cliente_endereco"));
    txt_bairro_ = caixa_leitura(w, QStringLiteral("txt_tb_cliente_bairro"));
    txt_cep_ = caixa_leitura(w, QStringLiteral("txt_tb_cliente_cep"));
    txt_municipio_ = caixa_leitura(w, QStringLiteral("txt_tb_cliente_municipio"));
    txt_estado_ = caixa_leitura(w, QStringLiteral("txt_tb_cliente_estado"));
    txt_cnpj_ = caixa_leitura(w, QStringLiteral("txt_tb_cliente_cnpj"));
    f->addRow(QStringLiteral("Endereço :"), txt_endereco_);
    f->addRow(QStringLiteral("Bairro :"), txt_bairro_);
    f->addRow(QStringLiteral("CEP :"), txt_cep_);
    f->addRow(QStringLiteral("Município :"), txt_municipio_);
    f->addRow(QStringLiteral("Estado :"), txt_estado_);
    f->addRow(QStringLiteral("CNPJ :"), txt_cnpj_);
    txt_vencimento_ = caixa_texto(w, QStringLiteral("txt_vencimento"), 10);
    txt_valor_ = caixa_texto(w, QStringLiteral("txt_valor"), 16);
    f->addRow(QStringLiteral("Vencimento :"), txt_vencimento_);
    f->addRow(QStringLiteral("Valor :"), txt_valor_);
    // This box is read-only, unlike the due date and value boxes above it, which stay editable.
    txt_multa_valor0_ = caixa_leitura(w, QStringLiteral("txt_tb09_multa_valor0"), 12);
    lab_valor_calculado_ = new QLabel(QStringLiteral("Valor calculado do Boleto :"), w);
    // The caption is created disabled, so it shows greyed next to the read-only computed value.
    lab_valor_calculado_->setEnabled(false);
    f->addRow(lab_valor_calculado_, txt_multa_valor0_);
    lab_msg_ = rotulo(w, QStringLiteral("lab_msg"), QStringLiteral("Cliente possui MSG P/Corpo do Boleto"));
    lab_msg_->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    // The red warning starts hidden, so a freshly opened form shows no message notice.
    lab_msg_->hide();
    f->addRow(lab_msg_);
    chk_nao_listar_ = marca(w, QStringLiteral("chk_nao_listar_mensagens"),
                            QStringLiteral("Não listar mensagens no corpo do boleto"));
    f->addRow(chk_nao_listar_);
    opt_video_ = opcao(w, QStringLiteral("opt_imp_0"), QStringLiteral("Vídeo"));
    opt_impressora_ = opcao(w, QStringLiteral("opt_imp_1"), QStringLiteral("Impressora"));
    // Both radio buttons end up with the same parent, so Qt makes them mutually exclusive.
    // Checking "Vídeo" here makes screen output the default.
    opt_video_->setChecked(true);
    cmd_imprimedig_ = botao(w, QStringLiteral("cmd_imprimedig"), QStringLiteral("Imprimir"));
    cmd_sair_ = botao(w, QStringLiteral("cmd_sair"), QStringLiteral("sair"));
    auto* b = new QHBoxLayout;
    b->addWidget(opt_video_);
    b->addWidget(opt_impressora_);
    b->addStretch();
    b->addWidget(cmd_imprimedig_);
    b->addWidget(cmd_sair_);
    auto* l = new QVBoxLayout(w);
    l->addWidget(fra);
    l->addLayout(b);
    l->addStretch();

    return w;
}

QWidget* QXFEtiqueta::monta_mensagem() {
    // Unlike the first page, this page gets an object name, "tab_mensagem".
    auto* w = nomeia(new QWidget, QStringLiteral("tab_mensagem"));
    auto* f = new QFormLayout;
    // The limit of 5 characters still fits the single letter T that the hint beside this box
    // offers for all accounts.
    txt_tb03_codigo1_ = caixa_texto(w, QStringLiteral("txt_tb03_codigo1"), 5);
    cmd_con_conta1_ = botao(w, QStringLiteral("cmd_con_conta1"), QStringLiteral("S"));
    cmd_carregar1_ = botao(w, QStringLiteral("cmd_carregar1"), QStringLiteral("carregar"));
    auto* linha = new QHBoxLayout;
    linha->addWidget(txt_tb03_codigo1_);
    linha->addWidget(cmd_con_conta1_);
    linha->addWidget(new QLabel(QStringLiteral("( para Todas as contas digite T )"), w));
    f->addRow(QStringLiteral("Código da Conta:"), linha);
    txt_dt_inicio_ = caixa_texto(w, QStringLiteral("txt_dt_inicio"), 10);
    txt_dt_fim_ = caixa_texto(w, QStringLiteral("txt_dt_fim"), 10);
    cmd_consulta2_ = botao(w, QStringLiteral("cmd_consulta2"), QStringLiteral("S"));
    auto* periodo = new QHBoxLayout;
    periodo->addWidget(txt_dt_inicio_);
    periodo->addWidget(new QLabel(QStringLiteral("até"), w));
    periodo->addWidget(txt_dt_fim_);
    periodo->addWidget(cmd_consulta2_);
    // The load button for this tab sits at the end of the period row, after the period search
    // button, not in the account row.
    periodo->addWidget(cmd_carregar1_);
    f->addRow(QStringLiteral("Período :"), periodo);
    txt_tb03_nome_ = caixa_leitura(w, QStringLiteral("txt_tb03_nome"));
    cbo_tipo_conta_ = combo(w, QStringLiteral("cbo_tb03_tipo_conta"));
    // The account type choices are fixed here, in this order, and the combo is disabled, so it
    // only displays a value and the user cannot choose one.
    cbo_tipo_conta_->addItems({QStringLiteral("Cliente"), QStringLiteral("Comissão"),
                               QStringLiteral("Conta Corrente"), QStringLiteral("Pagamento"),
                               QStringLiteral("Recebimento"), QStringLiteral("Suporte")});
    cbo_tipo_conta_->setEnabled(false);
    cbo_tipo_contrato_ = combo(w, QStringLiteral("cbo_tb03_tipo_contrato"));
    // The contract type combo gets no items at this point and is display-only like the account
    // type combo.
    cbo_tipo_contrato_->setEnabled(false);
    f->addRow(QStringLiteral("Mnemonico:"), txt_tb03_nome_);
    f->addRow(QStringLiteral("Tipo da Conta:"), cbo_tipo_conta_);
    f->addRow(QStringLiteral("Tipo do Contrato:"), cbo_tipo_contrato_);
    linha_cliente(f, w, QStringLiteral("1"), &txt_tb03_cliente1_, &txt_tb03_cliente_nome1_);
    // The loop creates txt_1boleto to txt_3boleto, labelled "1a." to "3a.", each limited to 60
    // characters and stored in txt_boleto_ in that order.
    for (int i = 0; i < 3; ++i) {
        txt_boleto_[i] = caixa_texto(w, QStringLiteral("txt_%1boleto").arg(i + 1), 60);
        f->addRow(QStringLiteral("%1a. linha do boleto : ").arg(i + 1), txt_boleto_[i]);
    }
    f->addRow(new QLabel(QStringLiteral("( * p/ mensagem default )"), w));
    // The same naming scheme gives six customer message lines, txt_1cliente to txt_6cliente, each
    // holding up to 60 characters.
    for (int i = 0; i < 6; ++i) {
        txt_cliente_[i] = caixa_texto(w, QStringLiteral("txt_%1cliente").arg(i + 1), 60);
        f->addRow(QStringLiteral("%1a. linha da MSG Cliente : ").arg(i + 1), txt_cliente_[i]);
    }
    txt_tb09_multa_valor_ = caixa_texto(w, QStringLiteral("txt_tb09_multa_valor"), 16);
    f->addRow(QStringLiteral("Valor do Boleto :"), txt_tb09_multa_valor_);
    cmd_multa_ = botao(w, QStringLiteral("cmd_multa"), QStringLiteral("Calcular Multa"));
    // "Calcular Multa" is created disabled, so a fine cannot be calculated as soon as the form
    // opens.
    cmd_multa_->setEnabled(false);
    cmd_salvar_ = botao(w, QStringLiteral("cmd_salvar"), QStringLiteral("salvar"));
    cmd_excluir_ = botao(w, QStringLiteral("cmd_excluir"), QStringLiteral("excluir"));
    cmd_sair1_ = botao(w, QStringLiteral("cmd_sair1"), QStringLiteral("sair"));
    auto* b = new QHBoxLayout;
    b->addWidget(cmd_multa_);
    b->addStretch();
    b->addWidget(cmd_salvar_);
    b->addWidget(cmd_excluir_);
    b->addWidget(cmd_sair1_);
    auto* l = new QVBoxLayout(w);
    // The form layout was created without a widget, so it joins the page only through this
    // vertical layout, above the button row.
    l->addLayout(f);
    l->addLayout(b);

    return w;
}

QFrame* QXFEtiqueta::monta_multa() {
    // The frame is parented to the form itself, not to a tab page. Filling its own background
    // keeps the tab controls behind it from showing through.
    auto* fr = nomeia(new QFrame(this), QStringLiteral("fra_multa"));
    fr->setFrameShape(QFrame::Box);
    fr->setAutoFillBackground(true);
    auto* l = new QVBoxLayout(fr);
    l->addWidget(new QLabel(QStringLiteral("Calculo de Multa"), fr));
    txt_lab_multa_ = caixa_leitura(fr, QStringLiteral("txt_lab_multa"));
    List1_ = nomeia(new QListWidget(fr), QStringLiteral("List1"));
    txt_multa_total_ = caixa_leitura(fr, QStringLiteral("txt_multa_total"));
    cmd_multa_enviar_ = botao(fr, QStringLiteral("cmd_multa_enviar"), QStringLiteral("Enviar p/ Mensagem"));
    cmd_multa_fechar_ = botao(fr, QStringLiteral("cmd_multa_fechar"), QStringLiteral("Fechar"));
    auto* t = new QHBoxLayout;
    t->addWidget(new QLabel(QStringLiteral("Total do Boleto :"), fr));
    t->addWidget(txt_multa_total_);
    t->addStretch();
    t->addWidget(cmd_multa_enviar_);
    t->addWidget(cmd_multa_fechar_);
    l->addWidget(txt_lab_multa_);
    l->addWidget(List1_);
    l->addLayout(t);
    // The geometry is given in twips and converted to pixels by f_twips_px, because the frame sits
    // outside any layout and is placed by hand.
    fr->setGeometry(f_twips_px(500), f_twips_px(540), f_twips_px(10200), f_twips_px(4200));
    fr->hide();
    fr->hide();
    return fr;
}
