// Relatório de Extrato, de Boleto ou de Comissões: ligações e ações; a montagem fica em
// FINContaRel_tela.cpp.
#include "reports/telas/FINContaRel.h"
#include "ui/ajuda.h"

#include "base/globais.h"
#include "base/relogio.h"
#include "db/executa_sql.h"
#include "db/parametros.h"
#include "db/rotinas_sql.h"
#include "base/rotinas_texto.h"
#include "base/validacao.h"
#include "ui/tela_comum.h"
#include "ui/kit_tela.h"
#include "reports/telas/QXRPrintClip.h"
#include "reports/layout_relatorio.h"
#include "reports/motor_relatorio.h"
#include "ui/combo.h"
#include "base/dialogo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

// An empty argument falls back to the menu option, and an unrecognised name to the bank statement.
// The construction order matters: widgets exist before liga connects them, and the lists are
// filled before the remembered choices are looked up in them.
FINContaRel::FINContaRel(const QString& relatorio, QWidget* pai) : TelaBase(pai) {
    setObjectName(QStringLiteral("FINContaRel"));
    if (!f_tipo_relatorio_conta(relatorio.isEmpty() ? g_opcao_menu : relatorio, &tipo_))
        tipo_ = TipoRelatorioConta::Extrato;
    nome_ = f_nome_relatorio_conta(tipo_);
    liga_ajuda(this, tipo_ == TipoRelatorioConta::Boleto
                         ? QStringLiteral("QTRAConta Corrente Relatórios Boleto.htm")
                     : tipo_ == TipoRelatorioConta::Comissoes
                         ? QStringLiteral("QTRAConta Corrente Relatórios Comissões.htm")
                         : QStringLiteral("QTRAConta Corrente Relatórios Extrato.htm"));
    setWindowTitle(QStringLiteral("Relatório de ") + nome_);
    monta();
    liga();
    carrega_listas();
    le_lembrados();
    le_layout_salvo();
    // This runs after the saved layout and the remembered filters, so the screen always opens with
    // 20 lines per page.
    txt_linhas_por_pagina_->setText(QStringLiteral("20"));
    // Until this point, group changes do not reload the account list through the combo signal;
    // from here on they do.
    carregando_ = false;
}

void FINContaRel::liga() {
    connect(cmd_fecha_layout_, &QPushButton::clicked, fra_layout_, &QWidget::hide);
    connect(cmd_layout_, &QPushButton::clicked, fra_layout_, &QWidget::show);
    connect(cmd_gravar_layout_, &QPushButton::clicked, this, [this] {
        LayoutRelatorio l;
        // A non-numeric or zero entry is stored as 1 line per page.
        l.linhas_por_pagina = qMax(1, txt_linhas_por_pagina_->text().toInt());
        l.retrato = opt_retrato_->isChecked();
        l.linhas_verticais = chk_verticais_->isChecked();
        l.linhas_horizontais = chk_horizontais_->isChecked();
        grava_layout(nome_, l);
        fra_layout_->hide();
    });
    connect(cmd_listar_, &QPushButton::clicked, this, [this] { listar(); });
    connect(cmd_consultar_, &QPushButton::clicked, this, &FINContaRel::consultar);
    connect(cmd_conta_, &QPushButton::clicked, this, &FINContaRel::consulta_conta);
    connect(cmd_cliente_, &QPushButton::clicked, this, [this] {
        // The lookup result is used only when numeric; otherwise the field keeps its text.
        const QString r = f_consulta(QStringLiteral("cliente conta")).trimmed();
        if (!f_numerico(r)) return;
        txt_tb06_cliente_->setText(r);
        valida_cliente();
    });
    connect(cmd_vendedor_, &QPushButton::clicked, this, [this] {
        const QString r = f_consulta(QStringLiteral("cliente nome|Comissão")).trimmed();
        if (!f_numerico(r)) return;
        txt_tb03_comissao_conta_->setText(r);
        valida_vendedor();
    });
    connect(txt_tb06_cliente_, &QLineEdit::editingFinished, this, [this] { valida_cliente(); });
    connect(txt_tb03_comissao_conta_, &QLineEdit::editingFinished, this, [this] { valida_vendedor(); });
    for (QLineEdit* t : {txt_data_inicio_, txt_data_fim_})
        connect(t, &QLineEdit::editingFinished, this, [t] {
            if (t->text().trimmed().isEmpty()) return;
            if (!valida_data_campo(t).isEmpty()) t->setFocus();
        });
    connect(cbo_tb04_nome_, &QComboBox::currentTextChanged, this, [this](const QString& g) {
        // Skipped while carregando_ is set, so programmatic group changes do not reload the
        // accounts twice.
        if (!carregando_) escolhe_grupo(g);
    });
    // The event filter limits these two combos to choosing from the list.
    cbo_tb03_tipo_pagamento_->installEventFilter(this);
    cbo_tb03_tipo_contrato_->installEventFilter(this);
}

void FINContaRel::carrega_listas() {
    QStringList grupos;
    // The group names are added only when they were read without a database error.
    if (le_grupos_relatorio(grupos).isEmpty()) cbo_tb04_nome_->addItems(grupos);
    carrega_contas(QStringLiteral("Todos"));
    // List 6 fills the payment types and list 5 the contract types; blank entries are skipped.
    for (int lista : {6, 5}) {
        QComboBox* c = lista == 6 ? cbo_tb03_tipo_pagamento_ : cbo_tb03_tipo_contrato_;
        for (const QString& e : sg_tabelas(lista))
            if (!e.trimmed().isEmpty()) c->addItem(e);
    }
}

void FINContaRel::carrega_contas(const QString& grupo) {
    cbo_tb03_nome_->clear();
    // "Todas" carries 0 as its data, which filtro passes as conta = 0 for all accounts. After a
    // database error it is the only entry.
    cbo_tb03_nome_->addItem(QStringLiteral("Todas"), 0);
    QVector<ItemConta> contas;
    if (!le_contas_relatorio(tipo_, grupo, contas).isEmpty()) return;
    for (const ItemConta& c : contas)
        cbo_tb03_nome_->addItem(c.nome, c.codigo);
    cbo_tb03_nome_->setCurrentIndex(0);
}

void FINContaRel::escolhe_grupo(const QString& grupo) {
    carrega_contas(grupo);
}

void FINContaRel::consulta_conta() {
    const QString nome = f_consulta(QStringLiteral("conta-extrato")).trimmed();
    // A cancelled lookup, or the account already selected, changes nothing.
    if (nome.isEmpty() || nome == cbo_tb03_nome_->currentText()) return;
    int codigo = 0;
    QString grupo;
    if (!f_conta_grupo_relatorio(nome, codigo, grupo)) return;
    // The group combo is moved with the signal guard on, then the accounts are loaded once
    // explicitly, so the chosen account can be found by its code.
    carregando_ = true;
    posiciona_combo(cbo_tb04_nome_, grupo);
    carregando_ = false;
    carrega_contas(grupo);
    const int i = cbo_tb03_nome_->findData(codigo);
    if (i >= 0) cbo_tb03_nome_->setCurrentIndex(i);
}

void FINContaRel::consultar() {
    const FiltroRelatorioConta f = filtro();
    const QString b = QStringLiteral("|");
    f_consulta(QStringLiteral("lancarel") + b + txt_data_inicio_->text() + b + txt_data_fim_->text() + b +
               (f.grupo == QLatin1String("Todos") ? QString() : f.grupo) + b +
               (f.conta > 0 ? f.conta_nome : QString()) + b);
}

bool FINContaRel::valida_codigo(QLineEdit* cx, QLineEdit* nome, const QString& msg, bool vazio_todos) {
    const QString t = cx->text().trimmed();
    if ((vazio_todos && t.isEmpty()) || t.compare(QLatin1String("Todos"), Qt::CaseInsensitive) == 0 ||
        (t.isEmpty())) {
        cx->setText(QStringLiteral("Todos"));
        nome->clear();
        return true;
    }
    if (!f_numerico(t)) {
        msg_info(msg);
        cx->setFocus();
        return false;
    }
    QString n;
    // A numeric code fills the name field from f_nome_cliente, for both the client and the seller.
    f_nome_cliente(t.toLongLong(), n);
    nome->setText(n);
    return true;
}

bool FINContaRel::valida_cliente() {
    return valida_codigo(txt_tb06_cliente_, txt_cliente_nome_,
                         QStringLiteral("Por favor digite corretamente o número do cliente !!"), false);
}

bool FINContaRel::valida_vendedor() {
    return valida_codigo(txt_tb03_comissao_conta_, txt_vendedor_nome_,
                         QStringLiteral("Por favor digite corretamente o número do vendedor !!"), true);
}

FiltroRelatorioConta FINContaRel::filtro() const {
    // It starts from the report's defaults, so fields without a widget keep them. conta_pagamento
    // stays false until le_relatorio_conta sets it.
    FiltroRelatorioConta f = f_filtro_inicial(tipo_);
    // The text is normalised by f_data_valida and parsed as dd/MM/yyyy; text that does not parse
    // gives a null QDate.
    f.inicio = QDate::fromString(f_data_valida(txt_data_inicio_->text()), QStringLiteral("dd/MM/yyyy"));
    f.fim = QDate::fromString(f_data_valida(txt_data_fim_->text()), QStringLiteral("dd/MM/yyyy"));
    f.grupo = cbo_tb04_nome_->currentText();
    f.conta = cbo_tb03_nome_->currentData().toInt();
    f.conta_nome = cbo_tb03_nome_->currentText();
    f.cliente = txt_tb06_cliente_->text().trimmed();
    f.tipo_pagamento = cbo_tb03_tipo_pagamento_->currentText();
    f.tipo_contrato = cbo_tb03_tipo_contrato_->currentText();
    f.totalizacao = cbo_totalizacao_->currentText();
    f.pago = cbo_pago_->currentText();
    f.pendente = cbo_tb06_pendente_->currentText();
    f.anterior = cbo_anterior_->currentText();
    f.credito_debito = cbo_tb06_credito_debito_->currentText();
    f.ativa = cbo_ativa_->currentText();
    f.ativos = cbo_ativos_->currentText();
    f.vendedor = txt_tb03_comissao_conta_->text().trimmed();
    // An empty seller code means all sellers.
    if (f.vendedor.isEmpty()) f.vendedor = QStringLiteral("Todos");
    f.vendedor_nome = txt_vendedor_nome_->text();
    f.cliente_pagou = cbo_comissao_cliente_pagou_->currentText();
    f.vendedor_pago = cbo_comissao_pago_para_vendedor_->currentText();
    f.comissao_ativos = cbo_comissao_ativos_->currentText();
    return f;
}

void FINContaRel::le_lembrados() {
    const Lembrados lembrados = Lembrados::le();
    const int p = f_posicao_lembrada(tipo_);
    // Position p holds the group, client, dates and account; p + 1 holds the rest, read by field
    // number.
    const QString a = lembrados.valor(p), b = lembrados.valor(p + 1);
    // Nothing is restored when the remembered client field is empty.
    if (f_campo(a, 2).isEmpty()) return;
    auto poe = [](QLineEdit* t, const QString& v) {
        if (!v.isEmpty()) t->setText(v);
    };
    auto escolhe = [](QComboBox* c, const QString& v) {
        // Only values present in the combo are applied; others leave the current choice.
        if (!v.isEmpty() && c->findText(v) >= 0) c->setCurrentIndex(c->findText(v));
    };
    escolhe(cbo_tb04_nome_, f_campo(a, 1));
    // Reloads the accounts for the restored group before field 5 picks the account.
    carrega_contas(cbo_tb04_nome_->currentText());
    poe(txt_tb06_cliente_, f_campo(a, 2));
    poe(txt_data_inicio_, f_campo(a, 3));
    poe(txt_data_fim_, f_campo(a, 4));
    escolhe(cbo_tb03_nome_, f_campo(a, 5));
    escolhe(cbo_tb03_tipo_pagamento_, f_campo(b, 1));
    escolhe(cbo_tb06_pendente_, f_campo(b, 2));
    escolhe(cbo_pago_, f_campo(b, 3));
    escolhe(cbo_anterior_, f_campo(b, 4));
    poe(txt_linhas_por_pagina_, f_campo(b, 5));
    escolhe(cbo_totalizacao_, f_campo(b, 6));
    poe(txt_tb03_comissao_conta_, f_campo(b, 7));
    escolhe(cbo_comissao_cliente_pagou_, f_campo(b, 8));
    escolhe(cbo_comissao_pago_para_vendedor_, f_campo(b, 9));
    escolhe(cbo_tb03_tipo_contrato_, f_campo(b, 10));
    valida_cliente();
    if (tipo_ == TipoRelatorioConta::Comissoes) valida_vendedor();
}

void FINContaRel::grava_lembrados(const FiltroRelatorioConta& f) {
    const int p = f_posicao_lembrada(tipo_);
    const QStringList t = f_textos_lembrados(f, txt_linhas_por_pagina_->text());
    // Writes the two texts to the report's two positions.
    lembra({{p, t[0]}, {p + 1, t[1]}});
}

void FINContaRel::le_layout_salvo() {
    const LayoutRelatorio l = le_layout(nome_);
    txt_linhas_por_pagina_->setText(QString::number(l.linhas_por_pagina));
    opt_retrato_->setChecked(l.retrato);
    opt_paisagem_->setChecked(!l.retrato);
    chk_verticais_->setChecked(l.linhas_verticais);
    chk_horizontais_->setChecked(l.linhas_horizontais);
}

void FINContaRel::listar() {
    // With no other option checked, the report goes to the screen.
    const DestinoRelatorio d = opt_impressora_->isChecked() ? DestinoRelatorio::Impressora
                               : opt_pdf_->isChecked()      ? DestinoRelatorio::Pdf
                               : opt_html_->isChecked()     ? DestinoRelatorio::Html
                                                            : DestinoRelatorio::Video;
    listar(d);
}

QXRPrintClip* FINContaRel::listar(DestinoRelatorio destino) {
    for (QLineEdit* t : {txt_data_inicio_, txt_data_fim_}) {
        const QString n = f_data_valida(t->text());
        // A result starting with '*' is left as typed, so the period check that follows sees the
        // original text.
        if (!n.startsWith(QLatin1Char('*'))) t->setText(n);
    }
    // A validação do período mostra a própria mensagem.
    const QString m =
        f_valida_periodo(QStringLiteral("110"), txt_data_inicio_->text(), txt_data_fim_->text());
    if (!m.isEmpty()) {
        txt_data_inicio_->setFocus();
        return nullptr;
    }
    if (!valida_cliente()) return nullptr;
    if (tipo_ == TipoRelatorioConta::Comissoes && !valida_vendedor()) return nullptr;
    FiltroRelatorioConta f = filtro();
    // The filters are remembered before the query, so they are kept even when the query fails or
    // returns nothing.
    grava_lembrados(f);
    RecordSet linhas;
    aguarde_inicio();
    const QString e = le_relatorio_conta(f, linhas);
    aguarde_fim();
    if (!e.isEmpty()) {
        mostra_erro_banco(this, e);
        return nullptr;
    }
    // Only the commissions report stops on zero rows, showing why it is empty; the other reports
    // run with zero rows.
    if (tipo_ == TipoRelatorioConta::Comissoes && linhas.record_count() == 0) {
        msg_info(QString::fromUtf8(SEM_DADOS) + QStringLiteral("\r\n") + f_motivo_sem_comissoes(f));
        return nullptr;
    }
    DefinicaoRelatorio d = f_definicao_relatorio(f);
    // The layout comes from the screen as it is now, not from the saved layout; lines per page is
    // at least 1.
    d.linhas_por_pagina = qMax(1, txt_linhas_por_pagina_->text().toInt());
    d.retrato = opt_retrato_->isChecked();
    d.linhas_verticais = chk_verticais_->isChecked();
    d.linhas_horizontais = chk_horizontais_->isChecked();
    d.carimbo = f_carimbo(f_agora());
    d.figura = f_logo_relatorio();
    // Computed before linhas is moved into the engine, because the count cannot be read
    // afterwards. The screen closes only when an HTML file with rows was produced.
    const bool html = destino == DestinoRelatorio::Html && linhas.record_count() > 0;
    QXRPrintClip* v = executa_relatorio(std::move(d), std::move(linhas), destino, nullptr);
    if (html) fecha_tela(this);
    return v;
}

// Backspace or Delete in the two filtered combos goes back to the first entry. Printable keys are
// swallowed, and other keys such as the arrows still reach the combo.
bool FINContaRel::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::KeyPress && (o == cbo_tb03_tipo_pagamento_ || o == cbo_tb03_tipo_contrato_)) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Backspace || k->key() == Qt::Key_Delete) {
            static_cast<QComboBox*>(o)->setCurrentIndex(0);
            return true;
        }
        // Só a escolha na lista: letras digitadas não trocam a entrada.
        if (!k->text().isEmpty() && k->text().at(0).isPrint()) return true;
    }
    return QWidget::eventFilter(o, e);
}

void FINContaRel::keyPressEvent(QKeyEvent* e) {
    // Enter runs the report with the chosen destination, like the List button.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        listar();
        return;
    }
    QWidget::keyPressEvent(e);
}
