// Janela de consulta sobre 300.000 clientes: a primeira página (100 linhas) da lista inteira,
// da lista pelo nome e de uma pesquisa com 100.000 linhas achadas. A lista antiga lia e montava
// todas as linhas; o contador "linhas_na_memoria" mostra o que a página guarda.
#include "base_bench.h"
#include "db/conexao.h"
#include "db/executa_sql.h"
#include "tools/consulta_dados.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

namespace {
constexpr int CLIENTES = 300000;

long rss_maximo_kb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

bool prepara_base() {
    if (!prepara_base_bench()) return false;
    Transacao t;
    QSqlQuery q(conexao());
    q.prepare(
        QStringLiteral("insert into tb_cliente (tb_cliente_codigo, tb_cliente_nome, tb_cliente_ativo, "
                       "tb_cliente_tipo_cli, tb_cliente_ligardia) values (?, ?, '1', '0', '1900-01-01')"));
    for (int i = 1; i <= CLIENTES; ++i) {
        // Um terço dos nomes começa por "PADARIA": a pesquisa acha 100.000.
        q.addBindValue(i);
        q.addBindValue((i % 3 == 0 ? QStringLiteral("PADARIA ") : QStringLiteral("CLIENTE ")) +
                       QString::number(i));
        if (!q.exec()) return false;
    }
    return t.confirma();
}

void mede_pagina(benchmark::State& s, const char* pedido, const char* pesquisa) {
    EstadoConsulta e;
    e.pedido = e.nome = QString::fromLatin1(pedido);
    e.pesquisa = QString::fromLatin1(pesquisa);
    const long antes = rss_maximo_kb();
    qsizetype linhas = 0;
    for (auto _ : s) {
        PaginasConsulta p;
        p.abre(e);
        const QStringList l = p.proximas(PAGINA_CONSULTA);
        linhas = l.size();
        if (linhas != PAGINA_CONSULTA + 2) s.SkipWithError("página incompleta");
        benchmark::DoNotOptimize(l);
    }
    s.counters["linhas_na_memoria"] = static_cast<double>(linhas);
    s.counters["rss_extra_kb"] = static_cast<double>(rss_maximo_kb() - antes);
}

void BM_consulta_clientes_primeira_pagina(benchmark::State& s) {
    mede_pagina(s, "cliente", "");
}
BENCHMARK(BM_consulta_clientes_primeira_pagina)->Unit(benchmark::kMillisecond);

void BM_consulta_clientes_pelo_nome_primeira_pagina(benchmark::State& s) {
    mede_pagina(s, "cliente nome", "");
}
BENCHMARK(BM_consulta_clientes_pelo_nome_primeira_pagina)->Unit(benchmark::kMillisecond);

void BM_consulta_pesquisa_100000_primeira_pagina(benchmark::State& s) {
    mede_pagina(s, "cliente", "padaria");
}
BENCHMARK(BM_consulta_pesquisa_100000_primeira_pagina)->Unit(benchmark::kMillisecond);
// A última página de 300.000, depois de a lista rolar até o fim: cada página começa depois da
// chave da última linha lida, então custa o mesmo que a primeira (com limit/offset o banco
// passava por todas as linhas de antes).
void mede_ultima_pagina(benchmark::State& s, const char* pedido) {
    EstadoConsulta e;
    e.pedido = e.nome = QString::fromLatin1(pedido);
    PaginasConsulta rolada;
    rolada.abre(e);
    qint64 lidas = rolada.proximas(PAGINA_CONSULTA).size() - 2;
    while (lidas < CLIENTES - PAGINA_CONSULTA)
        lidas += rolada.proximas(PAGINA_CONSULTA).size();
    for (auto _ : s) {
        PaginasConsulta p = rolada;
        const QStringList l = p.proximas(PAGINA_CONSULTA);
        if (l.size() != PAGINA_CONSULTA) s.SkipWithError("última página errada");
        benchmark::DoNotOptimize(l);
    }
}

void BM_consulta_clientes_ultima_pagina(benchmark::State& s) {
    mede_ultima_pagina(s, "cliente");
}
BENCHMARK(BM_consulta_clientes_ultima_pagina)->Unit(benchmark::kMillisecond);

void BM_consulta_clientes_pelo_nome_ultima_pagina(benchmark::State& s) {
    mede_ultima_pagina(s, "cliente nome");
}
BENCHMARK(BM_consulta_clientes_pelo_nome_ultima_pagina)->Unit(benchmark::kMillisecond);

// Para comparar: a lista inteira de uma vez, como a janela fazia antes das páginas.
void BM_consulta_lista_inteira(benchmark::State& s) {
    EstadoConsulta e;
    e.pedido = e.nome = QStringLiteral("cliente");
    const long antes = rss_maximo_kb();
    for (auto _ : s) {
        const ResultadoSelect r = f_select(e);
        benchmark::DoNotOptimize(r);
        s.counters["linhas_na_memoria"] = static_cast<double>(r.linhas.size());
    }
    s.counters["rss_extra_kb"] = static_cast<double>(rss_maximo_kb() - antes);
}
BENCHMARK(BM_consulta_lista_inteira)->Unit(benchmark::kMillisecond)->Iterations(1);
} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    return roda_medidas(
        argc, argv, prepara_base,
        {{"BM_consulta_clientes_ultima_pagina", "BM_consulta_clientes_primeira_pagina"},
         {"BM_consulta_clientes_pelo_nome_ultima_pagina", "BM_consulta_clientes_pelo_nome_primeira_pagina"}});
}
