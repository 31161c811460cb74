#pragma once
// Início do programa com janelas: a rotina de início e a janela principal.
class QXMDI1;

// Roda o início e mostra a janela principal; nullptr quando o programa deve terminar.
QXMDI1* Main();
