/*
 * Gives the report tests data and a report definition without the application database.
 * f_linhas_extrato writes the given rows into a table in an in-memory SQLite connection named
 * memoria_relatorio and returns them as a RecordSet. f_extrato_teste builds a small dated extract
 * with one break on the due date.
 */
#include "reports/linhas_teste.h"

#include "base/rotinas_texto.h"

#include <QDate>
#include <QSqlDatabase>
#include <QSqlQuery>

RecordSet f_linhas_extrato(const QVector<LinhaExtrato>& linhas) {
    const QString nome = QStringLiteral("memoria_relatorio");
    {
        // The named connection is reused when it already exists, so repeated calls do not register
        // it twice.
        QSqlDatabase db = QSqlDatabase::contains(nome)
                              ? QSqlDatabase::database(nome)
                              : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nome);
        db.setDatabaseName(QStringLiteral(":memory:"));
        db.open();
        QSqlQuery q(db);
        // Dropping the table first keeps rows from an earlier call out of the new set.
        q.exec(QStringLiteral("drop table if exists t"));
        q.exec(QStringLiteral(
            "create table t (tb06_data_vencimento text, tb06_sequencia integer, tb03_codigo integer, "
            "tb03_nome text, tb06_credito_debito text, tb06_valor float, tb06_ativo text, ordem integer)"));
        // ordem records insertion order, so the final select returns rows as given, which the
        // break and total tests rely on.
        int ordem = 0;
        for (const LinhaExtrato& l : linhas) {
            q.prepare(QStringLiteral("insert into t values (?, ?, ?, ?, ?, ?, ?, ?)"));
            for (const QVariant& v :
                 QVariantList{l.vencimento, l.sequencia, l.conta, l.nome, l.credito_debito,
                              static_cast<double>(l.valor), l.ativo, ordem++})
                q.addBindValue(v);
            q.exec();
        }
        q.exec(QStringLiteral("select * from t order by ordem"));
        RecordSet rs = RecordSet::de_consulta(q);
        return rs;
    }
}

DefinicaoRelatorio f_extrato_teste(const QString& totalizacao) {
    DefinicaoRelatorio d;
    d.nome = QStringLiteral("Extrato");
    d.titulo = QStringLiteral("Extrato");
    // The fourth field of each column is its hint flag, and only Data has one.
    d.colunas = {{QStringLiteral("     Data     "), 0, 2, true, {}},
                 {QStringLiteral(" seq "), 0, 2, false, {}},
                 {QStringLiteral("                 Conta                 "), 0, 0, false, {}},
                 {QStringLiteral(" C/D "), 0, 2, false, {}},
                 {QStringLiteral("        Valor        "), 0, 1, false, {}},
                 {QStringLiteral("Alt.Valor"), 0, 2, false, {}}};
    d.celulas = [](const RecordSet& rs) {
        const QDate v = QDate::fromString(rs.texto(QStringLiteral("tb06_data_vencimento")), Qt::ISODate);
        // The cell list has one entry more than the columns because Data gives both its dd/MM/yy
        // text and the full date as a hint. The account cell right-aligns the code in four places,
        // so 10 and Alfa give "  10 -Alfa". Any flag other than "c" shows as D.
        return QStringList{v.toString(QStringLiteral("dd/MM/yy")),
                           rs.texto(QStringLiteral("tb06_data_vencimento")),
                           rs.texto(QStringLiteral("tb06_sequencia")),
                           QStringLiteral("%1 -").arg(rs.texto(QStringLiteral("tb03_codigo")), 4) +
                               rs.texto(QStringLiteral("tb03_nome")),
                           rs.texto(QStringLiteral("tb06_credito_debito")) == QLatin1String("c")
                               ? QStringLiteral("C")
                               : QStringLiteral("D"),
                           f_formata_valor(rs.numero(QStringLiteral("tb06_valor"))),
                           QStringLiteral("sim")};
    };
    QuebraRelatorio q;
    q.campo_valor = QStringLiteral("tb06_valor");
    q.campo_quebra = QStringLiteral("tb06_data_vencimento");
    q.coluna = 5;
    // A totalizacao starting with "Sub-Total" makes the break total carry on from group to group
    // instead of restarting.
    q.acumula = totalizacao.startsWith(QLatin1String("Sub-Total"));
    q.legenda = q.acumula ? QStringLiteral(" Sub-Total na Data ") : QStringLiteral(" Total na Data ");
    d.quebras << q;
    // A fixed stamp and filter summary keep the header text the same on every run.
    d.carimbo = QStringLiteral("01/03/2024 sex 10:00:00 ");
    d.resumo_filtro = QStringLiteral("Data do Vencimento: 01/03 - 31/03   ");
    return d;
}
