#pragma once
// Grupo de Conta: conjuntos nomeados de contas da empresa em uso (tb04_gconta).
#include "ui/tela_base.h"

class QCheckBox;
class QComboBox;
class QPushButton;
class tabulex;

class FINGrupoConta : public TelaBase {
    Q_OBJECT
  public:
    explicit FINGrupoConta(QWidget* pai = nullptr);

  protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

  private:
    static constexpr int MAXIMO_NOME = 20; // caracteres do nome do grupo

    // Montagem (FINGrupoConta_tela.cpp): só cria e dispõe os controles.
    void monta();
    // Todas as ligações de sinais e o filtro de eventos.
    void liga();
    bool verifica_grupo(bool* da_consulta = nullptr);
    void carregar();
    void carrega_grade();
    void limpa_grade();
    void habilita(bool sim);
    void consulta_grupo();
    void seleciona_todos(bool marcar);
    void salvar();
    void excluir();
    void recarrega_lista(const QString& manter);

    QComboBox* cbo_nome_;
    QCheckBox* chk_todos_;
    QPushButton *cmd_con_grupoconta_, *cmd_carregar_, *cmd_salvar_, *cmd_excluir_, *cmd_sair_;
    tabulex* grade_;
    QString grupo_carregado_; // grupo cujas marcas a grade mostra
};
