#pragma once
// Tabela de alíquotas da NFS-e por data de início (tb12_aliquota_nfse): ISS por município e
// serviço, retenções federais (IRRF, PIS, COFINS, CSLL) e IBS/CBS. Uma mudança de lei é uma linha
// nova com a data em que ela passa a valer.
#include <QDate>
#include <QString>
#include <QVector>

struct AliquotaNfse {
    QString tributo;   // "ISS", "IRRF", "PIS", "COFINS", "CSLL", "CBS", "IBSUF", "IBSMUN"
    QString municipio; // código IBGE; "" todos
    QString servico;   // código de tributação nacional; "" todos
    QDate inicio;
    int aliquota = 0;  // centésimos de ponto percentual (150 = 1,5 %)
    qint64 minimo = 0; // centavos: retido a partir deste imposto
};

// Tributos conhecidos, na ordem da tela.
const QStringList& f_tributos_nfse();

// Linha em vigor na data para o tributo, o município e o serviço: a do município e do serviço
// antes da geral, e entre as iguais a de início mais recente. false quando não há nenhuma
// (ou o banco falhou: *erro).
bool f_aliquota_nfse(const QString& tributo, const QDate& data, const QString& municipio,
                     const QString& servico, AliquotaNfse& a, QString* erro = nullptr);

// Todas as linhas, por tributo, município, serviço e início.
QVector<AliquotaNfse> f_aliquotas_nfse(QString* erro = nullptr);
// Troca a tabela inteira pelas linhas dadas numa transação; "" ou o erro (linha inválida, banco).
QString grava_aliquotas_nfse(const QVector<AliquotaNfse>& linhas);
