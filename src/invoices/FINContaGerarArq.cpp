#include "invoices/FINContaGerarArq.h"

#include "ui/twips.h"
#include "base/globais.h"
#include "base/lancador.h"
#include "base/relogio.h"
#include "invoices/arquivo_notas.h"
#include "ui/combo.h"
#include "base/dialogo.h"
#include "ui/ajuda.h"
#include "ui/kit_tela.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

FINContaGerarArq::FINContaGerarArq(QWidget* pai) : QWidget(pai) {
    liga_ajuda(this, QStringLiteral("QTRAConta Corrente Gerar Lançamentos.htm"));
    setObjectName(QStringLiteral("FINContaGerarArq"));
    setWindowTitle(QStringLiteral("Gerar Arquivo de Notas Fiscais Emitidas"));
    resize(f_twips_px(7275), f_twips_px(1905));

    cbo_mes_ = combo_meses(this, QStringLiteral("cbo_mes"));
    cbo_mes_->installEventFilter(this);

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
    grade->addLayout(datas, 1, 1, 1, 2);

    auto* cmd_gerar = botao(this, QStringLiteral("cmd_salvar"), QStringLiteral("gerar"));
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(cmd_gerar);
    auto* principal = new QVBoxLayout(this);
    principal->addLayout(grade);
    principal->addLayout(botoes);

    connect(cbo_mes_, &QComboBox::activated, this, [this] {
        txt_inicio_->clear();
        txt_fim_->clear();
    });
    connect(txt_inicio_, &QLineEdit::editingFinished, this, [this] { valida_data_campo(txt_inicio_); });
    connect(cmd_gerar, &QPushButton::clicked, this, [this] { gerar(); });
    auto* salvar = new QShortcut(QKeySequence::Save, this);
    connect(salvar, &QShortcut::activated, this, [this] { gerar(); });

    // Abre no mês anterior, datas vazias.
    cbo_mes_->setCurrentIndex(f_hoje().addDays(-(f_hoje().day())).month() - 1);
}

void FINContaGerarArq::gerar() {
    PedidoArquivoNotas p;
    p.mes = cbo_mes_->currentIndex() + 1;
    p.inicio = txt_inicio_->text();
    p.fim = txt_fim_->text();
    const ResultadoArquivoNotas r = gera_arquivo_notas(p);
    switch (r.fim) {
    case FimArquivoNotas::Recusado:
        txt_inicio_->setFocus();
        return;
    case FimArquivoNotas::Erro:
        return;
    case FimArquivoNotas::SemDados:
        break;
    case FimArquivoNotas::Gravado:
        if (msg_pergunta(QStringLiteral("Foram geradas ") + QString::number(r.linhas) +
                         QStringLiteral(" linha(s) no arquivo : ") + r.caminho + QStringLiteral("\r\n") +
                         QStringLiteral("Deseja visualizar o arquivo gerado ? ")) == Resposta::Sim)
            lancador().abre_documento(r.caminho);
        break;
    }
    aguarde_fim(QString());
    if (!g_sair_botao) fecha_tela(this);
}

bool FINContaGerarArq::eventFilter(QObject* objeto, QEvent* evento) {
    // Na lista de meses só Backspace e Delete agem: tiram o mês (vale a faixa de datas).
    if (objeto == cbo_mes_ && evento->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(evento)->key();
        if (k == Qt::Key_Backspace || k == Qt::Key_Delete) cbo_mes_->setCurrentIndex(-1);
        if (k == Qt::Key_Escape || k == Qt::Key_Tab || k == Qt::Key_Backtab) return false;
        return true;
    }
    return QWidget::eventFilter(objeto, evento);
}

void FINContaGerarArq::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        fecha_tela(this);
        return;
    }
    QWidget::keyPressEvent(e);
}
