#pragma once
// Janela de consulta dos botões "S": recebe o pedido ao ser criada, lista as linhas do pedido
// e guarda a resposta da linha escolhida (vazia sem escolha).
#include "tools/consulta_dados.h"

#include <QDialog>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

class QXFConsulta : public QDialog {
    Q_OBJECT
  public:
    explicit QXFConsulta(const QString& pedido = QString(), QWidget* pai = nullptr);

    // Preenche a lista do pedido com o estado atual das caixas (o modo é sempre "0").
    void f_select(const QString& modo, const QString& pedido);
    // Clique numa linha da lista: cabeçalho e traços não respondem.
    void escolhe_linha(int linha);
    const QString& pedido() const { return pedido_; }
    // Resposta da linha escolhida; vazia enquanto nenhuma foi escolhida ou depois de sair.
    const QString& resposta() const { return resposta_; }

  public Q_SLOTS:
    void reject() override;

  protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

  private:
    // Montagem (QXFConsulta_tela.cpp): só cria e dispõe os controles.
    void monta();
    // Todas as ligações de sinais e o filtro de eventos.
    void liga();
    void prepara_lancamento(const QString& texto_pedido);
    void pesquisar();
    void conta_escolhida();
    void preenche_filtro();
    void define_tamanho(int largura, int altura, int largura_lista = 0);
    EstadoConsulta estado() const;
    void mais_linhas(); // próxima página quando a lista chega ao fim

    QListWidget* List1_;
    QLineEdit* txt_pesquisa_;
    QRadioButton* op_inicia_;
    QRadioButton* op_contem_;
    QPushButton* cmdpesquisar_;
    QPushButton* cmd_sair_;
    QGroupBox* fra_data_;
    QLineEdit* txt_data_inicio_;
    QLineEdit* txt_data_fim_;
    QGroupBox* fra_conta_;
    QComboBox* cbo_tb03_nome_;
    QGroupBox* fra_tipo_conta_;
    QComboBox* cbo_tb03_tipo_conta_;
    QWidget* espaco_lista_; // desce a lista na consulta de clientes da comissão

    QString texto_pedido_; // pedido inteiro (com as peças)
    QString pedido_;       // nome do pedido
    QString resposta_;
    bool carregando_ = false;
    bool validando_ = false;
    PaginasConsulta paginas_;
};

// Abre a janela modal com o pedido sobre a janela ativa e devolve a resposta (instalada no
// gancho de consulta).
QString abre_qxfconsulta(const QString& pedido);
