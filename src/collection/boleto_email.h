#pragma once
// Boletos de uma execução por e-mail: cada cliente com e-mail no cadastro recebe uma mensagem só,
// com todos os seus boletos da execução num PDF anexo e um corpo HTML curto com vencimentos e
// valores. Uma falha entra na lista e os demais clientes são tentados; cada boleto enviado
// fica registrado (data e hora em tb08_email).
#include "collection/boleto_dados.h"
#include "tools/email_dados.h"

#include <QDateTime>
#include <QList>
#include <QStringList>
#include <functional>

// Grava os boletos num PDF (um por página): "" ou o erro.
using GravaPdfBoletos = std::function<QString(const QString& arquivo, const QList<Boleto>& boletos)>;

struct ResultadoEmailBoletos {
    int mensagens = 0;    // clientes que receberam
    int boletos = 0;      // boletos enviados
    int sem_email = 0;    // boletos de clientes sem e-mail no cadastro
    QStringList falhas;   // "cliente <e-mail>: motivo"
    QStringList arquivos; // PDFs gravados, um por cliente
};

// Boletos da execução (na ordem de impressão) agrupados por cliente; PDFs em pasta como
// "boletos-cliente-<código>.pdf".
ResultadoEmailBoletos envia_boletos_por_email(const QList<Boleto>& boletos, const ConfigEmail& config,
                                              const QString& pasta, const GravaPdfBoletos& grava_pdf,
                                              const QDateTime& agora);
// Texto final: enviados e a lista das falhas.
QString f_texto_email_boletos(const ResultadoEmailBoletos& r);
