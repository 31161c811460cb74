#include "base/encerramento.h"

#include "base/globais.h"

#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

namespace {
std::function<void(int)>& acao_atual() {
    static std::function<void(int)> a;
    return a;
}

std::vector<std::pair<const char*, std::function<void()>>>& limpezas() {
    static std::vector<std::pair<const char*, std::function<void()>>> l;
    return l;
}
} // namespace

void encerra_programa(int codigo) {
    g_encerrando = "sim";
    if (auto& a = acao_atual()) {
        a(codigo);
        return;
    }
    roda_limpezas();
    std::exit(codigo);
}

void instala_encerramento(std::function<void(int)> acao) {
    acao_atual() = std::move(acao);
}

void registra_limpeza(const char* nome, std::function<void()> limpeza) {
    for (auto& [n, l] : limpezas()) {
        if (std::strcmp(n, nome) == 0) {
            l = std::move(limpeza);
            return;
        }
    }
    limpezas().emplace_back(nome, std::move(limpeza));
}

void roda_limpezas() {
    auto& l = limpezas();
    for (auto i = l.rbegin(); i != l.rend(); ++i)
        if (i->second) i->second();
}
