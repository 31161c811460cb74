#include "base/barra_impressao.h"

#include <algorithm>

namespace {
struct Estado {
    GanchoBarraImpressao gancho;
    bool visivel = false;
    int maximo = 0;
    int valor = 0;
};

Estado& estado() {
    static Estado e;
    return e;
}
} // namespace

void barra_impressao_inicio(int maximo) {
    Estado& e = estado();
    e.visivel = true;
    e.maximo = std::max(0, maximo);
    e.valor = 0;
    if (e.gancho.inicio) e.gancho.inicio(e.maximo);
}

void barra_impressao_passo(int n) {
    Estado& e = estado();
    e.valor = std::clamp(n, 0, e.maximo);
    if (e.gancho.passo) e.gancho.passo(e.valor);
}

void barra_impressao_fim() {
    Estado& e = estado();
    e.valor = e.maximo;
    if (e.gancho.fim) e.gancho.fim();
    e.visivel = false;
}

void instala_barra_impressao(GanchoBarraImpressao gancho) {
    estado().gancho = std::move(gancho);
}
bool f_barra_impressao_visivel() {
    return estado().visivel;
}
int f_barra_impressao_maximo() {
    return estado().maximo;
}
int f_barra_impressao_valor() {
    return estado().valor;
}
