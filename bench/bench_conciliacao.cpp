// Conciliação de um extrato OFX com 10.000 transações contra 10.000 lançamentos em aberto: a
// leitura pela libofx, a importação com as propostas (o extrato já lido) e o caminho inteiro do
// arquivo às propostas, ao lado da mesma procura por valor e janela feita numa consulta SQL só.
#include "base/globais.h"
#include "db/conexao.h"
#include "db/executa_sql.h"
#include "ledger/conciliacao_dados.h"

#include <QCoreApplication>
#include <QFile>
#include <QSqlQuery>
#include "base_bench.h"

#include <benchmark/benchmark.h>

namespace {
constexpr int N = 10000;
const QDateTime AGORA(QDate(2008, 3, 12), QTime(14, 15));
QString g_arquivo;

// CPF válido a partir de um número de 9 dígitos.
QString cpf(int base) {
    QString d = QString::number(100000000 + base);
    for (int k = 0; k < 2; ++k) {
        int s = 0;
        for (int i = 0; i < d.size(); ++i)
            s += d[i].digitValue() * (d.size() + 1 - i);
        const int r = s % 11;
        d += QString::number(r < 2 ? 0 : 11 - r);
    }
    return d;
}

bool prepara_base() {
    if (!prepara_base_bench()) return false;
    Transacao t;
    QSqlQuery c(conexao()), k(conexao()), l(conexao()), b(conexao());
    l.prepare(
        QStringLiteral("insert into tb06_lancamento (tb01_codigo, tb06_data_vencimento, tb06_sequencia, "
                       "tb03_codigo, tb06_cliente, tb06_valor, tb06_usuario, tb06_ativo) "
                       "values (1, ?, ?, ?, 0, ?, 'bench', '1')"));
    b.prepare(
        QStringLiteral("insert into tb08_boleto (tb01_codigo, tb08_nosso_numero, tb06_data_vencimento, "
                       "tb06_sequencia, tb03_codigo, tb06_cliente, tb08_vezes_emitido, "
                       "tb08_nosso_numero_boleto, tb08_usuario) values (1, ?, ?, ?, ?, 0, 1, ?, 'bench')"));
    c.prepare(QStringLiteral("insert into tb03_conta (tb01_codigo, tb03_codigo, tb03_nome, tb03_ativo, "
                             "tb03_tipo_conta, tb03_cliente) values (1, ?, ?, '1', 'Cliente', ?)"));
    k.prepare(QStringLiteral("insert into tb_cliente (tb_cliente_codigo, tb_cliente_nome, tb_cliente_cnpj) "
                             "values (?, ?, ?)"));
    // 1.000 contas de cliente, 10 lançamentos em aberto em cada uma.
    for (int conta = 1; conta <= 1000; ++conta) {
        c.addBindValue(conta);
        c.addBindValue(QStringLiteral("c%1").arg(conta));
        c.addBindValue(conta);
        k.addBindValue(conta);
        k.addBindValue(QStringLiteral("CLIENTE NUMERO %1 SILVA").arg(conta));
        k.addBindValue(cpf(conta));
        if (!c.exec() || !k.exec()) return false;
    }
    QByteArray ofx = "OFXHEADER:100\r\nDATA:OFXSGML\r\nVERSION:102\r\nSECURITY:NONE\r\nENCODING:USASCII\r\n"
                     "CHARSET:1252\r\nCOMPRESSION:NONE\r\nOLDFILEUID:NONE\r\nNEWFILEUID:NONE\r\n\r\n<OFX>"
                     "<BANKMSGSRSV1><STMTTRNRS><TRNUID>1<STATUS><CODE>0<SEVERITY>INFO</STATUS><STMTRS>"
                     "<CURDEF>BRL<BANKACCTFROM><BANKID>0341<ACCTID>99<ACCTTYPE>CHECKING</BANKACCTFROM>"
                     "<BANKTRANLIST><DTSTART>20080101<DTEND>20081231\r\n";
    for (int i = 0; i < N; ++i) {
        const int conta = 1 + i % 1000;
        const QDate venc = QDate(2008, 1, 10).addMonths(i / 1000);
        const int valor = 5000 + (i * 37) % 20000;
        l.addBindValue(venc);
        l.addBindValue(0);
        l.addBindValue(conta);
        l.addBindValue(valor);
        if (!l.exec()) return false;
        const QString nosso = QStringLiteral("175/%1-0").arg(18000000 + i);
        b.addBindValue(i + 1);
        b.addBindValue(venc);
        b.addBindValue(0);
        b.addBindValue(conta);
        b.addBindValue(nosso);
        if (!b.exec()) return false;
        // Um terço pelo txid, um terço pelo CPF, um terço por valor, data e nome.
        QByteArray memo;
        if (i % 3 == 0)
            memo = "PIX RECEBIDO " + QString(nosso).remove('/').remove('-').toLatin1();
        else if (i % 3 == 1)
            memo = "TED " + cpf(conta).toLatin1();
        else
            memo = "PIX CLIENTE NUMERO " + QByteArray::number(conta) + " SILVA";
        ofx += "<STMTTRN><TRNTYPE>CREDIT<DTPOSTED>" + venc.addDays(2).toString("yyyyMMdd").toLatin1() +
               "<TRNAMT>" + QByteArray::number(valor / 100) + "." +
               QByteArray::number(valor % 100).rightJustified(2, '0') + "<FITID>F" + QByteArray::number(i) +
               "<MEMO>" + memo + "</STMTTRN>\r\n";
    }
    ofx += "</BANKTRANLIST></STMTRS></STMTTRNRS></BANKMSGSRSV1></OFX>\r\n";
    if (!t.confirma()) return false;
    g_arquivo = pasta_bench() + QStringLiteral("/extrato.ofx");
    QFile f(g_arquivo);
    return f.open(QIODevice::WriteOnly) && f.write(ofx) > 0;
}

void esvazia_extrato() {
    QSqlQuery q(conexao());
    q.exec(QStringLiteral("delete from tb_extrato"));
    q.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
}

void por_transacao(benchmark::State& s) {
    s.counters["transacoes"] = N;
}

// Só a leitura do OFX pela libofx.
void BM_leitura_ofx(benchmark::State& s) {
    for (auto _ : s)
        if (le_extrato(g_arquivo).transacoes.size() != N) s.SkipWithError("leitura errada");
    por_transacao(s);
}
BENCHMARK(BM_leitura_ofx)->Unit(benchmark::kMillisecond)->Iterations(3);

// O programa: gravação das transações novas e as propostas, com o extrato já lido.
void BM_importa_e_propoe(benchmark::State& s) {
    const ExtratoBancario e = le_extrato(g_arquivo);
    for (auto _ : s) {
        s.PauseTiming();
        esvazia_extrato();
        s.ResumeTiming();
        const CargaConciliacao c = importa_e_propoe(e, g_arquivo, JanelaConciliacao{}, AGORA);
        if (!c.ok() || c.novas != N || c.contagem(Proposta::SemPar) > 0) s.SkipWithError("propostas erradas");
    }
    por_transacao(s);
}
BENCHMARK(BM_importa_e_propoe)->Unit(benchmark::kMillisecond)->Iterations(5);

// O caminho inteiro: arquivo, libofx, gravação e propostas.
void BM_arquivo_ate_propostas(benchmark::State& s) {
    for (auto _ : s) {
        s.PauseTiming();
        esvazia_extrato();
        s.ResumeTiming();
        const CargaConciliacao c = carrega_conciliacao(g_arquivo, JanelaConciliacao{}, AGORA);
        if (!c.ok() || c.novas != N) s.SkipWithError("carga errada");
    }
    por_transacao(s);
}
BENCHMARK(BM_arquivo_ate_propostas)->Unit(benchmark::kMillisecond)->Iterations(3);

// Base de comparação: as transações já gravadas casadas numa consulta só com os lançamentos em
// aberto do mesmo valor e vencimento na janela (o que o SQL faz com igualdades; o nosso número
// dentro do histórico não tem índice que o ache).
void BM_consulta_sql(benchmark::State& s) {
    esvazia_extrato();
    importa_e_propoe(le_extrato(g_arquivo), g_arquivo, JanelaConciliacao{}, AGORA);
    for (auto _ : s) {
        QSqlQuery q(conexao());
        q.setForwardOnly(true);
        q.exec(QStringLiteral(
            "select x.tb_extrato_fitid, e.tb06_data_vencimento, e.tb06_sequencia, e.tb03_codigo, "
            "c.tb_cliente_nome "
            "from tb_extrato x inner join tb06_lancamento e on e.tb01_codigo = x.tb01_codigo and "
            "e.tb06_valor = abs(x.tb_extrato_valor) and e.tb06_data_vencimento >= date(x.tb_extrato_data, "
            "'-30 day') and e.tb06_data_vencimento <= date(x.tb_extrato_data, '+10 day') inner join "
            "tb03_conta b "
            "on b.tb03_codigo = e.tb03_codigo left join tb_cliente c on c.tb_cliente_codigo = b.tb03_cliente "
            "where x.tb01_codigo = 1 and (x.tb_extrato_situacao is null or x.tb_extrato_situacao = '') and "
            "(e.tb06_pago_cliente is null or e.tb06_pago_cliente = '') and b.tb03_tipo_conta = 'Cliente'"));
        int n = 0;
        while (q.next())
            ++n;
        if (n < N) s.SkipWithError("consulta errada");
    }
    por_transacao(s);
}
BENCHMARK(BM_consulta_sql)->Unit(benchmark::kMillisecond)->Iterations(5);
} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    return roda_medidas(
        argc, argv, prepara_base,
        {{"BM_importa_e_propoe", "BM_consulta_sql"}, {"BM_arquivo_ate_propostas", "BM_consulta_sql"}});
}
