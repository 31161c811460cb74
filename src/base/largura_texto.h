#pragma once
// Largura de textos na fonte das listas (Arial 8,25): preenchimento com brancos para
// alinhar colunas em listas que separam colunas por tabulação.
#include <QString>

// Largura do texto em milésimos de "em" da Arial (a letra "m" mede 833).
int f_largura_texto(const QString& texto);
// Completa o texto com brancos até a largura de n letras "m": "e" brancos depois,
// "d" antes, "c" dos dois lados, um branco por vez. Texto já tão largo volta igual.
QString f_ajusta_largura(const QString& texto, int n, const QString& alinhamento = QStringLiteral("e"));
