#pragma once
// Calendário da tela menu: 37 casas (semanas de domingo a sábado) com feriados e hoje.
#include <QDate>
#include <QSet>
#include <QString>
#include <QVector>

inline constexpr int CASAS_CALENDARIO = 37;

enum class CorCasa {
    Branca,  // casa vazia ou dia comum
    Feriado, // vermelho (255)
    Hoje,    // amarelo (65535), quando não é feriado
    Domingo  // cinza (cor de botão)
};

struct CasaCalendario {
    QString texto; // dia do mês; vazio fora do mês
    CorCasa cor = CorCasa::Branca;
};

// Casas do mês com os feriados dados.
QVector<CasaCalendario> f_casas_calendario(int ano, int mes, const QSet<QDate>& feriados, const QDate& hoje);
// Feriados do ano de todas as empresas e filiais (escopo 0 / 0 de tb_feriado). "" ou o erro.
QString le_feriados_calendario(int ano, QSet<QDate>& feriados);
// Nome do mês em maiúsculas ("MARÇO").
QString f_nome_mes_calendario(int mes);
