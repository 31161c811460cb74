#pragma once
// Fim imediato do programa (resposta "Não" a uma falha de banco, erro sem continuação).
#include <functional>

// Roda as limpezas registradas e termina o processo. Com um encerramento instalado (testes),
// chama-o e volta: o chamador devolve o que tiver de vazio.
void encerra_programa(int codigo = 0);
void instala_encerramento(std::function<void(int)> acao);

// Limpeza feita no fim do programa (a conexão registra o próprio fechamento). Um nome já
// registrado troca a limpeza anterior; as limpezas rodam na ordem inversa do registro.
void registra_limpeza(const char* nome, std::function<void()> limpeza);
// Roda as limpezas registradas (sem terminar o processo).
void roda_limpezas();
