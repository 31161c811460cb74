#pragma once
// Conexões com nome além da principal: um arquivo SQLite aberto pelo caminho (manutenção,
// cópias) e o fechamento de uma conexão pelo nome.
#include <QSqlDatabase>
#include <QString>

// Abre o arquivo SQLite existente (sem criar) na conexão "nome", sem as funções nem o WAL da
// conexão principal; confira isOpen() e lastError().
QSqlDatabase f_abre_arquivo_sqlite(const QString& nome, const QString& caminho);
// Fecha e remove a conexão "nome", quando existe.
void remove_conexao(const QString& nome);
