/*
 * Builds a static table of collection banks, one entry per bank code. Each entry holds function
 * pointers that check an account's field shapes and check digits, give the bank's sequence size
 * and offsets, and assemble the nosso número in file and printed form plus the 25-position barcode
 * free field. The public helpers look a bank up by code and route through its entry: an 8-digit
 * base is cut to the bank's sequence size and handed to monta. The way back strips a printed or
 * file number to that sequence and rebuilds it to check it. The modulo-10/11 routines at the end
 * are shared by the entries.
 */
#include "collection/bancos.h"

#include "collection/boleto_codigo.h"
#include "collection/titulo_cobranca.h"

namespace {
bool digitos(const QString& t, int tamanho) {
    if (t.size() != tamanho) return false;
    for (QChar c : t)
        if (!c.isDigit()) return false;
    return true;
}

bool digitos_ate(const QString& t, int maximo) {
    if (t.isEmpty() || t.size() > maximo) return false;
    for (QChar c : t)
        if (!c.isDigit()) return false;
    return true;
}

QString zeros(const QString& t, int tamanho) {
    return t.rightJustified(tamanho, QLatin1Char('0'));
}

QString so_digitos(const QString& t) {
    QString r;
    for (QChar c : t)
        if (c.isDigit()) r += c;
    return r;
}

// Weights start at 2 on the rightmost digit, grow by one and wrap back to 2 after peso_maximo. For
// "123" with maximum 9 the sum is 3·2 + 2·3 + 1·4 = 16.
int soma_ponderada(const QString& d, int peso_maximo) {
    int soma = 0, peso = 2;
    for (int i = d.size() - 1; i >= 0; --i) {
        soma += d[i].digitValue() * peso;
        peso = peso == peso_maximo ? 2 : peso + 1;
    }
    return soma;
}

QString motivo(const QString& campo) {
    return QStringLiteral("campo fora da forma: ") + campo;
}

// 341 Itaú: carteira (3), agência (4), conta (5) e dígito; nosso número = carteira + base + DAC
// (módulo 10 sobre agência, conta, carteira e base).
int seq_itau(const ContaCobranca&) {
    return 8;
}
QString forma_itau(const ContaCobranca& c) {
    if (!digitos(c.carteira, 3)) return motivo(QStringLiteral("carteira"));
    if (!digitos(c.agencia, 4) || !digitos(c.conta, 5) || !digitos(c.conta_dv, 1))
        return motivo(QStringLiteral("agência/conta"));
    return {};
}
QString digitos_itau(const ContaCobranca& c) {
    return f_confere_conta_bancaria(QStringLiteral("341"), c.agencia + c.conta + c.conta_dv);
}
NossoNumeroBanco monta_itau(const ContaCobranca& c, const QString& seq, const QDate&) {
    NossoNumeroBanco n;
    const QString campo = c.carteira + seq;
    // The DAC covers agência, conta and carteira plus sequence, but the file number holds only
    // carteira, sequence and DAC (12 characters). With agência (4), conta (5), its digit and
    // "000", the free field reaches 25.
    n.arquivo = campo + f_dv_modulo10(c.agencia + c.conta + campo).right(1);
    n.impresso = f_mascara(n.arquivo, QStringLiteral("@@@-@@@@@@@@-@"));
    n.agencia_impressa = c.agencia + "/" + c.conta + "-" + c.conta_dv;
    n.campo_livre = n.arquivo + c.agencia + c.conta + c.conta_dv + QStringLiteral("000");
    return n;
}

// 237 Bradesco: carteira (3), agência e dígito, conta (7) e dígito (os dígitos podem ser "P");
// nosso número de 11 = "000" + base, dígito módulo 11 pesos 2 a 7 sobre carteira + nosso número.
int seq_bradesco(const ContaCobranca&) {
    return 11;
}
bool digito_p(const QString& t) {
    return t.size() == 1 && (t[0].isDigit() || t[0] == QLatin1Char('P'));
}
QString forma_bradesco(const ContaCobranca& c) {
    if (!digitos(c.carteira, 3)) return motivo(QStringLiteral("carteira"));
    if (!digitos(c.agencia, 4) || !digito_p(c.agencia_dv) || !digitos(c.conta, 7) || !digito_p(c.conta_dv))
        return motivo(QStringLiteral("agência/conta"));
    return {};
}
QString digitos_bradesco(const ContaCobranca& c) {
    return f_confere_conta_bancaria(QStringLiteral("237"), c.agencia + c.agencia_dv + c.conta + c.conta_dv);
}
NossoNumeroBanco monta_bradesco(const ContaCobranca& c, const QString& seq, const QDate&) {
    NossoNumeroBanco n;
    // Carteira (3) plus the 11-digit sequence makes 14 digits, and with the DV the file number has
    // 15 characters. The barcode takes mid(1, 13), which also leaves out the first carteira digit,
    // so 4 + 13 + 7 + 1 fill 25 positions.
    const QString n14 = c.carteira + seq;
    n.arquivo = n14 + f_dv_nosso_bradesco(n14);
    n.impresso = f_mascara(n.arquivo, QStringLiteral("@@@/@@/@@@@@@@@@-@"));
    n.agencia_impressa = c.agencia + "-" + c.agencia_dv + "/" + c.conta + "-" + c.conta_dv;
    // O dígito do nosso número (às vezes "P") não entra no código de barras.
    n.campo_livre = c.agencia + n.arquivo.mid(1, 13) + c.conta + QStringLiteral("0");
    return n;
}

// 001 Banco do Brasil: convênio de 4 (sequência de 7), 6 (sequência de 5) ou 7 dígitos
// (sequência de 10, nosso número de 17 sem dígito); carteira 17 ou 18.
int seq_bb(const ContaCobranca& c) {
    // A 4-digit convênio gives 4 + 7 and a 6-digit one gives 6 + 5, both 11 digits before the DV.
    // Any other size gives a sequence of 10.
    return c.convenio.size() == 4 ? 7 : c.convenio.size() == 6 ? 5 : 10;
}
QString forma_bb(const ContaCobranca& c) {
    if (!digitos(c.carteira, 2)) return motivo(QStringLiteral("carteira"));
    if (!digitos(c.convenio, 4) && !digitos(c.convenio, 6) && !digitos(c.convenio, 7))
        return motivo(QStringLiteral("convênio"));
    if (!digitos(c.agencia, 4) || !digitos_ate(c.conta, 8)) return motivo(QStringLiteral("agência/conta"));
    return {};
}
QString digitos_bb(const ContaCobranca& c) {
    // Both digits are compared in uppercase, so a stored "x" matches the "X" that a result of 10
    // yields. The conta is zero-padded to 8 first.
    if (f_dv_modulo11_bb(c.agencia) != c.agencia_dv.toUpper())
        return QStringLiteral("O dígito da agência ") + c.agencia +
               QStringLiteral(" não confere no Banco do Brasil.");
    if (f_dv_modulo11_bb(zeros(c.conta, 8)) != c.conta_dv.toUpper())
        return QStringLiteral("O dígito da conta ") + c.conta +
               QStringLiteral(" não confere no Banco do Brasil.");
    return {};
}
NossoNumeroBanco monta_bb(const ContaCobranca& c, const QString& seq, const QDate&) {
    NossoNumeroBanco n;
    const QString nn = c.convenio + seq;
    const QString conta = zeros(c.conta, 8);
    // A 7-digit convênio gives 7 + 10 = 17 digits with no DV, and six zeros lead the free field (6
    // + 17 + 2 = 25). Otherwise the 11-digit number gets a modulo-11 DV that stays out of the free
    // field: 11 + 4 + 8 + 2 = 25.
    if (c.convenio.size() == 7) {
        n.arquivo = n.impresso = nn;
        n.campo_livre = QStringLiteral("000000") + nn + c.carteira;
    } else {
        const QString dv = f_dv_modulo11_bb(nn);
        n.arquivo = nn + dv;
        n.impresso = nn + "-" + dv;
        n.campo_livre = nn + c.agencia + conta + c.carteira;
    }
    n.agencia_impressa = c.agencia + "-" + c.agencia_dv + " / " + conta + "-" + c.conta_dv;
    return n;
}
int inicio_bb(const ContaCobranca& c) {
    return int(c.convenio.size());
}

// 104 Caixa (SIGCB): código do beneficiário de 6 dígitos (com o seu dígito no campo livre) ou de 7
// (sem dígito); nosso número de 17 = "1" (registrada) + "4" (emitido pelo beneficiário) + 15.
int seq_caixa(const ContaCobranca&) {
    return 15;
}
QString forma_caixa(const ContaCobranca& c) {
    if (!digitos(c.convenio, 6) && !digitos(c.convenio, 7))
        return motivo(QStringLiteral("código do beneficiário"));
    if (!digitos(c.agencia, 4)) return motivo(QStringLiteral("agência"));
    return {};
}
QString digitos_caixa(const ContaCobranca&) {
    return {};
}
NossoNumeroBanco monta_caixa(const ContaCobranca& c, const QString& seq, const QDate&) {
    NossoNumeroBanco n;
    n.arquivo = QStringLiteral("14") + seq;
    const QString dv = f_dv_modulo11_caixa(n.arquivo);
    n.impresso = QStringLiteral("14/") + seq + "-" + dv;
    // A 6-digit code gets its own modulo-11 digit appended, making 7 like a 7-digit code. The free
    // field is then 7 + 3 + 1 + 3 + 1 + 9 = 24 digits plus its DV.
    const QString codigo = c.convenio.size() == 6 ? c.convenio + f_dv_modulo11_caixa(c.convenio) : c.convenio;
    n.agencia_impressa =
        c.agencia + "/" +
        (c.convenio.size() == 6 ? c.convenio + "-" + f_dv_modulo11_caixa(c.convenio) : c.convenio);
    const QString livre =
        codigo + seq.mid(0, 3) + QStringLiteral("1") + seq.mid(3, 3) + QStringLiteral("4") + seq.mid(6, 9);
    n.campo_livre = livre + f_dv_modulo11_caixa(livre);
    return n;
}
int inicio_caixa(const ContaCobranca&) {
    return 2;
}

// 033 Santander: código do beneficiário (7), carteira (3: 101, 102, 201), nosso número de 12 e dígito.
int seq_santander(const ContaCobranca&) {
    return 12;
}
QString forma_santander(const ContaCobranca& c) {
    if (!digitos(c.carteira, 3)) return motivo(QStringLiteral("carteira"));
    if (!digitos_ate(c.convenio, 7)) return motivo(QStringLiteral("código do beneficiário"));
    if (!digitos(c.agencia, 4)) return motivo(QStringLiteral("agência"));
    return {};
}
QString digitos_nenhum(const ContaCobranca&) {
    return {};
}
NossoNumeroBanco monta_santander(const ContaCobranca& c, const QString& seq, const QDate&) {
    NossoNumeroBanco n;
    // The file number is the 12-digit sequence plus DV (13 characters). The free field is "9" +
    // convênio padded to 7 + 13 + "0" + carteira (3) = 25.
    n.arquivo = seq + f_dv_modulo11_santander(seq);
    n.impresso = f_mascara(n.arquivo, QStringLiteral("@@@@@@@@@@@@-@"));
    n.agencia_impressa =
        c.agencia + (c.agencia_dv.isEmpty() ? QString() : "-" + c.agencia_dv) + " / " + zeros(c.convenio, 7);
    // IOF "0" (só seguradoras usam).
    n.campo_livre = QStringLiteral("9") + zeros(c.convenio, 7) + n.arquivo + QStringLiteral("0") + c.carteira;
    return n;
}

// 756 Sicoob: cooperativa (agência, 4), cliente (código do beneficiário, até 7), modalidade (2),
// carteira (1); nosso número de 7 e dígito pela constante 3197; parcela "001".
int seq_sicoob(const ContaCobranca&) {
    return 7;
}
QString forma_sicoob(const ContaCobranca& c) {
    if (!digitos(c.carteira, 1)) return motivo(QStringLiteral("carteira"));
    if (!digitos(c.modalidade, 2)) return motivo(QStringLiteral("modalidade"));
    if (!digitos_ate(c.convenio, 7)) return motivo(QStringLiteral("código do cliente"));
    if (!digitos(c.agencia, 4)) return motivo(QStringLiteral("cooperativa"));
    return {};
}
NossoNumeroBanco monta_sicoob(const ContaCobranca& c, const QString& seq, const QDate&) {
    NossoNumeroBanco n;
    // The DV runs over cooperativa (4), the client code padded to 10 and the 7-digit sequence: 21
    // digits weighted 3, 1, 9, 7 from the left.
    const QString dv = f_dv_sicoob(c.agencia + zeros(c.convenio, 10) + seq);
    n.arquivo = seq + dv;
    n.impresso = seq + "-" + dv;
    n.agencia_impressa = c.agencia + " / " + zeros(c.convenio, 7);
    // The free field is 1 + 4 + 2 + 7 + 8 (file number with DV) + 3 = 25 positions.
    n.campo_livre =
        c.carteira + c.agencia + c.modalidade + zeros(c.convenio, 7) + n.arquivo + QStringLiteral("001");
    return n;
}
int inicio_zero(const ContaCobranca&) {
    return 0;
}

// 748 Sicredi: cooperativa (agência, 4), posto (2), código do beneficiário (5), byte de geração
// (2 a 9); nosso número AA/BXXXXX-D com o ano da impressão.
int seq_sicredi(const ContaCobranca&) {
    // Five positions: f_sequencia_da_base keeps the second base digit and the last four.
    return 5;
}
QString forma_sicredi(const ContaCobranca& c) {
    if (!digitos(c.agencia, 4)) return motivo(QStringLiteral("cooperativa"));
    if (!digitos(c.posto, 2)) return motivo(QStringLiteral("posto"));
    if (!digitos(c.convenio, 5)) return motivo(QStringLiteral("código do beneficiário"));
    if (!digitos(c.byte_geracao, 1) || c.byte_geracao < QLatin1String("2"))
        return motivo(QStringLiteral("byte de geração"));
    return {};
}
// Ano de dois dígitos da impressão: o último ano terminado no dígito da base que não passa do ano
// seguinte ao vencimento (boletos são impressos antes do vencimento ou pouco depois).
QString ano_sicredi(QChar digito_ano, const QDate& vencimento) {
    // An invalid or empty vencimento counts as 2000. For a vencimento in 2024 and digit 3,
    // referencia is 2025, (2025 − 3) mod 10 = 2, so the year is 2023 and the result is "23". Digit
    // 5 gives 2025 itself.
    const int referencia = (vencimento.isValid() ? vencimento.year() : 2000) + 1;
    const int y = digito_ano.digitValue();
    const int ano = referencia - ((referencia - y) % 10 + 10) % 10;
    return QStringLiteral("%1").arg(ano % 100, 2, 10, QLatin1Char('0'));
}
NossoNumeroBanco monta_sicredi(const ContaCobranca& c, const QString& seq, const QDate& vencimento) {
    NossoNumeroBanco n;
    // nn is year (2) + byte (1) + sequence (5), 8 digits before the DV. The year comes from the
    // sequence's first digit.
    const QString nn = ano_sicredi(seq[0], vencimento) + c.byte_geracao + seq;
    const QString dv = f_dv_modulo11_caixa(c.agencia + c.posto + c.convenio + nn);
    n.arquivo = nn + dv;
    n.impresso = nn.left(2) + "/" + nn.mid(2) + "-" + dv;
    n.agencia_impressa = c.agencia + "." + c.posto + "." + c.convenio;
    // Cobrança com registro (1), carteira simples (1), valor no código (1), livre (0).
    const QString livre =
        QStringLiteral("11") + n.arquivo + c.agencia + c.posto + c.convenio + QStringLiteral("10");
    // The free field is "11" + file number (9) + 4 + 2 + 5 + "10" = 24 digits, plus this DV for
    // 25.
    n.campo_livre = livre + f_dv_modulo11_sicredi(livre);
    return n;
}
int inicio_sicredi(const ContaCobranca&) {
    return 3;
}

// Each initializer fills BancoCobranca in declaration order: code, digit, name, two payment-place
// lines, layouts, sequence size, form check, digit check, monta, printed offset and file offset.
// The lambdas returning 3 skip the carteira digits of 237 and 341. Entries are kept in code order,
// which f_bancos_cobranca hands out as is.
QVector<BancoCobranca> monta_tabela() {
    const QStringList ambos{QStringLiteral("400"), QStringLiteral("240")}, so240{QStringLiteral("240")};
    const QString qualquer = QStringLiteral("PAGÁVEL EM QUALQUER BANCO OU CORRESPONDENTE,"),
                  apos = QStringLiteral("MESMO APÓS O VENCIMENTO.");
    return {
        {"001",
         "9",
         "Banco do Brasil S.A.",
         {qualquer, apos},
         so240,
         seq_bb,
         forma_bb,
         digitos_bb,
         monta_bb,
         inicio_bb,
         inicio_bb},
        {"033",
         "7",
         "Santander",
         {QStringLiteral("PAGÁVEL PREFERENCIALMENTE NO BANCO SANTANDER"),
          QStringLiteral("OU EM QUALQUER BANCO, MESMO APÓS O VENCIMENTO.")},
         so240,
         seq_santander,
         forma_santander,
         digitos_nenhum,
         monta_santander,
         inicio_zero,
         inicio_zero},
        {"104",
         "0",
         "CAIXA",
         {QStringLiteral("PREFERENCIALMENTE NAS CASAS LOTÉRICAS ATÉ O VALOR LIMITE"),
          QStringLiteral("OU EM QUALQUER BANCO, MESMO APÓS O VENCIMENTO.")},
         so240,
         seq_caixa,
         forma_caixa,
         digitos_caixa,
         monta_caixa,
         inicio_caixa,
         inicio_caixa},
        {"237",
         "2",
         "Banco Bradesco S.A.",
         {QStringLiteral("PAGÁVEL PREFERENCIALMENTE NA REDE BRADESCO"),
          QStringLiteral("OU EM QUALQUER BANCO, MESMO APÓS O VENCIMENTO.")},
         ambos,
         seq_bradesco,
         forma_bradesco,
         digitos_bradesco,
         monta_bradesco,
         [](const ContaCobranca&) { return 3; },
         [](const ContaCobranca&) { return 3; }},
        {"341",
         "7",
         "Banco Itaú S.A.",
         {qualquer, apos},
         ambos,
         seq_itau,
         forma_itau,
         digitos_itau,
         monta_itau,
         [](const ContaCobranca&) { return 3; },
         [](const ContaCobranca&) { return 3; }},
        {"748",
         "X",
         "Sicredi",
         {QStringLiteral("PAGÁVEL PREFERENCIALMENTE NAS COOPERATIVAS DE CRÉDITO DO SICREDI"),
          QStringLiteral("OU EM QUALQUER BANCO, MESMO APÓS O VENCIMENTO.")},
         so240,
         seq_sicredi,
         forma_sicredi,
         digitos_nenhum,
         monta_sicredi,
         inicio_sicredi,
         inicio_sicredi},
        {"756",
         "0",
         "Sicoob",
         {qualquer, apos},
         so240,
         seq_sicoob,
         forma_sicoob,
         digitos_nenhum,
         monta_sicoob,
         inicio_zero,
         inicio_zero},
    };
}
} // namespace

const QVector<BancoCobranca>& f_bancos_cobranca() {
    // The table is built once, on the first call, as a function-local static, so pointers from
    // f_banco_cobranca stay valid for the rest of the program.
    static const QVector<BancoCobranca> tabela = monta_tabela();
    return tabela;
}

const BancoCobranca* f_banco_cobranca(const QString& codigo) {
    for (const BancoCobranca& b : f_bancos_cobranca())
        if (b.codigo == codigo) return &b;
    return nullptr;
}

// For base "12030042", size 10 gives "0012030042" and size 7 gives "2030042". Any size below 7
// gives "2" + "0042" = "20042".
QString f_sequencia_da_base(const QString& base, int tamanho) {
    if (tamanho >= 8) return zeros(base, tamanho);
    if (tamanho == 7) return base.mid(1);
    return base.mid(1, 1) + base.right(4);
}

// This reverses f_sequencia_da_base. For size 5 the dropped digits come back as "00": "20042"
// becomes "12000042". Sizes other than 5, 7 and 8 or more give an empty base.
QString f_base_da_sequencia(const QString& sequencia) {
    if (sequencia.size() >= 8) return sequencia.right(8);
    if (sequencia.size() == 7) return QStringLiteral("1") + sequencia;
    if (sequencia.size() == 5)
        return QStringLiteral("1") + sequencia.left(1) + QStringLiteral("00") + sequencia.mid(1);
    return {};
}

NossoNumeroBanco f_nosso_numero_banco(const ContaCobranca& c, const QString& base, const QDate& vencimento,
                                      QString* erro) {
    // b is dereferenced only when e is empty, and that needs a bank entry. On failure, *erro is
    // set (when given) and an empty struct is returned.
    const BancoCobranca* b = f_banco_cobranca(c.banco);
    QString e = b ? b->confere_forma(c) : QStringLiteral("banco sem cobrança: ") + c.banco;
    if (e.isEmpty() && !digitos(base, 8)) e = motivo(QStringLiteral("nosso número"));
    if (erro) *erro = e;
    if (!e.isEmpty()) return {};
    return b->monta(c, f_sequencia_da_base(base, b->tamanho_sequencia(c)), vencimento);
}

// Builds the printed numbers for N = 0000 and N = 9999 and keeps their common start, which stops
// no later than the first digit of N. Any error makes both numbers empty, and then the prefix is
// empty too.
QString f_prefixo_impresso(const ContaCobranca& c, const QString& inicio_base, const QDate& vencimento) {
    QString e;
    const QString a = f_nosso_numero_banco(c, inicio_base + QStringLiteral("0000"), vencimento, &e).impresso,
                  z = f_nosso_numero_banco(c, inicio_base + QStringLiteral("9999"), vencimento, &e).impresso;
    int i = 0;
    while (i < a.size() && i < z.size() && a[i] == z[i])
        ++i;
    return a.left(i);
}

// Once past the length check, base and numero are written even when the 8-digit test then fails,
// so both must be non-null. For Itaú "109-12030042-7", the digits are "109120300427"; skipping 3
// and taking 8 gives base "12030042" and numero 42.
bool f_base_do_impresso(const ContaCobranca& c, const QString& impresso, QString* base, int* numero) {
    const BancoCobranca* b = f_banco_cobranca(c.banco);
    if (!b) return false;
    const QString d = so_digitos(impresso);
    const int tamanho = b->tamanho_sequencia(c), inicio = b->inicio_impresso(c);
    if (d.size() < inicio + tamanho) return false;
    *base = f_base_da_sequencia(d.mid(inicio, tamanho));
    *numero = base->right(4).toInt();
    return digitos(*base, 8);
}

QString f_impresso_do_arquivo(const ContaCobranca& c, const QString& arquivo, const QDate& vencimento) {
    const BancoCobranca* b = f_banco_cobranca(c.banco);
    if (!b || !b->confere_forma(c).isEmpty()) return {};
    QString t = arquivo.trimmed().toUpper();
    // Tamanho do campo do banco: o que vier a mais à esquerda só pode ser zero.
    const QString modelo = b->monta(c, QString(b->tamanho_sequencia(c), QLatin1Char('1')), {}).arquivo;
    // modelo is the file number built from an all-'1' sequence and is used only for its length.
    // Extra leading zeros are stripped and short input is zero-padded, so anything still too long
    // had non-zero characters on the left and fails.
    while (t.size() > modelo.size() && t.startsWith(QLatin1Char('0')))
        t.remove(0, 1);
    t = zeros(t, int(modelo.size()));
    if (t.size() != modelo.size()) return {};
    const QString seq = t.mid(b->inicio_arquivo(c), b->tamanho_sequencia(c));
    for (QChar ch : seq)
        if (!ch.isDigit()) return {};
    QDate v = vencimento;
    // O ano do nosso número do 748 está no próprio campo.
    if (b->codigo == QLatin1String("748")) v = QDate(2000 + t.left(2).toInt() - 1, 1, 1);
    // For 748 the date is 1 January of the year before 20AA, so ano_sicredi's referencia is 20AA.
    // When AA ends in the sequence's first digit, it returns AA again: "24" → 2023-01-01 → 2024 →
    // "24".
    const NossoNumeroBanco n = b->monta(c, seq, v);
    // Rebuilding from the sequence checks the DV and the fixed parts such as carteira, convênio or
    // prefix. The printed form is returned only on an exact match.
    return n.arquivo == t ? n.impresso : QString();
}

// The checks run in the order bank, layout, field form, then check digits, so the digit routines
// only see fields of the right shape. The first failure is returned.
QString f_confere_conta_cobranca(const ContaCobranca& c) {
    const BancoCobranca* b = f_banco_cobranca(c.banco);
    if (!b) return QStringLiteral("Banco sem cobrança: ") + c.banco;
    if (!b->aceita_leiaute(c.layout))
        return QStringLiteral("O banco ") + c.banco + QStringLiteral(" não aceita o leiaute ") + c.layout +
               ".";
    const QString forma = b->confere_forma(c);
    if (!forma.isEmpty()) return QStringLiteral("Conta de cobrança do banco ") + c.banco + ": " + forma + ".";
    return b->confere_digitos(c);
}

// For "123" the sum is 16, and 16 mod 11 = 5 gives DV 6. A remainder of 1 gives 10, printed "X"; a
// remainder of 0 gives 11, printed "0".
QString f_dv_modulo11_bb(const QString& d) {
    const int dv = 11 - soma_ponderada(d, 9) % 11;
    return dv == 10 ? QStringLiteral("X") : dv == 11 ? QStringLiteral("0") : QString::number(dv);
}

QString f_dv_modulo11_caixa(const QString& d) {
    const int dv = 11 - soma_ponderada(d, 9) % 11;
    return QString::number(dv > 9 ? 0 : dv);
}

QString f_dv_modulo11_santander(const QString& d) {
    const int r = soma_ponderada(d, 9) % 11;
    return QString::number(r <= 1 ? 0 : r == 10 ? 1 : 11 - r);
}

// Weights cycle from the leftmost digit: "1234" gives 3 + 2 + 27 + 28 = 60, and 60 mod 11 = 5
// gives DV 6.
QString f_dv_sicoob(const QString& d) {
    static const int pesos[4] = {3, 1, 9, 7};
    int soma = 0;
    for (int i = 0; i < d.size(); ++i)
        soma += d[i].digitValue() * pesos[i % 4];
    const int r = soma % 11;
    return QString::number(r <= 1 ? 0 : 11 - r);
}

QString f_dv_modulo11_sicredi(const QString& d) {
    const int r = soma_ponderada(d, 9) % 11;
    return QString::number(r <= 1 ? 0 : 11 - r);
}
