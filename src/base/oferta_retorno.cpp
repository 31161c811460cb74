#include "base/oferta_retorno.h"

namespace {
std::function<void(const AbreTelaOferta&)>& oferta_atual() {
    static std::function<void(const AbreTelaOferta&)> o;
    return o;
}
} // namespace

void oferece_retornos_pendentes(const AbreTelaOferta& abre) {
    if (auto& o = oferta_atual()) o(abre);
}

void instala_oferta_retornos(std::function<void(const AbreTelaOferta&)> oferta) {
    oferta_atual() = std::move(oferta);
}
