#include "ledger/relatorio_conciliacao.h"

#include "base/globais.h"
#include "base/rotinas_texto.h"
#include "db/executa_sql.h"
#include "db/rotinas_sql.h"

#include <cmath>

namespace {
qint64 centavos(const QVariant& v) {
    return std::llround(v.toDouble());
}

QString texto(const RecordSet& rs, const char* campo) {
    return rs.texto(QString::fromLatin1(campo)).trimmed();
}
} // namespace

QString le_relatorio_conciliacao(const QDate& inicio, const QDate& fim, RecordSet& linhas,
                                 ResumoConciliacao& r) {
    r = ResumoConciliacao{};
    const int empresa = sessao().empresa.toInt();
    QString e = f_consulta_direta(
        QStringLiteral(
            "select x.tb_extrato_data, x.tb_extrato_conta, x.tb_extrato_fitid, x.tb_extrato_memo, "
            "x.tb_extrato_nome, x.tb_extrato_valor, case when x.tb_extrato_situacao = 'b' then '1' when "
            "x.tb_extrato_situacao = 'n' then '2' else '3' end as grupo, x.tb06_data_vencimento, "
            "x.tb06_sequencia, "
            "x.tb03_codigo, b.tb03_nome, e.tb06_valor from tb_extrato x left join tb06_lancamento e on "
            "e.tb01_codigo = x.tb01_codigo and e.tb06_data_vencimento = x.tb06_data_vencimento and "
            "e.tb06_sequencia = x.tb06_sequencia and e.tb03_codigo = x.tb03_codigo and e.tb06_fitid = "
            "x.tb_extrato_fitid left join tb03_conta b on b.tb03_codigo = x.tb03_codigo where x.tb01_codigo "
            "= ? "
            "and x.tb_extrato_data >= ? and x.tb_extrato_data <= ? order by 7, 1, 2, 3"),
        {empresa, inicio, fim}, linhas);
    if (!e.isEmpty()) return e;
    for (linhas.move_first(); !linhas.eof(); linhas.move_next()) {
        const qint64 v = centavos(linhas.valor(QStringLiteral("tb_extrato_valor")));
        r.movimento += v;
        const QString g = texto(linhas, "grupo");
        if (g == QLatin1String("1")) {
            r.conciliado += v;
            r.baixado += centavos(linhas.valor(QStringLiteral("tb06_valor"))) * (v < 0 ? -1 : 1);
        } else if (g == QLatin1String("3")) {
            ++r.sem_baixa;
        }
    }
    if (linhas.record_count() > 0) linhas.move_first();
    // Saldo: o último de cada conta até o fim do período.
    RecordSet s;
    e = f_consulta_direta(
        QStringLiteral(
            "select a.tb_extrato_conta, a.tb_extrato_data, a.tb_extrato_saldo from tb_extrato_saldo a "
            "where a.tb01_codigo = ? and a.tb_extrato_data = (select max(b.tb_extrato_data) from "
            "tb_extrato_saldo b where b.tb01_codigo = a.tb01_codigo and b.tb_extrato_conta = "
            "a.tb_extrato_conta and b.tb_extrato_data <= ?)"),
        {empresa, fim}, s);
    if (!e.isEmpty()) return e;
    for (; !s.eof(); s.move_next()) {
        r.tem_saldo = true;
        r.saldo += centavos(s.valor(2));
        const QDate d = f_data_banco(s.valor(1));
        if (!r.data_saldo.isValid() || d > r.data_saldo) r.data_saldo = d;
    }
    return {};
}

QString f_texto_resumo_conciliacao(const ResumoConciliacao& r) {
    QString t;
    if (r.tem_saldo)
        t = QStringLiteral("Saldo do extrato em ") + f_formata_data(r.data_saldo) + QStringLiteral(": R$ ") +
            f_formata_valor(double(r.saldo)) + QStringLiteral("   ");
    t += QStringLiteral("Movimento do período: R$ ") + f_formata_valor(double(r.movimento)) +
         QStringLiteral("   Conciliado: R$ ") + f_formata_valor(double(r.conciliado)) +
         QStringLiteral("   Baixado nos lançamentos: R$ ") + f_formata_valor(double(r.baixado)) +
         QStringLiteral("   Diferença: R$ ") + f_formata_valor(double(r.conciliado - r.baixado)) +
         QStringLiteral("   Sem baixa: ") + QString::number(r.sem_baixa) + QStringLiteral(" transação(ões)");
    return t;
}

DefinicaoRelatorio f_definicao_conciliacao(const QDate& inicio, const QDate& fim,
                                           const ResumoConciliacao& r) {
    DefinicaoRelatorio d;
    d.nome = QStringLiteral("Conciliação bancária");
    d.titulo = QStringLiteral("Conciliação bancária");
    d.resumo_filtro =
        QStringLiteral("Período: ") + f_formata_data(inicio) + QStringLiteral(" a ") + f_formata_data(fim);
    d.linha2 = f_texto_resumo_conciliacao(r);
    d.espaco_linhas = false;
    const auto coluna = [](const char* legenda, int alinhamento) {
        TituloColuna c;
        c.legenda = QString::fromUtf8(legenda);
        c.alinhamento = alinhamento;
        return c;
    };
    d.colunas = {coluna("   Data   ", 2),         coluna("                 Histórico                 ", 0),
                 coluna("  Valor extrato  ", 1),  coluna("          Lançamento          ", 0),
                 coluna(" Valor lançamento ", 1), coluna("  Diferença  ", 1),
                 coluna("       FITID       ", 0)};
    d.celulas = [](const RecordSet& rs) {
        const qint64 v = centavos(rs.valor(QStringLiteral("tb_extrato_valor")));
        QString historico = texto(rs, "tb_extrato_memo");
        const QString nome = texto(rs, "tb_extrato_nome");
        if (!nome.isEmpty() && !historico.contains(nome)) historico = nome + QLatin1Char(' ') + historico;
        QString lancamento, valor_l, diferenca;
        if (!rs.nulo(QStringLiteral("tb06_valor"))) {
            const qint64 l = centavos(rs.valor(QStringLiteral("tb06_valor")));
            lancamento = f_formata_data(f_data_banco(rs.valor(QStringLiteral("tb06_data_vencimento")))) +
                         QStringLiteral(" seq ") + texto(rs, "tb06_sequencia") + QStringLiteral(" ") +
                         texto(rs, "tb03_codigo") + QStringLiteral("-") + texto(rs, "tb03_nome");
            valor_l = f_formata_valor(double(l));
            diferenca = f_formata_valor(double(std::llabs(v) - l));
        }
        return QStringList{f_formata_data(f_data_banco(rs.valor(QStringLiteral("tb_extrato_data")))),
                           historico.left(60),
                           f_formata_valor(double(v)),
                           lancamento,
                           valor_l,
                           diferenca,
                           texto(rs, "tb_extrato_fitid")};
    };
    GrupoRelatorio g;
    g.legenda = QStringLiteral(" Situação : ");
    g.campo_quebra = QStringLiteral("grupo");
    g.texto = [](const RecordSet& rs) {
        const QString v = texto(rs, "grupo");
        return v == QLatin1String("1")   ? QStringLiteral("conciliadas")
               : v == QLatin1String("2") ? QStringLiteral("não é lançamento")
                                         : QStringLiteral("sem baixa");
    };
    QuebraRelatorio q;
    q.legenda = QStringLiteral(" Total da Situação ");
    q.campo_valor = QStringLiteral("tb_extrato_valor");
    q.campo_quebra = QStringLiteral("grupo");
    q.coluna = 3;
    d.grupos << g;
    d.quebras << q;
    return d;
}
