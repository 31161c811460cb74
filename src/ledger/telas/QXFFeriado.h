#pragma once
// Cadastro de Feriados do Sistema: calendário do ano em doze meses; um clique num dia
// inclui ou exclui o feriado no escopo de empresa e filial escolhido.
#include "ledger/feriado_dados.h"

#include <QDate>
#include <QLabel>
#include <QMap>
#include <QVector>
#include "ui/tela_base.h"

class QComboBox;
class QGridLayout;
class QLineEdit;
class QScrollBar;
class QPushButton;

// Célula de dia do calendário.
class CelulaDia : public QLabel {
    Q_OBJECT
  public:
    using QLabel::QLabel;
    QDate dia; // inválida nas células em branco
  Q_SIGNALS:
    void clicada();
    void entrou();

  protected:
    void mouseReleaseEvent(QMouseEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
};

class QXFFeriado : public TelaBase {
    Q_OBJECT
  public:
    explicit QXFFeriado(QWidget* pai = nullptr);

    int ano() const { return ano_; }
    // Cores das células.
    static QColor cor_feriado();
    static QColor cor_hoje();
    static QColor cor_domingo();
    static QColor cor_comum();

  private:
    // Montagem (QXFFeriado_tela.cpp): só cria e dispõe os controles.
    void monta();
    QGridLayout* monta_meses();
    // Todas as ligações de sinais.
    void liga();
    void pinta();
    void ano_digitado(const QString& texto);
    void empresa_escolhida();
    void filial_escolhida();
    void clica_dia(CelulaDia* celula);
    void passa_sobre(CelulaDia* celula);
    void inclui_nacionais();
    EscopoFeriado escopo() const;

    QComboBox* cbo_empresa_;
    QLineEdit* txt_empresa_nome_;
    QComboBox* cbo_filial_;
    QLineEdit* txt_filial_nome_;
    QLineEdit* txt_ano_;
    QScrollBar* hscroll_;
    QLineEdit* txt_obs_;
    QPushButton* cmd_nacionais_;
    QVector<QVector<CelulaDia*>> celulas_; // [mês][0..36]
    QMap<QDate, QString> feriados_;
    int ano_ = 0;
};
