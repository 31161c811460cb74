#pragma once
// Twips (1440 por polegada): a unidade de todo desenho de tela, impressão e PDF do programa.
// O fator fica só aqui; quem converte usa estas rotinas.
inline constexpr double TWIPS_POR_POLEGADA = 1440.0;
// Twips no dispositivo de dpi dado, e o contrário.
inline constexpr double f_twips_disp(double twips, double dpi) {
    return twips * dpi / TWIPS_POR_POLEGADA;
}
inline constexpr double f_disp_twips(double px, double dpi) {
    return px * TWIPS_POR_POLEGADA / dpi;
}
// Conversão entre twips e pixels da tela principal.
int f_twips_px(int twips);
int f_px_twips(int px);
