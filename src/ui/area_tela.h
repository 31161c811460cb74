#pragma once
// Tamanho e posição de uma tela dentro da área da janela principal.
#include <QSize>

class QWidget;

// Tamanho de uma tela de grade que cresce até a área da janela principal: o desejado, limitado
// à área visível menos a moldura da subjanela (sem a área, o desejado).
QSize f_tamanho_na_area(const QWidget* tela, const QSize& desejado);
// Põe a subjanela da tela inteira dentro da área visível (encolhe e move quando passa).
void encaixa_na_area(QWidget* tela);
