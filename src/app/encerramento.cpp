#include "app/encerramento.h"

#include "app/globais.h"
#include "db/conexao.h"

#include <cstdlib>

namespace {
std::function<void(int)>& acao_atual() {
    static std::function<void(int)> a;
    return a;
}
} // namespace

void encerra_programa(int codigo) {
    g_encerrando = "sim";
    if (auto& a = acao_atual()) {
        a(codigo);
        return;
    }
    fecha_conexao();
    std::exit(codigo);
}

void instala_encerramento(std::function<void(int)> acao) { acao_atual() = std::move(acao); }
