/*
 * Tests for the maintenance screen QXFManuMenu, opened in a mode picked by g_opcao_menu:
 * "compactar-menu" from the menu, "compactar-abrir" at startup, and "menu" for the menu-editing
 * grid. Each test opens the screen, ticks checkboxes by object name and clicks cmd_executar or
 * another button. It then checks the messages collected in dialogo_, the encerramentos_ counter,
 * the session state and the database contents. The fixture's helpers prepare the data beforehand:
 * an ini file pointing at the test base, a log table with freed space, and the time-clock tables
 * with rows for two companies. Cases that swap the database file run only in ManutencaoArquivo,
 * which is instantiated for "access" alone. CorteDosDados checks the cut-off date functions on
 * their own.
 */
#include "base/globais.h"
#include "db/conexao.h"
#include "db/executa_sql.h"
#include "schema/telas/QXFManuMenu.h"
#include "schema/manutencao.h"
#include "suporte/ambiente_teste.h"
#include "ui/tabulex.h"
#include "suporte/kit_teste.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSqlQuery>
#include <memory>

namespace {
// Shared fixture: holds the screen under test in tela and provides helpers that write the ini
// file, open the screen and fill data.
class Manutencao : public BaseCompletaTeste {
  protected:
    void SetUp() override {
        BaseCompletaTeste::SetUp();
        // If the base fixture failed or skipped this dialect, no ini file is written and nothing
        // else is prepared.
        if (HasFatalFailure() || IsSkipped()) return;
        // O início refeito pela tela lê quantra.ini: ele aponta para a base do teste.
        escreve_ini(sessao().base, sessao().ender_nome_db);
        g_sair_botao = true;
    }
    void TearDown() override {
        // The screen is destroyed first, so it does not outlive the connection and session that
        // the base fixture's teardown closes.
        tela.reset();
        BaseCompletaTeste::TearDown();
    }

    // The ini file is two CRLF-terminated lines, dialect and then location; le_ini returns the raw
    // bytes so tests can compare that exact format.
    void escreve_ini(const QString& base, const QString& local) {
        QFile f(sessao().arquivo_ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write((base + "\r\n" + local + "\r\n").toUtf8());
    }
    QByteArray le_ini() const {
        QFile f(sessao().arquivo_ini);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }
    // The mode argument goes into g_opcao_menu before the screen is created, and each call
    // replaces any earlier screen.
    void abre(const QString& argumento) {
        g_opcao_menu = argumento;
        tela = std::make_unique<QXFManuMenu>();
        tela->show();
    }
    void marca(const QStringList& caixas) {
        for (const QString& c : caixas)
            acha<QCheckBox>(*tela, c)->setChecked(true);
    }
    void executa() { acha<QPushButton>(*tela, "cmd_executar")->click(); }
    // Linhas de tb07_log com texto longo: espaço que a compactação devolve depois de apagadas.
    void enche_e_apaga_log() {
        // All 400 inserts run inside one Transacao and must commit. Each row carries 240 copies of
        // one letter, cycling a to z. Deleting every sequence above 0 then leaves exactly one row,
        // the one with sequence 0, plus the freed space that compaction can reclaim.
        Transacao t;
        for (int i = 0; i < 400; ++i)
            executa_sql(
                "insert into tb07_log (tb01_codigo, tb07_data, tb07_sequencia, tb07_obs) values (1, ?, ?, ?)",
                "teste", {QDate(2006, 1, 1), i, QString(240, QChar('a' + i % 26))});
        ASSERT_TRUE(t.confirma());
        executa_sql("delete from tb07_log where tb07_sequencia > 0", "teste");
    }
    // Tabelas do ponto (de outro produto) com linhas das empresas 1 e 2.
    void cria_tabelas_ponto() {
        // PostgreSQL has no datetime type, so the marking columns use timestamp there.
        const QString dh = GetParam() == "postgres" ? "timestamp" : "datetime";
        sql("create table tb_acesso (tb_empresa_codigo smallint, tb_acesso_marcacao " + dh + ")");
        sql("create table tb_cartao (tb_empresa_codigo smallint, tb_cartao_data date)");
        sql("create table tb_captura (tb_empresa_codigo smallint, tb_captura_marcacao " + dh + ")");
        QStringList saldos{"tb_banco_extra",  "tb_banco_atraso", "tb_banco_falta",
                           "tb_banco_dsr",    "tb_banco_extrac", "tb_banco_atrasoc",
                           "tb_banco_faltac", "tb_banco_dsrc",   "tb_banco_extra_ex"};
        // Joining the nine names with " float, " and adding a final " float" gives a column list
        // in which each balance is a float.
        sql("create table tb_banco (tb_empresa_codigo smallint, tb_banco_nome varchar(10), " +
            saldos.join(" float, ") + " float)");
        // For each company: four rows in each of tb_acesso, tb_captura and tb_cartao, where
        // tb_cartao keeps only the first ten characters, the date part. tb_banco gets three rows:
        // all balances null, two balances zero, and one non-zero tb_banco_dsrc.
        for (int empresa : {1, 2}) {
            const QString e = QString::number(empresa);
            // Meia-noite é gravada como data pura (como o programa grava).
            for (const char* dia :
                 {"2005-11-30 08:00:00", "2005-12-01 08:00:00", "2006-07-18", "2006-07-19 08:00:00"}) {
                sql("insert into tb_acesso values (" + e + ", '" + dia + "')");
                sql("insert into tb_captura values (" + e + ", '" + dia + "')");
                sql("insert into tb_cartao values (" + e + ", '" + QString(dia).left(10) + "')");
            }
            sql("insert into tb_banco (tb_empresa_codigo, tb_banco_nome) values (" + e + ", 'zerado')");
            sql("insert into tb_banco (tb_empresa_codigo, tb_banco_nome, tb_banco_extra, tb_banco_dsrc) "
                "values (" +
                e + ", 'zeros', 0, 0)");
            sql("insert into tb_banco (tb_empresa_codigo, tb_banco_nome, tb_banco_dsrc) values (" + e +
                ", 'saldo', 2)");
        }
    }

    std::unique_ptr<QXFManuMenu> tela;
};

// Each case expects the month three months back from hoje, and the first day of that month as the
// old cut-off. For example 31/01/2006 gives outubro and 01/10/2005, with the year rolling back.
TEST(CorteDosDados, MesDoRotuloEDatasDeCorte) {
    struct Caso {
        QDate hoje;
        QString mes;
        QDate antigo;
    };
    const QList<Caso> casos{
        {QDate(2006, 5, 10), "fevereiro", QDate(2006, 2, 1)},
        {QDate(2006, 1, 31), "outubro", QDate(2005, 10, 1)},
        {QDate(2006, 2, 1), "novembro", QDate(2005, 11, 1)},
        {QDate(2006, 3, 20), "dezembro", QDate(2005, 12, 1)},
        {QDate(2006, 12, 5), "setembro", QDate(2006, 9, 1)},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(f_nome_mes(f_mes_corte(c.hoje)), c.mes) << c.hoje.toString().toStdString();
        EXPECT_EQ(f_data_corte_antigo(c.hoje), c.antigo) << c.hoje.toString().toStdString();
    }
    // A single case for the future cut-off: 20/03/2006 gives 18/07/2006, which is 120 days later.
    EXPECT_EQ(f_data_corte_futuro(QDate(2006, 3, 20)), QDate(2006, 7, 18));
}

// In maintenance mode only the task controls are visible: the grid, the save button and the
// progress bar are hidden, and the location field shows the current base path.
TEST_P(Manutencao, ModoDeManutencaoMostraAsTarefasEEscondeAGrade) {
    abre("compactar-menu");
    EXPECT_EQ(tela->windowTitle(), "Manutenção do Menu do Sistema");
    EXPECT_TRUE(tela->modo_manutencao());
    EXPECT_FALSE(acha<QPushButton>(*tela, "cmd_executar")->isHidden());
    EXPECT_TRUE(acha<tabulex>(*tela, "tabulex1")->isHidden());
    EXPECT_TRUE(acha<QPushButton>(*tela, "cmd_salvar")->isHidden());
    EXPECT_TRUE(acha<QProgressBar>(*tela, "ProgressBar1")->isHidden());
    EXPECT_EQ(acha<QLabel>(*tela, "lab_mes")->text(), "dezembro");
    EXPECT_EQ(acha<QLineEdit>(*tela, "txt_localizacao")->text(), sessao().ender_nome_db);
}

TEST_P(Manutencao, CompactacaoMantemOsDadosEONomeEReiniciaOSistema) {
    enche_e_apaga_log();
    executa_sql("insert into tb_parametro values ('_parm', 'teste', 0, 0, 'guardado', '1')", "teste");
    const QString base = sessao().ender_nome_db;
    // O tamanho conta depois de o WAL voltar ao arquivo.
    if (GetParam() == "access") sql("PRAGMA wal_checkpoint(TRUNCATE)");
    const qint64 antes = GetParam() == "access" ? QFileInfo(base).size() : 0;
    sessao().usuario = "kelvadm";
    abre("compactar-menu");
    marca({"chk_compactar"});
    executa();
    // Success must produce no message and no program exit. The connection must come back on the
    // same path with the data intact, the startup must be redone as far as JanelaAcesso, the
    // screen must close and the checkbox must be cleared.
    EXPECT_TRUE(dialogo_->textos().isEmpty()) << dialogo_->textos().join("\n").toStdString();
    EXPECT_EQ(encerramentos_, 0);
    EXPECT_EQ(sessao().conectado, "sim");
    EXPECT_EQ(sessao().ender_nome_db, base);
    EXPECT_EQ(conta_sql("select count(*) from tb_parametro where tb_parametro_nome = 'teste' and "
                        "tb_parametro_opcao = 'guardado'"),
              1);
    EXPECT_EQ(conta_sql("select count(*) from tb07_log"), 1);
    EXPECT_TRUE(tela->inicio_refeito());
    EXPECT_EQ(tela->ultimo_inicio(), ResultadoInicio::JanelaAcesso);
    EXPECT_FALSE(tela->isVisible());
    EXPECT_FALSE(acha<QCheckBox>(*tela, "chk_compactar")->isChecked());
    // The local file must still exist, the work file must be gone and the base must be smaller
    // than before. On PostgreSQL, compaction counts as done when tb07_log has a last_vacuum time.
    if (GetParam() == "access") {
        EXPECT_TRUE(QFile::exists(base));
        EXPECT_FALSE(QFile::exists(pasta() + ARQUIVO_TRABALHO));
        EXPECT_LT(QFileInfo(base).size(), antes);
    } else {
        RecordSet rs = consulta_sql("select last_vacuum from pg_stat_user_tables where relname = 'tb07_log'");
        EXPECT_FALSE(rs.eof());
        EXPECT_FALSE(rs.nulo(0));
    }
}

// Casos só do arquivo local (o PostgreSQL não tem arquivo para trocar).
class ManutencaoArquivo : public Manutencao {};

TEST_P(ManutencaoArquivo, BaseEmUsoPorOutraCopiaNaoECompactada) {
    enche_e_apaga_log();
    // The original bytes are read only so their size can be compared at the end.
    const QByteArray antes = [] {
        QFile f(sessao().ender_nome_db);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    {
        // Outra cópia do programa com a base aberta.
        QSqlDatabase outra = QSqlDatabase::addDatabase("QSQLITE", "outra_copia");
        outra.setDatabaseName(sessao().ender_nome_db);
        ASSERT_TRUE(outra.open());
        QSqlQuery q(outra);
        ASSERT_TRUE(q.exec("select count(*) from tb_menu"));
        q.next();
        abre("compactar-menu");
        marca({"chk_compactar"});
        executa();
        EXPECT_EQ(dialogo_->textos().size(), 1);
        EXPECT_TRUE(dialogo_->ultimo_texto().contains("outra cópia"));
        EXPECT_EQ(encerramentos_, 0);
        EXPECT_TRUE(tela->isVisible());
        EXPECT_EQ(sessao().conectado, "sim");
        EXPECT_EQ(conta_sql("select count(*) from tb07_log"), 1);
        ASSERT_TRUE(q.exec("select count(*) from tb07_log"));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toInt(), 1);
        outra.close();
    }
    // removeDatabase runs only after the block ends, so no QSqlDatabase object for "outra_copia"
    // is still alive when the connection is removed.
    QSqlDatabase::removeDatabase("outra_copia");
    EXPECT_FALSE(QFile::exists(pasta() + ARQUIVO_TRABALHO));
    // The file must not have shrunk, which shows no compaction took place.
    EXPECT_GE(QFileInfo(sessao().ender_nome_db).size(), antes.size());
}

// Closing the connection reproduces a startup that failed to connect. After compaction the screen
// must connect, clear g_opcao_menu and go on to the login.
TEST_P(ManutencaoArquivo, InicioEmManutencaoCompactaEVoltaAoLogin) {
    // A conexão não abriu no início: a tela de manutenção abre no lugar do login.
    fecha_conexao();
    abre("compactar-abrir");
    marca({"chk_compactar"});
    executa();
    EXPECT_TRUE(dialogo_->textos().isEmpty()) << dialogo_->textos().join("\n").toStdString();
    EXPECT_EQ(sessao().conectado, "sim");
    EXPECT_EQ(g_opcao_menu, "");
    EXPECT_EQ(tela->ultimo_inicio(), ResultadoInicio::JanelaAcesso);
    EXPECT_FALSE(tela->isVisible());
    EXPECT_GT(conta_sql("select count(*) from tb_menu"), 0);
}

// A directory with the work file's name makes compaction fail. In both modes the one error message
// appears and the base and connection stay intact, but only the menu mode ends the program.
TEST_P(ManutencaoArquivo, FalhaNaCompactacaoDeixaABaseEAvisa) {
    executa_sql("insert into tb_parametro values ('_parm', 'teste', 0, 0, 'guardado', '1')", "teste");
    // Uma pasta com o nome do arquivo de trabalho impede a compactação.
    ASSERT_TRUE(QDir(pasta()).mkpath(QString(ARQUIVO_TRABALHO) + "/dentro"));
    struct Caso {
        const char* argumento;
        int encerramentos; // do menu o programa termina; no início em manutenção a tela fica
    };
    // The fixture is shared by both cases, so the messages and the exit counter are cleared before
    // each run, and the one question is answered Sim.
    for (const Caso& c : {Caso{"compactar-menu", 1}, Caso{"compactar-abrir", 0}}) {
        SCOPED_TRACE(c.argumento);
        dialogo_->limpa();
        encerramentos_ = 0;
        dialogo_->respostas = {Resposta::Sim};
        abre(c.argumento);
        marca({"chk_compactar", "chk_limpa_log"});
        executa();
        ASSERT_EQ(dialogo_->textos().size(), 1);
        EXPECT_TRUE(dialogo_->ultimo_texto().startsWith("Ocorreu um erro ["));
        EXPECT_EQ(encerramentos_, c.encerramentos);
        EXPECT_TRUE(tela->isVisible());
        EXPECT_TRUE(acha<QCheckBox>(*tela, "chk_compactar")->isChecked());
        EXPECT_EQ(sessao().conectado, "sim");
        EXPECT_EQ(conta_sql("select count(*) from tb_parametro where tb_parametro_opcao = 'guardado'"), 1);
    }
}

// When the time-clock tables are missing, deleting their data produces a single message naming all
// four tables, and the compaction that was also ticked still runs and restarts the startup.
TEST_P(Manutencao, ExclusaoSemAsTabelasDoPontoAvisaESegue) {
    sessao().usuario = "kelvadm";
    abre("compactar-menu");
    marca({"chk_compactar", "chk_excluir_cartoes", "chk_excluir_pos"});
    executa();
    ASSERT_EQ(dialogo_->textos().size(), 1);
    EXPECT_TRUE(dialogo_->ultimo_texto().contains("tb_acesso, tb_cartao, tb_captura, tb_banco"));
    EXPECT_EQ(encerramentos_, 0);
    EXPECT_EQ(sessao().conectado, "sim");
    EXPECT_TRUE(tela->inicio_refeito());
    EXPECT_FALSE(tela->isVisible());
}

// Company 1's rows dated 2005-11-30 (before the old cut-off) and 2006-07-19 (after the future one)
// are deleted. 2005-12-01 and 2006-07-18 are kept, so both cut-off dates are inclusive. In
// tb_banco the null and zero rows go and only the one with a balance stays. Company 2 keeps all
// its rows.
TEST_P(Manutencao, ExclusaoDeDadosAntigosEFuturosDaEmpresa) {
    cria_tabelas_ponto();
    sessao().usuario = "kelvadm";
    sessao().empresa = "1";
    abre("compactar-menu");
    marca({"chk_excluir_cartoes", "chk_excluir_pos"});
    executa();
    EXPECT_TRUE(dialogo_->textos().isEmpty()) << dialogo_->textos().join("\n").toStdString();
    // Corte antigo 01/12/2005, futuro 18/07/2006: fica o que está entre eles (e tudo da empresa 2).
    for (const char* t : {"tb_acesso", "tb_captura", "tb_cartao"}) {
        EXPECT_EQ(conta_sql(QString("select count(*) from ") + t + " where tb_empresa_codigo = 1"), 2) << t;
        EXPECT_EQ(conta_sql(QString("select count(*) from ") + t + " where tb_empresa_codigo = 2"), 4) << t;
    }
    EXPECT_EQ(
        conta_sql("select count(*) from tb_acesso where tb_empresa_codigo = 1 and tb_acesso_marcacao < ?",
                  {QDate(2005, 12, 1)}),
        0);
    RecordSet rs = consulta_sql("select tb_banco_nome from tb_banco where tb_empresa_codigo = 1");
    EXPECT_EQ(rs.texto(0), "saldo");
    EXPECT_EQ(rs.record_count(), 1);
    EXPECT_EQ(conta_sql("select count(*) from tb_banco where tb_empresa_codigo = 2"), 3);
}

TEST_P(Manutencao, LimparOLogApagaAsMarcasEOArquivo) {
    struct Caso {
        const char* usuario;
        int restantes; // marcas que ficam (empresas 1 e 2 têm uma cada)
    };
    // With a logged-in user only the current company's log mark is deleted, leaving company 2's
    // row of type 2. With no user, which the startup mode uses, every mark goes. The error log
    // file is removed in both cases.
    for (const Caso& c : {Caso{"kelvadm", 1}, Caso{"", 0}}) {
        SCOPED_TRACE(c.usuario);
        executa_sql("delete from tb_parametro where tb_parametro_nome = '_log'", "teste");
        executa_sql("insert into tb_parametro values ('_parm', '_log', 1, 0, 'erro', '1')", "teste");
        executa_sql("insert into tb_parametro values ('_parm', '_log', 2, 0, 'erro', '1')", "teste");
        QFile log(f_arquivo_log_erro());
        ASSERT_TRUE(log.open(QIODevice::WriteOnly));
        log.write("-- inicio\r\n");
        log.close();
        sessao().usuario = c.usuario;
        sessao().empresa = "1";
        // An empty user name opens the startup mode; any other opens the menu mode.
        abre(*c.usuario ? "compactar-menu" : "compactar-abrir");
        marca({"chk_limpa_log"});
        executa();
        EXPECT_TRUE(dialogo_->textos().isEmpty());
        EXPECT_EQ(conta_sql("select count(*) from tb_parametro where tb_parametro_nome = '_log'"),
                  c.restantes);
        if (c.restantes)
            EXPECT_EQ(conta_sql("select count(*) from tb_parametro where tb_parametro_nome = '_log' and "
                                "tb_parametro_tipo = 2"),
                      1);
        EXPECT_FALSE(QFile::exists(f_arquivo_log_erro()));
        EXPECT_FALSE(tela->isVisible());
    }
}

// A fresh SQLite file with its own table serves as the other base, so a query on so_na_outra shows
// which file the session is using afterwards.
TEST_P(Manutencao, LocalizarOutraBaseReescreveQuantraIni) {
    // Outra base: um arquivo SQLite com uma tabela própria.
    const QString outra = pasta() + "outra.mdb";
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "prepara_outra");
        db.setDatabaseName(outra);
        ASSERT_TRUE(db.open());
        ASSERT_TRUE(QSqlQuery(db).exec("create table so_na_outra (x integer)"));
        db.close();
    }
    QSqlDatabase::removeDatabase("prepara_outra");
    abre("compactar-menu");
    // The first answer is a file pattern rather than a file, and it must leave the session on the
    // current base.
    dialogo_->entradas = {"*.mdb"};
    acha<QPushButton>(*tela, "cmd_localizar")->click();
    EXPECT_EQ(sessao().conectado, "sim");
    EXPECT_NE(sessao().ender_nome_db, outra);

    dialogo_->entradas = {outra};
    acha<QPushButton>(*tela, "cmd_localizar")->click();
    EXPECT_TRUE(dialogo_->textos().isEmpty());
    EXPECT_EQ(acha<QLineEdit>(*tela, "txt_localizacao")->text(), outra);
    EXPECT_EQ(sessao().base, "access");
    EXPECT_EQ(sessao().ender_nome_db, outra);
    // The ini file must be rewritten in the two-line CRLF format with the new dialect and path.
    EXPECT_EQ(le_ini(), ("access\r\n" + outra + "\r\n").toUtf8());
    EXPECT_EQ(sessao().conectado, "sim");
    EXPECT_EQ(conta_sql("select count(*) from so_na_outra"), 0);
}

// The grid has a fixed 100 rows: rows 1 to total hold the menu in key order and the next row is
// blank. Saving deletes a row whose principal column was cleared, updates a row in place, stores
// an empty active flag as empty, and inserts the filled blank row.
TEST_P(Manutencao, GradeDoMenuCarregaApagaAtualizaEInsere) {
    abre("menu");
    EXPECT_FALSE(tela->modo_manutencao());
    EXPECT_TRUE(acha<QPushButton>(*tela, "cmd_executar")->isHidden());
    auto* grade = acha<tabulex>(*tela, "tabulex1");
    ASSERT_NE(grade, nullptr);
    EXPECT_EQ(grade->rows(), 100);
    const int total = conta_sql("select count(*) from tb_menu");
    auto linha = [grade](int r) {
        QStringList l;
        for (int c = 0; c <= 4; ++c)
            l << grade->texto(r, c);
        return l.join('|');
    };
    EXPECT_EQ(linha(1), "a|0|Configurações||1");
    EXPECT_EQ(linha(total - 1), "f|3|Sobre||1");
    EXPECT_EQ(linha(total), "f|4|Cópia de segurança||1");
    EXPECT_EQ(linha(total + 1), "||||");

    grade->define_texto(1, QXFManuMenu::COL_PRINCIPAL, "");         // sai a linha a/0
    grade->define_texto(2, QXFManuMenu::COL_DESCRICAO, "Feriados"); // a/1 muda no lugar
    grade->define_texto(2, QXFManuMenu::COL_ATIVA, "");
    for (int c = 0; c <= 4; ++c)
        grade->define_texto(total + 1, c, QStringList{"g", "0", "Novo", "Sub", "1"}[c]);
    g_sair_botao = false;
    acha<QPushButton>(*tela, "cmd_salvar")->click();
    EXPECT_TRUE(dialogo_->textos().isEmpty());
    // One row deleted and one inserted leave the count unchanged.
    EXPECT_EQ(conta_sql("select count(*) from tb_menu"), total);
    EXPECT_EQ(
        conta_sql(
            "select count(*) from tb_menu where tb_menu_menu_principal = 'a' and tb_menu_sequencia = 0"),
        0);
    RecordSet rs = consulta_sql("select tb_menu_descricao, tb_menu_ativo from tb_menu where "
                                "tb_menu_menu_principal = 'a' and tb_menu_sequencia = 1");
    EXPECT_EQ(rs.texto(0) + "|" + rs.texto(1), "Feriados|");
    EXPECT_EQ(
        conta_sql(
            "select count(*) from tb_menu where tb_menu_menu_principal = 'g' and tb_menu_descricao = 'Novo' "
            "and tb_menu_descricao_sub = 'Sub'"),
        1);
    EXPECT_FALSE(tela->isVisible());
}

// The unique index makes the update that copies row 3's description into row 2 fail partway
// through the save. Every change must be rolled back: the count, the a/0 row that had been cleared
// and the existing descriptions all stay, and the screen remains open after the error message.
TEST_P(Manutencao, FalhaAoGravarOMenuNaoMudaNada) {
    abre("menu");
    auto* grade = acha<tabulex>(*tela, "tabulex1");
    const int total = conta_sql("select count(*) from tb_menu");
    // Descrições únicas: duas linhas com a mesma fazem a gravação falhar no meio.
    sql("create unique index descricao_unica on tb_menu (tb_menu_descricao)");
    grade->define_texto(1, QXFManuMenu::COL_PRINCIPAL, "");
    grade->define_texto(2, QXFManuMenu::COL_DESCRICAO, grade->texto(3, QXFManuMenu::COL_DESCRICAO));
    dialogo_->respostas = {Resposta::Sim};
    acha<QPushButton>(*tela, "cmd_salvar")->click();
    ASSERT_EQ(dialogo_->textos().size(), 1);
    EXPECT_TRUE(dialogo_->ultimo_texto().startsWith("Ocorreu um erro ["));
    EXPECT_EQ(conta_sql("select count(*) from tb_menu"), total);
    EXPECT_EQ(
        conta_sql(
            "select count(*) from tb_menu where tb_menu_menu_principal = 'a' and tb_menu_sequencia = 0"),
        1);
    EXPECT_EQ(conta_sql("select count(*) from tb_menu where tb_menu_descricao = 'Feriado'"), 1);
    EXPECT_TRUE(tela->isVisible());
}

INSTANCIA_DIALETOS(Manutencao);
// Cases that swap the database file are instantiated only for the "access" dialect.
INSTANTIATE_TEST_SUITE_P(Arquivo, ManutencaoArquivo, ::testing::Values(std::string("access")), nome_dialeto);
} // namespace
