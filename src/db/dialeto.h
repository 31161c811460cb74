#pragma once
// O que muda de um motor para outro (o arquivo local SQLite e o servidor PostgreSQL) nos comandos
// do programa. Quem monta SQL ou escolhe um caminho de gravação pergunta aqui, nunca ao nome do
// driver: travas, valores de data, comandos de muitas linhas, ordem dos nulos, preparo de uma
// execução grande.
#include "db/conexao.h"

#include <QString>
#include <QVariant>

class DialetoSql {
  public:
    virtual ~DialetoSql() = default;
    // Arquivo local: as execuções grandes chamam a biblioteca do SQLite direto.
    virtual bool arquivo_local() const = 0;
    // Valor de parâmetro: no arquivo local as datas vão como o texto ISO guardado; no servidor,
    // como estão.
    virtual QVariant valor(const QVariant& v) const = 0;
    // Comando que reserva a tabela para esta transação até o fim (a vez de numerar ou de marcar);
    // "" quando o começo da transação já reserva a base inteira.
    virtual QString reserva_tabela(const QString& tabela) const = 0;
    // Comando do começo de uma execução grande (milhares de linhas numa transação); "" nenhum.
    virtual QString prepara_execucao_grande() const = 0;
    // Uma ida ao servidor por bloco de linhas vale mais que um comando por linha.
    virtual bool linhas_em_blocos() const = 0;
    // Na ordem crescente os nulos vêm no fim (no começo no arquivo local).
    virtual bool nulos_no_fim() const = 0;

    // Esquema. Tipo da coluna "datahora" no motor.
    virtual QString tipo_data_hora() const = 0;
    // A chave primária aceita coluna com nulo (senão a unicidade vai numa restrição UNIQUE).
    virtual bool chave_aceita_nulo() const = 0;
    // Os índices das tabelas do sistema são criados com elas (no servidor bastam as chaves).
    virtual bool cria_indices_das_tabelas() const = 0;
    // O motor impõe a largura dos textos (mudar a largura pede ALTER COLUMN).
    virtual bool impoe_largura_texto() const = 0;
    // Índice único parcial ("... where condição").
    virtual bool indice_parcial() const = 0;
};

// O dialeto da conexão dada (a principal quando omitida).
const DialetoSql& dialeto_sql(const QSqlDatabase& db);
const DialetoSql& dialeto_sql();

// Reserva a tabela na transação aberta da conexão principal (nada no arquivo local). "" ou o erro.
QString f_reserva_tabela(const QString& tabela);

// Pasta ao lado da base, com a barra no fim: a do arquivo da base no arquivo local, a do
// programa com a base num servidor (arquivos de clientes, retornos e remessas vão nela).
QString f_pasta_da_base();
