#pragma once
// Tela "Alterar senha / contato" (argumento "Muda senha"): o usuário logado troca a própria
// senha, o lembrete e o contato.
#include "ui/tela_base.h"

class BotaoFigura;
class QLineEdit;

class QXFUsuarioCentroCusto : public TelaBase {
    Q_OBJECT
  public:
    explicit QXFUsuarioCentroCusto(QWidget* pai = nullptr);
    // "salvar": true quando gravou.
    bool salvar();

  protected:
    void mouseMoveEvent(QMouseEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

  private:
    // Montagem (QXFUsuarioCentroCusto_tela.cpp): só cria e dispõe os controles.
    void monta();
    // Todas as ligações de sinais.
    void liga();

    QLineEdit* txt_usuario_;
    QLineEdit* txt_senha1_;
    QLineEdit* txt_senha2_;
    QLineEdit* txt_lembrete_;
    QLineEdit* txt_contato_;
    BotaoFigura* cmd_salvar_;
    bool na_zona_ajuda_ = false;
};
