// Gerar Arquivo de Notas Fiscais Emitidas: ligações, abertura e ações; a montagem fica em
// FINContaGerarArq_tela.cpp.
#include "invoices/telas/FINContaGerarArq.h"

#include "base/globais.h"
#include "base/lancador.h"
#include "base/relogio.h"
#include "invoices/arquivo_notas.h"
#include "ui/combo.h"
#include "base/dialogo.h"
#include "ui/ajuda.h"
#include "ui/kit_tela.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

FINContaGerarArq::FINContaGerarArq(QWidget* pai) : TelaBase(pai) {
    liga_ajuda(this, QStringLiteral("QTRAConta Corrente Gerar Lançamentos.htm"));
    monta();
    liga();

    // Cada mês com o seu ano: os doze meses até o atual (um mês adiante de hoje é do ano passado).
    const QDate hoje = f_hoje();
    for (int m = 1; m <= 12 && m <= cbo_mes_->count(); ++m) {
        const int ano = m > hoje.month() ? hoje.year() - 1 : hoje.year();
        cbo_mes_->setItemText(m - 1,
                              cbo_mes_->itemText(m - 1) + QStringLiteral(" de ") + QString::number(ano));
        cbo_mes_->setItemData(m - 1, ano);
    }
    // Abre no mês anterior, datas vazias.
    cbo_mes_->setCurrentIndex(hoje.addDays(-(hoje.day())).month() - 1);
}

void FINContaGerarArq::liga() {
    cbo_mes_->installEventFilter(this);
    connect(cbo_mes_, &QComboBox::activated, this, [this] {
        txt_inicio_->clear();
        txt_fim_->clear();
    });
    connect(txt_inicio_, &QLineEdit::editingFinished, this, [this] { valida_data_campo(txt_inicio_); });
    connect(cmd_salvar_, &QPushButton::clicked, this, [this] { gerar(); });
}

void FINContaGerarArq::gerar() {
    PedidoArquivoNotas p;
    p.mes = cbo_mes_->currentIndex() + 1;
    p.ano = cbo_mes_->currentData().toInt();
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

bool FINContaGerarArq::tecla_salvar() {
    gerar();
    return true;
}
