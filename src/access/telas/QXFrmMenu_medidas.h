#pragma once
// Medidas (twips), legendas e estilos da tela menu, comuns à montagem e ao comportamento.
#include "access/menu_modelo.h"
#include "ui/twips.h"

namespace medida_menu {
inline constexpr int FIGURA = 900;
inline constexpr int TOPO_FIGURAS = 300;
inline constexpr int ALTURA_LEGENDA = 255;
inline constexpr int LARGURA_LEGENDA = 1500;
inline constexpr int ALTURA_BOTAO = 255;
inline constexpr int DESCIDA_SAIR = 930;
inline constexpr int LARGURA_LISTA = 5600;
inline constexpr int ALTURA_SEM_BOLETO = 1740;
inline constexpr int ALTURAS_OCORRENCIAS[] = {270, 1740, 6780, 1740};
inline constexpr int LARGURA_ANDAMENTO = 6000;
inline constexpr int ALTURA_ANDAMENTO = 500;
// Cor dos botões das colunas com o mouse em cima (12632256).
inline constexpr const char* REALCE =
    "QPushButton { background-color: #C0C0C0; text-align: left; padding-left: 4px; }";
inline constexpr const char* NORMAL = "QPushButton { text-align: left; padding-left: 4px; }";

inline constexpr const char* LEGENDAS[FIGURAS_MENU + 1] = {
    "Cadastro", "Configurações", "Conta Corrente", "Cliente", "em execução", "Ajuda", "   Sair"};
inline constexpr const char* FIGURAS[FIGURAS_MENU] = {"cadastro", "configuracoes", "conta_corrente",
                                                      "cliente",  "em_execucao",   "ajuda"};

inline int px(int twips) {
    return f_twips_px(twips);
}
} // namespace medida_menu
