#pragma once
// Apoio comum das telas do razão: pedido à janela de consulta, texto numérico.
#include <QString>

// Pedido à janela de consulta; devolve a resposta (g_retorno depois de fechada).
QString f_consulta(const QString& pedido);
// Texto só de dígitos, não vazio.
bool f_numerico(const QString& texto);
