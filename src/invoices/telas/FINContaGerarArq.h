#pragma once
// Gerar Arquivo de Notas Fiscais Emitidas: escolhe o mês (ou a faixa de datas) e grava o arquivo
// das notas do mês com os impostos, o quadro do trimestre e os pagamentos.
#include "ui/tela_base.h"

class QComboBox;
class QLineEdit;
class QPushButton;

class FINContaGerarArq : public TelaBase {
    Q_OBJECT
  public:
    explicit FINContaGerarArq(QWidget* pai = nullptr);

  protected:
    bool tecla_salvar() override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

  private:
    // Montagem (FINContaGerarArq_tela.cpp): só cria e dispõe os controles.
    void monta();
    // Todas as ligações de sinais, o filtro de teclas da lista de meses e o atalho Ctrl+S.
    void liga();
    void gerar();

    QComboBox* cbo_mes_;
    QLineEdit *txt_inicio_, *txt_fim_;
    QPushButton* cmd_salvar_;
};
