// Mil boletos num PDF (desenho completo: textos, linhas e barras) ao lado de um QPdfWriter que
// só desenha os mesmos retângulos das barras; e as solicitações de mil boletos pela linha de
// comando, com o PDF e sem emitir (--nao-emite), na mesma execução: cada rodada parte de uma cópia
// da mesma base pronta, com os mesmos mil pedidos (a cópia fica fora do tempo medido).
#include "base/globais.h"
#include "collection/telas/boleto_desenho.h"
#include "collection/telas/boleto_linha.h"
#include "db/conexao.h"
#include "db/executa_sql.h"
#include "db/parametros.h"
#include "base_bench.h"

#include <QFile>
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

// Mil pedidos de boleto numa conta de cliente da base aberta.
bool mil_pedidos() {
    Transacao t;
    RecordSet nada;
    const QDate dia(2026, 3, 1);
    bool ok = t.ativa();
    for (int i = 0; ok && i < 1000; ++i)
        ok = f_consulta_direta(
                 QStringLiteral("insert into tb06_lancamento (tb01_codigo, tb06_data_vencimento, "
                                "tb06_sequencia, tb03_codigo, tb06_cliente, tb06_valor, tb06_usuario, "
                                "tb06_ativo, tb06_ped_boleto) values (1, ?, ?, 10, 77, 1000, 'ana', "
                                "'1', ?)"),
                 {dia.addDays(i % 300), 1000 + i, QDateTime(dia, QTime(8, 0))}, nada)
                 .isEmpty();
    return ok && t.confirma();
}

// Cópia da base pronta para as solicitações: toda execução parte dela.
QString base_pronta() {
    return pasta_bench() + QStringLiteral("/pronta.mdb");
}

// Base com a empresa, o banco, um cliente, uma conta de boleto e mil pedidos; o quantra.ini da
// pasta aponta para ela, como na linha de comando. A base pronta fica copiada à parte.
bool prepara_solicitacoes() {
    if (!prepara_base_bench()) return false;
    RecordSet nada;
    const auto sql = [&nada](const QString& t, const QList<QVariant>& v = {}) {
        return f_consulta_direta(t, v, nada).isEmpty();
    };
    if (!sql(QStringLiteral("update tb01_empresa set tb01_cnpj = '11222333000181', tb01_homepage = "
                            "'www.empresa.com.br' where tb01_codigo = 1")) ||
        !um_parm_set(0, 18, QStringLiteral("_parm"), QStringLiteral("_configuracoes"),
                     QStringLiteral("1|009|1234312345674|175|1234567897"))
             .isEmpty() ||
        !sql(QStringLiteral("insert into tb_cliente (tb_cliente_codigo, tb_cliente_nome, tb_cliente_ativo, "
                            "tb_cliente_endereco, tb_cliente_numero, tb_cliente_cep, tb_cliente_bairro, "
                            "tb_cliente_municipio, tb_cliente_estado, tb_cliente_cnpj) values (77, 'Cliente "
                            "77', '1', 'Rua das Flores', '100', '01000-000', 'Centro', 'São Paulo', 'SP', "
                            "'11222333000181')")) ||
        !sql(
            QStringLiteral("insert into tb03_conta (tb01_codigo, tb03_codigo, tb03_nome, tb03_nome_completo, "
                           "tb03_credito_debito, tb03_data_vencimento, tb03_vencimento, tb03_valor_fixo, "
                           "tb03_cliente, tb03_tipo_contrato, tb03_tipo_conta, tb03_ativo, "
                           "tb03_tipo_pagamento) values (1, 10, 'c10', 'conta', 'c', ?, 'Mensal', 1000, 77, "
                           "1, 'Cliente', '1', 0)"),
            {QDate(2026, 1, 10)}) ||
        !mil_pedidos())
        return false;
    QFile ini(sessao().pasta_programa + QStringLiteral("quantra.ini"));
    if (!ini.open(QIODevice::WriteOnly)) return false;
    ini.write(
        (sessao().base + QStringLiteral("\r\n") + sessao().ender_nome_db + QStringLiteral("\r\n")).toUtf8());
    ini.close();
    fecha_conexao();
    const bool copiou = QFile::copy(sessao().ender_nome_db, base_pronta());
    abre_conexao();
    return copiou;
}

// A base volta a ser a pronta, com os mil pedidos por atender, e a conexão fica fechada, como a
// linha de comando a encontra.
bool volta_base_pronta(const QString& pdf) {
    fecha_conexao();
    const QString base = sessao().ender_nome_db;
    for (const QString& f : {base, base + QStringLiteral("-wal"), base + QStringLiteral("-shm"),
                             base + QStringLiteral("-journal"), pdf})
        QFile::remove(f);
    return QFile::copy(base_pronta(), base);
}

void solicitacoes(benchmark::State& estado, bool nao_emite) {
    const QString pdf = pasta_bench() + QStringLiteral("/carne.pdf");
    QStringList argumentos{QStringLiteral("01/03/2026"), QStringLiteral("01/03/2026")};
    argumentos << (nao_emite ? QStringList{QStringLiteral("--nao-emite")}
                             : QStringList{QStringLiteral("--pdf"), pdf});
    for (auto _ : estado) {
        estado.PauseTiming();
        if (!volta_base_pronta(pdf)) estado.SkipWithError("base pronta não copiada");
        estado.ResumeTiming();
        if (executa_solicitacoes_linha(argumentos) != 0) estado.SkipWithError("solicitações recusadas");
    }
    abre_conexao();
    estado.counters["boletos"] = 1000;
}

void BM_SolicitacoesMilBoletosPdf(benchmark::State& estado) {
    solicitacoes(estado, false);
}
BENCHMARK(BM_SolicitacoesMilBoletosPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

// Referência: a mesma execução sem emitir (reservas e pedidos atendidos, sem desenho nem PDF).
void BM_SolicitacoesMilSemEmitir(benchmark::State& estado) {
    solicitacoes(estado, true);
}
BENCHMARK(BM_SolicitacoesMilSemEmitir)->Unit(benchmark::kMillisecond)->Iterations(3);
} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    return roda_medidas(argc, argv, prepara_solicitacoes,
                        {{"BM_MilBoletosNumPdf", "BM_MilPaginasSoBarras"},
                         {"BM_SolicitacoesMilBoletosPdf", "BM_SolicitacoesMilSemEmitir"},
                         {"BM_SolicitacoesMilBoletosPdf", "BM_SolicitacoesMilSemEmitir", true}});
}
