// Janela de consulta dos botões "S": pedido, ligações e preenchimento; a montagem fica em
// QXFConsulta_tela.cpp.
#include "tools/telas/QXFConsulta.h"

#include "base/globais.h"
#include "db/parametros.h"
#include "base/rotinas_texto.h"
#include "ui/combo.h"
#include "ui/twips.h"
#include "base/dialogo.h"
#include "base/lembrados.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

namespace {
// Runs the lookup dialog opened by the "S" buttons. The constructor takes the request name from
// the full request text, builds the controls, sizes the window and shows the frames that request
// needs, fills the list once and only then connects the signals. Each fill takes a snapshot of the
// boxes through estado() and reads rows through PaginasConsulta: f_select loads the first page and
// mais_linhas appends larger batches as the list scrolls to its end. Clicking a data row stores
// the answer from f_resposta_consulta and accepts the dialog; exit and reject clear it. For
// "lancamento", the date range and account persist through Lembrados and the global
// g_filtro_consulta.
const QString TODAS = QStringLiteral("Todas");

// Tamanhos da janela em twips (1440 por polegada).
constexpr int LARGURA_PADRAO = 5200;
constexpr int ALTURA_PADRAO = 5505;
} // namespace

// The request name comes from f_nome_pedido. The other fields of the full request are read with
// f_campo: field 2 for "cliente nome" and field 4 for the preselected account of "lancamento".
QXFConsulta::QXFConsulta(const QString& pedido, QWidget* pai)
    : QDialog(pai), texto_pedido_(pedido), pedido_(f_nome_pedido(pedido)) {
    // 1. Pesquisa vazia com "inicia com" e molduras escondidas já vêm da montagem.
    monta();

    // 2. Tamanho e molduras do pedido.
    if (pedido_ == QLatin1String("cliente") || pedido_ == QLatin1String("nota") ||
        pedido_ == QLatin1String("tabela")) {
        define_tamanho(6500, 5500);
    } else if (pedido_ == QLatin1String("cliente nome")) {
        // The commission variant is smaller. A 500-twip spacer above the search row pushes the
        // list down.
        if (f_campo(texto_pedido_, 2) == QStringLiteral("Comissão")) {
            define_tamanho(4000, 3700);
            espaco_lista_->setFixedHeight(int(f_twips_disp(500, logicalDpiY())));
            espaco_lista_->show();
        } else {
            define_tamanho(5000, 5500);
        }
    } else if (pedido_ == QLatin1String("cliente nf")) {
        define_tamanho(6500, ALTURA_PADRAO);
    } else if (pedido_ == QLatin1String("cliente conta")) {
        define_tamanho(5500, 5500);
    } else if (pedido_ == QLatin1String("conta") || pedido_ == QLatin1String("conta-extrato")) {
        define_tamanho(5000, 6200);
        fra_tipo_conta_->show();
    } else if (pedido_ == QLatin1String("boletomsg")) {
        // Here the list is narrower than the window: largura_lista 5200-150 = 5050 becomes
        // 5050-150 = 4900 twips, inside a 6300-twip window.
        define_tamanho(6300, ALTURA_PADRAO, LARGURA_PADRAO - 150);
    } else {
        define_tamanho(LARGURA_PADRAO, ALTURA_PADRAO);
    }
    // 3. Período e conta da consulta de lançamentos.
    if (pedido_ == QLatin1String("lancamento")) prepara_lancamento(texto_pedido_);
    // 4. Primeiro preenchimento.
    if (f_pedido_cadastrado(pedido_)) f_select(QStringLiteral("0"), pedido_);

    // Ligado depois do primeiro preenchimento: encher a lista de contas não escolhe uma conta.
    liga();
}

void QXFConsulta::liga() {
    txt_data_inicio_->installEventFilter(this);
    txt_data_fim_->installEventFilter(this);
    // When the scroll bar comes within 2 steps of its maximum, the next batch is appended. That
    // raises the maximum, so loading goes on as the user keeps scrolling.
    connect(List1_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int v) {
        if (v >= List1_->verticalScrollBar()->maximum() - 2) mais_linhas();
    });
    connect(cmdpesquisar_, &QPushButton::clicked, this, &QXFConsulta::pesquisar);
    connect(cmd_sair_, &QPushButton::clicked, this, &QXFConsulta::reject);
    connect(List1_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { escolhe_linha(List1_->row(item)); });
    // Account changes made while the combo is being filled are ignored, whether they come from
    // prepara_lancamento (carregando_) or from the combo's own load (f_lista_carregando).
    // Otherwise, filling the list would start a query.
    connect(cbo_tb03_nome_, &QComboBox::currentIndexChanged, this, [this] {
        if (!carregando_ && !f_lista_carregando(cbo_tb03_nome_)) conta_escolhida();
    });
}

// Sizes are given in twips and converted at the widget's logical DPI. The list is 150 twips
// narrower than largura_lista, or than the window when none is given. For example, (5000, 6200)
// gives a 4850-twip list.
void QXFConsulta::define_tamanho(int largura, int altura, int largura_lista) {
    const int dpi_x = logicalDpiX(), dpi_y = logicalDpiY();
    resize(int(f_twips_disp(largura, dpi_x)), int(f_twips_disp(altura, dpi_y)));
    List1_->setFixedWidth(int(f_twips_disp((largura_lista > 0 ? largura_lista : largura) - 150, dpi_x)));
}

void QXFConsulta::prepara_lancamento(const QString& texto_pedido) {
    const Lembrados lembrados = Lembrados::le();
    txt_data_inicio_->setText(lembrados.valor(lembrado::CONSULTA_INICIO));
    txt_data_fim_->setText(lembrados.valor(lembrado::CONSULTA_FIM));
    fra_data_->show();
    fra_conta_->show();
    define_tamanho(LARGURA_PADRAO, ALTURA_PADRAO);

    carregando_ = true;
    // The account list gets TODAS as its first entry, which estado() reads as "no account filter".
    // The account in field 4 of the request is preselected.
    carrega_combo(f_sql_contas_lancamento(), cbo_tb03_nome_, 2, TODAS, f_campo(texto_pedido, 4));
    // A filter saved by an earlier lancamento search in the form "inicio|fim|conta|" takes
    // precedence over the remembered dates and over the request's account.
    if (!g_filtro_consulta.isEmpty()) {
        txt_data_inicio_->setText(f_campo(g_filtro_consulta, 1));
        txt_data_fim_->setText(f_campo(g_filtro_consulta, 2));
        const QString mnemonico = f_campo(g_filtro_consulta, 3);
        if (!mnemonico.isEmpty()) {
            const int i = cbo_tb03_nome_->findText(mnemonico);
            // An account name that is no longer in the list falls back to index 0, which is TODAS.
            cbo_tb03_nome_->setCurrentIndex(i >= 0 ? i : 0);
        }
    }
    carregando_ = false;
}

EstadoConsulta QXFConsulta::estado() const {
    EstadoConsulta e;
    e.pedido = texto_pedido_;
    e.nome = pedido_;
    e.pesquisa = txt_pesquisa_->text();
    e.contem = op_contem_->isChecked();
    e.tipo_conta = cbo_tb03_tipo_conta_->currentText();
    e.data_inicio = txt_data_inicio_->text();
    e.data_fim = txt_data_fim_->text();
    // A conta do filtro é a que a lista mostra: "Todas" não restringe.
    e.todas_contas = cbo_tb03_nome_->currentIndex() <= 0;
    e.conta = e.todas_contas ? QString() : cbo_tb03_nome_->currentData().toString();
    return e;
}

// The mode argument is ignored. The pedido argument replaces only the name in the snapshot, not
// the other filter values.
void QXFConsulta::f_select(const QString& /*modo*/, const QString& pedido) {
    aguarde_inicio();
    EstadoConsulta e = estado();
    e.nome = pedido;
    PaginasConsulta p;
    // If the request cannot be opened, the current list and pages are left as they were.
    if (!p.abre(e)) {
        aguarde_fim();
        msg_info(QStringLiteral("pesquisa nao cadastrada"));
        return;
    }
    // Só a primeira página: o resto vem quando a lista rola até o fim.
    QString erro;
    const QStringList linhas = p.proximas(PAGINA_CONSULTA, &erro);
    if (!erro.isEmpty()) {
        aguarde_fim();
        msg_erro_banco(windowTitle(), erro);
        return;
    }
    // paginas_ is replaced only after the first page loads without error, so mais_linhas always
    // continues the query whose rows are on screen.
    paginas_ = p;
    resposta_.clear();
    List1_->clear();
    List1_->addItems(linhas);
    aguarde_fim();
}

void QXFConsulta::mais_linhas() {
    if (paginas_.fim()) return;
    QString erro;
    // Later batches are five times the first page. Rows read before an error are still appended,
    // and the error text is split at its first " - " into a title and a message.
    const QStringList linhas = paginas_.proximas(PAGINA_CONSULTA * 5, &erro);
    List1_->addItems(linhas);
    if (!erro.isEmpty()) {
        const int i = erro.indexOf(QStringLiteral(" - "));
        msg_erro(windowTitle(), erro.left(i), erro.mid(i + 3));
    }
}

void QXFConsulta::preenche_filtro() {
    // The filter is written only while it is empty, so the first lancamento search or account
    // choice fixes it. Later ones do not overwrite it.
    if (!g_filtro_consulta.isEmpty()) return;
    g_filtro_consulta =
        txt_data_inicio_->text() + "|" + txt_data_fim_->text() + "|" + cbo_tb03_nome_->currentText() + "|";
}

void QXFConsulta::pesquisar() {
    if (pedido_ == QLatin1String("lancamento")) {
        // valida_data_campo returns a non-empty text for a bad date, and then the search does not
        // run.
        if (!valida_data_campo(txt_data_inicio_).isEmpty() || !valida_data_campo(txt_data_fim_).isEmpty())
            return;
        // The dates are remembered only after both pass validation, so an invalid date never
        // replaces the stored one.
        lembra({{lembrado::CONSULTA_INICIO, txt_data_inicio_->text()},
                {lembrado::CONSULTA_FIM, txt_data_fim_->text()}});
        preenche_filtro();
    }
    f_select(QStringLiteral("0"), pedido_);
}

void QXFConsulta::conta_escolhida() {
    if (pedido_ != QLatin1String("lancamento")) return;
    preenche_filtro();
    f_select(QStringLiteral("0"), pedido_);
}

void QXFConsulta::escolhe_linha(int linha) {
    // Rows 0 and 1 hold the header and the dash line, so clicks on them, or on a row beyond the
    // list, do nothing.
    if (linha < 2 || linha >= List1_->count()) return;
    resposta_ = f_resposta_consulta(pedido_, List1_->item(linha)->text());
    accept();
}

void QXFConsulta::reject() {
    resposta_.clear();
    QDialog::reject();
}

bool QXFConsulta::eventFilter(QObject* objeto, QEvent* evento) {
    // Cada data é validada ao sair da caixa; uma data errada mantém o foco.
    if (evento->type() == QEvent::FocusOut && !validando_ &&
        (objeto == txt_data_inicio_ || objeto == txt_data_fim_)) {
        validando_ = true;
        valida_data_campo(static_cast<QLineEdit*>(objeto));
        validando_ = false;
    }
    // The event is always passed on, so the box still handles its own focus change.
    return QDialog::eventFilter(objeto, evento);
}

QString abre_qxfconsulta(const QString& pedido) {
    // The dialog lives on the stack. exec blocks until it closes, and the answer is read before it
    // is destroyed.
    QXFConsulta janela(pedido, QApplication::activeWindow());
    janela.exec();
    return janela.resposta();
}
