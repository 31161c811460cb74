// Solicitação de Emissão: montagem dos controles (sem ligações nem dados).
#include "collection/telas/FINSolicitacao.h"

#include "ui/kit_tela.h"
#include "ui/tabulex.h"
#include "ui/twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
// Row capacity of the grid; prepara below receives one more than this value.
constexpr int LINHAS = 100;

// Painel que se arrasta com o mouse.
class PainelArrastavel : public QFrame {
  public:
    using QFrame::QFrame;

  protected:
    // Stores the press point in the panel's own coordinates, so the move handler can keep that
    // point under the cursor while dragging.
    void mousePressEvent(QMouseEvent* e) override { inicio_ = e->position().toPoint(); }
    void mouseMoveEvent(QMouseEvent* e) override {
        // Only drags while the left button is held; mapToParent adds the cursor offset since the
        // press to the panel's position. For example, at pos (100,50), pressed at (10,5) and now
        // at (30,25), the panel moves to (120,70), a shift of (20,20).
        if (e->buttons() & Qt::LeftButton) move(mapToParent(e->position().toPoint() - inicio_));
    }

  private:
    QPoint inicio_;
};

} // namespace

// Only creates and places widgets here; liga() makes the signal connections, so every pointer it
// uses must already be set by this method.
void FINSolicitacao::monta() {
    setObjectName(QStringLiteral("FINSolicitacao"));
    setWindowTitle(QStringLiteral("Solicitação de Emissão"));
    // The window size is written in twips and turned into pixels by f_twips_px.
    resize(f_twips_px(11610), f_twips_px(4890));

    cbo_filtro_ = combo(this, QStringLiteral("cbo_filtro"));
    cbo_filtro_->addItems({QStringLiteral("Data da Solicitação"), QStringLiteral("Data de Vencimento")});
    txt_inicio_ = caixa_texto(this, QStringLiteral("txt_tb06_data_vencimento"), TAMANHO_DATA);
    txt_fim_ = caixa_texto(this, QStringLiteral("txt_tb06_data_vencimento_fim"), TAMANHO_DATA);
    cmd_carregar_ = botao(this, QStringLiteral("cmd_carregar"), QStringLiteral("carregar"));
    cmd_carregar_->setDefault(true);
    chk_ja_atendidas_ =
        marca(this, QStringLiteral("chk_ja_atendidas"), QStringLiteral("Carregar as já atendidas"));
    opt_boleto_ = opcao(this, QStringLiteral("opt_emissao_0"), QStringLiteral("Boleto"));
    opt_nf_ = opcao(this, QStringLiteral("opt_emissao_1"), QStringLiteral("NF"));
    lab_data_nova_nf_ =
        rotulo(this, QStringLiteral("lab_data_nova_nf"), QStringLiteral("Data da Emissão da NF´s:"));
    txt_data_nova_nf_ = caixa_texto(this, QStringLiteral("txt_data_nova_nf"), TAMANHO_DATA);
    // The NF emission date label and box start hidden, and monta never shows them.
    lab_data_nova_nf_->hide();
    txt_data_nova_nf_->hide();

    auto* topo = new QHBoxLayout;
    topo->addWidget(cbo_filtro_);
    topo->addWidget(new QLabel(QStringLiteral("Data vencimento:"), this));
    topo->addWidget(txt_inicio_);
    topo->addWidget(new QLabel(QStringLiteral("até"), this));
    topo->addWidget(txt_fim_);
    topo->addWidget(cmd_carregar_);
    topo->addWidget(chk_ja_atendidas_);
    auto* tipo_box = nomeia(new QFrame(this), QStringLiteral("fra_tipo"));
    tipo_box->setToolTip(QStringLiteral("Tipo de Solicitação"));
    auto* tl = new QHBoxLayout(tipo_box);
    tl->setContentsMargins(0, 0, 0, 0);
    tl->addWidget(new QLabel(QStringLiteral("Tipo de Solicitação:"), tipo_box));
    tl->addWidget(opt_boleto_);
    tl->addWidget(opt_nf_);
    topo->addWidget(tipo_box);
    topo->addWidget(lab_data_nova_nf_);
    topo->addWidget(txt_data_nova_nf_);
    topo->addStretch();

    grade_ = nomeia(new tabulex(this), QStringLiteral("tabulex1"));
    // Nine columns in all; the last one, a mark column, must stay at index COL_SELECIONAR (8),
    // because the loop below and the header depend on that index.
    grade_->prepara(LINHAS + 1, {ColunaTabulex(QStringLiteral("Data Lançamento"), 1507),
                                 ColunaTabulex(QStringLiteral("Seq"), 566),
                                 ColunaTabulex(QStringLiteral("Conta-Mnemonico"), 1700),
                                 ColunaTabulex(QStringLiteral("Nosso número"), 1600),
                                 ColunaTabulex(QStringLiteral("Boleto Sol."), 1100),
                                 ColunaTabulex(QStringLiteral("Boleto Aten."), 1100),
                                 ColunaTabulex(QStringLiteral("NF Sol."), 1105),
                                 ColunaTabulex(QStringLiteral("NF Aten."), 1100),
                                 ColunaTabulex(QStringLiteral("Selecionar"), 880, 1, TipoColuna::Marca)});
    // A double click on a row does not remove it from the grid.
    grade_->set_remove_com_duplo_clique(false);
    // Covers columns 0 to 7, so every column except the selection mark is read-only, and only the
    // mark can be changed by the user; column 2 (Conta-Mnemonico) keeps the default alignment.
    for (int c = 0; c < COL_SELECIONAR; ++c) {
        grade_->set_somente_leitura(c, true);
        if (c != 2) grade_->set_alinhamento(c, Qt::AlignCenter);
    }

    chk_excluir_ =
        marca(this, QStringLiteral("chk_excluir"), QStringLiteral("Excluir os lançamentos selecionadas"));
    chk_nao_emite_ = marca(this, QStringLiteral("chk_nao_emite"),
                           QStringLiteral("Gravar os dados do boleto mas não emitir na impressora"));
    chk_email_ = marca(this, QStringLiteral("chk_email"), QStringLiteral("Enviar por e-mail"));
    chk_seleciona_ = marca(this, QStringLiteral("chk_seleciona_nosso_numero"),
                           QStringLiteral("Procurar por um Nosso Número p/a conta selecionada"));
    cmd_salvar_ = botao(this, QStringLiteral("cmd_salvar"), QStringLiteral("Emitir"));
    cmd_sair_ = botao(this, QStringLiteral("cmd_sair"), QStringLiteral("sair"));
    auto* baixo = new QHBoxLayout;
    auto* marcas = new QVBoxLayout;
    marcas->addWidget(chk_excluir_);
    marcas->addWidget(chk_nao_emite_);
    marcas->addWidget(chk_email_);
    marcas->addWidget(chk_seleciona_);
    baixo->addLayout(marcas);
    baixo->addStretch();
    baixo->addWidget(cmd_salvar_);
    baixo->addWidget(cmd_sair_);

    // The grid gets stretch factor 1, so it takes any extra height while the top and bottom bars
    // keep their natural size.
    auto* l = new QVBoxLayout(this);
    l->addLayout(topo);
    l->addWidget(grade_, 1);
    l->addLayout(baixo);

    // The panel is a child of the screen but is not placed in any layout, so it floats over the
    // other controls, can be dragged, and starts hidden.
    fra_lis_ = nomeia(new PainelArrastavel(this), QStringLiteral("fra_lis"));
    fra_lis_->setFrameShape(QFrame::Box);
    fra_lis_->setAutoFillBackground(true);
    auto* pl = new QVBoxLayout(fra_lis_);
    pl->addWidget(new QLabel(QStringLiteral("Seleciona Nosso Número"), fra_lis_));
    lis_nosso_ = nomeia(new QListWidget(fra_lis_), QStringLiteral("lis_nosso"));
    pl->addWidget(lis_nosso_);
    cmd_voltar_ = botao(fra_lis_, QStringLiteral("cmd_voltar"), QStringLiteral("Voltar"));
    pl->addWidget(cmd_voltar_);
    fra_lis_->hide();
}
