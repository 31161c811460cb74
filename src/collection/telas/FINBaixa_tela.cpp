// Baixa Automática: montagem dos controles (sem ligações nem dados).
#include "collection/telas/FINBaixa.h"

#include "ui/kit_tela.h"
#include "ui/tabulex.h"
#include "ui/twips.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Linha do cabeçalho do arquivo, em letra de largura fixa.
QLabel* legenda(QWidget* pai, const QString& nome) {
    // Only the font changes from a plain rotulo, so the header text from the bank file keeps its
    // column alignment.
    auto* l = rotulo(pai, nome);
    l->setFont(QFont(QStringLiteral("Courier New")));
    return l;
}
} // namespace

// Creates and lays out the controls only. Signals are connected later by liga, and data arrives
// through carrega.
void FINBaixa::monta() {
    setObjectName(QStringLiteral("FINBaixa"));
    setWindowTitle(QStringLiteral("Baixa Automática"));
    // Um pouco mais larga que a original: a coluna do valor pago cabe sem rolar.
    resize(f_twips_px(12900), f_twips_px(5895));

    txt_endereco_ = caixa_texto(this, QStringLiteral("txt_endereco"));
    cmd_localizar_ = botao(this, QStringLiteral("cmd_localizar"), QStringLiteral("localizar"),
                           QStringLiteral("localizar o arquivo"));
    cmd_consulta_ = botao(this, QStringLiteral("cmd_consulta"), QStringLiteral("Carregar o arquivo"));
    auto* endereco = new QHBoxLayout;
    endereco->addWidget(new QLabel(QStringLiteral("Endereço do arquivo de Baixa:"), this));
    // The stretch factor 1 gives the address box all the spare width of the row.
    endereco->addWidget(txt_endereco_, 1);
    endereco->addWidget(cmd_localizar_);
    endereco->addWidget(cmd_consulta_);

    lab_cab1_ = legenda(this, QStringLiteral("lab_cab1"));
    lab_cab2_ = legenda(this, QStringLiteral("lab_cab2"));
    // These are the same texts that carrega puts back when the file header has no bank.
    lab_cab1_->setText(QStringLiteral("   Banco : "));
    lab_cab2_->setText(QStringLiteral("Empresa : "));

    grade_ = nomeia(new tabulex(this), QStringLiteral("tabulex1"));
    // prepara_grade uses grade_, so it must come after the grid is created.
    prepara_grade();

    cmd_volta_ =
        botao(this, QStringLiteral("cmd_volta"), QStringLiteral("< Anterior"), QStringLiteral("anterior"));
    cmd_vai_ = botao(this, QStringLiteral("cmd_vai"), QStringLiteral("Próximo >"), QStringLiteral("próximo"));
    cmd_salvar_ = botao(this, QStringLiteral("cmd_salvar"), QStringLiteral("executar"),
                        QStringLiteral("dar a baixa dos lançamentos"));
    cmd_sair_ = botao(this, QStringLiteral("cmd_sair"), QStringLiteral("sair"));
    cmd_remessa_ = botao(this, QStringLiteral("cmd_remessa"), QStringLiteral("Remessa de Boletos"),
                         QStringLiteral("arquivo de registro dos boletos para o banco"));
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(cmd_volta_);
    botoes->addWidget(cmd_vai_);
    // The stretch keeps the file arrows on the left and the action buttons on the right.
    botoes->addStretch();
    botoes->addWidget(cmd_remessa_);
    botoes->addWidget(cmd_salvar_);
    botoes->addWidget(cmd_sair_);

    auto* principal = new QVBoxLayout(this);
    principal->addLayout(endereco);
    principal->addWidget(lab_cab1_);
    principal->addWidget(lab_cab2_);
    // The grid takes all the spare height of the screen.
    principal->addWidget(grade_, 1);
    principal->addLayout(botoes);
}

void FINBaixa::prepara_grade() {
    // The ten columns follow the Coluna order, so the enum values index them. FIXAS title rows
    // come before the data.
    grade_->prepara(LINHAS_INICIAIS,
                    {{QStringLiteral("Nosso Número"), 1752},
                     {QStringLiteral("Pagamento"), 1002},
                     {QStringLiteral("Valor"), 825},
                     {QStringLiteral("Seq."), 600},
                     {QStringLiteral("Vencimento"), 1250},
                     {QStringLiteral("Valor"), 800},
                     {QStringLiteral("Conta"), 1900},
                     {QStringLiteral("Multa"), 800},
                     {QStringLiteral("Observação"), 1980},
                     {QStringLiteral("Vlr.Pago"), 825}},
                    FIXAS);
    const Qt::Alignment centro = Qt::AlignCenter, direita = Qt::AlignRight | Qt::AlignVCenter;
    for (int c : {PAGAMENTO, VALOR, VENCIMENTO, VALOR_LANC, VALOR_PAGO})
        grade_->set_alinhamento(c, centro);
    for (int c : {SEQ, CONTA, OBS})
        grade_->set_alinhamento(c, direita);
    // VALOR_PAGO is the last Coluna, so this loop makes every column read-only; rows leave the
    // grid only by removal.
    for (int c = NOSSO; c <= VALOR_PAGO; ++c)
        grade_->set_somente_leitura(c, true);
    // Row 0 carries the two group titles. The counts 3 and 5 match the groups NOSSO to VALOR and
    // SEQ to MULTA.
    grade_->define_texto(0, NOSSO, QStringLiteral("Arquivo de Baixa"));
    grade_->set_row(0);
    grade_->set_col(NOSSO);
    grade_->set_cellconcat(3);
    grade_->define_texto(0, SEQ, QStringLiteral("Sistema Quantara"));
    grade_->set_col(SEQ);
    grade_->set_cellconcat(5);
    // The current cell ends on the first data row, column 0.
    grade_->set_row(FIXAS);
    grade_->set_col(0);
}
