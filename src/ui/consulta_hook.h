#pragma once
// Janela de consulta (botões "S"): o pedido entra como argumento e a resposta volta como valor.
// A janela real se instala aqui; sem ela não há escolha (resposta vazia).
#include <QString>
#include <functional>

// Quem abre a janela: recebe o pedido e devolve a resposta ("" sem escolha).
using AbreConsulta = std::function<QString(const QString& pedido)>;

// Abre a consulta modal com o pedido; devolve a resposta ("" sem janela instalada ou sem escolha).
QString abre_consulta_modal(const QString& pedido);
// Instala quem abre a janela; vazio desfaz.
void instala_consulta(AbreConsulta abre);
inline void instala_consulta_modal(AbreConsulta abre) {
    instala_consulta(std::move(abre));
}
