// Pico de memória da geração do mês para 300.000 contas, ao lado da base de comparação: as
// mesmas linhas lidas e incluídas direto na biblioteca do SQLite. Cada medida roda num processo
// filho novo (este programa com --filho), e o pico de memória dele (contador "pico_MB") vem do
// sistema no fim do filho; o tempo é o de relógio do filho inteiro (abrir a base e gerar).
#include "base/globais.h"
#include "db/conexao.h"
#include "ledger/geracao.h"
#include "base_bench.h"

#include <QCoreApplication>
#include <QSqlDriver>
#include <QSqlQuery>

#include <benchmark/benchmark.h>
#include <cstring>
#include <sqlite3.h>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>

extern char** environ;

namespace {
constexpr int CONTAS = 300000;
std::string g_programa;

bool prepara_base() {
    if (!prepara_base_bench()) return false;
    if (!insere_contas_bench(CONTAS)) return false;
    fecha_conexao();
    return true;
}

// Filho "programa": a geração do programa sobre a base pronta.
int filho_programa(const QString& pasta) {
    instala_dialogo(std::make_shared<DialogoMudo>());
    sessao().base = QStringLiteral("access");
    sessao().pasta_programa = pasta + QStringLiteral("/");
    sessao().ender_nome_db = sessao().pasta_programa + QStringLiteral("quantra.mdb");
    sessao().empresa = QStringLiteral("1");
    sessao().usuario = QStringLiteral("bench");
    abre_conexao();
    if (sessao().conectado != QLatin1String("sim")) return 1;
    PedidoGeracao p;
    p.mes = 3;
    p.ano = 2006;
    p.lembrar = false;
    p.abertura = QDateTime(QDate(2006, 3, 20), QTime(8, 0));
    const ResultadoGeracao r = executa_geracao(p);
    fecha_conexao();
    return r.gravados == CONTAS ? 0 : 1;
}

// Filho "base": as mesmas contas lidas e as mesmas linhas incluídas pela biblioteca pura.
int filho_base(const QString& pasta) {
    sqlite3* db = nullptr;
    if (sqlite3_open((pasta + QStringLiteral("/quantra.mdb")).toUtf8().constData(), &db) != SQLITE_OK)
        return 1;
    sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; BEGIN IMMEDIATE", nullptr, nullptr,
                 nullptr);
    sqlite3_stmt *le = nullptr, *insere = nullptr;
    sqlite3_prepare_v2(
        db,
        "select a.tb03_codigo, a.tb03_data_vencimento, a.tb03_nome_completo, a.tb03_cliente, "
        "a.tb03_valor_fixo from tb03_conta a, tb04_gconta b where a.tb03_codigo = b.tb03_codigo "
        "and a.tb01_codigo = 1 order by a.tb03_codigo",
        -1, &le, nullptr);
    sqlite3_prepare_v2(
        db,
        "insert into tb06_lancamento (tb01_codigo, tb06_data_vencimento, tb06_sequencia, "
        "tb03_codigo, tb06_cliente, tb06_comentario, tb06_credito_debito, tb06_valor, "
        "tb06_pendente, tb06_ativo, tb06_data_cad, tb06_ped_boleto, tb06_ped_nf, tb06_usuario) "
        "values (1, ?, ?, ?, ?, ?, 'c', ?, '1', '1', '2006-03-20 08:00:00', "
        "'2006-03-20 08:00:00', '2006-03-20 08:00:00', '*auto*')",
        -1, &insere, nullptr);
    int sequencia[32] = {};
    int gravados = 0;
    while (sqlite3_step(le) == SQLITE_ROW) {
        const char* base = reinterpret_cast<const char*>(sqlite3_column_text(le, 1));
        const int dia = base && std::strlen(base) >= 10 ? std::atoi(base + 8) : 1;
        char vencimento[11];
        std::snprintf(vencimento, sizeof vencimento, "2006-03-%02d", dia);
        sqlite3_bind_text(insere, 1, vencimento, -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(insere, 2, sequencia[dia]++);
        sqlite3_bind_int(insere, 3, sqlite3_column_int(le, 0));
        sqlite3_bind_double(insere, 4, sqlite3_column_double(le, 3));
        sqlite3_bind_text(insere, 5, reinterpret_cast<const char*>(sqlite3_column_text(le, 2)), -1,
                          SQLITE_TRANSIENT);
        sqlite3_bind_double(insere, 6, sqlite3_column_double(le, 4));
        if (sqlite3_step(insere) != SQLITE_DONE) return 1;
        sqlite3_reset(insere);
        ++gravados;
    }
    sqlite3_finalize(le);
    sqlite3_finalize(insere);
    const bool ok = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok && gravados == CONTAS ? 0 : 1;
}

// Roda o filho e devolve o pico de memória dele em MB (negativo em falha).
double roda_filho(const char* modo) {
    const std::string pasta = pasta_bench().toStdString();
    const char* argumentos[] = {g_programa.c_str(), "--filho", modo, pasta.c_str(), nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, g_programa.c_str(), nullptr, nullptr, const_cast<char* const*>(argumentos),
                    environ) != 0)
        return -1;
    int estado = 0;
    rusage uso{};
    if (wait4(pid, &estado, 0, &uso) != pid || !WIFEXITED(estado) || WEXITSTATUS(estado) != 0) return -1;
    return static_cast<double>(uso.ru_maxrss) / 1024.0;
}

void limpa() {
    QSqlQuery q(conexao());
    q.exec(QStringLiteral("delete from tb06_lancamento"));
    q.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
}

void mede(benchmark::State& s, const char* modo) {
    double pico = 0;
    for (auto _ : s) {
        s.PauseTiming();
        abre_conexao();
        limpa();
        fecha_conexao();
        s.ResumeTiming();
        const double mb = roda_filho(modo);
        if (mb < 0) s.SkipWithError("o filho falhou");
        pico = std::max(pico, mb);
    }
    s.counters["pico_MB"] = pico;
}

void BM_geracao_300k_memoria(benchmark::State& s) {
    mede(s, "programa");
}
BENCHMARK(BM_geracao_300k_memoria)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

void BM_insercao_sqlite_300k_memoria(benchmark::State& s) {
    mede(s, "base");
}
BENCHMARK(BM_insercao_sqlite_300k_memoria)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
} // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "--filho") == 0) {
        QCoreApplication app(argc, argv);
        const QString pasta = QString::fromLocal8Bit(argv[3]);
        return std::strcmp(argv[2], "programa") == 0 ? filho_programa(pasta) : filho_base(pasta);
    }
    QCoreApplication app(argc, argv);
    g_programa = QCoreApplication::applicationFilePath().toStdString();
    return roda_medidas(argc, argv, prepara_base,
                        {{"BM_geracao_300k_memoria", "BM_insercao_sqlite_300k_memoria", true}});
}
