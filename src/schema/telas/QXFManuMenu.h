#pragma once
// "Manutenção do Menu do Sistema": com argumento "compactar..." cuida do banco de dados
// (compactar, trocar a base, excluir dados do ponto, limpar o registro de erros);
// com outro argumento edita as linhas do menu principal (tb_menu) na grade.
#include "schema/inicio.h"

#include "ui/tela_base.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class tabulex;

class QXFManuMenu : public TelaBase {
    Q_OBJECT
  public:
    // O argumento é o de g_opcao_menu na abertura.
    explicit QXFManuMenu(QWidget* pai = nullptr);

    enum { COL_PRINCIPAL = 0, COL_SEQUENCIA = 1, COL_DESCRICAO = 2, COL_SUB = 3, COL_ATIVA = 4 };

    bool modo_manutencao() const { return manutencao_; }
    const QString& argumento() const { return argumento_; }
    // "localizar": escolhe outra base de dados.
    void localizar();
    // "Executar": roda as tarefas marcadas.
    void executar();
    // "salvar" da grade do menu; true quando gravou.
    bool salvar();
    // Resultado do último início refeito pela tela (a janela principal se mostra por ele).
    bool inicio_refeito() const { return inicio_refeito_; }
    ResultadoInicio ultimo_inicio() const { return ultimo_inicio_; }

  Q_SIGNALS:
    // Início refeito depois da manutenção (valor de ResultadoInicio).
    void sistema_iniciado(int resultado);

  protected:
  private:
    // Montagem (QXFManuMenu_tela.cpp): só cria e dispõe os controles.
    void monta();
    void monta_manutencao();
    void monta_menu();
    // Todas as ligações de sinais.
    void liga();
    void carrega_menu();
    void roda_inicio();
    void termina_com_falha(const QString& erro, bool compactou);

    QString argumento_;
    bool manutencao_ = false;
    bool inicio_refeito_ = false;
    ResultadoInicio ultimo_inicio_ = ResultadoInicio::JanelaSimples;

    QGroupBox* fra_manutencao_ = nullptr;
    QLineEdit* txt_localizacao_ = nullptr;
    QCheckBox* chk_compactar_ = nullptr;
    QCheckBox* chk_excluir_cartoes_ = nullptr;
    QLabel* lab_mes_ = nullptr;
    QCheckBox* chk_excluir_pos_ = nullptr;
    QCheckBox* chk_limpar_arquivos_temporarios_ = nullptr;
    QCheckBox* chk_limpa_log_ = nullptr;
    QPushButton* cmd_executar_ = nullptr;
    QProgressBar* ProgressBar1_ = nullptr;
    tabulex* grade_ = nullptr;
    QPushButton* cmd_salvar_ = nullptr;
    QPushButton* cmd_localizar_ = nullptr;
    QPushButton* QXManual_ = nullptr;
};
