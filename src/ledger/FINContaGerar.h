#pragma once
// Gerar Lançamentos: gera os lançamentos das contas num mês ou numa faixa de datas e exclui
// os lançamentos gerados que ainda não têm boleto.
#include <QDateTime>
#include <QWidget>

class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;

class FINContaGerar : public QWidget {
    Q_OBJECT
  public:
    explicit FINContaGerar(QWidget* pai = nullptr);

  protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

  private:
    void carrega_contas(bool ativas_com_valor, const QString& selecionar = QString());
    void grupo_escolhido();
    void consulta_conta();
    void consulta_lancamento();
    void gerar();
    void excluir();
    QString conta_escolhida() const;

    QComboBox *cbo_mes_, *cbo_grupo_, *cbo_conta_, *cbo_tipo_;
    QLineEdit *txt_inicio_, *txt_fim_;
    class QSpinBox* txt_ano_; // ano do mês escolhido
    QListWidget* lis_lancamentos_;
    QDateTime abertura_; // O: data dos pedidos dos lançamentos gerados
    bool enchendo_ = false;
};
