#pragma once
// Tela "Grupo de Acesso ao Sistema :": as entradas do menu que cada grupo de acesso vê.
#include "ui/tela_base.h"

class BotaoFigura;
class QCheckBox;
class QComboBox;
class QPushButton;
class tabulex;

class QXFUsuarioMenu : public TelaBase {
    Q_OBJECT
  public:
    explicit QXFUsuarioMenu(QWidget* pai = nullptr);

    enum { COL_ATIVO = 0, COL_MENU = 1, COL_SEQUENCIA = 2, COL_DESCRICAO = 3 };

    // "carregar": lista as entradas do menu e marca as do grupo.
    void carregar();
    // "Selecionar todos".
    void seleciona_todos(bool marcado);
    // "salvar" e "excluir": true quando gravaram.
    bool salvar();
    bool excluir();
    // Botão "S": escolhe o grupo pela janela de consulta.
    void consulta_grupo();

  protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool tecla_salvar() override;

  private:
    // Montagem (QXFUsuarioMenu_tela.cpp): só cria e dispõe os controles.
    void monta();
    // Todas as ligações de sinais e o filtro de eventos.
    void liga();
    void carrega_grupos(const QString& selecionar);
    static constexpr int MAXIMO_GRUPO = 20;    // caracteres do nome do grupo
    static constexpr int LINHAS_INICIAIS = 12; // linhas da grade vazia
    QComboBox* cbo_grupo_;
    QCheckBox* chk_todos_;
    tabulex* grade_;
    BotaoFigura* cmd_salvar_;
    BotaoFigura* cmd_excluir_;
    QPushButton *cmd_con_grupo_, *cmd_carregar_;
};
