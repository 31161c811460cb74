#pragma once
// Quadro de acesso (login): código, senha, "entrar" e "sair". Confere a senha ao sair da caixa
// (o botão "entrar" muda de figura quando ela confere) e, no "entrar", o código e a senha,
// contando as tentativas. Fica na janela de acesso da partida e na tela menu (a volta ao login
// depois da manutenção); quem o mostra carrega o menu do usuário aceito.
#include <QGroupBox>

class BotaoFigura;
class QLabel;
class QLineEdit;
class QPushButton;

// Resultado do "entrar": o quadro fica (código ou senha vazios ou errados), o programa encerra
// (sem usuários ou depois da terceira tentativa errada) ou o usuário entrou.
enum class EntradaAcesso { Fica, Encerra, Aceita };

class QuadroAcesso : public QGroupBox {
    Q_OBJECT
  public:
    explicit QuadroAcesso(QWidget* pai = nullptr);

    // Confere o código e a senha digitados. Código vazio: o supervisor com a senha inicial.
    // Aceito, a sessão fica com o usuário e a empresa dele; "Código ou senha inválido" quando
    // não confere.
    EntradaAcesso confere();
    int tentativas() const { return tentativas_; }
    // Grupo de acesso do usuário aceito pelo último confere().
    const QString& grupo_acesso() const { return grupo_acesso_; }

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
    void paintEvent(QPaintEvent* e) override;

  private:
    void codigo_saiu();
    void senha_saiu();

    QLineEdit* txt_codigo_;
    QLineEdit* txt_senha_;
    QLabel* lembrete_;
    BotaoFigura* cmdok_;
    BotaoFigura* cmdcancela_;
    QPushButton* cmdok1_;
    int tentativas_ = 0;
    QString grupo_acesso_;
};
