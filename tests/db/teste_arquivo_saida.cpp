// Arquivos gerados: recusa dos arquivos do programa e do que não é arquivo comum, e o arquivo
// que só aparece inteiro (disco cheio e pasta só de leitura num tmpfs do próprio teste).
#include "base/globais.h"
#include "base/arquivo_saida.h"
#include "base/configuracao.h"
#include "db/conexao.h"
#include "suporte/ambiente_teste.h"
#include "suporte/disco_teste.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <sys/stat.h>

namespace {
// Fixture for output-file tests. Each test starts with an empty SQLite base whose table t holds
// one row, an ini file that the session points to, and an old error text file, so the refusal
// cases have real program files that must survive.
class ArquivoSaidaTeste : public AmbienteTeste {
  protected:
    // An ASSERT that fails inside SetUp makes gtest skip the test body, so no test runs without an
    // open connection.
    void SetUp() override {
        AmbienteTeste::SetUp();
        abre_sqlite_vazio();
        ASSERT_EQ(sessao().conectado, "sim");
        sql("create table t (a integer)");
        sql("insert into t values (1)");
        // Pointing the session at this ini makes it one of the program's own files, which the
        // refusal test expects to be turned down.
        sessao().arquivo_ini = pasta() + "quantra.ini";
        escreve(pasta() + "quantra.ini", "access\r\nquantra.mdb\r\n");
        // This file exists before the test so that its refusal case covers a real file that must
        // stay unchanged.
        escreve(pasta() + "_erro_tabela_bloqueada.txt", "erro antigo\n");
    }
    // ASSERT_TRUE inside a void helper returns only from the helper: a failed open records a fatal
    // failure, but the caller keeps going.
    static void escreve(const QString& caminho, const QByteArray& dados) {
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(dados);
    }
    // Gives the SHA-256 of the whole file, or an empty array if it can't be opened, so a
    // before/after comparison also catches a file that appears or vanishes.
    static QByteArray resumo(const QString& caminho) {
        QFile f(caminho);
        if (!f.open(QIODevice::ReadOnly)) return {};
        return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
    }
    // Lists hidden entries too, without . and .., sorted by name, so any leftover file makes the
    // before and after lists differ.
    QStringList conteudo_da_pasta(const QString& pasta) {
        return QDir(pasta).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }
};

// Each case pairs a path with a fragment that the refusal message must contain, and both
// f_recusa_saida and grava_arquivo_inteiro are checked. Afterwards the hashes, the folder listing
// and the row count prove that no refused call wrote anything.
TEST_F(ArquivoSaidaTeste, RecusaOsArquivosDoProgramaEOQueNaoEArquivoComum) {
    QDir(pasta()).mkdir("sub");
    QDir(pasta()).mkdir("pasta");
    // A link to the database file must be refused as the program's own file, so the check has to
    // look at the link's target.
    QFile::link(pasta() + "quantra.mdb", pasta() + "atalho.pdf");
    // A dangling link has its own message, not the "own file" one.
    QFile::link(pasta() + "nao_existe", pasta() + "quebrado.pdf");
    // A relative path through sub/.. reaches the database file by another spelling and must still
    // be recognised.
    const QString relativo = QDir::current().relativeFilePath(pasta() + "sub/../quantra.mdb");
    const struct {
        QString caminho;
        const char* motivo;
    } casos[] = {
        {pasta() + "quantra.mdb", "do próprio programa"},
        {relativo, "do próprio programa"},
        {pasta() + "atalho.pdf", "do próprio programa"},
        {pasta() + "quantra.mdb-wal", "do próprio programa"},
        {pasta() + "quantra.mdb-journal", "do próprio programa"},
        {pasta() + "quantra.ini", "do próprio programa"},
        {pasta() + "sub/../quantara.conf", "do próprio programa"},
        {pasta() + "_erro_tabela_bloqueada.txt", "do próprio programa"},
        {pasta() + "pasta", "é uma pasta"},
        {"/dev/null", "não é um arquivo comum"},
        {pasta() + "quebrado.pdf", "atalho para um arquivo que não existe"},
        {pasta() + "falta/a.pdf", "Pasta do arquivo não encontrada"},
        {"", "não informado"},
    };
    // Hashes are taken before the loop, so the checks after it show that neither call changed
    // these files.
    const QByteArray base = resumo(pasta() + "quantra.mdb"), ini = resumo(pasta() + "quantra.ini");
    const QStringList antes = conteudo_da_pasta(pasta());
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caminho.toStdString());
        EXPECT_TRUE(f_recusa_saida(c.caminho).contains(QString::fromUtf8(c.motivo)))
            << f_recusa_saida(c.caminho).toStdString();
        EXPECT_TRUE(grava_arquivo_inteiro(c.caminho, "lixo").contains(QString::fromUtf8(c.motivo)));
    }
    EXPECT_EQ(resumo(pasta() + "quantra.mdb"), base);
    EXPECT_EQ(resumo(pasta() + "quantra.ini"), ini);
    EXPECT_EQ(conteudo_da_pasta(pasta()), antes);
    // The table still has its single row, so the database stayed readable after every refused
    // write over it.
    EXPECT_EQ(conta_sql("select count(*) from t"), 1);
    // /dev/null must still be a character device, meaning no refused write replaced it with a
    // regular file.
    struct stat st {};
    ASSERT_EQ(::stat("/dev/null", &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode));
}

// O arquivo antigo fica intacto até a troca, que guarda as permissões dele; nada sobra ao lado.
TEST_F(ArquivoSaidaTeste, ArquivoAntigoIntactoAteATroca) {
    const QString alvo = pasta() + "relatorio.html";
    escreve(alvo, "versão antiga");
    // Mode 0640 is set so that the check after troca can confirm the replaced file kept it.
    QFile::setPermissions(alvo, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup);
    ArquivoSaida s(alvo);
    ASSERT_EQ(s.abre(), "");
    s.dispositivo()->write(QByteArray(300000, 'n'));
    // After termina the new data is complete, but the target still holds the old text, as checked
    // next; only troca swaps it in.
    ASSERT_EQ(s.termina(), "");
    QFile antigo(alvo);
    ASSERT_TRUE(antigo.open(QIODevice::ReadOnly));
    EXPECT_EQ(antigo.readAll(), "versão antiga");
    ASSERT_EQ(s.troca(), "");
    EXPECT_EQ(QFileInfo(alvo).size(), 300000);
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(alvo).constData(), &st), 0);
    // The 0777 mask keeps only the permission bits, which must equal the 0640 set before the swap.
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    // Desistir antes da troca não deixa o temporário nem mexe no arquivo.
    {
        // d is destroyed without termina or troca; the test expects the temporary to be discarded
        // and the target left at 300000 bytes.
        ArquivoSaida d(alvo);
        ASSERT_EQ(d.abre(), "");
        d.dispositivo()->write("novo");
    }
    EXPECT_EQ(QFileInfo(alvo).size(), 300000);
    // Exactly one name containing "relatorio" is left, the target itself, with no temporary beside
    // it from either writer.
    EXPECT_EQ(conteudo_da_pasta(pasta()).filter("relatorio").size(), 1);
}

TEST_F(ArquivoSaidaTeste, DiscoCheioEPastaSoDeLeitura) {
    PastaMontada cheia(pasta() + "cheia", PastaMontada::Tipo::Cheia);
    // Without a mountable test folder the test is skipped. Once the full one has mounted, the
    // read-only one is required.
    if (!cheia.montada()) GTEST_SKIP() << cheia.motivo().toStdString();
    PastaMontada leitura(pasta() + "leitura", PastaMontada::Tipo::SoLeitura);
    ASSERT_TRUE(leitura.montada()) << leitura.motivo().toStdString();
    const QStringList cheia_antes = conteudo_da_pasta(cheia.caminho());
    // 200000 bytes into a full filesystem must fail with the "disco cheio: " prefix and leave the
    // listing unchanged, so no partial file remains.
    const QString e = grava_arquivo_inteiro(cheia.caminho() + "/boletos.pdf", QByteArray(200000, 'b'));
    EXPECT_TRUE(e.startsWith("disco cheio: ")) << e.toStdString();
    EXPECT_EQ(conteudo_da_pasta(cheia.caminho()), cheia_antes);
    // The read-only folder refuses even one byte, with its own prefix, and stays empty.
    const QString r = grava_arquivo_inteiro(leitura.caminho() + "/boletos.pdf", "x");
    EXPECT_TRUE(r.startsWith("pasta somente para leitura: ")) << r.toStdString();
    EXPECT_TRUE(conteudo_da_pasta(leitura.caminho()).isEmpty());
}

// quantara.conf guarda senhas: achado legível por outros, volta a ser só do dono.
TEST_F(ArquivoSaidaTeste, ConfiguracaoSoDoDono) {
    const QByteArray conf = QFile::encodeName(pasta() + "quantara.conf");
    // Each mode, including 0640 that only the group can read, must be brought back to 0600 by
    // protege_configuracao, which must report no error.
    for (const mode_t modo : {mode_t(0644), mode_t(0666), mode_t(0640)}) {
        ASSERT_EQ(::chmod(conf.constData(), modo), 0);
        EXPECT_EQ(protege_configuracao(), "");
        struct stat st {};
        ASSERT_EQ(::stat(conf.constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0600u) << modo;
    }
}
} // namespace
