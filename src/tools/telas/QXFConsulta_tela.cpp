// Janela de consulta dos botões "S": montagem da pesquisa, da lista e das molduras; pedido,
// ligações e preenchimento em QXFConsulta.cpp.
#include "tools/telas/QXFConsulta.h"

#include "ui/kit_tela.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

// Creates and lays out the lookup dialog's controls and leaves them in their starting state; the
// constructor calls it first, then resizes the window, shows the frames a request needs and
// connects the signals. From top to bottom, it places a hidden spacer, the search row with
// pesquisar as the default button, the result list, the date, account and account-type frames, and
// the exit row. The list uses 8.25 pt Arial because its rows are padded with spaces into columns
// that line up only with those character widths. Exit is not auto-default, so pressing Enter runs
// the search instead of closing the dialog. All three frames start hidden, "inicia com" is checked
// and the account-type combo starts with no current item.
void QXFConsulta::monta() {
    setObjectName(QStringLiteral("QXFConsulta"));
    setWindowTitle(QStringLiteral("Torvik - Consulta"));
    setModal(true);

    txt_pesquisa_ = caixa_texto(this, QStringLiteral("txt_pesquisa"));
    op_inicia_ = opcao(this, QStringLiteral("op_com(0)"), QStringLiteral("inicia com"));
    op_contem_ = opcao(this, QStringLiteral("op_com(1)"), QStringLiteral("contém"));
    cmdpesquisar_ = botao(this, QStringLiteral("cmdpesquisar"), QStringLiteral("pesquisar"));
    cmdpesquisar_->setDefault(true);
    List1_ = nomeia(new QListWidget(this), QStringLiteral("List1"));
    // Colunas alinhadas pelas larguras da Arial (as linhas são preenchidas com brancos).
    QFont fonte(QStringLiteral("Arial"));
    fonte.setPointSizeF(8.25);
    List1_->setFont(fonte);
    cmd_sair_ = botao(this, QStringLiteral("cmd_sair"), QStringLiteral("sair"));
    cmd_sair_->setAutoDefault(false);

    fra_data_ = quadro(this, QStringLiteral("fra_data"), QStringLiteral("Faixa de Data"));
    txt_data_inicio_ = caixa_texto(fra_data_, QStringLiteral("txt_data_inicio"));
    txt_data_fim_ = caixa_texto(fra_data_, QStringLiteral("txt_data_fim"));
    auto* ld = new QHBoxLayout(fra_data_);
    ld->addWidget(new QLabel(QStringLiteral("Dt.vencimento início :"), fra_data_));
    ld->addWidget(txt_data_inicio_);
    ld->addWidget(new QLabel(QStringLiteral("até"), fra_data_));
    ld->addWidget(txt_data_fim_);

    fra_conta_ = quadro(this, QStringLiteral("fra_conta"), QStringLiteral("Nro. da Conta"));
    cbo_tb03_nome_ = combo(fra_conta_, QStringLiteral("cbo_tb03_nome"));
    (new QHBoxLayout(fra_conta_))->addWidget(cbo_tb03_nome_);

    fra_tipo_conta_ = quadro(this, QStringLiteral("fra_tipo_conta"), QStringLiteral("Tipo de Conta"));
    cbo_tb03_tipo_conta_ = combo(fra_tipo_conta_, QStringLiteral("cbo_tb03_tipo_conta"));
    cbo_tb03_tipo_conta_->addItems({QStringLiteral("Cliente"), QStringLiteral("Comissão"),
                                    QStringLiteral("Conta Corrente"), QStringLiteral("Pagamento"),
                                    QStringLiteral("Recebimento"), QStringLiteral("Suporte")});
    auto* lt = new QHBoxLayout(fra_tipo_conta_);
    lt->addWidget(new QLabel(QStringLiteral("Tipo da Conta :"), fra_tipo_conta_));
    lt->addWidget(cbo_tb03_tipo_conta_, 1);

    espaco_lista_ = new QWidget(this);
    espaco_lista_->hide();

    auto* busca = new QHBoxLayout;
    busca->addWidget(txt_pesquisa_, 1);
    busca->addWidget(op_inicia_);
    busca->addWidget(op_contem_);
    busca->addWidget(cmdpesquisar_);
    auto* rodape = new QHBoxLayout;
    rodape->addStretch();
    rodape->addWidget(cmd_sair_);
    auto* v = new QVBoxLayout(this);
    v->addWidget(espaco_lista_);
    v->addLayout(busca);
    v->addWidget(List1_, 1, Qt::AlignLeft);
    v->addWidget(fra_data_);
    v->addWidget(fra_conta_);
    v->addWidget(fra_tipo_conta_);
    v->addLayout(rodape);

    // Pesquisa vazia com "inicia com", molduras escondidas.
    op_inicia_->setChecked(true);
    fra_data_->hide();
    fra_conta_->hide();
    fra_tipo_conta_->hide();
    cbo_tb03_tipo_conta_->setCurrentIndex(-1);
}
