#pragma once
// Medida da partida: com QUANTARA_SAI_AO_MOSTRAR no ambiente, o programa sai (código 0) logo depois
// de pintar a primeira janela. Só o bench de partida usa.
#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>

namespace partida {
class SaiAoPintar : public QObject {
  public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Paint && !pintou_) {
            pintou_ = true;
            // A janela inteira é pintada antes de o laço de eventos voltar ao temporizador.
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return QObject::eventFilter(o, e);
    }

  private:
    bool pintou_ = false;
};

// Chamada com a aplicação já criada, depois de mostrar a janela e antes do laço de eventos.
inline void sai_ao_mostrar_se_pedido() {
    if (qEnvironmentVariableIsEmpty("QUANTARA_SAI_AO_MOSTRAR")) return;
    qApp->installEventFilter(new SaiAoPintar(qApp));
}
} // namespace partida
