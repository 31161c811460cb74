#pragma once
// Emissão de Boleto / Mensagem do Boleto / Calcular Multa: imprime o boleto de uma conta na
// tela ou na impressora e mantém as mensagens do boleto por conta e período.
#include "collection/boleto_dados.h"

#include "ui/tela_base.h"

#include <QPointer>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QTabWidget;
class QXRPrintClip;

class QXFEtiqueta : public TelaBase {
    Q_OBJECT
  public:
    explicit QXFEtiqueta(QWidget* pai = nullptr);
    // Imprime o boleto do lançamento "vencimento|sequência|conta|nosso número" sem mostrar a
    // tela e a fecha; "" ou a falha.
    QString so_imprime(const QString& chave);
    // Visualização aberta pelo "Video" (nula quando fechada).
    QXRPrintClip* visualizacao() const;

  protected:
    void tecla_esc() override;
    bool tecla_salvar() override;
    bool salva_alteracoes() override;
    bool eventFilter(QObject* o, QEvent* e) override;

  private:
    QString conta_carregada_; // conta da última carga da mensagem
    // Montagem (QXFEtiqueta_tela.cpp): só cria e dispõe os controles.
    void monta();
    QWidget* monta_emissao();
    QWidget* monta_mensagem();
    QFrame* monta_multa();
    // Todas as ligações de sinais.
    void liga();
    void carregar();
    void mostra_preenchimento(const Boleto& b, const DadosCliente& d);
    void imprimir();
    void mostra_boleto(const ResultadoBoleto& r, const PedidoBoleto& p);
    // Sem impressora: oferece o PDF do boleto já reservado; "" quando saiu (ou o motivo).
    QString boleto_em_pdf(const ResultadoBoleto& r, const PedidoBoleto& p);
    void carregar_mensagem();
    void consulta_mensagem();
    void linhas_padrao();
    void salvar_mensagem();
    void excluir_mensagem();
    void calcular_multa();
    void enviar_multa();
    int conta_mensagem(bool* todos) const;
    // "Todos" deixado na caixa da conta sem carregar: limpa a conta, o valor e as linhas.
    void saida_conta_mensagem();

    QTabWidget* tab_;
    QLineEdit *txt_tb03_codigo_, *txt_tb03_cliente_, *txt_tb03_cliente_nome_, *txt_endereco_, *txt_bairro_,
        *txt_cep_, *txt_municipio_, *txt_estado_, *txt_cnpj_, *txt_vencimento_, *txt_valor_,
        *txt_multa_valor0_;
    QLabel *lab_msg_, *lab_valor_calculado_;
    QCheckBox* chk_nao_listar_;
    QRadioButton *opt_video_, *opt_impressora_;
    QPointer<QXRPrintClip> visualizacao_;
    QPushButton *cmd_con_conta_, *cmd_carregar_, *cmd_imprimedig_, *cmd_sair_;

    QLineEdit *txt_tb03_codigo1_, *txt_dt_inicio_, *txt_dt_fim_, *txt_tb03_nome_, *txt_tb03_cliente1_,
        *txt_tb03_cliente_nome1_, *txt_boleto_[3], *txt_cliente_[6], *txt_tb09_multa_valor_;
    QComboBox *cbo_tipo_conta_, *cbo_tipo_contrato_;
    QPushButton *cmd_con_conta1_, *cmd_carregar1_, *cmd_consulta2_, *cmd_multa_, *cmd_salvar_, *cmd_excluir_,
        *cmd_sair1_;
    QFrame* fra_multa_;
    QLineEdit *txt_lab_multa_, *txt_multa_total_;
    QListWidget* List1_;
    QPushButton *cmd_multa_enviar_, *cmd_multa_fechar_;
};
