#include "suporte/kit_teste.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFocusEvent>
#include <QTest>
#include <QWidget>

void clica(const QObject& tela, const QString& nome) {
    acha<QAbstractButton>(tela, nome)->click();
}

void digita(QWidget* campo, const QString& texto) {
    campo->setFocus(Qt::OtherFocusReason);
    QFocusEvent entra(QEvent::FocusIn, Qt::OtherFocusReason);
    QApplication::sendEvent(campo, &entra);
    // Seleciona tudo com End e Shift+Home: o Ctrl+A do QTest leva o texto "a", que as caixas
    // de dígitos recusariam (no teclado o Ctrl+A não tem texto imprimível).
    QTest::keyClick(campo, Qt::Key_End);
    QTest::keyClick(campo, Qt::Key_Home, Qt::ShiftModifier);
    QTest::keyClick(campo, Qt::Key_Delete);
    QTest::keyClicks(campo, texto);
    sai(campo);
}

void sai(QWidget* campo) {
    QFocusEvent saida(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(campo, &saida);
}

qint64 LancadorGravado::inicia(const QString& programa, const QStringList& argumentos) {
    chamadas << (QStringList{programa} + argumentos).join(separador_);
    return tarefa_;
}

bool LancadorGravado::abre_documento(const QString& caminho) {
    abertos << caminho;
    chamadas << QStringLiteral("documento") + separador_ + caminho;
    return true;
}

std::shared_ptr<LancadorGravado> instala_lancador_gravado(const QString& separador, qint64 tarefa) {
    auto l = std::make_shared<LancadorGravado>(separador, tarefa);
    instala_lancador(l);
    return l;
}
