#include "ui/kit_tela.h"

#include "base/dialogo.h"
#include "ui/tela_base.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>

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

QLineEdit* caixa_texto(QWidget* pai, const QString& nome, int maximo) {
    auto* t = new QLineEdit(pai);
    t->setObjectName(nome);
    if (maximo > 0) t->setMaxLength(maximo);
    return t;
}

QCheckBox* marca(QWidget* pai, const QString& nome, const QString& texto) {
    auto* c = new QCheckBox(texto, pai);
    c->setObjectName(nome);
    return c;
}

QRadioButton* opcao(QWidget* pai, const QString& nome, const QString& texto) {
    auto* o = new QRadioButton(texto, pai);
    o->setObjectName(nome);
    return o;
}

QComboBox* combo(QWidget* pai, const QString& nome, const QStringList& itens) {
    auto* c = new QComboBox(pai);
    c->setObjectName(nome);
    c->addItems(itens);
    return c;
}

QComboBox* combo_meses(QWidget* pai, const QString& nome) {
    auto* c = combo(pai, nome);
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    for (int m = 1; m <= 12; ++m)
        c->addItem(QString::number(m) + "-" + br.monthName(m));
    return c;
}

void fecha_tela(QWidget* tela) {
    if (auto* moldura = qobject_cast<TelaBase*>(tela); moldura && moldura->f_segura_aberta()) return;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(tela->parentWidget()))
        sub->close();
    else
        tela->close();
}

void mostra_erro_banco(QWidget* tela, const QString& erro) {
    msg_erro_banco(tela->windowTitle(), erro);
}
