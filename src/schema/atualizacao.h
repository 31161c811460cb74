#pragma once
// Atualização do esquema na abertura: roda os passos pendentes.
// Devolve false quando um passo falhou (a falha já foi mostrada ao usuário).
bool executa_atualizacao();
