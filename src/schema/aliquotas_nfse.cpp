#include "schema/aliquotas_nfse.h"

#include "schema/ddl.h"

#include <QDate>

void insere_aliquotas_nfse_iniciais() {
    struct Linha {
        const char* tributo;
        const char* inicio;
        int aliquota; // centésimos de ponto percentual
        int minimo;   // centavos
    };
    // IRRF 1,5 % dos serviços profissionais e PIS/COFINS/CSLL 0,65 % + 3 % + 1 %, retidos a
    // partir de R$ 10,00 de imposto (como o arquivo de notas); IBS e CBS de 2026: 0,1 % e 0,9 %.
    const Linha linhas[] = {{"IRRF", "2004-02-01", 150, 1000},   {"PIS", "2004-02-01", 65, 1000},
                            {"COFINS", "2004-02-01", 300, 1000}, {"CSLL", "2004-02-01", 100, 1000},
                            {"CBS", "2026-01-01", 90, 0},        {"IBSUF", "2026-01-01", 10, 0},
                            {"IBSMUN", "2026-01-01", 0, 0}};
    for (const Linha& l : linhas)
        ddl_executa(
            QStringLiteral("insert into tb12_aliquota_nfse (tb12_tributo, tb12_municipio, tb12_servico, "
                           "tb12_inicio, tb12_aliquota, tb12_minimo) values (?, '', '', ?, ?, ?)"),
            {QString::fromLatin1(l.tributo), QDate::fromString(QString::fromLatin1(l.inicio), Qt::ISODate),
             l.aliquota, l.minimo});
}
