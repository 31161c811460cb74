#include "base/rotinas_texto.h"

#include "base/sem_acento.h"

#include <cstdlib>

#include <QLocale>
#include <QStringList>
#include <cmath>

QString f_campo(const QString& texto, int n, const QString& separador) {
    if (texto.isEmpty() || n < 1 || separador.isEmpty()) return {};
    const QStringList partes = texto.split(separador);
    return n <= partes.size() ? partes[n - 1] : QString();
}

QString f_campo_troca(const QString& texto, const QString& novo, int n, const QString& separador) {
    if (texto.isEmpty()) {
        if (novo.isEmpty()) return {};
        if (n <= 0) return novo;
        return separador.repeated(n - 1) + novo;
    }
    const int pos = texto.indexOf(separador);
    if (n <= 1) return pos < 0 ? novo : novo + texto.mid(pos);
    QStringList partes = texto.split(separador);
    while (partes.size() < n)
        partes.append(QString());
    partes[n - 1] = novo;
    return partes.join(separador);
}

QString f_substitui(const QString& texto, const QString& procura, const QString& troca) {
    if (procura.isEmpty()) return texto;
    QString r = texto;
    // Uma troca que contém o texto procurado nunca terminaria: faz uma só passada.
    if (troca.contains(procura)) return r.replace(procura, troca);
    while (r.contains(procura))
        r.replace(procura, troca);
    return r;
}

QString f_sem_aspas(const QString& texto) {
    QString r = texto;
    r.remove('\'').remove('"').remove(',');
    return r;
}

QString f_limpa_texto(const QVariant& texto) {
    if (texto.isNull() || !texto.isValid()) return {};
    QString r = texto.toString();
    for (QChar& c : r)
        if (c.unicode() < 32 || c == '\'' || c == '"') c = ' ';
    return r;
}

QString f_minutos_hora(const QVariant& minutos) {
    if (minutos.isNull() || !minutos.isValid()) return {};
    const QString t = minutos.toString().trimmed();
    if (t.isEmpty()) return {};
    bool ok = false;
    const long long m = std::llround(t.toDouble(&ok));
    if (!ok || m == 0) return {};
    const long long a = std::llabs(m);
    return QString(m < 0 ? "-" : "") + QString::number(a / 60) + ":" +
           QString::number(a % 60).rightJustified(2, '0');
}

bool f_logico(double numero) {
    return numero != 0;
}

QString f_formata_numero(double valor, int casas) {
    static const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    return br.toString(valor, 'f', casas);
}

QString f_formata_valor(double centavos) {
    return f_formata_numero(centavos / 100.0, 2);
}

qint64 f_centavos(const QString& texto) {
    QString d;
    bool negativo = false;
    for (QChar c : texto) {
        if (c.isDigit())
            d += c;
        else if (c == '-')
            negativo = true;
    }
    if (d.isEmpty()) return 0;
    const qint64 v = d.toLongLong();
    return negativo ? -v : v;
}

qint64 f_centavos_digitados(const QString& texto) {
    const int virgula = texto.lastIndexOf(QLatin1Char(','));
    if (virgula < 0) return f_centavos(texto);
    QString decimais;
    for (QChar c : texto.mid(virgula + 1))
        if (c.isDigit()) decimais += c;
    decimais = (decimais + QStringLiteral("00")).left(2);
    const qint64 reais = f_centavos(texto.left(virgula));
    const qint64 c = decimais.toLongLong();
    return reais < 0 || texto.trimmed().startsWith(QLatin1Char('-')) ? -(std::abs(reais) * 100 + c)
                                                                     : reais * 100 + c;
}

QString f_sim_nao(const QString& indicador) {
    return indicador == QLatin1String("1") ? "sim" : "nao";
}

QString f_sem_acento(const QString& texto) {
    const QString decomposto = texto.normalized(QString::NormalizationForm_D);
    QString r;
    r.reserve(decomposto.size());
    for (const QChar c : decomposto)
        if (c.category() != QChar::Mark_NonSpacing) r.append(c.toUpper());
    return r;
}
