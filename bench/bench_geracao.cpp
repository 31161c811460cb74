// Geração do mês para 10.000 contas "Mensal" com 20 feriados: a execução numa transação
// (como o programa faz) ao lado da mesma geração com cada comando confirmado sozinho.
#include "base/globais.h"
#include "db/conexao.h"
#include "base/configuracao.h"
#include "db/executa_sql.h"
#include "ledger/geracao.h"
#include "ledger/vencimento.h"
#include "schema/criacao.h"
#include "base/dialogo.h"

#include <QCoreApplication>
#include <QFile>
#include <QSqlQuery>
#include "base_bench.h"

#include <benchmark/benchmark.h>

namespace {
constexpr int CONTAS = 10000;

bool prepara_base() {
    if (!prepara_base_bench()) return false;
    sessao().usuario = QStringLiteral("bench");
    if (!insere_contas_bench(CONTAS)) return false;
    Transacao t;
    QSqlQuery h(conexao());
    // 20 feriados: doze no mês gerado, os outros no resto do ano.
    h.prepare(QStringLiteral("insert into tb_feriado values (?, 'fi', 0, ?, 'feriado')"));
    for (int i = 0; i < 20; ++i) {
        h.addBindValue(i % 2);
        h.addBindValue(
            (i < 12 ? QDate(2006, 3, 1 + 2 * i) : QDate(2006, 5 + i - 12, 10)).toString(Qt::ISODate));
        if (!h.exec()) return false;
    }
    return t.confirma();
}

void limpa() {
    QSqlQuery q(conexao());
    q.exec(QStringLiteral("delete from tb06_lancamento"));
    q.exec(QStringLiteral("delete from tb07_log"));
    q.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
}

void contadores(benchmark::State& s) {
    RecordSet rs;
    f_consulta_direta(QStringLiteral("select count(*) from tb06_lancamento"), {}, rs);
    s.counters["lancamentos"] = rs.numero(0);
    s.counters["por_conta"] =
        benchmark::Counter(static_cast<double>(CONTAS),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// O programa: seleção, uma transação para a execução inteira, comandos preparados.
void BM_geracao_transacao(benchmark::State& s) {
    PedidoGeracao p;
    p.mes = 3;
    p.ano = 2006;
    p.lembrar = false;
    p.abertura = QDateTime(QDate(2006, 3, 20), QTime(8, 0));
    for (auto _ : s) {
        s.PauseTiming();
        limpa();
        s.ResumeTiming();
        const ResultadoGeracao r = executa_geracao(p);
        if (r.gravados != CONTAS) s.SkipWithError("geração incompleta");
    }
    contadores(s);
}
BENCHMARK(BM_geracao_transacao)->Unit(benchmark::kMillisecond)->Iterations(5);

// Como o original: teste de duplicidade, sequência, leitura da conta e inclusão,
// cada comando por executa_sql e confirmado sozinho.
void BM_geracao_comando_a_comando(benchmark::State& s) {
    const QString colunas = f_colunas_conta_geracao(QStringLiteral("a."));
    for (auto _ : s) {
        s.PauseTiming();
        limpa();
        s.ResumeTiming();
        invalida_feriados();
        const QDate ini(2006, 3, 1), fim(2006, 3, 31);
        RecordSet contas =
            executa_sql("select " + colunas +
                            " from tb03_conta a, tb04_gconta b where a.tb03_codigo = b.tb03_codigo "
                            "and a.tb01_codigo = 1 and a.tb03_ativo <> '0' and "
                            "a.tb03_gera_automatico <> '0' and a.tb03_valor_fixo > 0",
                        QStringLiteral("bench"));
        for (; !contas.eof(); contas.move_next()) {
            const ContaGeracao c = f_conta_geracao(contas);
            for (const QDate& d : f_vencimentos_regra(c, ini, fim)) {
                RecordSet dup = executa_sql(QStringLiteral("select tb06_sequencia from tb06_lancamento where "
                                                           "tb01_codigo = 1 and tb06_data_vencimento = ? and "
                                                           "tb03_codigo = ? and tb06_usuario = '*auto*'"),
                                            QStringLiteral("bench"), {d, c.codigo});
                if (!dup.eof()) continue;
                RecordSet seq =
                    executa_sql(QStringLiteral("select max(tb06_sequencia) from tb06_lancamento where "
                                               "tb01_codigo = 1 and tb06_data_vencimento = ?"),
                                QStringLiteral("bench"), {d});
                const int proxima = seq.nulo(0) ? 0 : static_cast<int>(seq.numero(0)) + 1;
                RecordSet conta = executa_sql(
                    QStringLiteral(
                        "select tb03_credito_debito, tb03_cliente, tb03_valor_fixo, tb03_valor_venda, "
                        "tb03_gera_pendente, tb03_tipo_contrato, tb03_tipo_conta, tb03_nome_completo, "
                        "tb03_vencimento, tb03_tipo_pagamento from tb03_conta where tb03_codigo = ?"),
                    QStringLiteral("bench"), {c.codigo});
                executa_sql(
                    QStringLiteral("insert into tb06_lancamento (tb01_codigo, tb06_data_vencimento, "
                                   "tb06_sequencia, tb03_codigo, tb06_cliente, tb06_comentario, "
                                   "tb06_credito_debito, tb06_valor, tb06_pendente, tb06_ativo, "
                                   "tb06_data_cad, tb06_ped_boleto, tb06_ped_nf, tb06_usuario) values (1, ?, "
                                   "?, ?, ?, ?, ?, ?, ?, '1', ?, ?, ?, '*auto*')"),
                    QStringLiteral("bench"),
                    {d, proxima, c.codigo, conta.numero(1), conta.texto(7), conta.texto(0), conta.numero(2),
                     conta.texto(4), QDateTime(QDate(2006, 3, 20), QTime(8, 0)),
                     QDateTime(QDate(2006, 3, 20), QTime(8, 0)), QDateTime(QDate(2006, 3, 20), QTime(8, 0))});
            }
        }
    }
    contadores(s);
}
BENCHMARK(BM_geracao_comando_a_comando)->Unit(benchmark::kMillisecond)->Iterations(1);
} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    return roda_medidas(argc, argv, prepara_base);
}
