#pragma once
// Janela de consulta (botões "S"): o pedido vai em g_retorno e a resposta volta nele.
// A janela real se instala aqui; sem ela não há escolha (resposta vazia).
#include <QString>
#include <functional>

// Abre a consulta modal com o pedido de g_retorno; devolve a resposta (o novo g_retorno).
QString abre_consulta_modal();
// Instala quem abre a janela (lê o pedido e deixa a resposta em g_retorno); vazio desfaz.
void instala_consulta(std::function<void()> abre);
inline void instala_consulta_modal(std::function<void()> abre) {
    instala_consulta(std::move(abre));
}
