#pragma once
// Tela "Configurações": impressoras, qualidade e margens, tamanho do relatório em vídeo,
// plataforma e local da base, dados bancários do boleto, cor e calendário da tela menu,
// "Sair somente com o botão", pasta do manual e mensagem de suporte.
#include "tools/configuracoes_dados.h"

#include "ui/tela_base.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableWidget;

class QXFConfiguracoes : public TelaBase {
    Q_OBJECT
  public:
    explicit QXFConfiguracoes(QWidget* pai = nullptr);

    // "salvar": grava, aplica ao programa e fecha (salvo "Sair somente com o botão").
    bool salvar();
    // Escolha de plataforma (0 Access, 1 Oracle, 4 PostgreSQL).
    void escolhe_plataforma(int id);
    // "conectar": tenta a plataforma e o local mostrados e troca a base.
    bool conecta();
    void localizar();
    void muda_cor();

  protected:
    bool tecla_salvar() override;

  private:
    // Montagem (QXFConfiguracoes_tela.cpp): só cria e dispõe os controles.
    void monta();
    QWidget* monta_impressora();
    QWidget* monta_banco();
    QWidget* monta_manual();
    // Aba das contas de cobrança (QXFConfiguracoes_contas.cpp): lista, campos e botões; cada conta
    // grava na hora pelo seu botão, conferida pelas regras do banco.
    QWidget* monta_contas();
    void liga_contas();
    void lista_contas();
    void mostra_conta(int linha);
    void nova_conta();
    bool grava_conta();
    bool exclui_conta();
    // Todas as ligações de sinais.
    void liga();
    void carrega();
    void mostra_dados();
    void le_campos();
    void mostra_cor();
    void cor_padrao(bool marcada);
    void seleciona_plataforma(const QString& base);
    QString local_digitado() const;

    DadosConfiguracoes d_;
    bool carregando_ = true;
    QString base_em_uso_;
    QString local_real_; // local com a senha, que a caixa não mostra

    QTabWidget* abas_;
    QComboBox *cbo_impressora_, *cbo_qualidade_, *cbo_superior_, *cbo_esquerda_, *cbo_impressora_nf_,
        *cbo_qualidade_nf_, *cbo_superior_nf_, *cbo_esquerda_nf_, *cbo_linhas_;
    QGroupBox* fra_banco_dados_;
    QButtonGroup* opt_plataforma_;
    QLineEdit* txt_localizacao_;
    QPushButton *cmd_localizar_, *cmd_conectar_;
    QLabel* lab_versao_;
    QRadioButton *opt_bradesco_, *opt_itau_;
    QLineEdit *txt_carteira_bradesco_, *txt_conta_bradesco_, *txt_carteira_itau_, *txt_conta_itau_;
    QLineEdit *txt_codigo_empresa_237_, *txt_pix_chave_, *txt_pix_nome_, *txt_pix_cidade_;
    QComboBox* cbo_especie_;
    QCheckBox *chk_botao_, *chk_cor_, *chk_mostra_calendario_, *chk_confirmar_;
    QLabel* txt_cor_;
    QPushButton* cmd_cor_;
    QLineEdit *txt_manual_, *txt_suporte_;
    QPushButton *cmd_salvar_, *cmd_sair_;
    QWidget* fra_contas_;
    QTableWidget* grd_contas_;
    QComboBox *cbo_cc_banco_, *cbo_cc_leiaute_;
    QLineEdit *txt_cc_agencia_, *txt_cc_agencia_dv_, *txt_cc_conta_, *txt_cc_conta_dv_, *txt_cc_carteira_,
        *txt_cc_variacao_, *txt_cc_convenio_, *txt_cc_posto_, *txt_cc_byte_, *txt_cc_modalidade_,
        *txt_cc_sequencia_, *txt_cc_pix_;
    QPushButton *cmd_cc_nova_, *cmd_cc_grava_, *cmd_cc_exclui_;
    int cc_codigo_ = 0;
};

// Supervisor que pode trocar a plataforma e o local da base.
inline constexpr const char* SUPERVISOR = "kelvadm";
// Texto de conexão com a senha trocada por asteriscos (para mostrar).
QString f_local_sem_senha(const QString& local);
