#pragma once
// Grupo de Conta: conjuntos nomeados de contas da empresa em uso (tb04_gconta).
#include <QWidget>

class QCheckBox;
class QComboBox;
class QPushButton;
class GradeGrupo;

class FINGrupoConta : public QWidget {
    Q_OBJECT
public:
    explicit FINGrupoConta(QWidget* pai = nullptr);
    ~FINGrupoConta() override;
    // Células da grade (linha 0 são os títulos; dados da linha 1 em diante).
    QString texto_grade(int linha, int coluna) const;
    void define_texto_grade(int linha, int coluna, const QString& texto);
    int linhas_grade() const;

protected:
    void keyPressEvent(QKeyEvent* e) override;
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
    GradeGrupo* grade_;
    QString grupo_carregado_; // grupo cujas marcas a grade mostra
};
