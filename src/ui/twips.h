#pragma once
// Conversão entre twips (1440 por polegada) e pixels da tela principal.
int f_twips_px(int twips);
int f_px_twips(int px);
