#pragma once
// E-mail: envia uma mensagem (com anexo opcional) a cada endereço ativo de uma lista,
// mantém as listas (a partir dos e-mails dos clientes) e as configurações de envio.
#include "ui/tela_base.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTextEdit;
class tabulex;

class QXFEmail : public TelaBase {
    Q_OBJECT
  public:
    explicit QXFEmail(QWidget* pai = nullptr);
    // As tabelas do programa de ponto (funcionários e cartões) existem nesta base.
    static bool tem_tabelas_ponto();

  protected:
    bool tecla_salvar() override;
    bool salva_alteracoes() override;
    void alterado_em(QWidget* c) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

  private:
    // Montagem (QXFEmail_tela.cpp): só cria e dispõe os controles.
    void monta();
    QWidget* monta_envio();
    QWidget* monta_lista();
    QWidget* monta_configuracao();
    // Todas as ligações de sinais, o filtro de eventos e o Ctrl+S.
    void liga();
    void troca_aba(int aba);
    void preenche_clientes();
    void carrega_lista(const QString& nome);
    void recarrega_nomes(const QString& manter);
    void salvar();
    void executar();
    void salva_lista();
    void salva_configuracao();
    void excluir();
    void termina();
    // Uma parte (lista ou configurações) gravada: sem outra alterada, a tela está em dia.
    void gravou(bool& parte);

    QTabWidget* abas_;
    QLineEdit *txt_dt_inicio_, *txt_dt_fim_, *txt_func_codigo_, *txt_func_nome_, *txt_assunto_, *txt_anexo_;
    QComboBox *cbo_ccusto_, *cbo_lista_, *cbo_lista1_, *cbo_seguranca_;
    QTextEdit* txt_corpo_;
    QCheckBox *chk_total_cartao_, *check1_;
    tabulex* grade_;
    QLineEdit *txt_email_, *txt_descricao_, *txt_smtp_, *txt_usuario_, *txt_senha_;
    QSpinBox* txt_porta_;
    QPushButton *cmd_salvar_, *cmd_excluir_, *cmd_ajuda_, *cmd_localizar_;
    QProgressBar* barra_;
    bool preenchendo_ = false;
    bool lista_alterada_ = false, config_alterada_ = false;
    bool salvando_alteracoes_ = false; // o salvar da pergunta não fecha a tela
    bool ponto_ = false;               // a base tem as tabelas do programa de ponto
};
