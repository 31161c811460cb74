#pragma once
// Janela de acesso: a primeira janela do programa, só com o quadro de acesso (código e senha),
// mostrada antes de montar a janela principal. Aceito o login, avisa quem monta a janela
// principal com o menu e sai de cena; o "sair", o fechar da janela, a falta de usuários e a
// quarta tentativa encerram o programa.
#include <QWidget>

enum class EntradaAcesso;
class QuadroAcesso;

class JanelaAcesso : public QWidget {
    Q_OBJECT
  public:
    explicit JanelaAcesso(QWidget* pai = nullptr);

    // Botão "entrar" do quadro (também Enter nas caixas).
    void entrar();
    int tentativas() const;

  Q_SIGNALS:
    // O usuário entrou: a sessão já tem o usuário e a empresa.
    void aceito(const QString& grupo_acesso);

  protected:
    void closeEvent(QCloseEvent* e) override;

  private:
    // "sair" do quadro: o programa termina (depois da pergunta das telas com alterações).
    void fecha();
    QuadroAcesso* quadro_;
};
