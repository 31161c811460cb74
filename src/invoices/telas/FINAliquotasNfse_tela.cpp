// Alíquotas da NFS-e: montagem dos controles (sem ligações nem dados).
#include "invoices/telas/FINAliquotasNfse.h"

#include "ui/kit_tela.h"
#include "ui/tela_comum.h"
#include "ui/twips.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

// Builds the controls only. Signals and data are added by liga and carrega.
void FINAliquotasNfse::monta() {
    setObjectName(QStringLiteral("FINAliquotasNfse"));
    setWindowTitle(QStringLiteral("Alíquotas da NFS-e"));
    resize(f_twips_px(9600), f_twips_px(6000));
    auto* principal = new QVBoxLayout(this);
    principal->addWidget(
        new QLabel(QStringLiteral("Cada linha vale a partir do início; município (código IBGE) e "
                                  "serviço (código nacional) vazios valem para todos."),
                   this));
    // The table starts with no rows and six columns whose order carrega and salvar rely on.
    grd_aliquotas_ = nomeia(new QTableWidget(0, 6, this), QStringLiteral("grd_aliquotas"));
    grd_aliquotas_->setHorizontalHeaderLabels({QStringLiteral("Tributo"), QStringLiteral("Município"),
                                               QStringLiteral("Serviço"), QStringLiteral("Início"),
                                               QStringLiteral("Alíquota %"), QStringLiteral("Mínimo R$")});
    grd_aliquotas_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // Whole-row selection keeps currentRow() meaningful for excluir.
    grd_aliquotas_->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Stretch factor 1 gives the table all the extra height when the window grows.
    principal->addWidget(grd_aliquotas_, 1);
    auto* baixo = new QHBoxLayout;
    cmd_incluir_ = botao(this, QStringLiteral("cmd_incluir"), QStringLiteral("incluir linha"));
    baixo->addWidget(cmd_incluir_);
    // botoes_gravacao supplies the excluir, salvar and sair buttons that liga later connects.
    botoes_gravacao(this, baixo, cmd_excluir_, cmd_salvar_, cmd_sair_);
    principal->addLayout(baixo);
}
