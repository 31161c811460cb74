#pragma once
// Solicitação de Emissão: lista os pedidos de boleto ou NF de um período e os atende.
#include "collection/solicitacao_dados.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;
class tabulex;

class FINSolicitacao : public QWidget {
    Q_OBJECT
  public:
    explicit FINSolicitacao(QWidget* pai = nullptr);

  protected:
    void keyPressEvent(QKeyEvent* e) override;

  private:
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
    tabulex* grade_;
    QFrame* fra_lis_;
    QListWidget* lis_nosso_;
    QList<LinhaSolicitacao> linhas_;
    int linha_nosso_ = -1;
};
