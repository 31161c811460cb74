#pragma once
// Gerar Lançamentos: gera os lançamentos das contas num mês ou numa faixa de datas e exclui
// os lançamentos gerados que ainda não têm boleto.
#include <QDateTime>
#include "ui/tela_base.h"

class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;

class FINContaGerar : public TelaBase {
    Q_OBJECT
  public:
    explicit FINContaGerar(QWidget* pai = nullptr);

  protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

  private:
    // Alturas da tela (twips): aberta, depois de "excluir" e com a lista dos lançamentos.
    static constexpr int ALTURA = 3860;
    static constexpr int ALTURA_EXCLUIR = 3900;
    static constexpr int ALTURA_LISTA = 5350;

    // Montagem (FINContaGerar_tela.cpp): só cria e dispõe os controles.
    void monta();
    // Todas as ligações de sinais e o filtro de eventos.
    void liga();
    void carrega_contas(bool ativas_com_valor, const QString& selecionar = QString());
    void grupo_escolhido();
    void consulta_conta();
    void consulta_lancamento();
    void gerar();
    void excluir();
    QString conta_escolhida() const;

    QComboBox *cbo_mes_, *cbo_grupo_, *cbo_conta_, *cbo_tipo_;
    QLineEdit *txt_inicio_, *txt_fim_;
    QSpinBox* txt_ano_; // ano do mês escolhido
    QPushButton *cmd_con_lancamento_, *cmd_con_conta_, *cmd_salvar_, *cmd_excluir_, *cmd_sair_;
    QListWidget* lis_lancamentos_;
    QDateTime abertura_; // O: data dos pedidos dos lançamentos gerados
    bool enchendo_ = false;
};
