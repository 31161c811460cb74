// Cadastro de Nota Fiscal de produtos: montagem da tela e das células da imagem do formulário.
#include "invoices/telas/FINNota.h"

#include "invoices/telas/imagem_nota.h"
#include "ui/kit_tela.h"
#include "ui/twips.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {
// Size of the form image in twips, the same unit used for the "S" button positions and the frame
// position below; f_twips_px turns it into pixels.
constexpr int LARGURA_NOTA = 11470, ALTURA_NOTA = 16668;

// Payment terms listed in the desdobramento list, in this order; item 0 is checked at the end of
// monta(), so a new screen starts with the first term selected.
const QString OPCOES[4] = {QStringLiteral("a vista"), QStringLiteral("prazo 30 dias"),
                           QStringLiteral("prazo 45 dias"), QStringLiteral("prazo 60 dias")};
} // namespace

void FINNota::monta() {
    setObjectName(QStringLiteral("FINNota"));
    setWindowTitle(QStringLiteral("Cadastro de Nota Fiscal"));
    // The window is the form's pixel width plus 40, capped at 1300 pixels; the height starts at
    // 700 and the scroll area shows the rest of the form.
    resize(std::min(f_twips_px(LARGURA_NOTA) + 40, 1300), 700);

    auto* fra_carregar = new QGroupBox(QStringLiteral("Carregar Nota Fiscal"), this);
    auto* lc = new QHBoxLayout(fra_carregar);
    lc->addWidget(new QLabel(QStringLiteral("Número da Nota :"), this));
    txt_nota_ = caixa_texto(this, QStringLiteral("txt_nota"), 10);
    lc->addWidget(txt_nota_);
    cmd_carregar_ = botao(this, QStringLiteral("cmd_carregar"), QStringLiteral("carregar"));
    cmd_volta_ = botao(this, QStringLiteral("cmd_volta"), QStringLiteral("<"));
    cmd_vai_ = botao(this, QStringLiteral("cmd_vai"), QStringLiteral(">"));
    lc->addWidget(cmd_carregar_);
    lc->addWidget(cmd_volta_);
    lc->addWidget(cmd_vai_);
    auto* fra_tipo = new QGroupBox(QStringLiteral("Tipo da Nota"), this);
    auto* lt = new QHBoxLayout(fra_tipo);
    opt_saida_ = opcao(fra_tipo, QStringLiteral("opt_tipo_0"), QStringLiteral("Saida"));
    opt_entrada_ = opcao(fra_tipo, QStringLiteral("opt_tipo_1"), QStringLiteral("Entrada"));
    opt_saida_->setChecked(true);
    lt->addWidget(opt_saida_);
    lt->addWidget(opt_entrada_);
    fra_carregada_ = quadro(this, QStringLiteral("fra_carregada"), QStringLiteral("Nota Fiscal Carregada"));
    auto* lg = new QHBoxLayout(fra_carregada_);
    lab_status_ = rotulo(this, QStringLiteral("lab_status"));
    cmd_imprimir_ = botao(this, QStringLiteral("cmd_imprimir"), QStringLiteral("Imprimir"));
    cmd_salvar_ = botao(this, QStringLiteral("cmd_salvar"), QStringLiteral("salvar"));
    lg->addWidget(lab_status_);
    lg->addWidget(cmd_imprimir_);
    lg->addWidget(cmd_salvar_);
    auto* topo = new QHBoxLayout;
    topo->addWidget(fra_carregar);
    topo->addWidget(fra_tipo);
    topo->addWidget(fra_carregada_, 1);

    // The image gets a callback that builds the fixed parts from emitente_ at the time it is
    // called, not from the values present now.
    imagem_ = nomeia(new ImagemNota(
                         LARGURA_NOTA, ALTURA_NOTA,
                         [this] { return f_fixos_nota(emitente_[0], emitente_[1], emitente_[2]); }, this),
                     QStringLiteral("fra_nota"));
    const double s = ImagemNota::escala();
    // The vector is sized to every cell index first. Cells with a negative indice are skipped, so
    // any slot without a cell stays null, and caixa() returns null for it.
    caixas_.resize(cel::TOTAL_CELULAS);
    for (const CelulaNota& c : f_celulas_nota()) {
        if (c.indice < 0) continue;
        auto* x = caixa_texto(imagem_, QStringLiteral("cel_%1").arg(c.indice));
        x->setFrame(false);
        // Cell positions are scaled from form units by ImagemNota::escala(). Each box is at least
        // 10 by 16 pixels, so a cell whose scaled width rounds to 5 is still 10 wide.
        x->setGeometry(qRound(c.x * s), qRound(c.y * s), std::max(qRound(c.largura * s), 10),
                       std::max(qRound(c.altura * s), 16));
        x->setAlignment((c.direita ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
        // Locked cells show their text but cannot be typed into.
        x->setReadOnly(c.travada);
        // The transparent background lets the form drawing under each box show through.
        x->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; }"));
        caixas_[c.indice] = x;
    }
    QFont numero(QStringLiteral("MS Sans Serif"));
    numero.setPointSizeF(13.5);
    numero.setBold(true);
    // These two slots must have been filled by the loop above; the note number is shown in a
    // larger bold font.
    caixas_[cel::NUMERO1]->setFont(numero);
    caixas_[cel::NUMERO2]->setFont(numero);
    cbo_ = combo(imagem_, QStringLiteral("cbo"));
    cbo_->hide();
    // Botões "S" da imagem: cliente, transportador e desdobramento.
    const auto botao_s = [this](const QString& nome, int x, int y) {
        // Each "S" button is 240 by 285 twips, placed at the given twips position on the image.
        QPushButton* b = botao(imagem_, nome, QStringLiteral("S"));
        b->setGeometry(f_twips_px(x), f_twips_px(y), f_twips_px(240), f_twips_px(285));
        return b;
    };
    cmd_cliente_cons_ = botao_s(QStringLiteral("cmd_cliente_cons"), 60, 2550);
    cmd_trans_cons_ = botao_s(QStringLiteral("cmd_trans_cons"), 30, 11310);
    cmd_duplicata_con_ = botao_s(QStringLiteral("cmd_duplicata_con"), 1100, 4230);
    fra_desdobramento_ =
        quadro(imagem_, QStringLiteral("fra_desdobramento"), QStringLiteral("Selecionar Desdobramento"));
    auto* ld = new QVBoxLayout(fra_desdobramento_);
    lst_desdobramento_ = nomeia(new QListWidget(fra_desdobramento_), QStringLiteral("lst_desdobramento"));
    for (const QString& o : OPCOES) {
        auto* item = new QListWidgetItem(o, lst_desdobramento_);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    cmd_fechar_desdobramento_ =
        botao(fra_desdobramento_, QStringLiteral("cmd_fechar_desdobramento"), QStringLiteral("Fechar"));
    ld->addWidget(lst_desdobramento_);
    ld->addWidget(cmd_fechar_desdobramento_);
    // The position is given in twips, but the 220 by 170 size is in pixels.
    fra_desdobramento_->setGeometry(f_twips_px(1400), f_twips_px(3900), 220, 170);
    fra_desdobramento_->hide();
    lst_desdobramento_->item(0)->setCheckState(Qt::Checked);

    rolagem_ = new QScrollArea(this);
    rolagem_->setWidget(imagem_);
    auto* principal = new QVBoxLayout(this);
    principal->addLayout(topo);
    principal->addWidget(rolagem_, 1);
    // Both the loaded-note group and the image start disabled, so status, print, save and every
    // cell are unusable right after construction.
    fra_carregada_->setEnabled(false);
    imagem_->setEnabled(false);
}
