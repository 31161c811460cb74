#pragma once
// Comandos de linha para o trabalho sem janela (instalação, lotes do mês).
#include "base/registro_comandos.h"

#include <QString>
#include <QStringList>

// Verdadeiro quando o comando pedido desenha páginas.
bool f_comando_grafico(const QStringList& argumentos);

// Comandos conhecidos, na ordem da ajuda.
const QList<ComandoLinha>& comandos_linha();
// Verdadeiro quando os argumentos pedem um comando (e não a janela).
bool f_e_comando_linha(const QStringList& argumentos);
// Executa o comando dos argumentos (argumentos[0] é o programa); devolve o código de saída.
int executa_linha_comando(const QStringList& argumentos);
QString f_texto_ajuda();
// Antes de criar a aplicação, quando os argumentos não pedem um comando: -1 segue para a
// janela; 2 quando o primeiro argumento não é uma opção (uso na saída de erros); 1 sem tela
// gráfica (nem DISPLAY, nem WAYLAND_DISPLAY, nem QT_QPA_PLATFORM), com o aviso.
int f_recusa_janela(const QStringList& argumentos);
inline constexpr const char* SEM_TELA_GRAFICA =
    "Sem tela gráfica: use quantara --ajuda para as opções de linha de comando";
