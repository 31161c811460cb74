#include "ui/DialogoQt.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>

Resposta DialogoQt::caixa(const QString& titulo, const QString& texto, Icone icone, Botoes botoes) {
    QMessageBox caixa(QApplication::activeWindow());
    caixa.setWindowTitle(titulo);
    QString t = texto;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1String("\n\r"), QLatin1String("\n"));
    t.replace('\r', '\n');
    caixa.setText(t);
    switch (icone) {
    case Icone::Informacao:
        caixa.setIcon(QMessageBox::Information);
        break;
    case Icone::Pergunta:
        caixa.setIcon(QMessageBox::Question);
        break;
    case Icone::Exclamacao:
        caixa.setIcon(QMessageBox::Warning);
        break;
    case Icone::Erro:
        caixa.setIcon(QMessageBox::Critical);
        break;
    case Icone::Nenhum:
        caixa.setIcon(QMessageBox::NoIcon);
        break;
    }
    switch (botoes) {
    case Botoes::Ok:
        caixa.setStandardButtons(QMessageBox::Ok);
        break;
    case Botoes::OkCancelar:
        caixa.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        break;
    case Botoes::SimNao:
        caixa.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        break;
    case Botoes::SimNaoCancelar:
        caixa.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    }
    const bool esperando = QApplication::overrideCursor() != nullptr;
    if (esperando) QApplication::setOverrideCursor(Qt::ArrowCursor);
    const int r = caixa.exec();
    if (esperando) QApplication::restoreOverrideCursor();
    switch (r) {
    case QMessageBox::Yes:
        return Resposta::Sim;
    case QMessageBox::No:
        return Resposta::Nao;
    case QMessageBox::Cancel:
        return Resposta::Cancelar;
    default:
        return botoes == Botoes::SimNao || botoes == Botoes::SimNaoCancelar ? Resposta::Cancelar
                                                                            : Resposta::Ok;
    }
}

QString DialogoQt::entrada(const QString& titulo, const QString& texto, const QString& padrao, bool* ok) {
    bool aceito = false;
    const QString r = QInputDialog::getText(QApplication::activeWindow(), titulo, texto, QLineEdit::Normal,
                                            padrao, &aceito);
    if (ok) *ok = aceito;
    return aceito ? r : QString();
}

QString DialogoQt::arquivo_abrir(const QString& titulo, const QString& pasta, const QString& filtro) {
    return QFileDialog::getOpenFileName(QApplication::activeWindow(), titulo, pasta, filtro);
}

QString DialogoQt::arquivo_salvar(const QString& titulo, const QString& pasta, const QString& filtro) {
    return QFileDialog::getSaveFileName(QApplication::activeWindow(), titulo, pasta, filtro);
}

QString DialogoQt::escolhe_pasta(const QString& titulo, const QString& pasta) {
    return QFileDialog::getExistingDirectory(QApplication::activeWindow(), titulo, pasta);
}

unsigned DialogoQt::escolhe_cor(unsigned inicial, bool* ok) {
    const QColor c = QColorDialog::getColor(QColor::fromRgb(inicial), QApplication::activeWindow());
    if (ok) *ok = c.isValid();
    return c.isValid() ? (c.rgb() & 0xFFFFFFu) : inicial;
}

QString DialogoQt::titulo_tela_ativa() {
    QWidget* ativa = QApplication::activeWindow();
    if (auto* principal = qobject_cast<QMainWindow*>(ativa)) {
        if (auto* mdi = qobject_cast<QMdiArea*>(principal->centralWidget())) {
            if (auto* sub = mdi->activeSubWindow()) return sub->windowTitle();
            return {};
        }
    }
    return ativa ? ativa->windowTitle() : QString();
}

void DialogoQt::cursor_espera(bool espera) {
    if (espera) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        ++esperas_;
    } else {
        while (esperas_ > 0) {
            QApplication::restoreOverrideCursor();
            --esperas_;
        }
    }
}

void DialogoQt::texto_status(int painel, const QString& texto) {
    if (barra_) barra_(painel, texto);
}
