#include "ui/consulta_hook.h"

#include "base/globais.h"

namespace {
std::function<void()>& abre_atual() {
    static std::function<void()> a;
    return a;
}
} // namespace

QString abre_consulta_modal() {
    if (auto& abre = abre_atual())
        abre();
    else
        g_retorno.clear();
    return g_retorno;
}

void instala_consulta(std::function<void()> abre) {
    abre_atual() = std::move(abre);
}
