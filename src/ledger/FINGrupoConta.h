#pragma once
// Grupo de Conta: conjuntos nomeados de contas da empresa em uso (tb04_gconta).
#include <QWidget>

class QCheckBox;
class QComboBox;
class QPushButton;
class tabulex;

class FINGrupoConta : public QWidget {
    Q_OBJECT
  public:
    explicit FINGrupoConta(QWidget* pai = nullptr);

  protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

  private:
    bool verifica_grupo(bool* da_consulta = nullptr);
    void carregar();
    void carrega_grade();
    void limpa_grade();
    void habilita(bool sim);
    void consulta_grupo();
    void seleciona_todos(bool marcar);
    void salvar();
    void excluir();
    void recarrega_lista(const QString& manter);

    QComboBox* cbo_nome_;
    QCheckBox* chk_todos_;
    QPushButton *cmd_salvar_, *cmd_excluir_;
    tabulex* grade_;
    QString grupo_carregado_; // grupo cujas marcas a grade mostra
};
