// Extrato de 50.000 lançamentos pelo motor de relatórios: arquivo HTML, PDF e a primeira
// página na visualização, ao lado de uma base de comparação que escreve as mesmas linhas
// direto num QTextDocument (HTML) e num QPainter sobre QPdfWriter (PDF).
#include "base/globais.h"
#include "db/conexao.h"
#include "db/executa_sql.h"
#include "base/rotinas_texto.h"
#include "reports/telas/QXRPrintClip.h"
#include "reports/telas/desenho_pagina.h"
#include "reports/motor_relatorio.h"
#include "reports/relatorio_html.h"
#include "base/dialogo.h"
#include "ui/impressora.h"
#include "base_bench.h"

#include <QApplication>
#include <QDate>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <benchmark/benchmark.h>

namespace {
constexpr int LINHAS = 50000;

bool prepara_base() {
    if (!prepara_base_bench()) return false;
    sessao().usuario = QStringLiteral("kelvadm");
    Transacao t;
    RecordSet nada;
    for (int c = 1; c <= 50; ++c)
        f_consulta_direta(
            QStringLiteral("insert into tb03_conta (tb01_codigo, tb03_codigo, tb03_nome, tb03_ativo) "
                           "values (1, ?, ?, '1')"),
            {c, QStringLiteral("Conta %1").arg(c)}, nada);
    const QDate inicio(2024, 1, 1);
    for (int i = 0; i < LINHAS; ++i)
        f_consulta_direta(
            QStringLiteral("insert into tb06_lancamento (tb01_codigo, tb06_data_vencimento, "
                           "tb06_sequencia, tb03_codigo, tb06_comentario, tb06_credito_debito, "
                           "tb06_valor, tb06_pago_cliente, tb06_pendente, tb06_ativo, tb06_data_cad, "
                           "tb06_usuario) values (1, ?, ?, ?, ?, ?, ?, '', '1', '1', ?, 'auto')"),
            {inicio.addDays(i / 200), i % 200, 1 + i % 50, QStringLiteral("Serviço mensal %1").arg(i),
             i % 7 == 0 ? QStringLiteral("d") : QStringLiteral("c"), 1000 + (i * 37) % 90000, inicio},
            nada);
    return t.confirma();
}

RecordSet consulta() {
    RecordSet rs;
    f_consulta_direta(
        QStringLiteral("select b.tb06_data_vencimento, b.tb06_sequencia, a.tb03_codigo, a.tb03_nome, "
                       "b.tb06_comentario, b.tb06_credito_debito, b.tb06_valor, b.tb06_pago_cliente, "
                       "b.tb06_pendente, b.tb06_ativo, b.tb06_data_cad, b.tb06_usuario from tb03_conta a, "
                       "tb06_lancamento b where a.tb03_codigo = b.tb03_codigo and b.tb01_codigo = 1 "
                       "order by b.tb06_data_vencimento, b.tb06_sequencia, a.tb03_nome"),
        {}, rs);
    return rs;
}

DefinicaoRelatorio extrato() {
    DefinicaoRelatorio d;
    d.nome = QStringLiteral("Extrato");
    d.titulo = QStringLiteral("Extrato");
    d.linhas_por_pagina = 40;
    d.carimbo = QStringLiteral("01/03/2024 sex 10:00:00 ");
    d.colunas = {
        {QStringLiteral("     Data     "), 0, 2, true, {}},
        {QStringLiteral(" seq "), 0, 2, false, {}},
        {QStringLiteral("                 Conta                 "), 0, 0, false, {}},
        {QStringLiteral("                           Comentário                    "), 0, 0, true, {}},
        {QStringLiteral(" C/D "), 0, 2, false, {}},
        {QStringLiteral("        Valor        "), 0, 1, false, {}},
        {QStringLiteral("   Dt.Pag.Cliente   "), 0, 2, false, {}},
        {QStringLiteral("Alt.Valor"), 0, 2, false, {}},
        {QStringLiteral("Ativo"), 0, 2, false, {}},
        {QStringLiteral(" Data do Lançamento "), 0, 2, false, {}},
        {QStringLiteral("Usuario"), 0, 2, false, {}}};
    d.celulas = [](const RecordSet& rs) {
        const QString venc = rs.texto(0);
        const QString com = QStringLiteral(" com: ") + rs.texto(4);
        return QStringList{venc.mid(8, 2) + QLatin1Char('/') + venc.mid(5, 2) + QLatin1Char('/') +
                               venc.mid(2, 2),
                           venc,
                           rs.texto(1),
                           QStringLiteral("%1 -").arg(rs.texto(2), 4) + rs.texto(3),
                           com,
                           com,
                           rs.texto(5) == QLatin1String("c") ? QStringLiteral("C") : QStringLiteral("D"),
                           f_formata_valor(rs.numero(6)),
                           rs.texto(7),
                           rs.texto(8) == QLatin1String("0") ? QStringLiteral("não") : QStringLiteral("sim"),
                           rs.texto(9) == QLatin1String("0") ? QStringLiteral("não") : QStringLiteral("sim"),
                           rs.data(10),
                           rs.texto(11)};
    };
    QuebraRelatorio q;
    q.legenda = QStringLiteral(" Total na Data ");
    q.campo_valor = QStringLiteral("tb06_valor");
    q.campo_quebra = QStringLiteral("tb06_data_vencimento");
    q.coluna = 6;
    d.quebras << q;
    return d;
}

// Só a consulta (parte comum de todas as medidas abaixo).
void BM_consulta_extrato(benchmark::State& s) {
    for (auto _ : s)
        benchmark::DoNotOptimize(consulta().record_count());
    conta_pico_memoria(s);
}
BENCHMARK(BM_consulta_extrato)->Unit(benchmark::kMillisecond)->Iterations(3);

// Só o motor: as 1.250 páginas de texto, sem escrever nada.
void BM_extrato_paginas_motor(benchmark::State& s) {
    for (auto _ : s) {
        MotorRelatorio m(extrato(), consulta(), SaidaRelatorio::Video);
        QString p;
        while (m.proxima_pagina(p))
            benchmark::DoNotOptimize(p.size());
    }
    conta_pico_memoria(s);
}
BENCHMARK(BM_extrato_paginas_motor)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_extrato_html_motor(benchmark::State& s) {
    for (auto _ : s) {
        MotorRelatorio m(extrato(), consulta(), SaidaRelatorio::Html);
        if (!grava_relatorio_html(m, pasta_bench() + QStringLiteral("/arq.htm"), FonteRelatorio{},
                                  QStringLiteral("Empresa"))
                 .isEmpty())
            s.SkipWithError("falha no HTML");
        s.counters["paginas"] = m.paginas();
    }
    conta_pico_memoria(s);
}
BENCHMARK(BM_extrato_html_motor)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_extrato_pdf_motor(benchmark::State& s) {
    for (auto _ : s) {
        MotorRelatorio m(extrato(), consulta(), SaidaRelatorio::Impressora);
        auto pdf = f_pdf(pasta_bench() + QStringLiteral("/extrato.pdf"),
                         PedidoImpressao{QString(), true, Papel::A4});
        if (!imprime_paginas(
                 *pdf, [&](QString& p) { return m.proxima_pagina(p); }, FonteRelatorio{},
                 QStringLiteral("Empresa"))
                 .isEmpty())
            s.SkipWithError("falha no PDF");
        s.counters["paginas"] = m.paginas();
    }
    conta_pico_memoria(s);
}
BENCHMARK(BM_extrato_pdf_motor)->Unit(benchmark::kMillisecond)->Iterations(1);

// Da consulta à primeira página desenhada na visualização (as outras páginas não são montadas).
void BM_extrato_primeira_pagina_visualizacao(benchmark::State& s) {
    for (auto _ : s) {
        auto m = std::make_shared<MotorRelatorio>(extrato(), consulta(), SaidaRelatorio::Video);
        QXRPrintClip janela(QStringLiteral("Extrato"), [m](QString& p) { return m->proxima_pagina(p); });
        janela.resize(1300, 700);
        janela.mostra_pagina(0);
        const QPixmap imagem = janela.folha()->grab();
        benchmark::DoNotOptimize(imagem.cacheKey());
        if (m->paginas() > 2) s.SkipWithError("montou páginas demais");
    }
    conta_pico_memoria(s);
}
BENCHMARK(BM_extrato_primeira_pagina_visualizacao)->Unit(benchmark::kMillisecond)->Iterations(3);

// Base de comparação: as mesmas linhas numa tabela de QTextDocument, escrita como HTML.
void BM_base_qtextdocument_html(benchmark::State& s) {
    for (auto _ : s) {
        RecordSet rs = consulta();
        QTextDocument doc;
        QTextCursor c(&doc);
        QTextTable* t = c.insertTable(rs.record_count() + 1, 11);
        int linha = 1;
        for (; !rs.eof(); rs.move_next(), ++linha) {
            const QStringList v{rs.texto(0), rs.texto(1), rs.texto(3),
                                rs.texto(4), rs.texto(5), f_formata_valor(rs.numero(6)),
                                rs.texto(7), rs.texto(8), rs.texto(9),
                                rs.data(10), rs.texto(11)};
            for (int col = 0; col < 11; ++col)
                t->cellAt(linha, col).firstCursorPosition().insertText(v[col]);
        }
        QFile f(pasta_bench() + QStringLiteral("/base.htm"));
        f.open(QIODevice::WriteOnly);
        f.write(doc.toHtml().toUtf8());
    }
    conta_pico_memoria(s);
}
BENCHMARK(BM_base_qtextdocument_html)->Unit(benchmark::kMillisecond)->Iterations(1);

// Base de comparação: as mesmas linhas desenhadas direto num QPainter sobre QPdfWriter, 40 por página.
void BM_base_qpainter_pdf(benchmark::State& s) {
    for (auto _ : s) {
        RecordSet rs = consulta();
        auto pdf =
            f_pdf(pasta_bench() + QStringLiteral("/base.pdf"), PedidoImpressao{QString(), true, Papel::A4});
        QPainter p(pdf.get());
        f_pintor_twips(p, *pdf);
        QFont f(QStringLiteral("Arial"));
        f.setPixelSize(165);
        p.setFont(f);
        int n = 0;
        for (; !rs.eof(); rs.move_next(), ++n) {
            if (n > 0 && n % 40 == 0) pdf->newPage();
            const double y = 1500 + (n % 40) * 230;
            const QStringList v{rs.texto(0), rs.texto(1), rs.texto(3),
                                rs.texto(4), rs.texto(5), f_formata_valor(rs.numero(6)),
                                rs.texto(7), rs.texto(8), rs.texto(9),
                                rs.data(10), rs.texto(11)};
            double x = 300;
            for (const QString& t : v) {
                p.drawText(QRectF(x, y, 1400, 220), Qt::AlignLeft | Qt::AlignVCenter, t);
                x += 1450;
            }
        }
    }
    conta_pico_memoria(s);
}
BENCHMARK(BM_base_qpainter_pdf)->Unit(benchmark::kMillisecond)->Iterations(1);
} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return roda_medidas(argc, argv, prepara_base);
}
