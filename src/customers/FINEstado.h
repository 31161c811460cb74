#pragma once
// Unidade Federativa: municípios de cada unidade (tb11_unidade_federativa), refeitos a partir
// dos clientes ou trocados em todo o cadastro de clientes.
#include <QWidget>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class tabulex;

class FINEstado : public QWidget {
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
    void preenche_unidades();
    void consulta_estado();
    void cresce_grade(int linha);

    QComboBox* cbo_tb11_estado_;
    tabulex* grade_;
    QCheckBox* chk_excluir_selecionados_;
    QGroupBox* fra_trocar_estado_;
    QLineEdit *txt_troca_estado_atual_, *txt_troca_estado_novo_, *txt_troca_municipio_atual_,
        *txt_troca_municipio_novo_;
};
