/*
 * Helpers shared by the user screens: closing a screen together with its MDI subwindow, a "?" help
 * button backed by F1, and error boxes built from "number - description" texts.
 */
#include "access/telas_acesso.h"

#include "ui/ajuda.h"
#include "base/dialogo.h"

#include <QMdiSubWindow>
#include <QPushButton>
#include <QShortcut>

void fecha_tela_acesso(QWidget* tela) {
    // When the screen sits inside an MDI subwindow, the subwindow is closed; otherwise the screen
    // closes itself.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(tela->parentWidget()))
        sub->close();
    else
        tela->close();
}

QPushButton* botao_ajuda(QWidget* tela, const QString& pagina) {
    auto* b = new QPushButton(QStringLiteral("?"), tela);
    b->setObjectName(QStringLiteral("cmd_ajuda"));
    b->setFixedWidth(28);
    b->setFocusPolicy(Qt::NoFocus);
    QObject::connect(b, &QPushButton::clicked, tela, [pagina] { abre_ajuda(pagina); });
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), tela);
    f1->setContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(f1, &QShortcut::activated, tela, [pagina] { abre_ajuda(pagina); });
    return b;
}

void mostra_erro_acesso(QWidget* tela, const QString& erro) {
    // Example: "12 - falha" splits into "12" and "falha"; a text without " - " gives an empty
    // first part and the whole text as the description.
    const int i = erro.indexOf(QStringLiteral(" - "));
    msg_erro(tela->windowTitle(), i < 0 ? QString() : erro.left(i), i < 0 ? erro : erro.mid(i + 3));
}
