#pragma once
// Consultas dos testes na conexão aberta: valores sempre como parâmetros ("?"); um comando que
// falha falha o teste com o SQL e o erro (o teste segue com um resultado vazio).
#include "db/recordset.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantList>

// Todas as linhas, como um RecordSet (texto, número e data do campo como nas telas).
RecordSet consulta_sql(const QString& sql, const QVariantList& valores = {});
// Primeira coluna da primeira linha; QVariant nulo sem linha.
QVariant valor_sql(const QString& sql, const QVariantList& valores = {});
// Texto da primeira coluna da primeira linha ("" para nulo ou sem linha).
QString texto_sql(const QString& sql, const QVariantList& valores = {});
// Inteiro da primeira coluna da primeira linha (count(*), max…); 0 para nulo ou sem linha.
int conta_sql(const QString& sql, const QVariantList& valores = {});
// Todas as linhas, cada uma com os valores das colunas em ordem.
QList<QVariantList> linhas_sql(const QString& sql, const QVariantList& valores = {});
// Executa um comando sem resultado (insert, update, delete) com os valores como parâmetros.
void comando_sql(const QString& sql, const QVariantList& valores = {});
