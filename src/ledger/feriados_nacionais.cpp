/*
 * Computes Brazil's national holidays for a year: the fixed ones, plus Carnival, Good Friday and
 * Corpus Christi counted from Easter. inclui_feriados_nacionais writes them as shared rows
 * (company 0, branch 0, type 'fi') in one transaction, skipping days already stored.
 */
#include "ledger/feriados_nacionais.h"

#include "db/conexao.h"
#include "db/executa_sql.h"
#include "ledger/vencimento.h"

#include <algorithm>

QDate f_pascoa(int ano) {
    // Algoritmo anônimo (Meeus/Jones/Butcher).
    const int a = ano % 19, b = ano / 100, c = ano % 100;
    const int d = b / 4, e = b % 4, f = (b + 8) / 25, g = (b - f + 1) / 3;
    const int h = (19 * a + b - d - g + 15) % 30;
    const int i = c / 4, k = c % 4;
    const int l = (32 + 2 * e + 2 * i - h - k) % 7;
    const int m = (a + 11 * h + 22 * l) / 451;
    const int mes = (h + l - 7 * m + 114) / 31;
    // The formula only yields month 3 or 4. For example, h + l - 7m + 114 equal to 146 gives mes
    // 146/31 = 4 and dia 146 % 31 + 1 = 23.
    const int dia = (h + l - 7 * m + 114) % 31 + 1;
    return QDate(ano, mes, dia);
}

QVector<FeriadoNacional> f_feriados_nacionais(int ano) {
    const QDate pascoa = f_pascoa(ano);
    QVector<FeriadoNacional> l{
        {QDate(ano, 1, 1), QStringLiteral("Confraternização Universal")},
        {pascoa.addDays(-48), QStringLiteral("Carnaval (segunda-feira)")},
        {pascoa.addDays(-47), QStringLiteral("Carnaval (terça-feira)")},
        {pascoa.addDays(-2), QStringLiteral("Paixão de Cristo")},
        {QDate(ano, 4, 21), QStringLiteral("Tiradentes")},
        {QDate(ano, 5, 1), QStringLiteral("Dia do Trabalho")},
        {pascoa.addDays(60), QStringLiteral("Corpus Christi")},
        {QDate(ano, 9, 7), QStringLiteral("Independência do Brasil")},
        {QDate(ano, 10, 12), QStringLiteral("Nossa Senhora Aparecida")},
        {QDate(ano, 11, 2), QStringLiteral("Finados")},
        {QDate(ano, 11, 15), QStringLiteral("Proclamação da República")},
        {QDate(ano, 12, 25), QStringLiteral("Natal")},
    };
    // Lei 14.759/2023: feriado nacional desde 2024.
    if (ano >= 2024) l.append({QDate(ano, 11, 20), QStringLiteral("Consciência Negra")});
    // Sorting is needed because the conditional entry is appended after Christmas and callers
    // expect date order.
    std::sort(l.begin(), l.end(),
              [](const FeriadoNacional& a, const FeriadoNacional& b) { return a.dia < b.dia; });
    return l;
}

// Every query runs inside t, and any error returns -1 before confirma. invalida_feriados runs only
// after a successful commit.
int inclui_feriados_nacionais(int ano, QString* erro) {
    // Writes the message only when the caller passed a pointer.
    auto falha = [erro](const QString& e) {
        if (erro) *erro = e;
        return -1;
    };
    Transacao t;
    if (!t.ativa()) return falha(t.erro());
    int incluidos = 0;
    for (const FeriadoNacional& f : f_feriados_nacionais(ano)) {
        RecordSet rs;
        QString r = f_consulta_direta(
            QStringLiteral(
                "select count(*) from tb_feriado where tb_empresa_codigo = 0 and tb_feriado_tipo = 'fi' "
                "and tb_filial_fucionario_codigo = 0 and tb_feriado_dia = ?"),
            {f.dia}, rs);
        if (!r.isEmpty()) return falha(r);
        // A day already stored in the shared scope, with any observation, is skipped and not
        // counted.
        if (rs.numero(0) > 0) continue;
        r = f_consulta_direta(
            QStringLiteral("insert into tb_feriado (tb_empresa_codigo, tb_feriado_tipo, "
                           "tb_filial_fucionario_codigo, tb_feriado_dia, tb_feriado_observacao) "
                           "values (0, 'fi', 0, ?, ?)"),
            {f.dia, f.motivo.left(30)}, rs);
        if (!r.isEmpty()) return falha(r);
        ++incluidos;
    }
    if (!t.confirma()) return falha(t.erro());
    invalida_feriados();
    // The number of rows actually inserted; 0 when every day already existed.
    return incluidos;
}
