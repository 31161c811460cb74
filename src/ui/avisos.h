#pragma once
// Avisos entre telas: quem grava uma empresa ou um feriado avisa; a tela menu refaz a barra de
// status e o calendário sem esperar o programa reabrir.
#include <QObject>

class Avisos : public QObject {
    Q_OBJECT
  public:
    static Avisos& instancia();

  Q_SIGNALS:
    void empresa_alterada(int codigo);
    void feriados_alterados();
};

inline Avisos& avisos() {
    return Avisos::instancia();
}
