// Alíquotas da NFS-e: ligações e ações; a montagem fica em FINAliquotasNfse_tela.cpp.
#include "invoices/telas/FINAliquotasNfse.h"

#include "base/dialogo.h"
#include "base/rotinas_texto.h"
#include "db/datas.h"
#include "invoices/aliquotas_nfse.h"
#include "ui/ajuda.h"
#include "ui/kit_tela.h"
#include "ui/tela_comum.h"

#include <QPushButton>
#include <QTableWidget>

namespace {
// Centésimos como "1,50".
QString centesimos(qint64 v) {
    return f_formata_valor(static_cast<double>(v));
}
} // namespace

// Order matters: liga connects the widgets that monta creates.
FINAliquotasNfse::FINAliquotasNfse(QWidget* pai) : TelaBase(pai) {
    monta();
    liga();
    liga_ajuda(this, QStringLiteral("QTRANFSe.htm"));
    // Loads the grid before changes are watched; carrega ends by clearing the change mark.
    carrega();
    vigia_alteracoes();
}

void FINAliquotasNfse::liga() {
    connect(cmd_incluir_, &QPushButton::clicked, this, &FINAliquotasNfse::incluir);
    connect(cmd_excluir_, &QPushButton::clicked, this, &FINAliquotasNfse::excluir);
    connect(cmd_salvar_, &QPushButton::clicked, this, &FINAliquotasNfse::salvar);
    connect(cmd_sair_, &QPushButton::clicked, this, [this] { fecha_tela(this); });
}

// On a database error the message is shown and the grid is left as it was, so no partial reload
// happens.
void FINAliquotasNfse::carrega() {
    QString erro;
    const QVector<AliquotaNfse> linhas = f_aliquotas_nfse(&erro);
    if (!erro.isEmpty()) {
        mostra_erro_banco(this, erro);
        return;
    }
    // Emptying the grid first makes each load replace the rows instead of adding to them.
    grd_aliquotas_->setRowCount(0);
    for (const AliquotaNfse& a : linhas) {
        const int l = grd_aliquotas_->rowCount();
        grd_aliquotas_->insertRow(l);
        // The order must match the six column headers set in monta and the column indices read
        // back in salvar.
        const QString textos[] = {a.tributo,
                                  a.municipio,
                                  a.servico,
                                  a.inicio.toString(QStringLiteral("dd/MM/yyyy")),
                                  centesimos(a.aliquota),
                                  centesimos(a.minimo)};
        for (int c = 0; c < 6; ++c)
            grd_aliquotas_->setItem(l, c, new QTableWidgetItem(textos[c]));
    }
    // Filling the grid by code must not count as a user edit.
    limpa_alteracoes();
}

// The row gets an item in every column so that salvar finds an item even in cells the user never
// touched.
void FINAliquotasNfse::incluir() {
    const int l = grd_aliquotas_->rowCount();
    grd_aliquotas_->insertRow(l);
    for (int c = 0; c < 6; ++c)
        grd_aliquotas_->setItem(l, c, new QTableWidgetItem());
    grd_aliquotas_->setCurrentCell(l, 0);
    marca_alterada();
}

// currentRow() is -1 when no row is selected, and then nothing is removed.
void FINAliquotasNfse::excluir() {
    const int l = grd_aliquotas_->currentRow();
    if (l < 0) return;
    // The question shows the row 1-based, so the first row reads "Excluir a linha 1 ?".
    if (msg_pergunta(QStringLiteral("Excluir a linha ") + QString::number(l + 1) + " ?") != Resposta::Sim)
        return;
    grd_aliquotas_->removeRow(l);
    marca_alterada();
}

// Each row is rebuilt from the grid text. The first invalid row stops the save, so nothing is
// written until every row passes.
void FINAliquotasNfse::salvar() {
    QVector<AliquotaNfse> linhas;
    for (int l = 0; l < grd_aliquotas_->rowCount(); ++l) {
        // A missing item reads as "" so it fails the same checks as an empty cell.
        auto texto = [&](int c) {
            const QTableWidgetItem* i = grd_aliquotas_->item(l, c);
            return i ? i->text().trimmed() : QString();
        };
        AliquotaNfse a;
        a.tributo = texto(0).toUpper();
        a.municipio = texto(1);
        a.servico = texto(2);
        a.inicio = f_le_data(texto(3));
        // The rate is kept as an int while the minimum stays 64-bit.
        a.aliquota = static_cast<int>(f_centavos_digitados(texto(4)));
        a.minimo = f_centavos_digitados(texto(5));
        // The start date and the rate text are required. An empty minimum is accepted and goes
        // through f_centavos_digitados as is.
        if (!a.inicio.isValid() || texto(4).isEmpty()) {
            msg_caixa(QStringLiteral("Linha ") + QString::number(l + 1) +
                          QStringLiteral(": informe o início (dd/mm/aaaa) e a alíquota"),
                      QStringLiteral("NFS-e"), Icone::Erro);
            // Focus goes to the first failing field: column 3 when the date is bad, otherwise
            // column 4.
            grd_aliquotas_->setCurrentCell(l, a.inicio.isValid() ? 4 : 3);
            return;
        }
        linhas.push_back(a);
    }
    const QString erro = grava_aliquotas_nfse(linhas);
    if (!erro.isEmpty()) {
        msg_caixa(erro, QStringLiteral("NFS-e"), Icone::Erro);
        return;
    }
    // Reloading shows the rows in the stored order and formatting, and clears the change mark.
    carrega();
}
