#pragma once
// Relatório de Extrato, de Boleto ou de Comissões (argumento do menu): filtros lembrados,
// layout salvo e "Listar" para o vídeo, a impressora, o PDF ou o arquivo HTML.
#include "reports/relatorio_conta_dados.h"
#include "reports/telas/saida_relatorio.h"

#include "ui/tela_base.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class FINContaRel : public TelaBase {
    Q_OBJECT
  public:
    // relatorio: "Extrato", "Boleto" ou "Comissões"; vazio = g_opcao_menu.
    explicit FINContaRel(const QString& relatorio = QString(), QWidget* pai = nullptr);

    TipoRelatorioConta tipo() const { return tipo_; }
    // Filtro com as escolhas da tela.
    FiltroRelatorioConta filtro() const;
    // Caixas do cliente e do vendedor ao sair: false com a mensagem (o foco fica na caixa).
    bool valida_cliente();
    bool valida_vendedor();
    // "Listar" para o destino; devolve a visualização aberta (vídeo) ou nullptr.
    QXRPrintClip* listar(DestinoRelatorio destino);
    void listar();
    void escolhe_grupo(const QString& grupo);
    void consulta_conta();
    void consultar();

  protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

  private:
    // Montagem (FINContaRel_tela.cpp): só cria e dispõe os controles.
    void monta();
    // Todas as ligações de sinais e o filtro de eventos.
    void liga();
    void carrega_listas();
    void carrega_contas(const QString& grupo);
    void le_lembrados();
    void grava_lembrados(const FiltroRelatorioConta& f);
    void le_layout_salvo();
    bool valida_codigo(QLineEdit* caixa, QLineEdit* nome, const QString& msg, bool vazio_todos);

    TipoRelatorioConta tipo_;
    QString nome_;
    bool carregando_ = true;
    QLineEdit *txt_data_inicio_, *txt_data_fim_, *txt_tb06_cliente_, *txt_cliente_nome_,
        *txt_tb03_comissao_conta_, *txt_vendedor_nome_, *txt_linhas_por_pagina_;
    QComboBox *cbo_tb04_nome_, *cbo_tb03_nome_, *cbo_tb03_tipo_pagamento_, *cbo_tb03_tipo_contrato_,
        *cbo_totalizacao_, *cbo_pago_, *cbo_tb06_pendente_, *cbo_anterior_, *cbo_tb06_credito_debito_,
        *cbo_ativa_, *cbo_ativos_, *cbo_comissao_cliente_pagou_, *cbo_comissao_pago_para_vendedor_,
        *cbo_comissao_ativos_;
    QCheckBox *chk_verticais_, *chk_horizontais_;
    QRadioButton *opt_paisagem_, *opt_retrato_, *opt_video_, *opt_impressora_, *opt_pdf_, *opt_html_;
    QGroupBox* fra_layout_;
    QPushButton *cmd_conta_, *cmd_cliente_, *cmd_vendedor_, *cmd_gravar_layout_, *cmd_fecha_layout_,
        *cmd_layout_, *cmd_consultar_, *cmd_listar_;
};
