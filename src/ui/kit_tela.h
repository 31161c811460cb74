#pragma once
// Kit das telas: construtores que dão nome aos controles, fechar a tela, caixa de erro do banco.
// A ajuda (F1 e "?") fica em ui/ajuda.h; twips em ui/twips.h.
#include <QString>

class QGroupBox;
class QLabel;
class QPushButton;
class QWidget;

// Botão com objectName e, quando dada, a dica.
QPushButton* botao(QWidget* pai, const QString& nome, const QString& texto, const QString& dica = QString());
// Rótulo com objectName.
QLabel* rotulo(QWidget* pai, const QString& nome, const QString& texto = QString());
// Quadro com título e objectName.
QGroupBox* quadro(QWidget* pai, const QString& nome, const QString& titulo);

// Fecha a tela e a subjanela MDI que a contém, quando há.
void fecha_tela(QWidget* tela);
// Erro "número - descrição" de um comando direto na conexão: caixa de erro com o título da tela.
void mostra_erro_banco(QWidget* tela, const QString& erro);
