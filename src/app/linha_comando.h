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
