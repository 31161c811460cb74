// Aba "Contas de Cobrança" da tela de configurações: as contas de cobrança da empresa (banco,
// agência, conta, carteira, convênio ou código do beneficiário, leiaute, sequência da remessa e
// chave PIX), incluídas, alteradas e excluídas (com pergunta) uma a uma.
#include "tools/telas/QXFConfiguracoes.h"

#include "base/dialogo.h"
#include "base/globais.h"
#include "collection/bancos.h"
#include "collection/conta_cobranca.h"
#include "ui/kit_tela.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

QWidget* QXFConfiguracoes::monta_contas() {
    // The page is created without a parent and returned to the caller. fra_contas_ keeps a pointer
    // to it so the constructor can exclude it from change watching, since each account is saved by
    // its own button.
    fra_contas_ = nomeia(new QWidget, QStringLiteral("fra_contas_cobranca"));
    QWidget* aba = fra_contas_;
    // Six columns, filled by lista_contas in this order. Column 0 holds the account code, which
    // mostra_conta and grava_conta read back as a number.
    grd_contas_ = nomeia(new QTableWidget(0, 6, aba), QStringLiteral("grd_contas_cobranca"));
    grd_contas_->setHorizontalHeaderLabels({QStringLiteral("Nº"), QStringLiteral("Banco"),
                                            QStringLiteral("Agência"), QStringLiteral("Conta / Código"),
                                            QStringLiteral("Leiaute"), QStringLiteral("Sequência")});
    grd_contas_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grd_contas_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grd_contas_->setSelectionMode(QAbstractItemView::SingleSelection);
    grd_contas_->horizontalHeader()->setStretchLastSection(true);
    grd_contas_->verticalHeader()->hide();
    grd_contas_->setMaximumHeight(160);
    cbo_cc_banco_ = combo(aba, QStringLiteral("cbo_cc_banco"));
    for (const BancoCobranca& b : f_bancos_cobranca())
        cbo_cc_banco_->addItem(b.codigo + QStringLiteral(" - ") + b.nome, b.codigo);
    cbo_cc_leiaute_ =
        combo(aba, QStringLiteral("cbo_cc_leiaute"), {QStringLiteral("400"), QStringLiteral("240")});
    txt_cc_agencia_ = caixa_texto(aba, QStringLiteral("txt_cc_agencia"), 4);
    txt_cc_agencia_dv_ = caixa_texto(aba, QStringLiteral("txt_cc_agencia_dv"), 1);
    txt_cc_conta_ = caixa_texto(aba, QStringLiteral("txt_cc_conta"), 12);
    txt_cc_conta_dv_ = caixa_texto(aba, QStringLiteral("txt_cc_conta_dv"), 1);
    txt_cc_carteira_ = caixa_texto(aba, QStringLiteral("txt_cc_carteira"), 3);
    txt_cc_variacao_ = caixa_texto(aba, QStringLiteral("txt_cc_variacao"), 3);
    txt_cc_convenio_ = caixa_texto(aba, QStringLiteral("txt_cc_convenio"), 20);
    txt_cc_posto_ = caixa_texto(aba, QStringLiteral("txt_cc_posto"), 2);
    txt_cc_byte_ = caixa_texto(aba, QStringLiteral("txt_cc_byte"), 1);
    txt_cc_modalidade_ = caixa_texto(aba, QStringLiteral("txt_cc_modalidade"), 2);
    txt_cc_sequencia_ = caixa_texto(aba, QStringLiteral("txt_cc_sequencia"), 7);
    txt_cc_pix_ = caixa_texto(aba, QStringLiteral("txt_cc_pix"), 77);
    txt_cc_agencia_->setToolTip(QStringLiteral("Agência (Sicoob e Sicredi: cooperativa)"));
    txt_cc_convenio_->setToolTip(
        QStringLiteral("001: convênio (4, 6 ou 7 dígitos); 104: código do beneficiário "
                       "(6 ou 7); 033: código do beneficiário (7); 756: código do cliente; "
                       "748: código do beneficiário (5); 237: código da empresa"));
    txt_cc_byte_->setToolTip(QStringLiteral("748: byte de geração do nosso número (2 a 9)"));
    txt_cc_pix_->setPlaceholderText(QStringLiteral("vazia: a chave PIX geral"));
    cmd_cc_nova_ = botao(aba, QStringLiteral("cmd_cc_nova"), QStringLiteral("nova conta"));
    cmd_cc_grava_ = botao(aba, QStringLiteral("cmd_cc_grava"), QStringLiteral("gravar conta"));
    cmd_cc_exclui_ = botao(aba, QStringLiteral("cmd_cc_exclui"), QStringLiteral("excluir conta"));

    auto* g = new QGridLayout;
    // Each field uses two grid columns, the label at 2*coluna and the widget at 2*coluna+1. For
    // example, coluna 1 puts "Leiaute :" in column 2 and its combo in column 3.
    auto campo = [&](int linha, int coluna, const QString& rotulo, QWidget* w) {
        g->addWidget(new QLabel(rotulo, aba), linha, coluna * 2);
        g->addWidget(w, linha, coluna * 2 + 1);
    };
    campo(0, 0, QStringLiteral("Banco :"), cbo_cc_banco_);
    campo(0, 1, QStringLiteral("Leiaute :"), cbo_cc_leiaute_);
    campo(1, 0, QStringLiteral("Agência :"), txt_cc_agencia_);
    campo(1, 1, QStringLiteral("Dígito :"), txt_cc_agencia_dv_);
    campo(2, 0, QStringLiteral("Conta :"), txt_cc_conta_);
    campo(2, 1, QStringLiteral("Dígito :"), txt_cc_conta_dv_);
    campo(3, 0, QStringLiteral("Carteira :"), txt_cc_carteira_);
    campo(3, 1, QStringLiteral("Variação :"), txt_cc_variacao_);
    campo(4, 0, QStringLiteral("Convênio / Código :"), txt_cc_convenio_);
    campo(4, 1, QStringLiteral("Modalidade :"), txt_cc_modalidade_);
    campo(5, 0, QStringLiteral("Posto :"), txt_cc_posto_);
    campo(5, 1, QStringLiteral("Byte de geração :"), txt_cc_byte_);
    campo(6, 0, QStringLiteral("Sequência da remessa :"), txt_cc_sequencia_);
    campo(6, 1, QStringLiteral("Chave PIX :"), txt_cc_pix_);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(cmd_cc_nova_);
    botoes->addWidget(cmd_cc_grava_);
    botoes->addWidget(cmd_cc_exclui_);
    botoes->addStretch();
    auto* v = new QVBoxLayout(aba);
    v->addWidget(grd_contas_);
    v->addLayout(g);
    v->addLayout(botoes);
    v->addStretch();
    return aba;
}

void QXFConfiguracoes::liga_contas() {
    // currentCellChanged passes the new row first, and the lambda keeps only that argument.
    connect(grd_contas_, &QTableWidget::currentCellChanged, this, [this](int linha) { mostra_conta(linha); });
    connect(cmd_cc_nova_, &QPushButton::clicked, this, [this] { nova_conta(); });
    connect(cmd_cc_grava_, &QPushButton::clicked, this, [this] { grava_conta(); });
    connect(cmd_cc_exclui_, &QPushButton::clicked, this, [this] { exclui_conta(); });
}

void QXFConfiguracoes::lista_contas() {
    const QVector<ContaCobranca> contas = f_contas_cobranca(sessao().empresa.toInt());
    // The blocker lasts until the function returns, so neither the row rebuild nor setCurrentCell
    // below emits currentCellChanged. That is why mostra_conta(0) is called explicitly.
    const QSignalBlocker bloqueio(grd_contas_);
    grd_contas_->setRowCount(int(contas.size()));
    for (int i = 0; i < contas.size(); ++i) {
        const ContaCobranca& c = contas[i];
        // The agency shows "-digit" only when a digit exists. The account column falls back to the
        // convenio when conta is empty, so conta "" with convenio "123456" shows "123456".
        const QStringList t{
            QString::number(c.codigo),
            c.banco,
            c.agencia + (c.agencia_dv.isEmpty() ? QString() : "-" + c.agencia_dv),
            c.conta.isEmpty() ? c.convenio : c.conta + (c.conta_dv.isEmpty() ? QString() : "-" + c.conta_dv),
            c.layout,
            QString::number(c.sequencia_arquivo)};
        for (int j = 0; j < t.size(); ++j)
            grd_contas_->setItem(i, j, new QTableWidgetItem(t[j]));
    }
    grd_contas_->resizeColumnsToContents();
    // With no accounts the form is cleared for a new one. Otherwise the first row is selected and
    // shown.
    if (contas.isEmpty())
        nova_conta();
    else {
        grd_contas_->setCurrentCell(0, 0);
        mostra_conta(0);
    }
}

void QXFConfiguracoes::mostra_conta(int linha) {
    // Reads the account again from the database by the code in column 0, rather than from the row
    // texts. A missing item, or a lookup that returns code 0, leaves the form unchanged.
    const QTableWidgetItem* item = grd_contas_->item(linha, 0);
    if (!item) return;
    const ContaCobranca c = f_conta_cobranca(sessao().empresa.toInt(), item->text().toInt());
    if (c.codigo == 0) return;
    cc_codigo_ = c.codigo;
    // A bank code that is not in the combo gives index -1, which leaves the combo with no
    // selection.
    cbo_cc_banco_->setCurrentIndex(cbo_cc_banco_->findData(c.banco));
    cbo_cc_leiaute_->setCurrentText(c.layout);
    txt_cc_agencia_->setText(c.agencia);
    txt_cc_agencia_dv_->setText(c.agencia_dv);
    txt_cc_conta_->setText(c.conta);
    txt_cc_conta_dv_->setText(c.conta_dv);
    txt_cc_carteira_->setText(c.carteira);
    txt_cc_variacao_->setText(c.variacao);
    txt_cc_convenio_->setText(c.convenio);
    txt_cc_posto_->setText(c.posto);
    txt_cc_byte_->setText(c.byte_geracao);
    txt_cc_modalidade_->setText(c.modalidade);
    txt_cc_sequencia_->setText(QString::number(c.sequencia_arquivo));
    txt_cc_pix_->setText(c.chave_pix);
}

void QXFConfiguracoes::nova_conta() {
    // cc_codigo_ 0 marks a new account for grava_conta and makes exclui_conta do nothing. The
    // sequence restarts at "0".
    cc_codigo_ = 0;
    grd_contas_->clearSelection();
    for (QLineEdit* t :
         {txt_cc_agencia_, txt_cc_agencia_dv_, txt_cc_conta_, txt_cc_conta_dv_, txt_cc_carteira_,
          txt_cc_variacao_, txt_cc_convenio_, txt_cc_posto_, txt_cc_byte_, txt_cc_modalidade_, txt_cc_pix_})
        t->clear();
    txt_cc_sequencia_->setText(QStringLiteral("0"));
}

bool QXFConfiguracoes::grava_conta() {
    ContaCobranca c;
    c.empresa = sessao().empresa.toInt();
    c.codigo = cc_codigo_;
    c.banco = cbo_cc_banco_->currentData().toString();
    c.layout = cbo_cc_leiaute_->currentText();
    c.agencia = txt_cc_agencia_->text().trimmed();
    c.agencia_dv = txt_cc_agencia_dv_->text().trimmed();
    c.conta = txt_cc_conta_->text().trimmed();
    c.conta_dv = txt_cc_conta_dv_->text().trimmed();
    c.carteira = txt_cc_carteira_->text().trimmed();
    c.variacao = txt_cc_variacao_->text().trimmed();
    c.convenio = txt_cc_convenio_->text().trimmed();
    c.posto = txt_cc_posto_->text().trimmed();
    c.byte_geracao = txt_cc_byte_->text().trimmed();
    c.modalidade = txt_cc_modalidade_->text().trimmed();
    // A sequence that is not a number becomes 0 through toInt.
    c.sequencia_arquivo = txt_cc_sequencia_->text().trimmed().toInt();
    c.chave_pix = txt_cc_pix_->text().trimmed();
    // The call returns an error text, which is empty on success. On error the form keeps what was
    // typed.
    const QString e = f_grava_conta_cobranca(c);
    if (!e.isEmpty()) {
        msg_erro(QStringLiteral("Conta de cobrança"), QString(), e);
        return false;
    }
    const int codigo = c.codigo;
    // The list is rebuilt, and then the row whose column 0 equals codigo is selected and shown
    // again.
    lista_contas();
    for (int i = 0; i < grd_contas_->rowCount(); ++i)
        if (grd_contas_->item(i, 0)->text().toInt() == codigo) {
            grd_contas_->setCurrentCell(i, 0);
            mostra_conta(i);
        }
    return true;
}

bool QXFConfiguracoes::exclui_conta() {
    // With no account selected there is nothing to delete.
    if (cc_codigo_ <= 0) return false;
    // Only an explicit Sim continues.
    if (msg_pergunta(QStringLiteral("Excluir a conta de cobrança ") + QString::number(cc_codigo_) +
                     QStringLiteral("? As contas que a usam passam à primeira.")) != Resposta::Sim)
        return false;
    const QString e = f_apaga_conta_cobranca(sessao().empresa.toInt(), cc_codigo_);
    if (!e.isEmpty()) {
        mostra_erro_banco(this, e);
        return false;
    }
    // Listing again refreshes the grid and shows the first remaining account, which resets
    // cc_codigo_. If no accounts are left, the form is cleared.
    lista_contas();
    return true;
}
