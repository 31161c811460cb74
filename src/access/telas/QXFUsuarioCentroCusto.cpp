// Tela "Alterar senha / contato": ligações e ações; a montagem fica em
// QXFUsuarioCentroCusto_tela.cpp.
#include "access/telas/QXFUsuarioCentroCusto.h"

#include "ui/twips.h"
#include "access/telas/figuras_menu.h"
#include "access/menu_modelo.h"
#include "ui/ajuda.h"
#include "ui/kit_tela.h"
#include "access/usuario_dados.h"
#include "base/globais.h"
#include "base/dialogo.h"
#include "ui/dica_grid.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QScreen>

QXFUsuarioCentroCusto::QXFUsuarioCentroCusto(QWidget* pai) : TelaBase(pai) {
    monta();
    liga();
    // The screen always edits the logged-in user, taken from the session.
    txt_usuario_->setText(sessao().usuario);
    QString lembrete, contato;
    const QString erro = le_lembrete_contato(sessao().usuario, lembrete, contato);
    // A read error is shown, but the boxes are still filled with whatever lembrete and contato
    // hold after the call.
    if (!erro.isEmpty()) mostra_erro_banco(this, erro);
    txt_lembrete_->setText(lembrete);
    txt_contato_->setText(contato);
    mostra_dica_grid();
    // The read-only user box is excluded from change tracking, and all the boxes are filled before
    // vigia_alteracoes is called.
    ignora_alteracoes({txt_usuario_});
    vigia_alteracoes();
}

void QXFUsuarioCentroCusto::liga() {
    liga_ajuda(this, QStringLiteral("QXFCadacad_Alterar senha contato.htm"));
    connect(cmd_salvar_, &QToolButton::clicked, this, &QXFUsuarioCentroCusto::salvar);
}

bool QXFUsuarioCentroCusto::salvar() {
    using Foco = CriticaMudaSenha::Foco;
    dialogo().cursor_espera(true);
    // The check covers both password boxes together with the reminder and the contact. Its result
    // carries the message, whether to clear the passwords, and which box gets the focus.
    const CriticaMudaSenha c = f_critica_muda_senha(txt_senha1_->text(), txt_senha2_->text(),
                                                    txt_lembrete_->text(), txt_contato_->text());
    if (!c.ok()) {
        msg_info(c.msg);
        if (c.limpa_senhas) {
            txt_senha1_->clear();
            txt_senha2_->clear();
        }
        // A focus value other than Senha, Lembrete or Contato leaves the focus where it is.
        if (c.foco == Foco::Senha)
            txt_senha1_->setFocus();
        else if (c.foco == Foco::Lembrete)
            txt_lembrete_->setFocus();
        else if (c.foco == Foco::Contato)
            txt_contato_->setFocus();
        return false;
    }
    // Only txt_senha1_ is written; the confirmation box serves the check alone.
    const QString erro = grava_senha_contato(sessao().usuario, txt_senha1_->text(), txt_lembrete_->text(),
                                             txt_contato_->text());
    if (!erro.isEmpty()) {
        dialogo().cursor_espera(false);
        mostra_erro_banco(this, erro);
        return false;
    }
    // The password boxes are cleared after a successful save, so the typed passwords do not stay
    // in the form.
    txt_senha1_->clear();
    txt_senha2_->clear();
    limpa_alteracoes();
    aguarde_fim();
    cmd_salvar_->restaura();
    if (!g_sair_botao) fecha_tela(this);
    return true;
}

void QXFUsuarioCentroCusto::mouseMoveEvent(QMouseEvent* e) {
    QWidget::mouseMoveEvent(e);
    // restaura is called on every mouse move over the screen.
    cmd_salvar_->restaura();
    // Lugar da tela na janela principal (a subjanela, quando há), em twips.
    const QWidget* janela = qobject_cast<QMdiSubWindow*>(parentWidget()) ? parentWidget() : this;
    const QScreen* s = QGuiApplication::primaryScreen();
    // When there is no primary screen, the screen width falls back to 1024 pixels before the
    // conversion to twips.
    const int video = f_px_twips(s ? s->geometry().width() : 1024);
    const bool dentro =
        f_mouse_na_area(f_px_twips(janela->x()), f_px_twips(janela->width()), f_px_twips(janela->y()),
                        f_px_twips(e->position().toPoint().x()), f_px_twips(e->position().toPoint().y()),
                        video) == QLatin1String("sim");
    // Abre uma vez a cada entrada na zona, não a cada movimento do mouse.
    if (dentro && !na_zona_ajuda_) abre_ajuda(QStringLiteral("QXFCadacad_Alterar senha contato.htm"));
    // The flag is updated on every move, so leaving the zone re-arms the help for the next entry.
    na_zona_ajuda_ = dentro;
}

void QXFUsuarioCentroCusto::closeEvent(QCloseEvent* e) {
    TelaBase::closeEvent(e);
    // The hint is hidden only when the close was accepted.
    if (e->isAccepted()) esconde_dica_grid();
}
