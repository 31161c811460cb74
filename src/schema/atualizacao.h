#pragma once
// Atualização do esquema na abertura: roda os passos pendentes (1 a 27) e grava o contador.
// Devolve false quando um passo falhou (a falha já foi mostrada ao usuário; o contador fica).
bool executa_atualizacao();
// Valor do contador de atualização (0 quando ausente ou nulo).
int f_contador_atualizacao(bool* existe = nullptr);
