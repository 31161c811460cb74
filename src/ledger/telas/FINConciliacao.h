#pragma once
// Conciliação bancária: o extrato do banco (OFX ou CSV) importado, cada transação com a
// proposta ("certo", "provável", "sem par") e o lançamento proposto; os "certo" aceitos de uma
// vez (F8), a escolha entre os candidatos de um "provável", a marca "não é lançamento" e a baixa
// das transações marcadas numa transação só (Ctrl+S). O relatório do período sai pelo motor.
#include "ledger/conciliacao_dados.h"

#include "ui/tela_base.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class tabulex;

class FINConciliacao : public TelaBase {
    Q_OBJECT
  public:
    explicit FINConciliacao(QWidget* pai = nullptr);

    // "Carregar": lê o arquivo, grava as transações novas e mostra as propostas.
    void carrega();
    // F8: marca para baixar todas as "certo".
    void aceita_certos();
    // Escolhe o candidato k da linha (da carga) como o lançamento dela e a marca para baixar.
    void escolhe(int linha, int candidato);
    // Marca (ou desmarca) a transação da linha atual como "não é lançamento".
    void nao_lancamento();
    // Baixa as transações marcadas; true quando nada ficou por baixar.
    bool baixa();
    // Relatório do período na visualização.
    void relatorio();
    const CargaConciliacao& carga() const { return carga_; }

    QSize sizeHint() const override;

  protected:
    bool tecla_salvar() override;
    bool salva_alteracoes() override;

  private:
    enum Coluna { BAIXAR, DATA, VALOR, HISTORICO, PROPOSTA, LANCAMENTO, DIFERENCA };

    void monta();
    void liga();
    void mostra_linha(int i);
    void mostra_candidatos();
    int linha_atual() const; // índice na carga, -1 sem linha

    QLineEdit *txt_arquivo_, *txt_de_, *txt_ate_;
    QComboBox* cmb_candidatos_;
    QLabel* lab_resumo_;
    tabulex* grade_;
    QPushButton *cmd_procurar_, *cmd_carregar_, *cmd_certos_, *cmd_nao_lancamento_, *cmd_baixar_,
        *cmd_relatorio_, *cmd_sair_;
    CargaConciliacao carga_;
    QVector<int> escolha_; // lançamento escolhido de cada linha (índice em carga_.lancamentos) ou -1
    bool mostrando_ = false;
};
