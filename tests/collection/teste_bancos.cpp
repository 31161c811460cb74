// Tabela de bancos: nosso número e dígito, campo livre, código de barras e linha digitável dos
// bancos 001, 104, 033, 756 e 748 (casos calculados à parte, base 18030037, vencimento 20/03/2008,
// R$ 150,00), conferidos por um validador próprio dos dígitos e lidos de volta pelo zbarimg.
#include "collection/bancos.h"
#include "collection/boleto_codigo.h"
#include "collection/telas/boleto_desenho.h"

#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// Checks the bank table's boleto arithmetic against fixed expected strings for one base number,
// due date and value per bank and account setup. Small builders fill ContaCobranca. CASOS pairs
// each account with its printed nosso número, agency/account text, 44-digit barcode and 47-digit
// typed line. soma11, dv10 and confere_digitos recompute the check digits and the barcode-to-line
// reordering independently of the code under test. The last test renders every boleto to PNG and
// PDF and reads them back through zbarimg and pdftotext, so both tools must be runnable.
ContaCobranca conta(const char* banco, const char* agencia, const char* convenio, const char* carteira) {
    ContaCobranca c;
    c.banco = banco;
    c.agencia = agencia;
    c.convenio = convenio;
    c.carteira = carteira;
    return c;
}

// Agency 1234-3 and account 123456-0 reappear in every BB case's expected text as "1234-3 /
// 00123456-0".
ContaCobranca bb(const char* convenio, const char* carteira) {
    ContaCobranca c = conta("001", "1234", convenio, carteira);
    c.agencia_dv = "3";
    c.conta = "123456";
    c.conta_dv = "0";
    return c;
}

ContaCobranca sicoob() {
    ContaCobranca c = conta("756", "3069", "12345", "1");
    c.modalidade = "01";
    return c;
}

ContaCobranca sicredi() {
    ContaCobranca c = conta("748", "0710", "12345", "1");
    c.posto = "02";
    c.byte_geracao = "2";
    return c;
}

struct Caso {
    ContaCobranca conta;
    const char* impresso;
    const char* agencia;
    const char* barras;
    const char* linha;
};

// Every case is generated from base "18030037", due 20/03/2008, 15000 cents. In each barcode,
// "3817" is the due-date factor (days from 07/10/1997 to 20/03/2008) and "0000015000" is R$
// 150,00.
const Caso CASOS[] = {
    {bb("1234567", "18"), "12345670018030037", "1234-3 / 00123456-0",
     "00196381700000150000000001234567001803003718",
     "00190.00009 01234.567004 18030.037180 6 38170000015000"},
    {bb("123456", "18"), "12345680037-4", "1234-3 / 00123456-0",
     "00196381700000150001234568003712340012345618",
     "00191.23454 68003.712343 00123.456188 6 38170000015000"},
    {bb("1234", "17"), "12348030037-8", "1234-3 / 00123456-0", "00197381700000150001234803003712340012345617",
     "00191.23488 03003.712340 00123.456170 7 38170000015000"},
    {conta("104", "1234", "123456", "1"), "14/000000018030037-2", "1234/123456-0",
     "10492381700000150001234560000100040180300371",
     "10491.23456 60000.100044 01803.003712 2 38170000015000"},
    // Código de 7 dígitos entra sem dígito nas posições 20 a 26.
    {conta("104", "1234", "1234567", "1"), "14/000000018030037-2", "1234/1234567",
     "10495381700000150001234567000100040180300372",
     "10491.23456 67000.100049 01803.003720 5 38170000015000"},
    {conta("033", "1234", "1234567", "101"), "000018030037-7", "1234 / 1234567",
     "03396381700000150009123456700001803003770101",
     "03399.12347 56700.001805 30037.701015 6 38170000015000"},
    {sicoob(), "8030037-2", "3069 / 0012345", "75697381700000150001306901001234580300372001",
     "75691.30698 01001.234580 03003.720012 7 38170000015000"},
    {sicredi(), "08/280037-6", "0710.02.12345", "74898381700000150001108280037607100212345102",
     "74891.10820 80037.607100 02123.451029 8 38170000015000"},
};

// Validador à parte: módulo 11 do dígito geral (posição 5) e módulo 10 dos três campos da linha.
int soma11(const QString& d) {
    // Weights run 2..9 from the rightmost digit and then repeat from 2: "19" sums 9*2 + 1*3 = 21.
    int s = 0, p = 2;
    for (int i = int(d.size()) - 1; i >= 0; --i, p = p == 9 ? 2 : p + 1)
        s += d[i].digitValue() * p;
    return s;
}
// Weights alternate 2,1 from the right, and two-digit products add their digits: "001900000" sums
// 1*2 + 9 = 11, giving (10-1)%10 = 9.
int dv10(const QString& d) {
    int s = 0;
    for (int i = int(d.size()) - 1, k = 0; i >= 0; --i, ++k) {
        int v = d[i].digitValue() * (k % 2 == 0 ? 2 : 1);
        s += v / 10 + v % 10;
    }
    return (10 - s % 10) % 10;
}
// The barcode check digit at index 4 comes from the other 43 digits. The typed line's three field
// digits are checked, and the line reordered must give back the barcode: for the first BB case,
// "0019" + "638170000015000" + "00000" + "0123456700" + "1803003718" equals its barras.
void confere_digitos(const QString& barras, const QString& linha_impressa) {
    // Mod-11 remainder r gives digit 11-r, except remainders 0, 1 and 10, which all give 1.
    const int r = soma11(barras.left(4) + barras.mid(5)) % 11;
    EXPECT_EQ(barras.mid(4, 1).toInt(), r <= 1 || r == 10 ? 1 : 11 - r) << barras.toStdString();
    QString l = linha_impressa;
    l.remove('.').remove(' ');
    // 47 = field 1 (9+1) + field 2 (10+1) + field 3 (10+1) + general digit (1) + factor and value
    // (14).
    ASSERT_EQ(l.size(), 47);
    EXPECT_EQ(l.mid(9, 1).toInt(), dv10(l.left(9)));
    EXPECT_EQ(l.mid(20, 1).toInt(), dv10(l.mid(10, 10)));
    EXPECT_EQ(l.mid(31, 1).toInt(), dv10(l.mid(21, 10)));
    // Linha e barras são o mesmo código em outra ordem.
    EXPECT_EQ(l.left(4) + l.mid(32, 15) + l.mid(4, 5) + l.mid(10, 10) + l.mid(21, 10), barras);
}

TEST(Bancos, NossoNumeroCampoLivreBarrasELinha) {
    for (const Caso& k : CASOS) {
        SCOPED_TRACE(k.conta.banco.toStdString() + " " + k.conta.convenio.toStdString());
        QString erro;
        const CodigoBoleto b =
            f_codigo_boleto(f_conta_bancaria_de(k.conta), "18030037", QDate(2008, 3, 20), 15000, &erro);
        ASSERT_EQ(erro, "");
        EXPECT_EQ(b.nosso_numero_impresso, k.impresso);
        EXPECT_EQ(b.agencia_conta_impressa, k.agencia);
        EXPECT_EQ(b.barras, k.barras);
        EXPECT_EQ(b.linha_impressa, k.linha);
        confere_digitos(b.barras, b.linha_impressa);
        // Volta: base e N do impresso; impresso do campo do arquivo (com zeros à esquerda).
        QString base;
        int n = 0;
        // Reading the printed number back must give the base, and regenerating from that base must
        // give the same barcode.
        ASSERT_TRUE(f_le_nosso_numero(f_conta_bancaria_de(k.conta), b.nosso_numero_impresso, &base, &n));
        EXPECT_EQ(n, 37);
        EXPECT_EQ(
            f_codigo_boleto(f_conta_bancaria_de(k.conta), base, QDate(2008, 3, 20), 15000, &erro).barras,
            b.barras);
        // Leading zeros and trailing spaces from the file field are accepted, but replacing the
        // last character with "Z" yields an empty string.
        EXPECT_EQ(f_impresso_do_arquivo(k.conta, "000" + b.nosso_numero + "  "), b.nosso_numero_impresso);
        EXPECT_EQ(f_impresso_do_arquivo(k.conta, b.nosso_numero.left(b.nosso_numero.size() - 1) + "Z"), "");
    }
}

TEST(Bancos, DigitosDosModulos) {
    struct {
        const char* digitos;
        const char* bb;
        const char* caixa;
        const char* santander;
        const char* sicredi;
    } casos[] = {
        // "0001": soma 2, resto 2 -> 9 em todos (agência 0001-9 do BB)
        {"0001", "9", "9", "9", "9"},
        // "6": soma 12, resto 1 -> BB "X", Caixa 0, Santander 0, Sicredi 0
        {"6", "X", "0", "0", "0"},
        // "5": soma 10, resto 10 -> BB 1, Caixa 1, Santander 1, Sicredi 1
        {"5", "1", "1", "1", "1"},
        // "00": resto 0 -> BB "0", Caixa 0 (11 -> 0), Santander 0, Sicredi 0
        {"00", "0", "0", "0", "0"},
        // "19": 9*2 + 1*3 = 21, resto 10 -> BB 1; Santander 1
        {"19", "1", "1", "1", "1"},
    };
    // Each modulus variant gets the same digits. They differ only in how remainders 0, 1 and 10
    // map to a digit.
    for (const auto& c : casos) {
        EXPECT_EQ(f_dv_modulo11_bb(c.digitos), c.bb) << c.digitos;
        EXPECT_EQ(f_dv_modulo11_caixa(c.digitos), c.caixa) << c.digitos;
        EXPECT_EQ(f_dv_modulo11_santander(c.digitos), c.santander) << c.digitos;
        EXPECT_EQ(f_dv_modulo11_sicredi(c.digitos), c.sicredi) << c.digitos;
    }
    // Sicoob, pesos 3 1 9 7 da esquerda: "1000" 3 -> 8; "0100" 1 -> 0 (resto 1); "0010" 9 -> 2.
    EXPECT_EQ(f_dv_sicoob("1000"), "8");
    EXPECT_EQ(f_dv_sicoob("0100"), "0");
    EXPECT_EQ(f_dv_sicoob("0010"), "2");
}

TEST(Bancos, ConferenciaDaContaESequencias) {
    ContaCobranca c = bb("1234567", "18");
    c.layout = "240";
    // The 240 layout is accepted for this BB account. The changes below each make the check return
    // a message.
    EXPECT_EQ(f_confere_conta_cobranca(c), "");
    c.layout = "400";
    EXPECT_NE(f_confere_conta_cobranca(c), ""); // o 001 só tem 240
    c.layout = "240";
    // bb() sets agency digit "3", so "4" must be rejected.
    c.agencia_dv = "4";
    EXPECT_NE(f_confere_conta_cobranca(c), "");
    c = bb("12345", "18"); // convênio de 5 não existe
    c.layout = "240";
    EXPECT_NE(f_confere_conta_cobranca(c), "");
    ContaCobranca s = sicredi();
    s.layout = "240";
    EXPECT_EQ(f_confere_conta_cobranca(s), "");
    s.byte_geracao = "1"; // byte 1 é do próprio Sicredi
    EXPECT_NE(f_confere_conta_cobranca(s), "");
    // Sequências: 7 sem o "1", 5 com o dígito do ano e N.
    EXPECT_EQ(f_sequencia_da_base("16120042", 7), "6120042");
    EXPECT_EQ(f_sequencia_da_base("16120042", 5), "60042");
    EXPECT_EQ(f_sequencia_da_base("16120042", 11), "00016120042");
    // The reverse gives "16000042", not "16120042": the two digits dropped in the 5-digit form
    // come back as "00".
    EXPECT_EQ(f_base_da_sequencia("60042"), "16000042");
    // Prefixo do período: o mês no 104, só o ano no 748 (ano de dois dígitos pela impressão).
    EXPECT_EQ(f_prefixo_impresso(conta("104", "1234", "123456", "1"), "1612", QDate(2026, 12, 20)),
              "14/00000001612");
    EXPECT_EQ(f_prefixo_impresso(sicredi(), "1612", QDate(2027, 1, 10)), "26/26");
    EXPECT_EQ(f_prefixo_impresso(sicredi(), "1912", QDate(2030, 1, 10)), "29/29");
}

// Returns the child's standard output as UTF-8. On a timeout it returns "(sem resposta)", which
// cannot match an expected value, so the failing check shows that text.
QString roda(const QString& programa, const QStringList& argumentos) {
    QProcess p;
    p.start(programa, argumentos);
    if (!p.waitForFinished(60000)) return "(sem resposta)";
    return QString::fromUtf8(p.readAllStandardOutput());
}

TEST(Bancos, BoletoDeCadaBancoLidoPeloZbarEPeloPdftotext) {
    // The temporary folder and everything written into it are removed when the test ends.
    QTemporaryDir dir;
    QVector<Boleto> boletos;
    for (const Caso& k : CASOS) {
        const BancoCobranca* banco = f_banco_cobranca(k.conta.banco);
        ASSERT_TRUE(banco);
        Boleto b;
        b.banco = banco->codigo;
        b.banco_codigo = banco->codigo_impresso();
        b.banco_nome = banco->nome;
        for (int i = 0; i < 2; ++i)
            b.local_sup[i] = b.local_inf[i] = banco->local[i];
        b.cedente = "Serviços Exemplo Ltda   CNPJ: 11.222.333/0001-81";
        b.data_documento = "10/03/2008";
        b.vencimento = "20/03/2008";
        b.valor = "150,00";
        b.nosso_numero = k.impresso;
        b.agencia_conta = k.agencia;
        b.linha_digitavel = k.linha;
        b.barras = k.barras;
        b.sacado_nome = "Cliente de Teste";
        const QString png = dir.path() + "/b" + QString::number(boletos.size()) + ".png";
        ASSERT_TRUE(f_imagem_boleto(b, 288).save(png));
        // Figuras da documentação (scripts/captura_boletos_bancos.sh).
        const QString captura = qEnvironmentVariable("QUANTARA_CAPTURA_BANCOS");
        if (!captura.isEmpty())
            f_imagem_boleto(b, 110).save(
                captura + "/boleto-" + b.banco +
                (k.conta.banco == "001" || k.conta.banco == "104"
                     ? "-" + k.conta.convenio.left(1) + QString::number(k.conta.convenio.size())
                     : QString()) +
                ".png");
        // "-Si25.enable" turns on Interleaved 2 of 5, the boleto barcode symbology. --raw prints
        // only the decoded digits.
        EXPECT_EQ(roda("zbarimg", {"--quiet", "--raw", "-Si25.enable", png}).trimmed(), b.barras)
            << b.banco.toStdString();
        boletos << b;
    }
    const QString pdf = dir.path() + "/bancos.pdf";
    // An empty string means the PDF was written.
    ASSERT_EQ(f_boletos_pdf(boletos, pdf), "");
    // "-layout" keeps each typed line on one text line, and "-" sends the text to standard output.
    const QString texto = roda("pdftotext", {"-layout", pdf, "-"});
    for (const Boleto& b : boletos) {
        EXPECT_TRUE(texto.contains(b.linha_digitavel)) << b.linha_digitavel.toStdString();
        EXPECT_TRUE(texto.contains(b.banco_codigo)) << b.banco_codigo.toStdString();
        EXPECT_TRUE(texto.contains(b.nosso_numero)) << b.nosso_numero.toStdString();
    }
}
} // namespace
