#pragma once
// Impostos das notas fiscais de serviço: a tabela única de alíquotas e limites, o arredondamento
// e o alinhamento dos campos do arquivo de notas emitidas.
#include <QString>
#include <QtGlobal>

// Valores em centésimos de centavo (1 real = 10000): os impostos guardam duas casas depois do
// centavo enquanto somam e só arredondam ao serem mostrados.
// Alíquotas em centésimos de ponto percentual (150 = 1,5 %).
struct TabelaImpostosNf {
    int irrf = 150;                // imposto de renda retido
    qint64 limite_irrf = 100000;   // R$ 10,00: abaixo vai para "I R < 10"
    int iss_sp = 200;              // ISS de São Paulo retido
    int cofins = 300;              // 2172
    int pis = 65;                  // 8109
    int iss_poa = 25;              // ISS-POA, arredondado no centavo
    int ir_trimestre_abaixo = 240; // 2089, parte "<10"
    int ir_trimestre_acima = 90;   // 2089, parte ">=10"
    int csll = 288;                // 2372
};
const TabelaImpostosNf& f_impostos_nf();

// Imposto da alíquota sobre o valor em centavos, em centésimos de centavo arredondados.
qint64 f_imposto_cc(qint64 centavos, int aliquota);
// ISS-POA: arredondado no centavo, devolvido em centésimos de centavo.
qint64 f_iss_poa_cc(qint64 centavos);

// Impostos de um valor bruto (centavos).
struct ImpostosNf {
    qint64 ir = 0;         // 1,5 %
    bool ir_abaixo = true; // ir < R$ 10,00
    qint64 iss_sp = 0;     // só para o município "SÃO PAULO"
    qint64 retido = 0;     // IRRF>=10 + ISS-SP
    qint64 cofins = 0, pis = 0, iss_poa = 0;
    qint64 ir_tri_abaixo = 0, ir_tri_acima = 0, csll = 0;
};
ImpostosNf f_calcula_impostos_nf(qint64 bruto_centavos, bool sao_paulo);

// Centésimos de centavo como reais na máscara "#,###,##0.00".
QString f_reais_cc(qint64 cc);
// Alinha o texto na largura em caracteres: 'e' à esquerda, 'd' à direita, 'c' ao centro (o branco
// que sobra vai à esquerda). Texto do tamanho da largura ou maior fica inteiro.
QString f_alinha(const QString& texto, int largura, char modo);
