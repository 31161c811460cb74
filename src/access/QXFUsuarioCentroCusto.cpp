#include "access/QXFUsuarioCentroCusto.h"

#include "ui/twips.h"
#include "access/figuras_menu.h"
#include "access/menu_modelo.h"
#include "ui/ajuda.h"
#include "ui/kit_tela.h"
#include "access/usuario_dados.h"
#include "base/globais.h"
#include "ui/ajuda.h"
#include "base/dialogo.h"
#include "ui/dica_grid.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QScreen>
#include <QVBoxLayout>

namespace {
constexpr int MAXIMO = 50;

QLineEdit* caixa(QWidget* pai, const QString& nome, bool senha = false) {
    auto* c = caixa_texto(pai, nome, MAXIMO);
    if (senha) c->setEchoMode(QLineEdit::Password);
    return c;
}
} // namespace

QXFUsuarioCentroCusto::QXFUsuarioCentroCusto(QWidget* pai) : QWidget(pai) {
    liga_ajuda(this, QStringLiteral("QXFCadacad_Alterar senha contato.htm"));
    setObjectName(QStringLiteral("QXFUsuarioCentroCusto"));
    setWindowTitle(QStringLiteral("Alterar senha / contato"));
    setMouseTracking(true);

    auto* fra_senha = quadro(this, QStringLiteral("fra_senha"), QStringLiteral("Alterar senha"));
    txt_usuario_ = caixa(fra_senha, QStringLiteral("txt_usuario"));
    txt_usuario_->setReadOnly(true);
    txt_usuario_->setText(g_usuario);
    txt_senha1_ = caixa(fra_senha, QStringLiteral("txt_senha1"), true);
    txt_senha2_ = caixa(fra_senha, QStringLiteral("txt_senha2"), true);
    txt_lembrete_ = caixa(fra_senha, QStringLiteral("txt_lembrete"));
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

    cmd_salvar_ = new BotaoFigura(QStringLiteral("salvar"), QStringLiteral("salvar"), this);
    cmd_salvar_->setObjectName(QStringLiteral("cmd_salvar"));
    auto* baixo = new QHBoxLayout;
    baixo->addStretch();
    baixo->addWidget(cmd_salvar_);
    auto* v = new QVBoxLayout(this);
    v->addWidget(fra_senha);
    v->addWidget(fra_contato);
    v->addLayout(baixo);
    setMinimumWidth(f_twips_px(6000));

    QString lembrete, contato;
    const QString erro = le_lembrete_contato(g_usuario, lembrete, contato);
    if (!erro.isEmpty()) mostra_erro_banco(this, erro);
    txt_lembrete_->setText(lembrete);
    txt_contato_->setText(contato);

    connect(cmd_salvar_, &QToolButton::clicked, this, &QXFUsuarioCentroCusto::salvar);
    mostra_dica_grid();
}

bool QXFUsuarioCentroCusto::salvar() {
    using Foco = CriticaMudaSenha::Foco;
    dialogo().cursor_espera(true);
    const CriticaMudaSenha c = f_critica_muda_senha(txt_senha1_->text(), txt_senha2_->text(),
                                                    txt_lembrete_->text(), txt_contato_->text());
    if (!c.ok()) {
        msg_info(c.msg);
        if (c.limpa_senhas) {
            txt_senha1_->clear();
            txt_senha2_->clear();
        }
        if (c.foco == Foco::Senha)
            txt_senha1_->setFocus();
        else if (c.foco == Foco::Lembrete)
            txt_lembrete_->setFocus();
        else if (c.foco == Foco::Contato)
            txt_contato_->setFocus();
        return false;
    }
    const QString erro =
        grava_senha_contato(g_usuario, txt_senha1_->text(), txt_lembrete_->text(), txt_contato_->text());
    if (!erro.isEmpty()) {
        dialogo().cursor_espera(false);
        mostra_erro_banco(this, erro);
        return false;
    }
    txt_senha1_->clear();
    txt_senha2_->clear();
    aguarde_fim();
    cmd_salvar_->restaura();
    if (!g_sair_botao) fecha_tela(this);
    return true;
}

void QXFUsuarioCentroCusto::mouseMoveEvent(QMouseEvent* e) {
    QWidget::mouseMoveEvent(e);
    cmd_salvar_->restaura();
    // Lugar da tela na janela principal (a subjanela, quando há), em twips.
    const QWidget* janela = qobject_cast<QMdiSubWindow*>(parentWidget()) ? parentWidget() : this;
    const QScreen* s = QGuiApplication::primaryScreen();
    const int video = f_px_twips(s ? s->geometry().width() : 1024);
    const bool dentro =
        f_mouse_na_area(f_px_twips(janela->x()), f_px_twips(janela->width()), f_px_twips(janela->y()),
                        f_px_twips(e->position().toPoint().x()), f_px_twips(e->position().toPoint().y()),
                        video) == QLatin1String("sim");
    // Abre uma vez a cada entrada na zona, não a cada movimento do mouse.
    if (dentro && !na_zona_ajuda_) abre_ajuda(QStringLiteral("QXFCadacad_Alterar senha contato.htm"));
    na_zona_ajuda_ = dentro;
}

void QXFUsuarioCentroCusto::closeEvent(QCloseEvent* e) {
    esconde_dica_grid();
    e->accept();
}
