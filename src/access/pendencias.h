#pragma once
// Listas de pendências da tela menu (empresa 1): lançamentos sem boleto e
// boletos/depósitos pendentes. Só as linhas de dados; os títulos vêm à parte.
#include <QString>
#include <QStringList>

// Linhas de título das listas.
QStringList f_titulos_sem_boleto();
QStringList f_titulos_ocorrencias();

// Lançamentos ativos de contas com contrato, sem boleto emitido, não pagos e fora do depósito.
QStringList f_linhas_sem_boleto();
// Boletos emitidos e lançamentos de contas de depósito ainda não pagos; linha igual à anterior não entra.
QStringList f_linhas_ocorrencias();

// Formato de uma linha de cada lista.
QString f_linha_sem_boleto(const QString& vencimento, const QString& sequencia, const QString& conta,
                           const QString& nome);
QString f_linha_ocorrencia(const QString& vencimento, const QString& sequencia, const QString& conta,
                           const QString& nome, int tipo_pagamento);
