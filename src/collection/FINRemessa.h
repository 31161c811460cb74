#pragma once
// Remessa de Boletos: os boletos impressos no período, com o que será feito de cada um
// (entrada, alteração, já enviado ou fora e por quê), a remessa em que foi e a resposta do
// banco; "Gravar remessa" grava o arquivo CNAB 400 e marca os boletos enviados.
#include "collection/remessa.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class tabulex;

class FINRemessa : public QWidget {
    Q_OBJECT
  public:
    explicit FINRemessa(QWidget* pai = nullptr);

    // "Carregar": lê os boletos do período e do banco escolhido.
    void carrega();
    // "Gravar remessa": pergunta o arquivo (sugere o nome do banco) e grava.
    void grava();
    const CargaRemessa& carga() const { return carga_; }

  protected:
    void keyPressEvent(QKeyEvent* e) override;

  private:
    QLineEdit *txt_de_, *txt_ate_;
    QComboBox* cmb_banco_;
    QLabel* lab_resumo_;
    tabulex* grade_;
    CargaRemessa carga_;
};
