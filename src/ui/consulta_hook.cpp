#include "ui/consulta_hook.h"

namespace {
std::function<void()>& consulta_instalada() {
    static std::function<void()> f;
    return f;
}
} // namespace

void abre_consulta_modal() {
    if (consulta_instalada()) consulta_instalada()();
}

void instala_consulta_modal(std::function<void()> abre) {
    consulta_instalada() = std::move(abre);
}
