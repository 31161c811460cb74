#include "base/registro_comandos.h"

namespace {
QList<ComandoLinha>& registrados() {
    static QList<ComandoLinha> l;
    return l;
}
} // namespace

void registra_comando_linha(const ComandoLinha& comando) {
    for (const auto& c : registrados())
        if (c.opcao == comando.opcao) return;
    registrados() << comando;
}

const QList<ComandoLinha>& comandos_registrados() {
    return registrados();
}
