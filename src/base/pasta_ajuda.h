#pragma once
// Pasta das páginas de ajuda: a escolhida em Configurações quando tem as páginas; senão a que
// veio com o programa.
#include <QString>

// Página que toda pasta de ajuda tem (a da tela principal).
inline constexpr const char* PAGINA_AJUDA_MENU = "QXFMenu.htm";

// A pasta (com ou sem a barra final) tem as páginas de ajuda.
bool f_pasta_tem_ajuda(const QString& pasta);
// Pasta instalada com o programa: a pasta help (ou ajuda) do programa, a do pacote
// (/usr/share/quantara/ajuda); sem nenhuma, a pasta help do programa. Termina em "/".
QString f_pasta_ajuda_instalada();
// sessao().pasta_ajuda quando tem as páginas; senão a pasta instalada.
QString f_pasta_ajuda();
