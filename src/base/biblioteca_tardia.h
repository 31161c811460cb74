#pragma once
// Biblioteca carregada no primeiro uso (a partida do programa não paga por ela nem pelas que ela
// puxa). Quem usa guarda os símbolos numa struct de ponteiros, uma vez por programa.
#include <dlfcn.h>

class BibliotecaTardia {
  public:
    explicit BibliotecaTardia(const char* arquivo) : so_(dlopen(arquivo, RTLD_NOW | RTLD_LOCAL)) {}
    // Põe o símbolo em destino; false quando ele falta ou a biblioteca não está instalada.
    template <class F> bool poe(F& destino, const char* nome) {
        destino = so_ ? reinterpret_cast<F>(dlsym(so_, nome)) : nullptr;
        return destino != nullptr;
    }

  private:
    void* so_;
};
