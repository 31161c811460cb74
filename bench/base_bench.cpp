/*
 * Prepares the database used by the benchmarks and runs them. abre_base_bench resets the session,
 * points it at an empty file in a temporary folder that is shared by the whole process, connects
 * and can create the schema. prepara_base_bench installs the silent dialog before opening.
 * roda_medidas first calls the given preparation, then runs the benchmarks with a reporter that
 * keeps the time per iteration, prints the ratio for each pair and closes the connection last.
 */
#include "base_bench.h"

#include "base/globais.h"
#include "db/conexao.h"
#include "db/dialeto.h"
#include "base/configuracao.h"
#include "schema/criacao.h"

#include <QDate>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>
#include <map>
#include <memory>
#include <sys/resource.h>

bool abre_base_bench(const QString& pasta, bool completa) {
    // Globals are reset first so each call starts from a fresh session, and the program folder and
    // file path are set before abre_conexao is called.
    reinicia_globais();
    sessao().base = QStringLiteral("access");
    sessao().pasta_programa = pasta + QStringLiteral("/");
    // A criação da base pede a senha inicial do supervisor nas configurações locais.
    grava_configuracao(QStringLiteral("supervisor/senha_inicial"), QStringLiteral("bench"));
    grava_configuracao(QStringLiteral("senha/custo"), QStringLiteral("minimo"));
    sessao().ender_nome_db = sessao().pasta_programa + QStringLiteral("quantra.mdb");
    // For QFile, WriteOnly implies Truncate, so the database file always exists and has zero bytes
    // when the connection opens, even if an earlier run left one behind.
    QFile f(sessao().ender_nome_db);
    f.open(QIODevice::WriteOnly);
    f.close();
    abre_conexao();
    // Success is read from the session's conectado text, not from a return value.
    if (sessao().conectado != QLatin1String("sim")) return false;
    // With completa false, only the connection has to succeed; otherwise cria_base must return an
    // empty error text.
    return !completa || cria_base(false).isEmpty();
}

QString pasta_bench() {
    // This function-local static is created on the first call and removed at program exit, so
    // every caller within one run gets the same path.
    static QTemporaryDir d;
    return d.path();
}

bool prepara_base_bench(bool completa) {
    // The dialog is installed before the database is opened, so any question asked during creation
    // is answered with Sim and nothing is printed.
    instala_dialogo(std::make_shared<DialogoMudo>());
    if (!abre_base_bench(pasta_bench(), completa)) return false;
    sessao().empresa = QStringLiteral("1");
    return true;
}

bool insere_contas_bench(int n) {
    // All n pairs of inserts go into one transaction; an early return skips confirma.
    Transacao t;
    QSqlQuery c(conexao()), g(conexao());
    c.prepare(
        QStringLiteral("insert into tb03_conta (tb01_codigo, tb03_codigo, tb03_nome, tb03_nome_completo, "
                       "tb03_credito_debito, tb03_data_vencimento, tb03_vencimento, tb03_valor_fixo, "
                       "tb03_gera_automatico, tb03_gera_pendente, tb03_cliente, tb03_tipo_conta, tb03_ativo, "
                       "tb03_tipo_pagamento) values (1, ?, ?, 'contrato', 'c', ?, 'Mensal', 15000, '1', '1', "
                       "?, 'Cliente', '1', 1)"));
    g.prepare(QStringLiteral("insert into tb04_gconta values (1, 'Mensais', ?)"));
    for (int i = 1; i <= n; ++i) {
        c.addBindValue(i);
        c.addBindValue(QStringLiteral("conta %1").arg(i));
        // Example: i = 30 gives day 1 + 30 % 28 = 3, so 2006-01-03, with name "conta 30" and
        // client 1030.
        c.addBindValue(dialeto_sql().valor(QDate(2006, 1, 1 + i % 28)));
        c.addBindValue(1000 + i);
        g.addBindValue(i);
        // Short-circuit: if the account insert fails, the group insert is not run; both error
        // texts are printed, and the second may be empty.
        if (!c.exec() || !g.exec()) {
            std::fprintf(stderr, "contas: %s%s\n", qPrintable(c.lastError().text()),
                         qPrintable(g.lastError().text()));
            return false;
        }
    }
    return t.confirma();
}

void conta_pico_memoria(benchmark::State& s) {
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    // On Linux, ru_maxrss is in kilobytes, so dividing by 1024 gives megabytes.
    s.counters["pico_MB"] = static_cast<double>(r.ru_maxrss) / 1024.0;
}

namespace {
// Relatório do console que guarda o tempo de CPU por iteração de cada medida.
class RelatorioComRazao : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration && r.iterations > 0 && !r.error_occurred) {
                // Accumulated times are in seconds, so dividing by the iteration count gives
                // seconds per iteration; a later run with the same function name overwrites the
                // value.
                cpu_[r.run_name.function_name] = r.cpu_accumulated_time / static_cast<double>(r.iterations);
                real_[r.run_name.function_name] = r.real_accumulated_time / static_cast<double>(r.iterations);
            }
        // The runs are still passed on, so the console output stays unchanged.
        ConsoleReporter::ReportRuns(runs);
    }
    // These maps are keyed by benchmark function name and are filled only while
    // RunSpecifiedBenchmarks runs.
    std::map<std::string, double> cpu_, real_;
};
} // namespace

int roda_medidas(int argc, char** argv, const std::function<bool()>& prepara,
                 const std::vector<ParMedidas>& pares) {
    // The preparation runs before Initialize; if it fails, the function returns 1 and no benchmark
    // runs.
    if (!prepara()) return 1;
    benchmark::Initialize(&argc, argv);
    RelatorioComRazao relatorio;
    benchmark::RunSpecifiedBenchmarks(&relatorio);
    for (const ParMedidas& p : pares) {
        const auto& tempos = p.tempo_real ? relatorio.real_ : relatorio.cpu_;
        const auto a = tempos.find(p.programa), b = tempos.find(p.base);
        // A pair is skipped when either name did not run (for example, it was excluded by a
        // filter) or when the base time is not positive, which avoids dividing by zero.
        if (a == tempos.end() || b == tempos.end() || b->second <= 0) continue;
        // Seconds are multiplied by 1e3 to print milliseconds; for example, 0.120 s against 0.040
        // s prints 120.0 ms / 40.0 ms = 3.00×.
        std::printf("razão %s / %s: %.1f ms / %.1f ms %s = %.2f×\n", p.programa, p.base, a->second * 1e3,
                    b->second * 1e3,
                    p.rotulo       ? p.rotulo
                    : p.tempo_real ? "de relógio"
                                   : "CPU",
                    a->second / b->second);
    }
    std::fflush(stdout);
    benchmark::Shutdown();
    // The connection is closed only after benchmark::Shutdown, once no benchmark can still use it.
    fecha_conexao();
    return 0;
}
