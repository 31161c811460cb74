#include "base/progresso.h"

#include "base/barra_impressao.h"

void progresso_inicio(int maximo) {
    barra_impressao_inicio(maximo);
}

void progresso_passo(int n, bool mostra, const std::function<void()>& imprime_janela) {
    if (!f_barra_impressao_visivel() && mostra) barra_impressao_inicio(f_barra_impressao_maximo());
    barra_impressao_passo(n);
    if (!mostra && imprime_janela) imprime_janela();
}

void progresso_fim() {
    barra_impressao_fim();
}
