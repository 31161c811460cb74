#pragma once
// Apoio comum das telas do razão: fechar a tela, mostrar erro do banco, abrir a ajuda.
#include <QString>

class QWidget;

// Fecha a tela e a subjanela MDI que a contém, quando há.
void fecha_tela(QWidget* tela);
// Erro "número - descrição" de um comando direto na conexão: caixa de erro com o título da tela.
void mostra_erro_banco(QWidget* tela, const QString& erro);
// Página de ajuda da pasta help do programa no navegador da empresa.
void abre_ajuda_tela(const QString& pagina);
// Pedido à janela de consulta; devolve a resposta (g_retorno depois de fechada).
QString f_consulta(const QString& pedido);
// Texto só de dígitos, não vazio.
bool f_numerico(const QString& texto);
