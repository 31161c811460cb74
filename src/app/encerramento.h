#pragma once
// Fim imediato do programa (resposta "Não" a uma falha de banco, erro sem continuação).
#include <functional>

// Fecha a conexão e termina o processo. Com um encerramento instalado (testes),
// chama-o e volta: o chamador devolve o que tiver de vazio.
void encerra_programa(int codigo = 0);
void instala_encerramento(std::function<void(int)> acao);
