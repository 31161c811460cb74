#pragma once
// Alíquotas da NFS-e: a tabela por data de início (ISS por município e serviço, retenções
// federais, IBS e CBS), aberta do Cadastro de Empresa.
#include "ui/tela_base.h"

class QPushButton;
class QTableWidget;

class FINAliquotasNfse : public TelaBase {
    Q_OBJECT
  public:
    explicit FINAliquotasNfse(QWidget* pai = nullptr);

  private:
    // Montagem (FINAliquotasNfse_tela.cpp): só cria e dispõe os controles.
    void monta();
    void liga();
    void carrega();
    void incluir();
    void excluir();
    void salvar();

    QTableWidget* grd_aliquotas_;
    QPushButton *cmd_incluir_, *cmd_excluir_, *cmd_salvar_, *cmd_sair_;
};
