#pragma once
// Dica das telas com grade editável ("click duas vezes" remove a linha), mostrada pela
// janela principal. Sem janela instalada só guarda o estado (testes e linha de comando).
#include <QString>
#include <functional>

inline constexpr const char* DICA_GRID = "Para remover linhas da grade, clique duas vezes com o mouse";

// Mostra a dica e limpa o painel 1 da barra de status.
void mostra_dica_grid(const QString& texto = QString::fromUtf8(DICA_GRID));
// Esconde a dica e limpa o painel 1.
void esconde_dica_grid();

// Texto mostrado agora ("" com a dica escondida).
QString f_dica_grid();
bool f_dica_grid_visivel();

// A janela principal instala quem mostra (visivel, texto) e esconde (false, "") a dica; vazio desfaz.
void instala_dica_grid(std::function<void(bool, const QString&)> mostra);
