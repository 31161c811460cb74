#pragma once
// Lançamento Manual: inclui, altera e exclui lançamentos de uma conta, com os pedidos de
// boleto, nota fiscal e pagamento e a ligação de boletos sem lançamento.
#include "ui/tela_base.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class FINContaLancamento : public TelaBase {
    Q_OBJECT
  public:
    explicit FINContaLancamento(QWidget* pai = nullptr);

  protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

  private:
    // Montagem (FINContaLancamento_tela.cpp): só cria e dispõe os controles.
    void monta();
    QWidget* monta_dados();
    void monta_ocorrencias();
    // Todas as ligações de sinais e o filtro de eventos.
    void liga();
    void habilita(bool sim);
    bool verifica_chave();
    void nova();
    void carregar();
    void conta_saiu();
    void vendedor_saiu();
    void valor_saiu();
    void consulta_lancamento();
    void consulta_conta();
    void consulta_vendedor();
    void mostra_boletos(int conta);
    void associa(int linha);
    void salvar();
    void excluir();
    QDate vencimento() const;

    QLineEdit *txt_data_, *txt_conta_, *txt_conta_nome_, *txt_valor_, *txt_vendedor_, *txt_vendedor_nome_,
        *txt_venda_, *txt_comissao_, *txt_pago_cliente_, *txt_pago_vendedor_, *txt_comentario_, *txt_cliente_,
        *txt_data_cad_, *txt_usuario_, *txt_data_alt_, *txt_usuario_alt_;
    QComboBox *cbo_sequencia_, *cbo_cd_, *cbo_pendente_, *cbo_ativa_;
    QCheckBox *chk_boleto_, *chk_nf_, *chk_pagamento_, *chk_associa_;
    QGroupBox *frm_solicitacao_, *fra_lis_ocorrencias_;
    QWidget* fra_dados_;
    QList<QWidget*> do_vendedor_; // vendedor, venda e comissão com seus rótulos
    QLabel* lab_obs_form_;
    QListWidget* lis_ocorrencias_;
    QPushButton *cmd_con_lancamento_, *cmd_nova_sequencia_, *cmd_con_conta_, *cmd_carregar_, *cmd_consulta_,
        *cmd_fecha_ocorrencias_, *cmd_salvar_, *cmd_excluir_, *cmd_sair_;
    QString valor_lembrado_; // valor como mostrado ao carregar
    bool tem_boleto_ = false;
};
