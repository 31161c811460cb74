// Extrato de um ano com 50.000 lançamentos pelas rotinas da tela (consulta com filtros,
// definição, motor) até o HTML, o PDF e a primeira página da visualização, ao lado da mesma
// consulta escrita direto num HTML, na mesma execução.
#include "base/globais.h"
#include "db/conexao.h"
#include "db/executa_sql.h"
#include "db/rotinas_sql.h"
#include "base/rotinas_texto.h"
#include "reports/telas/QXRPrintClip.h"
#include "reports/telas/desenho_pagina.h"
#include "reports/relatorio_conta_dados.h"
#include "reports/relatorio_html.h"
#include "base/dialogo.h"
#include "ui/impressora.h"
#include "base_bench.h"

#include <QApplication>
#include <QFile>
#include <QPdfWriter>
#include <QTextStream>
#include <benchmark/benchmark.h>

namespace {
constexpr int LINHAS = 50000;

bool prepara_base() {
    if (!prepara_base_bench()) return false;
    sessao().usuario = QStringLiteral("kelvadm");
    Transacao t;
    RecordSet nada;
    for (int c = 1; c <= 200; ++c)
        f_consulta_direta(QStringLiteral("insert into tb_cliente (tb_cliente_codigo, tb_cliente_nome, "
                                         "tb_cliente_ativo) values (?, ?, '1')"),
                          {c, QStringLiteral("Cliente %1 Ltda").arg(c)}, nada);
    for (int c = 1; c <= 50; ++c)
        f_consulta_direta(
            QStringLiteral("insert into tb03_conta (tb01_codigo, tb03_codigo, tb03_nome, tb03_ativo, "
                           "tb03_tipo_conta, tb03_valor_fixo) values (1, ?, ?, '1', 'Cliente', 1000)"),
            {c, QStringLiteral("Conta %1").arg(c)}, nada);
    const QDate inicio(2024, 1, 1);
    for (int i = 0; i < LINHAS; ++i)
        f_consulta_direta(
            QStringLiteral(
                "insert into tb06_lancamento (tb01_codigo, tb06_data_vencimento, tb06_sequencia, "
                "tb03_codigo, tb06_cliente, tb06_comentario, tb06_credito_debito, tb06_valor, "
                "tb06_pago_cliente, tb06_pendente, tb06_ativo, tb06_data_cad, tb06_usuario) values (1, ?, "
                "?, ?, ?, ?, ?, ?, '', '1', '1', ?, 'auto')"),
            {inicio.addDays(i * 366 / LINHAS), i % 1000, 1 + i % 50, 1 + i % 200,
             QStringLiteral("Serviço mensal %1").arg(i),
             i % 7 == 0 ? QStringLiteral("d") : QStringLiteral("c"), 1000 + (i * 37) % 90000, inicio},
            nada);
    return t.confirma();
}

FiltroRelatorioConta filtro() {
    FiltroRelatorioConta f = f_filtro_inicial(TipoRelatorioConta::Extrato);
    f.inicio = QDate(2024, 1, 1);
    f.fim = QDate(2024, 12, 31);
    f.pago = QStringLiteral("Todos");
    return f;
}

DefinicaoRelatorio definicao(const FiltroRelatorioConta& f) {
    DefinicaoRelatorio d = f_definicao_relatorio(f);
    d.linhas_por_pagina = 40;
    d.carimbo = QStringLiteral("01/03/2024 sex 10:00:00 ");
    return d;
}

// As duas medidas do HTML fazem uma execução fora da medida antes das medidas: a primeira do
// processo paga o crescimento da memória, e a medida que vem primeiro pagaria por ela.
void BM_extrato_ano_html(benchmark::State& s) {
    const auto executa = [&s] {
        FiltroRelatorioConta f = filtro();
        RecordSet rs;
        le_relatorio_conta(f, rs);
        MotorRelatorio m(definicao(f), std::move(rs), SaidaRelatorio::Html);
        if (!grava_relatorio_html(m, pasta_bench() + QStringLiteral("/extrato.htm"), FonteRelatorio{},
                                  QStringLiteral("Empresa"))
                 .isEmpty())
            s.SkipWithError("falha no HTML");
        s.counters["linhas"] = m.total_linhas();
        s.counters["paginas"] = m.paginas();
    };
    executa();
    for (auto _ : s)
        executa();
    conta_pico_memoria(s);
}
BENCHMARK(BM_extrato_ano_html)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_extrato_ano_pdf(benchmark::State& s) {
    for (auto _ : s) {
        FiltroRelatorioConta f = filtro();
        RecordSet rs;
        le_relatorio_conta(f, rs);
        MotorRelatorio m(definicao(f), std::move(rs), SaidaRelatorio::Impressora);
        auto pdf = f_pdf(pasta_bench() + QStringLiteral("/extrato.pdf"),
                         PedidoImpressao{QString(), true, Papel::A4});
        if (!imprime_paginas(
                 *pdf, [&](PaginaTexto& p) { return m.proxima_pagina(p); }, FonteRelatorio{},
                 QStringLiteral("Empresa"))
                 .isEmpty())
            s.SkipWithError("falha no PDF");
        s.counters["paginas"] = m.paginas();
    }
    conta_pico_memoria(s);
}
BENCHMARK(BM_extrato_ano_pdf)->Unit(benchmark::kMillisecond)->Iterations(1);

// Da consulta à primeira página desenhada na visualização.
void BM_extrato_ano_primeira_pagina(benchmark::State& s) {
    for (auto _ : s) {
        FiltroRelatorioConta f = filtro();
        RecordSet rs;
        le_relatorio_conta(f, rs);
        auto m = std::make_shared<MotorRelatorio>(definicao(f), std::move(rs), SaidaRelatorio::Video);
        QXRPrintClip janela(QStringLiteral("Extrato"), [m](QString& p) { return m->proxima_pagina(p); });
        janela.resize(1300, 700);
        janela.mostra_pagina(0);
        benchmark::DoNotOptimize(janela.folha()->grab().cacheKey());
    }
    conta_pico_memoria(s);
}
BENCHMARK(BM_extrato_ano_primeira_pagina)->Unit(benchmark::kMillisecond)->Iterations(3);

// Comparação: a mesma consulta escrita direto numa tabela HTML, sem motor.
void BM_base_consulta_direto_html(benchmark::State& s) {
    const auto executa = [] {
        FiltroRelatorioConta f = filtro();
        const ConsultaRelatorio c = f_consulta_relatorio(f);
        RecordSet rs;
        f_consulta_direta(c.sql, c.valores, rs);
        QFile arq(pasta_bench() + QStringLiteral("/base.htm"));
        arq.open(QIODevice::WriteOnly);
        QTextStream o(&arq);
        o << "<html><body><table>\n";
        for (; !rs.eof(); rs.move_next())
            o << "<tr><td>" << rs.data(QStringLiteral("tb06_data_vencimento")) << "</td><td>"
              << rs.texto(QStringLiteral("tb06_sequencia")) << "</td><td>"
              << rs.texto(QStringLiteral("tb03_nome")) << "</td><td>"
              << rs.texto(QStringLiteral("tb06_comentario")) << "</td><td>"
              << rs.texto(QStringLiteral("tb_cliente_nome")) << "</td><td>"
              << f_formata_valor(rs.numero(QStringLiteral("tb06_valor"))) << "</td></tr>\n";
        o << "</table></body></html>\n";
    };
    executa();
    for (auto _ : s)
        executa();
    conta_pico_memoria(s);
}
BENCHMARK(BM_base_consulta_direto_html)->Unit(benchmark::kMillisecond)->Iterations(3);
} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return roda_medidas(argc, argv, prepara_base, {{"BM_extrato_ano_html", "BM_base_consulta_direto_html"}});
}
