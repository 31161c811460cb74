// Tela "Alterar senha / contato": montagem dos quadros de senha e contato; ligações e ações em
// QXFUsuarioCentroCusto.cpp.
#include "access/telas/QXFUsuarioCentroCusto.h"

#include "access/telas/figuras_menu.h"
#include "ui/kit_tela.h"
#include "ui/twips.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {
// MAXIMO is the shared length limit for all five boxes on this screen.
constexpr int MAXIMO = 50;

// Every box is built through caixa_texto with MAXIMO. Passing senha=true also switches it to
// password echo, so typed passwords are never shown.
QLineEdit* caixa(QWidget* pai, const QString& nome, bool senha = false) {
    auto* c = caixa_texto(pai, nome, MAXIMO);
    if (senha) c->setEchoMode(QLineEdit::Password);
    return c;
}
} // namespace

void QXFUsuarioCentroCusto::monta() {
    setObjectName(QStringLiteral("QXFUsuarioCentroCusto"));
    setWindowTitle(QStringLiteral("Alterar senha / contato"));
    // With mouse tracking on, Qt delivers mouseMoveEvent without a button held down, which the
    // help-zone check needs.
    setMouseTracking(true);

    auto* fra_senha = quadro(this, QStringLiteral("fra_senha"), QStringLiteral("Alterar senha"));
    txt_usuario_ = caixa(fra_senha, QStringLiteral("txt_usuario"));
    // The box is read-only because the screen only changes the session user; the constructor fills
    // it.
    txt_usuario_->setReadOnly(true);
    txt_senha1_ = caixa(fra_senha, QStringLiteral("txt_senha1"), true);
    txt_senha2_ = caixa(fra_senha, QStringLiteral("txt_senha2"), true);
    txt_lembrete_ = caixa(fra_senha, QStringLiteral("txt_lembrete"));
    // Labels go in column 0 and boxes in column 1. The reminder hint sits in row 4 under the
    // reminder box.
    auto* g = new QGridLayout(fra_senha);
    g->addWidget(new QLabel(QStringLiteral("Usuário atual :"), fra_senha), 0, 0);
    g->addWidget(txt_usuario_, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Nova senha :"), fra_senha), 1, 0);
    g->addWidget(txt_senha1_, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Confirmação :"), fra_senha), 2, 0);
    g->addWidget(txt_senha2_, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("Lembrete :"), fra_senha), 3, 0);
    g->addWidget(txt_lembrete_, 3, 1);
    g->addWidget(new QLabel(QStringLiteral("(digite uma frase que lembre a senha digitada)"), fra_senha), 4,
                 1);

    auto* fra_contato = quadro(this, QStringLiteral("fra_contato"), QStringLiteral("Alterar Contato"));
    txt_contato_ = caixa(fra_contato, QStringLiteral("txt_contato"));
    auto* gc = new QGridLayout(fra_contato);
    gc->addWidget(new QLabel(QStringLiteral("Contato :"), fra_contato), 0, 0);
    gc->addWidget(txt_contato_, 0, 1);

    cmd_salvar_ = nomeia(new BotaoFigura(QStringLiteral("salvar"), QStringLiteral("salvar"), this),
                         QStringLiteral("cmd_salvar"));
    auto* baixo = new QHBoxLayout;
    baixo->addStretch();
    baixo->addWidget(cmd_salvar_);
    auto* v = new QVBoxLayout(this);
    v->addWidget(fra_senha);
    v->addWidget(fra_contato);
    v->addLayout(baixo);
    // The minimum width is given in twips and converted to pixels.
    setMinimumWidth(f_twips_px(6000));
}
