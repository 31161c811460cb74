// Tela "Configurações": montagem das três abas; ligações, carga e gravação em QXFConfiguracoes.cpp.
#include "tools/telas/QXFConfiguracoes.h"

#include "collection/titulo_cobranca.h"
#include "ui/impressora.h"
#include "ui/kit_tela.h"
#include "ui/twips.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

// Builds the widgets of the settings window. monta creates a tab widget and fills it with the four
// pages returned by monta_impressora, monta_banco, monta_contas and monta_manual, then adds the
// save and exit buttons below the tabs and sizes the window. Each page builder creates its
// controls through the kit helpers (combo, caixa_texto, opcao, marca, botao, rotulo, quadro) and
// keeps them in member pointers. These builders must therefore run before any code that reads or
// connects those members. Only layout, tooltips and the initial combo lists are set here; no
// setting is read or written.
void QXFConfiguracoes::monta() {
    abas_ = nomeia(new QTabWidget(this), QStringLiteral("tab_configuracoes"));
    abas_->addTab(monta_impressora(), QStringLiteral("      Impressora - Banco de Dados       "));
    abas_->addTab(monta_banco(), QStringLiteral("              Banco do Boleto - Sistema                 "));
    abas_->addTab(monta_contas(), QStringLiteral("  Contas de Cobrança  "));
    abas_->addTab(monta_manual(), QStringLiteral("   Pasta Manual  -  Mensagem Suporte   "));
    cmd_salvar_ = botao(this, QStringLiteral("cmd_salvar"), QStringLiteral("salvar"));
    cmd_salvar_->setToolTip(QStringLiteral("Grava as configurações (Ctrl+S)"));
    cmd_sair_ = botao(this, QStringLiteral("cmd_sair"), QStringLiteral("sair"));
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(cmd_salvar_);
    botoes->addWidget(cmd_sair_);
    auto* v = new QVBoxLayout(this);
    v->addWidget(abas_);
    v->addLayout(botoes);
    // As três abas à vista, sem setas de rolagem (a tela cabe em 1366×768).
    abas_->tabBar()->setUsesScrollButtons(false);
    // Tabs stay as wide as their space-padded labels, so the tab bar's sizeHint read on the next
    // line depends only on those labels.
    abas_->tabBar()->setExpanding(false);
    // The width is the larger of 12600 twips and the tab bar's preferred width plus 40 pixels, so
    // all tabs fit without scroll buttons. For example, if the tab bar asks for 900 px and 12600
    // twips converts to 840 px, the window is 940 px wide. The height is always 7800 twips.
    resize(qMax(f_twips_px(12600), abas_->tabBar()->sizeHint().width() + 40), f_twips_px(7800));
}

QWidget* QXFConfiguracoes::monta_impressora() {
    auto* aba = nomeia(new QWidget, QStringLiteral("fra_impressora"));
    // The installed printers are read once, and the same list fills both the boleto printer combo
    // and the invoice printer combo.
    const QStringList impressoras = f_impressoras_instaladas();
    cbo_impressora_ = combo(aba, QStringLiteral("cbo_impressora"), impressoras);
    cbo_qualidade_ = combo(aba, QStringLiteral("cbo_qualidade"), f_qualidades());
    // The boleto margin combos take their lists from f_margens_boleto, while the invoice ones
    // below use f_margens_nf. Each combo gets its own call.
    cbo_superior_ = combo(aba, QStringLiteral("cbo_superior"), f_margens_boleto());
    cbo_esquerda_ = combo(aba, QStringLiteral("cbo_esquerda"), f_margens_boleto());
    cbo_impressora_nf_ = combo(aba, QStringLiteral("cbo_impressora_nf"), impressoras);
    cbo_qualidade_nf_ = combo(aba, QStringLiteral("cbo_qualidade_nf"), f_qualidades());
    cbo_superior_nf_ = combo(aba, QStringLiteral("cbo_superior_nf"), f_margens_nf());
    cbo_esquerda_nf_ = combo(aba, QStringLiteral("cbo_esquerda_nf"), f_margens_nf());
    cbo_linhas_ =
        combo(aba, QStringLiteral("cbo_linhas"), {QStringLiteral("pequeno"), QStringLiteral("grande")});
    // With no printer installed, both printer combos are empty and show this placeholder instead
    // of a blank field. With printers present, no placeholder is set.
    for (QComboBox* c : {cbo_impressora_, cbo_impressora_nf_})
        if (impressoras.isEmpty()) c->setPlaceholderText(QStringLiteral("(nenhuma impressora instalada)"));

    auto* f = new QFormLayout;
    f->addRow(QStringLiteral("Impressora padrão :"), cbo_impressora_);
    f->addRow(QStringLiteral("Qualidade de Impressão :"), cbo_qualidade_);
    f->addRow(QStringLiteral("Margem Superior de Impressão do boleto :"), cbo_superior_);
    f->addRow(QStringLiteral("Margem esquerda de impressão do boleto :"), cbo_esquerda_);
    f->addRow(QStringLiteral("Impressora N.Fiscal :"), cbo_impressora_nf_);
    f->addRow(QStringLiteral("Qualidade de Impressão :"), cbo_qualidade_nf_);
    f->addRow(QStringLiteral("Margem Superior de Impressão da NF :"), cbo_superior_nf_);
    f->addRow(QStringLiteral("Margem esquerda de impressão da NF :"), cbo_esquerda_nf_);
    f->addRow(QStringLiteral("Tamanho do relatório em video :"), cbo_linhas_);

    // The database frame is created with an empty title. It holds three rows: the platform choice,
    // the location with its buttons, and the schema version.
    fra_banco_dados_ = quadro(aba, QStringLiteral("fra_banco_dados"), QString());
    // The group is parented to the window, not to the frame. It is exclusive by Qt default, so at
    // most one platform is checked, and checkedId returns the id given to addButton below.
    opt_plataforma_ = new QButtonGroup(this);
    auto* plataformas = new QHBoxLayout;
    plataformas->addWidget(new QLabel(QStringLiteral("Plataforma :"), fra_banco_dados_));
    // Só as plataformas que o programa abre: arquivo local (SQLite), Oracle (ODBC) e PostgreSQL.
    const QPair<int, QString> rotulos[] = {{0, QStringLiteral("Access (arquivo local)")},
                                           {1, QStringLiteral("Oracle")},
                                           {4, QStringLiteral("PostgreSQL")}};
    // The ids are 0, 1 and 4, not positions. PostgreSQL is the third button but gets id 4 and the
    // object name opt_plataforma_4, so code that selects or reads a platform must use these ids.
    for (const auto& [id, rotulo] : rotulos) {
        auto* o = opcao(fra_banco_dados_, QStringLiteral("opt_plataforma_") + QString::number(id), rotulo);
        opt_plataforma_->addButton(o, id);
        plataformas->addWidget(o);
    }
    plataformas->addStretch();
    txt_localizacao_ = caixa_texto(fra_banco_dados_, QStringLiteral("txt_localizacao"), 100);
    cmd_localizar_ = botao(fra_banco_dados_, QStringLiteral("cmd_localizar"), QStringLiteral("localizar"));
    cmd_conectar_ = botao(fra_banco_dados_, QStringLiteral("cmd_conectar"), QStringLiteral("conectar"));
    cmd_conectar_->setToolTip(
        QStringLiteral("Testa a conexão com a plataforma e o local mostrados e passa a usá-la"));
    auto* local = new QHBoxLayout;
    local->addWidget(new QLabel(QStringLiteral("Localização :"), fra_banco_dados_));
    local->addWidget(txt_localizacao_, 1);
    local->addWidget(cmd_localizar_);
    local->addWidget(cmd_conectar_);
    // lab_versao_ starts empty and sits right after the fixed "02.04." label, so whatever is
    // written into it later completes the version number shown.
    lab_versao_ = rotulo(fra_banco_dados_, QStringLiteral("lab_versao"));
    auto* versao = new QHBoxLayout;
    versao->addWidget(
        new QLabel(QStringLiteral("versão das alterações no banco de dados : 02.04."), fra_banco_dados_));
    versao->addWidget(lab_versao_);
    versao->addStretch();
    auto* vb = new QVBoxLayout(fra_banco_dados_);
    vb->addLayout(plataformas);
    vb->addLayout(local);
    vb->addLayout(versao);
    auto* v = new QVBoxLayout(aba);
    v->addLayout(f);
    v->addWidget(fra_banco_dados_);
    // The stretch keeps the form and the database frame at the top of the tab when the window is
    // taller than they need.
    v->addStretch();
    return aba;
}

QWidget* QXFConfiguracoes::monta_banco() {
    auto* aba = nomeia(new QWidget, QStringLiteral("fra_boleto"));
    auto* fra = new QGroupBox(QStringLiteral("Banco do Boleto"), aba);
    // The two bank options have no button group. As radio buttons with the same parent, Qt's
    // auto-exclusivity still allows only one of them to be checked.
    opt_bradesco_ = opcao(fra, QStringLiteral("opt_banco_0"), QStringLiteral("Bradesco"));
    opt_itau_ = opcao(fra, QStringLiteral("opt_banco_1"), QStringLiteral("Itaú"));
    txt_carteira_bradesco_ = caixa_texto(fra, QStringLiteral("txt_carteira_bradesco"), 3);
    // The lengths match the layouts in the tooltips: the Bradesco account is 4+1+7+1 = 13
    // characters and the Itaú account is 4+5+1 = 10.
    txt_conta_bradesco_ = caixa_texto(fra, QStringLiteral("txt_conta_bradesco"), 13);
    txt_carteira_itau_ = caixa_texto(fra, QStringLiteral("txt_carteira_itau"), 3);
    txt_conta_itau_ = caixa_texto(fra, QStringLiteral("txt_conta_itau"), 10);
    txt_conta_bradesco_->setToolTip(QStringLiteral("Agência (4), dígito (1), conta (7), dígito (1)"));
    txt_conta_itau_->setToolTip(QStringLiteral("Agência (4), conta (5), dígito (1)"));
    // In the grid, row 0 holds the column headings in columns 1 and 2. Rows 1 and 2 put each
    // bank's option in column 0, its wallet code in column 1 and its account in column 2.
    auto* g = new QGridLayout(fra);
    g->addWidget(new QLabel(QStringLiteral("Código da Carteira"), fra), 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Conta Corrente"), fra), 0, 2);
    g->addWidget(opt_bradesco_, 1, 0);
    g->addWidget(txt_carteira_bradesco_, 1, 1);
    g->addWidget(txt_conta_bradesco_, 1, 2);
    g->addWidget(opt_itau_, 2, 0);
    g->addWidget(txt_carteira_itau_, 2, 1);
    g->addWidget(txt_conta_itau_, 2, 2);
    txt_codigo_empresa_237_ = caixa_texto(fra, QStringLiteral("txt_codigo_empresa_237"), 20);
    txt_codigo_empresa_237_->setToolTip(
        QStringLiteral("Código da empresa dado pelo Bradesco, para a remessa"));
    // The combo is created empty so that each item can show "sigla - nome" while carrying only the
    // bare sigla as item data. Code reading the choice should use currentData, not currentText.
    cbo_especie_ = combo(fra, QStringLiteral("cbo_especie"), {});
    for (const QString& sigla : f_siglas_especie())
        cbo_especie_->addItem(sigla + QStringLiteral(" - ") + f_nome_especie(sigla), sigla);
    cbo_especie_->setToolTip(QStringLiteral("Impressa no boleto (Espécie Doc.) e enviada na remessa"));
    // Each label spans columns 0 and 1, so its field lands in column 2 under the account column.
    g->addWidget(new QLabel(QStringLiteral("Código da empresa no Bradesco (remessa) :"), fra), 3, 0, 1, 2);
    g->addWidget(txt_codigo_empresa_237_, 3, 2);
    g->addWidget(new QLabel(QStringLiteral("Espécie do título :"), fra), 4, 0, 1, 2);
    g->addWidget(cbo_especie_, 4, 2);

    auto* pix = new QGroupBox(QStringLiteral("PIX no boleto"), aba);
    txt_pix_chave_ = caixa_texto(pix, QStringLiteral("txt_pix_chave"), 77);
    txt_pix_nome_ = caixa_texto(pix, QStringLiteral("txt_pix_nome"), 25);
    txt_pix_cidade_ = caixa_texto(pix, QStringLiteral("txt_pix_cidade"), 15);
    // An empty key, name or city has a meaning, as the placeholders say, so leaving these fields
    // blank is a valid setting.
    txt_pix_chave_->setPlaceholderText(QStringLiteral("vazia: boleto sem PIX"));
    txt_pix_nome_->setPlaceholderText(QStringLiteral("vazio: o nome da empresa"));
    txt_pix_cidade_->setPlaceholderText(QStringLiteral("vazia: o município da empresa"));
    auto* fp = new QFormLayout(pix);
    fp->addRow(QStringLiteral("Chave PIX :"), txt_pix_chave_);
    fp->addRow(QStringLiteral("Nome do recebedor :"), txt_pix_nome_);
    fp->addRow(QStringLiteral("Cidade do recebedor :"), txt_pix_cidade_);

    auto* sis = new QGroupBox(QStringLiteral("Sistema"), aba);
    chk_botao_ = marca(sis, QStringLiteral("Chk_botao"), QStringLiteral("Sair somente com o botão"));
    chk_cor_ = marca(sis, QStringLiteral("Chk_cor"), QStringLiteral("Cor padrão da tela menu"));
    txt_cor_ = rotulo(sis, QStringLiteral("txt_cor"));
    // txt_cor_ is a label used as a colour swatch of 600 by 300 twips. autoFillBackground makes Qt
    // paint the palette background set on it later, which a plain label would not draw.
    txt_cor_->setFixedSize(f_twips_px(600), f_twips_px(300));
    txt_cor_->setAutoFillBackground(true);
    txt_cor_->setFrameShape(QFrame::Box);
    cmd_cor_ = botao(sis, QStringLiteral("cmd_cor"), QStringLiteral("mudar a cor"));
    chk_mostra_calendario_ = marca(sis, QStringLiteral("chk_mostra_calendario"),
                                   QStringLiteral("Mostrar calendário na tela menu"));
    chk_confirmar_ =
        marca(sis, QStringLiteral("chk_confirmar"), QStringLiteral("Confirmação ao sair do sistema"));
    auto* cor = new QHBoxLayout;
    cor->addWidget(chk_cor_);
    cor->addWidget(txt_cor_);
    cor->addWidget(cmd_cor_);
    cor->addStretch();
    auto* vs = new QVBoxLayout(sis);
    vs->addWidget(chk_botao_);
    vs->addLayout(cor);
    vs->addWidget(chk_mostra_calendario_);
    vs->addWidget(chk_confirmar_);
    auto* v = new QVBoxLayout(aba);
    v->addWidget(fra);
    v->addWidget(pix);
    v->addWidget(sis);
    v->addStretch();
    return aba;
}

QWidget* QXFConfiguracoes::monta_manual() {
    auto* aba = nomeia(new QWidget, QStringLiteral("fra_manual"));
    txt_manual_ = caixa_texto(aba, QStringLiteral("txt_manual"), 100);
    txt_suporte_ = caixa_texto(aba, QStringLiteral("txt_suporte"), 100);
    auto* manual = new QHBoxLayout;
    manual->addWidget(txt_manual_, 1);
    // The fixed label QXFMenu.htm after the field shows that the field takes only the folder and
    // the manual file name is added to it.
    manual->addWidget(new QLabel(QStringLiteral("QXFMenu.htm"), aba));
    // The form layout is set directly on the tab, with no stretch, so both rows stay at their
    // natural height.
    auto* f = new QFormLayout(aba);
    f->addRow(QStringLiteral("Pasta do Manual :"), manual);
    f->addRow(QStringLiteral("Mensagem de Suporte :"), txt_suporte_);
    return aba;
}
