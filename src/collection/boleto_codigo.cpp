/*
 * Computes check digits, the due-date factor and the eight-digit nosso número base. It also
 * converts between the configured bank option, ContaBancaria and ContaCobranca, and assembles a
 * boleto's 44-digit bar code and 47-digit typed line. f_codigo_boleto is the main path: it
 * validates the date, amount and account, then gets the bank's 25-character free field from
 * f_nosso_numero_banco through the ContaCobranca built by f_cobranca_da_conta. It derives both the
 * bar code and the typed line from one 43-digit working string. A ContaBancaria with an empty
 * cobranca is cut from agencia_conta by fixed positions, so that layout must match what
 * agencia_conta_valida accepts.
 */
#include "collection/boleto_codigo.h"

#include "base/rotinas_texto.h"
#include "collection/bancos.h"

#include <QRegularExpression>

namespace {
// True only when t has exactly tamanho characters and every one is a digit; an empty text passes
// only when tamanho is 0.
bool so_digitos(const QString& t, int tamanho) {
    if (t.size() != tamanho) return false;
    for (QChar c : t)
        if (!c.isDigit()) return false;
    return true;
}

// Soma ponderada da direita para a esquerda com pesos de 2 até peso_maximo, em ciclo.
int soma_ponderada(const QString& digitos, int peso_maximo) {
    // Weights restart at 2 after reaching peso_maximo: with peso_maximo 7 and digits "11111111"
    // the weights from the right are 2,3,4,5,6,7,2,3, summing 32.
    int soma = 0, peso = 2;
    for (int i = digitos.size() - 1; i >= 0; --i) {
        soma += digitos[i].digitValue() * peso;
        peso = peso == peso_maximo ? 2 : peso + 1;
    }
    return soma;
}

// Agência/conta do banco: 237, 13 caracteres (os dígitos da agência e da conta podem ser "P");
// 341, 10 dígitos.
bool agencia_conta_valida(const QString& banco, const QString& ac) {
    // Every bank other than 237 is held to the 10-digit layout. For 237, index 4 is the agency
    // check digit and index 12 the account check digit, the only positions where "P" is accepted.
    if (banco != QLatin1String("237")) return so_digitos(ac, 10);
    if (ac.size() != 13) return false;
    for (int i = 0; i < 13; ++i)
        if (!ac[i].isDigit() && !((i == 4 || i == 12) && ac[i] == QLatin1Char('P'))) return false;
    return true;
}

QString sem_acento_minusculo(const QString& t) {
    // Decomposes accented letters into base letter plus combining mark so the regex can drop the
    // marks; "Itaú" becomes "itau", which matches the client-bank test in f_conta_bancaria.
    QString n = t.trimmed().toLower().normalized(QString::NormalizationForm_D);
    n.remove(QRegularExpression(QStringLiteral("[\\x{0300}-\\x{036f}]")));
    return n;
}

const QString CONTA_INVALIDA = QStringLiteral("Atenção!! Não encontrado o número da conta bancária!");
} // namespace

QString f_dv_modulo10(const QString& digitos) {
    int soma = 0;
    bool dois = true;
    // Weights alternate 2,1 starting with 2 on the rightmost digit, and two-digit products are
    // reduced by 9: for "12" the sum is 2×2 + 1×1 = 5, remainder 5, so the result is "125".
    for (int i = digitos.size() - 1; i >= 0; --i) {
        int p = digitos[i].digitValue() * (dois ? 2 : 1);
        if (p > 9) p -= 9;
        soma += p;
        dois = !dois;
    }
    const int r = soma % 10;
    return digitos + QString::number(r == 0 ? 0 : 10 - r);
}

QString f_dv_modulo11(const QString& digitos) {
    // Remainders 0, 1 and 10 all map to "1", so this digit is never "0"; for "1" the sum is 2,
    // remainder 2, digit "9".
    const int r = soma_ponderada(digitos, 9) % 11;
    return QString::number(r == 0 || r == 1 || r == 10 ? 1 : 11 - r);
}

QString f_dv_nosso_bradesco(const QString& digitos) {
    const int r = soma_ponderada(digitos, 7) % 11;
    // Remainder 1 would give 10, so it is written as "P"; remainder 0 gives "0", any other r gives
    // 11 - r.
    if (r == 0) return QStringLiteral("0");
    if (r == 1) return QStringLiteral("P");
    return QString::number(11 - r);
}

int f_fator_vencimento(const QDate& vencimento) {
    const qint64 dias = QDate(1997, 10, 7).daysTo(vencimento);
    // Invalid dates and dates before the base date give -1, which f_codigo_boleto rejects as an
    // invalid due date.
    if (!vencimento.isValid() || dias < 0) return -1;
    // O fator tem quatro dígitos: ao passar de 9999 volta a 1000 (22/02/2025) a cada 9000 dias.
    if (dias <= 9999) return int(dias);
    // Past 9999 days the factor wraps into 1000..9999 every 9000 days: 10000 days gives 1000,
    // 18999 gives 9999 and 19000 gives 1000 again.
    return int((dias - 10000) % 9000 + 1000);
}

QString f_base_nosso_numero(const QDate& impressao, int numero) {
    // Printed in a year ending in 4, month 3, numero 5 gives "1"+"4"+"03"+"0005" = "14030005"; a
    // numero above 9999 would widen it past eight digits.
    return QStringLiteral("1") + QString::number(impressao.year() % 10) +
           QStringLiteral("%1").arg(impressao.month(), 2, 10, QLatin1Char('0')) +
           QStringLiteral("%1").arg(numero, 4, 10, QLatin1Char('0'));
}

ContaCobranca f_cobranca_da_conta(const ContaBancaria& conta) {
    // An explicit ContaCobranca (non-empty banco) wins. Otherwise the fields are cut from
    // agencia_conta by fixed positions, and the account check digit is left empty when the length
    // does not match the bank's layout.
    if (!conta.cobranca.banco.isEmpty()) return conta.cobranca;
    ContaCobranca c;
    c.banco = conta.banco;
    c.carteira = conta.carteira;
    const QString& ac = conta.agencia_conta;
    c.agencia = ac.left(4);
    if (conta.banco == QLatin1String("237")) {
        c.agencia_dv = ac.mid(4, 1);
        c.conta = ac.mid(5, 7);
        c.conta_dv = ac.mid(12, 1);
        if (ac.size() != 13) c.conta_dv.clear();
    } else {
        c.conta = ac.mid(4, 5);
        c.conta_dv = ac.mid(9, 1);
        if (ac.size() != 10) c.conta_dv.clear();
    }
    return c;
}

ContaBancaria f_conta_bancaria_de(const ContaCobranca& c) {
    ContaBancaria b;
    b.banco = c.banco;
    b.carteira = c.carteira;
    // Only 237 and 341 rebuild agencia_conta; other banks leave it empty and rely on cobranca,
    // which is copied in so f_cobranca_da_conta returns c unchanged whenever c.banco is set.
    if (c.banco == QLatin1String("237"))
        b.agencia_conta = c.agencia + c.agencia_dv + c.conta + c.conta_dv;
    else if (c.banco == QLatin1String("341"))
        b.agencia_conta = c.agencia + c.conta + c.conta_dv;
    b.cobranca = c;
    return b;
}

QString f_prefixo_nosso_numero(const ContaBancaria& conta, const QString& inicio_base,
                               const QDate& vencimento) {
    // Goes through f_cobranca_da_conta so a legacy ContaBancaria and one with a full cobranca give
    // the same prefix.
    return f_prefixo_impresso(f_cobranca_da_conta(conta), inicio_base, vencimento);
}

ContaBancaria f_conta_bancaria(const QString& opcao, const QString& banco_cliente, QString* erro) {
    // erro is cleared first so callers can test it for emptiness; every failure below also returns
    // an empty ContaBancaria.
    erro->clear();
    // Fields 1 to 5 of opcao are the selector, carteira and agencia_conta for 237, then carteira
    // and agencia_conta for 341.
    const QString car237 = f_campo(opcao, 2).trimmed(), ac237 = f_campo(opcao, 3).trimmed(),
                  car341 = f_campo(opcao, 4).trimmed(), ac341 = f_campo(opcao, 5).trimmed();
    if (car237.isEmpty() && ac237.isEmpty() && car341.isEmpty()) {
        *erro = CONTA_INVALIDA;
        return {};
    }
    QString seletor = f_campo(opcao, 1).trimmed();
    const QString cliente = sem_acento_minusculo(banco_cliente);
    // The client's bank name, compared without accents or case, overrides the selector: "Bradesco"
    // picks 237, "Itaú" or "Itau" picks 341.
    if (cliente == QLatin1String("bradesco"))
        seletor = QStringLiteral("0");
    else if (cliente == QLatin1String("itau"))
        seletor = QStringLiteral("1");
    // Seletor fora de "0"/"1" não escolhe banco: sem conta conhecida não há boleto.
    ContaBancaria c;
    // The aggregate initializers leave cobranca empty, so later calls split agencia_conta by
    // position.
    if (seletor == QLatin1String("0"))
        c = {QStringLiteral("237"), car237, ac237};
    else if (seletor == QLatin1String("1"))
        c = {QStringLiteral("341"), car341, ac341};
    else {
        *erro = CONTA_INVALIDA;
        return {};
    }
    // Both the three-digit carteira and the bank's agencia_conta layout must pass before the
    // account is returned.
    const bool ok = so_digitos(c.carteira, 3) && agencia_conta_valida(c.banco, c.agencia_conta);
    if (!ok) {
        *erro = CONTA_INVALIDA;
        return {};
    }
    return c;
}

bool f_le_nosso_numero(const QString& banco, const QString& impresso, QString* base, int* numero) {
    ContaBancaria c;
    // Only banco is set, so the ContaCobranca passed on carries the bank code with empty agency,
    // account and carteira.
    c.banco = banco;
    return f_le_nosso_numero(c, impresso, base, numero);
}

bool f_le_nosso_numero(const ContaBancaria& conta, const QString& impresso, QString* base, int* numero) {
    return f_base_do_impresso(f_cobranca_da_conta(conta), impresso, base, numero);
}

CodigoBoleto f_codigo_boleto(const ContaBancaria& conta, const QString& base, const QDate& vencimento,
                             qint64 centavos, QString* erro) {
    erro->clear();
    const int fator = f_fator_vencimento(vencimento);
    if (fator < 0) {
        *erro = QStringLiteral("Atenção!! Data de vencimento inválida para o boleto!");
        return {};
    }
    if (centavos <= 0) {
        *erro = QStringLiteral("Atenção!! O valor do boleto deve ser maior que 0,00!");
        return {};
    }
    if (centavos > VALOR_MAXIMO_CENTAVOS) {
        *erro = QStringLiteral("Atenção!! O valor do boleto deve ser menor que 100.000.000,00!");
        return {};
    }
    // The agencia_conta layout is only checked for legacy accounts; with a cobranca set,
    // agencia_conta may be empty.
    if (conta.cobranca.banco.isEmpty() && !agencia_conta_valida(conta.banco, conta.agencia_conta)) {
        *erro = CONTA_INVALIDA;
        return {};
    }
    const ContaCobranca cc = f_cobranca_da_conta(conta);
    QString e;
    const NossoNumeroBanco n = f_nosso_numero_banco(cc, base, vencimento, &e);
    // An error from f_nosso_numero_banco, or a free field that is not 25 characters long, is
    // reported as the generic invalid-account message.
    if (!e.isEmpty() || n.campo_livre.size() != 25) {
        *erro = CONTA_INVALIDA;
        return {};
    }
    CodigoBoleto c;
    c.fator = QStringLiteral("%1").arg(fator, 4, 10, QLatin1Char('0'));
    c.valor_campo = QStringLiteral("%1").arg(centavos, 10, 10, QLatin1Char('0'));
    c.nosso_numero = n.arquivo;
    c.nosso_numero_impresso = n.impresso;
    c.agencia_conta_impressa = n.agencia_impressa;
    // Working string of 43 digits: bank (3), "9", free field (25), factor (4) and amount (10);
    // VALOR_MAXIMO_CENTAVOS has exactly ten digits, so the amount always fits.
    c.trabalho = cc.banco + QStringLiteral("9") + n.campo_livre + c.fator + c.valor_campo;
    const QString& w = c.trabalho;
    // Reorders into bar-code order without the general digit: bank and "9", then factor and
    // amount, then the free field; the digit computed on these 43 is inserted at position 4 to
    // make the 44-digit barras.
    const QString sem_dv = w.left(4) + w.mid(29, 14) + w.mid(4, 25);
    c.dv_geral = f_dv_modulo11(sem_dv);
    c.barras = sem_dv.left(4) + c.dv_geral + sem_dv.mid(4);
    // Three fields each closed by a modulo 10 digit (9+1, 10+1, 10+1 characters), then the general
    // digit and the 14 factor-and-amount digits: 47 in all.
    c.linha = f_dv_modulo10(w.left(9)) + f_dv_modulo10(w.mid(9, 10)) + f_dv_modulo10(w.mid(19, 10)) +
              c.dv_geral + w.mid(29, 14);
    const QString& l = c.linha;
    // Groups the 47 digits as 5.5 5.6 5.6 1 14, as in the sample on CodigoBoleto.
    c.linha_impressa = l.left(5) + "." + l.mid(5, 5) + " " + l.mid(10, 5) + "." + l.mid(15, 6) + " " +
                       l.mid(21, 5) + "." + l.mid(26, 6) + " " + l.mid(32, 1) + " " + l.mid(33, 14);
    return c;
}

QString f_mascara(const QString& texto, const QString& mascara) {
    QString r;
    int i = 0;
    // Each "@" takes the next text character; once the text runs out "@" emits nothing while
    // literal characters still appear, and extra text is ignored: "1234" with "@@-@@" gives
    // "12-34".
    for (QChar m : mascara) {
        if (m == QLatin1Char('@')) {
            if (i < texto.size()) r += texto[i++];
        } else {
            r += m;
        }
    }
    return r;
}

QString f_documento_impresso(const QString& documento, QString* tipo) {
    QString d = documento.trimmed();
    // Only the length after removing dots, slashes and hyphens is checked, not the characters, so
    // letters pass through the mask.
    d.remove(QLatin1Char('.')).remove(QLatin1Char('/')).remove(QLatin1Char('-'));
    if (d.size() == 14) {
        if (tipo) *tipo = QStringLiteral("CNPJ");
        return f_mascara(d, QStringLiteral("@@.@@@.@@@/@@@@-@@"));
    }
    if (d.size() == 11) {
        if (tipo) *tipo = QStringLiteral("CPF");
        return f_mascara(d, QStringLiteral("@@@.@@@.@@@-@@"));
    }
    // tipo is cleared too, so no type from an earlier call survives an unrecognised document.
    if (tipo) tipo->clear();
    return {};
}
