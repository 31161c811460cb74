#pragma once
// NFS-e pela linha de comando, sem tela e sem perguntas:
//   quantara --nfse NUMERO [--empresa N]         emite a NFS-e de uma nota de serviço
//   quantara --nfse-mes MM/AAAA [--empresa N]    emite as do mês que ainda não têm NFS-e
//   quantara --danfse NUMERO --pdf ARQUIVO [--empresa N]
// Saída 0 quando todas saíram, 1 com qualquer recusa ou falha (uma por linha), 2 argumentos errados.
#include <QStringList>

int executa_nfse_linha(const QStringList& argumentos);
int executa_nfse_mes_linha(const QStringList& argumentos);
int executa_danfse_linha(const QStringList& argumentos);
void registra_comandos_nfse();
