#pragma once
#include <QString>
#include <functional>
// Janela de consulta modal: recebe o pedido em g_retorno e devolve a linha escolhida em g_retorno.
void abre_consulta_modal();
void instala_consulta_modal(std::function<void()> abre);
