#include "db/rotinas_sql.h"

#include "base/globais.h"
#include "db/datas.h"

#include <QRegularExpression>

Dialeto f_dialeto() {
    const QString b = sessao().base.trimmed().toLower();
    if (b == QLatin1String("oracle")) return Dialeto::Oracle;
    if (b == QLatin1String("postgres")) return Dialeto::Postgres;
    return Dialeto::Access;
}

namespace {
// Lê de 'min' a 'max' algarismos a partir de i; -1 quando faltam.
int algarismos(QStringView t, qsizetype& i, int min, int max) {
    int v = 0, n = 0;
    while (n < max && i < t.size() && t[i] >= u'0' && t[i] <= u'9') {
        v = v * 10 + (t[i].unicode() - u'0');
        ++i;
        ++n;
    }
    return n >= min ? v : -1;
}

bool separador(QStringView t, qsizetype& i, QStringView aceitos) {
    if (i >= t.size() || !aceitos.contains(t[i])) return false;
    ++i;
    return true;
}

// "hh:mm[:ss]" a partir de i até o fim do texto; ISO aceita frações de segundo.
bool le_hora(QStringView t, qsizetype i, int min_hora, bool iso, int& h, int& mi, int& s) {
    h = algarismos(t, i, min_hora, 2);
    if (h < 0 || !separador(t, i, u":")) return false;
    mi = algarismos(t, i, 2, 2);
    if (mi < 0) return false;
    s = 0;
    if (separador(t, i, u":") && (s = algarismos(t, i, 2, 2)) < 0) return false;
    if (iso && separador(t, i, u".") && algarismos(t, i, 1, 9) < 0) return false;
    if (iso)
        while (i < t.size() && t[i] >= u'0' && t[i] <= u'9')
            ++i;
    return i == t.size();
}

void poe_numero(QChar*& p, int v, int largura) {
    for (int k = largura - 1; k >= 0; --k, v /= 10)
        p[k] = QChar(u'0' + v % 10);
    p += largura;
}

QString data_formatada(const QDate& d, bool iso) {
    int a, m, dia;
    d.getDate(&a, &m, &dia);
    QString r(10, Qt::Uninitialized);
    QChar* p = r.data();
    if (iso) {
        poe_numero(p, a, 4);
        *p++ = u'-';
        poe_numero(p, m, 2);
        *p++ = u'-';
        poe_numero(p, dia, 2);
    } else {
        poe_numero(p, dia, 2);
        *p++ = u'/';
        poe_numero(p, m, 2);
        *p++ = u'/';
        poe_numero(p, a, 4);
    }
    return r;
}

QString hora_formatada(const QTime& h) {
    QString r(9, Qt::Uninitialized);
    QChar* p = r.data();
    *p++ = u' ';
    poe_numero(p, h.hour(), 2);
    *p++ = u':';
    poe_numero(p, h.minute(), 2);
    *p++ = u':';
    poe_numero(p, h.second(), 2);
    return r;
}
} // namespace

DataHoraTexto f_le_data_texto(QStringView texto) {
    const QStringView t = texto.trimmed();
    DataHoraTexto r;
    qsizetype i = 0;
    int d, m, a, h = 0, mi = 0, s = 0;
    bool hora = false;
    const int primeiro = algarismos(t, i, 1, 4);
    if (primeiro < 0) return r;
    if (i == 4) {
        // aaaa-mm-dd[ hh:mm[:ss][.fff]]
        a = primeiro;
        if (!separador(t, i, u"-") || (m = algarismos(t, i, 2, 2)) < 0 || !separador(t, i, u"-") ||
            (d = algarismos(t, i, 2, 2)) < 0)
            return r;
        if (i < t.size()) {
            if (!separador(t, i, u" T") || !le_hora(t, i, 2, true, h, mi, s)) return r;
            hora = true;
        }
    } else {
        // d[d]/m[m]/aaaa[ h[h]:mm[:ss]], com '/', '.' ou '-'
        if (i > 2) return r;
        d = primeiro;
        if (!separador(t, i, u"/.-") || (m = algarismos(t, i, 1, 2)) < 0 || !separador(t, i, u"/.-") ||
            (a = algarismos(t, i, 4, 4)) < 0)
            return r;
        if (i < t.size()) {
            if (!separador(t, i, u" T") || !le_hora(t, i, 1, false, h, mi, s)) return r;
            hora = true;
        }
    }
    const QDate data(a, m, d);
    const QTime tempo(h, mi, s);
    if (!data.isValid() || !tempo.isValid()) return r;
    r.data = data;
    r.hora = tempo;
    r.tem_hora = hora;
    return r;
}

QDate f_le_data(QStringView texto) {
    return f_le_data_texto(texto).data;
}

QDateTime f_le_data_hora(const QString& texto, bool* tem_hora) {
    const DataHoraTexto l = f_le_data_texto(texto);
    if (tem_hora) *tem_hora = l.tem_hora;
    if (!l.data.isValid()) return {};
    return QDateTime(l.data, l.hora);
}

QString f_data_iso(const QDate& d) {
    return d.isValid() ? data_formatada(d, true) : QString();
}

QString f_data_iso(const QDateTime& dh) {
    if (!dh.isValid()) return {};
    if (dh.time() == QTime(0, 0)) return f_data_iso(dh.date());
    return dh.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

QString f_data_iso(const QString& texto) {
    const DataHoraTexto l = f_le_data_texto(texto);
    if (!l.data.isValid()) return {};
    const QString d = data_formatada(l.data, true);
    return l.hora == QTime(0, 0) ? d : d + hora_formatada(l.hora);
}

QString f_formata_data(const QDate& d) {
    return d.isValid() ? data_formatada(d, false) : QString();
}

QString f_formata_data_hora(const QDateTime& dh) {
    return dh.isValid() ? dh.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")) : QString();
}

QString f_data_br(const QVariant& valor) {
    if (valor.isNull() || !valor.isValid()) return {};
    if (valor.typeId() == QMetaType::QDate) return f_formata_data(valor.toDate());
    if (valor.typeId() == QMetaType::QDateTime) {
        const QDateTime dh = valor.toDateTime();
        return dh.time() != QTime(0, 0) ? f_formata_data_hora(dh) : f_formata_data(dh.date());
    }
    const QString texto = valor.toString();
    const DataHoraTexto l = f_le_data_texto(texto);
    if (!l.data.isValid()) return texto;
    const QString d = data_formatada(l.data, false);
    return l.hora == QTime(0, 0) ? d : d + hora_formatada(l.hora);
}

QDate f_data_banco(const QVariant& valor) {
    if (valor.isNull()) return {};
    if (valor.typeId() == QMetaType::QDate) return valor.toDate();
    if (valor.typeId() == QMetaType::QDateTime) return valor.toDateTime().date();
    return f_le_data(valor.toString());
}

QString nulo_vazio(const QVariant& valor) {
    if (valor.isNull() || !valor.isValid()) return {};
    return valor.toString();
}

namespace {
// Format() do texto digitado: volta o próprio texto quando não é uma data.
QString formata_texto_data(const QString& texto, const QString& formato) {
    const DataHoraTexto l = f_le_data_texto(texto);
    return l.data.isValid() ? l.data.toString(formato.left(10)) + l.hora.toString(formato.mid(10))
                            : texto.trimmed();
}
} // namespace

QString f_data_sql(const QString& data) {
    const QString t = data.trimmed();
    if (t.isEmpty()) return QStringLiteral("null");
    if (f_dialeto() == Dialeto::Oracle) {
        if (data.length() == 10) return "'" + data + "'";
        if (data.length() == 19) return "to_date('" + data + "','dd/mm/yyyy hh24:mi:ss')";
        return {};
    }
    const QString formato =
        t.length() < 11 ? QStringLiteral("dd/MM/yyyy") : QStringLiteral("dd/MM/yyyy hh:mm:ss");
    return "cdate('" + formata_texto_data(t, formato) + "') ";
}

QString f_data_hora_sql(const QString& data_hora) {
    const QString t = data_hora.trimmed();
    if (t.isEmpty()) return QStringLiteral("null");
    const QString v = formata_texto_data(t, QStringLiteral("dd/MM/yyyy hh:mm"));
    if (f_dialeto() == Dialeto::Oracle) return " to_date('" + v + "','dd/mm/yyyy hh24:mi') ";
    return " cdate('" + v + "') ";
}
