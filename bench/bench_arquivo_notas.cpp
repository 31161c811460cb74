// Arquivo de notas emitidas: montagem do trimestre com 3.000 notas (1.000 por mês, 300 contas)
// e as linhas do arquivo.
#include "base/globais.h"
#include "db/conexao.h"
#include "db/executa_sql.h"
#include "invoices/arquivo_notas.h"
#include "base/dialogo.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include "base_bench.h"

#include <benchmark/benchmark.h>

namespace {
// Every account receives NOTAS / CONTAS = 10 notes.
constexpr int NOTAS = 3000, CONTAS = 300;

// The full schema comes from prepara_base_bench; clients, accounts, entries and notes are then
// inserted in a single transaction, and any failed insert returns false before confirma.
bool prepara_base() {
    if (!prepara_base_bench()) return false;
    Transacao t;
    QSqlQuery c(conexao()), k(conexao()), l(conexao()), n(conexao());
    c.prepare("insert into tb_cliente (tb_cliente_codigo, tb_cliente_nome, tb_cliente_municipio, "
              "tb_cliente_estado, "
              "tb_cliente_cnpj) values (?, ?, ?, 'SP', '11222333000181')");
    k.prepare("insert into tb03_conta (tb01_codigo, tb03_codigo, tb03_nome, tb03_valor_fixo, tb03_cliente) "
              "values (1, ?, ?, 150000, ?)");
    l.prepare("insert into tb06_lancamento (tb01_codigo, tb06_data_vencimento, tb06_sequencia, tb03_codigo, "
              "tb06_cliente) values (1, ?, ?, ?, 0)");
    n.prepare("insert into tb10_nota (tb_empresa_codigo, tb10_numero, tb03_codigo, tb06_data_vencimento, "
              "tb06_sequencia, tb_cliente_codigo, tb10_dt_emissao, tb10_status, tb10_valor_totalb, "
              "tb10_valor_totalc) "
              "values (1, ?, ?, ?, ?, ?, ?, '1', '1.500,00', '1.477,50')");
    for (int i = 1; i <= CONTAS; ++i) {
        c.addBindValue(i);
        c.addBindValue(QStringLiteral("CLIENTE %1").arg(i));
        // Every third client gets the municipality "SP" and the others get "CAMPINAS".
        c.addBindValue(i % 3 == 0 ? QStringLiteral("SP") : QStringLiteral("CAMPINAS"));
        k.addBindValue(i);
        k.addBindValue(QStringLiteral("c%1").arg(i));
        k.addBindValue(i);
        if (!c.exec() || !k.exec()) return false;
    }
    for (int i = 1; i <= NOTAS; ++i) {
        // (i - 1) / 1000 puts notes 1–1000 in January, 1001–2000 in February and 2001–3000 in
        // March. For example, i = 1000 is January 21 (1000 % 28 = 20), and i = 1001 is February
        // 22.
        const QDate d(2024, 1 + (i - 1) / 1000, 1 + i % 28);
        // 1 + i % 300 spreads the notes over accounts 1 to 300; for example, i = 1 goes to account
        // 2, and i = 300 goes to account 1.
        const int conta = 1 + i % CONTAS;
        l.addBindValue(d);
        l.addBindValue(i);
        l.addBindValue(conta);
        n.addBindValue(i);
        n.addBindValue(conta);
        // Each note carries the same due date, sequence i and account as the entry inserted just
        // before it, so these three values point each note to its own entry.
        n.addBindValue(d);
        n.addBindValue(i);
        n.addBindValue(conta);
        n.addBindValue(d);
        if (!l.exec() || !n.exec()) return false;
    }
    return t.confirma();
}

void BM_trimestre_3000_notas(benchmark::State& s) {
    for (auto _ : s) {
        QuadroNotas q;
        // Only March is requested; a non-empty return is an error text, which marks the run as
        // failed.
        if (!monta_quadro_notas(QDate(2024, 3, 1), QDate(2024, 3, 31), q).isEmpty())
            s.SkipWithError("falha na montagem");
        // DoNotOptimize keeps the generated lines from being discarded, so their cost stays in the
        // measured time.
        benchmark::DoNotOptimize(f_linhas_arquivo_notas(q));
    }
    s.counters["notas"] = NOTAS;
}
BENCHMARK(BM_trimestre_3000_notas)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv) {
    // The application object must exist before roda_medidas, as its header requires.
    QCoreApplication app(argc, argv);
    return roda_medidas(argc, argv, prepara_base);
}
