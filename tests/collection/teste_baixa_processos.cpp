// Baixa pela linha de comando em processos filhos: argumentos e códigos de saída, e uma
// baixa morta com SIGKILL no meio da transação.
#include "base/globais.h"
#include "collection/base_baixa.h"
#include "db/conexao.h"
#include "db/executa_sql.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSqlQuery>

namespace {
using gera_retorno::Registro;

// Runs the program as a child process with --baixa on a retorno file written into the test folder,
// and judges each run only by exit code, console text, the count of lancamentos with
// tb06_pago_cliente filled and whether the file moved to Backup. SetUp writes the base's ini
// before any child is started. muitos seeds lancamentos with matching boletos and returns the
// retorno records that pay them. The argument cases share one database and run in order, so a
// case's expected count depends on the cases before it.
class BaixaProcessos : public BaseBaixaTeste {
  protected:
    void SetUp() override {
        BaseBaixaTeste::SetUp();
        // When the base fixture failed fatally or skipped there is no usable base, so the ini is
        // not written.
        if (HasFatalFailure() || IsSkipped()) return;
        grava_ini_da_base();
    }
    // n lançamentos da conta 1 com boleto, numa transação; devolve os registros do retorno.
    QVector<Registro> muitos(int n) {
        // All n inserts commit together. The checks use EXPECT because gtest's ASSERT macros
        // cannot be used in a function that returns a value.
        Transacao t;
        EXPECT_TRUE(t.ativa());
        QSqlQuery l(conexao()), b(conexao());
        l.prepare(
            "insert into tb06_lancamento (tb01_codigo, tb06_data_vencimento, tb06_sequencia, tb03_codigo, "
            "tb06_cliente, tb06_valor, tb06_usuario, tb06_ativo) values (1, ?, ?, 1, 0, ?, 'ana', '1')");
        b.prepare(
            "insert into tb08_boleto (tb01_codigo, tb08_nosso_numero, tb06_data_vencimento, tb06_sequencia, "
            "tb03_codigo, tb06_cliente, tb08_vezes_emitido, tb08_nosso_numero_boleto, tb08_usuario) "
            "values (1, ?, ?, ?, 1, 0, 1, ?, 'ana')");
        QVector<Registro> regs;
        for (int i = 0; i < n; ++i) {
            // Each i gets a distinct (due date, sequence) pair: i=1234 gives 02/01/2008, sequence
            // 234, value 1000+1234%97 = 1070 and nosso número "175-10001234-0".
            const QDate venc = QDate(2008, 1, 1).addDays(i / 1000);
            const QString nosso = "175-" + QString::number(10000000 + i) + "-0";
            l.addBindValue(venc);
            l.addBindValue(i % 1000);
            l.addBindValue(1000 + i % 97);
            EXPECT_TRUE(l.exec());
            // The boleto row's tb08_nosso_numero is i+1, while the printed number bound below is
            // the "175-…" text the retorno record carries.
            b.addBindValue(i + 1);
            b.addBindValue(venc);
            b.addBindValue(i % 1000);
            b.addBindValue(nosso);
            EXPECT_TRUE(b.exec());
            // The record pays exactly the lancamento's value and due date, so each one qualifies
            // for baixa.
            regs.push_back({nosso, "06", venc, venc, 1000 + i % 97});
        }
        EXPECT_TRUE(t.confirma());
        return regs;
    }
    int baixados() {
        // Both null and empty string count as not paid.
        return conta_sql("select count(*) from tb06_lancamento where tb06_pago_cliente is not null and "
                         "tb06_pago_cliente <> ''");
    }
};

TEST_P(BaixaProcessos, ArgumentosCodigosDeSaidaESimulacao) {
    titulo("08/03/2008", 0, 1, 15000, "175-18030037-1");
    const QByteArray bom =
        gera_retorno::arquivo("341", {{"175-18030037-1", "06", QDate(2008, 3, 10), QDate(2008, 3, 8), 15000},
                                      {"175-18030038-9", "02", QDate(2008, 3, 10), QDate(2008, 3, 8), 2500}});
    const QString arquivo = grava("CN100308.RET", bom);
    QByteArray ruim = bom;
    ruim.replace(2 * 402 + 394, 6, "000004");
    const QString errado = grava("CN999.RET", ruim);
    const struct {
        QStringList argumentos;
        int saida;
        const char* texto; // na saída padrão ou de erro
        int baixados;
    } casos[] = {
        {{"--baixa"}, 2, "Uso: quantara --baixa ARQUIVO", 0},
        {{"--baixa", ""}, 2, "Uso:", 0},
        {{"--baixa", arquivo, "--empresa", ""}, 2, "Uso:", 0},
        {{"--baixa", arquivo, "outro"}, 2, "Argumento desconhecido: outro", 0},
        {{"--baixa", pasta() + "nao.RET"}, 1, "não encontrado o arquivo de baixa", 0},
        {{"--baixa", errado}, 1, "Linha 3, campo número da linha (395-400): arquivo fora de sequência", 0},
        {{"--baixa", arquivo, "--sim"}, 0, "Simulação: 1 lançamento(s) seriam baixados", 0},
        {{"--baixa", arquivo}, 0, "Foram processados 1 lançamentos", 1},
    };
    // Only the last case may baixa. The --sim case runs before it and must leave the count at 0,
    // showing simulation writes nothing.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.argumentos.join(' ').toStdString());
        auto p = inicia_programa(c.argumentos);
        ASSERT_TRUE(p->waitForFinished(60000));
        // Both streams are joined, so each expected text is found whichever stream prints it.
        const QString texto = p->readAllStandardOutput() + p->readAllStandardError();
        EXPECT_EQ(p->exitCode(), c.saida) << texto.toStdString();
        EXPECT_TRUE(texto.contains(QString::fromUtf8(c.texto))) << texto.toStdString();
        EXPECT_EQ(baixados(), c.baixados);
        // In simulation each record gets its own line, with its number and observation.
        if (c.argumentos.contains("--sim")) {
            // Uma linha por registro, com a observação.
            EXPECT_TRUE(
                texto.contains(QRegularExpression("linha +2  175-18030037-1 .*Pag.Depois Vencimento")))
                << texto.toStdString();
            EXPECT_TRUE(
                texto.contains(QRegularExpression("linha +3  175-18030038-9 .*Oc.02 entrada confirmada")));
        }
    }
    // After the real run the title carries a 16-character paid mark.
    EXPECT_EQ(pago("08/03/2008", 0, 1).size(), 16);
    // A successful baixa moves the file into Backup.
    EXPECT_TRUE(QFile::exists(pasta() + "Backup/CN100308.RET"));
    // O mesmo arquivo outra vez: nada a baixar, o arquivo fica.
    grava("CN100308.RET", bom);
    // Same file again: every record is already paid, the exit code stays 0, the output reports
    // "Já" and nothing processed, and the file is not moved.
    auto p = inicia_programa({"--baixa", arquivo});
    ASSERT_TRUE(p->waitForFinished(60000));
    const QString texto = p->readAllStandardOutput();
    EXPECT_EQ(p->exitCode(), 0);
    EXPECT_TRUE(texto.contains("Já : 10/03 bx")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Nenhum Lançamento foi processado.")) << texto.toStdString();
    EXPECT_TRUE(QFile::exists(arquivo));
}

TEST_P(BaixaProcessos, MortaNoMeioNaoBaixaNadaEARepeticaoBaixaCadaUmUmaVez) {
    // 30000 records are 30 due dates × 1000 sequences, enough that the child is still working when
    // it is killed.
    const int n = 30000;
    const QString arquivo = grava("CN200308.RET", gera_retorno::arquivo("341", muitos(n)));
    auto filho = inicia_programa({"--baixa", arquivo});
    // Espera a baixa começar (a primeira linha de andamento), ainda antes de confirmar.
    QString saida;
    // The loop also stops if the child is no longer running, so an early exit cannot hang the
    // test. Output is accumulated because it can arrive in pieces.
    while (!saida.contains("Baixando ") && filho->state() == QProcess::Running) {
        filho->waitForReadyRead(1000);
        saida += filho->readAllStandardOutput();
    }
    ASSERT_TRUE(saida.contains("Baixando ")) << saida.right(2000).toStdString();
    // QProcess::kill sends SIGKILL on Unix, so the child gets no chance to commit or clean up.
    filho->kill();
    ASSERT_TRUE(filho->waitForFinished(30000));
    EXPECT_EQ(filho->exitStatus(), QProcess::CrashExit);
    saida += filho->readAllStandardOutput();
    EXPECT_FALSE(saida.contains("Foram processados"));
    // Zero paid after the kill shows none of the work done before the kill was committed.
    EXPECT_EQ(baixados(), 0);
    EXPECT_TRUE(QFile::exists(arquivo));
    // A repetição baixa cada lançamento uma vez e move o arquivo.
    auto de_novo = inicia_programa({"--baixa", arquivo});
    // A longer timeout, since this run must finish all 30000 records.
    ASSERT_TRUE(de_novo->waitForFinished(300000));
    const QString fim = de_novo->readAllStandardOutput();
    EXPECT_EQ(de_novo->exitCode(), 0) << de_novo->readAllStandardError().toStdString();
    EXPECT_TRUE(fim.contains("Foram processados 30000 lançamentos")) << fim.right(500).toStdString();
    // Exactly n proves that no lancamento was paid twice and none was skipped.
    EXPECT_EQ(baixados(), n);
    EXPECT_TRUE(QFile::exists(pasta() + "Backup/CN200308.RET"));
}

INSTANCIA_DIALETOS(BaixaProcessos);
} // namespace
