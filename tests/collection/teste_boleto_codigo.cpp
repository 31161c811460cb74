// Dígitos verificadores, fator de vencimento, nosso número, código de barras e linha digitável.
#include "collection/boleto_codigo.h"

#include <gtest/gtest.h>

namespace {
// Parses a "dd/MM/yyyy" literal; a malformed string yields an invalid QDate, not an error.
QDate d(const char* t) {
    return QDate::fromString(QString::fromLatin1(t), QStringLiteral("dd/MM/yyyy"));
}

TEST(BoletoCodigo, ExemploDoItau) {
    QString erro;
    // The option is split on "|". Selector "1" picks Itaú (341) with carteira 175 in the fourth
    // field and agência, conta and conta digit "1234567890" in the fifth.
    const ContaBancaria c = f_conta_bancaria("1|||175|1234567890", "", &erro);
    ASSERT_EQ(erro, "");
    // The base is "1", the last digit of the year, the two-digit month and N in four digits: 2008,
    // March and 37 give "1"+"8"+"03"+"0037".
    const QString base = f_base_nosso_numero(d("15/03/2008"), 37);
    EXPECT_EQ(base, "18030037");
    // The value is in cents, so 15000 is 150,00. The free field is carteira 175, base 18030037,
    // nosso número digit 1, agência 1234, conta 56789, digit 0 and "000", 25 digits in all.
    const CodigoBoleto b = f_codigo_boleto(c, base, d("20/03/2008"), 15000, &erro);
    ASSERT_EQ(erro, "");
    EXPECT_EQ(b.nosso_numero_impresso, "175-18030037-1");
    EXPECT_EQ(b.fator, "3817");
    // trabalho is the 43 digits without the general check digit, in the order the linha digitável
    // uses: bank and currency "3419", free field, fator "3817", value "0000015000".
    EXPECT_EQ(b.trabalho, "3419175180300371123456789000038170000015000");
    // barras puts the general check digit "6" at position 5 and moves fator and value ahead of the
    // free field, giving 44 digits.
    EXPECT_EQ(b.barras, "34196381700000150001751803003711234567890000");
    // The first field is "3419" plus the first 5 free-field digits plus a modulo 10 digit. The
    // next two fields each take 10 free-field digits plus their own digit. Then come the general
    // digit "6" and fator with value.
    EXPECT_EQ(b.linha_impressa, "34191.75181 03003.711235 45678.900007 6 38170000015000");
    EXPECT_EQ(b.agencia_conta_impressa, "1234/56789-0");
}

TEST(BoletoCodigo, ExemploDoBradesco) {
    QString erro;
    // Selector "0" is Bradesco: carteira "009", agência 1234 with digit 5, and conta 1234567 with
    // digit 1. The carteira and agência fields stay empty.
    const ContaBancaria c = f_conta_bancaria("0|009|1234512345671||", "", &erro);
    ASSERT_EQ(erro, "");
    EXPECT_EQ(c.banco, "237");
    const CodigoBoleto b = f_codigo_boleto(c, "18030037", d("20/03/2008"), 15000, &erro);
    ASSERT_EQ(erro, "");
    // The digit covers "009000" + base, the same input NossoNumeroBradescoComP passes to
    // f_dv_nosso_bradesco.
    EXPECT_EQ(b.nosso_numero_impresso, "009/00/018030037-9");
    // After the 19 leading digits come agência "1234", carteira "09", nosso número "00018030037",
    // conta "1234567" and a final "0".
    EXPECT_EQ(b.barras, "23798381700000150001234090001803003712345670");
    EXPECT_EQ(b.linha_impressa, "23791.23405 90001.803007 37123.456701 8 38170000015000");
    EXPECT_EQ(b.agencia_conta_impressa, "1234-5/1234567-1");
}

// Each case checks three routines on the same digits. The Bradesco one differs from plain modulo
// 11 in its weight cycle and in giving "0" or "P" for remainders 0 and 1.
TEST(BoletoCodigo, DigitosVerificadores) {
    struct {
        const char* digitos;
        const char* mod10;
        const char* mod11;
        const char* bradesco;
    } casos[] = {
        // soma 0: módulo 10 dá 0; módulo 11 resto 0 dá 1; Bradesco resto 0 dá "0"
        {"0000", "0", "1", "0"},
        // "1": módulo 10 soma 2 -> 8; módulo 11 resto 2 -> 9; Bradesco resto 2 -> 9
        {"1", "8", "9", "9"},
        // "5": 5*2=10 -> 1 -> 9; módulo 11: 10 -> 1; Bradesco: 10 -> 1
        {"5", "9", "1", "1"},
        // "6": módulo 11 resto 1 -> 1; Bradesco resto 1 -> "P"
        {"6", "7", "1", "P"},
        // "19": 9*2=18 -> 9, +1 = 10 -> 0; módulo 11: 18+3=21 -> 10 -> 1; Bradesco: 21 -> 10 -> 1
        {"19", "0", "1", "1"},
        {"00900018030037", "9", "6", "9"},
        // 9º dígito da direita: peso 2 no módulo 10 e no 11 (ciclo 2..9), 4 no Bradesco (ciclo 2..7)
        {"100000000", "8", "9", "7"},
    };
    for (const auto& c : casos) {
        // f_dv_modulo10 returns the digits with the check digit appended. The two modulo 11
        // routines return the digit alone.
        EXPECT_EQ(f_dv_modulo10(c.digitos), QString(c.digitos) + c.mod10) << c.digitos;
        EXPECT_EQ(f_dv_modulo11(c.digitos), c.mod11) << c.digitos;
        EXPECT_EQ(f_dv_nosso_bradesco(c.digitos), c.bradesco) << c.digitos;
    }
}

TEST(BoletoCodigo, NossoNumeroBradescoComP) {
    // Procura uma base cujo dígito é "P": ele é impresso depois do último traço e fica fora das barras.
    QString erro;
    const ContaBancaria c = f_conta_bancaria("0|009|1234512345671||", "", &erro);
    // Tries N from 1 to 199 in March 2008 and checks the first base whose Bradesco digit is "P".
    // If none turns up, the loop falls through to FAIL.
    for (int n = 1; n < 200; ++n) {
        const QString base = f_base_nosso_numero(d("01/03/2008"), n);
        if (f_dv_nosso_bradesco("009000" + base) != "P") continue;
        const CodigoBoleto b = f_codigo_boleto(c, base, d("20/03/2008"), 100, &erro);
        EXPECT_TRUE(b.nosso_numero_impresso.endsWith("-P"));
        EXPECT_EQ(b.barras.size(), 44);
        EXPECT_FALSE(b.barras.contains('P'));
        // Offset 23 skips the 19 leading digits and the 4-digit agência. The 13 digits are
        // carteira "09", "000" and the base, with no place for the "P".
        EXPECT_EQ(b.barras.mid(19 + 4, 13), "09000" + base);
        return;
    }
    FAIL() << "nenhuma base com dígito P";
}

// The fator counts days from 07/10/1997, for example 3817 days to 20/03/2008. After 9999 it
// restarts at 1000 on 22/02/2025 and repeats every 9000 days.
TEST(BoletoCodigo, FatorDeVencimento) {
    EXPECT_EQ(f_fator_vencimento(d("07/10/1997")), 0);
    EXPECT_EQ(f_fator_vencimento(d("20/03/2008")), 3817);
    EXPECT_EQ(f_fator_vencimento(d("21/02/2025")), 9999);
    EXPECT_EQ(f_fator_vencimento(d("22/02/2025")), 1000);
    EXPECT_EQ(f_fator_vencimento(d("23/02/2025")), 1001);
    EXPECT_EQ(f_fator_vencimento(d("22/02/2025").addDays(8999)), 9999);
    EXPECT_EQ(f_fator_vencimento(d("22/02/2025").addDays(9000)), 1000);
    // A date before the base date gives -1.
    EXPECT_EQ(f_fator_vencimento(d("06/10/1997")), -1);
    // Um boleto que vence hoje (2026) tem código de barras de 44 dígitos.
    QString erro;
    const ContaBancaria c = f_conta_bancaria("1|||175|1234567890", "", &erro);
    // A vencimento after the restart still yields 44 barras digits and 47 linha digits.
    const CodigoBoleto b = f_codigo_boleto(c, "16120001", d("13/12/2026"), 15000, &erro);
    EXPECT_EQ(b.barras.size(), 44);
    EXPECT_EQ(b.linha.size(), 47);
    // 1000 plus the days elapsed since 22/02/2025.
    EXPECT_EQ(b.fator, QString::number(1000 + d("22/02/2025").daysTo(d("13/12/2026"))));
}

// A non-empty client bank name overrides the selector, and an unknown name such as "Caixa" falls
// back to it. Unknown or empty selectors, empty fields, a short agência/conta or a carteira
// without three digits all give an empty banco.
TEST(BoletoCodigo, RecusasDeContaValorENumero) {
    QString erro;
    struct {
        const char* opcao;
        const char* banco_cliente;
        const char* banco; // "" quando recusada
    } casos[] = {
        {"1|||175|1234567890", "", "341"},
        {"1|009|1234512345671|175|1234567890", "Bradesco", "237"},
        {"0|009|1234512345671|175|1234567890", "Itaú", "341"},
        {"0|009|1234512345671|175|1234567890", "Caixa", "237"},
        {"2|009|1234512345671|175|1234567890", "", ""}, // seletor desconhecido: sem conta inventada
        {"|009|1234512345671|175|1234567890", "", ""},
        {"1||||", "", ""},
        {"1|||175|12345", "", ""},       // agência/conta curta
        {"0|9|1234512345671||", "", ""}, // carteira sem três dígitos
    };
    for (const auto& c : casos) {
        const ContaBancaria r = f_conta_bancaria(c.opcao, c.banco_cliente, &erro);
        EXPECT_EQ(r.banco, c.banco) << c.opcao;
        // erro is shared across iterations, so success must also leave it empty.
        EXPECT_EQ(erro.isEmpty(), *c.banco != 0) << c.opcao;
        if (!*c.banco) EXPECT_EQ(erro, "Atenção!! Não encontrado o número da conta bancária!");
    }
    const ContaBancaria c = f_conta_bancaria("1|||175|1234567890", "", &erro);
    // The value fills 10 digits at positions 9 to 18, so 9999999999 cents is the largest that
    // fits.
    EXPECT_EQ(f_codigo_boleto(c, "18030037", d("20/03/2008"), 9999999999LL, &erro).barras.mid(9, 10),
              "9999999999");
    // One cent more than the 10-digit field holds yields empty barras plus the message.
    EXPECT_TRUE(f_codigo_boleto(c, "18030037", d("20/03/2008"), 10000000000LL, &erro).barras.isEmpty());
    EXPECT_EQ(erro, "Atenção!! O valor do boleto deve ser menor que 100.000.000,00!");
}

TEST(BoletoCodigo, NossoNumeroDadoEDocumento) {
    QString base;
    int n = 0;
    // The printed form is read back into the base and N, where N is the last four digits of the
    // base, 0037.
    ASSERT_TRUE(f_le_nosso_numero("341", "175-18030037-1", &base, &n));
    EXPECT_EQ(base, "18030037");
    EXPECT_EQ(n, 37);
    // A "P" digit is accepted when reading back.
    ASSERT_TRUE(f_le_nosso_numero("237", "009/00/018030037-P", &base, &n));
    EXPECT_EQ(base, "18030037");
    EXPECT_EQ(n, 37);
    // Too short to hold a base.
    EXPECT_FALSE(f_le_nosso_numero("341", "12-3", &base, &n));
    // O ano e o mês do nosso número vêm da impressão, não do vencimento.
    EXPECT_EQ(f_base_nosso_numero(d("20/12/2008"), 5), "18120005");
    QString tipo;
    // A CNPJ already formatted is kept as is.
    EXPECT_EQ(f_documento_impresso("12.345.678/0001-95", &tipo), "12.345.678/0001-95");
    EXPECT_EQ(tipo, "CNPJ");
    // Eleven bare digits are formatted as a CPF.
    EXPECT_EQ(f_documento_impresso("12345678909", &tipo), "123.456.789-09");
    EXPECT_EQ(tipo, "CPF");
    // Any other length gives an empty string.
    EXPECT_EQ(f_documento_impresso("1234", &tipo), "");
}
} // namespace
