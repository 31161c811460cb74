// Documentos do cliente: dígitos de controle, CEP, inscrição estadual e horas de ligação.
#include "customers/cliente_dados.h"
#include "documentos/documentos.h"

#include <gtest/gtest.h>

namespace {
// digitado is the raw input and nf selects the invoice wording. mensagem is the expected error,
// and "" means accepted. mostrado is what is written back: the masked text on success, and the
// input unchanged on rejection.
struct CasoDocumento {
    const char* digitado;
    bool nf;
    const char* mensagem; // "" aceito
    const char* mostrado;
};

// This is a parameterized fixture: CriticaEMascara runs once for each CasoDocumento listed in
// INSTANTIATE_TEST_SUITE_P.
class Documento : public ::testing::TestWithParam<CasoDocumento> {};

TEST_P(Documento, CriticaEMascara) {
    const CasoDocumento& c = GetParam();
    // mostrado starts empty, and the empty-input case expects it to stay empty with no message.
    QString mostrado;
    EXPECT_EQ(f_critica_documento(QString::fromUtf8(c.digitado), c.nf, mostrado),
              QString::fromUtf8(c.mensagem));
    EXPECT_EQ(mostrado, QString::fromUtf8(c.mostrado));
}

// There are two families of messages. The *_ERRADO ones cover wrong length or a non-digit where a
// digit is required. The *_DIGITO ones cover a well-formed number whose check digits don't match.
// The nf flag picks the invoice wording of each.
const char* const CPF_ERRADO = "Digite o CPF do Boleto corretamente (11 posições somente números)";
const char* const CPF_ERRADO_NF = "Digite o CPF da NF Boleto corretamente (11 posições somente números)";
const char* const CNPJ_ERRADO = "Digite o CNPJ do Boleto corretamente (14 posições somente números)";
const char* const CNPJ_ERRADO_NF = "Digite o CNPJ da NF corretamente (14 posições somente números)";
// Tamanho certo, dígito verificador errado: a mensagem diz isso.
const char* const CPF_DIGITO = "O dígito verificador do CPF do Boleto não confere: confira o número digitado";
const char* const CPF_DIGITO_NF =
    "O dígito verificador do CPF da NF Boleto não confere: confira o número digitado";
const char* const CNPJ_DIGITO =
    "O dígito verificador do CNPJ do Boleto não confere: confira o número digitado";
const char* const CNPJ_DIGITO_NF =
    "O dígito verificador do CNPJ da NF não confere: confira o número digitado";

// Eleven characters are treated as a CPF and any other length as a CNPJ, so "1234" gets
// CNPJ_ERRADO. "5299822472a" is eleven characters with a letter, so it gets the format message
// rather than the check-digit one. Fourteen zeros fail as a format error, while fourteen ones fail
// on the check digits. Lowercase alphanumeric input is uppercased in the mask. A letter in either
// of the last two positions is a format error.
INSTANTIATE_TEST_SUITE_P(
    Casos, Documento,
    ::testing::Values(CasoDocumento{"", false, "", ""},
                      // CPF válido, com ou sem pontos e traço.
                      CasoDocumento{"52998224725", false, "", "529.982.247-25"},
                      CasoDocumento{"111.444.777-35", true, "", "111.444.777-35"},
                      // Dígito errado, primeiro ou segundo.
                      CasoDocumento{"52998224715", false, CPF_DIGITO, "52998224715"},
                      CasoDocumento{"52998224724", true, CPF_DIGITO_NF, "52998224724"},
                      CasoDocumento{"5299822472a", false, CPF_ERRADO, "5299822472a"},
                      // Onze dígitos iguais passam, zeros também.
                      CasoDocumento{"11111111111", false, "", "111.111.111-11"},
                      CasoDocumento{"00000000000", false, "", "000.000.000-00"},
                      // CNPJ válido com e sem máscara.
                      CasoDocumento{"11222333000181", false, "", "11.222.333/0001-81"},
                      CasoDocumento{"11.444.777/0001-61", true, "", "11.444.777/0001-61"},
                      CasoDocumento{"11222333000182", false, CNPJ_DIGITO, "11222333000182"},
                      CasoDocumento{"11222333000191", true, CNPJ_DIGITO_NF, "11222333000191"},
                      // Catorze zeros e catorze dígitos iguais não passam.
                      CasoDocumento{"00000000000000", false, CNPJ_ERRADO, "00000000000000"},
                      CasoDocumento{"11111111111111", false, CNPJ_DIGITO, "11111111111111"},
                      // CNPJ alfanumérico: letras nas 12 primeiras posições, dois dígitos no fim.
                      CasoDocumento{"12ABC34501DE35", false, "", "12.ABC.345/01DE-35"},
                      CasoDocumento{"12.abc.345/01de-35", true, "", "12.ABC.345/01DE-35"},
                      CasoDocumento{"12ABC34501DE36", false, CNPJ_DIGITO, "12ABC34501DE36"},
                      CasoDocumento{"12ABC34501DEX5", false, CNPJ_ERRADO, "12ABC34501DEX5"},
                      // Outro tamanho é tratado como CNPJ.
                      CasoDocumento{"1234", false, CNPJ_ERRADO, "1234"}));

// f_cpf_valido and f_cnpj_valido are checked separately on the same strings. No eleven-character
// input is a valid CNPJ. The CNPJ check accepts the dotted mask and letters in the first twelve
// positions. The empty string and a non-digit check pair fail both.
TEST(DigitosDeControle, CpfECnpjIsolados) {
    struct {
        const char* numero;
        bool cpf, cnpj;
    } casos[] = {{"52998224725", true, false},     {"12345678909", true, false},
                 {"12345678900", false, false},    {"11222333000181", false, true},
                 {"45997418000153", false, true},  {"45997418000154", false, false},
                 {"5299822472a", false, false},    {"", false, false},
                 {"12ABC34501DE35", false, true},  {"12.ABC.345/01DE-35", false, true},
                 {"12ABC34501DE53", false, false}, {"A1B2C3D4E5F600", false, false}};
    for (const auto& c : casos) {
        EXPECT_EQ(f_cpf_valido(c.numero), c.cpf) << c.numero;
        EXPECT_EQ(f_cnpj_valido(c.numero), c.cnpj) << c.numero;
    }
}

// A CEP must have eight digits, with or without the hyphen, and is shown as 5-3. Seven or nine
// digits are rejected and left as typed. The non-invoice message begins in lowercase while the
// invoice one does not.
TEST(Cep, CriticaEMascara) {
    struct {
        const char* digitado;
        bool nf;
        const char* mensagem;
        const char* mostrado;
    } casos[] = {{"", false, "", ""},
                 {"01310100", false, "", "01310-100"},
                 {"01310-100", true, "", "01310-100"},
                 {"0131010", false, "digite o CEP corretamente", "0131010"},
                 {"013101000", true, "Digite o CEP da Nota Fiscal corretamente!", "013101000"}};
    for (const auto& c : casos) {
        QString mostrado;
        EXPECT_EQ(f_critica_cep(c.digitado, c.nf, mostrado), QString::fromUtf8(c.mensagem)) << c.digitado;
        EXPECT_EQ(mostrado, QString::fromUtf8(c.mostrado)) << c.digitado;
    }
}

// Stored documents of 11 or 14 digits get the CPF or CNPJ mask, and ones already masked come back
// the same. Other lengths lose their punctuation ("12-34" becomes "1234"). The CEP masking follows
// the same rules.
TEST(Mascaras, ValoresGuardadosComoATelaMostra) {
    struct {
        const char* guardado;
        const char* mostrado;
    } documentos[] = {{"11222333000181", "11.222.333/0001-81"},
                      {"11.222.333/0001-81", "11.222.333/0001-81"},
                      {"52998224725", "529.982.247-25"},
                      {"529.982.247-25", "529.982.247-25"},
                      {"12-34", "1234"},
                      {"", ""}},
      ceps[] = {{"01310100", "01310-100"}, {"01310-100", "01310-100"}, {"", ""}};
    for (const auto& c : documentos)
        EXPECT_EQ(f_mostra_documento(c.guardado), QString::fromUtf8(c.mostrado)) << c.guardado;
    for (const auto& c : ceps)
        EXPECT_EQ(f_mostra_cep_cliente(c.guardado), QString::fromUtf8(c.mostrado)) << c.guardado;
}

// Digits are grouped in threes from the right with dots, so "1234" becomes "1.234". Text that is
// not digits, such as "ISENTO", comes back unchanged. In these cases nf makes no difference to the
// result.
TEST(Mascaras, InscricaoEstadual) {
    struct {
        const char* digitado;
        bool nf;
        const char* mostrado;
    } casos[] = {{"110042490114", false, "110.042.490.114"},
                 {"110.042.490.114", false, "110.042.490.114"},
                 {"1234", false, "1.234"},
                 {"", false, ""},
                 {"123456789", true, "123.456.789"},
                 {"123.456.789", true, "123.456.789"},
                 {"ISENTO", false, "ISENTO"}};
    for (const auto& c : casos)
        EXPECT_EQ(f_mostra_inscricao_cliente(c.digitado, c.nf), QString::fromUtf8(c.mostrado)) << c.digitado;
}

// A valid time is exactly two digits for hours, minutes and seconds, separated by colons. The
// second argument is the highest hour allowed, so "24:00:00" passes only with 24. Minutes or
// seconds of 60 fail.
TEST(HoraDeLigacao, FormatoHhMmSs) {
    struct {
        const char* hora;
        int maxima;
        bool valida;
    } casos[] = {{"10:15:00", 23, true},  {"9:15:00", 23, false},  {"23:59:59", 23, true},
                 {"24:00:00", 23, false}, {"24:00:00", 24, true},  {"10:60:00", 23, false},
                 {"10:15:60", 23, false}, {"10.15.00", 23, false}, {"1a:15:00", 23, false},
                 {"", 23, false}};
    for (const auto& c : casos)
        EXPECT_EQ(f_hora_contato_valida(c.hora, c.maxima), c.valida) << c.hora;
}

// A two-digit year maps "06" to 2006 and "99" to 1999. A four-digit year is accepted as it is.
TEST(HoraDeLigacao, DataEHoraDaLigacao) {
    EXPECT_EQ(f_data_hora_contato("20/03/06", "10:15:00"), QDateTime(QDate(2006, 3, 20), QTime(10, 15)));
    EXPECT_EQ(f_data_hora_contato("20/03/2006", "10:15:00"), QDateTime(QDate(2006, 3, 20), QTime(10, 15)));
    EXPECT_EQ(f_data_hora_contato("31/12/99", "08:00:00"), QDateTime(QDate(1999, 12, 31), QTime(8, 0)));
    // 24 horas é o começo do dia seguinte.
    EXPECT_EQ(f_data_hora_contato("20/03/06", "24:00:00"), QDateTime(QDate(2006, 3, 21), QTime(0, 0)));
    // An impossible date yields an invalid QDateTime; it is not rolled over to March.
    EXPECT_FALSE(f_data_hora_contato("31/02/06", "10:00:00").isValid());
    // The duration is whole minutes as text: 25 minutes and 59 seconds gives "25", so it is
    // truncated, not rounded.
    EXPECT_EQ(f_duracao_contato(QDateTime(QDate(2006, 3, 20), QTime(10, 0)),
                                QDateTime(QDate(2006, 3, 20), QTime(10, 25, 59))),
              "25");
}
} // namespace
