#pragma once
// Baixa pela linha de comando: quantara --baixa ARQUIVO [--empresa N] [--sim].
// Mostra cada registro de detalhe com a observação e dá a baixa como "executar";
// com --sim só mostra. Sem janela e sem perguntas.
#include <QStringList>

int executa_baixa_linha(const QStringList& argumentos);
