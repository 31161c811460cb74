/*
 * Tests executa_sql and its RecordSet on each database dialect. Queries read every row with fields
 * by name or position, other commands return a closed set, and a Transacao is undone unless
 * confirmed. A failing command is retried on a clock and pause hook that the tests control, so
 * seven-second windows pass without real waiting. After each window the user is asked whether to
 * go on, and a ten-line entry goes to the error log; failures that clear up during the retries
 * neither ask nor log. Password masking, the connection error dialog, the second base and
 * per-backend connection settings are checked too.
 */
#include "base/globais.h"
#include "base/relogio.h"
#include "db/conexao.h"
#include "db/executa_sql.h"
#include "suporte/ambiente_teste.h"

#include <QFile>
#include <QRegularExpression>
#include <QSqlQuery>

namespace {
// Creates tb_teste for each dialect; SetUp returns early when the base class has marked the test
// skipped.
class ExecutaSql : public BaseTeste {
  protected:
    void SetUp() override {
        BaseTeste::SetUp();
        if (IsSkipped()) return;
        sql("create table tb_teste (codigo smallint, nome varchar(30), dia date, valor float)");
    }
};

TEST_P(ExecutaSql, ConsultaLeTodasAsLinhasComCamposPorNomeEPosicao) {
    // Values bind by position; the second row has an apostrophe and accent in its name and a null
    // value.
    executa_sql("insert into tb_teste values (?, ?, ?, ?)", "t", {1, "ana", QDate(2008, 3, 20), 1050.0});
    executa_sql("insert into tb_teste values (?, ?, ?, ?)", "t",
                {2, "D'Ávila", QDate(2008, 3, 21), QVariant()});
    RecordSet rs = executa_sql("select codigo, nome, dia, valor from tb_teste order by codigo", "t");
    ASSERT_TRUE(rs.aberto());
    EXPECT_EQ(rs.record_count(), 2);
    // Field names match regardless of case, and dates come back as dd/MM/yyyy text.
    EXPECT_EQ(rs.texto("NOME"), "ana");
    EXPECT_EQ(rs.numero(0), 1);
    EXPECT_EQ(rs.data("dia"), "20/03/2008");
    EXPECT_EQ(rs.numero("valor"), 1050.0);
    rs.move_next();
    EXPECT_EQ(rs.texto(1), QString::fromUtf8("D'Ávila"));
    // A null field reports nulo and reads as empty text.
    EXPECT_TRUE(rs.nulo("valor"));
    EXPECT_EQ(rs.texto("valor"), "");
    rs.move_next();
    EXPECT_TRUE(rs.eof());
    // Past the last row eof is true, and field reads give empty text instead of failing.
    EXPECT_EQ(rs.texto(0), "");
}

TEST_P(ExecutaSql, ComandoQueNaoEConsultaDevolveConjuntoFechado) {
    RecordSet rs = executa_sql("update tb_teste set nome = 'x'", "t");
    EXPECT_FALSE(rs.aberto());
    EXPECT_TRUE(rs.eof());
}

TEST_P(ExecutaSql, CdateEUcaseValemNosDoisBancos) {
    // Dates are day first: 05/04/2008 is 5 April, so only the 20 March row falls between 19 March
    // and 1 April.
    sql("insert into tb_teste values (1, 'joão', cdate('20/03/2008'), 0)");
    sql("insert into tb_teste values (2, 'maria', cdate('05/04/2008'), 0)");
    RecordSet rs = executa_sql("select ucase(nome) as n from tb_teste where dia > cdate('19/03/2008') and "
                               "dia < cdate('01/04/2008')",
                               "t");
    ASSERT_EQ(rs.record_count(), 1);
    EXPECT_EQ(rs.texto("n"), QString::fromUtf8("JOÃO"));
    // Data ligada como valor compara com cdate do texto.
    rs = executa_sql("select codigo from tb_teste where dia = ?", "t", {QDate(2008, 4, 5)});
    ASSERT_EQ(rs.record_count(), 1);
    EXPECT_EQ(rs.numero(0), 2);
}

TEST_P(ExecutaSql, TransacaoSemConfirmarDesfaz) {
    {
        // Destroyed without confirma, the insert is undone (count 0); the confirmed second block
        // leaves count 1.
        Transacao t;
        ASSERT_TRUE(t.ativa()) << t.erro().toStdString();
        executa_sql("insert into tb_teste (codigo) values (1)", "t");
    }
    EXPECT_EQ(executa_sql("select count(*) from tb_teste", "t").numero(0), 0);
    {
        Transacao t;
        executa_sql("insert into tb_teste (codigo) values (2)", "t");
        ASSERT_TRUE(t.confirma());
    }
    EXPECT_EQ(executa_sql("select count(*) from tb_teste", "t").numero(0), 1);
}

TEST_P(ExecutaSql, FalhaRepeteSeteSegundosRegistraEPergunta) {
    // With a step of 0, reading the clock doesn't move it, so elapsed time is just the sum of the
    // retry pauses.
    relogio_->passo_por_leitura(0); // só as pausas entre tentativas avançam o relógio
    sessao().usuario = "ana";
    // Answers are used in order: Sim keeps retrying after the first window, and Nao after the
    // second ends the program, counted by encerramentos_.
    dialogo_->respostas = {Resposta::Sim, Resposta::Nao};
    const QDateTime antes = relogio_->agora();
    RecordSet rs = executa_sql("selec errado", "FINTeste cmd salvar");
    EXPECT_FALSE(rs.aberto());
    EXPECT_EQ(encerramentos_, 1); // "Não" termina o programa
    // Duas janelas de 7 segundos do relógio do programa, sem espera real.
    EXPECT_GE(antes.msecsTo(relogio_->agora()), 14000);
    // Two windows make at least 14000 ms; the upper bound leaves 400 ms for pauses that run past a
    // window's end.
    EXPECT_LE(antes.msecsTo(relogio_->agora()), 14400);

    ASSERT_EQ(dialogo_->chamadas.size(), 2);
    const auto& p = dialogo_->chamadas[0];
    EXPECT_EQ(p.titulo, "TORVIK");
    EXPECT_EQ(p.botoes, Botoes::SimNaoCancelar);
    EXPECT_TRUE(p.texto.startsWith("ana, Problemas no ACESSO aos dados (tempo: 5 segundos, tentativas: "));
    EXPECT_TRUE(p.texto.contains("Deseja continuar tentando ? clique em Sim \n\r"));
    EXPECT_TRUE(p.texto.contains(f_arquivo_log_erro()));

    QFile f(f_arquivo_log_erro());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString log = QString::fromUtf8(f.readAll());
    QStringList linhas = log.split("\r\n");
    ASSERT_EQ(linhas.takeLast(), ""); // termina em CR LF
    // Two questions times ten lines give 20 lines, once the empty piece after the final CR LF is
    // removed.
    ASSERT_EQ(linhas.size(), 20);     // uma entrada de 10 linhas por pergunta
    EXPECT_EQ(linhas[0], "-- inicio: 20/03/2006 10:00:07 --");
    EXPECT_TRUE(linhas[1].startsWith("Erro:<"));
    EXPECT_EQ(linhas[2], "g_base:<" + sessao().base + ">");
    EXPECT_EQ(linhas[3], "g_ender_nome_db:<" + sessao().ender_nome_db + ">");
    EXPECT_EQ(linhas[4], "versao:<>");
    EXPECT_EQ(linhas[5], "g_usuario:<ana>");
    EXPECT_EQ(linhas[7], "comando:<selec errado>");
    EXPECT_EQ(linhas[8], "rotina (ActiveForm & s_codigo):<FINTeste cmd salvar>");
    EXPECT_EQ(linhas[9], "-- fim ");
    // A contagem de tentativas segue depois do "Sim".
    const int t1 = linhas[6].mid(21).chopped(1).toInt();
    const int t2 = linhas[16].mid(21).chopped(1).toInt();
    EXPECT_GT(t1, 1);
    EXPECT_GT(t2, t1);
}

TEST_P(ExecutaSql, JanelaTerminaMesmoAtravessandoMeiaNoite) {
    // Two seconds before midnight: one Cancelar question, a shutdown and at most 7200 ms elapsed
    // show that the window is measured across the date change.
    relogio_->define(QDateTime(QDate(2006, 3, 20), QTime(23, 59, 58)));
    dialogo_->respostas = {Resposta::Cancelar};
    executa_sql("selec errado", "t");
    EXPECT_EQ(encerramentos_, 1);
    EXPECT_EQ(dialogo_->chamadas.size(), 1);
    EXPECT_LE(QDateTime(QDate(2006, 3, 20), QTime(23, 59, 58)).msecsTo(relogio_->agora()), 7200);
}

TEST_P(ExecutaSql, FalhaQueSeResolveNaoPergunta) {
    // Outra cópia segura a tabela por alguns segundos: as novas tentativas a vencem.
    int pausas = 0;
    // Each pause advances the fake clock, and the 20th creates the missing table, so a later retry
    // succeeds inside the window: no question and no log file.
    instala_pausa([&](int ms) {
        relogio_->avanca_ms(ms);
        if (++pausas == 20) sql("create table tb_depois (x smallint)");
    });
    RecordSet rs = executa_sql("select count(*) from tb_depois", "t");
    EXPECT_TRUE(rs.aberto());
    EXPECT_TRUE(dialogo_->chamadas.isEmpty());
    EXPECT_FALSE(QFile::exists(f_arquivo_log_erro()));
}

// O erro muda durante a janela (a tabela aparece, a coluna não): o registro leva o último.
TEST_P(ExecutaSql, RegistroLevaOUltimoErroDaJanela) {
    int pausas = 0;
    instala_pausa([&](int ms) {
        relogio_->avanca_ms(ms);
        if (++pausas == 20) sql("create table tb_depois (x smallint)");
    });
    dialogo_->respostas = {Resposta::Nao};
    executa_sql("select coluna_y from tb_depois", "t");
    QFile f(f_arquivo_log_erro());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList linhas = QString::fromUtf8(f.readAll()).split("\r\n");
    ASSERT_GE(linhas.size(), 2);
    // O erro da coluna, não o da tabela que faltava no começo ("no such table" / "relation ... does not").
    EXPECT_TRUE(linhas[1].contains("coluna_y")) << linhas[1].toStdString();
    EXPECT_FALSE(linhas[1].contains("no such table") || linhas[1].contains("relation"))
        << linhas[1].toStdString();
}

TEST_P(ExecutaSql, FalhaDentroDaTransacaoSeResolveERegistraOPrimeiroErro) {
    // O PostgreSQL aborta a transação no comando que falha: a nova tentativa precisa sair dela.
    int pausas = 0;
    // Inside a transaction the retry must still recover, so the later insert and confirma succeed
    // and count is 1.
    instala_pausa([&](int ms) {
        relogio_->avanca_ms(ms);
        if (++pausas == 20) sql("create table tb_depois (x smallint)");
    });
    {
        Transacao t;
        ASSERT_TRUE(t.ativa());
        EXPECT_TRUE(executa_sql("select count(*) from tb_depois", "t").aberto());
        executa_sql("insert into tb_teste (codigo) values (7)", "t");
        EXPECT_TRUE(t.confirma()) << t.erro().toStdString();
    }
    EXPECT_TRUE(dialogo_->chamadas.isEmpty());
    EXPECT_EQ(executa_sql("select count(*) from tb_teste", "t").numero(0), 1);

    // The hook now only advances the clock, so the table never appears, the window runs out and
    // Nao is answered.
    instala_pausa([&](int ms) { relogio_->avanca_ms(ms); });
    dialogo_->respostas = {Resposta::Nao};
    sessao().ender_nome_db = "host=db1;port=5432;user=ana;Password=segredo;dbname=q";
    Transacao t;
    executa_sql("select x from tb_nao_existe", "t");
    QFile f(f_arquivo_log_erro());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString log = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(log.contains(QRegularExpression("Erro:<[^>]*tb_nao_existe"))) << log.toStdString();
    // 25P02 is PostgreSQL's state for commands in an aborted transaction; the log must hold the
    // missing-table error instead.
    EXPECT_FALSE(log.contains("25P02")) << log.toStdString();
    EXPECT_TRUE(f_erro_acesso().contains("tb_nao_existe"));
    // A senha da conexão não vai para o arquivo que o usuário manda ao suporte.
    EXPECT_FALSE(log.contains("segredo"));
    EXPECT_TRUE(log.contains("g_ender_nome_db:<host=db1;port=5432;user=ana;Password=***;dbname=q>"));
}

INSTANCIA_DIALETOS(ExecutaSql);

// Only the value after a password or PWD key, in any case and with or without spaces or quotes,
// becomes ***. A plain path, and "password" used as a value, stay as they are.
TEST(MascaraSenha, TrocaSoASenha) {
    const struct {
        const char* entrada;
        const char* saida;
    } casos[] = {
        {"host=h;password=abc;user=u", "host=h;password=***;user=u"},
        {"host=h password = 'a b' user=u", "host=h password = *** user=u"},
        {"PWD=x1;DSN=tvk", "PWD=***;DSN=tvk"},
        {"/pasta/quantra.mdb", "/pasta/quantra.mdb"},
        {"user=password", "user=password"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(f_mascara_senha(c.entrada), c.saida) << c.entrada;
}

class Conexao : public AmbienteTeste {};

// A missing file gives one error dialog; Sim keeps the program running, sets g_opcao_menu to
// "compactar-abrir" and creates no empty base.
TEST_F(Conexao, ArquivoAusenteFalhaComCaixaDeErro) {
    sessao().base = "access";
    sessao().ender_nome_db = pasta() + "nao_existe.mdb";
    dialogo_->respostas = {Resposta::Sim};
    abre_conexao();
    EXPECT_NE(sessao().conectado, "sim");
    EXPECT_EQ(g_opcao_menu, "compactar-abrir");
    ASSERT_EQ(dialogo_->chamadas.size(), 1);
    EXPECT_TRUE(dialogo_->chamadas[0].texto.startsWith("Ocorreu um erro ["));
    EXPECT_TRUE(dialogo_->chamadas[0].texto.endsWith("\r Deseja continuar executando a Aplicação ?"));
    EXPECT_EQ(encerramentos_, 0);
    EXPECT_FALSE(QFile::exists(pasta() + "nao_existe.mdb")); // não cria base vazia
}

// The message is the code in brackets, the text, a CR and the question; Nao counts one shutdown.
TEST_F(Conexao, ErroRespondidoNaoEncerra) {
    dialogo_->respostas = {Resposta::Nao};
    msg_erro("Tela", "3021", "sem registro");
    EXPECT_EQ(encerramentos_, 1);
    EXPECT_EQ(dialogo_->chamadas[0].texto,
              QString::fromUtf8(
                  "Ocorreu um erro [3021]: sem registro\r Deseja continuar executando a Aplicação ?"));
}

// Once the second base is open, a call with another path changes nothing: the table made in the
// first stays, and no dialog appears.
TEST_F(Conexao, SegundaConexaoAbreUmaVez) {
    const QString caminho = pasta() + "externa.mdb";
    QFile f(caminho);
    f.open(QIODevice::WriteOnly);
    f.close();
    abre_base_externa(caminho);
    EXPECT_EQ(g_base_externa_aberta, "sim");
    QSqlQuery(conexao_externa()).exec("create table x (a smallint)");
    abre_base_externa(pasta() + "outra.mdb"); // já aberta: nada acontece
    EXPECT_TRUE(conexao_externa().tables().contains("x"));
    EXPECT_TRUE(dialogo_->chamadas.isEmpty());
}

// Skipped without a test server. The options must carry the connect timeout and keepalives, and
// the server must report lock_timeout 7s and statement_timeout 0, meaning no limit.
TEST_F(Conexao, PostgresComLimitesDeEsperaEKeepalive) {
    if (!abre_postgres_vazio()) GTEST_SKIP() << "sem servidor PostgreSQL de teste";
    const QString opcoes = conexao().connectOptions();
    for (const char* o : {"connect_timeout=7", "keepalives=1", "keepalives_idle=", "keepalives_count="})
        EXPECT_TRUE(opcoes.contains(o)) << o;
    QSqlQuery q(conexao());
    ASSERT_TRUE(q.exec("show lock_timeout") && q.next());
    EXPECT_EQ(q.value(0).toString(), "7s");
    ASSERT_TRUE(q.exec("show statement_timeout") && q.next());
    EXPECT_EQ(q.value(0).toString(), "0"); // relatórios longos rodam
}

// After opening, the SQLite base must be in WAL journal mode with synchronous level 2.
TEST_F(Conexao, SqliteEmWalComGravacaoCompleta) {
    abre_sqlite_vazio();
    sql("create table t (a smallint)");
    QSqlQuery q(conexao());
    ASSERT_TRUE(q.exec("pragma journal_mode") && q.next());
    EXPECT_EQ(q.value(0).toString(), "wal");
    ASSERT_TRUE(q.exec("pragma synchronous") && q.next());
    EXPECT_EQ(q.value(0).toInt(), 2); // FULL
}
} // namespace
