#pragma once
// Tamanho e posição de uma tela dentro da área da janela principal.
#include <QSize>

class QTableView;
class QWidget;

// Tamanho de uma tela de grade que cresce até a área da janela principal: o desejado, limitado
// à área visível menos a moldura da subjanela (sem a área, o desejado).
QSize f_tamanho_na_area(const QWidget* tela, const QSize& desejado);
// O mesmo para uma tela com uma grade: largura para todas as colunas sem rolar para o lado (ao
// menos a base, o sizeHint do próprio QWidget) e, na altura, o que a área der.
QSize f_tamanho_grade_na_area(const QWidget* tela, const QTableView* grade, const QSize& base);
// Põe a subjanela da tela inteira dentro da área visível (encolhe e move quando passa).
void encaixa_na_area(QWidget* tela);
