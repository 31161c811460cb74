#pragma once
// Tela "Cadastro de Usuário": os usuários numa grade de 13 colunas (as de tb_usuario).
#include "ui/tela_base.h"

class BotaoFigura;
class tabulex;

class QXFUsuario : public TelaBase {
    Q_OBJECT
  public:
    explicit QXFUsuario(QWidget* pai = nullptr);
    // Lê os usuários na grade; senha guardada aparece como "******".
    void carrega();
    // "salvar": true quando gravou.
    bool salva();

  protected:
    void closeEvent(QCloseEvent* e) override;

  private:
    // Montagem (só cria e dispõe os controles) e todas as ligações de sinais.
    void monta();
    void liga();
    void prepara_grade(int linhas);
    tabulex* grade_;
    BotaoFigura* cmd_salvar_;
};
