/*
 * Computes due dates that fall on business days, skipping Saturdays, Sundays and the holidays in
 * tb_feriado. Holidays are read with one query per company and year into a static cache of per-day
 * flags; the cache is tagged with the current base and database name and emptied when they change,
 * or when invalida_feriados is called. The f_data_correta overloads build a date, backing the day
 * off until it exists, add an offset and hand the result to dia_util, which moves forward to the
 * first business day. f_calcula_vencimento picks the base date by rule and then reuses
 * f_data_existente and f_data_correta. The text forms show a message box when the date cannot be
 * built.
 */
#include "ledger/vencimento.h"

#include "base/globais.h"
#include "base/relogio.h"
#include "db/executa_sql.h"
#include "db/rotinas_sql.h"
#include "base/dialogo.h"

#include <QHash>
#include <QStringList>
#include <QVector>

namespace {
// Feriados por (empresa, ano): um indicador por dia do ano.
struct CacheFeriados {
    // Compared on every lookup; a different value empties the cache before use.
    QString origem; // base em que foram lidos
    QHash<qint64, QVector<bool>> anos;
};

CacheFeriados& cache() {
    static CacheFeriados c;
    return c;
}

QString origem_atual() {
    // Base and database name joined with '|', so switching either one counts as a new origin.
    return sessao().base + QLatin1Char('|') + sessao().ender_nome_db;
}

// Lê os feriados do ano numa consulta só; vazio (sem guardar) quando a consulta falha.
const QVector<bool>* feriados_do_ano(int empresa, int ano) {
    CacheFeriados& c = cache();
    const QString origem = origem_atual();
    if (c.origem != origem) {
        c.anos.clear();
        c.origem = origem;
    }
    // Company in the high 32 bits and year in the low 32, e.g. company 3 and year 2024 give (3 <<
    // 32) | 2024.
    const qint64 chave = (static_cast<qint64>(empresa) << 32) | static_cast<quint32>(ano);
    auto it = c.anos.constFind(chave);
    if (it != c.anos.constEnd()) return &it.value();
    const QDate inicio(ano, 1, 1);
    // Holidays of the given company plus those stored under company 0, of type 'fi', within the
    // whole year.
    RecordSet rs = executa_sql(
        QStringLiteral(
            "select tb_feriado_dia from tb_feriado where (tb_empresa_codigo = ? or tb_empresa_codigo = 0) "
            "and tb_feriado_tipo = 'fi' and tb_feriado_dia >= ? and tb_feriado_dia <= ?"),
        QStringLiteral("f_data_correta feriados"), {empresa, inicio, QDate(ano, 12, 31)});
    // Failures are not cached, so the next call queries again; f_feriado treats the null result as
    // "not a holiday".
    if (!rs.aberto()) return nullptr;
    // Indexed by dayOfYear, which starts at 1, hence the extra slot: 2024 needs 367 entries with
    // index 0 unused.
    QVector<bool> dias(inicio.daysInYear() + 1, false);
    for (; !rs.eof(); rs.move_next()) {
        const QDate d = f_data_banco(rs.valor(0));
        if (d.isValid() && d.year() == ano) dias[d.dayOfYear()] = true;
    }
    return &c.anos.insert(chave, dias).value();
}

// Sábado, domingo e feriado andam até o primeiro dia útil.
QDate dia_util(QDate d) {
    while (d.isValid()) {
        // Saturday jumps two days and Sunday one, so both land on Monday; a holiday moves one day
        // and the loop checks the weekend again, e.g. a Friday holiday goes to Saturday and then
        // to Monday.
        if (d.dayOfWeek() == Qt::Saturday) d = d.addDays(2);
        if (d.dayOfWeek() == Qt::Sunday) d = d.addDays(1);
        if (!f_feriado(d)) return d;
        d = d.addDays(1);
    }
    // Reached only when the date has become invalid.
    return d;
}

QString texto_data(int dia, int mes, int ano) {
    return QStringLiteral("%1/%2/%3")
        .arg(dia, 2, 10, QLatin1Char('0'))
        .arg(mes, 2, 10, QLatin1Char('0'))
        .arg(ano);
}

// Dia, mês e ano do texto "dd/mm/aaaa"; zeros quando não são números.
void partes_data(const QString& texto, int& dia, int& mes, int& ano) {
    // Any failure leaves all three at zero, which makes every later date build fail.
    dia = mes = ano = 0;
    const QStringList p = texto.trimmed().split(QLatin1Char('/'));
    if (p.size() != 3) return;
    bool ok1, ok2, ok3;
    const int d = p[0].toInt(&ok1), m = p[1].toInt(&ok2), a = p[2].toInt(&ok3);
    if (ok1 && ok2 && ok3) {
        dia = d;
        mes = m;
        ano = a;
    }
}

void mes_seguinte(int& mes, int& ano) {
    if (++mes > 12) {
        mes = 1;
        ++ano;
    }
}

void mes_anterior(int& mes, int& ano) {
    if (--mes < 1) {
        mes = 12;
        --ano;
    }
}

// Erro do passo 1: a caixa e nenhuma nova tentativa.
QDate data_existente_ou_erro(int dia, int mes, int ano, const QString& texto) {
    // The message is shown once and the invalid date is returned, so callers simply propagate it.
    const QDate d = f_data_existente(dia, mes, ano);
    if (!d.isValid())
        msg_info(QStringLiteral("erro de data na Function f_data_correta fdatacoreta=") + texto);
    return d;
}
} // namespace

QDate f_data_existente(int dia, int mes, int ano) {
    int falhas = 0;
    // Tries the day and then up to five days fewer, six attempts in all: 31/02/2009 succeeds at k
    // = 3 with 28/02; a bad month or year fails every attempt and gives an invalid date.
    for (int k = 0;; ++k) {
        const QDate d(ano, mes, dia - k);
        if (d.isValid()) return d;
        if (++falhas > 5) return {};
    }
}

bool f_feriado(const QDate& dia) {
    if (!dia.isValid()) return false;
    // The session company text goes through toInt, so non-numeric text becomes 0 and only
    // company-0 holidays then count.
    const QVector<bool>* dias = feriados_do_ano(sessao().empresa.toInt(), dia.year());
    return dias && dias->at(dia.dayOfYear());
}

void invalida_feriados() {
    // Clearing the origin too forces the next lookup to reread from the database.
    cache().anos.clear();
    cache().origem.clear();
}

QDate f_data_correta(const QDate& data, int deslocamento) {
    if (!data.isValid()) return {};
    // E.g. a Friday with offset 1 becomes Saturday and dia_util moves it to Monday.
    return dia_util(data.addDays(deslocamento));
}

QDate f_data_correta(int dia, int mes, int ano, int deslocamento) {
    const QDate d = data_existente_ou_erro(dia, mes, ano, texto_data(dia, mes, ano));
    return f_data_correta(d, deslocamento);
}

QString f_data_correta(QString& data, int deslocamento) {
    int dia, mes, ano;
    partes_data(data, dia, mes, ano);
    const QDate d = data_existente_ou_erro(dia, mes, ano, data);
    if (!d.isValid()) return {};
    // The caller's string is rewritten with the normalized date before the offset, e.g.
    // "31/04/2024" becomes the formatted 30/04/2024.
    data = f_formata_data(d);
    return f_formata_data(f_data_correta(d, deslocamento));
}

RegraVencimento f_regra_vencimento(const QString& nome) {
    // Names must match exactly, including case and spacing.
    if (nome == QLatin1String("mesmo dia mes seguinte voltando"))
        return RegraVencimento::MesmoDiaMesSeguinteVoltando;
    if (nome == QLatin1String("dia da data proximo menos um"))
        return RegraVencimento::DiaDaDataProximoMenosUm;
    if (nome == QLatin1String("dia da data proximo")) return RegraVencimento::DiaDaDataProximo;
    if (nome == QLatin1String("somar")) return RegraVencimento::Somar;
    return RegraVencimento::Nenhuma;
}

QDate f_calcula_vencimento(const QDate& base, int n, RegraVencimento regra) {
    if (!base.isValid()) return {};
    const int dia = base.day();
    int mes = base.month(), ano = base.year();
    switch (regra) {
    case RegraVencimento::MesmoDiaMesSeguinteVoltando:
        mes_seguinte(mes, ano);
        // Same day next month, backed off to an existing day and not moved to a business day:
        // 31/01/2024 gives 29/02/2024.
        return f_data_existente(dia, mes, ano);
    case RegraVencimento::DiaDaDataProximoMenosUm: {
        // Dia que não existe no mês seguinte recua como em f_data_correta.
        mes_seguinte(mes, ano);
        const QDate d = f_data_existente(dia, mes, ano);
        // E.g. 31/01/2024 becomes 29/02/2024 and then 28/02/2024; 15/03 becomes 14/04.
        return d.isValid() ? d.addDays(-1) : d;
    }
    case RegraVencimento::DiaDaDataProximo: {
        // Conta a partir do mês de hoje, não do mês da base.
        const QDate hoje = f_hoje();
        const QDate candidato = f_data_correta(dia, hoje.month(), hoje.year());
        // The base's day placed in the current month and moved to a business day is used unless
        // the base falls after it; then the same day of the following month is used.
        if (!candidato.isValid() || base <= candidato) return candidato;
        mes = hoje.month();
        ano = hoje.year();
        mes_seguinte(mes, ano);
        return f_data_correta(dia, mes, ano);
    }
    case RegraVencimento::Somar: {
        // Int(n / 30) meses, um a um, e (n mod 30) dias.
        const int meses = n >= 0 ? n / 30 : -((-n + 29) / 30);
        for (int i = 0; i < meses; ++i)
            mes_seguinte(mes, ano);
        for (int i = 0; i > meses; --i)
            mes_anterior(mes, ano);
        const QDate d = f_data_existente(dia, mes, ano);
        return f_data_correta(d, n % 30);
    }
    case RegraVencimento::Nenhuma:
        break;
    }
    return {};
}

QDate f_calcula_vencimento(const QDate& base, int n, const QString& regra) {
    return f_calcula_vencimento(base, n, f_regra_vencimento(regra));
}

QString f_calcula_vencimento(const QString& base, int n, const QString& regra) {
    const RegraVencimento r = f_regra_vencimento(regra);
    // An unknown rule returns empty before the base text is parsed.
    if (r == RegraVencimento::Nenhuma) return {};
    int dia, mes, ano;
    partes_data(base, dia, mes, ano);
    // Unparsable text gives zeros, and QDate(0, 0, 0) is invalid, so the overload returns an
    // invalid date.
    return f_formata_data(f_calcula_vencimento(QDate(ano, mes, dia), n, r));
}
