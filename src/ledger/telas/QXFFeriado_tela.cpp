// Cadastro de Feriados do Sistema: montagem dos controles (sem ligações nem dados).
#include "ledger/telas/QXFFeriado.h"

#include "ui/kit_tela.h"
#include "ui/twips.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {
// Month titles in the same 0–11 order as the rows of celulas_.
const char* const MESES[12] = {"Janeiro", "Fevereiro", "Março",    "Abril",   "Maio",     "Junho",
                               "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};

// Caixa só de leitura, em cinza, do nome da empresa ou da filial.
QLineEdit* caixa_nome(QWidget* pai, const QString& nome) {
    // Read-only gray fields that show the name for the chosen company or branch code.
    auto* t = caixa_texto(pai, nome);
    t->setReadOnly(true);
    QPalette p = t->palette();
    p.setColor(QPalette::Base, QColor(0xC0, 0xC0, 0xC0));
    t->setPalette(p);
    return t;
}
} // namespace

void QXFFeriado::monta() {
    setObjectName(QStringLiteral("QXFFeriado"));
    setWindowTitle(QStringLiteral("Cadastro de Feriados do Sistema"));
    resize(f_twips_px(7260), f_twips_px(6810));

    auto* topo = new QGridLayout;
    topo->addWidget(new QLabel(QStringLiteral("Empresa : "), this), 0, 0);
    cbo_empresa_ = combo(this, QStringLiteral("cbo_tb_empresa_codigo"));
    topo->addWidget(cbo_empresa_, 0, 1);
    txt_empresa_nome_ = caixa_nome(this, QStringLiteral("txt_tb_empresa_nome"));
    topo->addWidget(txt_empresa_nome_, 0, 2);
    topo->addWidget(new QLabel(QStringLiteral("F i l i a l : "), this), 1, 0);
    cbo_filial_ = combo(this, QStringLiteral("cbo_tb_filial_codigo"));
    topo->addWidget(cbo_filial_, 1, 1);
    txt_filial_nome_ = caixa_nome(this, QStringLiteral("txt_tb_filial_nome"));
    topo->addWidget(txt_filial_nome_, 1, 2);
    topo->addWidget(new QLabel(QStringLiteral("Ano:"), this), 0, 3);
    txt_ano_ = caixa_texto(this, QStringLiteral("txt_ano"), 4);
    txt_ano_->setFixedWidth(f_twips_px(700));
    topo->addWidget(txt_ano_, 0, 4);
    hscroll_ = nomeia(new QScrollBar(Qt::Horizontal, this), QStringLiteral("HScroll1"));
    // The bar covers years 1 to 9999, and single and page steps of 1 make each click move exactly
    // one year.
    hscroll_->setRange(1, 9999);
    hscroll_->setSingleStep(1);
    hscroll_->setPageStep(1);
    hscroll_->setFixedWidth(f_twips_px(500));
    topo->addWidget(hscroll_, 0, 5);
    cmd_nacionais_ =
        botao(this, QStringLiteral("cmd_feriados_nacionais"), QStringLiteral("Feriados nacionais"),
              QStringLiteral("Inclui os feriados nacionais do ano para todas as empresas"));
    // The button spans row 1, columns 3 to 5, under the year controls.
    topo->addWidget(cmd_nacionais_, 1, 3, 1, 3);

    auto* meses = monta_meses();

    auto* rodape = new QHBoxLayout;
    rodape->addWidget(new QLabel(QStringLiteral("Observações : "), this));
    txt_obs_ = caixa_texto(this, QStringLiteral("txt_obs"), 30);
    rodape->addWidget(txt_obs_);

    // Top controls, then the twelve months, then the observations footer.
    auto* principal = new QVBoxLayout(this);
    principal->addLayout(topo);
    principal->addLayout(meses);
    principal->addLayout(rodape);
}

QGridLayout* QXFFeriado::monta_meses() {
    // Doze quadros de mês, quatro por linha; cada um com o cabeçalho e 37 células de dia.
    auto* meses = new QGridLayout;
    meses->setSpacing(2);
    // liga and pinta index celulas_[m][i] directly, so this sizing and the 37 appends per month
    // must happen before either runs.
    celulas_.resize(12);
    for (int m = 0; m < 12; ++m) {
        auto* frame = quadro(this, QStringLiteral("frame1(%1)").arg(m), QString::fromUtf8(MESES[m]));
        auto* g = new QGridLayout(frame);
        g->setSpacing(1);
        g->setContentsMargins(2, 2, 2, 2);
        // Header letters run from Sunday to Saturday, matching the Sunday-first columns that pinta
        // uses.
        auto* cab = new QLabel(QStringLiteral("D   S   T  Q  Q   S   S "), frame);
        g->addWidget(cab, 0, 0, 1, 7);
        for (int i = 0; i < 37; ++i) {
            auto* c = nomeia(new CelulaDia(frame), QStringLiteral("lb%1(%2)").arg(m).arg(i));
            c->setAlignment(Qt::AlignCenter);
            // Auto-fill must be on for the palette Window colour set in pinta to be drawn.
            c->setAutoFillBackground(true);
            // Dias de dois dígitos não se encostam.
            c->setMinimumWidth(f_twips_px(300));
            // Row 0 holds the header, so cell i goes to row 1 + i / 7, column i % 7; e.g. cell 36
            // lands in row 6, column 1.
            g->addWidget(c, 1 + i / 7, i % 7);
            celulas_[m].append(c);
        }
        // Four months per row: month index 5 (Junho) goes to row 1, column 1.
        meses->addWidget(frame, m / 4, m % 4);
    }
    return meses;
}
