// Gerar Arquivo de Notas Fiscais Emitidas: montagem dos controles (sem ligações nem dados).
#include "invoices/telas/FINContaGerarArq.h"

#include "ui/kit_tela.h"
#include "ui/twips.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// Builds the controls only. The constructor then runs liga and adds the year to each month text
// after this.
void FINContaGerarArq::monta() {
    setObjectName(QStringLiteral("FINContaGerarArq"));
    setWindowTitle(QStringLiteral("Gerar Arquivo de Notas Fiscais Emitidas"));
    resize(f_twips_px(7275), f_twips_px(1905));

    // The constructor appends " de <ano>" to each item of this list and stores the year as its
    // item data, so gerar reads the year from currentData().
    cbo_mes_ = combo_meses(this, QStringLiteral("cbo_mes"));

    // The two boxes give the optional date range. Choosing a month clears them.
    txt_inicio_ = caixa_texto(this, QStringLiteral("txt_tb06_data_emissao"), TAMANHO_DATA);
    txt_fim_ = caixa_texto(this, QStringLiteral("txt_tb06_data_emissao_fim"), TAMANHO_DATA);

    auto* grade = new QGridLayout;
    grade->addWidget(new QLabel(QStringLiteral("Notas com emissão no mês de :"), this), 0, 0);
    grade->addWidget(cbo_mes_, 0, 1);
    grade->addWidget(new QLabel(QStringLiteral("(ou digite a faixa de data abaixo)"), this), 0, 2);
    auto* datas = new QHBoxLayout;
    datas->addWidget(txt_inicio_);
    datas->addWidget(new QLabel(QStringLiteral("até"), this));
    datas->addWidget(txt_fim_);
    grade->addWidget(new QLabel(QStringLiteral("Data Emissão :"), this), 1, 0);
    // The date row spans columns 1 and 2 so it lines up under the month list and its hint.
    grade->addLayout(datas, 1, 1, 1, 2);

    // The button reads "gerar" but is kept as cmd_salvar_, the one liga connects to gerar.
    cmd_salvar_ = botao(this, QStringLiteral("cmd_salvar"), QStringLiteral("gerar"));
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(cmd_salvar_);
    auto* principal = new QVBoxLayout(this);
    principal->addLayout(grade);
    principal->addLayout(botoes);
}
