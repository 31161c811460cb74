#pragma once
// Quadro de acesso (login) da tela menu: código, senha, "entrar" e "sair". Confere a senha ao
// sair da caixa (o botão "entrar" muda de figura quando ela confere); a entrada em si é da
// tela menu, que conta as tentativas e carrega o menu do usuário.
#include <QGroupBox>

class BotaoFigura;
class QLabel;
class QLineEdit;
class QPushButton;

class QuadroAcesso : public QGroupBox {
    Q_OBJECT
  public:
    explicit QuadroAcesso(QWidget* pai = nullptr);

    QString codigo() const;
    QString senha() const;
    void define_codigo(const QString& codigo);
    void limpa_senha();
    void foca_codigo();

  Q_SIGNALS:
    // Botão "entrar" ou Enter numa das caixas.
    void entrar();
    // Botão "sair".
    void sair();
    // O código recebeu o foco.
    void codigo_com_foco();

  protected:
    bool eventFilter(QObject* o, QEvent* e) override;

  private:
    void codigo_saiu();
    void senha_saiu();

    QLineEdit* txt_codigo_;
    QLineEdit* txt_senha_;
    QLabel* lembrete_;
    BotaoFigura* cmdok_;
    BotaoFigura* cmdcancela_;
    QPushButton* cmdok1_;
};
