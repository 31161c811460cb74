// Vencimentos como a geração mensal os pede: milhares de chamadas com feriados no banco.
#include "base/globais.h"
#include "db/conexao.h"
#include "base/configuracao.h"
#include "db/executa_sql.h"
#include "ledger/feriados_nacionais.h"
#include "ledger/vencimento.h"
#include "schema/criacao.h"

#include <QCoreApplication>
#include <QFile>
#include "base_bench.h"

#include <benchmark/benchmark.h>

namespace {
constexpr int CHAMADAS = 10000;

bool prepara_base() {
    if (!prepara_base_bench()) return false;
    RecordSet rs;
    for (int ano = 2006; ano <= 2012; ++ano) {
        if (inclui_feriados_nacionais(ano) < 0) return false;
        // Feriados da empresa e de uma filial.
        f_consulta_direta(QStringLiteral("insert into tb_feriado values (1, 'fi', 0, ?, 'municipal')"),
                          {QDate(ano, 1, 25)}, rs);
        f_consulta_direta(QStringLiteral("insert into tb_feriado values (1, 'fi', 3, ?, 'filial')"),
                          {QDate(ano, 7, 9)}, rs);
    }
    return true;
}

void BM_f_calcula_vencimento(benchmark::State& s) {
    static const QString regras[] = {QStringLiteral("somar"), QStringLiteral("dia da data proximo"),
                                     QStringLiteral("mesmo dia mes seguinte voltando"),
                                     QStringLiteral("dia da data proximo menos um")};
    const QDate inicio(2008, 1, 1);
    for (auto _ : s) {
        // Uma geração começa com os feriados esquecidos e os lê de novo.
        invalida_feriados();
        for (int i = 0; i < CHAMADAS; ++i) {
            const QDate base = inicio.addDays(i % 1500);
            benchmark::DoNotOptimize(f_calcula_vencimento(base, 15 + i % 90, regras[i % 4]));
        }
    }
    s.counters["chamadas"] = CHAMADAS;
    s.counters["por_chamada"] =
        benchmark::Counter(static_cast<double>(CHAMADAS),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_f_calcula_vencimento)->Unit(benchmark::kMillisecond);

void BM_f_calcula_vencimento_texto(benchmark::State& s) {
    for (auto _ : s) {
        invalida_feriados();
        for (int i = 0; i < CHAMADAS; ++i) {
            const QString base = QDate(2008, 1, 1).addDays(i % 1500).toString(QStringLiteral("dd/MM/yyyy"));
            benchmark::DoNotOptimize(f_calcula_vencimento(base, 45, QStringLiteral("somar")));
        }
    }
    s.counters["por_chamada"] =
        benchmark::Counter(static_cast<double>(CHAMADAS),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_f_calcula_vencimento_texto)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    return roda_medidas(argc, argv, prepara_base);
}
