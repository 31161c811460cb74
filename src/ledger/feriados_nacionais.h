#pragma once
// Feriados nacionais do Brasil: fixos e os móveis contados da Páscoa.
#include <QDate>
#include <QString>
#include <QVector>

struct FeriadoNacional {
    QDate dia;
    QString motivo; // até 30 caracteres
};

// Domingo de Páscoa (calendário gregoriano).
QDate f_pascoa(int ano);
// Feriados nacionais do ano em ordem de data.
QVector<FeriadoNacional> f_feriados_nacionais(int ano);
// Inclui os feriados nacionais do ano para todas as empresas e filiais, numa transação,
// sem repetir os dias já cadastrados. Devolve quantos incluiu, ou -1 com o erro em *erro.
int inclui_feriados_nacionais(int ano, QString* erro = nullptr);
