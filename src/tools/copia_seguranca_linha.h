#pragma once
// Comandos de linha da cópia de segurança: --backup ARQUIVO e --restaura ARQUIVO.
#include <QStringList>

// Registra os dois comandos na linha de comando do programa.
void registra_comandos_copia();
int executa_backup_linha(const QStringList& argumentos);
int executa_restaura_linha(const QStringList& argumentos);
