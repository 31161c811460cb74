// Cópia de segurança e restauração, nos dois motores: cópia → mudança → restauração devolve os
// dados copiados; arquivos danificados e bases em uso são recusados sem mudar nada; destinos
// proibidos; cópia durante uma geração; SIGKILL no meio de uma cópia; linha de comando.
#include "base/globais.h"
#include "base/oferta_copia.h"
#include "db/conexao.h"
#include "db/conexao_arquivo.h"
#include "db/executa_sql.h"
#include "db/rotinas_sql.h"
#include "db/uso_base.h"
#include "schema/menu.h"
#include "suporte/ambiente_teste.h"
#include "suporte/kit_teste.h"
#include "tools/telas/QXFCopiaSeguranca.h"
#include "tools/copia_seguranca.h"
#include "tools/copia_seguranca_linha.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QThread>
#include <csignal>

namespace {
// Tabelas comparadas antes e depois (todas as colunas, linhas em ordem).
const char* const TABELAS[] = {"tb_cliente",      "tb03_conta",   "tb04_gconta",
                               "tb06_lancamento", "tb_parametro", "tb_usuario"};

class CopiaSeguranca : public BaseCompletaTeste {
  protected:
    bool pg() const { return GetParam() == "postgres"; }
    QString ext() const { return pg() ? ".dump" : ".mdb"; }

    // Retrato das tabelas: cada linha como texto, em ordem.
    QStringList retrato() {
        QStringList r;
        for (const char* t : TABELAS) {
            QSqlQuery q(conexao());
            EXPECT_TRUE(q.exec(QStringLiteral("select * from ") + t)) << q.lastError().text().toStdString();
            QStringList linhas;
            while (q.next()) {
                QStringList v;
                for (int i = 0; i < q.record().count(); ++i)
                    v << (q.isNull(i) ? QStringLiteral("<nulo>") : q.value(i).toString());
                linhas << v.join('|');
            }
            linhas.sort();
            r << QString::fromLatin1(t) + ": " + QString::number(linhas.size());
            r << linhas;
        }
        return r;
    }

    void clientes(int de, int n) {
        for (int i = de; i < de + n; ++i)
            comando_sql(
                "insert into tb_cliente (tb_cliente_codigo, tb_cliente_nome, tb_cliente_email) values "
                "(?, ?, ?)",
                {i, "CLIENTE " + QString::number(i), "c" + QString::number(i) + "@x.com.br"});
    }

    // Contas de 1 a n com regra diária, todas num grupo (a geração de março de 2006 grava 23 cada).
    void contas_diarias(int n) {
        Transacao t;
        ASSERT_TRUE(t.ativa());
        QSqlQuery c(conexao()), g(conexao());
        c.prepare(
            "insert into tb03_conta (tb01_codigo, tb03_codigo, tb03_nome, tb03_nome_completo, "
            "tb03_credito_debito, tb03_data_vencimento, tb03_vencimento, tb03_valor_fixo, "
            "tb03_gera_automatico, tb03_gera_pendente, tb03_cliente, tb03_tipo_conta, tb03_ativo, "
            "tb03_tipo_pagamento) values (1, ?, ?, 'obs', 'c', ?, 'Diario', 1000, '1', '1', 0, 'Cliente', "
            "'1', 1)");
        g.prepare("insert into tb04_gconta values (1, 'Mensais', ?)");
        const QVariant data = pg() ? QVariant(QDate(2006, 1, 10)) : QVariant("2006-01-10");
        for (int i = 1; i <= n; ++i) {
            c.addBindValue(i);
            c.addBindValue("c" + QString::number(i));
            c.addBindValue(data);
            ASSERT_TRUE(c.exec()) << c.lastError().text().toStdString();
            g.addBindValue(i);
            ASSERT_TRUE(g.exec());
        }
        ASSERT_TRUE(t.confirma());
    }

    // Arquivos da pasta do programa, para ver que nada sobrou nem sumiu.
    QStringList arquivos_da_pasta() const { return QDir(pasta()).entryList(QDir::Files | QDir::Hidden); }

    qint64 linhas_na_copia(const ResultadoCopia& r, const QString& tabela) {
        for (const auto& c : r.contagens)
            if (c.tabela == tabela) return c.linhas;
        return -2;
    }
};

TEST_P(CopiaSeguranca, CopiaMudancaERestauracaoDevolvemExatamenteOsDadosCopiados) {
    clientes(1, 40);
    contas_diarias(3);
    const QStringList antes = retrato();
    const QString copia = pasta() + "copia" + ext();

    const ResultadoCopia r = faz_copia_seguranca(copia);
    ASSERT_EQ(r.erro, "");
    EXPECT_EQ(r.arquivo, copia);
    EXPECT_EQ(r.tamanho, QFileInfo(copia).size());
    EXPECT_GT(r.tamanho, 0);
    EXPECT_EQ(r.versao, 28);
    EXPECT_EQ(linhas_na_copia(r, "tb_cliente"), 40);
    EXPECT_EQ(linhas_na_copia(r, "tb03_conta"), 3);
    EXPECT_EQ(linhas_na_copia(r, "tb06_lancamento"), 0);
    const QStringList resumo = f_resumo_copia(r);
    EXPECT_TRUE(resumo.contains("  clientes (tb_cliente): 40 linha(s)")) << resumo.join('\n').toStdString();
    // A cópia só pode ser lida pelo dono.
    EXPECT_EQ(QFileInfo(copia).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup),
              QFileDevice::Permissions{});

    // Mudanças de todo tipo depois da cópia.
    clientes(100, 5);
    comando_sql("delete from tb_cliente where tb_cliente_codigo < 10");
    comando_sql("update tb03_conta set tb03_nome = 'mudou'");
    comando_sql(
        "update tb_parametro set tb_parametro_opcao = '99' where tb_parametro_nome = '_configuracoes' "
        "and tb_parametro_seq = 7");
    const QStringList mudado = retrato();
    ASSERT_NE(mudado, antes);

    const ResultadoRestauracao rr = restaura_copia_seguranca(copia);
    ASSERT_EQ(rr.erro, "");
    EXPECT_EQ(rr.versao, 28);
    ASSERT_EQ(sessao().conectado, "sim"); // a conexão principal voltou
    EXPECT_EQ(retrato(), antes);
    // A base substituída ficou guardada, com as mudanças.
    ASSERT_FALSE(rr.anterior.isEmpty());
    ASSERT_TRUE(QFileInfo(rr.anterior).isFile());
    if (!pg()) {
        QSqlDatabase d = f_abre_arquivo_sqlite("anterior", rr.anterior);
        ASSERT_TRUE(d.isOpen());
        QSqlQuery q(d);
        ASSERT_TRUE(q.exec("select count(*) from tb_cliente") && q.next());
        EXPECT_EQ(q.value(0).toInt(), 36);
        q = QSqlQuery();
        d = QSqlDatabase();
        remove_conexao("anterior");
    } else {
        // A cópia da base substituída restaura as mudanças.
        ASSERT_EQ(restaura_copia_seguranca(rr.anterior).erro, "");
        EXPECT_EQ(retrato(), mudado);
    }
    // Nenhum arquivo provisório ficou para trás.
    for (const QString& a : arquivos_da_pasta())
        EXPECT_FALSE(a.contains(".parcial-")) << a.toStdString();
}

TEST_P(CopiaSeguranca, RestauracaoDeArquivoDanificadoOuAlheioRecusaSemMudarNada) {
    clientes(1, 30);
    const QString copia = pasta() + "boa" + ext();
    ASSERT_EQ(faz_copia_seguranca(copia).erro, "");
    clientes(200, 3);
    QFile boa(copia);
    ASSERT_TRUE(boa.open(QIODevice::ReadOnly));
    const QByteArray bytes = boa.readAll();
    boa.close();

    // Estragos onde o formato os percebe: no SQLite, o cabeçalho da segunda página; no pg_dump,
    // os dados comprimidos do fim do arquivo.
    QByteArray estragada = bytes;
    const int pagina = pg() ? 0 : (uchar(bytes[16]) << 8 | uchar(bytes[17]));
    const int inicio = pg() ? int(bytes.size()) - 80 : pagina;
    for (int i = inicio; i < inicio + 64; ++i)
        estragada[i] = char(estragada[i] ^ 0x5a);
    // Uma base SQLite de outro programa (sem a versão do esquema).
    const QString alheia = pasta() + "alheia.db";
    {
        QFile::remove(alheia);
        QSqlDatabase d = QSqlDatabase::addDatabase("QSQLITE", "alheia");
        d.setDatabaseName(alheia);
        ASSERT_TRUE(d.open());
        QSqlQuery(d).exec("create table notas (x integer)");
        QSqlQuery(d).exec("insert into notas values (1)");
        d.close();
    }
    QSqlDatabase::removeDatabase("alheia");
    QDir().mkpath(pasta() + "uma_pasta");

    struct Caso {
        const char* nome;
        QByteArray conteudo; // vazio com escreve=false: o caminho não é criado
        bool escreve;
    };
    const Caso casos[] = {
        {"cortada", bytes.left(bytes.size() / 2), true},
        {"estragada", estragada, true},
        {"vazia", QByteArray(), true},
        {"texto", QByteArray("isto não é uma cópia\n"), true},
        {"inexistente", QByteArray(), false},
    };
    const QStringList antes = retrato();
    const QStringList arquivos = arquivos_da_pasta();
    QStringList caminhos;
    for (const Caso& c : casos) {
        const QString caminho = pasta() + "caso-" + c.nome + ext();
        if (c.escreve) {
            QFile f(caminho);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.conteudo);
        }
        caminhos << caminho;
    }
    caminhos << alheia << pasta() + "uma_pasta"
             << "";
    if (!pg()) caminhos << sessao().ender_nome_db; // a própria base
    const QStringList depois_de_criar = arquivos_da_pasta();
    for (const QString& caminho : caminhos) {
        const ResultadoRestauracao r = restaura_copia_seguranca(caminho);
        EXPECT_TRUE(r.erro.startsWith("Restauração recusada: ")) << caminho.toStdString();
        EXPECT_TRUE(r.erro.endsWith("A base não foi alterada.")) << r.erro.toStdString();
        EXPECT_TRUE(r.anterior.isEmpty());
        EXPECT_EQ(sessao().conectado, "sim");
        EXPECT_EQ(retrato(), antes) << caminho.toStdString();
        // Nem cópia datada nem arquivo provisório.
        EXPECT_EQ(arquivos_da_pasta(), depois_de_criar) << r.erro.toStdString();
    }
    EXPECT_TRUE(arquivos.size() <= depois_de_criar.size());
}

TEST_P(CopiaSeguranca, RestauracaoRecusadaComABaseAbertaEmOutraCopiaDoPrograma) {
    clientes(1, 5);
    const QString copia = pasta() + "copia" + ext();
    ASSERT_EQ(faz_copia_seguranca(copia).erro, "");
    clientes(50, 5);
    const QStringList antes = retrato();
    {
        // Outra cópia do programa com a base aberta.
        TravaUsoBase outra_sqlite;
        const QString nome = "outra_copia";
        if (pg())
            ASSERT_EQ(f_abre_conexao_nomeada(nome), "");
        else
            ASSERT_TRUE(outra_sqlite.toma(sessao().ender_nome_db, false));
        const ResultadoRestauracao r = restaura_copia_seguranca(copia);
        EXPECT_TRUE(r.erro.contains("a base está aberta em outra cópia do programa")) << r.erro.toStdString();
        EXPECT_EQ(retrato(), antes);
        remove_conexao(nome);
    }
    // Fechada a outra cópia, a restauração vai.
    ASSERT_EQ(restaura_copia_seguranca(copia).erro, "");
    EXPECT_EQ(conta_sql("select count(*) from tb_cliente"), 5);
}

TEST_P(CopiaSeguranca, RestauracaoRecusadaEnquantoOProgramaEstaAbertoNaBase) {
    clientes(1, 5);
    const QString copia = pasta() + "copia" + ext();
    ASSERT_EQ(faz_copia_seguranca(copia).erro, "");
    clientes(50, 5);
    grava_ini_da_base();
    fecha_conexao();
    // O programa de verdade, com a janela de login aberta (sem tela).
    auto programa = inicia_programa({});
    const auto base_em_uso = [this] {
        if (!pg()) {
            TravaUsoBase t;
            return !t.toma(sessao().ender_nome_db, true);
        }
        if (f_abre_conexao_nomeada("sonda") != "") return false;
        QSqlQuery q(QSqlDatabase::database("sonda", false));
        const bool outra =
            q.exec("select count(*) from pg_stat_activity where datname = current_database() and "
                   "pid <> pg_backend_pid() and backend_type = 'client backend'") &&
            q.next() && q.value(0).toInt() > 0;
        q = QSqlQuery();
        remove_conexao("sonda");
        return outra;
    };
    for (int i = 0; i < 300 && !base_em_uso() && programa->state() == QProcess::Running; ++i)
        programa->waitForFinished(100);
    ASSERT_TRUE(base_em_uso()) << programa->readAllStandardError().toStdString();
    const ResultadoRestauracao r = restaura_copia_seguranca(copia);
    EXPECT_TRUE(r.erro.contains("a base está aberta em outra cópia do programa")) << r.erro.toStdString();
    programa->kill();
    programa->waitForFinished(30000);
    for (int i = 0; i < 100 && base_em_uso(); ++i)
        QThread::msleep(100); // o servidor encerra a sessão do programa morto
    abre_conexao();
    EXPECT_EQ(conta_sql("select count(*) from tb_cliente"), 10);
    EXPECT_EQ(restaura_copia_seguranca(copia).erro, "");
    EXPECT_EQ(conta_sql("select count(*) from tb_cliente"), 5);
}

TEST_P(CopiaSeguranca, DestinoQueEArquivoDoProgramaOuNaoEArquivoComumERecusado) {
    clientes(1, 3);
    QFile ini(sessao().arquivo_ini);
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("access\r\n");
    ini.close();
    QDir().mkpath(pasta() + "pasta");
    QFile::link(sessao().ender_nome_db, pasta() + "atalho.mdb");
    struct Caso {
        QString destino;
        const char* motivo;
    };
    QList<Caso> casos = {
        {sessao().arquivo_ini, "do próprio programa"},
        {pasta() + "quantara.conf", "do próprio programa"},
        {pasta() + "_erro_tabela_bloqueada.txt", "do próprio programa"},
        {QCoreApplication::applicationFilePath(), "do próprio programa"},
        {pasta() + "pasta", "é uma pasta"},
        {"/dev/null", "não é um arquivo comum"},
        {pasta() + "nao_existe/copia", "não encontrada"},
        {"", "Informe o arquivo"},
    };
    if (!pg()) {
        casos << Caso{sessao().ender_nome_db, "própria base"}
              << Caso{sessao().ender_nome_db + "-wal", "do próprio programa"}
              << Caso{pasta() + "atalho.mdb", "própria base"}
              << Caso{pasta() + "pasta/../quantra.mdb", "própria base"};
    }
    const QByteArray base_antes = pg() ? QByteArray() : [] {
        QFile f(sessao().ender_nome_db);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    const QByteArray conf_antes = [this] {
        QFile f(pasta() + "quantara.conf");
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    for (const Caso& c : casos) {
        const ResultadoCopia r = faz_copia_seguranca(c.destino);
        EXPECT_TRUE(r.erro.contains(QString::fromUtf8(c.motivo)))
            << c.destino.toStdString() << ": " << r.erro.toStdString();
    }
    EXPECT_EQ(conta_sql("select count(*) from tb_cliente"), 3);
    if (!pg()) {
        QFile f(sessao().ender_nome_db);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), base_antes);
    }
    QFile conf(pasta() + "quantara.conf");
    ASSERT_TRUE(conf.open(QIODevice::ReadOnly));
    EXPECT_EQ(conf.readAll(), conf_antes);
    EXPECT_FALSE(QFileInfo::exists(pasta() + "_erro_tabela_bloqueada.txt"));
    EXPECT_EQ(QFileInfo(sessao().arquivo_ini).size(), 8);
}

TEST_P(CopiaSeguranca, CopiaFeitaDuranteUmaGeracaoEConsistente) {
    const int n = 2000; // 23 dias úteis em março de 2006: 46.000 lançamentos numa transação
    contas_diarias(n);
    grava_ini_da_base();
    auto filho = inicia_programa({"--gerar", "03/2006"});
    // Espera a geração passar de um décimo das contas, com a transação aberta.
    static const QRegularExpression andamento("Processando (\\d+) de (\\d+)");
    QString saida;
    int passo = 0;
    while (passo < n / 10 && filho->state() == QProcess::Running) {
        filho->waitForReadyRead(1000);
        saida += filho->readAllStandardOutput();
        for (auto it = andamento.globalMatch(saida); it.hasNext();)
            passo = it.next().captured(1).toInt();
    }
    ASSERT_GE(passo, n / 10) << saida.toStdString();
    QStringList copias;
    QList<qint64> contadas;
    const auto copia = [&] {
        const QString c = pasta() + "durante-" + QString::number(copias.size()) + ext();
        const ResultadoCopia r = faz_copia_seguranca(c);
        ASSERT_EQ(r.erro, "");
        copias << c;
        contadas << linhas_na_copia(r, "tb06_lancamento");
    };
    // Algumas cópias com a geração em curso e uma depois do fim.
    for (int i = 0; i < 3 && (i == 0 || filho->state() == QProcess::Running); ++i) {
        copia();
        filho->waitForFinished(300);
    }
    // A geração pode ter acabado durante uma das esperas curtas acima.
    if (filho->state() != QProcess::NotRunning) ASSERT_TRUE(filho->waitForFinished(300000));
    ASSERT_EQ(filho->exitStatus(), QProcess::NormalExit);
    ASSERT_EQ(filho->exitCode(), 0) << filho->readAllStandardError().toStdString();
    const int total = n * 23;
    ASSERT_EQ(conta_sql("select count(*) from tb06_lancamento"), total);
    copia();
    // Cada cópia tem a geração inteira ou nada dela, e a restauração devolve o que a cópia contou.
    for (int i = 0; i < copias.size(); ++i) {
        EXPECT_TRUE(contadas[i] == 0 || contadas[i] == total) << contadas[i];
        ASSERT_EQ(restaura_copia_seguranca(copias[i]).erro, "");
        EXPECT_EQ(conta_sql("select count(*) from tb06_lancamento"), contadas[i]);
        EXPECT_EQ(conta_sql("select count(*) from tb03_conta"), n);
    }
    EXPECT_EQ(contadas.first(), 0);
    EXPECT_EQ(contadas.last(), total);
}

TEST_P(CopiaSeguranca, MortaNoMeioDaCopiaNaoDeixaArquivoPelaMetadeComONomeFinal) {
    // Base de alguns megabytes, para a cópia levar algum tempo.
    {
        Transacao t;
        ASSERT_TRUE(t.ativa());
        QSqlQuery q(conexao());
        q.prepare("insert into tb_parametro (tb_ccustog_nome, tb_parametro_nome, tb_parametro_tipo, "
                  "tb_parametro_seq, tb_parametro_opcao) values ('_teste', 'volume', ?, ?, ?)");
        for (int i = 0; i < 40000; ++i) {
            q.addBindValue(i / 20000); // seq é smallint
            q.addBindValue(i % 20000);
            q.addBindValue(QString("texto do registro %1 ").arg(i).repeated(4));
            ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
        }
        ASSERT_TRUE(t.confirma());
    }
    grava_ini_da_base();
    const QString destino = pasta() + "morta" + ext();
    const QString parcial = "." + QFileInfo(destino).fileName() + ".parcial-*";
    int no_meio = 0;
    for (int rodada = 0; rodada < 3; ++rodada) {
        QFile::remove(destino);
        auto filho = inicia_programa({"--backup", destino});
        // Morto assim que o arquivo provisório aparece: a cópia está sendo escrita.
        const QString deste =
            "." + QFileInfo(destino).fileName() + ".parcial-" + QString::number(filho->processId()) + "-*";
        while (filho->state() == QProcess::Running &&
               QDir(pasta()).entryList({deste}, QDir::Files | QDir::Hidden).isEmpty())
            QThread::usleep(200);
        ::kill(static_cast<pid_t>(filho->processId()), SIGKILL);
        filho->waitForFinished(30000);
        if (!QFileInfo::exists(destino)) {
            ++no_meio;
            continue;
        }
        // Com o nome final, só uma cópia inteira e conferida: restaura sem erro.
        ASSERT_EQ(restaura_copia_seguranca(destino).erro, "") << rodada;
        EXPECT_EQ(conta_sql("select count(*) from tb_parametro where tb_ccustog_nome = '_teste'"), 40000);
    }
    EXPECT_GT(no_meio, 0);
    // Uma cópia até o fim, sem morte, fica completa.
    QFile::remove(destino);
    auto filho = inicia_programa({"--backup", destino});
    ASSERT_TRUE(filho->waitForFinished(120000));
    EXPECT_EQ(filho->exitCode(), 0) << filho->readAllStandardError().toStdString();
    EXPECT_TRUE(QFileInfo(destino).isFile());
    // Os provisórios dos programas mortos foram apagados pela cópia seguinte.
    EXPECT_EQ(QDir(pasta()).entryList({parcial}, QDir::Files | QDir::Hidden), QStringList{});
}

struct CasoLinha {
    QStringList argumentos;
    int codigo;
    const char* texto; // na saída ou no erro
};

TEST_P(CopiaSeguranca, LinhaDeComandoSaiComZeroUmOuDois) {
    clientes(1, 7);
    grava_ini_da_base();
    QDir().mkpath(pasta() + "pasta");
    QFile lixo(pasta() + "lixo" + ext());
    ASSERT_TRUE(lixo.open(QIODevice::WriteOnly));
    lixo.write("lixo");
    lixo.close();
    const QString copia = pasta() + "linha" + ext();
    const CasoLinha casos[] = {
        {{"--backup"}, 2, "Uso: quantara --backup ARQUIVO"},
        {{"--backup", ""}, 2, "Uso: quantara --backup ARQUIVO"},
        {{"--backup", "a", "b"}, 2, "Uso: quantara --backup ARQUIVO"},
        {{"--backup", "--sim"}, 2, "Uso: quantara --backup ARQUIVO"},
        {{"--backup", pasta() + "pasta"}, 1, "é uma pasta"},
        {{"--backup", pasta() + "quantra.ini"}, 1, "do próprio programa"},
        {{"--backup", copia}, 0, "clientes (tb_cliente): 7 linha(s)"},
        {{"--restaura"}, 2, "Uso: quantara --restaura ARQUIVO"},
        {{"--restaura", " "}, 2, "Uso: quantara --restaura ARQUIVO"},
        {{"--restaura", pasta() + "lixo" + ext()}, 1, "A base não foi alterada."},
        {{"--restaura", copia}, 0, "Base restaurada da cópia"},
        {{"--ajuda"}, 0, "--restaura ARQUIVO"},
    };
    for (const CasoLinha& c : casos) {
        // A restauração espera que ninguém (nem este teste) esteja com a base aberta.
        if (c.argumentos.first() == "--restaura") fecha_conexao();
        auto p = inicia_programa(c.argumentos);
        ASSERT_TRUE(p->waitForFinished(120000));
        const QString saida = p->readAllStandardOutput() + p->readAllStandardError();
        EXPECT_EQ(p->exitCode(), c.codigo) << c.argumentos.join(' ').toStdString() << "\n"
                                           << saida.toStdString();
        EXPECT_TRUE(saida.contains(QString::fromUtf8(c.texto))) << saida.toStdString();
        EXPECT_FALSE(saida.contains("password=")) << saida.toStdString();
        if (sessao().conectado != "sim") abre_conexao();
    }
    EXPECT_EQ(conta_sql("select count(*) from tb_cliente"), 7);
    EXPECT_TRUE(QFileInfo(copia).isFile());
}

TEST_P(CopiaSeguranca, OfertaAoSairFazACopiaVencidaEGuardaSoAsUltimas) {
    const QString pasta_copias = pasta() + "copias/";
    grava_config_copia(ConfigCopia{pasta_copias, 7, 2});
    const ConfigCopia c = le_config_copia();
    EXPECT_EQ(c.pasta, pasta_copias);
    EXPECT_EQ(c.dias, 7);
    EXPECT_EQ(c.manter, 2);
    QDir().mkpath(pasta_copias);
    // Cópias antigas (o relógio do teste está em 20/03/2006) e um arquivo alheio que fica.
    for (const char* n :
         {"quantara-20060301-080000", "quantara-20060310-080000", "quantara-20060205-080000"}) {
        QFile f(pasta_copias + n + ext());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    QFile alheio(pasta_copias + "notas.txt");
    ASSERT_TRUE(alheio.open(QIODevice::WriteOnly));
    alheio.close();
    EXPECT_EQ(f_ultima_copia(c), QDateTime(QDate(2006, 3, 10), QTime(8, 0)));
    EXPECT_TRUE(f_copia_vencida(c, QDateTime(QDate(2006, 3, 20), QTime(10, 0))));
    EXPECT_FALSE(f_copia_vencida(c, QDateTime(QDate(2006, 3, 16), QTime(10, 0))));

    instala_oferta_copia(oferta_copia_ao_sair);
    dialogo_->respostas = {Resposta::Sim};
    oferece_copia_ao_sair();
    oferece_copia_ao_sair(); // a janela e a tela menu chamam as duas: uma pergunta só
    instala_oferta_copia({});
    ASSERT_EQ(dialogo_->textos().size(), 1);
    EXPECT_TRUE(dialogo_->textos()[0].contains("A última cópia de segurança da base é de 10/03/2006."))
        << dialogo_->textos()[0].toStdString();
    QStringList ficaram = QDir(pasta_copias).entryList(QDir::Files);
    EXPECT_EQ(ficaram, (QStringList{"notas.txt", "quantara-20060310-080000" + ext(),
                                    "quantara-20060320-100000" + ext()}));
    // A cópia nova é uma cópia de verdade; com ela, nada mais é oferecido.
    ASSERT_EQ(restaura_copia_seguranca(pasta_copias + "quantara-20060320-100000" + ext()).erro, "");
    EXPECT_FALSE(f_copia_vencida(le_config_copia(), QDateTime(QDate(2006, 3, 21), QTime(10, 0))));
    // Dias 0: nunca oferece.
    EXPECT_FALSE(
        f_copia_vencida(ConfigCopia{pasta() + "vazia/", 0, 3}, QDateTime(QDate(2030, 1, 1), QTime())));
    // Nenhuma cópia ainda: oferece.
    EXPECT_TRUE(
        f_copia_vencida(ConfigCopia{pasta() + "vazia/", 1, 3}, QDateTime(QDate(2006, 1, 1), QTime())));
}

TEST_P(CopiaSeguranca, TelaFazACopiaRestauraEGuardaAConfiguracao) {
    clientes(1, 4);
    QXFCopiaSeguranca t;
    EXPECT_EQ(t.windowTitle(), "Cópia de segurança");
    const QString copia = pasta() + "tela" + ext();
    acha<QLineEdit>(t, "txt_arquivo_copia")->setText(copia);
    clica(t, "cmd_copiar");
    EXPECT_TRUE(dialogo_->textos().isEmpty()) << dialogo_->textos().join('\n').toStdString();
    EXPECT_TRUE(acha<QPlainTextEdit>(t, "lis_resultado")->toPlainText().contains("clientes (tb_cliente): 4"));
    clientes(10, 2);
    // Restaurar pergunta antes; "Não" não muda nada.
    acha<QLineEdit>(t, "txt_arquivo_restaura")->setText(copia);
    dialogo_->respostas = {Resposta::Nao};
    clica(t, "cmd_restaurar");
    EXPECT_EQ(conta_sql("select count(*) from tb_cliente"), 6);
    dialogo_->respostas = {Resposta::Sim};
    clica(t, "cmd_restaurar");
    EXPECT_EQ(conta_sql("select count(*) from tb_cliente"), 4);
    EXPECT_TRUE(dialogo_->ultimo_texto().startsWith("Base restaurada da cópia"))
        << dialogo_->ultimo_texto().toStdString();

    // Configuração: valores errados são recusados; os certos ficam na base.
    dialogo_->limpa();
    digita(acha<QLineEdit>(t, "txt_dias"), "x");
    clica(t, "cmd_salvar");
    EXPECT_EQ(dialogo_->textos(),
              QStringList{"Informe os dias como um número (0 para nunca oferecer a cópia)."});
    digita(acha<QLineEdit>(t, "txt_dias"), "3");
    digita(acha<QLineEdit>(t, "txt_manter"), "0");
    clica(t, "cmd_salvar");
    EXPECT_EQ(dialogo_->ultimo_texto(), "Informe quantas cópias guardar (1 ou mais).");
    digita(acha<QLineEdit>(t, "txt_manter"), "5");
    digita(acha<QLineEdit>(t, "txt_pasta"), pasta() + "minhas");
    clica(t, "cmd_salvar");
    const ConfigCopia c = le_config_copia();
    EXPECT_EQ(c.pasta, pasta() + "minhas/");
    EXPECT_EQ(c.dias, 3);
    EXPECT_EQ(c.manter, 5);
}

INSTANCIA_DIALETOS(CopiaSeguranca);

TEST(CopiaSegurancaPg, SenhaNuncaVaiNaLinhaDeComando) {
    struct Caso {
        const char* local;
        const char* conninfo;
        const char* senha;
    } casos[] = {
        {"host=127.0.0.1;port=5432;dbname=quantara;user=q;password=s3gr3do",
         "host='127.0.0.1' port='5432' dbname='quantara' user='q' connect_timeout=7", "s3gr3do"},
        {"host=db dbname=x user=u password=a:b\\c connect_timeout=3 sslmode=require",
         "host='db' dbname='x' user='u' connect_timeout='3' sslmode='require'", "a:b\\c"},
        {"dbname=it's", "dbname='it\\'s' connect_timeout=7", ""},
    };
    for (const Caso& c : casos) {
        const ConexaoPg p = f_conexao_pg(QString::fromUtf8(c.local));
        EXPECT_EQ(p.conninfo, QString::fromUtf8(c.conninfo));
        EXPECT_EQ(p.senha, QString::fromUtf8(c.senha));
        EXPECT_FALSE(p.conninfo.contains("password"));
    }
    EXPECT_EQ(f_linha_arquivo_senha("a:b\\c"), "*:*:*:*:a\\:b\\\\c");
}
} // namespace
