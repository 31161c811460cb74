#pragma once
// Cadastro de Nota Fiscal de produtos: a tela é o formulário impresso, com cada campo numa
// célula preenchida no lugar; carregar, "<" e ">", gravar e imprimir em papel ofício.
#include "invoices/telas/celulas_nota.h"
#include "invoices/nota_fiscal.h"

#include "ui/tela_base.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QScrollArea;

class FINNota : public TelaBase {
    Q_OBJECT
  public:
    explicit FINNota(QWidget* pai = nullptr);
    // Texto da célula (como mostrado) e o campo de edição dela (para os testes e o desenho).
    QString texto(int celula) const;
    QLineEdit* caixa(int celula) const { return caixas_.value(celula); }
    // Imagem para impressão: só os dados quando o primeiro código de produto é "1".
    DesenhoTwips desenho(bool impressao) const;

  protected:
    bool tecla_salvar() override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

  private:
    // Montagem (FINNota_tela.cpp): controles e células da imagem do formulário.
    void monta();
    // Sinais dos botões e filtro de teclas das células.
    void liga();
    void carregar();
    void carrega_numero(qint64 numero);
    void passo(int direcao);
    void limpa_celulas();
    void mostra_nota(const NotaFiscal& n);
    void entra_celula(int i);
    bool confirma_celula(int i);
    void recalcula();
    void recalcula_parcelas();
    void salvar();
    void imprimir();
    void escolhe_cliente(bool transportador);
    void poe_pessoa(const PessoaNf& p, bool transportador);
    void vai_para(int i);
    void mostra_lista(int i);
    QString direcao() const;
    std::array<bool, 4> opcoes() const;
    void define(int i, const QString& t);

    QLineEdit* txt_nota_;
    QPushButton *cmd_carregar_, *cmd_volta_, *cmd_vai_, *cmd_imprimir_, *cmd_salvar_;
    QPushButton *cmd_cliente_cons_, *cmd_trans_cons_, *cmd_duplicata_con_, *cmd_fechar_desdobramento_;
    QRadioButton *opt_saida_, *opt_entrada_;
    QGroupBox* fra_carregada_;
    QLabel* lab_status_;
    QWidget* imagem_;
    QScrollArea* rolagem_;
    QGroupBox* fra_desdobramento_;
    QListWidget* lst_desdobramento_;
    QComboBox* cbo_;
    QVector<QLineEdit*> caixas_;
    std::array<QString, 3> emitente_;
    QString status_;
    double cliente_ = 0, transportador_ = 0;
    bool nova_ = false;
    bool enchendo_ = false;
    int atual_ = -1;
    int lista_de_ = -1;
};
