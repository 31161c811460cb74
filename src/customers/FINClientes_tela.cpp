// Cadastro de Cliente: montagem da tela, abertura e listas.
#include "customers/FINClientes.h"
#include "ui/ajuda.h"

#include "base/globais.h"
#include "base/relogio.h"
#include "customers/estado_dados.h"
#include "db/parametros.h"
#include "db/rotinas_texto.h"
#include "ui/combo.h"
#include "ui/kit_tela.h"

#include <QApplication>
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
// Creates a caption label parented to pai; the grids below use it for every field title. The
// object name is left unset except where the caller sets one, as monta_dados does for the
// code-list titles.
QLabel* legenda(QWidget* pai, const QString& texto) {
    return new QLabel(texto, pai);
}

// Lista de marcar (tipos de contato).
QListWidget* lista_marcas(QWidget* pai, const QString& nome) {
    // Caps the height at 110 so the checklist stays short inside its group box. The list starts
    // empty; preenche_listas adds the items as unchecked, checkable entries.
    auto* l = new QListWidget(pai);
    l->setObjectName(nome);
    l->setMaximumHeight(110);
    return l;
}

// Entradas ativas da lista de códigos (código, "-", descrição).
QStringList entradas_lista(int lista) {
    // Calls sg_tabelas for the given list number, then copies g_tab up to its first empty entry.
    // Anything after a blank entry is dropped, and a blank first entry gives an empty list.
    // preenche_listas hides a combo and its title in that case.
    sg_tabelas(lista);
    QStringList r;
    for (const QString& t : g_tab) {
        if (t.isEmpty()) break;
        r << t;
    }
    return r;
}
} // namespace

// Builds the code header row, the two tabs and the query frame, wires every button, then runs the
// opening steps. The tab builders must run in this order: monta_outros_dados looks up fields that
// monta_dados registered.
FINClientes::FINClientes(QWidget* pai) : QWidget(pai) {
    liga_ajuda(this, QStringLiteral("QTRACliente de Cliente.htm"));
    setObjectName(QStringLiteral("FINClientes"));
    setWindowTitle(QStringLiteral("Cadastro de Cliente"));

    // Cabeçalho.
    txt_tb_cliente_codigo_ = new QLineEdit(this);
    txt_tb_cliente_codigo_->setObjectName(QStringLiteral("txt_tb_cliente_codigo"));
    txt_tb_cliente_codigo_->setMaximumWidth(90);
    // Key events of the code field go to this widget's eventFilter before the line edit sees them.
    txt_tb_cliente_codigo_->installEventFilter(this);
    auto* cmd_consulta = botao(this, QStringLiteral("cmd_consulta"), QStringLiteral("S"),
                               QStringLiteral("Seleciona um código"));
    cmd_consulta->setMaximumWidth(32);
    auto* cmd_carregar = botao(this, QStringLiteral("cmd_carregar"), QStringLiteral("carregar"));
    auto* cmd_voltae = botao(this, QStringLiteral("cmd_voltae"), QStringLiteral("<"));
    auto* cmd_vaie = botao(this, QStringLiteral("cmd_vaie"), QStringLiteral(">"));
    cmd_voltae->setMaximumWidth(32);
    cmd_vaie->setMaximumWidth(32);
    auto* Frm_Ativo = new QGroupBox(this);
    Frm_Ativo->setObjectName(QStringLiteral("Frm_Ativo"));
    auto* la = new QHBoxLayout(Frm_Ativo);
    const QString ativos[] = {QStringLiteral("Todos"), QStringLiteral("Ativos"),
                              QStringLiteral("Nao Ativos")};
    for (int i = 0; i < 3; ++i) {
        opt_ativa_[i] = new QRadioButton(ativos[i], Frm_Ativo);
        opt_ativa_[i]->setObjectName(QStringLiteral("Opt_Ativa(%1)").arg(i));
        la->addWidget(opt_ativa_[i]);
    }
    opt_ativa_[0]->setChecked(true);
    auto* cmd_ultimos = botao(this, QStringLiteral("cmd_ultimos"), QStringLiteral("Consultar"),
                              QStringLiteral("Lista os últimos clientes carregados"));
    auto* topo = new QHBoxLayout;
    topo->addWidget(legenda(this, QStringLiteral("Código : ")));
    topo->addWidget(txt_tb_cliente_codigo_);
    topo->addWidget(cmd_consulta);
    topo->addWidget(cmd_carregar);
    topo->addWidget(cmd_voltae);
    topo->addWidget(cmd_vaie);
    topo->addWidget(Frm_Ativo);
    topo->addWidget(cmd_ultimos);
    topo->addStretch();

    TabStrip1_ = new QTabWidget(this);
    TabStrip1_->setObjectName(QStringLiteral("TabStrip1"));
    // monta_dados registers tb_cliente_ligardia and hora in textos_. monta_outros_dados, on the
    // next line, reads both back to connect them, so swapping these two calls would make it
    // connect null pointers.
    TabStrip1_->addTab(monta_dados(), QStringLiteral("Dados de Contato"));
    TabStrip1_->addTab(monta_outros_dados(), QStringLiteral("Cadastro de Clientes"));
    // The query frame sits beside the tabs instead of inside them. mostra_consulta shows or hides
    // it.
    frame_lis_ = monta_consulta();

    cmd_salvar_ = botao(this, QStringLiteral("cmd_salvar"), QStringLiteral("salvar"));
    cmd_excluir_ = botao(this, QStringLiteral("cmd_excluir"), QStringLiteral("excluir"));
    // A blank label at least 12 pixels wide at the right edge. Its events go to eventFilter, so it
    // serves as a hit area, not as text.
    auto* lab_nao_manual = new QLabel(QStringLiteral(" "), this);
    lab_nao_manual->setObjectName(QStringLiteral("lab_nao_manual"));
    lab_nao_manual->setMinimumWidth(12);
    lab_nao_manual->installEventFilter(this);

    auto* meio = new QHBoxLayout;
    // Both get stretch 1, so the tabs and the query frame split the spare width evenly.
    meio->addWidget(TabStrip1_, 1);
    meio->addWidget(frame_lis_, 1);
    meio->addWidget(lab_nao_manual);
    // "excluir" e "salvar" na linha do código: a tela cabe em 1366x768 com o menu à vista.
    topo->addWidget(cmd_excluir_);
    topo->addWidget(cmd_salvar_);
    auto* principal = new QVBoxLayout(this);
    principal->setContentsMargins(6, 4, 6, 4);
    principal->setSpacing(4);
    principal->addLayout(topo);
    principal->addLayout(meio, 1);

    connect(cmd_consulta, &QPushButton::clicked, this, [this] { consulta_cliente(); });
    connect(cmd_carregar, &QPushButton::clicked, this, [this] { carregar(); });
    connect(cmd_voltae, &QPushButton::clicked, this, [this] { cliente_anterior(); });
    connect(cmd_vaie, &QPushButton::clicked, this, [this] { cliente_seguinte(); });
    connect(cmd_ultimos, &QPushButton::clicked, this, [this] { mostra_consulta(true); });
    connect(cmd_salvar_, &QPushButton::clicked, this, [this] { salvar(); });
    connect(cmd_excluir_, &QPushButton::clicked, this, [this] { excluir(); });
    connect(TabStrip1_, &QTabWidget::currentChanged, this, [this](int aba) {
        // Ao deixar a primeira aba as unidades são lidas de novo.
        if (aba != 1) return;
        // The empty suffix selects the mailing-address state combo and "_nf" the invoice one.
        // preenche_unidades keeps the chosen text, so moving to the tab does not clear a state
        // already picked.
        for (const QString& s : {QString(), QStringLiteral("_nf")})
            preenche_unidades(listas_.value(QStringLiteral("tb_cliente_estado") + s));
    });

    // Abertura.
    um_parm_tela(QStringLiteral("r"));
    // preenche_listas fills combos and checklists that all three builders created, so it must come
    // after them. mostra_pendencias comes after mostra_consulta and replaces whatever lis_ultimos_
    // holds with today's pending lines. habilita(false) runs last, once everything exists.
    preenche_listas();
    mostra_consulta(true);
    mostra_pendencias();
    habilita(false);
}

// Creates a line edit named "txt_" plus the column and registers it in textos_ and its rule bits
// in regras_ under the bare column name. Other methods find fields by that name. A size of 0 or
// less keeps the QLineEdit default length limit.
QLineEdit* FINClientes::texto(QWidget* pai, const QString& coluna, int tamanho, int regra) {
    auto* c = new QLineEdit(pai);
    c->setObjectName(QStringLiteral("txt_") + coluna);
    if (tamanho > 0) c->setMaxLength(tamanho);
    textos_.insert(coluna, c);
    regras_.insert(coluna, regra);
    if (regra & LEITURA) c->setReadOnly(true);
    // DIGITOS only installs the event filter here; the character filtering itself happens in
    // eventFilter. LETRAS and VALOR are only recorded in regras_ by this method.
    if (regra & DIGITOS) c->installEventFilter(this);
    if (regra & (MAIUSCULAS | MINUSCULAS)) {
        // Cada letra digitada vira maiúscula (ou minúscula no e-mail).
        connect(c, &QLineEdit::textEdited, c, [c, regra](const QString& t) {
            // MAIUSCULAS wins if both case bits are set. textEdited fires only on user edits, so
            // the setText below does not trigger this lambda again. Example: typing "a" after "AB"
            // gives "ABa", which becomes "ABA" with the cursor kept at 3.
            const QString novo = regra & MAIUSCULAS ? t.toUpper() : t.toLower();
            if (novo == t) return;
            const int cursor = c->cursorPosition();
            c->setText(novo);
            c->setCursorPosition(cursor);
        });
    }
    return c;
}

// Creates a combo named "cbo_" plus the name and registers it in listas_ under the bare name. The
// combo starts empty; preenche_listas, preenche_unidades and preenche_municipios fill it.
QComboBox* FINClientes::lista(QWidget* pai, const QString& nome) {
    auto* c = new QComboBox(pai);
    c->setObjectName(QStringLiteral("cbo_") + nome);
    listas_.insert(nome, c);
    return c;
}

// Builds the contact tab on an eight-column grid, with the address-free client fields, the three
// code lists in row 6 and the calls frame in row 7. The returned widget has no parent until addTab
// takes it.
QWidget* FINClientes::monta_dados() {
    auto* aba = new QWidget;
    auto* f = new QGroupBox(QStringLiteral("Dados"), aba);
    f->setObjectName(QStringLiteral("Frame1(1)"));
    auto* g = new QGridLayout(f);
    g->setVerticalSpacing(2);
    g->addWidget(legenda(f, QStringLiteral("Nome : ")), 0, 0);
    g->addWidget(texto(f, QStringLiteral("tb_cliente_nome"), 60, MAIUSCULAS), 0, 1, 1, 5);
    g->addWidget(legenda(f, QStringLiteral("Ativo :")), 0, 6);
    g->addWidget(lista(f, QStringLiteral("tb_cliente_ativo")), 0, 7);
    g->addWidget(legenda(f, QStringLiteral("Ligar dia :")), 1, 0);
    g->addWidget(texto(f, QStringLiteral("tb_cliente_ligardia"), 20), 1, 1);
    g->addWidget(legenda(f, QStringLiteral("as")), 1, 2);
    // The hour field bypasses texto, so it has no entry in regras_, no case or digit rule and no
    // txt_tb_ prefix. It is registered in textos_ as "hora" so monta_outros_dados can connect
    // critica_hora to it.
    auto* txt_hora = new QLineEdit(f);
    txt_hora->setObjectName(QStringLiteral("txt_hora"));
    txt_hora->setMaxLength(10);
    textos_.insert(QStringLiteral("hora"), txt_hora);
    g->addWidget(txt_hora, 1, 3);
    g->addWidget(legenda(f, QStringLiteral("Contato :")), 2, 0);
    g->addWidget(texto(f, QStringLiteral("tb_cliente_contato"), 30, MAIUSCULAS), 2, 1, 1, 2);
    g->addWidget(legenda(f, QStringLiteral("A/C")), 2, 3);
    g->addWidget(legenda(f, QStringLiteral("Fone :")), 3, 0);
    g->addWidget(texto(f, QStringLiteral("tb_cliente_telefone1"), 20), 3, 1);
    g->addWidget(legenda(f, QStringLiteral("Ramal :")), 3, 2);
    g->addWidget(texto(f, QStringLiteral("tb_cliente_ramal1"), 10, MAIUSCULAS), 3, 3);
    g->addWidget(legenda(f, QStringLiteral("Fax :")), 3, 4);
    g->addWidget(texto(f, QStringLiteral("tb_cliente_fax"), 20), 3, 5);
    g->addWidget(legenda(f, QStringLiteral("Observação")), 4, 0);
    txt_tb_cliente_obs_ = new QPlainTextEdit(f);
    txt_tb_cliente_obs_->setObjectName(QStringLiteral("txt_tb_cliente_obs"));
    txt_tb_cliente_obs_->setMaximumHeight(60);
    // textChanged also fires on setPlainText, so the QSignalBlocker stops the rewrite from
    // re-entering this lambda. The text is uppercased and cut to 200 characters; pasting 250
    // characters keeps the first 200. The cursor is moved to the end because replacing the text
    // resets it.
    connect(txt_tb_cliente_obs_, &QPlainTextEdit::textChanged, this, [this] {
        const QString t = txt_tb_cliente_obs_->toPlainText();
        const QString novo = t.toUpper().left(200);
        if (novo == t) return;
        const QSignalBlocker b(txt_tb_cliente_obs_);
        txt_tb_cliente_obs_->setPlainText(novo);
        txt_tb_cliente_obs_->moveCursor(QTextCursor::End);
    });
    g->addWidget(txt_tb_cliente_obs_, 4, 1, 1, 7);
    g->addWidget(legenda(f, QStringLiteral("Indicação :")), 5, 0);
    g->addWidget(texto(f, QStringLiteral("tb_cliente_indicacao"), 20, MAIUSCULAS), 5, 1);
    // As três listas de códigos com o título da lista à esquerda.
    int coluna = 0;
    // Each list takes two columns in row 6, 0–1, 2–3 and 4–5. The title label starts empty and is
    // named "lab_" plus the list name, because preenche_listas finds it with findChild by that
    // name to set its text.
    for (const char* nome : {"tb_cliente_relogio", "tb_cliente_sistema", "tb_cliente_tipo_cli"}) {
        auto* lab = legenda(f, QString());
        lab->setObjectName(QStringLiteral("lab_") + QLatin1String(nome));
        g->addWidget(lab, 6, coluna);
        g->addWidget(lista(f, QLatin1String(nome)), 6, coluna + 1);
        coluna += 2;
    }
    g->addWidget(monta_contato(), 7, 0, 1, 8);
    // Stretching the empty row 8 pushes all the rows above it to the top of the group box.
    g->setRowStretch(8, 1);
    auto* l = new QVBoxLayout(aba);
    l->addWidget(f);
    return aba;
}

QGroupBox* FINClientes::monta_contato() {
    // Created without a parent; the grid in monta_dados reparents it. Frame2_, Label13_ and the
    // two navigation buttons are kept as members so other methods can reach them.
    Frame2_ = new QGroupBox(QStringLiteral(" Ligações : "));
    Frame2_->setObjectName(QStringLiteral("Frame2"));
    auto* g = new QGridLayout(Frame2_);
    g->setVerticalSpacing(2);
    g->addWidget(legenda(Frame2_, QStringLiteral("Data : ")), 0, 0);
    g->addWidget(texto(Frame2_, QStringLiteral("data"), 10), 0, 1);
    Label13_ = new QLabel(Frame2_);
    Label13_->setObjectName(QStringLiteral("Label13"));
    g->addWidget(Label13_, 0, 2);
    g->addWidget(legenda(Frame2_, QStringLiteral("Hora Início : ")), 0, 3);
    g->addWidget(texto(Frame2_, QStringLiteral("tb_contato_dthorai"), 10), 0, 4);
    g->addWidget(legenda(Frame2_, QStringLiteral("Fim : ")), 0, 5);
    g->addWidget(texto(Frame2_, QStringLiteral("tb_contato_dthoraf"), 10), 0, 6);
    g->addWidget(legenda(Frame2_, QStringLiteral("Duração : ")), 0, 7);
    // Duration is read-only, so only code can set it and the user cannot edit it.
    g->addWidget(texto(Frame2_, QStringLiteral("dura"), 10, LEITURA), 0, 8);
    cmd_volta_ = botao(Frame2_, QStringLiteral("cmd_volta"), QStringLiteral("<"));
    cmd_vai_ = botao(Frame2_, QStringLiteral("cmd_vai"), QStringLiteral(">"));
    cmd_volta_->setMaximumWidth(32);
    cmd_vai_->setMaximumWidth(32);
    g->addWidget(cmd_volta_, 0, 9);
    g->addWidget(cmd_vai_, 0, 10);
    g->addWidget(legenda(Frame2_, QStringLiteral("Contato :")), 1, 0);
    g->addWidget(texto(Frame2_, QStringLiteral("tb_contato_contato"), 30), 1, 1, 1, 4);
    g->addWidget(legenda(Frame2_, QStringLiteral("Status :")), 1, 5);
    g->addWidget(lista(Frame2_, QStringLiteral("tb_contato_status")), 1, 6, 1, 2);
    g->addWidget(legenda(Frame2_, QStringLiteral("C l i e n t e")), 2, 0);
    g->addWidget(texto(Frame2_, QStringLiteral("tb_contato_obs1"), 200), 2, 1, 1, 7);
    g->addWidget(legenda(Frame2_, QStringLiteral("Atendente")), 3, 0);
    g->addWidget(texto(Frame2_, QStringLiteral("tb_contato_obs2"), 200), 3, 1, 1, 7);
    g->addWidget(legenda(Frame2_, QStringLiteral("Atendente :")), 4, 0);
    g->addWidget(texto(Frame2_, QStringLiteral("tb_contato_atendente"), 30), 4, 1, 1, 4);
    auto* fra_contato = new QGroupBox(QStringLiteral("Tipo do Contato"), Frame2_);
    fra_contato->setObjectName(QStringLiteral("fra_contato"));
    lis_tipo_contato_ = lista_marcas(fra_contato, QStringLiteral("lis_tipo_contato"));
    (new QVBoxLayout(fra_contato))->addWidget(lis_tipo_contato_);
    // The contact-type box sits at column 8 and spans rows 1–4 and three columns, to the right of
    // the contact, status, observation and attendant rows.
    g->addWidget(fra_contato, 1, 8, 4, 3);
    for (const char* c : {"tb_contato_contato", "tb_contato_obs1", "tb_contato_obs2"})
        textos_.value(QLatin1String(c))->installEventFilter(this);
    connect(cmd_volta_, &QPushButton::clicked, this, [this] { contato_anterior(); });
    connect(cmd_vai_, &QPushButton::clicked, this, [this] { contato_seguinte(); });
    return Frame2_;
}

// Called twice, with an empty suffix for the mailing address and "_nf" for the invoice address.
// Every textos_ and listas_ key gets the suffix, so both sets of fields coexist. The object name
// tells the two frames apart as Frame4 and Frame6.
QGroupBox* FINClientes::monta_endereco(const QString& titulo, const QString& s) {
    auto* f = new QGroupBox(titulo);
    f->setObjectName(s.isEmpty() ? QStringLiteral("Frame4") : QStringLiteral("Frame6"));
    auto* g = new QGridLayout(f);
    g->setVerticalSpacing(2);
    g->addWidget(legenda(f, QStringLiteral("Endereço :")), 0, 0);
    g->addWidget(texto(f, QStringLiteral("tb_cliente_endereco") + s, 60, MAIUSCULAS), 0, 1, 1, 3);
    g->addWidget(legenda(f, QStringLiteral("Nro :")), 0, 4);
    g->addWidget(texto(f, QStringLiteral("tb_cliente_numero") + s, 10, MAIUSCULAS), 0, 5);
    g->addWidget(legenda(f, QStringLiteral("Compl :")), 1, 0);
    g->addWidget(texto(f, QStringLiteral("tb_cliente_complemento") + s, 20, MAIUSCULAS), 1, 1);
    g->addWidget(legenda(f, QStringLiteral("Bairro :")), 1, 2);
    g->addWidget(texto(f, QStringLiteral("tb_cliente_bairro") + s, 60, MAIUSCULAS), 1, 3, 1, 3);
    g->addWidget(legenda(f, QStringLiteral("Estado :")), 2, 0);
    QComboBox* estado = lista(f, QStringLiteral("tb_cliente_estado") + s);
    g->addWidget(estado, 2, 1);
    g->addWidget(legenda(f, QStringLiteral("Município :")), 2, 2);
    QComboBox* municipio = lista(f, QStringLiteral("tb_cliente_municipio") + s);
    g->addWidget(municipio, 2, 3, 1, 3);
    estado->installEventFilter(this);
    municipio->installEventFilter(this);
    connect(estado, &QComboBox::currentIndexChanged, this, [this, estado, municipio] {
        // The municipality list is rebuilt only when carregando_ is false. Combo fills and record
        // loading can then set the state without wiping the municipality they are about to choose.
        if (!carregando_) preenche_municipios(estado, municipio);
    });
    g->addWidget(legenda(f, QStringLiteral("CEP :")), 3, 0);
    QLineEdit* cep = texto(f, QStringLiteral("tb_cliente_cep") + s, 9, DIGITOS);
    g->addWidget(cep, 3, 1);
    g->addWidget(legenda(f, QStringLiteral("CNPJ :")), 3, 2);
    // O CNPJ alfanumérico tem letras: entram em maiúsculas.
    QLineEdit* cnpj = texto(f, QStringLiteral("tb_cliente_cnpj") + s, 18, DIGITOS | LETRAS | MAIUSCULAS);
    g->addWidget(cnpj, 3, 3);
    g->addWidget(legenda(f, QStringLiteral("Inscrição Estadual :")), 4, 0);
    QLineEdit* inscricao = texto(f, QStringLiteral("tb_cliente_inscricao") + s, 20, DIGITOS);
    g->addWidget(inscricao, 4, 1);
    // nf tells each check which of the two addresses the edited field belongs to.
    const bool nf = !s.isEmpty();
    connect(cep, &QLineEdit::editingFinished, this, [this, cep, nf] { critica_cep(cep, nf); });
    connect(cnpj, &QLineEdit::editingFinished, this, [this, cnpj, nf] { critica_documento(cnpj, nf); });
    connect(inscricao, &QLineEdit::editingFinished, this,
            [this, inscricao, nf] { critica_inscricao(inscricao, nf); });
    return f;
}

QWidget* FINClientes::monta_outros_dados() {
    auto* aba = new QWidget;
    auto* f = new QGroupBox(QStringLiteral("Outros Dados"), aba);
    f->setObjectName(QStringLiteral("Frame1(2)"));
    auto* l = new QVBoxLayout(f);
    l->addWidget(monta_endereco(QStringLiteral("Endereço para Correspondência  /  Boleto"), QString()));
    l->addWidget(
        monta_endereco(QStringLiteral("Endereço para Emissão da Nota Fiscal"), QStringLiteral("_nf")));
    auto* g = new QGridLayout;
    g->setVerticalSpacing(2);
    g->addWidget(legenda(f, QStringLiteral("R.Atividade :")), 0, 0);
    g->addWidget(texto(f, QStringLiteral("tb_cliente_ramo_ativ"), 10), 0, 1);
    g->addWidget(legenda(f, QStringLiteral("Nro.do Cliente :")), 0, 2);
    g->addWidget(texto(f, QStringLiteral("tb_cliente_maquina"), 20, DIGITOS), 0, 3);
    g->addWidget(legenda(f, QStringLiteral("E-mail :")), 1, 0);
    g->addWidget(texto(f, QStringLiteral("tb_cliente_email"), 60, MINUSCULAS), 1, 1, 1, 3);
    g->addWidget(legenda(f, QStringLiteral("Telefone 2 :")), 2, 0);
    g->addWidget(texto(f, QStringLiteral("tb_cliente_telefone2"), 20, DIGITOS), 2, 1);
    g->addWidget(legenda(f, QStringLiteral("Ramal :")), 2, 2);
    g->addWidget(texto(f, QStringLiteral("tb_cliente_ramal2"), 10, DIGITOS), 2, 3);
    g->addWidget(legenda(f, QStringLiteral("Valor Serviço :")), 3, 0);
    // Valor em reais: "1.234,56"; ao sair, a caixa mostra o valor na máscara do dinheiro.
    QLineEdit* valor = texto(f, QStringLiteral("tb_cliente_vl_contrato"), 20, DIGITOS | VALOR);
    // An empty or blank value is left as is. Otherwise the typed text goes through
    // f_centavos_digitados and is rewritten by f_formata_valor in the money mask.
    connect(valor, &QLineEdit::editingFinished, valor, [valor] {
        if (valor->text().trimmed().isEmpty()) return;
        valor->setText(f_formata_valor(static_cast<double>(f_centavos_digitados(valor->text()))));
    });
    g->addWidget(valor, 3, 1);
    g->addWidget(legenda(f, QStringLiteral("Banco do Boleto :")), 3, 2);
    QComboBox* banco = lista(f, QStringLiteral("tb_cliente_banco"));
    banco->installEventFilter(this);
    g->addWidget(banco, 3, 3);
    g->addWidget(legenda(f, QStringLiteral("Dia Vencimento :")), 4, 0);
    g->addWidget(lista(f, QStringLiteral("tb_cliente_dia_pagamento")), 4, 1);
    g->addWidget(legenda(f, QStringLiteral("Ativo :")), 4, 2);
    g->addWidget(lista(f, QStringLiteral("tb_cliente_ativo1")), 4, 3);
    g->addWidget(legenda(f, QStringLiteral("Dt. Inclusão :")), 5, 0);
    g->addWidget(texto(f, QStringLiteral("tb_cliente_dt_cad"), 0, LEITURA), 5, 1);
    g->addWidget(legenda(f, QStringLiteral("Data da Última Alteração :")), 5, 2);
    g->addWidget(texto(f, QStringLiteral("tb_cliente_dt_alt"), 0, LEITURA), 5, 3);
    auto* lab_pagto = legenda(f, QStringLiteral("Data Último Pagto :"));
    // The last-payment field and its caption are created, registered and connected, but hidden.
    // Code that uses textos_ still finds the field.
    QLineEdit* pagto = texto(f, QStringLiteral("tb_cliente_dt_ult_pagto"), 0, DIGITOS);
    lab_pagto->hide();
    pagto->hide();
    g->addWidget(lab_pagto, 6, 0);
    g->addWidget(pagto, 6, 1);
    l->addLayout(g);
    l->addStretch();
    auto* la = new QVBoxLayout(aba);
    la->addWidget(f);

    // Both fields come from monta_dados, which must already have run. A lookup miss would give a
    // null pointer to connect.
    QLineEdit* ligar = textos_.value(QStringLiteral("tb_cliente_ligardia"));
    connect(ligar, &QLineEdit::editingFinished, this, [this] { critica_ligar_dia(); });
    connect(textos_.value(QStringLiteral("hora")), &QLineEdit::editingFinished, this,
            [this] { critica_hora(); });
    connect(pagto, &QLineEdit::editingFinished, this, [this] { critica_ultimo_pagamento(); });
    // As duas caixas de ativo mostram o mesmo valor.
    QComboBox* a = listas_.value(QStringLiteral("tb_cliente_ativo"));
    QComboBox* a1 = listas_.value(QStringLiteral("tb_cliente_ativo1"));
    // QComboBox::setCurrentIndex emits currentIndexChanged only when the index actually changes.
    // The mirrored update therefore stops after one round trip instead of looping.
    connect(a, &QComboBox::currentIndexChanged, a1, [a1](int i) { a1->setCurrentIndex(i); });
    connect(a1, &QComboBox::currentIndexChanged, a, [a](int i) { a->setCurrentIndex(i); });
    return aba;
}

// Builds the query frame: lis_ultimos_ on the left, a client filter, a call filter and the list
// button on the right. The filter fields go through texto, so they also live in textos_, under
// lis_ names.
QGroupBox* FINClientes::monta_consulta() {
    auto* f = new QGroupBox(QStringLiteral("Consulta Clientes"), this);
    f->setObjectName(QStringLiteral("frame_lis"));
    lis_ultimos_ = new QListWidget(f);
    lis_ultimos_->setObjectName(QStringLiteral("lis_ultimos"));
    lis_ultimos_->setFont(QFont(QStringLiteral("Verdana"), 8));
    lis_ultimos_->installEventFilter(this);
    // The double-clicked line's full text goes to carrega_da_lista, which picks the client from
    // it.
    connect(lis_ultimos_, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* it) { carrega_da_lista(it->text()); });

    auto* filtro = new QGroupBox(QStringLiteral("Filtro p/dados do Cliente"), f);
    auto* gf = new QGridLayout(filtro);
    op_com_[0] = new QRadioButton(QStringLiteral("inicia com"), filtro);
    op_com_[0]->setObjectName(QStringLiteral("op_com(0)"));
    op_com_[1] = new QRadioButton(QStringLiteral("contém"), filtro);
    op_com_[1]->setObjectName(QStringLiteral("op_com(1)"));
    // "contém" starts checked, so filtering matches anywhere in the field until "inicia com" is
    // chosen.
    op_com_[1]->setChecked(true);
    gf->addWidget(op_com_[0], 0, 0);
    gf->addWidget(op_com_[1], 0, 1);
    const std::pair<const char*, const char*> filtros_cli[] = {
        {"lis_nome", "Nome :"}, {"lis_contato_cli", "Contato :"}, {"lis_telefone", "Telefone :"}};
    int linha = 1;
    // Rows start at 1 because row 0 holds the two match-mode radio buttons. linha carries on to
    // place the contract combo and the ordering row.
    for (const auto& [nome, texto_legenda] : filtros_cli) {
        gf->addWidget(legenda(filtro, QString::fromUtf8(texto_legenda)), linha, 0);
        gf->addWidget(texto(filtro, QLatin1String(nome), 60), linha++, 1);
    }
    gf->addWidget(legenda(filtro, QStringLiteral("Tipo de Contrato:")), linha, 0);
    cbo_tb03_tipo_contrato_ = new QComboBox(filtro);
    cbo_tb03_tipo_contrato_->setObjectName(QStringLiteral("cbo_tb03_tipo_contrato"));
    gf->addWidget(cbo_tb03_tipo_contrato_, linha++, 1);
    chk_lista_cliente_alfa_ = new QCheckBox(QStringLiteral("Listar ordem Nome"), filtro);
    chk_lista_cliente_alfa_->setObjectName(QStringLiteral("chk_lista_cliente_alfa"));
    gf->addWidget(chk_lista_cliente_alfa_, linha, 0);
    auto* cmd_lis_cliente = botao(filtro, QStringLiteral("cmd_lis_cliente"), QStringLiteral("Lista Cliente"));
    gf->addWidget(cmd_lis_cliente, linha, 1);

    auto* filtro_con = new QGroupBox(QStringLiteral("Filtro para listar dados das Ligações"), f);
    auto* gc = new QGridLayout(filtro_con);
    const std::pair<const char*, const char*> filtros_con[] = {{"lis_contato_con", "Contato :"},
                                                               {"lis_obs1_con", "Obs Cliente :"},
                                                               {"lis_obs2_con", "Obs. Atendente :"}};
    linha = 0;
    for (const auto& [nome, texto_legenda] : filtros_con) {
        gc->addWidget(legenda(filtro_con, QString::fromUtf8(texto_legenda)), linha, 0);
        gc->addWidget(texto(filtro_con, QLatin1String(nome), 60), linha++, 1);
    }
    auto* status = new QGroupBox(QStringLiteral("Status das ligações"), filtro_con);
    auto* ls = new QHBoxLayout(status);
    chk_concluido_ = new QCheckBox(QStringLiteral("Concluído"), status);
    chk_concluido_->setObjectName(QStringLiteral("chk_concluido"));
    chk_pendente_ = new QCheckBox(QStringLiteral("Pendente"), status);
    chk_pendente_->setObjectName(QStringLiteral("chk_pendente"));
    ls->addWidget(chk_concluido_);
    ls->addWidget(chk_pendente_);
    gc->addWidget(status, linha++, 0, 1, 2);
    auto* assunto = new QGroupBox(QStringLiteral("Tipo do Assunto das Ligações"), filtro_con);
    list_lis_tipo_contato_ = lista_marcas(assunto, QStringLiteral("list_lis_tipo_contato"));
    (new QVBoxLayout(assunto))->addWidget(list_lis_tipo_contato_);
    gc->addWidget(assunto, linha, 0, 1, 2);

    auto* lis_consulta = botao(f, QStringLiteral("lis_consulta"), QStringLiteral("Lista Clientes/Ligações"));
    auto* lis_cmd_sair = botao(f, QStringLiteral("lis_cmd_sair"), QStringLiteral("X"));
    lis_cmd_sair->setMaximumWidth(32);
    auto* g = new QGridLayout(f);
    // Linhas juntas: o quadro cabe na altura de 1366x768.
    for (QGridLayout* grade : {gf, gc, g})
        grade->setVerticalSpacing(2);
    // The result list spans rows 0–2 of column 0, and column 0 takes all extra width. The close
    // button, both filters and the list button stack in column 1.
    g->addWidget(lis_ultimos_, 0, 0, 3, 1);
    g->addWidget(lis_cmd_sair, 0, 1, Qt::AlignRight);
    g->addWidget(filtro, 1, 1);
    g->addWidget(filtro_con, 2, 1);
    g->addWidget(lis_consulta, 3, 1);
    g->setColumnStretch(0, 1);

    connect(cmd_lis_cliente, &QPushButton::clicked, this, [this] { lista_clientes(); });
    connect(lis_consulta, &QPushButton::clicked, this, [this] { lista_ligacoes(); });
    connect(lis_cmd_sair, &QPushButton::clicked, this, [this] { mostra_consulta(false); });
    // Enter numa caixa de filtro lista, como o botão do quadro dela.
    for (const char* n : {"lis_nome", "lis_contato_cli", "lis_telefone"})
        connect(textos_.value(QLatin1String(n)), &QLineEdit::returnPressed, this,
                [this] { lista_clientes(); });
    // Enter runs the same listing as the button of the frame that holds the field: lista_clientes
    // for client fields and lista_ligacoes for call fields.
    for (const char* n : {"lis_contato_con", "lis_obs1_con", "lis_obs2_con"})
        connect(textos_.value(QLatin1String(n)), &QLineEdit::returnPressed, this,
                [this] { lista_ligacoes(); });
    return f;
}

void FINClientes::preenche_listas() {
    // Stays true for the whole fill, so the state-combo handlers do not rebuild the municipality
    // lists midway. It is set back to false at the end, not to an earlier value.
    carregando_ = true;
    for (const char* nome : {"tb_cliente_ativo", "tb_cliente_ativo1"}) {
        QComboBox* c = listas_.value(QLatin1String(nome));
        c->addItems({QStringLiteral("sim"), QStringLiteral("nao")});
        c->setCurrentIndex(0);
    }
    for (const QString& s : {QString(), QStringLiteral("_nf")})
        preenche_unidades(listas_.value(QStringLiteral("tb_cliente_estado") + s));
    // Listas 1 a 3 com o título da lista; sem entrada ativa a caixa some com o título.
    const char* nomes[] = {"tb_cliente_relogio", "tb_cliente_sistema", "tb_cliente_tipo_cli"};
    // Lists 1 to 3 map to nomes[0] to nomes[2]. The title is field 1 of the record that
    // um_parm_rec returns for that list, followed by " : ".
    for (int lista = 1; lista <= 3; ++lista) {
        const QString nome = QLatin1String(nomes[lista - 1]);
        QComboBox* c = listas_.value(nome);
        auto* lab = findChild<QLabel*>(QStringLiteral("lab_") + nome);
        lab->setText(
            f_campo(um_parm_rec(lista, 0, QString(), QStringLiteral("_parm"), QStringLiteral("_tabelas")),
                    1) +
            QStringLiteral(" : "));
        c->addItems(entradas_lista(lista));
        // An empty list gets index -1 and is hidden with its title, so the row shows nothing for
        // an unused list.
        c->setCurrentIndex(c->count() > 0 ? 0 : -1);
        c->setVisible(c->count() > 0);
        lab->setVisible(c->count() > 0);
    }
    // Code list 4 fills both the record's contact-type checklist and the filter's, so they offer
    // the same entries in the same order, all unchecked.
    const QStringList tipos = entradas_lista(4);
    for (QListWidget* l : {lis_tipo_contato_, list_lis_tipo_contato_})
        for (const QString& t : tipos) {
            auto* it = new QListWidgetItem(t, l);
            it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
            it->setCheckState(Qt::Unchecked);
        }
    QComboBox* status = listas_.value(QStringLiteral("tb_contato_status"));
    status->addItems({QStringLiteral("Concluído"), QStringLiteral("Pendente")});
    status->setCurrentIndex(0);
    QComboBox* dia = listas_.value(QStringLiteral("tb_cliente_dia_pagamento"));
    for (int d = 1; d <= 31; ++d)
        dia->addItem(QString::number(d));
    dia->setCurrentIndex(0);
    cbo_tb03_tipo_contrato_->addItems({QString(), QStringLiteral("Todos")});
    sg_tipo_contrato();
    for (const QString& t : g_tab) {
        if (t.isEmpty()) break;
        cbo_tb03_tipo_contrato_->addItem(t);
        tipos_contrato_.insert(f_campo(t, 1, QStringLiteral("-")), t.mid(t.indexOf(QLatin1Char('-')) + 1));
    }
    QComboBox* banco = listas_.value(QStringLiteral("tb_cliente_banco"));
    banco->addItems({QStringLiteral("Bradesco"), QStringLiteral("Itau")});
    // Index -1 leaves no bank selected until a record sets one.
    banco->setCurrentIndex(-1);
    carregando_ = false;
}

// Rebuilds a state combo as a blank item followed by the sorted units, then reselects the previous
// text. If the previous text is missing from the table, it is appended so a stored value survives.
// An empty previous text matches the blank at index 0, and qMax turns a failed lookup into 0.
void FINClientes::preenche_unidades(QComboBox* estado) {
    const QString atual = estado->currentText();
    QStringList unidades = f_unidades_federativas(windowTitle());
    unidades.sort();
    const bool antes = carregando_;
    // carregando_ is saved and restored instead of being reset to false. A call from inside
    // preenche_listas therefore leaves the flag set for the rest of that fill.
    carregando_ = true;
    estado->clear();
    estado->addItem(QString());
    estado->addItems(unidades);
    // Uma unidade guardada que a tabela não tem continua na caixa.
    if (!atual.isEmpty() && estado->findText(atual) < 0) estado->addItem(atual);
    estado->setCurrentIndex(qMax(0, estado->findText(atual)));
    carregando_ = antes;
}

// An empty state skips the query and leaves the municipality combo empty. A database error is
// reported, but the combo is still cleared and refilled with whatever le_municipios returned. A
// wanted name that is not in the list is appended and selected; with no name, nothing is selected.
void FINClientes::preenche_municipios(QComboBox* estado, QComboBox* municipio, const QString& escolher) {
    QVector<MunicipioUnidade> municipios;
    if (!estado->currentText().isEmpty()) {
        const QString erro = le_municipios(estado->currentText(), municipios);
        if (!erro.isEmpty()) erro_banco(erro);
    }
    municipio->clear();
    for (const MunicipioUnidade& m : municipios)
        municipio->addItem(m.municipio);
    if (!escolher.isEmpty() && municipio->findText(escolher) < 0) municipio->addItem(escolher);
    municipio->setCurrentIndex(escolher.isEmpty() ? -1 : municipio->findText(escolher));
}

// Asks f_linhas_pendencia for today's pending lines and replaces the whole content of
// lis_ultimos_. On a database error the message is shown, and the list is still cleared and filled
// with the lines returned.
void FINClientes::mostra_pendencias() {
    QStringList linhas;
    const QString erro = f_linhas_pendencia(f_hoje(), linhas);
    if (!erro.isEmpty()) erro_banco(erro);
    lis_ultimos_->clear();
    lis_ultimos_->addItems(linhas);
}
