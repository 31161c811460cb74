#pragma once
// Imagem de um formulário de nota na tela: fundo branco do tamanho do papel e os textos, caixas e
// linhas fixos pintados em twips; as células são caixas de texto postas por cima.
#include "invoices/telas/formulario_nf.h"

#include <QWidget>

class ImagemNota : public QWidget {
  public:
    // largura e altura do papel em twips; fixos: o desenho pedido a cada pintura.
    ImagemNota(int largura, int altura, std::function<DesenhoTwips()> fixos, QWidget* pai);
    // Pixels da tela por twip.
    static double escala();

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    std::function<DesenhoTwips()> fixos_;
};
