/*
 * Computes NFS-e taxes in hundredths of a centavo from the shared rate table, rounding half away
 * from zero, and formats and aligns the values for the file.
 */
#include "invoices/impostos_nf.h"

#include "base/rotinas_texto.h"

const TabelaImpostosNf& f_impostos_nf() {
    static const TabelaImpostosNf tabela;
    return tabela;
}

namespace {
// Divisão arredondando a metade para longe do zero.
qint64 divide_arredonda(qint64 a, qint64 b) {
    return a >= 0 ? (a + b / 2) / b : -((-a + b / 2) / b);
}
} // namespace

// Example: 100000 centavos at irrf 150 gives 15000000 / 100 = 150000, that is R$ 15,00.
qint64 f_imposto_cc(qint64 centavos, int aliquota) {
    // centavos × aliquota / 10000 (em reais) × 10000 / 100 (centésimos de centavo)
    return divide_arredonda(centavos * aliquota, 100);
}

qint64 f_iss_poa_cc(qint64 centavos) {
    return divide_arredonda(centavos * f_impostos_nf().iss_poa, 10000) * 100;
}

ImpostosNf f_calcula_impostos_nf(qint64 bruto, bool sao_paulo) {
    const TabelaImpostosNf& t = f_impostos_nf();
    ImpostosNf i;
    i.ir = f_imposto_cc(bruto, t.irrf);
    // IR below limite_irrf is not withheld. For 50000 centavos, ir is 75000, which is under
    // 100000, so retido holds only the ISS-SP and the quarter IR uses ir_trimestre_abaixo instead
    // of ir_trimestre_acima.
    i.ir_abaixo = i.ir < t.limite_irrf;
    i.iss_sp = sao_paulo ? f_imposto_cc(bruto, t.iss_sp) : 0;
    i.retido = (i.ir_abaixo ? 0 : i.ir) + i.iss_sp;
    i.cofins = f_imposto_cc(bruto, t.cofins);
    i.pis = f_imposto_cc(bruto, t.pis);
    i.iss_poa = f_iss_poa_cc(bruto);
    i.ir_tri_abaixo = i.ir_abaixo ? f_imposto_cc(bruto, t.ir_trimestre_abaixo) : 0;
    i.ir_tri_acima = i.ir_abaixo ? 0 : f_imposto_cc(bruto, t.ir_trimestre_acima);
    i.csll = f_imposto_cc(bruto, t.csll);
    return i;
}

QString f_reais_cc(qint64 cc) {
    return f_formata_valor(static_cast<double>(divide_arredonda(cc, 100)));
}

QString f_alinha(const QString& texto, int largura, char modo) {
    const int falta = largura - static_cast<int>(texto.size());
    if (falta <= 0) return texto;
    switch (modo) {
    case 'd':
        return QString(falta, ' ') + texto;
    case 'c':
        // For "ab" in width 5, two blanks go to the left and one to the right.
        return QString((falta + 1) / 2, ' ') + texto + QString(falta / 2, ' ');
    default:
        return texto + QString(falta, ' ');
    }
}
