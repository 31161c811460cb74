#include "schema/unidades_federativas.h"

#include "schema/ddl.h"

const QVector<UnidadeInicial>& f_unidades_iniciais() {
    static const QVector<UnidadeInicial> u = {
        {"AC", "RIO BRANCO"},  {"AL", "MACEIÓ"},    {"AM", "MANAUS"},         {"AP", "MACAPÁ"},
        {"BA", "SALVADOR"},    {"CE", "FORTALEZA"}, {"DF", "BRASÍLIA"},       {"ES", "VITÓRIA"},
        {"GO", "GOIÂNIA"},     {"MA", "SÃO LUÍS"},  {"MG", "BELO HORIZONTE"}, {"MS", "CAMPO GRANDE"},
        {"MT", "CUIABÁ"},      {"PA", "BELÉM"},     {"PB", "JOÃO PESSOA"},    {"PE", "RECIFE"},
        {"PI", "TERESINA"},    {"PR", "CURITIBA"},  {"RJ", "RIO DE JANEIRO"}, {"RN", "NATAL"},
        {"RO", "PORTO VELHO"}, {"RR", "BOA VISTA"}, {"RS", "PORTO ALEGRE"},   {"SC", "FLORIANÓPOLIS"},
        {"SE", "ARACAJU"},     {"SP", "SÃO PAULO"}, {"TO", "PALMAS"}};
    return u;
}

void insere_unidades_iniciais() {
    for (const UnidadeInicial& u : f_unidades_iniciais())
        ddl_executa(
            QStringLiteral("insert into tb11_unidade_federativa (tb11_estado, tb11_municipio) values (?, ?)"),
            {QString::fromUtf8(u.estado), QString::fromUtf8(u.municipio)});
}
