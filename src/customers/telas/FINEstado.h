#pragma once
// Unidade Federativa: municípios de cada unidade (tb11_unidade_federativa), refeitos a partir
// dos clientes ou trocados em todo o cadastro de clientes.
#include "ui/tela_base.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class tabulex;

class FINEstado : public TelaBase {
    Q_OBJECT
  public:
    explicit FINEstado(QWidget* pai = nullptr);

    enum { COL_SELECIONAR = 0, COL_MUNICIPIO = 1, COL_PRIMEIRO = 2 };

    // Carrega os municípios da unidade da caixa; avisa quando a unidade é nova.
    void carregar(bool avisa_nova = true);
    void salvar();
    void exclui_selecionados();
    void atualizar();
    void trocar();

  protected:
    void closeEvent(QCloseEvent* e) override;

  private:
    static constexpr int MAXIMO_NOME = 30; // unidade e município

    // Montagem (FINEstado_tela.cpp): só cria e dispõe os controles.
    void monta();
    // Todas as ligações de sinais.
    void liga();
    void preenche_unidades();
    void consulta_estado();
    void cresce_grade(int linha);

    QComboBox* cbo_tb11_estado_;
    tabulex* grade_;
    QCheckBox* chk_excluir_selecionados_;
    QPushButton *cmd_con_estado_, *cmd_carregar_, *QXManual_, *cmd_atualizar_, *cmd_trocar_estado_,
        *cmd_salvar_, *cmd_trocar_estado_exc_, *cmd_troca_volta_;
    QGroupBox* fra_trocar_estado_;
    QLineEdit *txt_troca_estado_atual_, *txt_troca_estado_novo_, *txt_troca_municipio_atual_,
        *txt_troca_municipio_novo_;
};
