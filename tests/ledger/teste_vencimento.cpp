/*
 * Checks the due-date routines. f_data_correta backs an impossible day down until the date exists,
 * then moves it past weekends and holidays to a business day. f_calcula_vencimento applies the
 * named rules on top of that. Holidays are set by company and branch; holidays for all companies
 * and for the company in use count, whatever the branch in these cases. SetUp fixes today at
 * 10/03/2008 because some rules depend on it, and d parses dd/MM/yyyy text into a QDate.
 */
#include "base/globais.h"
#include "ledger/base_ledger.h"
#include "ledger/feriado_dados.h"
#include "ledger/vencimento.h"

namespace {
// Returns an invalid QDate for text that does not parse.
QDate d(const char* texto) {
    return QDate::fromString(QString::fromLatin1(texto), "dd/MM/yyyy");
}

class Vencimento : public BaseLedgerTeste {
  protected:
    void SetUp() override {
        BaseLedgerTeste::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        relogio_->define(QDateTime(QDate(2008, 3, 10), QTime(9, 0)));
    }
};

// The text argument is rewritten with the backed-off day. The return value is that date plus the
// offset, moved forward to a business day: 20/03 plus 3 is Sunday 23/03, returned as 24/03. Even a
// negative offset moves forward off a weekend: 20/03 minus 5 is Saturday 15/03, returned as 17/03.
TEST_P(Vencimento, DataCorretaRecuaODiaEAndaParaODiaUtil) {
    struct Caso {
        const char* data;
        int deslocamento;
        const char* reescrita;
        const char* resultado;
    } casos[] = {
        {"31/11/2008", 0, "30/11/2008", "01/12/2008"}, // 30/11 é domingo
        {"31/02/2009", 0, "28/02/2009", "02/03/2009"}, // 28/02 é sábado
        {"30/02/2008", 0, "29/02/2008", "29/02/2008"}, // bissexto, sexta-feira
        {"31/04/2008", 0, "30/04/2008", "30/04/2008"},
        {"20/03/2008", 3, "20/03/2008", "24/03/2008"},  // 23/03 é domingo
        {"20/03/2008", -5, "20/03/2008", "17/03/2008"}, // 15/03 é sábado
        {"31/12/2008", 1, "31/12/2008", "01/01/2009"},
        {"36/01/2008", 0, "31/01/2008", "31/01/2008"}, // cinco tentativas falham, a sexta vale
    };
    for (const Caso& c : casos) {
        QString texto = QString::fromLatin1(c.data);
        EXPECT_EQ(f_data_correta(texto, c.deslocamento), QString::fromLatin1(c.resultado)) << c.data;
        EXPECT_EQ(texto, QString::fromLatin1(c.reescrita)) << c.data;
    }
    // None of these valid cases opens a dialog.
    EXPECT_TRUE(dialogo_->chamadas.isEmpty());
}

TEST_P(Vencimento, DataQueNaoSeFormaMostraAErroUmaVezEDevolveVazio) {
    // The rollback tries at most six days. 37/01 fails at 37 down to 32 without reaching 31, so
    // the error shows once and the text is left as typed.
    for (const char* data : {"37/01/2008", "10/13/2008", "abc", "00/00/0000"}) {
        dialogo_->limpa();
        QString texto = QString::fromLatin1(data);
        EXPECT_EQ(f_data_correta(texto, 0), "") << data;
        EXPECT_EQ(texto, QString::fromLatin1(data)) << data;
        ASSERT_EQ(dialogo_->textos().size(), 1) << data;
        EXPECT_EQ(dialogo_->ultimo_texto(), QString("erro de data na Function f_data_correta fdatacoreta=") +
                                                QString::fromLatin1(data));
    }
    // The numeric overload gives an invalid date for the same reason.
    EXPECT_FALSE(f_data_correta(36, 2, 2009).isValid()); // 36 a 31 falham
}

TEST_P(Vencimento, FeriadosDaEmpresaDeTodasEDeFilialMovemOVencimento) {
    feriado(1, 0, d("21/03/2008")); // sexta-feira da empresa em uso
    feriado(0, 7, d("24/03/2008")); // segunda de uma filial, todas as empresas
    feriado(2, 0, d("25/03/2008")); // outra empresa: não conta
    feriado(0, 0, d("02/01/2009")); // todas as empresas
    // 22/03 is a Saturday, moved past Sunday and the Monday holiday to 25/03. 25/03 stays because
    // the company 2 holiday does not apply. 02/01/2009 is a Friday holiday, moved to Monday 05/01.
    struct Caso {
        const char* data;
        const char* resultado;
    } casos[] = {
        {"21/03/2008", "25/03/2008"}, // sexta feriado -> sábado -> segunda feriado -> terça
        {"22/03/2008", "25/03/2008"}, {"25/03/2008", "25/03/2008"},
        {"01/01/2009", "01/01/2009"}, {"02/01/2009", "05/01/2009"},
    };
    for (const Caso& c : casos) {
        QString texto = QString::fromLatin1(c.data);
        EXPECT_EQ(f_data_correta(texto, 0), QString::fromLatin1(c.resultado)) << c.data;
    }
    // Switching to company 2 makes its 25/03 holiday count, moving the date to 26/03.
    sessao().empresa = "2";
    EXPECT_EQ(f_data_correta(d("25/03/2008")), d("26/03/2008"));
}

TEST_P(Vencimento, RegrasDeVencimento) {
    feriado(0, 0, d("21/04/2008"), "Tiradentes");
    feriado(1, 0, d("28/04/2008"));
    feriado(0, 0, d("01/01/2009"), "Ano novo");
    // Each case sets today and checks both the text and the QDate overloads. For "dia da data
    // proximo menos um", 31/01/2009 becomes 31/02, backs down to 28/02 and loses a day, giving
    // 27/02. The somar cases fit n taken as whole 30-day months plus leftover days: 10/03 plus 45
    // is 10/04 plus 15, giving 25/04. Mensal and an empty base give empty text.
    struct Caso {
        const char* hoje;
        const char* base;
        int n;
        const char* regra;
        const char* resultado;
    } casos[] = {
        {"10/03/2008", "31/01/2009", 0, "mesmo dia mes seguinte voltando", "28/02/2009"}, // sábado fica
        {"10/03/2008", "31/12/2008", 0, "mesmo dia mes seguinte voltando", "31/01/2009"},
        {"10/03/2008", "20/03/2008", 0, "mesmo dia mes seguinte voltando", "20/04/2008"}, // domingo fica
        {"10/03/2008", "10/03/2008", 0, "dia da data proximo menos um", "09/04/2008"},
        {"10/03/2008", "01/12/2008", 0, "dia da data proximo menos um", "31/12/2008"},
        {"10/03/2008", "31/01/2009", 0, "dia da data proximo menos um", "27/02/2009"}, // 31/02 recua a 28/02
        {"10/03/2008", "05/01/2007", 0, "dia da data proximo", "05/03/2008"},
        {"10/03/2008", "20/05/2008", 0, "dia da data proximo", "22/04/2008"}, // 20/04 domingo, 21/04 feriado
        {"10/03/2008", "08/03/2008", 0, "dia da data proximo", "10/03/2008"}, // 08/03 sábado vai a 10/03
        {"10/12/2008", "15/01/2009", 0, "dia da data proximo", "15/01/2009"}, // dezembro -> janeiro
        {"10/12/2008", "01/06/2009", 0, "dia da data proximo", "02/01/2009"}, // 01/01 feriado
        {"10/03/2008", "31/03/2008", 0, "dia da data proximo", "31/03/2008"},
        {"10/03/2008", "10/03/2008", 45, "somar", "25/04/2008"},
        {"10/03/2008", "13/03/2008", 45, "somar", "29/04/2008"}, // 28/04 feriado da empresa
        {"10/03/2008", "22/03/2008", 0, "somar", "24/03/2008"},
        {"10/03/2008", "31/01/2009", 30, "somar", "02/03/2009"}, // 31/02 recua a 28/02, sábado
        {"10/03/2008", "15/11/2008", 60, "somar", "15/01/2009"},
        {"10/03/2008", "10/03/2008", 0, "Mensal", ""},
        {"10/03/2008", "", 0, "somar", ""},
    };
    for (const Caso& c : casos) {
        relogio_->define(QDateTime(d(c.hoje), QTime(9, 0)));
        EXPECT_EQ(f_calcula_vencimento(QString::fromLatin1(c.base), c.n, QString::fromLatin1(c.regra)),
                  QString::fromLatin1(c.resultado))
            << c.regra << " " << c.base << " " << c.n;
        // The QDate overload is skipped for the empty base, whose date would be invalid.
        if (*c.base) {
            EXPECT_EQ(f_calcula_vencimento(d(c.base), c.n, QString::fromLatin1(c.regra)), d(c.resultado));
        }
    }
    EXPECT_TRUE(dialogo_->chamadas.isEmpty());
}

TEST_P(Vencimento, FeriadoIncluidoPelaTelaValeNoCalculoSeguinte) {
    // By the somar rule, 10/03 plus 45 lands on Friday 25/04.
    EXPECT_EQ(f_calcula_vencimento(d("10/03/2008"), 45, RegraVencimento::Somar), d("25/04/2008"));
    // An empty string means the insert succeeded. The next calculation must see the new holiday at
    // once and move past the weekend to Monday 28/04, and removing the holiday brings back 25/04.
    ASSERT_EQ(inclui_feriado({1, 0}, d("25/04/2008"), "x"), "");
    EXPECT_EQ(f_calcula_vencimento(d("10/03/2008"), 45, RegraVencimento::Somar), d("28/04/2008"));
    ASSERT_EQ(exclui_feriado({1, 0}, d("25/04/2008")), "");
    EXPECT_EQ(f_calcula_vencimento(d("10/03/2008"), 45, RegraVencimento::Somar), d("25/04/2008"));
}

INSTANCIA_DIALETOS(Vencimento);
} // namespace
