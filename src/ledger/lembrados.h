#pragma once
// Valor lembrado de uma tela (slot do usuário em tb_parametro '_parm' / usuário / 0 / slot).
#include <QString>

void grava_lembrado(int slot, const QString& valor);
