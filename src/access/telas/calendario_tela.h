#pragma once
// Quadro do calendário da tela menu (frm_calendario): mês em maiúsculas, "Ano:", a linha
// dos dias da semana e as 37 casas lb0; o usuário arrasta o quadro com o mouse.
#include "access/calendario_menu.h"

#include <QFrame>
#include <QVector>

class QLabel;

class CalendarioMenu : public QFrame {
    Q_OBJECT
  public:
    explicit CalendarioMenu(QWidget* pai = nullptr);
    // Mostra o mês do dia dado, com os feriados do ano e o dia marcado como hoje.
    void mostra(const QDate& hoje);
    // Cor de fundo de uma casa, como a tela a pinta.
    static QColor f_cor(CorCasa cor);

  protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;

  private:
    QLabel* titulo_;
    QLabel* ano_;
    QVector<QLabel*> casas_;
    QPoint arrasto_;
};
