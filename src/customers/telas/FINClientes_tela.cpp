// Cadastro de Cliente: montagem da tela (controles, legendas, tamanhos e posições).
#include "customers/telas/FINClientes.h"

#include "ui/kit_tela.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
// Lista de marcar (tipos de contato).
QListWidget* lista_marcas(QWidget* pai, const QString& nome) {
    // Caps the height at 110 pixels so the check list stays compact inside its frame instead of
    // taking the grid's spare height; both lis_tipo_contato_ and list_lis_tipo_contato_ are built
    // through here.
    auto* l = nomeia(new QListWidget(pai), nome);
    l->setMaximumHeight(110);
    return l;
}
} // namespace

// Builds the whole screen in one pass: a header row of code, navigation and filter controls, then
// a middle row holding the tab widget and the query frame side by side. The tab builders run
// inside the addTab calls. Every field they create through texto() and lista() is registered in
// textos_, regras_ and listas_ under its column name, so those maps are filled once this returns.
void FINClientes::monta() {
    setObjectName(QStringLiteral("FINClientes"));
    setWindowTitle(QStringLiteral("Cadastro de Cliente"));

    // Cabeçalho.
    txt_tb_cliente_codigo_ = caixa_texto(this, QStringLiteral("txt_tb_cliente_codigo"));
    // Narrow code box, since it shares the header row with the navigation buttons, the filter
    // frame and the buttons appended later.
    txt_tb_cliente_codigo_->setMaximumWidth(90);
    cmd_consulta_ = botao(this, QStringLiteral("cmd_consulta"), QStringLiteral("S"),
                          QStringLiteral("Seleciona um código"));
    // The one-character buttons are capped at 32 pixels so they stay small beside the text
    // buttons.
    cmd_consulta_->setMaximumWidth(32);
    cmd_carregar_ = botao(this, QStringLiteral("cmd_carregar"), QStringLiteral("carregar"));
    cmd_voltae_ = botao(this, QStringLiteral("cmd_voltae"), QStringLiteral("<"));
    cmd_vaie_ = botao(this, QStringLiteral("cmd_vaie"), QStringLiteral(">"));
    cmd_voltae_->setMaximumWidth(32);
    cmd_vaie_->setMaximumWidth(32);
    // Frame with an empty title that only groups the three "ativo" options; its horizontal layout
    // is built directly on it.
    auto* Frm_Ativo = quadro(this, QStringLiteral("Frm_Ativo"), QString());
    auto* la = new QHBoxLayout(Frm_Ativo);
    const QString ativos[] = {QStringLiteral("Todos"), QStringLiteral("Ativos"),
                              QStringLiteral("Nao Ativos")};
    // Object names follow the index: i = 1 gives "Opt_Ativa(1)" with caption "Ativos"; opt_ativa_
    // and ativos are both indexed 0 to 2 here.
    for (int i = 0; i < 3; ++i) {
        opt_ativa_[i] = opcao(Frm_Ativo, QStringLiteral("Opt_Ativa(%1)").arg(i), ativos[i]);
        la->addWidget(opt_ativa_[i]);
    }
    opt_ativa_[0]->setChecked(true);
    cmd_ultimos_ = botao(this, QStringLiteral("cmd_ultimos"), QStringLiteral("Consultar"),
                         QStringLiteral("Lista os últimos clientes carregados"));
    // Created without a parent; it becomes owned once added to principal below, and excluir and
    // salvar are appended to it later.
    auto* topo = new QHBoxLayout;
    topo->addWidget(rotulo(this, {}, QStringLiteral("Código : ")));
    topo->addWidget(txt_tb_cliente_codigo_);
    topo->addWidget(cmd_consulta_);
    topo->addWidget(cmd_carregar_);
    topo->addWidget(cmd_voltae_);
    topo->addWidget(cmd_vaie_);
    topo->addWidget(Frm_Ativo);
    topo->addWidget(cmd_ultimos_);
    // The stretch comes before the buttons appended later, so everything up to cmd_ultimos_ packs
    // to the left and excluir and salvar are pushed to the right end.
    topo->addStretch();

    // Tab order fixes the indexes: 0 is the contact data from monta_dados, and 1, labelled
    // "Cadastro de Clientes", holds the addresses and other data from monta_outros_dados.
    TabStrip1_ = nomeia(new QTabWidget(this), QStringLiteral("TabStrip1"));
    TabStrip1_->addTab(monta_dados(), QStringLiteral("Dados de Contato"));
    TabStrip1_->addTab(monta_outros_dados(), QStringLiteral("Cadastro de Clientes"));
    // monta_consulta parents its frame to this form and returns it for the middle row.
    frame_lis_ = monta_consulta();

    cmd_salvar_ = botao(this, QStringLiteral("cmd_salvar"), QStringLiteral("salvar"));
    cmd_excluir_ = botao(this, QStringLiteral("cmd_excluir"), QStringLiteral("excluir"));
    // A single space plus a 12-pixel minimum keeps this label holding its place at the end of the
    // middle row.
    lab_nao_manual_ = rotulo(this, QStringLiteral("lab_nao_manual"), QStringLiteral(" "));
    lab_nao_manual_->setMinimumWidth(12);

    auto* meio = new QHBoxLayout;
    // Tabs and query frame get equal stretch, so they split spare width evenly; the label gets
    // none.
    meio->addWidget(TabStrip1_, 1);
    meio->addWidget(frame_lis_, 1);
    meio->addWidget(lab_nao_manual_);
    // "excluir" e "salvar" na linha do código: a tela cabe em 1366x768 com o menu à vista.
    topo->addWidget(cmd_excluir_);
    // Appended after the stretch, so salvar ends up last at the right edge with excluir just
    // before it.
    topo->addWidget(cmd_salvar_);
    // Parenting to this makes it the form's layout; topo and meio become owned by it when added.
    auto* principal = new QVBoxLayout(this);
    principal->setContentsMargins(6, 4, 6, 4);
    principal->setSpacing(4);
    principal->addLayout(topo);
    // Only the middle row stretches, so the header keeps its height and extra vertical space goes
    // to the tabs and query frame.
    principal->addLayout(meio, 1);
}

// Creates the edit named "txt_" plus the column and records it in textos_ and its rule bits in
// regras_, both keyed by the bare column: texto(f, "tb_cliente_nome", 60, MAIUSCULAS) gives object
// "txt_tb_cliente_nome" under key "tb_cliente_nome". Of the rule bits, only LEITURA is acted on
// here, making the edit read-only; the others are only stored.
QLineEdit* FINClientes::texto(QWidget* pai, const QString& coluna, int tamanho, int regra) {
    auto* c = caixa_texto(pai, QStringLiteral("txt_") + coluna, tamanho);
    textos_.insert(coluna, c);
    regras_.insert(coluna, regra);
    if (regra & LEITURA) c->setReadOnly(true);
    return c;
}

// Same pattern for combos: object "cbo_" plus the name, stored in listas_ under the bare name,
// with no items added here.
QComboBox* FINClientes::lista(QWidget* pai, const QString& nome) {
    auto* c = combo(pai, QStringLiteral("cbo_") + nome);
    listas_.insert(nome, c);
    return c;
}

// The tab page is created without a parent; QTabWidget::addTab in monta() takes it over. Fields go
// in an eight-column grid (columns 0 to 7) inside the "Dados" frame.
QWidget* FINClientes::monta_dados() {
    auto* aba = new QWidget;
    auto* f = quadro(aba, QStringLiteral("Frame1(1)"), QStringLiteral("Dados"));
    auto* g = new QGridLayout(f);
    g->setVerticalSpacing(2);
    g->addWidget(rotulo(f, {}, QStringLiteral("Nome : ")), 0, 0);
    // The name spans columns 1 to 5, leaving columns 6 and 7 for the "Ativo" label and combo on
    // the same row.
    g->addWidget(texto(f, QStringLiteral("tb_cliente_nome"), 60, MAIUSCULAS), 0, 1, 1, 5);
    g->addWidget(rotulo(f, {}, QStringLiteral("Ativo :")), 0, 6);
    g->addWidget(lista(f, QStringLiteral("tb_cliente_ativo")), 0, 7);
    g->addWidget(rotulo(f, {}, QStringLiteral("Ligar dia :")), 1, 0);
    g->addWidget(texto(f, QStringLiteral("tb_cliente_ligardia"), 20), 1, 1);
    g->addWidget(rotulo(f, {}, QStringLiteral("as")), 1, 2);
    g->addWidget(texto(f, QStringLiteral("hora"), 10), 1, 3);
    g->addWidget(rotulo(f, {}, QStringLiteral("Contato :")), 2, 0);
    g->addWidget(texto(f, QStringLiteral("tb_cliente_contato"), 30, MAIUSCULAS), 2, 1, 1, 2);
    g->addWidget(rotulo(f, {}, QStringLiteral("A/C")), 2, 3);
    g->addWidget(rotulo(f, {}, QStringLiteral("Fone :")), 3, 0);
    g->addWidget(texto(f, QStringLiteral("tb_cliente_telefone1"), 20), 3, 1);
    g->addWidget(rotulo(f, {}, QStringLiteral("Ramal :")), 3, 2);
    g->addWidget(texto(f, QStringLiteral("tb_cliente_ramal1"), 10, MAIUSCULAS), 3, 3);
    g->addWidget(rotulo(f, {}, QStringLiteral("Fax :")), 3, 4);
    g->addWidget(texto(f, QStringLiteral("tb_cliente_fax"), 20), 3, 5);
    g->addWidget(rotulo(f, {}, QStringLiteral("Observação")), 4, 0);
    // The observation box is a plain-text editor kept in its own member; it does not go through
    // texto(), so it is not in textos_ or regras_.
    txt_tb_cliente_obs_ = nomeia(new QPlainTextEdit(f), QStringLiteral("txt_tb_cliente_obs"));
    txt_tb_cliente_obs_->setMaximumHeight(60);
    g->addWidget(txt_tb_cliente_obs_, 4, 1, 1, 7);
    g->addWidget(rotulo(f, {}, QStringLiteral("Indicação :")), 5, 0);
    g->addWidget(texto(f, QStringLiteral("tb_cliente_indicacao"), 20, MAIUSCULAS), 5, 1);
    // As três listas de códigos com o título da lista à esquerda.
    int coluna = 0;
    // Three label and combo pairs on row 6: with coluna stepping by 2 they take columns 0-1, 2-3
    // and 4-5. The labels are named "lab_" plus the column and get no caption here.
    for (const char* nome : {"tb_cliente_relogio", "tb_cliente_sistema", "tb_cliente_tipo_cli"}) {
        g->addWidget(rotulo(f, QStringLiteral("lab_") + QLatin1String(nome)), 6, coluna);
        g->addWidget(lista(f, QLatin1String(nome)), 6, coluna + 1);
        coluna += 2;
    }
    // The calls box spans all eight columns on row 7.
    g->addWidget(monta_contato(), 7, 0, 1, 8);
    // Empty row 8 takes the extra height, keeping rows 0 to 7 packed at the top of the frame.
    g->setRowStretch(8, 1);
    auto* l = new QVBoxLayout(aba);
    l->addWidget(f);
    return aba;
}

// Frame2_ is created without a parent and becomes a child of the "Dados" frame when monta_dados
// adds it to its grid. This grid runs over columns 0 to 10.
QGroupBox* FINClientes::monta_contato() {
    Frame2_ = quadro(nullptr, QStringLiteral("Frame2"), QStringLiteral(" Ligações : "));
    auto* g = new QGridLayout(Frame2_);
    g->setVerticalSpacing(2);
    g->addWidget(rotulo(Frame2_, {}, QStringLiteral("Data : ")), 0, 0);
    g->addWidget(texto(Frame2_, QStringLiteral("data"), 10), 0, 1);
    // Label13_ is kept as a member and given no caption here.
    Label13_ = rotulo(Frame2_, QStringLiteral("Label13"));
    g->addWidget(Label13_, 0, 2);
    g->addWidget(rotulo(Frame2_, {}, QStringLiteral("Hora Início : ")), 0, 3);
    g->addWidget(texto(Frame2_, QStringLiteral("tb_contato_dthorai"), 10), 0, 4);
    g->addWidget(rotulo(Frame2_, {}, QStringLiteral("Fim : ")), 0, 5);
    g->addWidget(texto(Frame2_, QStringLiteral("tb_contato_dthoraf"), 10), 0, 6);
    g->addWidget(rotulo(Frame2_, {}, QStringLiteral("Duração : ")), 0, 7);
    // Duration is read-only through the LEITURA bit handled in texto().
    g->addWidget(texto(Frame2_, QStringLiteral("dura"), 10, LEITURA), 0, 8);
    cmd_volta_ = botao(Frame2_, QStringLiteral("cmd_volta"), QStringLiteral("<"));
    cmd_vai_ = botao(Frame2_, QStringLiteral("cmd_vai"), QStringLiteral(">"));
    cmd_volta_->setMaximumWidth(32);
    cmd_vai_->setMaximumWidth(32);
    g->addWidget(cmd_volta_, 0, 9);
    g->addWidget(cmd_vai_, 0, 10);
    g->addWidget(rotulo(Frame2_, {}, QStringLiteral("Contato :")), 1, 0);
    g->addWidget(texto(Frame2_, QStringLiteral("tb_contato_contato"), 30), 1, 1, 1, 4);
    g->addWidget(rotulo(Frame2_, {}, QStringLiteral("Status :")), 1, 5);
    g->addWidget(lista(Frame2_, QStringLiteral("tb_contato_status")), 1, 6, 1, 2);
    g->addWidget(rotulo(Frame2_, {}, QStringLiteral("C l i e n t e")), 2, 0);
    g->addWidget(texto(Frame2_, QStringLiteral("tb_contato_obs1"), 200), 2, 1, 1, 7);
    g->addWidget(rotulo(Frame2_, {}, QStringLiteral("Atendente")), 3, 0);
    g->addWidget(texto(Frame2_, QStringLiteral("tb_contato_obs2"), 200), 3, 1, 1, 7);
    g->addWidget(rotulo(Frame2_, {}, QStringLiteral("Atendente :")), 4, 0);
    g->addWidget(texto(Frame2_, QStringLiteral("tb_contato_atendente"), 30), 4, 1, 1, 4);
    auto* fra_contato = quadro(Frame2_, QStringLiteral("fra_contato"), QStringLiteral("Tipo do Contato"));
    lis_tipo_contato_ = lista_marcas(fra_contato, QStringLiteral("lis_tipo_contato"));
    (new QVBoxLayout(fra_contato))->addWidget(lis_tipo_contato_);
    // The contact-type frame covers rows 1 to 4 and columns 8 to 10, beside the rows whose fields
    // stop at column 7.
    g->addWidget(fra_contato, 1, 8, 4, 3);
    return Frame2_;
}

// Builds one address block; s is appended to every column key so both blocks share textos_ and
// listas_ without clashing. Empty s gives frame "Frame4" and keys such as "tb_cliente_endereco";
// any non-empty s (here "_nf") gives "Frame6" and "tb_cliente_endereco_nf". The frame has no
// parent until the caller's layout adopts it.
QGroupBox* FINClientes::monta_endereco(const QString& titulo, const QString& s) {
    auto* f = quadro(nullptr, s.isEmpty() ? QStringLiteral("Frame4") : QStringLiteral("Frame6"), titulo);
    auto* g = new QGridLayout(f);
    g->setVerticalSpacing(2);
    g->addWidget(rotulo(f, {}, QStringLiteral("Endereço :")), 0, 0);
    g->addWidget(texto(f, QStringLiteral("tb_cliente_endereco") + s, 60, MAIUSCULAS), 0, 1, 1, 3);
    g->addWidget(rotulo(f, {}, QStringLiteral("Nro :")), 0, 4);
    g->addWidget(texto(f, QStringLiteral("tb_cliente_numero") + s, 10, MAIUSCULAS), 0, 5);
    g->addWidget(rotulo(f, {}, QStringLiteral("Compl :")), 1, 0);
    g->addWidget(texto(f, QStringLiteral("tb_cliente_complemento") + s, 20, MAIUSCULAS), 1, 1);
    g->addWidget(rotulo(f, {}, QStringLiteral("Bairro :")), 1, 2);
    g->addWidget(texto(f, QStringLiteral("tb_cliente_bairro") + s, 60, MAIUSCULAS), 1, 3, 1, 3);
    g->addWidget(rotulo(f, {}, QStringLiteral("Estado :")), 2, 0);
    g->addWidget(lista(f, QStringLiteral("tb_cliente_estado") + s), 2, 1);
    g->addWidget(rotulo(f, {}, QStringLiteral("Município :")), 2, 2);
    g->addWidget(lista(f, QStringLiteral("tb_cliente_municipio") + s), 2, 3, 1, 3);
    g->addWidget(rotulo(f, {}, QStringLiteral("CEP :")), 3, 0);
    g->addWidget(texto(f, QStringLiteral("tb_cliente_cep") + s, 9, DIGITOS), 3, 1);
    g->addWidget(rotulo(f, {}, QStringLiteral("CNPJ :")), 3, 2);
    // O CNPJ alfanumérico tem letras: entram em maiúsculas.
    g->addWidget(texto(f, QStringLiteral("tb_cliente_cnpj") + s, 18, DIGITOS | LETRAS | MAIUSCULAS), 3, 3);
    g->addWidget(rotulo(f, {}, QStringLiteral("Inscrição Estadual :")), 4, 0);
    g->addWidget(texto(f, QStringLiteral("tb_cliente_inscricao") + s, 20, DIGITOS), 4, 1);
    return f;
}

// Stacks the two address blocks, boleto first and then the invoice block with suffix "_nf", above
// a grid of other fields, all inside the "Outros Dados" frame.
QWidget* FINClientes::monta_outros_dados() {
    auto* aba = new QWidget;
    auto* f = quadro(aba, QStringLiteral("Frame1(2)"), QStringLiteral("Outros Dados"));
    auto* l = new QVBoxLayout(f);
    l->addWidget(monta_endereco(QStringLiteral("Endereço para Correspondência  /  Boleto"), QString()));
    l->addWidget(
        monta_endereco(QStringLiteral("Endereço para Emissão da Nota Fiscal"), QStringLiteral("_nf")));
    // This grid has no parent; it becomes part of l through addLayout near the end.
    auto* g = new QGridLayout;
    g->setVerticalSpacing(2);
    g->addWidget(rotulo(f, {}, QStringLiteral("R.Atividade :")), 0, 0);
    g->addWidget(texto(f, QStringLiteral("tb_cliente_ramo_ativ"), 10), 0, 1);
    g->addWidget(rotulo(f, {}, QStringLiteral("Nro.do Cliente :")), 0, 2);
    g->addWidget(texto(f, QStringLiteral("tb_cliente_maquina"), 20, DIGITOS), 0, 3);
    g->addWidget(rotulo(f, {}, QStringLiteral("E-mail :")), 1, 0);
    g->addWidget(texto(f, QStringLiteral("tb_cliente_email"), 60, MINUSCULAS), 1, 1, 1, 3);
    g->addWidget(rotulo(f, {}, QStringLiteral("Telefone 2 :")), 2, 0);
    g->addWidget(texto(f, QStringLiteral("tb_cliente_telefone2"), 20, DIGITOS), 2, 1);
    g->addWidget(rotulo(f, {}, QStringLiteral("Ramal :")), 2, 2);
    g->addWidget(texto(f, QStringLiteral("tb_cliente_ramal2"), 10, DIGITOS), 2, 3);
    g->addWidget(rotulo(f, {}, QStringLiteral("Valor Serviço :")), 3, 0);
    // Valor em reais: "1.234,56".
    g->addWidget(texto(f, QStringLiteral("tb_cliente_vl_contrato"), 20, DIGITOS | VALOR), 3, 1);
    g->addWidget(rotulo(f, {}, QStringLiteral("Banco do Boleto :")), 3, 2);
    g->addWidget(lista(f, QStringLiteral("tb_cliente_banco")), 3, 3);
    g->addWidget(rotulo(f, {}, QStringLiteral("Dia Vencimento :")), 4, 0);
    g->addWidget(lista(f, QStringLiteral("tb_cliente_dia_pagamento")), 4, 1);
    g->addWidget(rotulo(f, {}, QStringLiteral("Ativo :")), 4, 2);
    g->addWidget(lista(f, QStringLiteral("tb_cliente_ativo1")), 4, 3);
    g->addWidget(rotulo(f, {}, QStringLiteral("Dt. Inclusão :")), 5, 0);
    // Both dates are sized 0 and read-only through LEITURA.
    g->addWidget(texto(f, QStringLiteral("tb_cliente_dt_cad"), 0, LEITURA), 5, 1);
    g->addWidget(rotulo(f, {}, QStringLiteral("Data da Última Alteração :")), 5, 2);
    g->addWidget(texto(f, QStringLiteral("tb_cliente_dt_alt"), 0, LEITURA), 5, 3);
    // The last-payment field is still created and registered in textos_ and regras_, but it and
    // its label are hidden before being placed on row 6, so it stays reachable by key without
    // being shown here.
    auto* lab_pagto = rotulo(f, {}, QStringLiteral("Data Último Pagto :"));
    QLineEdit* pagto = texto(f, QStringLiteral("tb_cliente_dt_ult_pagto"), 0, DIGITOS);
    lab_pagto->hide();
    pagto->hide();
    g->addWidget(lab_pagto, 6, 0);
    g->addWidget(pagto, 6, 1);
    // NFS-e: município do tomador quando o nome não basta, e se ele retém o ISS.
    g->addWidget(rotulo(f, {}, QStringLiteral("Município IBGE (NFS-e) :")), 7, 0);
    // The IBGE code field is sized 7 with the DIGITOS rule.
    g->addWidget(texto(f, QStringLiteral("tb_cliente_codigo_ibge"), 7, DIGITOS), 7, 1);
    g->addWidget(rotulo(f, {}, QStringLiteral("Retém o ISS :")), 7, 2);
    // The combo gets fixed items in order: index 0 "nao", index 1 "sim". The next line fetches the
    // same combo back from listas_ by key to place it in the grid.
    lista(f, QStringLiteral("tb_cliente_retem_iss"))
        ->addItems({QStringLiteral("nao"), QStringLiteral("sim")});
    g->addWidget(listas_.value(QStringLiteral("tb_cliente_retem_iss")), 7, 3);
    l->addLayout(g);
    // The stretch after the grid keeps the blocks at the top of the tab.
    l->addStretch();
    auto* la = new QVBoxLayout(aba);
    la->addWidget(f);
    return aba;
}

// Builds the query frame: a results list on the left spanning three rows and, on the right, the
// close button, the client filter, the calls filter and the list button, one under another. Filter
// edits also go through texto(), so keys like "lis_nome" land in textos_ beside the form fields.
QGroupBox* FINClientes::monta_consulta() {
    auto* f = quadro(this, QStringLiteral("frame_lis"), QStringLiteral("Consulta Clientes"));
    lis_ultimos_ = nomeia(new QListWidget(f), QStringLiteral("lis_ultimos"));
    lis_ultimos_->setFont(QFont(QStringLiteral("Verdana"), 8));

    auto* filtro = new QGroupBox(QStringLiteral("Filtro p/dados do Cliente"), f);
    auto* gf = new QGridLayout(filtro);
    // Two match modes; "contém" is the one checked on open.
    op_com_[0] = opcao(filtro, QStringLiteral("op_com(0)"), QStringLiteral("inicia com"));
    op_com_[1] = opcao(filtro, QStringLiteral("op_com(1)"), QStringLiteral("contém"));
    op_com_[1]->setChecked(true);
    gf->addWidget(op_com_[0], 0, 0);
    gf->addWidget(op_com_[1], 0, 1);
    const std::pair<const char*, const char*> filtros_cli[] = {
        {"lis_nome", "Nome :"}, {"lis_contato_cli", "Contato :"}, {"lis_telefone", "Telefone :"}};
    // Client filter rows start at 1 because row 0 holds the match modes; after the loop linha is
    // 4, so contract type lands on row 4 and the check box and button on row 5.
    int linha = 1;
    for (const auto& [nome, texto_legenda] : filtros_cli) {
        gf->addWidget(rotulo(filtro, {}, QString::fromUtf8(texto_legenda)), linha, 0);
        gf->addWidget(texto(filtro, QLatin1String(nome), 60), linha++, 1);
    }
    gf->addWidget(rotulo(filtro, {}, QStringLiteral("Tipo de Contrato:")), linha, 0);
    cbo_tb03_tipo_contrato_ = combo(filtro, QStringLiteral("cbo_tb03_tipo_contrato"));
    gf->addWidget(cbo_tb03_tipo_contrato_, linha++, 1);
    chk_lista_cliente_alfa_ =
        marca(filtro, QStringLiteral("chk_lista_cliente_alfa"), QStringLiteral("Listar ordem Nome"));
    gf->addWidget(chk_lista_cliente_alfa_, linha, 0);
    cmd_lis_cliente_ = botao(filtro, QStringLiteral("cmd_lis_cliente"), QStringLiteral("Lista Cliente"));
    gf->addWidget(cmd_lis_cliente_, linha, 1);

    auto* filtro_con = new QGroupBox(QStringLiteral("Filtro para listar dados das Ligações"), f);
    auto* gc = new QGridLayout(filtro_con);
    const std::pair<const char*, const char*> filtros_con[] = {{"lis_contato_con", "Contato :"},
                                                               {"lis_obs1_con", "Obs Cliente :"},
                                                               {"lis_obs2_con", "Obs. Atendente :"}};
    // The calls filter is a separate grid, so its rows restart at 0: three edits on rows 0 to 2,
    // status on row 3, subject types on row 4.
    linha = 0;
    for (const auto& [nome, texto_legenda] : filtros_con) {
        gc->addWidget(rotulo(filtro_con, {}, QString::fromUtf8(texto_legenda)), linha, 0);
        gc->addWidget(texto(filtro_con, QLatin1String(nome), 60), linha++, 1);
    }
    auto* status = new QGroupBox(QStringLiteral("Status das ligações"), filtro_con);
    auto* ls = new QHBoxLayout(status);
    chk_concluido_ = marca(status, QStringLiteral("chk_concluido"), QStringLiteral("Concluído"));
    chk_pendente_ = marca(status, QStringLiteral("chk_pendente"), QStringLiteral("Pendente"));
    ls->addWidget(chk_concluido_);
    ls->addWidget(chk_pendente_);
    gc->addWidget(status, linha++, 0, 1, 2);
    auto* assunto = new QGroupBox(QStringLiteral("Tipo do Assunto das Ligações"), filtro_con);
    list_lis_tipo_contato_ = lista_marcas(assunto, QStringLiteral("list_lis_tipo_contato"));
    (new QVBoxLayout(assunto))->addWidget(list_lis_tipo_contato_);
    gc->addWidget(assunto, linha, 0, 1, 2);

    lis_consulta_ = botao(f, QStringLiteral("lis_consulta"), QStringLiteral("Lista Clientes/Ligações"));
    lis_cmd_sair_ = botao(f, QStringLiteral("lis_cmd_sair"), QStringLiteral("X"));
    lis_cmd_sair_->setMaximumWidth(32);
    auto* g = new QGridLayout(f);
    // Linhas juntas: o quadro cabe na altura de 1366x768.
    for (QGridLayout* grade : {gf, gc, g})
        grade->setVerticalSpacing(2);
    // The list spans rows 0 to 2 of column 0; row 3 of that column stays empty, beside
    // lis_consulta_.
    g->addWidget(lis_ultimos_, 0, 0, 3, 1);
    g->addWidget(lis_cmd_sair_, 0, 1, Qt::AlignRight);
    g->addWidget(filtro, 1, 1);
    g->addWidget(filtro_con, 2, 1);
    g->addWidget(lis_consulta_, 3, 1);
    // Only column 0 stretches, so the list takes extra width and the filter column keeps its
    // natural size.
    g->setColumnStretch(0, 1);
    return f;
}
