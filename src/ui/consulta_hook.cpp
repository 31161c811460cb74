#include "ui/consulta_hook.h"

namespace {
AbreConsulta& abre_atual() {
    static AbreConsulta a;
    return a;
}
} // namespace

QString abre_consulta_modal(const QString& pedido) {
    if (auto& abre = abre_atual()) return abre(pedido);
    return {};
}

void instala_consulta(AbreConsulta abre) {
    abre_atual() = std::move(abre);
}
