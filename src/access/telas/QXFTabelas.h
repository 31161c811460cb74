#pragma once
// Tela "Tabelas": edita as listas de códigos ("Tipo 1" a "Tipo 8") guardadas em tb_parametro.
#include "ui/tela_base.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class tabulex;

class QXFTabelas : public TelaBase {
    Q_OBJECT
  public:
    explicit QXFTabelas(QWidget* pai = nullptr);

    // Colunas da grade.
    enum { COL_SELEC = 0, COL_CODIGO = 1, COL_DESCRICAO = 2, COL_ATIVO = 3 };

    // Lista escolhida (1 a 8).
    int lista() const;
    // Carrega a lista escolhida na grade e no nome.
    void carrega_lista();
    // Botão "S": escolhe a lista pela janela de consulta.
    void consulta_tabela();
    // chk_apagar: remove as linhas marcadas em "Selec".
    void apaga_selecionados();
    // "salvar": critica e grava a lista; true quando gravou.
    bool salva();

  protected:
    void closeEvent(QCloseEvent* e) override;
    // Zona de ajuda (canto de cima à direita): abre a página do manual das tabelas.
    void mouseMoveEvent(QMouseEvent* e) override;

  private:
    // Montagem (QXFTabelas_tela.cpp): só cria e dispõe os controles e as colunas da grade.
    void monta();
    void prepara_grade();
    // Todas as ligações de sinais.
    void liga();

    QComboBox* cbo_tabelas_;
    QPushButton* cmd_cons_tabela_;
    QLineEdit* txt_descricao_;
    tabulex* grade_;
    QCheckBox* chk_apagar_;
    QPushButton* cmd_salvar_;
    bool na_zona_ajuda_ = false;
};
