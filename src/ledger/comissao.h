#pragma once
// Regra de comissão do vendedor (regra 3, a única): valores em centavos.
#include <QString>

// Comissão sobre o valor de venda digitado ("1.500,00" ou "150000": pontos e vírgulas caem).
// Com parcelas > 0 dá também a parte da parcela de número parcela (a última acerta a soma).
// Resultado: total formatado, "|", parte formatada, "|", explicação do cálculo.
// Modo diferente de 3: "".
QString f_comissao(const QString& valor_venda, int modo, int parcelas = 0, int parcela = 0);
// Comissão em centavos do valor de venda em centavos.
qint64 f_comissao_centavos(qint64 venda);
// Parte da parcela em centavos: total / parcelas ao centavo; a última leva a diferença.
qint64 f_comissao_parcela(qint64 total, int parcelas, int parcela);
