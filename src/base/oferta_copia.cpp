#include "base/oferta_copia.h"

namespace {
struct Oferta {
    std::function<void()> acao;
    bool feita = false;
};

Oferta& oferta_atual() {
    static Oferta o;
    return o;
}
} // namespace

void oferece_copia_ao_sair() {
    Oferta& o = oferta_atual();
    if (!o.acao || o.feita) return;
    o.feita = true;
    o.acao();
}

void instala_oferta_copia(std::function<void()> oferta) {
    oferta_atual() = Oferta{std::move(oferta), false};
}
