#pragma once
// Literais SQL do dialeto e conversão de datas entre o banco e a tela.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

enum class Dialeto { Access, Postgres, Oracle };
// Dialeto de sessao().base: "oracle", "postgres"; qualquer outra palavra é o arquivo local.
Dialeto f_dialeto();

// "null" para vazio; cdate('dd/mm/aaaa') no arquivo local e no PostgreSQL; 'dd/mm/aaaa' no Oracle.
QString f_data_sql(const QString& data);
QString f_data_hora_sql(const QString& data_hora);
// "" para nulo, senão o valor como texto.
QString nulo_vazio(const QVariant& valor);

// Lê "dd/mm/aaaa", "dd/mm/aaaa hh:mm[:ss]", "d/m/aaaa" ou ISO ("aaaa-mm-dd[ hh:mm:ss]").
QDateTime f_le_data_hora(const QString& texto, bool* tem_hora = nullptr);
// Texto ISO do banco local: "aaaa-mm-dd", ou "aaaa-mm-dd hh:mm:ss" quando há hora
// (meia-noite conta como data pura, como no Access). "" quando inválido.
QString f_data_iso(const QString& texto);
QString f_data_iso(const QDateTime& dh);
// Valor lido do banco como "dd/mm/aaaa" (com " hh:mm:ss" quando há hora); "" para nulo.
QString f_data_br(const QVariant& valor);
// Data do banco como QDate (inválida para nulo).
QDate f_data_banco(const QVariant& valor);
// Formata uma data do programa ("dd/mm/aaaa").
QString f_formata_data(const QDate& d);
QString f_formata_data_hora(const QDateTime& dh);
