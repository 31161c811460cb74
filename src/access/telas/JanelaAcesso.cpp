/*
 * Shows the login frame (QuadroAcesso) in a fixed-size window centred on the primary screen, and
 * forwards the frame's "entrar" and "sair" signals to this window. Entering asks the frame to
 * check the credentials. The result either ends the program, emits aceito with the user's access
 * group, or leaves things as they are. Both the "sair" path and the window's close event ask for
 * exit confirmation, set g_encerrando and close the database connection when the session says it
 * is connected. Only fecha then calls encerra_programa.
 */
#include "access/telas/JanelaAcesso.h"

#include "access/telas/QuadroAcesso.h"
#include "base/encerramento.h"
#include "base/globais.h"
#include "db/conexao.h"
#include "ui/tela_base.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>

JanelaAcesso::JanelaAcesso(QWidget* pai) : QWidget(pai) {
    setObjectName(QStringLiteral("JanelaAcesso"));
    setWindowTitle(QStringLiteral("QUANTARA - Gestão Financeira - www.quantara.com.br"));
    quadro_ = new QuadroAcesso(this);
    quadro_->show();
    auto* v = new QVBoxLayout(this);
    // A janela acompanha o quadro (o lembrete da senha o faz crescer).
    v->setSizeConstraint(QLayout::SetFixedSize);
    v->addWidget(quadro_);

    connect(quadro_, &QuadroAcesso::entrar, this, &JanelaAcesso::entrar);
    connect(quadro_, &QuadroAcesso::sair, this, &JanelaAcesso::fecha);

    // No meio da tela, com o foco no código.
    adjustSize();
    if (const QScreen* s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
    quadro_->foca_codigo();
}

int JanelaAcesso::tentativas() const {
    return quadro_->tentativas();
}

void JanelaAcesso::entrar() {
    switch (quadro_->confere()) {
    // The frame decides the outcome. Encerra goes through fecha, so the exit question is still
    // asked.
    case EntradaAcesso::Encerra:
        fecha();
        break;
    case EntradaAcesso::Aceita:
        // The password box is cleared before the signal goes out, so it is already empty whatever
        // the receiver does with this window.
        quadro_->limpa_senha();
        Q_EMIT aceito(quadro_->grupo_acesso());
        break;
    // Fica needs no action here; the frame keeps its own state and messages.
    case EntradaAcesso::Fica:
        break;
    }
}

void JanelaAcesso::fecha() {
    if (!f_confirma_saida_programa()) return;
    g_encerrando = QStringLiteral("sim");
    if (sessao().conectado == QLatin1String("sim")) fecha_conexao();
    encerra_programa(0);
}

// Unlike fecha, this path does not call encerra_programa. Accepting the event only lets the window
// close. Ignoring it keeps the window and the session open.
void JanelaAcesso::closeEvent(QCloseEvent* e) {
    if (!f_confirma_saida_programa()) {
        e->ignore();
        return;
    }
    g_encerrando = QStringLiteral("sim");
    if (sessao().conectado == QLatin1String("sim")) fecha_conexao();
    e->accept();
}
