#pragma once
// NFS-e pela linha de comando, sem tela e sem perguntas:
//   quantara --nfse NUMERO [--empresa N]         emite a NFS-e de uma nota de serviço
//   quantara --nfse-mes MM/AAAA [--empresa N]    emite as do mês que ainda não têm NFS-e
//   quantara --danfse NUMERO --pdf ARQUIVO [--empresa N]
// Saída 0 quando todas saíram, 1 com qualquer recusa ou falha (uma por linha), 2 argumentos errados.
#include <QStringList>

// Depois de uma emissão: o DANFSe e o XML ao e-mail do tomador, quando o cliente tem e-mail.
// A linha do resultado ("" quando o cliente não tem e-mail); *ok false numa falha.
QString f_envia_danfse_tomador(const QString& numero, bool* ok);

int executa_nfse_linha(const QStringList& argumentos);
int executa_nfse_mes_linha(const QStringList& argumentos);
int executa_danfse_linha(const QStringList& argumentos);
void registra_comandos_nfse();
