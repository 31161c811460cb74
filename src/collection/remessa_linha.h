#pragma once
// Remessa pela linha de comando:
// quantara --remessa DD/MM/AAAA DD/MM/AAAA [--banco CODIGO] [--conta-cobranca N] [--empresa N] ARQUIVO.
// Sem janela e sem perguntas; 0 feito (também sem boletos a enviar), 1 recusa ou falha,
// 2 argumentos errados.
#include <QStringList>

int executa_remessa_linha(const QStringList& argumentos);
