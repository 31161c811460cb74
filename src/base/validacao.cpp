#include "base/validacao.h"

#include "base/relogio.h"
#include "base/dialogo.h"

#include <QDate>
#include <QRegularExpression>

namespace {
bool digito(const QString& s, int pos1) {
    return pos1 >= 1 && pos1 <= s.size() && s[pos1 - 1].isDigit();
}

// Formas curtas de hora comuns às duas validações.
QString hora_curta(QString h) {
    if (h.size() == 1)
        h = "0" + h + ":00";
    else if (h.size() == 2)
        h += ":00";
    if (h.size() == 3) {
        if (h[2] == ':')
            h += "00";
        else
            h = "0" + h;
    }
    if (h.size() == 4) {
        if (h[1] == ':')
            h = "0" + h; // 9:30
        else
            h.insert(2, ':');
    }
    return h;
}

bool so_digitos(const QString& s) {
    for (QChar c : s)
        if (!c.isDigit()) return false;
    return !s.isEmpty();
}
} // namespace

QString f_valida_hora(const QString& hora, QString* erro) {
    if (erro) erro->clear();
    const QString t = hora.trimmed();
    if (t.isEmpty()) return {};
    const QString h = hora_curta(t);
    if (h.size() == 5 && h[2] == ':' && so_digitos(h.left(2)) && so_digitos(h.mid(3, 2)) &&
        h.left(2).toInt() <= 23 && h.mid(3, 2).toInt() <= 59)
        return h;
    if (erro) *erro = QString::fromUtf8(HORA_INVALIDA);
    return {};
}

QString f_valida_hora_seg(const QString& hora, QString* erro) {
    if (erro) erro->clear();
    const QString t = hora.trimmed();
    if (t.isEmpty()) return {};
    const QString h = hora_curta(t);
    if (h.size() == 8 && h[2] == ':' && h[5] == ':' && so_digitos(h.left(2)) && so_digitos(h.mid(3, 2)) &&
        so_digitos(h.mid(6, 2)) && h.left(2).toInt() <= 23 && h.mid(3, 2).toInt() <= 59 &&
        h.mid(6, 2).toInt() <= 59)
        return h;
    if (erro) *erro = QString::fromUtf8(HORA_INVALIDA);
    return {};
}

QString f_data_valida(const QString& data, const QString& hora, QString* erro) {
    QString nada;
    QString& msg = erro ? *erro : nada;
    msg.clear();
    QString d = data.trimmed();
    if (d.isEmpty()) return {};
    QString h = hora.trimmed();
    if (d.size() == 19) {
        h = d.mid(11, 8);
        d = d.left(10);
    }
    const QString sep = QStringLiteral("/");
    const QDate hoje = f_hoje();
    if (d.size() == 1) d = "0" + d;
    if (d.size() == 2)
        d += sep + hoje.toString(QStringLiteral("MM")) + sep + hoje.toString(QStringLiteral("yyyy"));
    if (digito(d, 1) && !digito(d, 2)) d = "0" + d;
    if (!digito(d, 3) && digito(d, 4) && !digito(d, 5)) d.insert(3, '0');
    if (d.size() == 5)
        d += sep + hoje.toString(QStringLiteral("yyyy"));
    else if (d.size() == 4)
        d += hoje.toString(QStringLiteral("yyyy"));

    QString n;
    for (QChar c : d)
        if (c.isDigit()) n += c;
    if (n.size() >= 9) {
        msg = QStringLiteral("Dia inválido!");
        return {};
    }
    const int dia = n.left(2).toInt();
    const int mes = n.mid(2, 2).toInt();
    QString ano = n.mid(4, 4);
    if (dia > 31) {
        msg = QStringLiteral("Dia inválido!");
        return {};
    }
    if (mes > 12) {
        msg = QStringLiteral("Mês inválido!");
        return {};
    }
    // Ano de dois dígitos: 00–29 são 2000–2029, 30–99 são 1930–1999.
    int a = -1;
    if (ano.size() == 4)
        a = ano.toInt();
    else if (ano.size() == 1 || ano.size() == 2)
        a = ano.toInt() < 30 ? 2000 + ano.toInt() : 1900 + ano.toInt();
    const QDate dt(a, mes, dia);
    if (n.size() < 5 || a < 100 || !dt.isValid()) {
        msg = QStringLiteral("Data inválida!");
        return {};
    }
    QString r = dt.toString(QStringLiteral("dd/MM/yyyy"));
    if (!h.isEmpty()) {
        const QString hv = h.size() > 5 ? f_valida_hora_seg(h, &msg) : f_valida_hora(h, &msg);
        if (!msg.isEmpty()) return {};
        r += " " + hv;
    }
    return r;
}

QString f_valida_periodo(const QString& flags, const QString& inicio, const QString& fim) {
    auto flag = [&](int i) { return flags.mid(i - 1, 1) == QLatin1String("1"); };
    const QString ini = inicio.trimmed();
    const QString fi = fim.trimmed();
    QString msg;
    QDate di, df;
    if (flag(1) && ini.isEmpty())
        msg = QStringLiteral("Informe a data de início de processamento");
    else if (flag(2) && fi.isEmpty())
        msg = QStringLiteral("Informe a data final de processamento");
    if (msg.isEmpty() && !ini.isEmpty()) {
        const QString v = f_data_valida(ini, QString(), &msg);
        if (msg.isEmpty()) di = QDate::fromString(v.left(10), QStringLiteral("dd/MM/yyyy"));
    }
    if (msg.isEmpty() && !fi.isEmpty()) {
        const QString v = f_data_valida(fi, QString(), &msg);
        if (msg.isEmpty()) df = QDate::fromString(v.left(10), QStringLiteral("dd/MM/yyyy"));
    }
    if (msg.isEmpty() && di.isValid() && !flag(4) && di > f_hoje().addDays(60))
        msg = QStringLiteral("A data de início de processamento é maior que a data de hoje!");
    if (msg.isEmpty() && di.isValid() && df.isValid() && df < di)
        msg = QStringLiteral("Data inicial maior que a data final!");
    if (msg.isEmpty() && flag(3) && di.isValid() && df.isValid() && di.daysTo(df) > 31)
        msg = QStringLiteral("A faixa de data é maior que 31 dias!");
    if (!msg.isEmpty()) msg_info(msg);
    return msg;
}

QString f_valida_mascara(const QString& valor, const QString& mascara, const QString& nome) {
    if (valor.isEmpty()) {
        if (mascara.startsWith('.')) return {};
        return "A coluna " + nome + " deve ter conteudo";
    }
    // Nas máscaras de hora o "." não estende o sinal seguinte ao resto do valor.
    const bool hora = mascara.contains(':');
    int j = 0;
    bool resto = false;
    for (int i = 0; i < mascara.size() && j < valor.size(); ++i) {
        const QChar m = mascara[i];
        if (m == '.') {
            resto = !hora;
            continue;
        }
        const int ate = resto ? valor.size() : j + 1;
        for (; j < ate; ++j) {
            const QChar c = valor[j];
            if (m == 'A' && !((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')))
                return nome + " deve inicial com uma letra";
            if (m == 'N' && !c.isDigit()) return nome + " deve conter somente números";
            if (m == ':' && c != ':') return nome + " deve ter o formato hh:mm";
        }
        resto = false;
    }
    if (valor.contains('\'') || valor.contains(',') || valor.contains('"'))
        return nome + " possui caracteres fora do padrão ";
    return {};
}

QString f_valida_valor_texto(QString& texto) {
    QString t = texto;
    t.remove('\'').remove('"');
    const int virgula = t.indexOf(',');
    bool valido = true;
    if (virgula < 0) {
        if (t.isEmpty()) {
            texto = t;
            return {};
        }
        while (t.size() < 3)
            t = "0" + t;
        t = t.left(t.size() - 2) + "," + t.right(2);
    } else {
        QString inteiro = t.left(virgula);
        if (inteiro.isEmpty()) inteiro = "0";
        const QString dec = (t.mid(virgula + 1) + "00").left(2);
        if (!so_digitos(dec)) valido = false;
        t = inteiro + "," + dec;
    }
    texto = t;
    static const QRegularExpression forma(QStringLiteral(R"(^\d{1,3}(\.\d{3})*,\d\d$)"));
    if (!valido || t.size() > 53 || !forma.match(t).hasMatch()) {
        msg_info(QStringLiteral("Por favor digite corretament o valor"));
        return QStringLiteral("erro");
    }
    return {};
}
