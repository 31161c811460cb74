#pragma once
// Extrato, lista de boletos e comissões pela linha de comando, sem tela e sem perguntas:
//   quantara --relatorio extrato|boleto|comissoes --de DD/MM/AAAA --ate DD/MM/AAAA [--grupo NOME]
//            [--conta CODIGO] [--cliente CODIGO] [--vendedor CODIGO] [--pago sim|nao|todos]
//            [--totalizacao TEXTO] (--html ARQUIVO | --pdf ARQUIVO)
#include "reports/relatorio_conta_dados.h"

#include <QStringList>

// Lê os argumentos (depois de "--relatorio") no filtro; "" quando estão certos, senão o motivo.
QString f_le_argumentos_relatorio(const QStringList& argumentos, FiltroRelatorioConta& filtro, QString& html,
                                  QString& pdf);
// Executa com a base aberta: 0 gravado, 1 sem dados ou falha (mensagem em *erro).
int grava_relatorio_conta(FiltroRelatorioConta filtro, const QString& html, const QString& pdf,
                          QString* erro);
int executa_relatorio_linha(const QStringList& argumentos);
void registra_comandos_relatorio();
