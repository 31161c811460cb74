// Linha de comando: boleto à mão em PDF, solicitações do período num carnê em PDF e dois
// processos numerando boletos do mesmo ano ao mesmo tempo.
#include "../tools/sorvedouro_smtp.h"
#include "base/globais.h"
#include "collection/base_boleto.h"
#include "db/conexao.h"
#include "db/executa_sql.h"
#include "tools/email_dados.h"

#include <QFile>
#include <QJsonArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSqlQuery>

namespace {
// Tests run the program as a separate process through inicia_programa with command-line options,
// then check what it recorded in the database and wrote in the PDFs.
class BoletoProcessos : public BaseBoletoTeste {
  protected:
    // The base setup runs first, and grava_ini_da_base is called only when that setup neither
    // failed fatally nor skipped the test.
    void SetUp() override {
        BaseBoletoTeste::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        grava_ini_da_base();
    }
    // pdftotext with "-" as output writes the text to standard output, and it ends each page with
    // a form feed, which lets the tests count pages with count('\f'). The result of
    // waitForFinished is not checked, so a run slower than 60 s gives back only what was read so
    // far.
    QString texto_pdf(const QString& arquivo) {
        QProcess p;
        p.start("pdftotext", {"-layout", arquivo, "-"});
        p.waitForFinished(60000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }
    // Lançamentos com pedido de boleto em n dias seguidos a partir de "dia", na conta.
    void pedidos(const QDate& dia, int n, int conta) {
        // All n inserts go through one transaction, and t.confirma() commits them together at the
        // end. An ASSERT failure inside the loop returns before that commit.
        Transacao t;
        ASSERT_TRUE(t.ativa());
        QSqlQuery q(conexao());
        q.prepare(
            "insert into tb06_lancamento (tb01_codigo, tb06_data_vencimento, tb06_sequencia, tb03_codigo, "
            "tb06_cliente, tb06_valor, tb06_usuario, tb06_ativo, tb06_ped_boleto) values (1, ?, ?, ?, 77, "
            "1000, 'ana', '1', ?)");
        // Postgres gets QDate and QDateTime values. Other dialects get ISO text. For example, dia
        // = 2006-01-02 and i = 1 bind "2006-01-03" for the due date and "2006-01-03 08:00:00" for
        // tb06_ped_boleto.
        const bool pg = GetParam() == "postgres";
        for (int i = 0; i < n; ++i) {
            const QDate v = dia.addDays(i);
            q.addBindValue(pg ? QVariant(v) : QVariant(v.toString("yyyy-MM-dd")));
            // The sequence is conta*1000+i, so account 10 uses 10000..10049 and account 11 uses
            // 11000..11049 in the concurrency test. The two sets cannot collide while n stays
            // under 1000.
            q.addBindValue(conta * 1000 + i);
            q.addBindValue(conta);
            q.addBindValue(pg ? QVariant(QDateTime(v, QTime(8, 0)))
                              : QVariant(v.toString("yyyy-MM-dd 08:00:00")));
            ASSERT_TRUE(q.exec());
        }
        ASSERT_TRUE(t.confirma());
    }
};

// The program is given account 10, a due date, a value in Brazilian format and a PDF path. The
// test checks the single tb08_boleto row, the standard output and the PDF text, then checks that
// no invalid invocation adds another row.
TEST_P(BoletoProcessos, BoletoAMaoNumPdf) {
    const QString pdf = pasta() + "boleto.pdf";
    auto p = inicia_programa(
        {"--boleto", "10", "--vencimento", "25/12/2026", "--valor", "1.234,56", "--pdf", pdf});
    ASSERT_TRUE(p->waitForFinished(60000));
    const QString saida = p->readAllStandardOutput(), erro = p->readAllStandardError();
    ASSERT_EQ(p->exitCode(), 0) << erro.toStdString();
    // The test reads the first row only. The final count check below proves this is the only one.
    RecordSet rs = consulta_sql(
        "select tb08_lin_digitavel, tb08_usuario, tb08_vezes_emitido, tb08_rotina from tb08_boleto");
    ASSERT_FALSE(rs.eof());
    const QString linha = rs.texto(0);
    EXPECT_EQ(rs.texto(1), "*linha*");
    EXPECT_EQ(rs.numero(2), 1);
    EXPECT_EQ(rs.texto(3), "--boleto");
    // Fator depois do recomeço em 22/02/2025 e valor no fim da linha.
    EXPECT_EQ(linha.right(14), QString::number(f_fator_vencimento(QDate(2026, 12, 25))) + "0000123456");
    // The digitable line recorded in the database must also appear in the program's standard
    // output and in the PDF text.
    EXPECT_TRUE(saida.contains(linha));
    const QString texto = texto_pdf(pdf);
    EXPECT_TRUE(texto.contains(linha)) << texto.toStdString();
    EXPECT_TRUE(texto.contains("25/12/2026"));
    EXPECT_TRUE(texto.contains("1.234,56"));
    // Argumentos errados: 2; conta que não existe: 1.
    struct {
        QStringList argumentos;
        int saida;
    } casos[] = {
        {{"--boleto", "10"}, 2},
        {{"--boleto", "10", "--pdf", ""}, 2},
        {{"--boleto", "x", "--pdf", pdf}, 2},
        {{"--boleto", "10", "--vencimento", "31/02/2026", "--pdf", pdf}, 2},
        {{"--boleto", "10", "--valor", "", "--pdf", pdf}, 2},
        {{"--boleto", "99", "--pdf", pdf}, 1},
        {{"--boleto", "10", "--valor", "100.000.000,00", "--pdf", pdf}, 1},
        {{"--solicitacoes", "01/03/2006", "--pdf", pdf}, 2},
        {{"--solicitacoes", "01/03/2006", "31/03/2006", "--filtro", "x", "--pdf", pdf}, 2},
        {{"--solicitacoes", "01/03/2006", "31/03/2006"}, 2},
        {{"--solicitacoes", "01/03/2006", "31/03/2006", "--nao-emite", "--email"}, 2},
        {{"--solicitacoes", "01/03/2006", "31/03/2006", "--pdf", pdf}, 1}, // nada pedido
    };
    // Exit code 2 covers missing or malformed options, such as no --pdf, an empty --pdf, a
    // non-numeric account, 31/02 or an empty value. Exit code 1 covers valid options that fail at
    // run time: account 99, a value too large, or no requested boletos in the period.
    for (const auto& c : casos) {
        auto q = inicia_programa(c.argumentos);
        ASSERT_TRUE(q->waitForFinished(60000));
        EXPECT_EQ(q->exitCode(), c.saida) << c.argumentos.join(' ').toStdString();
    }
    // Every invocation in the case table must have failed without recording a boleto, so only the
    // first run's row remains.
    EXPECT_EQ(conta_sql("select count(*) from tb08_boleto"), 1);
}

// Two processes are started before either is awaited, so they run at the same time over disjoint
// periods and accounts (January–February on account 10, May–June on account 11), 50 requests each.
// Both draw nosso números for 2006.
TEST_P(BoletoProcessos, DoisProcessosNumeramCemBoletosDistintos) {
    conta_boleto(11, 77);
    pedidos(QDate(2006, 1, 2), 50, 10);
    pedidos(QDate(2006, 5, 2), 50, 11);
    const QString a_pdf = pasta() + "a.pdf", b_pdf = pasta() + "b.pdf";
    auto a = inicia_programa({"--solicitacoes", "01/01/2006", "28/02/2006", "--pdf", a_pdf});
    auto b = inicia_programa({"--solicitacoes", "01/05/2006", "30/06/2006", "--pdf", b_pdf});
    ASSERT_TRUE(a->waitForFinished(300000));
    ASSERT_TRUE(b->waitForFinished(300000));
    const QString erro = a->readAllStandardError() + b->readAllStandardError();
    EXPECT_EQ(a->exitCode(), 0) << erro.toStdString();
    EXPECT_EQ(b->exitCode(), 0) << erro.toStdString();
    // With 100 rows, 100 distinct nosso números and a maximum of 100, the two processes together
    // must have used 1..100 with no repeats and no gaps, provided the numbers start at 1.
    EXPECT_EQ(conta_sql("select count(*) from tb08_boleto"), 100);
    EXPECT_EQ(conta_sql("select count(*) from (select distinct tb08_nosso_numero from tb08_boleto) x"), 100);
    EXPECT_EQ(conta_sql("select max(tb08_nosso_numero) from tb08_boleto"), 100);
    // Every inserted lancamento must have been marked with tb06_ate_boleto, so no request was left
    // unserved by either process.
    EXPECT_EQ(conta_sql("select count(*) from tb06_lancamento where tb06_ate_boleto is null"), 0);
    // a.pdf must hold exactly its own 50 boletos, one per page, with none from the other process.
    EXPECT_EQ(texto_pdf(a_pdf).count('\f'), 50);
    // Servidas, não voltam; com --nao-emite e nada pedido, falha sem PDF.
    auto c = inicia_programa({"--solicitacoes", "01/01/2006", "28/02/2006", "--nao-emite"});
    ASSERT_TRUE(c->waitForFinished(60000));
    EXPECT_EQ(c->exitCode(), 1);
}

// A local SMTP sink receives the mail, and the test is skipped when the sink cannot start.
// Customer 77 gets an address, so its three January boletos go in a single message with one
// attachment.
TEST_P(BoletoProcessos, SolicitacoesPorEmail) {
    SorvedouroSmtp s;
    QString motivo;
    if (!s.inicia(&motivo)) GTEST_SKIP() << motivo.toStdString();
    ConfigEmail c;
    c.remetente = "cobranca@empresa.com.br";
    c.descricao = "Cobrança";
    c.servidor.servidor = "127.0.0.1";
    c.servidor.porta = s.porta();
    ASSERT_EQ(grava_config_email(c), "");
    // Without an e-mail address on customer 77, the --email run would have no recipient for the
    // three boletos.
    sql("update tb_cliente set tb_cliente_email = 'marta@cliente.com.br' where tb_cliente_codigo = 77");
    pedidos(QDate(2006, 1, 2), 3, 10);
    const QString pdf = pasta() + "lote.pdf";
    auto p = inicia_programa({"--solicitacoes", "01/01/2006", "31/01/2006", "--pdf", pdf, "--email"});
    ASSERT_TRUE(p->waitForFinished(120000));
    EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
    EXPECT_TRUE(QString::fromUtf8(p->readAllStandardOutput())
                    .contains("E-mail: 3 boleto(s) enviado(s) em 1 mensagem(ns)."));
    const auto m = s.mensagens();
    ASSERT_EQ(m.size(), 1);
    const QJsonArray anexos = m[0]["anexos"].toArray();
    ASSERT_EQ(anexos.size(), 1);
    // The attachment must match byte for byte the per-customer file written into pasta(), which is
    // found by the name boletos-cliente-77.pdf. The combined lote.pdf is not used for this
    // comparison.
    QFile f(pasta() + "boletos-cliente-77.pdf");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QByteArray::fromBase64(anexos[0]["dados"].toString().toLatin1()), f.readAll());
    EXPECT_EQ(texto_pdf(f.fileName()).count('\f'), 3);
    // Only boletos actually sent get tb08_email filled, so all three must be marked.
    EXPECT_EQ(conta_sql("select count(*) from tb08_boleto where tb08_email is not null"), 3);
}

INSTANCIA_DIALETOS(BoletoProcessos);
} // namespace
