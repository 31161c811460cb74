// Tela menu: montagem e posição dos controles (figuras, colunas de botões, pendências, faixas
// de andamento e impressão, quadro de acesso), sem ligações nem dados.
#include "access/telas/QXFrmMenu.h"

#include "access/telas/QXFrmMenu_medidas.h"
#include "access/telas/QuadroAcesso.h"
#include "access/telas/calendario_tela.h"
#include "access/telas/figuras_menu.h"
#include "ui/dica_grid.h"
#include "ui/kit_tela.h"

#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

using namespace medida_menu;

namespace {
// Column buttons start hidden with the normal style and never take focus. mostra_coluna and
// mostra_segunda give them text and geometry.
QPushButton* botao_coluna(QWidget* pai, const QString& nome) {
    auto* b = botao(pai, nome, QString());
    b->setStyleSheet(QString::fromLatin1(NORMAL));
    b->setFocusPolicy(Qt::NoFocus);
    b->hide();
    return b;
}

QPushButton* botao_x(QWidget* pai, const QString& nome) {
    auto* b = botao(pai, nome, QStringLiteral("X"));
    // The X buttons that close the pending lists are fixed at 18×18 px and take no focus.
    b->setFixedSize(18, 18);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}
} // namespace

void QXFrmMenu::monta() {
    setObjectName(QStringLiteral("QXFrmMenu"));
    setWindowTitle(QStringLiteral("Menu"));
    setAutoFillBackground(true);
    // A ordem de criação é a do empilhamento: o quadro de acesso fica por cima de tudo.
    monta_figuras();
    monta_pendencias();
    monta_faixas();
    monta_acesso();
}

void QXFrmMenu::monta_acesso() {
    frm_fundo_acesso_ = new QuadroAcesso(this);
}

void QXFrmMenu::monta_figuras() {
    for (int g = 0; g < FIGURAS_MENU; ++g) {
        // Each figure loads the image named in FIGURAS, at a size of 900 twips, and is named
        // Picture1_ plus its index.
        auto* f = nomeia(new BotaoFigura(QString::fromLatin1(FIGURAS[g]), QString(), this, px(FIGURA)),
                         QStringLiteral("Picture1_") + QString::number(g));
        f->setToolButtonStyle(Qt::ToolButtonIconOnly);
        figuras_[g] = f;
    }
    picturesair_ = nomeia(new BotaoFigura(QStringLiteral("sair"), QString(), this, px(FIGURA)),
                          QStringLiteral("Picturesair"));
    picturesair_->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // One label more than there are figures: the last one, left-aligned, is the "Sair" legend.
    for (int i = 0; i <= FIGURAS_MENU; ++i) {
        auto* l =
            rotulo(this, QStringLiteral("Labpic_") + QString::number(i), QString::fromUtf8(LEGENDAS[i]));
        l->setAlignment(i == FIGURAS_MENU ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
        // The label fills its own background, so aplica_cor can tint it through the palette.
        l->setAutoFillBackground(true);
        labpic_[i] = l;
    }
    cmd_sair_ = botao(this, QStringLiteral("cmd_sair"), QStringLiteral("Sair"));
    cmd_sair_->hide();
    for (int i = 0; i < ENTRADAS_MENU; ++i)
        b_[i] = botao_coluna(this, QStringLiteral("b_") + QString::number(i));
    for (int j = 0; j < static_cast<int>(s_.size()); ++j)
        s_[j] = botao_coluna(this, QStringLiteral("s_") + QString::number(j));
}

void QXFrmMenu::monta_pendencias() {
    // The calendar stays hidden until a login allows it.
    calendario_ = new CalendarioMenu(this);
    calendario_->hide();
    auto lista = [this](const QString& nome) {
        auto* l = nomeia(new QListWidget(this), nome);
        l->setFocusPolicy(Qt::NoFocus);
        l->setFixedWidth(px(LARGURA_LISTA));
        return l;
    };
    lis_sem_boleto_ = lista(QStringLiteral("lis_sem_boleto"));
    lis_sem_boleto_->setFixedHeight(px(ALTURA_SEM_BOLETO));
    lis_ocorrencias_ = lista(QStringLiteral("lis_ocorrencias"));
    // The occurrences list starts at step 0, 270 twips high. posiciona_rodape resizes it to the
    // current step.
    lis_ocorrencias_->setFixedHeight(px(ALTURAS_OCORRENCIAS[0]));
    lis_solicitacoes_ = lista(QStringLiteral("lis_solicitacoes"));
    // The requests list and its X button are created hidden, and nothing here shows them.
    lis_solicitacoes_->hide();
    x_sem_boleto_ = botao_x(this, QStringLiteral("cmd_x_sem_boleto"));
    x_ocorrencias_ = botao_x(this, QStringLiteral("cmd_x_ocorrencias"));
    x_solicitacoes_ = botao_x(this, QStringLiteral("cmd_x_solicitacoes"));
    x_solicitacoes_->hide();
}

void QXFrmMenu::monta_faixas() {
    lab_click_grid_ = rotulo(this, QStringLiteral("lab_click_grid"), QString::fromUtf8(DICA_GRID));
    QFont f = lab_click_grid_->font();
    f.setBold(true);
    lab_click_grid_->setFont(f);
    lab_click_grid_->setStyleSheet(QStringLiteral("color: #000080;"));
    lab_click_grid_->hide();
    lab_log_ =
        rotulo(this, QStringLiteral("lab_log"), QStringLiteral("Existem dados no arquivo de log de erros "));
    lab_log_->setFont(f);
    lab_log_->setStyleSheet(QStringLiteral("color: #C00000;"));
    // Sized now so that its width is known when it is centered.
    lab_log_->adjustSize();
    lab_log_->hide();

    fra_andamento_ = nomeia(new QFrame(this), QStringLiteral("fra_andamento"));
    fra_andamento_->setFrameShape(QFrame::Box);
    fra_andamento_->setAutoFillBackground(true);
    // The progress frame is fixed at 6000 × 500 twips.
    fra_andamento_->setFixedSize(px(LARGURA_ANDAMENTO), px(ALTURA_ANDAMENTO));
    lab_andamento_ = rotulo(fra_andamento_, QStringLiteral("lab_andamento"), QStringLiteral("Aguarde..."));
    barra_andamento_ = nomeia(new QFrame(fra_andamento_), QStringLiteral("barra_andamento"));
    barra_andamento_->setAutoFillBackground(true);
    QPalette pal = barra_andamento_->palette();
    pal.setColor(QPalette::Window, QColor(0, 0, 160));
    barra_andamento_->setPalette(pal);
    // The bar starts with no width and a third of the frame's height. The progress handlers in
    // liga set its width.
    barra_andamento_->setFixedSize(0, px(ALTURA_ANDAMENTO) / 3);
    auto* v = new QVBoxLayout(fra_andamento_);
    v->setContentsMargins(0, 2, 0, 0);
    v->setSpacing(1);
    v->addWidget(lab_andamento_);
    // Left alignment makes the bar grow from the left edge as its fixed width increases.
    v->addWidget(barra_andamento_, 0, Qt::AlignLeft);
    fra_andamento_->hide();

    fra_impressao_ =
        quadro(this, QStringLiteral("fra_impressao"), QStringLiteral("Aguarde o processamento..."));
    fra_impressao_->setAutoFillBackground(true);
    prg_impressao_ = nomeia(new QProgressBar(fra_impressao_), QStringLiteral("prg_impressao"));
    auto* vi = new QVBoxLayout(fra_impressao_);
    vi->addWidget(prg_impressao_);
    // The width is fixed, and adjustSize then sets only the height around the progress bar.
    fra_impressao_->setFixedWidth(px(LARGURA_ANDAMENTO));
    fra_impressao_->adjustSize();
    fra_impressao_->hide();
}

void QXFrmMenu::posiciona_figuras() {
    std::array<int, FIGURAS_MENU> larguras;
    larguras.fill(FIGURA);
    // Every figure is 900 twips wide. The returned positions also include index FIGURAS_MENU,
    // which is used for "Sair".
    const PosicaoFiguras p = f_posicoes_figuras(f_px_twips(width()), larguras, FIGURA);
    // 300 twips: the 1500-twip legend overhangs the 900-twip figure by that much on each side. A
    // figure at 1000 gets its legend at 710.
    const int sobra = (LARGURA_LEGENDA - FIGURA) / 2;
    for (int g = 0; g < FIGURAS_MENU; ++g) {
        figuras_[g]->setGeometry(px(p.esquerda[g]), px(TOPO_FIGURAS), px(FIGURA), px(FIGURA));
        labpic_[g]->setGeometry(px(p.esquerda[g] + 10 - sobra), px(TOPO_FIGURAS + FIGURA),
                                px(LARGURA_LEGENDA), px(ALTURA_LEGENDA));
    }
    const int esquerda_sair = p.esquerda[FIGURAS_MENU];
    // "Sair" sits 930 twips below the top of the figure row, at 1230 twips.
    const int topo_sair = TOPO_FIGURAS + DESCIDA_SAIR;
    picturesair_->setGeometry(px(esquerda_sair), px(topo_sair), px(FIGURA), px(FIGURA));
    labpic_[FIGURAS_MENU]->setGeometry(px(esquerda_sair + 10), px(topo_sair + FIGURA), px(FIGURA),
                                       px(ALTURA_LEGENDA));
    // The "Sair" button goes under the "Sair" legend (1230 + 900 + 255 twips), shifted 50 twips
    // left and 60 twips taller than a row.
    cmd_sair_->setGeometry(px(esquerda_sair - 50), px(topo_sair + FIGURA + ALTURA_LEGENDA), px(FIGURA),
                           px(ALTURA_BOTAO + 60));
    // The error-log marker is centered at 3030 twips from the top, below the "Sair" figure.
    lab_log_->move((width() - lab_log_->width()) / 2, px(TOPO_FIGURAS + FIGURA + DESCIDA_SAIR + 900));
}

void QXFrmMenu::posiciona_rodape() {
    // The bottom widgets share a baseline 200 twips above the bottom edge.
    const int baixo = height() - px(200);
    calendario_->move(width() - px(200) - calendario_->width(), baixo - calendario_->height());
    // The height follows passo_ocorrencias_, which ciclo_ocorrencias keeps between 0 and 3.
    const int altura = px(ALTURAS_OCORRENCIAS[passo_ocorrencias_]);
    lis_ocorrencias_->setFixedHeight(altura);
    // The occurrences list ends 400 twips left of the calendar, with its X button just past its
    // right edge.
    const int direita = calendario_->x() - px(400);
    lis_ocorrencias_->move(direita - lis_ocorrencias_->width(), baixo - altura);
    x_ocorrencias_->move(direita, lis_ocorrencias_->y());
    lis_sem_boleto_->move(px(200), baixo - lis_sem_boleto_->height());
    x_sem_boleto_->move(lis_sem_boleto_->geometry().right() + 1, lis_sem_boleto_->y());
    // The requests list sits 3630 twips from the top, under the error-log marker.
    lis_solicitacoes_->move(px(200), px(TOPO_FIGURAS + FIGURA + DESCIDA_SAIR + 1500));
    x_solicitacoes_->move(lis_solicitacoes_->geometry().right() + 1, lis_solicitacoes_->y());
    // The progress frame is centered horizontally, 90 twips above the bottom. The print frame is
    // centered on both axes.
    fra_andamento_->move((width() - fra_andamento_->width()) / 2,
                         height() - px(90) - fra_andamento_->height());
    fra_impressao_->move((width() - fra_impressao_->width()) / 2, (height() - fra_impressao_->height()) / 2);
}

QWidget* QXFrmMenu::monta_tela_indisponivel(const QString& nome, const QString& legenda) {
    auto* tela = nomeia(new QWidget, nome);
    QString titulo = legenda;
    // The "»" marker is removed. An empty or blank legend falls back to the screen name for the
    // title.
    titulo.remove(QStringLiteral("»"));
    tela->setWindowTitle(titulo.trimmed().isEmpty() ? nome : titulo.trimmed());
    auto* v = new QVBoxLayout(tela);
    v->addWidget(new QLabel(QStringLiteral("Esta tela ainda não está disponível."), tela));
    // The placeholder is created without a parent. abre_tela hands it to the MDI area.
    tela->resize(px(5000), px(1500));
    return tela;
}
