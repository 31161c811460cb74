#pragma once
// Relatório "Conciliação bancária" de um período pelo motor de relatórios: as transações dos
// extratos importados agrupadas em conciliadas, "não é lançamento" e sem baixa, com o total de
// cada grupo, e no cabeçalho o saldo do extrato contra o que foi baixado nos lançamentos.
#include "db/recordset.h"
#include "reports/motor_relatorio.h"

#include <QDate>

struct ResumoConciliacao {
    bool tem_saldo = false;
    qint64 saldo = 0; // último saldo dos extratos até o fim do período (soma das contas)
    QDate data_saldo;
    qint64 movimento = 0;  // soma das transações do período
    qint64 baixado = 0;    // soma dos lançamentos baixados por elas
    qint64 conciliado = 0; // soma das transações conciliadas
    int sem_baixa = 0;     // transações em aberto
};

// Linhas do período (empresa sessao().empresa) e o resumo; "" ou o erro do banco.
QString le_relatorio_conciliacao(const QDate& inicio, const QDate& fim, RecordSet& linhas,
                                 ResumoConciliacao& resumo);
// Linha do resumo do cabeçalho.
QString f_texto_resumo_conciliacao(const ResumoConciliacao& r);
DefinicaoRelatorio f_definicao_conciliacao(const QDate& inicio, const QDate& fim, const ResumoConciliacao& r);
