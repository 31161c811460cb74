#include "tools/email_mime.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRandomGenerator>
#include <QRegularExpression>

namespace {
bool ascii_simples(const QString& t) {
    for (const QChar c : t)
        if (c.unicode() < 0x20 || c.unicode() > 0x7e) return false;
    return true;
}

// Nome de arquivo seguro dentro das aspas do cabeçalho.
QString nome_anexo(const QString& caminho) {
    QString n = f_linha_cabecalho(QFileInfo(caminho).fileName());
    n.remove(QLatin1Char('"')).remove(QLatin1Char('\\'));
    return n.isEmpty() ? QStringLiteral("anexo") : n;
}

QByteArray data_rfc5322(const QDateTime& agora) {
    const QDateTime utc = agora.toUTC();
    return QLocale::c().toString(utc, QStringLiteral("ddd, dd MMM yyyy hh:mm:ss")).toLatin1() + " +0000";
}
} // namespace

bool f_email_valido(const QString& endereco) {
    static const QRegularExpression re(
        QStringLiteral("^[A-Za-z0-9.!#$%&'*+/=?^_`{|}~-]+@[A-Za-z0-9](?:[A-Za-z0-9-]*[A-Za-z0-9])?"
                       "(?:\\.[A-Za-z0-9](?:[A-Za-z0-9-]*[A-Za-z0-9])?)*$"));
    return endereco.size() <= 254 && re.match(endereco).hasMatch();
}

QString f_linha_cabecalho(const QString& texto) {
    QString r = texto;
    for (QChar& c : r)
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QLatin1Char('\t') || c.unicode() < 0x20)
            c = QLatin1Char(' ');
    return r.trimmed();
}

QByteArray f_cabecalho_codificado(const QString& texto) {
    const QString t = f_linha_cabecalho(texto);
    if (ascii_simples(t) && !t.contains(QLatin1String("=?"))) return t.toLatin1();
    // Palavras de até 45 bytes UTF-8 (60 em base64), sem partir um caractere.
    QByteArray r;
    QByteArray pedaco;
    auto fecha = [&] {
        if (pedaco.isEmpty()) return;
        if (!r.isEmpty()) r += "\r\n ";
        r += "=?UTF-8?B?" + pedaco.toBase64() + "?=";
        pedaco.clear();
    };
    for (int i = 0; i < t.size(); ++i) {
        QString c(t.at(i));
        if (t.at(i).isHighSurrogate() && i + 1 < t.size()) c += t.at(++i);
        const QByteArray b = c.toUtf8();
        if (pedaco.size() + b.size() > 45) fecha();
        pedaco += b;
    }
    fecha();
    return r;
}

QByteArray f_quoted_printable(const QByteArray& dados) {
    static const char hex[] = "0123456789ABCDEF";
    QByteArray r;
    int coluna = 0;
    auto poe = [&](const QByteArray& s) {
        if (coluna + s.size() > 75) {
            r += "=\r\n";
            coluna = 0;
        }
        r += s;
        coluna += s.size();
    };
    for (int i = 0; i < dados.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(dados.at(i));
        if (c == '\r' && i + 1 < dados.size() && dados.at(i + 1) == '\n') continue;
        if (c == '\n') {
            r += "\r\n";
            coluna = 0;
            continue;
        }
        const bool fim_linha = i + 1 == dados.size() || dados.at(i + 1) == '\n' || dados.at(i + 1) == '\r';
        // Espaço no fim da linha, "=", controle, não ASCII e "." no início da linha vão codificados.
        const bool codifica = c == '=' || c > 126 || (c < 32 && c != ' ') ||
                              ((c == ' ' || c == '\t') && fim_linha) || (c == '.' && coluna == 0);
        if (codifica) {
            const char cod[] = {'=', hex[c >> 4], hex[c & 15]};
            poe(QByteArray(cod, 3));
        } else
            poe(QByteArray(1, static_cast<char>(c)));
    }
    return r;
}

QByteArray f_base64_linhas(const QByteArray& dados) {
    const QByteArray b = dados.toBase64();
    QByteArray r;
    r.reserve(b.size() + b.size() / 76 * 2 + 2);
    for (int i = 0; i < b.size(); i += 76)
        r += b.mid(i, 76) + "\r\n";
    return r;
}

QByteArray f_monta_mensagem(const MensagemEmail& m, const QDateTime& agora, QString* erro) {
    auto falha = [&](const QString& motivo) {
        if (erro) *erro = motivo;
        return QByteArray();
    };
    if (!f_email_valido(m.remetente))
        return falha(QStringLiteral("Endereço do remetente inválido: ") + f_linha_cabecalho(m.remetente));
    if (!f_email_valido(m.destinatario))
        return falha(QStringLiteral("Endereço inválido: ") + f_linha_cabecalho(m.destinatario));
    QStringList arquivos = m.mais_anexos;
    if (!m.anexo.isEmpty()) arquivos.prepend(m.anexo);
    arquivos.removeAll(QString());
    QList<QByteArray> anexos;
    for (const QString& a : arquivos) {
        QFile f(a);
        if (!f.open(QIODevice::ReadOnly)) return falha(QStringLiteral("Não foi possível ler o anexo ") + a);
        anexos << f.readAll();
    }

    QByteArray h;
    const QString nome = f_linha_cabecalho(m.nome_remetente);
    h += "From: ";
    if (!nome.isEmpty()) {
        QString aspas = nome;
        aspas.remove(QLatin1Char('"')).remove(QLatin1Char('\\'));
        h += ascii_simples(aspas) ? "\"" + aspas.toLatin1() + "\"" : f_cabecalho_codificado(aspas);
        h += " <" + m.remetente.toLatin1() + ">\r\n";
    } else {
        h += m.remetente.toLatin1() + "\r\n";
    }
    h += "To: " + m.destinatario.toLatin1() + "\r\n";
    h += "Subject: " + f_cabecalho_codificado(m.assunto) + "\r\n";
    h += "Date: " + data_rfc5322(agora) + "\r\n";
    const QByteArray dominio = m.remetente.section(QLatin1Char('@'), 1).toLatin1();
    h += "Message-ID: <" + QByteArray::number(agora.toMSecsSinceEpoch()) + "." +
         QByteArray::number(QRandomGenerator::global()->generate64(), 16) + "@" + dominio + ">\r\n";
    h += "MIME-Version: 1.0\r\n";

    const QByteArray tipo = m.html ? "text/html" : "text/plain";
    const QByteArray corpo = "Content-Type: " + tipo +
                             "; charset=UTF-8\r\nContent-Transfer-Encoding: quoted-printable\r\n\r\n" +
                             f_quoted_printable(m.corpo.toUtf8()) + "\r\n";
    if (arquivos.isEmpty()) return h + corpo;

    const QByteArray fronteira =
        "=_quantara_" + QByteArray::number(QRandomGenerator::global()->generate64(), 16);
    QByteArray r = h + "Content-Type: multipart/mixed; boundary=\"" + fronteira + "\"\r\n\r\n";
    r += "--" + fronteira + "\r\n" + corpo;
    for (qsizetype i = 0; i < arquivos.size(); ++i) {
        const QString n = nome_anexo(arquivos[i]);
        // Nome não ASCII: palavra codificada numa linha (leitores antigos) e RFC 2231.
        const QByteArray nome_cab =
            "\"" + (ascii_simples(n) ? n.toLatin1() : "=?UTF-8?B?" + n.toUtf8().toBase64() + "?=") + "\"";
        r += "--" + fronteira + "\r\n";
        r += "Content-Type: application/octet-stream; name=" + nome_cab + "\r\n";
        r += "Content-Transfer-Encoding: base64\r\n";
        r += "Content-Disposition: attachment; filename=" + nome_cab;
        if (!ascii_simples(n)) r += ";\r\n filename*=UTF-8''" + n.toUtf8().toPercentEncoding();
        r += "\r\n\r\n" + f_base64_linhas(anexos[i]);
    }
    r += "--" + fronteira + "--\r\n";
    return r;
}
