/*
 * Tests for schema creation, run once per SQL dialect through INSTANCIA_DIALETOS, plus tests of
 * the command-line base creation. The dialect tests compare the live database with the
 * tables_sistema and linhas_menu descriptions and check the initial rows. They also check that a
 * uniqueness rule is enforced and that dates come back in dd/mm/yyyy form. The CriarBase tests run
 * executa_linha_comando with "--criar-base" and check its exit code: 0 when a base is created, 1
 * when the target is refused, 2 on a usage error. They also check that a refused call leaves the
 * directory exactly as it found it.
 */
#include "base/globais.h"
#include "app/linha_comando.h"
#include "db/conexao.h"
#include "db/executa_sql.h"
#include "db/rotinas_sql.h"
#include "base/senha.h"
#include "schema/atualizacao.h"
#include "schema/criacao.h"
#include "schema/menu.h"
#include "schema/tabelas.h"
#include "suporte/ambiente_teste.h"

#include <QDir>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {
// Parameterized by dialect name: GetParam() is "access" for the local file and anything else takes
// the PostgreSQL branches below.
class Criacao : public BaseCompletaTeste {};

TEST_P(Criacao, TodasAsTabelasComAsColunasEmOrdem) {
    for (const auto& t : tabelas_sistema()) {
        const QSqlRecord r = conexao().record(t.nome);
        // ASSERT rather than EXPECT, so a short record stops the test before t.colunas[i] is
        // indexed past its end.
        ASSERT_EQ(r.count(), static_cast<int>(t.colunas.size())) << t.nome;
        for (int i = 0; i < r.count(); ++i)
            EXPECT_EQ(r.fieldName(i), QString(t.colunas[i].nome)) << t.nome;
    }
}

TEST_P(Criacao, IndicesSecundariosSoNoArquivoLocal) {
    // The "access" dialect is read through sqlite_master, so its file is an SQLite database; names
    // starting with sqlite_ are the engine's automatic indexes and are left out of the count.
    if (GetParam() == "access") {
        RecordSet rs =
            consulta_sql("select name from sqlite_master where type = 'index' and name not like 'sqlite_%'");
        QStringList nomes;
        for (; !rs.eof(); rs.move_next())
            nomes << rs.texto(0);
        EXPECT_TRUE(nomes.contains("ch1_tb03_conta"));
        EXPECT_TRUE(nomes.contains("ch4_tb06_lancamento"));
        EXPECT_TRUE(nomes.contains("ch1_tb10_nota"));
        EXPECT_TRUE(nomes.contains("ch5_tb_nota_desd"));
        EXPECT_TRUE(nomes.contains("ch_auto_tb06_lancamento"));
        EXPECT_TRUE(nomes.contains("ch2_tb_cliente")); // lista de clientes pelo nome
        // The exact count catches both missing and extra indexes; the six named above are only a
        // sample of the 35.
        EXPECT_EQ(nomes.size(), 35);
    } else {
        // On PostgreSQL these secondary indexes must not exist at all, so zero rows is the
        // expected result.
        RecordSet rs = consulta_sql("select indexname from pg_indexes where indexname in ('ch1_tb03_conta', "
                                    "'ch4_tb06_lancamento', 'ch1_tb10_nota', 'ch1_tb_parametro')");
        EXPECT_EQ(rs.record_count(), 0);
        // O índice único dos lançamentos gerados existe nos dois motores.
        EXPECT_EQ(consulta_sql("select indexname from pg_indexes where indexname = 'ch_auto_tb06_lancamento'")
                      .record_count(),
                  1);
    }
}

TEST_P(Criacao, LinhasIniciais) {
    // Menu: as 31 linhas na ordem e o supervisor com uma permissão por linha mais as nove da tabela de telas.
    RecordSet m =
        consulta_sql("select tb_menu_menu_principal, tb_menu_sequencia, tb_menu_descricao, "
                     "tb_menu_descricao_sub, tb_menu_ativo from tb_menu order by tb_menu_menu_principal, "
                     "tb_menu_sequencia");
    ASSERT_EQ(m.record_count(), 31);
    // The query's order by must match the order of linhas_menu, because the cursor is advanced by
    // hand once per expected line rather than looked up by key.
    for (const auto& l : linhas_menu()) {
        EXPECT_EQ(m.texto(2), QString::fromUtf8(l.descricao));
        EXPECT_EQ(m.texto(3), QString::fromUtf8(l.descricao_sub));
        EXPECT_EQ(m.texto(4), "1");
        m.move_next();
    }
    // 40 = 31 menu lines + 9 screen-table permissions.
    EXPECT_EQ(conta_sql("select count(*) from tb_usuariomenu where tb_usuario_usuario = 'kelvadm'"), 40);
    EXPECT_EQ(conta_sql("select count(*) from tb_usuariomenu where tb_menu_descricao = ?",
                        {QString::fromUtf8("           Cadastro      »")}),
              1);
    // Supervisor: senha só como resumo, que confere com a senha inicial das configurações.
    RecordSet u = consulta_sql("select * from tb_usuario");
    ASSERT_EQ(u.record_count(), 1);
    EXPECT_EQ(u.texto("tb_usuario_usuario"), "kelvadm");
    // The stored value must differ from the plain initial password, and f_confere_senha must
    // accept that password and reject any other.
    EXPECT_NE(u.texto("tb_usuario_senha"), "vrqmtzl");
    EXPECT_TRUE(f_confere_senha("vrqmtzl", u.texto("tb_usuario_senha")));
    EXPECT_FALSE(f_confere_senha("outra", u.texto("tb_usuario_senha")));
    EXPECT_EQ(u.texto("tb_usuario_grupo"), "Supervisor");
    EXPECT_EQ(u.texto("tb_usuario_empresa"), "1");
    EXPECT_EQ(u.texto("tb_usuario_lembrete"), "");
    // Empresa 1 nas duas tabelas de empresas.
    EXPECT_EQ(conta_sql("select count(*) from tb01_empresa where tb01_codigo = 1 and tb01_ativo = '1'"), 1);
    EXPECT_EQ(
        conta_sql("select count(*) from tb_empresa where tb_empresa_codigo = 1 and tb_empresa_tipo = 'e'"),
        1);
    EXPECT_EQ(conta_sql("select count(*) from tb_usuarioccusto where tb_ccustog_nome = 'geral'"), 1);
    // Listas de códigos 1 a 6 e o contador.
    const int linhas_lista[] = {0, 4, 13, 5, 7, 6, 6};
    for (int l = 1; l <= 6; ++l)
        EXPECT_EQ(
            conta_sql(
                "select count(*) from tb_parametro where tb_ccustog_nome = '_parm' and tb_parametro_nome = "
                "'_tabelas' and tb_parametro_tipo = ?",
                {l}),
            linhas_lista[l])
            << "lista " << l;
    RecordSet l4 =
        consulta_sql("select tb_parametro_opcao from tb_parametro where tb_parametro_nome = '_tabelas' and "
                     "tb_parametro_tipo = 4 order by tb_parametro_seq");
    // Rows come back ordered by tb_parametro_seq; the first row of list 4 is its title, with empty
    // fields after the separators, and the second is its first option.
    EXPECT_EQ(l4.texto(0), "Tipo do Contato||");
    l4.move_next();
    EXPECT_EQ(l4.texto(0), "0|Prospecto|1");
    EXPECT_EQ(f_contador_atualizacao(), 28);
    EXPECT_EQ(conta_sql("select count(*) from tb_parametro where tb_parametro_nome = 'kelvadm'"), 4);
    EXPECT_EQ(
        consulta_sql("select tb_parametro_opcao from tb_parametro where tb_ccustog_nome = 'geral'").texto(0),
        "08:00 a 16:00");
}

// The first two inserts differ only in tb05_seq_parcela (1 and 2) and both must succeed; repeating
// 2 must fail.
TEST_P(Criacao, TabelaDeParcelasAceitaVariasParcelasEUmaPorNumero) {
    const QString ins =
        "insert into tb05_tabela_pagto (tb01_codigo, tb03_codigo, tb05_seq_parcela, tb05_valor, "
        "tb05_valor_comissao) values (1, 7, ?, 100, 0)";
    comando_sql(ins, {1});
    comando_sql(ins, {2});
    // f_executa_direto returns error text instead of failing the test, so a non-empty result means
    // the duplicate (1, 7, 2) row was rejected.
    EXPECT_NE(f_executa_direto(ins, {2}), "");
}

// cdate is used inside SQL in both dialects, and bound QDateTime values must be read back the same
// way: rs.data formats them as dd/mm/yyyy hh:mm:ss.
TEST_P(Criacao, DatasEHorasGuardadasSaemComoNaTela) {
    sql("insert into tb_contato (tb_cliente_codigo, tb_contato_dthorai, tb_contato_dthoraf) values (1, "
        "cdate('20/03/2008 14:30:00'), cdate('20/03/2008 15:00:00'))");
    executa_sql(
        "insert into tb_cliente (tb_cliente_codigo, tb_cliente_numero, tb_cliente_ligardia) values (1, ?, ?)",
        "t", {"1234567890", QDateTime(QDate(2008, 3, 21), QTime(9, 0))});
    // The comparison against 14:00 only matches if the stored value orders as a date-time, so
    // 14:30 must come after 14:00.
    RecordSet rs = consulta_sql("select tb_contato_dthorai from tb_contato where tb_contato_dthorai > "
                                "cdate('20/03/2008 14:00:00')");
    EXPECT_EQ(rs.data(0), "20/03/2008 14:30:00");
    rs = consulta_sql("select tb_cliente_numero, tb_cliente_ligardia from tb_cliente");
    EXPECT_EQ(rs.texto(0), "1234567890");
    EXPECT_EQ(rs.data(1), "21/03/2008 09:00:00");
}

INSTANCIA_DIALETOS(Criacao);

class CriarBase : public AmbienteTeste {};

// Creates a base through the command line in a fresh subdirectory, opens it as an "access" session
// to prove it is a complete schema, then checks that a second run on the same path is refused.
TEST_F(CriarBase, LinhaDeComandoCriaABaseUmaVez) {
    const QString caminho = pasta() + "nova/quantra.mdb";
    QDir().mkpath(pasta() + "nova");
    EXPECT_EQ(executa_linha_comando({"quantara", "--criar-base", caminho}), 0);
    ASSERT_TRUE(QFile::exists(caminho));
    sessao().base = "access";
    sessao().ender_nome_db = caminho;
    abre_conexao();
    ASSERT_EQ(sessao().conectado, "sim");
    EXPECT_EQ(f_contador_atualizacao(), 28);
    EXPECT_EQ(conta_sql("select count(*) from tb_menu"), 31);
    fecha_conexao();
    // Uma base existente nunca é recriada por cima.
    EXPECT_EQ(executa_linha_comando({"quantara", "--criar-base", caminho}), 1);
}

// Without the quantara.conf configuration file, creation must fail with exit code 1 and leave no
// file behind.
TEST_F(CriarBase, SemSenhaInicialNaoCriaNada) {
    QFile::remove(pasta() + "quantara.conf");
    const QString caminho = pasta() + "quantra.mdb";
    EXPECT_EQ(executa_linha_comando({"quantara", "--criar-base", caminho}), 1);
    EXPECT_FALSE(QFile::exists(caminho));
}

// Só um arquivo novo (ou vazio) vira base; nada que já existia é tocado nem apagado, e
// argumentos a mais, vazios ou desconhecidos são erro de uso.
TEST_F(CriarBase, RecusaOQueNaoEArquivoNovoSemTocarEmNada) {
    // Builds one of each thing creation must refuse: a directory, a FIFO, a character device, a
    // plain text file, an existing base and a symlink pointing to the text file.
    QDir(pasta()).mkdir("pasta");
    ::mkfifo(QFile::encodeName(pasta() + "fila").constData(), 0600);
    // mknod of a character device normally needs privileges, so it may fail; the device case is
    // then skipped rather than failing the test.
    const bool dispositivo =
        ::mknod(QFile::encodeName(pasta() + "nulo").constData(), S_IFCHR | 0666, makedev(1, 3)) == 0;
    QFile texto(pasta() + "notas.txt");
    ASSERT_TRUE(texto.open(QIODevice::WriteOnly));
    texto.write("anotações que não são uma base\n");
    texto.close();
    // base.mdb is created successfully here so that it exists as a real base for the refusal case
    // below.
    ASSERT_EQ(executa_linha_comando({"quantara", "--criar-base", pasta() + "base.mdb"}), 0);
    QFile::link(pasta() + "notas.txt", pasta() + "atalho.mdb");
    const struct {
        QStringList argumentos;
        int saida;
    } casos[] = {
        {{pasta() + "pasta"}, 1},
        {{pasta() + "fila"}, 1},
        {{pasta() + "notas.txt"}, 1},
        {{pasta() + "atalho.mdb"}, 1},
        {{pasta() + "base.mdb"}, 1},
        {{pasta() + "falta/quantra.mdb"}, 1},
        {{""}, 2},
        {{"--criar-base"}, 2},
        {{pasta() + "nova.mdb", "extra"}, 2},
        {{"--sim", pasta() + "nova.mdb"}, 2},
    };
    // Snapshot of every entry in the test folder, hidden and system ones included, as
    // name|size|isFile sorted by name; comparing it before and after each call detects any entry
    // created, removed, resized or changed in kind.
    const auto estado = [this] {
        QStringList l;
        for (const QFileInfo& f : QDir(pasta()).entryInfoList(
                 QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name))
            l << f.fileName() + "|" + QString::number(f.size()) + "|" + QString::number(f.isFile());
        return l;
    };
    const QStringList antes = estado();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.argumentos.join(' ').toStdString());
        EXPECT_EQ(executa_linha_comando(QStringList{"quantara", "--criar-base"} + c.argumentos), c.saida);
        EXPECT_EQ(estado(), antes);
    }
    // The device is kept out of the snapshot loop and checked on its own: the call must be
    // refused, and stat must still report a character device afterwards.
    if (dispositivo) {
        EXPECT_EQ(executa_linha_comando({"quantara", "--criar-base", pasta() + "nulo"}), 1);
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(pasta() + "nulo").constData(), &st), 0);
        EXPECT_TRUE(S_ISCHR(st.st_mode));
    }
    // For the {"--criar-base"} case the option text itself must not have been taken as a path and
    // created in the current directory.
    EXPECT_FALSE(QFile::exists("--criar-base"));
    // The snapshot only compares sizes, so the content is read back to prove the text file was not
    // rewritten with bytes of the same length.
    QFile t(pasta() + "notas.txt");
    ASSERT_TRUE(t.open(QIODevice::ReadOnly));
    EXPECT_EQ(t.readAll(), "anotações que não são uma base\n");
}
} // namespace
