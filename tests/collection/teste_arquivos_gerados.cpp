// Arquivos gerados pela linha de comando: cada comando que grava um arquivo, diante da base
// viva, do quantra.ini, de uma pasta, de um dispositivo, de uma pasta só de leitura e de um disco
// cheio, sai com 1 e uma mensagem clara, sem gravar nada na base e sem deixar meio arquivo; e
// uma execução de boletos interrompida a qualquer momento não deixa reserva nem registro.
#include "base/globais.h"
#include "collection/base_boleto.h"
#include "suporte/disco_teste.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>
#include <csignal>
#include <functional>
#include <sys/stat.h>

namespace {
class ArquivosGerados : public BaseBoletoTeste {
  protected:
    void SetUp() override {
        BaseBoletoTeste::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        grava_ini_da_base();
        for (int i = 1; i <= 3; ++i)
            lancamento(QString("%1/03/2006").arg(i + 10), i, 10, 15000, "01/03/2006 08:00:00");
        // Um boleto impresso em março, ainda não enviado ao banco.
        comando_sql("insert into tb08_boleto (tb01_codigo, tb08_nosso_numero, tb06_data_vencimento, "
                    "tb06_sequencia, tb03_codigo, tb06_cliente, tb08_vezes_emitido, tb08_pago, "
                    "tb08_lin_digitavel, tb08_obs, tb08_nosso_numero_boleto, tb08_usuario) values "
                    "(1, 500, ?, 9, 10, 77, 0, 'nao', ?, '05/03/2006 10:00:00', '175-06030500-5', 'ana')",
                    {d("30/03/2006"), "34191.75009 60305.001234 51234.560000 1 32210000015000"});
    }
    // O que os comandos gravariam: boletos, pedidos atendidos, marcas de remessa e parâmetros.
    QString estado() {
        QStringList l;
        for (const QString& sql :
             {QStringLiteral(
                  "select tb08_nosso_numero, tb06_data_vencimento, tb08_usuario, tb08_vezes_emitido, "
                  "tb08_lin_digitavel, tb08_nosso_numero_boleto, tb08_remessa from tb08_boleto "
                  "order by 1, 2"),
              QStringLiteral(
                  "select tb06_data_vencimento, tb06_sequencia, tb06_ate_boleto from tb06_lancamento "
                  "order by 1, 2"),
              QStringLiteral("select * from tb_parametro order by 1, 2, 3")})
            for (const QVariantList& linha : linhas_sql(sql)) {
                QStringList c;
                for (const QVariant& v : linha)
                    c << v.toString();
                l << c.join('|');
            }
        return l.join('\n');
    }
    static QByteArray resumo(const QString& caminho) {
        QFile f(caminho);
        if (!f.open(QIODevice::ReadOnly)) return {};
        return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
    }
    static QStringList conteudo(const QString& pasta) {
        return QDir(pasta).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }
    struct Execucao {
        int saida = -1;
        QString erro;
    };
    Execucao roda(const QStringList& argumentos) {
        auto p = inicia_programa(argumentos);
        EXPECT_TRUE(p->waitForFinished(120000));
        return {p->exitCode(), QString::fromUtf8(p->readAllStandardError())};
    }
};

using Comando = std::function<QStringList(const QString& saida)>;

const struct {
    const char* nome;
    Comando argumentos;
} COMANDOS[] = {
    {"--boleto",
     [](const QString& s) -> QStringList {
         return {"--boleto", "10", "--vencimento", "25/12/2026", "--valor", "1.234,56", "--pdf", s};
     }},
    {"--solicitacoes",
     [](const QString& s) -> QStringList {
         return {"--solicitacoes", "01/03/2006", "31/03/2006", "--pdf", s};
     }},
    {"--relatorio --pdf",
     [](const QString& s) -> QStringList {
         return {"--relatorio", "extrato", "--de", "01/03/2006", "--ate", "31/03/2006", "--pdf", s};
     }},
    {"--relatorio --html",
     [](const QString& s) -> QStringList {
         return {"--relatorio", "extrato", "--de", "01/03/2006", "--ate", "31/03/2006", "--html", s};
     }},
    {"--remessa",
     [](const QString& s) -> QStringList {
         return {"--remessa", "01/03/2006", "31/03/2006", s};
     }},
};

TEST_P(ArquivosGerados, SaidaRecusadaOuQueFalhaNaoGravaNada) {
    PastaMontada cheia(pasta() + "cheia", PastaMontada::Tipo::Cheia);
    PastaMontada leitura(pasta() + "leitura", PastaMontada::Tipo::SoLeitura);
    QDir(pasta()).mkdir("pasta");
    struct Destino {
        QString nome, caminho, motivo;
        std::function<void()> confere;
    };
    const QByteArray ini = resumo(pasta() + "quantra.ini");
    const bool sqlite = GetParam() == "access";
    QList<Destino> destinos{
        {"quantra.ini", pasta() + "quantra.ini", "do próprio programa",
         [&] { EXPECT_EQ(resumo(pasta() + "quantra.ini"), ini); }},
        {"pasta", pasta() + "pasta", "é uma pasta",
         [&] { EXPECT_TRUE(conteudo(pasta() + "pasta").isEmpty()); }},
        {"dispositivo", "/dev/null", "não é um arquivo comum",
         [] {
             struct stat st {};
             ASSERT_EQ(::stat("/dev/null", &st), 0);
             EXPECT_TRUE(S_ISCHR(st.st_mode));
         }},
    };
    if (sqlite) {
        const QString relativo = QDir::current().relativeFilePath(pasta() + "pasta/../quantra.mdb");
        for (const QString& c : {pasta() + "quantra.mdb", relativo, pasta() + "quantra.mdb-wal"})
            destinos << Destino{"base " + c, c, "do próprio programa", [&] {
                                    // O conteúdo vem de estado(); o arquivo segue sendo a base.
                                    QFile f(pasta() + "quantra.mdb");
                                    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
                                    EXPECT_EQ(f.read(16), QByteArray("SQLite format 3\0", 16));
                                }};
    }
    if (leitura.montada() && cheia.montada()) {
        const QStringList antes_cheia = conteudo(cheia.caminho());
        destinos << Destino{"só de leitura", leitura.caminho() + "/saida", "pasta somente para leitura: ",
                            [&] { EXPECT_TRUE(conteudo(leitura.caminho()).isEmpty()); }}
                 << Destino{"disco cheio", cheia.caminho() + "/saida", "disco cheio: ", [&, antes_cheia] {
                                EXPECT_EQ(conteudo(cheia.caminho()), antes_cheia);
                            }};
    } else {
        ADD_FAILURE() << "sem os casos de disco: " << cheia.motivo().toStdString();
    }
    const QString antes = estado();
    const QStringList pasta_antes = conteudo(pasta());
    for (const auto& c : COMANDOS)
        for (const Destino& d : destinos) {
            SCOPED_TRACE(std::string(c.nome) + " -> " + d.nome.toStdString());
            const Execucao e = roda(c.argumentos(d.caminho));
            EXPECT_EQ(e.saida, 1) << e.erro.toStdString();
            EXPECT_TRUE(e.erro.contains(d.motivo)) << e.erro.toStdString();
            EXPECT_FALSE(e.erro.contains("Unknown error"));
            EXPECT_EQ(estado(), antes);
            d.confere();
        }
    // Nenhum temporário ficou na pasta do programa.
    QStringList depois = conteudo(pasta());
    depois.removeAll("quantra.mdb-wal");
    depois.removeAll("quantra.mdb-shm");
    QStringList esperado = pasta_antes;
    esperado.removeAll("quantra.mdb-wal");
    esperado.removeAll("quantra.mdb-shm");
    EXPECT_EQ(depois, esperado);
    // Os mesmos comandos com um caminho bom gravam (a tabela acima não passa por falta de dados).
    for (const auto& c : COMANDOS) {
        SCOPED_TRACE(c.nome);
        const QString caminho = pasta() + "ok/" + QString(c.nome).remove(' ').remove('-');
        QDir().mkpath(pasta() + "ok");
        const Execucao e = roda(c.argumentos(caminho));
        EXPECT_EQ(e.saida, 0) << e.erro.toStdString();
        EXPECT_GT(QFileInfo(caminho).size(), 0);
    }
}

// Interrompida a qualquer momento (kill -9), a execução das solicitações deixa tudo ou nada:
// nenhuma reserva, nenhum boleto registrado sem o PDF inteiro, pedidos ainda em aberto.
TEST_P(ArquivosGerados, ExecucaoInterrompidaNaoDeixaReserva) {
    for (int i = 4; i <= 40; ++i)
        lancamento(QString("%1/03/2006").arg(1 + i % 28), 100 + i, 10, 15000, "01/03/2006 08:00:00");
    const int pedidos = conta_sql("select count(*) from tb06_lancamento where tb06_ped_boleto is not null");
    const QString pdf = pasta() + "carne.pdf";
    int completas = 0;
    for (int tentativa = 0; tentativa < 10; ++tentativa) {
        SCOPED_TRACE(tentativa);
        auto p = inicia_programa({"--solicitacoes", "01/03/2006", "31/03/2006", "--pdf", pdf});
        QThread::msleep(100 + QRandomGenerator::global()->bounded(2500));
        ::kill(static_cast<pid_t>(p->processId()), SIGKILL);
        p->waitForFinished(60000);
        EXPECT_EQ(conta_sql("select count(*) from tb08_boleto where tb08_usuario = '*'"), 0);
        const int boletos = conta_sql("select count(*) from tb08_boleto where tb08_nosso_numero <> 500");
        const int atendidos =
            conta_sql("select count(*) from tb06_lancamento where tb06_ate_boleto is not null");
        if (boletos == 0) {
            EXPECT_EQ(atendidos, 0);
            EXPECT_FALSE(QFile::exists(pdf));
            continue;
        }
        // A execução chegou ao fim antes do sinal: tudo gravado, com o PDF; volta ao começo.
        ++completas;
        EXPECT_EQ(boletos, pedidos);
        EXPECT_EQ(atendidos, pedidos);
        EXPECT_TRUE(QFile::exists(pdf));
        comando_sql("delete from tb08_boleto where tb08_nosso_numero <> 500");
        comando_sql("update tb06_lancamento set tb06_ate_boleto = null");
        QFile::remove(pdf);
    }
    EXPECT_LT(completas, 10) << "nenhuma interrupção caiu no meio de uma execução";
}

INSTANCIA_DIALETOS(ArquivosGerados);
} // namespace
