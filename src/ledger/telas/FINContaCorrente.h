#pragma once
// Cadastro de Contas: contas da empresa em uso com tipo, regra de vencimento, valores,
// cliente e vendedor, o grupo da conta, a geração imediata e a tabela de parcelas.
#include "ui/tela_base.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class EditorParcelas;
struct DadosConta;

class FINContaCorrente : public TelaBase {
    Q_OBJECT
  public:
    explicit FINContaCorrente(QWidget* pai = nullptr);

  protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

  private:
    // Montagem (FINContaCorrente_tela.cpp): só cria e dispõe os controles.
    void monta();
    QWidget* monta_detalhe();
    QLineEdit* caixa(QWidget* pai, const char* nome, int maximo, bool valor = false);
    QComboBox* lista(QWidget* pai, const char* nome, const QStringList& itens);
    // Todas as ligações de sinais e o filtro de eventos.
    void liga();
    void habilita(bool sim);
    bool verifica_codigo();
    void carregar();
    void carrega_conta();
    void navega(bool proxima);
    void tipo_mudou();
    void regra_mudou();
    void mostra_painel();
    void habilita_valores(bool sim);
    void primeira_data_saiu();
    void valor_saiu(QLineEdit* caixa);
    void venda_saiu();
    void total_saiu();
    void passo_venda();
    void consulta_conta();
    void consulta_cliente();
    void consulta_vendedor();
    // Código do cliente digitado: o nome ao lado, ou o aviso e o foco de volta.
    void cliente_digitado();
    void salvar();
    void excluir();
    void atualiza_velmora();
    DadosConta dados_da_tela() const;
    void abre_editor();

    bool enchendo_ = false;
    QLineEdit *txt_codigo_, *txt_nome_, *txt_cliente_, *txt_cliente_nome_, *txt_valor_fixo_,
        *txt_valor_custo_, *txt_vendedor_, *txt_vendedor_nome_, *txt_venda_, *txt_comissao_,
        *txt_data_vencimento_, *txt_inicio_, *txt_fim_, *txt_parcela_, *txt_nome_completo_, *txt_data_cad_,
        *txt_usuario_, *txt_data_alt_, *txt_usuario_alt_;
    // Códigos do serviço na NFS-e quando a conta presta outro serviço que o padrão da empresa.
    QLineEdit *txt_ctribnac_, *txt_ctribmun_, *txt_cnbs_;
    QComboBox *cbo_tipo_, *cbo_grupo_, *cbo_cd_, *cbo_contrato_, *cbo_pagamento_, *cbo_conta_cobranca_,
        *cbo_regra_, *cbo_ativa_, *cbo_gera_, *cbo_pendente_;
    QLabel *lab_dia_semana_, *lab_contrato_, *lab_pagamento_;
    QCheckBox* chk_gera_;
    QPushButton *cmd_salvar_, *cmd_excluir_, *cmd_criar_tb05_, *cmd_con_conta_, *cmd_carregar_, *cmd_volta_,
        *cmd_vai_, *cmd_atualiza_velmora_, *cmd_sair_, *cmd_consulta_, *cmd_con_vendedor_;
    QWidget* fra_dados_;
    QGroupBox *frm_cliente_, *frm_pagamento_;
    EditorParcelas* editor_;
    QList<QWidget*> grupo_valores_; // valores e datas desligados em "Conta Corrente"
};
