// Geração do mês para 10.000 contas no PostgreSQL (servidor descartável em 127.0.0.1, como nos
// testes), ao lado da base de comparação: um COPY das mesmas linhas pela libpq. Tempo de relógio,
// que conta o trabalho do servidor; o contador "linhas_por_s" dá a taxa.
#include "base/globais.h"
#include "db/conexao.h"
#include "base/configuracao.h"
#include "db/executa_sql.h"
#include "ledger/geracao.h"
#include "schema/criacao.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include "base_bench.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <libpq-fe.h>

#ifndef QUANTARA_RAIZ
#error "QUANTARA_RAIZ: pasta do repositório (scripts/pg_teste.sh)"
#endif

namespace {
constexpr int CONTAS = 10000;
const char* const PORTA = "56190";
QString g_pasta_pg;
QByteArray g_linhas_copia; // as linhas da geração no formato texto do COPY
const char* const COLUNAS =
    "tb01_codigo, tb06_data_vencimento, tb06_sequencia, tb03_codigo, tb06_cliente, tb06_comentario, "
    "tb06_credito_debito, tb06_valor, tb06_valor_venda, tb06_valor_comissao, tb06_pendente, tb06_ativo, "
    "tb06_data_cad, tb06_ped_boleto, tb06_ped_nf, tb06_ped_pagamento, tb06_usuario";

bool servidor(const char* acao) {
    const QString script = QStringLiteral(QUANTARA_RAIZ "/scripts/pg_teste.sh");
    return QProcess::execute(QStringLiteral("bash"), {script, QString::fromLatin1(acao), g_pasta_pg,
                                                      QString::fromLatin1(PORTA)}) == 0;
}

PedidoGeracao pedido() {
    PedidoGeracao p;
    p.mes = 3;
    p.ano = 2006;
    p.lembrar = false;
    p.abertura = QDateTime(QDate(2006, 3, 20), QTime(8, 0));
    return p;
}

void limpa() {
    QSqlQuery q(conexao());
    q.exec(QStringLiteral("delete from tb06_lancamento"));
    q.exec(QStringLiteral("delete from tb07_log"));
}

bool falha(const QString& texto) {
    std::fprintf(stderr, "%s\n", qPrintable(texto));
    return false;
}

bool prepara_base() {
    instala_dialogo(std::make_shared<DialogoMudo>());
    // Pasta própria, legível pelo usuário do servidor (a pasta das medidas é só do dono).
    g_pasta_pg =
        QDir::tempPath() + QStringLiteral("/quantara_bench_pg_%1").arg(QCoreApplication::applicationPid());
    if (!servidor("inicia")) return falha(QStringLiteral("servidor não subiu"));
    reinicia_globais();
    sessao().base = QStringLiteral("postgres");
    sessao().pasta_programa = pasta_bench() + QStringLiteral("/");
    sessao().ender_nome_db =
        QStringLiteral("host=127.0.0.1;port=%1;dbname=quantara_teste;user=quantara").arg(PORTA);
    // A criação da base pede a senha inicial do supervisor nas configurações locais.
    grava_configuracao(QStringLiteral("supervisor/senha_inicial"), QStringLiteral("bench"));
    grava_configuracao(QStringLiteral("senha/custo"), QStringLiteral("minimo"));
    abre_conexao();
    if (sessao().conectado != QLatin1String("sim")) return falha(QStringLiteral("sem conexão"));
    if (const QString e = cria_base(false); !e.isEmpty()) return falha("criação: " + e);
    sessao().empresa = QStringLiteral("1");
    sessao().usuario = QStringLiteral("bench");
    if (!insere_contas_bench(CONTAS)) return false;
    // As linhas que a geração grava, para o COPY da comparação.
    const ResultadoGeracao r = executa_geracao(pedido());
    if (r.gravados != CONTAS) return falha("geração: " + r.erro + " " + QString::number(r.gravados));
    QSqlQuery q(conexao());
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("select ") + QLatin1String(COLUNAS) + QStringLiteral(" from tb06_lancamento")))
        return false;
    while (q.next()) {
        QStringList campos;
        for (int i = 0; i < 17; ++i) {
            const QVariant v = q.value(i);
            campos << (v.isNull() ? QStringLiteral("\\N")
                       : v.typeId() == QMetaType::QDateTime
                           ? v.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))
                       : v.typeId() == QMetaType::QDate ? v.toDate().toString(Qt::ISODate)
                                                        : v.toString());
        }
        g_linhas_copia += campos.join(QLatin1Char('\t')).toUtf8() + '\n';
    }
    limpa();
    return true;
}

void taxa(benchmark::State& s) {
    s.counters["linhas_por_s"] =
        benchmark::Counter(static_cast<double>(CONTAS), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_geracao_pg(benchmark::State& s) {
    for (auto _ : s) {
        s.PauseTiming();
        limpa();
        s.ResumeTiming();
        if (executa_geracao(pedido()).gravados != CONTAS) s.SkipWithError("geração incompleta");
    }
    taxa(s);
}
BENCHMARK(BM_geracao_pg)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_copia_pg(benchmark::State& s) {
    PGconn* pg = *static_cast<PGconn* const*>(conexao().driver()->handle().data());
    for (auto _ : s) {
        s.PauseTiming();
        limpa();
        s.ResumeTiming();
        PQclear(PQexec(pg, "begin"));
        PQclear(PQexec(pg, (std::string("copy tb06_lancamento (") + COLUNAS + ") from stdin").c_str()));
        PQputCopyData(pg, g_linhas_copia.constData(), static_cast<int>(g_linhas_copia.size()));
        PQputCopyEnd(pg, nullptr);
        PGresult* r = PQgetResult(pg);
        if (PQresultStatus(r) != PGRES_COMMAND_OK) s.SkipWithError(PQresultErrorMessage(r));
        PQclear(r);
        while ((r = PQgetResult(pg)))
            PQclear(r);
        PQclear(PQexec(pg, "commit"));
    }
    taxa(s);
}
BENCHMARK(BM_copia_pg)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int r = roda_medidas(argc, argv, prepara_base, {{"BM_geracao_pg", "BM_copia_pg", true}});
    servidor("para");
    return r;
}
