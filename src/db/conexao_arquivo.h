#pragma once
// Conexões com nome além da principal: um arquivo SQLite aberto pelo caminho (manutenção,
// cópias) e o fechamento de uma conexão pelo nome.
#include <QSqlDatabase>
#include <QString>

// Abre o arquivo SQLite existente (sem criar) na conexão "nome", sem as funções nem o WAL da
// conexão principal; confira isOpen() e lastError().
QSqlDatabase f_abre_arquivo_sqlite(const QString& nome, const QString& caminho);
// Abre mais uma conexão "nome" na base em uso (dialeto e local de sessao().base e sessao().ender_nome_db),
// sem tocar na principal; "" em sucesso, senão o motivo (sem senha). Feche com remove_conexao.
QString f_abre_conexao_nomeada(const QString& nome);
// Fecha e remove a conexão "nome", quando existe.
void remove_conexao(const QString& nome);
