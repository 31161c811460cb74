// Importação do arquivo de clientes: 10.000 linhas numa transação, com os padrões da tela
// (cada linha um cliente novo) e com "forem iguais" no nome (cada linha altera um cliente).
#include "base/globais.h"
#include "customers/cliente_arquivo.h"
#include "db/conexao.h"
#include "db/executa_sql.h"
#include "schema/tabelas.h"
#include "base/dialogo.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>
#include "base_bench.h"

#include <benchmark/benchmark.h>

namespace {
constexpr int LINHAS = 10000;

bool prepara_base() {
    if (!prepara_base_bench(false)) return false;
    RecordSet rs;
    if (!f_consulta_direta(f_create_table(*f_tabela(QStringLiteral("tb_cliente"))), {}, rs).isEmpty())
        return false;
    f_consulta_direta(QStringLiteral("create index ch1_tb_cliente on tb_cliente (tb_cliente_codigo)"), {},
                      rs);
    // Arquivo no formato da exportação padrão.
    QFile arq(f_arquivo_cliente());
    if (!arq.open(QIODevice::WriteOnly)) return false;
    QTextStream s(&arq);
    for (int i = 1; i <= LINHAS; ++i)
        s << ";CLIENTE " << i << ";RUA " << i << ";BAIRRO;SAO PAULO;SP;01310-100;TI;11.222.333/0001-81;;;11"
          << (33330000 + i) << ";;;;;;;;OBSERVACAO DO CLIENTE;;;;;;;;;;1144445555\r\n";
    return true;
}

OpcoesArquivoCliente opcoes(int execucao) {
    OpcoesArquivoCliente o;
    o.arquivo = f_arquivo_cliente();
    o.arquivo_log = g_pasta_programa + QStringLiteral("bench_%1.log").arg(execucao);
    o.regras = f_regras_padrao_cliente();
    return o;
}

void limpa() {
    RecordSet rs;
    f_consulta_direta(QStringLiteral("delete from tb_cliente"), {}, rs);
}

void BM_importa_clientes_novos(benchmark::State& s) {
    int execucao = 0;
    for (auto _ : s) {
        s.PauseTiming();
        limpa();
        const OpcoesArquivoCliente o = opcoes(++execucao);
        s.ResumeTiming();
        const ResultadoArquivoCliente r = importa_clientes(o);
        if (r.processados != LINHAS) s.SkipWithError("importação incompleta");
    }
    s.counters["linhas"] = LINHAS;
    s.counters["por_linha"] =
        benchmark::Counter(static_cast<double>(LINHAS),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_importa_clientes_novos)->Unit(benchmark::kMillisecond);

void BM_importa_clientes_iguais_no_nome(benchmark::State& s) {
    int execucao = 1000;
    limpa();
    importa_clientes(opcoes(++execucao));
    for (auto _ : s) {
        OpcoesArquivoCliente o = opcoes(++execucao);
        o.regras[1].iguais = true;
        const ResultadoArquivoCliente r = importa_clientes(o);
        if (r.processados != LINHAS) s.SkipWithError("importação incompleta");
    }
    s.counters["linhas"] = LINHAS;
}
BENCHMARK(BM_importa_clientes_iguais_no_nome)->Unit(benchmark::kMillisecond)->Iterations(1);
} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    return roda_medidas(argc, argv, prepara_base);
}
