#pragma once
// Páginas de ajuda: abertas no navegador da empresa pelo lançador de programas.
#include <QString>

class QPushButton;
class QWidget;

// Página geral, aberta quando a página pedida não está na pasta de ajuda.
inline constexpr const char* PAGINA_AJUDA_GERAL = "QXManual.htm";

// Roda "g_navegador sessao().pasta_ajuda+página"; sem o arquivo, a página geral. O navegador pode
// trazer argumentos ("firefox -new-window"); vazio, abre no programa padrão do sistema.
void abre_ajuda(const QString& pagina);

// F1 em qualquer ponto da tela abre a página; com o botão, o clique abre a mesma. É o único
// caminho do F1: cada tela liga a sua página no construtor (chamar de novo troca a página).
void liga_ajuda(QWidget* tela, const QString& pagina, QPushButton* botao = nullptr);

// Botão "?" (cmd_ajuda) ligado à página, com o F1 da tela.
QPushButton* botao_ajuda(QWidget* tela, const QString& pagina);
