#pragma once
// Painel "Criar tabela de Vencimento/Parcelas" da tela de contas: dias de vencimento,
// grade das parcelas, "Gerar Parcelas", "Salvar", "Excluir" e "Voltar".
#include <QGroupBox>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class tabulex;

class EditorParcelas : public QGroupBox {
    Q_OBJECT
  public:
    // Caixas da tela de contas lidas pelo painel.
    struct Caixas {
        QLineEdit *codigo, *primeira_data, *total, *venda;
    };
    EditorParcelas(const Caixas& caixas, QWidget* pai);
    // Mostra o painel com os dias e as parcelas gravadas da conta.
    void abre();
    tabulex* grade() const { return grade_; }

  Q_SIGNALS:
    // Parcelas gravadas; primeira: vencimento da primeira parcela.
    void salvou(const QString& primeira);

  private:
    // Montagem (EditorParcelas_tela.cpp): só cria e dispõe os controles.
    void monta();
    // Todas as ligações de sinais.
    void liga();
    void gerar_parcelas();
    void salvar();
    void excluir();
    int conta() const;

    Caixas caixas_;
    QLabel* lab_data_parcela_;
    QListWidget* lis_dia_;
    tabulex* grade_;
    QPushButton *cmd_gerar_parcelas_, *cmd_cria_salvar_, *cmd_cria_excluir_, *cmd_cria_voltar_;
};
