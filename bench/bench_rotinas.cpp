// Rotinas de texto e validação chamadas em laços longos (geração, importação).
#include "base/globais.h"
#include "db/rotinas_sql.h"
#include "base/rotinas_texto.h"
#include "base/validacao.h"

#include <benchmark/benchmark.h>

static void BM_f_campo(benchmark::State& s) {
    const QString t =
        QStringLiteral("0001|CLIENTE EXEMPLO LTDA|RUA DAS FLORES|123|CENTRO|SAO PAULO|SP|01001-000");
    for (auto _ : s)
        benchmark::DoNotOptimize(f_campo(t, 7));
}
BENCHMARK(BM_f_campo);

static void BM_f_data_valida(benchmark::State& s) {
    for (auto _ : s)
        benchmark::DoNotOptimize(f_data_valida(QStringLiteral("5/3/2006")));
}
BENCHMARK(BM_f_data_valida);

static void BM_f_data_sql(benchmark::State& s) {
    sessao().base = QStringLiteral("access");
    for (auto _ : s)
        benchmark::DoNotOptimize(f_data_sql(QStringLiteral("20/03/2008")));
}
BENCHMARK(BM_f_data_sql);

BENCHMARK_MAIN();
