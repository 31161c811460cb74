#pragma once
// Páginas de ajuda: abertas no navegador da empresa pelo lançador de programas.
#include <QString>

class QPushButton;
class QWidget;

// Página geral, aberta quando a página pedida não está na pasta de ajuda.
inline constexpr const char* PAGINA_AJUDA_GERAL = "QXManual.htm";

// Roda "g_navegador g_pasta_ajuda+página"; sem o arquivo, a página geral. O navegador pode
// trazer argumentos ("firefox -new-window"); vazio, abre no programa padrão do sistema.
void abre_ajuda(const QString& pagina);

// Página das telas cuja ajuda é a zona do mouse: o F1 abre a mesma página (a tela é aberta pelo
// registro, que liga o F1). argumento: o da opção do menu (os relatórios mudam de página por ele).
QString f_pagina_ajuda_tela(const QString& tela, const QString& argumento = QString());

// Botão "?" (cmd_ajuda) que abre a página; F1 em qualquer ponto da tela faz o mesmo.
QPushButton* botao_ajuda(QWidget* tela, const QString& pagina);
