#pragma once
// Solicitação de Emissão: lista os pedidos de boleto ou NF de um período e os atende.
#include "collection/solicitacao_dados.h"

#include "ui/tela_base.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class tabulex;

class FINSolicitacao : public TelaBase {
    Q_OBJECT
  public:
    explicit FINSolicitacao(QWidget* pai = nullptr);

  protected:
    void tecla_esc() override;

  private:
    static constexpr int COL_SELECIONAR = 8; // coluna da marca na grade

    // Montagem (FINSolicitacao_tela.cpp): só cria e dispõe os controles.
    void monta();
    // Todas as ligações de sinais.
    void liga();
    TipoSolicitacao tipo() const;
    void carregar();
    void carrega_grade();
    QList<int> marcadas() const;
    void escolhe_nosso_numero();
    void voltar_nosso_numero();
    void excluir();
    void emitir();
    void reinicia_opcoes();

    QComboBox* cbo_filtro_;
    QLineEdit *txt_inicio_, *txt_fim_, *txt_data_nova_nf_;
    QLabel* lab_data_nova_nf_;
    QCheckBox *chk_ja_atendidas_, *chk_excluir_, *chk_nao_emite_, *chk_seleciona_, *chk_email_;
    QRadioButton *opt_boleto_, *opt_nf_;
    QPushButton *cmd_carregar_, *cmd_salvar_, *cmd_sair_, *cmd_voltar_;
    tabulex* grade_;
    QFrame* fra_lis_;
    QListWidget* lis_nosso_;
    QList<LinhaSolicitacao> linhas_;
    int linha_nosso_ = -1;
};
