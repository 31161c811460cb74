#pragma once
// Remessa de Boletos: os boletos impressos no período, com o que será feito de cada um
// (entrada, alteração, já enviado ou fora e por quê), a remessa em que foi e a resposta do
// banco; "Gravar remessa" grava o arquivo CNAB 400 e marca os boletos enviados.
#include "collection/remessa.h"

#include "ui/tela_base.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class tabulex;

class FINRemessa : public TelaBase {
    Q_OBJECT
  public:
    explicit FINRemessa(QWidget* pai = nullptr);

    // "Carregar": lê os boletos do período e do banco escolhido.
    void carrega();
    // "Gravar remessa": pergunta o arquivo (sugere o nome do banco) e grava.
    void grava();
    const CargaRemessa& carga() const { return carga_; }

    // Cresce até a área da janela principal: as colunas e o máximo de linhas à vista.
    QSize sizeHint() const override;

  protected:
    bool tecla_salvar() override;

  private:
    enum Coluna { NOSSO, VENCIMENTO, VALOR, PAGADOR, SITUACAO, REMESSA, RESPOSTA };

    // Montagem (FINRemessa_tela.cpp): só cria e dispõe os controles.
    void monta();
    // Todas as ligações de sinais e o atalho Ctrl+S.
    void liga();

    QLineEdit *txt_de_, *txt_ate_;
    QComboBox* cmb_banco_;
    QLabel* lab_resumo_;
    tabulex* grade_;
    QPushButton *cmd_carregar_, *cmd_gravar_, *cmd_sair_;
    CargaRemessa carga_;
};
