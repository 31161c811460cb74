#include "ui/dica_grid.h"

#include "base/dialogo.h"

namespace {
struct EstadoDica {
    bool visivel = false;
    QString texto;
    std::function<void(bool, const QString&)> mostra;
};

EstadoDica& estado() {
    static EstadoDica e;
    return e;
}

void aplica(bool visivel, const QString& texto) {
    EstadoDica& e = estado();
    e.visivel = visivel;
    e.texto = texto;
    if (e.mostra) e.mostra(visivel, texto);
    dialogo().texto_status(1, QString());
}
} // namespace

void mostra_dica_grid(const QString& texto) {
    aplica(true, texto);
}
void esconde_dica_grid() {
    aplica(false, QString());
}
QString f_dica_grid() {
    return estado().texto;
}
bool f_dica_grid_visivel() {
    return estado().visivel;
}
void instala_dica_grid(std::function<void(bool, const QString&)> mostra) {
    estado().mostra = std::move(mostra);
}
