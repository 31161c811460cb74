#pragma once
// Imprimir Manual: imprime as páginas de ajuda escolhidas, em ordem, ou junta todas numa
// página só ("arq_manual.htm"), com ou sem as fotos das telas.
#include "ui/tela_base.h"

class QCheckBox;
class QListWidget;
class QPushButton;

class QXFSuporte1 : public TelaBase {
    Q_OBJECT
  public:
    explicit QXFSuporte1(QWidget* pai = nullptr);

  protected:
  private:
    // Montagem (QXFSuporte1_tela.cpp): só cria e dispõe os controles.
    void monta();
    // Todas as ligações de sinais.
    void liga();
    void seleciona_todos();
    void imprimir();
    void montar();

    QListWidget* lis_opcoes_;
    QCheckBox *chk_todos_, *chk_telas_;
    QPushButton *cmd_imprimir_, *cmd_cancelar_, *cmd_montar_;
    bool cancelado_ = false;
};
