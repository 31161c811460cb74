#pragma once
// Execução de SQL com nova tentativa por 7 segundos, registro de erro e pergunta ao usuário.
#include "base/configuracao.h"
#include "db/recordset.h"

#include <QString>
#include <QVariantList>

// Executa o comando; devolve as linhas de uma consulta ou um conjunto fechado.
// Valores digitados vão como parâmetros ("?") em "valores", nunca no texto.
RecordSet executa_sql(const QString& comando, const QString& rotina, const QVariantList& valores = {});

// Uma tentativa, sem repetir, de executa_sql: "sim" em sucesso, senão "número - descrição".
// Só executa_sql a chama; o resto do programa usa f_consulta_direta/f_executa_direto.
QString f_abre_consulta(const QString& comando, const QVariantList& valores, RecordSet& resultado,
                        QSqlDatabase db);
QString f_abre_consulta(const QString& comando, const QVariantList& valores, RecordSet& resultado);

// A convenção do programa para um comando sem repetir: "" em sucesso, senão "número - descrição"
// (quem chama trata a falha). Valores digitados vão em "valores".
QString f_consulta_direta(const QString& comando, const QVariantList& valores, RecordSet& resultado);
QString f_executa_direto(const QString& comando, const QVariantList& valores = {});

// Primeiro erro da última falha que executa_sql desistiu de repetir.
QString f_erro_acesso();

// Janela de novas tentativas, em milissegundos do relógio do programa.
inline constexpr int JANELA_TENTATIVAS_MS = 7000;
