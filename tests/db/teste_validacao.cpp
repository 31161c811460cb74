/*
 * Tests the entry-field validators for dates, hours, money, masks and periods, on a fixture whose
 * clock is fixed. Most validators return the normalized text and write a message to an optional
 * error pointer. The pointer is preset to "antes" so each case proves it is overwritten, with an
 * empty string on success. Money and period checks also show their message in a dialog, which
 * dialogo_ records.
 */
#include "base/globais.h"
#include "base/validacao.h"
#include "suporte/ambiente_teste.h"

namespace {
class Validacao : public AmbienteTeste {}; // relógio em 20/03/2006

struct CasoData {
    const char* digitado;
    const char* esperado;
    const char* mensagem;
};

TEST_F(Validacao, DataComFormasCurtas) {
    // Short input is completed from the fixed current date: "5" and "0503" both become 05/03/2006.
    // Nine digits fail as "Dia inválido!", day 00 as "Data inválida!", and empty input gives ""
    // with an empty message.
    const CasoData casos[] = {
        {"5", "05/03/2006", ""},
        {"05", "05/03/2006", ""},
        {"0503", "05/03/2006", ""},
        {"5/3", "05/03/2006", ""},
        {"05/03", "05/03/2006", ""},
        {"5/3/2006", "05/03/2006", ""},
        {"05032006", "05/03/2006", ""},
        {"29/02/2008", "29/02/2008", ""},
        {"31/02/2006", "", "Data inválida!"},
        {"32/01/2006", "", "Dia inválido!"},
        {"10/13/2006", "", "Mês inválido!"},
        {"050320061", "", "Dia inválido!"},
        {"00/03/2006", "", "Data inválida!"},
        {"05/03/2006 14:30:00", "05/03/2006 14:30:00", ""},
        {"05/03/2006 25:30:00", "", "digite a hora corretamente"},
        {"", "", ""},
    };
    for (const auto& c : casos) {
        QString erro = "antes";
        EXPECT_EQ(f_data_valida(QString::fromUtf8(c.digitado), QString(), &erro),
                  QString::fromUtf8(c.esperado))
            << c.digitado;
        EXPECT_EQ(erro, QString::fromUtf8(c.mensagem)) << c.digitado;
    }
    // A second argument adds a time to the date, zero-padded: "9:30" becomes "09:30".
    EXPECT_EQ(f_data_valida("05/03/2006", "9:30"), "05/03/2006 09:30");
}

TEST_F(Validacao, Horas) {
    // One or two digits are hours alone, and three or four are hour and minutes ("930" is 09:30).
    // A colon with nothing after it means :00. Hour 24 and minute 60 are rejected.
    const std::pair<const char*, const char*> casos[] = {
        {"930", "09:30"},   {"5", "05:00"}, {"14", "14:00"}, {"09:", "09:00"}, {"0930", "09:30"},
        {"23:59", "23:59"}, {"24:00", ""},  {"12:60", ""},   {"ab:cd", ""},
    };
    for (const auto& [digitado, esperado] : casos) {
        QString erro = "antes";
        EXPECT_EQ(f_valida_hora(digitado, &erro), QString(esperado)) << digitado;
        EXPECT_EQ(erro, QString(esperado).isEmpty() ? QString("digite a hora corretamente") : QString())
            << digitado;
    }
    // f_valida_hora_seg needs seconds, so "14:30" is rejected, and second 60 is an error. The
    // error pointer can be left out.
    EXPECT_EQ(f_valida_hora_seg("14:30:59"), "14:30:59");
    QString erro;
    EXPECT_EQ(f_valida_hora_seg("14:30:60", &erro), "");
    EXPECT_EQ(erro, "digite a hora corretamente");
    EXPECT_EQ(f_valida_hora_seg("14:30"), "");
}

// The text is passed by reference and rewritten for the entry box even when the result is "erro".
// Digits alone are cents ("1234" becomes "12,34"), and quotes are stripped ("'12'" becomes
// "0,12"). On "erro" the last dialog text is the typing message.
TEST_F(Validacao, ValorDigitado) {
    const struct {
        const char* digitado;
        const char* caixa;
        const char* resultado;
    } casos[] = {
        {"1234", "12,34", ""},
        {"123456", "1234,56", "erro"},
        {"1.234,56", "1.234,56", ""},
        {"5", "0,05", ""},
        {"", "", ""},
        {",5", "0,50", ""},
        {"12,3x", "12,3x", "erro"},
        {"1.234.567,89", "1.234.567,89", ""},
        {"'12'", "0,12", ""},
    };
    for (const auto& c : casos) {
        dialogo_->limpa();
        QString t = QString::fromUtf8(c.digitado);
        EXPECT_EQ(f_valida_valor_texto(t), QString(c.resultado)) << c.digitado;
        EXPECT_EQ(t, QString::fromUtf8(c.caixa)) << c.digitado;
        if (QString(c.resultado) == "erro") {
            EXPECT_EQ(dialogo_->ultimo_texto(), "Por favor digite corretament o valor");
        }
    }
}

// The field name "Código" starts each message. With "N.N" an empty value is an error, but with
// ".N" it passes. "NN:NN" needs the hh:mm form.
TEST_F(Validacao, Mascaras) {
    const struct {
        const char* valor;
        const char* mascara;
        const char* mensagem;
    } casos[] = {
        {"123", "N.N", ""},
        {"12a", "N.N", "Código deve conter somente números"},
        {"", "N.N", "A coluna Código deve ter conteudo"},
        {"", ".N", ""},
        {"Grupo 1", "A.T", ""},
        {"1Grupo", "A.T", "Código deve inicial com uma letra"},
        {"Gru'po", "A.T", "Código possui caracteres fora do padrão "},
        {"12:30", "NN:NN", ""},
        {"12-30", "NN:NN", "Código deve ter o formato hh:mm"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(f_valida_mascara(QString::fromUtf8(c.valor), c.mascara, QString::fromUtf8("Código")),
                  QString::fromUtf8(c.mensagem))
            << c.valor << " " << c.mascara;
}

// The cases show that with flags "1100" both dates are required and the start may not be after
// today. A fourth flag of 1 lets the start be in the future, a third flag of 1 limits the range to
// 31 days, and "0000" checks nothing. Each failure shows exactly one dialog titled "Velmora" with
// the same message that is returned.
TEST_F(Validacao, Periodo) {
    const struct {
        const char* flags;
        const char* inicio;
        const char* fim;
        const char* mensagem;
    } casos[] = {
        {"1100", "", "10/03/2006", "Informe a data de início de processamento"},
        {"1100", "01/03/2006", "", "Informe a data final de processamento"},
        {"1100", "31/02/2006", "10/03/2006", "Data inválida!"},
        {"1100", "01/03/2006", "10/13/2006", "Mês inválido!"},
        {"1100", "20/06/2006", "30/06/2006", "A data de início de processamento é maior que a data de hoje!"},
        {"1101", "20/06/2006", "30/06/2006", ""},
        {"1100", "10/03/2006", "01/03/2006", "Data inicial maior que a data final!"},
        {"1110", "01/01/2006", "10/03/2006", "A faixa de data é maior que 31 dias!"},
        {"1100", "01/01/2006", "10/03/2006", ""},
        {"0000", "", "", ""},
    };
    for (const auto& c : casos) {
        dialogo_->limpa();
        const QString m = f_valida_periodo(c.flags, c.inicio, c.fim);
        EXPECT_EQ(m, QString::fromUtf8(c.mensagem)) << c.flags << " " << c.inicio << " " << c.fim;
        if (!m.isEmpty()) {
            ASSERT_EQ(dialogo_->chamadas.size(), 1);
            EXPECT_EQ(dialogo_->chamadas[0].texto, m);
            EXPECT_EQ(dialogo_->chamadas[0].titulo, "Velmora");
        }
    }
}
} // namespace
