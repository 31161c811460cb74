#pragma once
// Leitura e escrita das datas sem fuso: uma data pura não passa pela hora local (cada conversão
// local lê o fuso do sistema, e numa meia-noite que não existe no horário de verão a data mudava).
#include <QDate>
#include <QString>
#include <QStringView>
#include <QTime>

// Data e hora lidas de um texto.
struct DataHoraTexto {
    QDate data; // inválida quando o texto não é data
    QTime hora; // 00:00:00 sem hora
    bool tem_hora = false;
};
// Lê "dd/mm/aaaa", "dd/mm/aaaa hh:mm[:ss]", "d/m/aaaa" ou ISO ("aaaa-mm-dd[ hh:mm:ss]").
// Rotina única de leitura das datas: as de db/rotinas_sql.h passam por ela.
DataHoraTexto f_le_data_texto(QStringView texto);
// Só a data do texto (inválida quando não é data).
QDate f_le_data(QStringView texto);
// "aaaa-mm-dd" ("" para inválida).
QString f_data_iso(const QDate& d);
