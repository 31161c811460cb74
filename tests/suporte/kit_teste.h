#pragma once
// Kit dos testes de tela: achar controles pelo nome (o teste falha com o nome que falta, sem
// derrubar o programa de testes), clicar, digitar por teclas e um lançador de programas gravado.
#include "base/lancador.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <stdexcept>

class QWidget;

// Controle "nome" do tipo T dentro de pai (sem nome: o primeiro do tipo). Sem ele, falha o teste e
// interrompe só este teste.
template <class T> T* acha(const QObject& pai, const QString& nome = {}) {
    if (T* c = pai.findChild<T*>(nome)) return c;
    const std::string texto = "controle não encontrado: " + nome.toStdString();
    ADD_FAILURE() << texto;
    throw std::runtime_error(texto);
}

// Controle "nome" do tipo T dentro de pai, ou nullptr: para conferir que um controle não existe.
template <class T> T* procura(const QObject& pai, const QString& nome = {}) {
    return pai.findChild<T*>(nome);
}

// Todos os controles do tipo T dentro de pai, em qualquer nível.
template <class T> QList<T*> todos(const QObject& pai) {
    return pai.findChildren<T*>();
}

// Clica o botão "nome" da tela.
void clica(const QObject& tela, const QString& nome);
// Digita o texto no controle por eventos de tecla: foco, apaga o que havia, teclas e saída do foco.
void digita(QWidget* campo, const QString& texto);
// Saída do foco do controle (Tab para o próximo), sem digitar.
void sai(QWidget* campo);

// Lançador que grava cada chamada em vez de iniciar programas.
class LancadorGravado : public Lancador {
  public:
    explicit LancadorGravado(QString separador = QStringLiteral(" "), qint64 tarefa = 1)
        : separador_(std::move(separador)), tarefa_(tarefa) {}
    // "programa<separador>argumentos…" e "documento<separador>caminho", em ordem.
    QStringList chamadas;
    // Documentos abertos no programa padrão.
    QStringList abertos;
    qint64 inicia(const QString& programa, const QStringList& argumentos) override;
    bool abre_documento(const QString& caminho) override;
    bool ativa(qint64) override { return tarefa_ != 0; }

  private:
    QString separador_;
    qint64 tarefa_;
};

// Instala um lançador gravado (o ambiente de teste volta ao do sistema no fim).
std::shared_ptr<LancadorGravado> instala_lancador_gravado(const QString& separador = QStringLiteral(" "),
                                                          qint64 tarefa = 1);
