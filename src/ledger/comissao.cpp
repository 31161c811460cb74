/*
 * Computes a seller's commission in cents from a typed sale value and returns it as
 * "total|installment share|explanation". Below 60000 cents the whole value earns 15%, and up to
 * 120000 inclusive it earns 20%. Above that, the first 120000 earn 20% and the excess earns 40%.
 */
#include "ledger/comissao.h"

#include "base/rotinas_texto.h"

namespace {
// Percentual ao centavo mais próximo.
qint64 percentual(qint64 centavos, int pct) {
    const qint64 v = centavos * pct;
    // Rounds half away from zero. For example, 1234 cents at 15% is 18510, and (18510+50)/100 =
    // 185. A negative product is rounded on its magnitude, so -18510 gives -185.
    return v >= 0 ? (v + 50) / 100 : -((-v + 50) / 100);
}

constexpr qint64 LIMITE_15 = 60000;  // R$ 600,00
constexpr qint64 LIMITE_20 = 120000; // R$ 1.200,00
} // namespace

qint64 f_comissao_centavos(qint64 venda) {
    if (venda < LIMITE_15) return percentual(venda, 15);
    if (venda <= LIMITE_20) return percentual(venda, 20);
    // Example: 150000 gives 24000 + 12000 = 36000 cents.
    return percentual(LIMITE_20, 20) + percentual(venda - LIMITE_20, 40);
}

qint64 f_comissao_parcela(qint64 total, int parcelas, int parcela) {
    if (parcelas <= 0) return total;
    // Example: a total of 1000 over 3 installments gives (2000+3)/6 = 333.
    const qint64 parte = (2 * total + parcelas) / (2 * parcelas); // ao centavo mais próximo
    // The last installment absorbs the rounding: 333 - (999 - 1000) = 334, so the three add up to
    // 1000.
    if (parcela == parcelas) return parte - (parcelas * parte - total);
    return parte;
}

QString f_comissao(const QString& valor_venda, int modo, int parcelas, int parcela) {
    if (modo != 3) return {};
    const qint64 v = f_centavos(valor_venda);
    const qint64 total = f_comissao_centavos(v);
    QString explicacao;
    if (v < LIMITE_15) {
        explicacao = f_formata_valor(v) + "(15%) " + " * 0.15 = " + f_formata_valor(total);
    } else if (v <= LIMITE_20) {
        explicacao = f_formata_valor(v) + "(20%) " + " * 0.20 = " + f_formata_valor(total);
    } else {
        const qint64 excesso = v - LIMITE_20;
        explicacao = f_formata_valor(LIMITE_20) + "(20%)" +
                     "*0.20=" + f_formata_valor(percentual(LIMITE_20, 20)) + "  (40%)" +
                     f_formata_valor(excesso) + "*0.40=" + f_formata_valor(percentual(excesso, 40));
    }
    return f_formata_valor(total) + "|" + f_formata_valor(f_comissao_parcela(total, parcelas, parcela)) +
           "|" + explicacao;
}
