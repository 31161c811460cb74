#include "ui/kit_tela.h"

#include "base/dialogo.h"

#include <QGroupBox>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>

QPushButton* botao(QWidget* pai, const QString& nome, const QString& texto, const QString& dica) {
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(nome);
    if (!dica.isEmpty()) b->setToolTip(dica);
    return b;
}

QLabel* rotulo(QWidget* pai, const QString& nome, const QString& texto) {
    auto* l = new QLabel(texto, pai);
    l->setObjectName(nome);
    return l;
}

QGroupBox* quadro(QWidget* pai, const QString& nome, const QString& titulo) {
    auto* q = new QGroupBox(titulo, pai);
    q->setObjectName(nome);
    return q;
}

void fecha_tela(QWidget* tela) {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(tela->parentWidget()))
        sub->close();
    else
        tela->close();
}

void mostra_erro_banco(QWidget* tela, const QString& erro) {
    msg_erro_banco(tela->windowTitle(), erro);
}
