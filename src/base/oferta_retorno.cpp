#include "base/oferta_retorno.h"

namespace {
std::function<void()>& oferta_atual() {
    static std::function<void()> o;
    return o;
}
} // namespace

void oferece_retornos_pendentes() {
    if (auto& o = oferta_atual()) o();
}

void instala_oferta_retornos(std::function<void()> oferta) {
    oferta_atual() = std::move(oferta);
}
