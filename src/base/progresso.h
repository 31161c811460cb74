#pragma once
// Progresso da impressão: o quadro "Aguarde o processamento..." da tela menu com a sua barra.
// Rotinas sem janela; a tela menu desenha o quadro (ui/barra_impressao.h).
#include <functional>

// Barra de 0 a máximo em 0, quadro visível.
void progresso_inicio(int maximo);
// A barra vai a n (no máximo o máximo). mostra = false: em vez de mostrar, imprime a imagem da
// janela pela rotina dada (a tela de boleto não imprime a sua).
void progresso_passo(int n, bool mostra, const std::function<void()>& imprime_janela = {});
// Barra cheia e quadro escondido.
void progresso_fim();
