// Baixa automática de um retorno com 10.000 liquidações contra 10.000 boletos: leitura e
// conferência, a baixa numa transação (como o programa faz) ao lado da mesma baixa com cada
// comando confirmado sozinho, e a repetição do mesmo arquivo (nada a baixar).
#include "base/globais.h"
#include "collection/baixa.h"
#include "db/conexao.h"
#include "db/executa_sql.h"
#include "base/dialogo.h"

#include <QCoreApplication>
#include <QFile>
#include <QSqlQuery>
#include "../tests/collection/gera_retorno.h"
#include "base_bench.h"

#include <benchmark/benchmark.h>

namespace {
constexpr int TITULOS = 10000;
// A fixed moment makes the payment marks written by each run identical.
const QDateTime AGORA(QDate(2008, 3, 12), QTime(14, 15));
// Set by prepara_base and read by every benchmark below.
QString g_arquivo;

// Builds one account, 10,000 entries with one boleto each, and a return file listing a "06" record
// with the same value and dates for each boleto.
bool prepara_base() {
    if (!prepara_base_bench()) return false;
    Transacao t;
    QSqlQuery c(conexao()), l(conexao()), b(conexao());
    c.exec(QStringLiteral("insert into tb03_conta (tb01_codigo, tb03_codigo, tb03_nome, tb03_ativo) "
                          "values (1, 1, 'clientes', '1')"));
    l.prepare(
        QStringLiteral("insert into tb06_lancamento (tb01_codigo, tb06_data_vencimento, tb06_sequencia, "
                       "tb03_codigo, tb06_cliente, tb06_valor, tb06_usuario, tb06_ativo) "
                       "values (1, ?, ?, 1, 0, ?, 'bench', '1')"));
    b.prepare(
        QStringLiteral("insert into tb08_boleto (tb01_codigo, tb08_nosso_numero, tb06_data_vencimento, "
                       "tb06_sequencia, tb03_codigo, tb06_cliente, tb08_vezes_emitido, "
                       "tb08_nosso_numero_boleto, tb08_usuario) values (1, ?, ?, ?, 1, 0, 1, ?, 'bench')"));
    QVector<gera_retorno::Registro> regs;
    for (int i = 0; i < TITULOS; ++i) {
        // The day advances every 500 titles, and sequence i % 500 keeps the pair (due date,
        // sequence) unique. For example, i = 1234 gives 2008-01-03, sequence 234 and value 1000 +
        // 1234 % 997 = 1237.
        const QDate venc = QDate(2008, 1, 1).addDays(i / 500);
        const QString iso = venc.toString(Qt::ISODate);
        // For example, i = 1234 gives "175-18001234-0", which is the same text used in the boleto
        // and in the file record.
        const QString nosso = QStringLiteral("175-%1-0").arg(18000000 + i);
        l.addBindValue(iso);
        l.addBindValue(i % 500);
        l.addBindValue(1000 + i % 997);
        b.addBindValue(i + 1);
        b.addBindValue(iso);
        b.addBindValue(i % 500);
        b.addBindValue(nosso);
        if (!l.exec() || !b.exec()) return false;
        regs.push_back({nosso, QStringLiteral("06"), venc, venc, 1000 + i % 997});
    }
    // The rows are committed before the file is written, so a failed commit leaves no file.
    if (!t.confirma()) return false;
    g_arquivo = pasta_bench() + QStringLiteral("/CN120308.RET");
    QFile f(g_arquivo);
    // Returns false if the file cannot be opened or if nothing was written.
    return f.open(QIODevice::WriteOnly) && f.write(gera_retorno::arquivo("341", regs)) > 0;
}

// Clears the payment mark on every entry so that the next baixa finds all of them open; the
// checkpoint then truncates the WAL file. Neither result is checked.
void desfaz_baixa() {
    QSqlQuery q(conexao());
    q.exec(QStringLiteral("update tb06_lancamento set tb06_pago_cliente = null"));
    q.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
}

void por_titulo(benchmark::State& s) {
    s.counters["titulos"] = TITULOS;
    // Iteration-invariant rate gives TITULOS × iterations / time, and kInvert turns this into time
    // per title; for example, 500 ms per run gives 50 µs per title.
    s.counters["por_titulo"] =
        benchmark::Counter(static_cast<double>(TITULOS),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Só a leitura do arquivo (4 MB).
void BM_leitura(benchmark::State& s) {
    for (auto _ : s) {
        const RetornoCnab400 r = le_arquivo_retorno(g_arquivo);
        if (r.detalhes.size() != TITULOS) s.SkipWithError("leitura errada");
    }
    por_titulo(s);
}
BENCHMARK(BM_leitura)->Unit(benchmark::kMillisecond)->Iterations(5);

// Só a conferência com boletos e lançamentos (arquivo já lido).
void BM_conferencia(benchmark::State& s) {
    // The marks are cleared first because conferência checks that the last line can still be
    // settled.
    desfaz_baixa();
    CargaBaixa c;
    c.retorno = le_arquivo_retorno(g_arquivo);
    for (auto _ : s) {
        if (!confere_baixa(c).isEmpty() || !c.linhas.last().baixavel()) s.SkipWithError("conferência errada");
    }
    por_titulo(s);
}
BENCHMARK(BM_conferencia)->Unit(benchmark::kMillisecond)->Iterations(5);

// Leitura do arquivo e conferência com boletos e lançamentos.
void BM_carga_e_conferencia(benchmark::State& s) {
    desfaz_baixa();
    for (auto _ : s) {
        const CargaBaixa c = carrega_baixa(g_arquivo);
        if (!c.ok() || c.linhas.size() != TITULOS || !c.linhas.last().baixavel())
            s.SkipWithError("carga errada");
    }
    por_titulo(s);
}
BENCHMARK(BM_carga_e_conferencia)->Unit(benchmark::kMillisecond)->Iterations(5);

// O programa: todas as marcas numa transação.
void BM_baixa_transacao(benchmark::State& s) {
    desfaz_baixa();
    const CargaBaixa c = carrega_baixa(g_arquivo);
    for (auto _ : s) {
        // Restoring the open state is excluded from the measured time, so only grava_baixa is
        // timed.
        s.PauseTiming();
        desfaz_baixa();
        s.ResumeTiming();
        // Every one of the 10,000 entries must be marked in each run.
        if (grava_baixa(c, AGORA).baixados != TITULOS) s.SkipWithError("baixa incompleta");
    }
    por_titulo(s);
}
BENCHMARK(BM_baixa_transacao)->Unit(benchmark::kMillisecond)->Iterations(5);

// A mesma baixa com cada comando confirmado sozinho.
void BM_baixa_comando_a_comando(benchmark::State& s) {
    desfaz_baixa();
    const CargaBaixa c = carrega_baixa(g_arquivo);
    for (auto _ : s) {
        s.PauseTiming();
        desfaz_baixa();
        s.ResumeTiming();
        int n = 0;
        // Each executa_sql call is a separate statement with no surrounding Transacao, so each
        // update is committed on its own.
        for (const LinhaBaixa& l : c.linhas) {
            executa_sql(
                QStringLiteral("update tb06_lancamento set tb06_pago_cliente = ? where tb01_codigo = 1 and "
                               "tb06_data_vencimento = ? and tb06_sequencia = ? and tb03_codigo = ? and "
                               "tb06_valor = ?"),
                QStringLiteral("bench"),
                {f_marca_baixa(l.detalhe.data_ocorrencia, AGORA), l.vencimento_banco, l.sequencia, l.conta,
                 l.valor_banco});
            // n counts calls, not successful updates, so it equals TITULOS whenever the loop
            // finishes.
            ++n;
        }
        if (n != TITULOS) s.SkipWithError("baixa incompleta");
    }
    por_titulo(s);
}
BENCHMARK(BM_baixa_comando_a_comando)->Unit(benchmark::kMillisecond)->Iterations(1);

// O mesmo arquivo outra vez: leitura, conferência ("Já : ") e nenhuma marca nova.
void BM_repeticao_do_arquivo(benchmark::State& s) {
    desfaz_baixa();
    // One untimed baixa marks everything first, so every timed run must find that nothing is left
    // to settle.
    grava_baixa(carrega_baixa(g_arquivo), AGORA);
    for (auto _ : s) {
        const CargaBaixa c = carrega_baixa(g_arquivo);
        if (grava_baixa(c, AGORA).baixados != 0) s.SkipWithError("baixou de novo");
    }
    por_titulo(s);
}
BENCHMARK(BM_repeticao_do_arquivo)->Unit(benchmark::kMillisecond)->Iterations(5);
} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    return roda_medidas(argc, argv, prepara_base);
}
