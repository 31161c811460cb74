#pragma once
// Geração do mês pela linha de comando: quantara --gerar MM/AAAA [--grupo NOME] [--conta CODIGO]
// [--empresa N] [--sim]. Sem janela e sem esperar resposta: perguntas valem "Não" sem --sim.
#include <QStringList>

int executa_gerar_linha(const QStringList& argumentos);
