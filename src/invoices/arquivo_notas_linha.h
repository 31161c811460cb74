#pragma once
// Arquivo de notas emitidas pela linha de comando: quantara --arquivo-notas MM/AAAA
// (ou DD/MM/AAAA DD/MM/AAAA) [--empresa N]. Sem janela e sem perguntas; mostra o caminho gravado.
#include <QStringList>

int executa_arquivo_notas_linha(const QStringList& argumentos);
