#pragma once
// Comandos de esquema direto na conexão (sem a repetição de executa_sql), tolerantes a
// trabalho já feito: uma coluna, tabela ou índice que já existe não é criado de novo.
#include "schema/tabelas.h"

#include <QString>
#include <QVariantList>
#include <stdexcept>

// Falha de um comando de esquema: interrompe a criação ou o passo de atualização.
struct FalhaEsquema {
    QString comando;
    QString erro;
};

void ddl_executa(const QString& comando, const QVariantList& valores = {});
bool f_existe_tabela(const QString& tabela);
bool f_existe_coluna(const QString& tabela, const QString& coluna);
void adiciona_coluna(const QString& tabela, const Coluna& coluna);
void remove_coluna(const QString& tabela, const QString& coluna);
void altera_coluna(const QString& tabela, const Coluna& coluna);
void remove_indice(const QString& tabela, const QString& nome);
void cria_indice(const QString& tabela, const QString& nome, const QStringList& colunas, bool unico = false);
// Cria a tabela do desenho (ou com as colunas dadas) e seus índices, se ainda não existir.
void cria_tabela(const Tabela& t, const std::vector<Coluna>* colunas = nullptr);
void apaga_tabela(const QString& tabela);
// Sondas: true quando a consulta falha / quando falha ou não devolve linha.
bool f_sonda_falha(const QString& consulta, const QVariantList& valores = {});
bool f_sonda_vazia(const QString& consulta, const QVariantList& valores = {});
// Insere a linha só quando a consulta de existência não devolve nada.
void insere_se_ausente(const QString& existe, const QString& insere, const QVariantList& valores);
