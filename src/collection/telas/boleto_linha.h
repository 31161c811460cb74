#pragma once
// Boletos pela linha de comando, em PDF, sem tela e sem perguntas:
//   quantara --boleto CONTA [--vencimento DD/MM/AAAA] [--valor 1.234,56] --pdf ARQUIVO
//   quantara --solicitacoes DD/MM/AAAA DD/MM/AAAA [--filtro vencimento] [--nao-emite] --pdf ARQUIVO [--email]
#include "collection/boleto_dados.h"

#include <QList>
#include <QStringList>

int executa_boleto_linha(const QStringList& argumentos);
int executa_solicitacoes_linha(const QStringList& argumentos);
// Registra os dois comandos na lista da linha de comando.
void registra_comandos_boleto();
// Boletos num PDF, um por página: "" ou o erro.
QString grava_pdf_boletos(const QString& arquivo, const QList<Boleto>& boletos);
