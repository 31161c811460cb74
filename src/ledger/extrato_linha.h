#pragma once
// Conciliação pela linha de comando: quantara --extrato ARQUIVO [--empresa N] [--aplica].
// Importa o extrato, mostra uma linha por transação com a proposta e, com --aplica, baixa só
// as "certo". Sem janela e sem perguntas.
#include <QStringList>

int executa_extrato_linha(const QStringList& argumentos);
