#pragma once
// Quadro "Aguarde o processamento..." da tela menu, com a barra de progresso da impressão.
// As rotinas de impressão chamam por aqui; a tela menu instala quem desenha.
#include <functional>

// Mostra o quadro com a barra de 0 a máximo, em 0.
void barra_impressao_inicio(int maximo);
// Põe a barra em n (no máximo o máximo).
void barra_impressao_passo(int n);
// Enche a barra e esconde o quadro.
void barra_impressao_fim();

struct GanchoBarraImpressao {
    std::function<void(int)> inicio;
    std::function<void(int)> passo;
    std::function<void()> fim;
};
void instala_barra_impressao(GanchoBarraImpressao gancho);
// Estado atual (testes): visível, máximo e valor.
bool f_barra_impressao_visivel();
int f_barra_impressao_maximo();
int f_barra_impressao_valor();
