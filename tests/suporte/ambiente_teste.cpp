#include "suporte/ambiente_teste.h"

#include "base/encerramento.h"
#include "base/globais.h"
#include "base/oferta_copia.h"
#include "schema/inicio.h"
#include "base/lancador.h"
#include "base/relogio.h"
#include "db/conexao.h"
#include "schema/criacao.h"
#include "ui/consulta_hook.h"

#include <QFile>
#include <QProcessEnvironment>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlError>
#include <QRegularExpression>
#include <QSqlQuery>

Resposta DialogoRoteirizado::caixa(const QString& titulo, const QString& texto, Icone icone, Botoes botoes) {
    chamadas.append({QStringLiteral("caixa"), titulo, texto, icone, botoes});
    if (botoes == Botoes::Ok) return Resposta::Ok;
    // Uma falha de banco sem resposta roteirizada termina, em vez de repetir para sempre.
    const Resposta padrao = titulo == QLatin1String("TORVIK") ? Resposta::Nao : resposta_padrao;
    Resposta r = respostas.isEmpty() ? padrao : respostas.takeFirst();
    if (botoes == Botoes::OkCancelar && r == Resposta::Sim) r = Resposta::Ok;
    return r;
}

QString DialogoRoteirizado::proxima_entrada() {
    return entradas.isEmpty() ? QString() : entradas.takeFirst();
}

QString DialogoRoteirizado::entrada(const QString& titulo, const QString& texto, const QString& padrao,
                                    bool* ok) {
    chamadas.append({QStringLiteral("entrada"), titulo, texto});
    const bool tem = !entradas.isEmpty();
    if (ok) *ok = tem;
    return tem ? proxima_entrada() : padrao;
}

QString DialogoRoteirizado::arquivo_abrir(const QString& titulo, const QString&, const QString&) {
    chamadas.append({QStringLiteral("arquivo_abrir"), titulo, {}});
    return proxima_entrada();
}

QString DialogoRoteirizado::arquivo_salvar(const QString& titulo, const QString&, const QString&) {
    chamadas.append({QStringLiteral("arquivo_salvar"), titulo, {}});
    return proxima_entrada();
}

QString DialogoRoteirizado::escolhe_pasta(const QString& titulo, const QString&) {
    chamadas.append({QStringLiteral("escolhe_pasta"), titulo, {}});
    return proxima_entrada();
}

unsigned DialogoRoteirizado::escolhe_cor(unsigned inicial, bool* ok) {
    chamadas.append({QStringLiteral("escolhe_cor"), {}, {}});
    const QString e = proxima_entrada();
    if (ok) *ok = !e.isEmpty();
    return e.isEmpty() ? inicial : e.toUInt(nullptr, 16);
}

void DialogoRoteirizado::texto_status(int painel, const QString& texto) {
    if (painel >= 0 && painel < 3) status[painel] = texto;
}

QStringList DialogoRoteirizado::textos() const {
    QStringList l;
    for (const auto& c : chamadas)
        if (c.tipo == QLatin1String("caixa")) l << c.texto;
    return l;
}

RelogioTeste::RelogioTeste(const QDateTime& inicio)
    : agora_(std::make_shared<QDateTime>(inicio)), passo_(std::make_shared<qint64>(0)) {
    auto agora = agora_;
    auto passo = passo_;
    instala_relogio([agora, passo] {
        const QDateTime r = *agora;
        *agora = agora->addMSecs(*passo);
        return r;
    });
    instala_pausa([agora](int ms) { *agora = agora->addMSecs(ms); });
}

RelogioTeste::~RelogioTeste() {
    instala_relogio({});
    instala_pausa({});
}

void AmbienteTeste::SetUp() {
    reinicia_globais();
    dir_ = std::make_unique<QTemporaryDir>();
    ASSERT_TRUE(dir_->isValid());
    sessao().pasta_programa = pasta();
    sessao().arquivo_ini = pasta() + "quantra.ini";
    sessao().ender_nome_db = pasta() + "quantra.mdb";
    g_suporte = QString::fromUtf8(SUPORTE_PADRAO);
    // Configurações locais de teste: senha inicial do supervisor e resumo barato.
    QFile conf(pasta() + "quantara.conf");
    conf.open(QIODevice::WriteOnly);
    conf.write("[supervisor]\nsenha_inicial=vrqmtzl\n[senha]\ncusto=minimo\n");
    conf.close();
    dialogo_ = std::make_shared<DialogoRoteirizado>();
    instala_dialogo(dialogo_);
    relogio_ = std::make_unique<RelogioTeste>(QDateTime(QDate(2006, 3, 20), QTime(10, 0, 0)));
    encerramentos_ = 0;
    instala_encerramento([this](int) { ++encerramentos_; });
}

void AmbienteTeste::TearDown() {
    // A oferta de cópia ao sair que um teste instalou (pelo registro das telas) não passa ao próximo.
    instala_oferta_copia({});
    fecha_conexao();
    fecha_base_externa();
    if (!base_pg_.isEmpty()) {
        {
            QSqlDatabase adm =
                QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("adm_teste"));
            const QString params = QString::fromLocal8Bit(qgetenv("QUANTARA_TESTE_PG"));
            for (const QString& p : params.split(';', Qt::SkipEmptyParts)) {
                const QString k = p.section('=', 0, 0), v = p.section('=', 1);
                if (k == "host")
                    adm.setHostName(v);
                else if (k == "port")
                    adm.setPort(v.toInt());
                else if (k == "user")
                    adm.setUserName(v);
                else if (k == "dbname")
                    adm.setDatabaseName(v);
            }
            if (adm.open()) QSqlQuery(adm).exec("drop database if exists " + base_pg_ + " with (force)");
        }
        QSqlDatabase::removeDatabase(QStringLiteral("adm_teste"));
        base_pg_.clear();
    }
    libera_instancia();
    instala_encerramento({});
    instala_dialogo(nullptr);
    instala_lancador(nullptr);
    instala_consulta({}); // a janela de consulta real nunca fica de um teste para outro
    relogio_.reset();
    dir_.reset();
}

QString AmbienteTeste::abre_sqlite_vazio(const QString& nome) {
    const QString caminho = pasta() + nome;
    QFile f(caminho);
    f.open(QIODevice::WriteOnly);
    f.close();
    sessao().base = QStringLiteral("access");
    sessao().ender_nome_db = caminho;
    abre_conexao();
    return caminho;
}

bool AmbienteTeste::abre_postgres_vazio() {
    const QString params = QString::fromLocal8Bit(qgetenv("QUANTARA_TESTE_PG"));
    if (params.isEmpty()) return false;
    base_pg_ = QStringLiteral("qt_") + QString::number(QRandomGenerator::global()->generate64(), 36);
    sessao().base = QStringLiteral("postgres");
    sessao().ender_nome_db = params;
    abre_conexao();
    if (sessao().conectado != QLatin1String("sim")) return false;
    QSqlQuery(conexao()).exec("create database " + base_pg_);
    fecha_conexao();
    QString nova = params;
    nova.replace(QRegularExpression(QStringLiteral("dbname=[^;]*")), "dbname=" + base_pg_);
    sessao().ender_nome_db = nova;
    abre_conexao();
    return sessao().conectado == QLatin1String("sim");
}

void AmbienteTeste::sql(const QString& comando) {
    QSqlQuery q(conexao());
    ASSERT_TRUE(q.exec(comando)) << comando.toStdString() << " -> " << q.lastError().text().toStdString();
}

std::vector<std::string> dialetos_teste() {
    return {"access", "postgres"};
}

std::string nome_dialeto(const ::testing::TestParamInfo<std::string>& info) {
    return info.param;
}

void BaseTeste::SetUp() {
    AmbienteTeste::SetUp();
    if (GetParam() == "postgres") {
        // Sem servidor de teste o caso aparece como pulado, com o motivo.
        if (qgetenv("QUANTARA_TESTE_PG").isEmpty())
            GTEST_SKIP() << "sem servidor PostgreSQL de teste: QUANTARA_TESTE_PG vazia (make test sobe um)";
        ASSERT_TRUE(abre_postgres_vazio()) << "servidor PostgreSQL de teste indisponível";
    } else {
        abre_sqlite_vazio();
        ASSERT_EQ(sessao().conectado, QStringLiteral("sim"));
    }
}

void BaseCompletaTeste::SetUp() {
    BaseTeste::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    const QString erro = cria_base(false);
    ASSERT_TRUE(erro.isEmpty()) << erro.toStdString();
    dialogo_->limpa();
}

void AmbienteTeste::grava_ini_da_base() {
    QFile ini(pasta() + "quantra.ini");
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write((sessao().base + "\r\n" + sessao().ender_nome_db + "\r\n").toUtf8());
}

std::unique_ptr<QProcess> AmbienteTeste::inicia_programa(const QStringList& argumentos) {
    auto p = std::make_unique<QProcess>();
    QProcessEnvironment amb = QProcessEnvironment::systemEnvironment();
    amb.insert("QUANTARA_PASTA", pasta());
    p->setProcessEnvironment(amb);
    p->start(QUANTARA_EXECUTAVEL, argumentos);
    EXPECT_TRUE(p->waitForStarted(10000));
    return p;
}
