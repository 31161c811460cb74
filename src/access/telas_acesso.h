#pragma once
// Apoio das telas de usuários: fechar a tela (e sua subjanela), ajuda pelo "?" e F1.
#include <QString>

class QPushButton;
class QWidget;

// Fecha a tela e a subjanela MDI que a contém, quando há.
void fecha_tela_acesso(QWidget* tela);
// Botão "?" que abre a página de ajuda; F1 em qualquer ponto da tela faz o mesmo.
QPushButton* botao_ajuda(QWidget* tela, const QString& pagina);
// Erro "número - descrição" de um comando direto na conexão: caixa de erro com o título da tela.
void mostra_erro_acesso(QWidget* tela, const QString& erro);
