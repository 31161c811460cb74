#pragma once
// Cadastro de Empresa: mantém tb01_empresa (e a linha 'e' de tb_empresa) e as filiais.
#include "ui/tela_base.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class FINContaCadEmpresa : public TelaBase {
    Q_OBJECT
  public:
    explicit FINContaCadEmpresa(QWidget* pai = nullptr);

  private:
    // Montagem (FINContaCadEmpresa_tela.cpp): só cria e dispõe os controles.
    void monta();
    QGroupBox* monta_dados();
    QGroupBox* monta_filiais();
    QGroupBox* monta_nfse(QWidget* pai);
    // Todas as ligações de sinais.
    void liga();
    bool verifica_codigo();
    void carregar();
    void carrega_dados();
    void consulta_empresa();
    void salvar();
    void excluir();
    void localizar(int qual);
    void mostra_logo(const QString& caminho);
    bool tamanhos_validos();
    void carrega_filiais();
    void filial_escolhida();
    void grava_filial_tela();
    void exclui_filial_tela();

    QLineEdit* txt_codigo_;
    QLineEdit *txt_nome_, *txt_fantasia_, *txt_endereco_, *txt_cep_, *txt_bairro_, *txt_municipio_,
        *txt_estado_, *txt_cnpj_, *txt_inscricao_, *txt_homepage_, *txt_logo_, *txt_panofundo_,
        *txt_navegador_;
    QComboBox* cbo_ativa_;
    QGroupBox* fra_dados_;
    QLabel* lab_logo_;
    QPushButton *cmd_con_empresa_, *cmd_carregar_, *cmd_salvar_, *cmd_excluir_, *cmd_sair_,
        *cmd_filial_gravar_, *cmd_filial_excluir_;
    QPushButton* cmd_localizar_[3]; // logo, pano de fundo e navegador
    QListWidget* lis_filiais_;
    QLineEdit *txt_filial_codigo_, *txt_filial_nome_;
    // NFS-e: inscrição municipal, regime, município, série e códigos de serviço padrão.
    QLineEdit *txt_insc_municipal_, *txt_codigo_ibge_, *txt_serie_dps_, *txt_ctribnac_, *txt_ctribmun_,
        *txt_cnbs_;
    QComboBox *cbo_simples_, *cbo_reg_especial_;
    QPushButton* cmd_aliquotas_nfse_;
    void abre_aliquotas_nfse();
};
