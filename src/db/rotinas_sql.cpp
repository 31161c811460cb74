#include "db/rotinas_sql.h"

#include "base/globais.h"

#include <QRegularExpression>

Dialeto f_dialeto() {
    const QString b = g_base.trimmed().toLower();
    if (b == QLatin1String("oracle")) return Dialeto::Oracle;
    if (b == QLatin1String("postgres")) return Dialeto::Postgres;
    return Dialeto::Access;
}

QDateTime f_le_data_hora(const QString& texto, bool* tem_hora) {
    static const QRegularExpression br(
        QStringLiteral(R"(^(\d{1,2})[/.-](\d{1,2})[/.-](\d{4})(?:[ T](\d{1,2}):(\d{2})(?::(\d{2}))?)?$)"));
    static const QRegularExpression iso(
        QStringLiteral(R"(^(\d{4})-(\d{2})-(\d{2})(?:[ T](\d{2}):(\d{2})(?::(\d{2}))?(?:\.\d+)?)?$)"));
    const QString t = texto.trimmed();
    if (tem_hora) *tem_hora = false;
    int d, m, a, h = 0, mi = 0, s = 0;
    bool hora = false;
    if (auto c = br.match(t); c.hasMatch()) {
        d = c.captured(1).toInt();
        m = c.captured(2).toInt();
        a = c.captured(3).toInt();
        hora = c.capturedLength(4) > 0;
        if (hora) {
            h = c.captured(4).toInt();
            mi = c.captured(5).toInt();
            s = c.captured(6).toInt();
        }
    } else if (auto c2 = iso.match(t); c2.hasMatch()) {
        a = c2.captured(1).toInt();
        m = c2.captured(2).toInt();
        d = c2.captured(3).toInt();
        hora = c2.capturedLength(4) > 0;
        if (hora) {
            h = c2.captured(4).toInt();
            mi = c2.captured(5).toInt();
            s = c2.captured(6).toInt();
        }
    } else {
        return {};
    }
    const QDate data(a, m, d);
    const QTime tempo(h, mi, s);
    if (!data.isValid() || !tempo.isValid()) return {};
    if (tem_hora) *tem_hora = hora;
    return QDateTime(data, tempo);
}

QString f_data_iso(const QDateTime& dh) {
    if (!dh.isValid()) return {};
    if (dh.time() == QTime(0, 0)) return dh.date().toString(QStringLiteral("yyyy-MM-dd"));
    return dh.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

QString f_data_iso(const QString& texto) {
    return f_data_iso(f_le_data_hora(texto));
}

QString f_formata_data(const QDate& d) {
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QString f_formata_data_hora(const QDateTime& dh) {
    return dh.isValid() ? dh.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")) : QString();
}

QString f_data_br(const QVariant& valor) {
    if (valor.isNull() || !valor.isValid()) return {};
    if (valor.typeId() == QMetaType::QDate) return f_formata_data(valor.toDate());
    QDateTime dh;
    bool tem_hora = false;
    if (valor.typeId() == QMetaType::QDateTime) {
        dh = valor.toDateTime();
        tem_hora = dh.time() != QTime(0, 0);
    } else {
        dh = f_le_data_hora(valor.toString(), &tem_hora);
        if (!dh.isValid()) return valor.toString();
        tem_hora = tem_hora && dh.time() != QTime(0, 0);
    }
    return tem_hora ? f_formata_data_hora(dh) : f_formata_data(dh.date());
}

QDate f_data_banco(const QVariant& valor) {
    if (valor.isNull()) return {};
    if (valor.typeId() == QMetaType::QDate) return valor.toDate();
    if (valor.typeId() == QMetaType::QDateTime) return valor.toDateTime().date();
    return f_le_data_hora(valor.toString()).date();
}

QString nulo_vazio(const QVariant& valor) {
    if (valor.isNull() || !valor.isValid()) return {};
    return valor.toString();
}

namespace {
// Format() do texto digitado: volta o próprio texto quando não é uma data.
QString formata_texto_data(const QString& texto, const QString& formato) {
    const QDateTime dh = f_le_data_hora(texto);
    return dh.isValid() ? dh.toString(formato) : texto.trimmed();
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
