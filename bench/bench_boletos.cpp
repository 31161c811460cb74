// Mil boletos num PDF (desenho completo: textos, linhas e barras) ao lado de um QPdfWriter que
// só desenha os mesmos retângulos das barras, na mesma execução.
#include "collection/telas/boleto_desenho.h"

#include <QGuiApplication>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {
QList<Boleto> mil_boletos() {
    QString erro;
    const ContaBancaria c = f_conta_bancaria("1|||175|1234567890", "", &erro);
    QList<Boleto> l;
    for (int n = 1; n <= 1000; ++n) {
        const CodigoBoleto k = f_codigo_boleto(c, f_base_nosso_numero(QDate(2026, 12, 1), n),
                                               QDate(2026, 12, 20), 15000 + n, &erro);
        Boleto b;
        b.banco = "341";
        b.banco_codigo = "341-7";
        b.banco_nome = "Banco Itaú S.A.";
        b.local_sup[0] = b.local_inf[0] = "ATÉ O VENCIMENTO,  PAGAVÉL PREFERENCIALMENTE NO ITAU OU BANERJ";
        b.cedente = "Empresa de Serviços Ltda               CNPJ- 11.222.333/0001-81";
        b.data_documento = "01/12/2026";
        b.vencimento = "20/12/2026";
        b.valor = "150,00";
        b.nosso_numero = k.nosso_numero_impresso;
        b.agencia_conta = k.agencia_conta_impressa;
        b.linha_digitavel = k.linha_impressa;
        b.barras = k.barras;
        b.sacado_nome = "Cliente " + QString::number(n);
        b.sacado_endereco = "Rua das Flores  100  sala 2";
        b.sacado_cep = "01000-000      Centro      São Paulo      SP      ";
        b.instrucao_sup[0] = b.instrucao_inf[0] = "NÃO COBRAR JUROS DE MORA.";
        l << b;
    }
    return l;
}

void BM_MilBoletosNumPdf(benchmark::State& estado) {
    const QList<Boleto> boletos = mil_boletos();
    QTemporaryDir dir;
    for (auto _ : estado) {
        const QString e = f_boletos_pdf(boletos, dir.path() + "/carne.pdf");
        if (!e.isEmpty()) estado.SkipWithError(e.toStdString().c_str());
    }
    estado.counters["boletos"] = 1000;
}
BENCHMARK(BM_MilBoletosNumPdf)->Unit(benchmark::kMillisecond)->Iterations(2);

// Referência: o mesmo PDF de mil páginas só com os retângulos das barras.
void BM_MilPaginasSoBarras(benchmark::State& estado) {
    const QList<Boleto> boletos = mil_boletos();
    QTemporaryDir dir;
    for (auto _ : estado) {
        QPdfWriter pdf(dir.path() + "/barras.pdf");
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
        pdf.setResolution(1440);
        QPainter p(&pdf);
        for (int i = 0; i < boletos.size(); ++i) {
            if (i > 0) pdf.newPage();
            desenha_barras(p, boletos[i].barras);
        }
        p.end();
    }
}
BENCHMARK(BM_MilPaginasSoBarras)->Unit(benchmark::kMillisecond)->Iterations(2);
} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
