/*
 * Turns a bank statement file into an ExtratoBancario, reading OFX through libofx (loaded on first
 * use) and CSV by hand with a column map per bank. le_extrato checks the file and passes its bytes
 * to le_extrato_conteudo, which rejects oversized, empty or binary content. It then recognises OFX
 * by how the text starts, or else tries the CSV maps of banks 341 and 237 in turn. For OFX, the
 * text is decoded by its declared encoding, its header is rewritten to UTF-8, and it is written to
 * a temporary file for libofx, whose callbacks fill the statement through a Leitura. A single
 * rejected transaction or row fails the whole statement with a message in erro, and every CSV row
 * without a bank identifier gets a synthesized FITID.
 */
#include "ledger/extrato_arquivo.h"

#include "base/biblioteca_tardia.h"
#include "base/configuracao.h"
#include "base/sem_acento.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTemporaryFile>
#include <QTimeZone>
#include <cmath>
#include <libofx/libofx.h>

namespace {
// Símbolos da libofx, carregada no primeiro extrato lido (a partida do programa não a paga).
struct Ofx {
    // Each pointer has the exact type of the libofx function it holds, so calls through it are
    // checked against libofx.h.
    decltype(&libofx_get_new_context) novo = nullptr;
    decltype(&libofx_free_context) libera = nullptr;
    decltype(&libofx_proc_file) processa = nullptr;
    decltype(&ofx_set_transaction_cb) cb_transacao = nullptr;
    decltype(&ofx_set_statement_cb) cb_extrato = nullptr;
    // True only when all five functions were found. le_ofx refuses to parse otherwise.
    bool ok = false;

    Ofx() {
        BibliotecaTardia so("libofx.so.7");
        // The && chain stops at the first symbol not found, leaving the later pointers null and ok
        // false.
        ok = so.poe(novo, "libofx_get_new_context") && so.poe(libera, "libofx_free_context") &&
             so.poe(processa, "libofx_proc_file") && so.poe(cb_transacao, "ofx_set_transaction_cb") &&
             so.poe(cb_extrato, "ofx_set_statement_cb");
        // A biblioteca fala no terminal por padrão: cada aviso dela desligado.
        for (const char* nome : {"ofx_PARSER_msg", "ofx_DEBUG_msg", "ofx_DEBUG1_msg", "ofx_DEBUG2_msg",
                                 "ofx_DEBUG3_msg", "ofx_DEBUG4_msg", "ofx_DEBUG5_msg", "ofx_STATUS_msg",
                                 "ofx_INFO_msg", "ofx_WARNING_msg", "ofx_ERROR_msg", "ofx_show_position"}) {
            // These names are int variables of the library, not functions. Each one found is set
            // to 0, and a missing one is skipped without touching ok.
            int* aviso = nullptr;
            if (so.poe(aviso, nome)) *aviso = 0;
        }
    }
};

const Ofx& ofx() {
    // A function-local static, so the lookup happens once, on the first call, and its result is
    // reused afterwards, including a failed load.
    static const Ofx o;
    return o;
}

// Windows-1252 nos bytes 0x80 a 0x9F; o resto é Latin-1.
const char16_t CP1252[32] = {0x20AC, 0x81,   0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                             0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x8D,   0x017D, 0x8F,
                             0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                             0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D,   0x017E, 0x0178};

// Bytes 0x80 to 0x9F go through the CP1252 table, and every other byte becomes the character with
// the same code. One byte always gives one character.
QString de_cp1252(const QByteArray& b) {
    QString r;
    r.reserve(b.size());
    for (char c : b) {
        const auto u = static_cast<unsigned char>(c);
        r += (u >= 0x80 && u < 0xA0) ? QChar(CP1252[u - 0x80]) : QChar(u);
    }
    return r;
}

// Posição (a partir de 1) do primeiro byte que não é UTF-8; 0 quando o texto é UTF-8.
qsizetype byte_fora_utf8(const QByteArray& b) {
    qsizetype i = 0;
    const qsizetype n = b.size();
    while (i < n) {
        const auto c = static_cast<unsigned char>(b[i]);
        int seguem = 0;
        // A byte below 0x80 stands alone. Lead bytes C2–DF, E0–EF and F0–F4 announce one, two or
        // three continuation bytes, and 80–C1 or F5–FF fail at once. For "A\xE9B", 0xE9 announces
        // two continuation bytes, but 'B' is not 10xxxxxx, so 2 is returned.
        if (c < 0x80)
            seguem = 0;
        else if (c >= 0xC2 && c <= 0xDF)
            seguem = 1;
        else if (c >= 0xE0 && c <= 0xEF)
            seguem = 2;
        else if (c >= 0xF0 && c <= 0xF4)
            seguem = 3;
        else
            return i + 1;
        // A sequence cut off by the end of the data is reported at its lead byte.
        if (i + seguem >= n && seguem > 0) return i + 1;
        for (int k = 1; k <= seguem; ++k)
            if ((static_cast<unsigned char>(b[i + k]) & 0xC0) != 0x80) return i + 1;
        i += seguem + 1;
    }
    return 0;
}

// Any byte from 0x80 up means the text is not plain ASCII. decodifica_ofx uses this to tell real
// UTF-8 accents apart from pure ASCII.
bool tem_multibyte(const QByteArray& b) {
    for (char c : b)
        if (static_cast<unsigned char>(c) >= 0x80) return true;
    return false;
}

// Byte de controle que nenhum texto de extrato tem (NUL, ESC...): arquivo binário.
bool binario(const QByteArray& b) {
    for (char c : b) {
        const auto u = static_cast<unsigned char>(c);
        // Tab, line feed, carriage return and form feed are allowed. Every other byte below 0x20,
        // and DEL, marks the content as binary.
        if (u < 0x20 && u != '\t' && u != '\n' && u != '\r' && u != '\f') return true;
        if (u == 0x7F) return true;
    }
    return false;
}

QByteArray sem_bom(const QByteArray& b) {
    // Only the UTF-8 byte order mark is removed.
    return b.startsWith("\xEF\xBB\xBF") ? b.mid(3) : b;
}

// Subtracts three hours from UTC before taking the date, so a posting at 02:00 UTC on the 10th
// falls on the 9th.
QDate data_ofx(time_t t) {
    // Os horários do OFX vêm com fuso; a data é a de Brasília.
    return QDateTime::fromSecsSinceEpoch(static_cast<qint64>(t), Qt::UTC).addSecs(-3 * 3600).date();
}

qint64 centavos_ofx(double v) {
    // Rounds to the nearest cent instead of truncating, so a double product just below a whole
    // number still gives the intended cent.
    return std::llround(v * 100.0);
}

// Shared by both callbacks through the libofx user-data pointer. lidas counts every transaction
// callback, including those after an error, so le_ofx can compare it with the number of <STMTTRN>
// tags.
struct Leitura {
    ExtratoBancario* extrato = nullptr;
    int lidas = 0;
    // The key is the account and the FITID joined by '|', and the value is how many times that
    // pair has appeared so far.
    QHash<QString, int> vistas; // FITID já lido no arquivo
};

int transacao_lida(const struct OfxTransactionData d, void* dados) {
    auto* l = static_cast<Leitura*>(dados);
    ++l->lidas;
    ExtratoBancario& e = *l->extrato;
    // After the first error, later transactions are only counted, not read, and the first message
    // is kept.
    if (!e.erro.isEmpty()) return 0;
    const QString n = QString::number(l->lidas);
    if (!d.fi_id_valid || QByteArray(d.fi_id).trimmed().isEmpty()) {
        e.erro = QStringLiteral("Transação ") + n + QStringLiteral(" sem identificador (FITID).");
        return 0;
    }
    if (!d.date_posted_valid) {
        e.erro = QStringLiteral("Transação ") + n + QStringLiteral(" sem data (DTPOSTED).");
        return 0;
    }
    // A missing, infinite or NaN amount, or one whose absolute value reaches 1e13, is refused with
    // the same message.
    if (!d.amount_valid || !std::isfinite(d.amount) || std::fabs(d.amount) >= 1e13) {
        e.erro = QStringLiteral("Transação ") + n + QStringLiteral(" sem valor (TRNAMT).");
        return 0;
    }
    TransacaoExtrato t;
    // Do tamanho das colunas da base (conta 40, FITID 255 com o "#n" da repetição).
    t.conta = (d.account_id_valid ? QString::fromUtf8(d.account_id).simplified() : e.conta).left(40);
    t.fitid = QString::fromUtf8(d.fi_id).trimmed().left(248);
    // O mesmo FITID repetido no arquivo (há bancos que repetem): a repetição ganha "#n".
    const int vezes = ++l->vistas[t.conta + QLatin1Char('|') + t.fitid];
    if (vezes > 1) t.fitid += QLatin1Char('#') + QString::number(vezes);
    t.data = data_ofx(d.date_posted);
    t.centavos = centavos_ofx(d.amount);
    if (d.memo_valid) t.memo = QString::fromUtf8(d.memo).simplified();
    if (d.name_valid) t.nome = QString::fromUtf8(d.name).simplified();
    if (d.payee_id_valid) t.documento = QString::fromUtf8(d.payee_id).simplified();
    // Checked only after the fields are filled, since the conversion is what reveals an invalid
    // date. The transaction is then dropped and the error stops further reading.
    if (!t.data.isValid()) {
        e.erro = QStringLiteral("Transação ") + n + QStringLiteral(" com data inválida.");
        return 0;
    }
    // The first accepted transaction's account becomes the statement account when no statement
    // callback supplied one first.
    if (e.conta.isEmpty()) e.conta = t.conta;
    e.transacoes.push_back(std::move(t));
    return 0;
}

int extrato_lido(const struct OfxStatementData d, void* dados) {
    ExtratoBancario& e = *static_cast<Leitura*>(dados)->extrato;
    // Only the first account and the first start date are kept, while the end date comes from the
    // last statement seen.
    if (d.account_id_valid && e.conta.isEmpty())
        e.conta = QString::fromUtf8(d.account_id).simplified().left(40);
    if (d.date_start_valid && !e.inicio.isValid()) e.inicio = data_ofx(d.date_start);
    if (d.date_end_valid) e.fim = data_ofx(d.date_end);
    if (d.ledger_balance_valid && std::isfinite(d.ledger_balance)) {
        e.tem_saldo = true;
        e.saldo = centavos_ofx(d.ledger_balance);
        // The balance date is the balance's own date, otherwise the as-of date, otherwise the end
        // date already known.
        e.data_saldo = d.ledger_balance_date_valid ? data_ofx(d.ledger_balance_date)
                       : d.date_asof_valid         ? data_ofx(d.date_asof)
                                                   : e.fim;
    }
    return 0;
}

// Texto do OFX em Unicode pela codificação que o cabeçalho declara; "" em *erro quando certo.
QString decodifica_ofx(const QByteArray& b, bool xml, QString* erro) {
    QString declarada;
    if (xml) {
        static const QRegularExpression re(QStringLiteral("encoding\\s*=\\s*[\"']([^\"']+)[\"']"),
                                           QRegularExpression::CaseInsensitiveOption);
        // For XML, the encoding attribute is looked for only in the prolog, up to the first '>'.
        // Without one, UTF-8 is assumed.
        const auto m = re.match(QString::fromLatin1(b.left(b.indexOf('>') + 1)));
        declarada = m.hasMatch() ? m.captured(1).toUpper() : QStringLiteral("UTF-8");
    } else {
        // For SGML, the header is everything before the first '<'. An ENCODING starting with UTF
        // wins; otherwise CHARSET decides, and an empty or NONE charset means 1252. For example,
        // ENCODING:USASCII with CHARSET:1252 gives "1252".
        const QString cab = QString::fromLatin1(b.left(std::max<qsizetype>(0, b.indexOf('<'))));
        static const QRegularExpression enc(QStringLiteral("^\\s*ENCODING:\\s*(\\S*)"),
                                            QRegularExpression::MultilineOption);
        static const QRegularExpression chs(QStringLiteral("^\\s*CHARSET:\\s*(\\S*)"),
                                            QRegularExpression::MultilineOption);
        const QString e = enc.match(cab).captured(1).toUpper();
        const QString c = chs.match(cab).captured(1).toUpper();
        declarada = e.startsWith(QLatin1String("UTF")) ? QStringLiteral("UTF-8") : c;
        if (declarada.isEmpty() || declarada == QLatin1String("NONE")) declarada = QStringLiteral("1252");
    }
    const bool utf8 = declarada == QLatin1String("UTF-8") || declarada == QLatin1String("UTF8");
    // These declarations count as single-byte Latin text. Anything that is neither this nor UTF-8
    // is an error.
    const bool latino = declarada.contains(QLatin1String("1252")) ||
                        declarada.contains(QLatin1String("8859-1")) || declarada == QLatin1String("LATIN1") ||
                        declarada == QLatin1String("US-ASCII");
    // Computed once. It is used both to refuse a false UTF-8 declaration and to detect UTF-8
    // content declared as Latin.
    const qsizetype ruim = byte_fora_utf8(b);
    if (utf8) {
        if (ruim > 0) {
            *erro = QStringLiteral("Codificação errada: o arquivo se declara UTF-8, mas o byte ") +
                    QString::number(ruim) + QStringLiteral(" não é UTF-8.");
            return {};
        }
        return QString::fromUtf8(b);
    }
    if (!latino) {
        *erro =
            QStringLiteral("Codificação desconhecida no cabeçalho do OFX: ") + declarada + QLatin1Char('.');
        return {};
    }
    // Bancos que gravam UTF-8 e declaram Latin-1: o texto é UTF-8 válido com acentos.
    if (ruim == 0 && tem_multibyte(b)) return QString::fromUtf8(b);
    return de_cp1252(b);
}

// Counts non-overlapping matches, ignoring case.
qsizetype conta_marcas(const QString& texto, const QString& marca) {
    qsizetype n = 0, i = 0;
    while ((i = texto.indexOf(marca, i, Qt::CaseInsensitive)) >= 0) {
        ++n;
        i += marca.size();
    }
    return n;
}

ExtratoBancario le_ofx(const QByteArray& bruto) {
    ExtratoBancario e;
    e.formato = QStringLiteral("OFX");
    const QByteArray b = sem_bom(bruto);
    const bool xml = b.trimmed().startsWith("<?xml");
    QString texto = decodifica_ofx(b, xml, &e.erro);
    if (!e.erro.isEmpty()) return e;
    // The closing tag must end the decoded text, so a truncated download is refused before any
    // parsing.
    if (!texto.trimmed().endsWith(QLatin1String("</OFX>"), Qt::CaseInsensitive)) {
        e.erro = QStringLiteral("Extrato incompleto: o arquivo termina antes do </OFX> final (cortado?).");
        return e;
    }
    // A libofx recebe sempre UTF-8, com o cabeçalho dizendo isso.
    if (xml) {
        // The text is now UTF-8 in memory, so the declaration is rewritten to match what goes into
        // the file. Only the prolog up to the first '>' is touched.
        static const QRegularExpression re(QStringLiteral("encoding\\s*=\\s*[\"'][^\"']+[\"']"),
                                           QRegularExpression::CaseInsensitiveOption);
        const qsizetype fim = texto.indexOf(QLatin1Char('>'));
        QString decl = texto.left(fim + 1);
        decl.replace(re, QStringLiteral("encoding=\"UTF-8\""));
        texto = decl + texto.mid(fim + 1);
    } else {
        const qsizetype corpo = texto.indexOf(QLatin1Char('<'));
        QString cab = texto.left(corpo);
        static const QRegularExpression enc(QStringLiteral("^(\\s*)ENCODING:[^\\r\\n]*"),
                                            QRegularExpression::MultilineOption);
        static const QRegularExpression chs(QStringLiteral("^(\\s*)CHARSET:[^\\r\\n]*"),
                                            QRegularExpression::MultilineOption);
        // The SGML header gets ENCODING:UTF-8 and CHARSET:NONE, with the captured group keeping
        // each line's leading spaces.
        cab.replace(enc, QStringLiteral("\\1ENCODING:UTF-8"));
        cab.replace(chs, QStringLiteral("\\1CHARSET:NONE"));
        texto = cab + texto.mid(corpo);
    }
    // The library is loaded only here, after the text checks, so a file refused earlier never
    // triggers the load.
    const Ofx& o = ofx();
    if (!o.ok) {
        e.erro = QStringLiteral("Biblioteca libofx (libofx7) não instalada: o OFX não pode ser lido.");
        return e;
    }
    // libofx reads from a path, so the text goes to a temporary file. It is flushed and closed
    // before parsing, and QTemporaryFile removes it when arquivo goes out of scope.
    QTemporaryFile arquivo;
    if (!arquivo.open() || arquivo.write(texto.toUtf8()) < 0 || !arquivo.flush()) {
        e.erro = QStringLiteral("Não foi possível preparar a leitura do OFX: ") + arquivo.errorString();
        return e;
    }
    arquivo.close();
    Leitura l;
    l.extrato = &e;
    // Both callbacks receive &l. The context is freed right after processing, whatever the
    // outcome.
    LibofxContextPtr ctx = o.novo();
    o.cb_transacao(ctx, transacao_lida, &l);
    o.cb_extrato(ctx, extrato_lido, &l);
    o.processa(ctx, QFile::encodeName(arquivo.fileName()).constData(), OFX);
    o.libera(ctx);
    // A callback error discards every transaction already read, so a statement is never
    // half-imported.
    if (!e.erro.isEmpty()) {
        e.transacoes.clear();
        return e;
    }
    // Compares the tags in the text with the transactions libofx reported. For example, 12 tags
    // against 11 callbacks fails the whole file.
    const qsizetype marcadas = conta_marcas(texto, QStringLiteral("<STMTTRN>"));
    if (marcadas != l.lidas) {
        e.transacoes.clear();
        e.erro = QStringLiteral("Extrato com defeito: ") + QString::number(marcadas) +
                 QStringLiteral(" transações no arquivo, ") + QString::number(l.lidas) +
                 QStringLiteral(" lidas pela libofx.");
        return e;
    }
    // With no account from any callback and no STMTRS tag, the file holds no bank statement.
    if (e.conta.isEmpty() && conta_marcas(texto, QStringLiteral("<STMTRS>")) == 0) {
        e.erro = QStringLiteral("Nenhum extrato bancário (STMTRS) no arquivo OFX.");
        return e;
    }
    return e;
}

// ---- CSV ----

QStringList separa_csv(const QString& linha, QChar sep) {
    // A quote opens or closes quoted text anywhere in a field; inside quotes the separator is
    // plain text and a doubled quote gives one quote. With ';', the line "a;b";"x""y" gives the
    // fields a;b and x"y. Fields are trimmed, and the last field is always appended, so an empty
    // line gives one empty field.
    QStringList r;
    QString campo;
    bool aspas = false;
    for (qsizetype i = 0; i < linha.size(); ++i) {
        const QChar c = linha[i];
        if (aspas) {
            if (c == QLatin1Char('"')) {
                if (i + 1 < linha.size() && linha[i + 1] == QLatin1Char('"')) {
                    campo += c;
                    ++i;
                } else {
                    aspas = false;
                }
            } else {
                campo += c;
            }
        } else if (c == QLatin1Char('"')) {
            aspas = true;
        } else if (c == sep) {
            r << campo.trimmed();
            campo.clear();
        } else {
            campo += c;
        }
    }
    r << campo.trimmed();
    return r;
}

// "1.234,56", "-150,00", "R$ 10,00", "150,00 D"; false quando não é valor.
bool le_valor_csv(QString t, qint64* centavos) {
    t = t.simplified();
    t.remove(QStringLiteral("R$"));
    t.remove(QLatin1Char(' '));
    bool negativo = false;
    // A trailing D or '-' marks a debit and a trailing C is simply dropped. A leading '-' then
    // flips the sign, so "-150,00 D" comes out positive.
    if (t.endsWith(QLatin1Char('D'), Qt::CaseInsensitive) || t.endsWith(QLatin1Char('-'))) {
        negativo = true;
        t.chop(1);
    } else if (t.endsWith(QLatin1Char('C'), Qt::CaseInsensitive)) {
        t.chop(1);
    }
    if (t.startsWith(QLatin1Char('-'))) {
        negativo = !negativo;
        t.remove(0, 1);
    }
    // Thousands dots are optional, and decimals are one or two digits after a comma. "1234,5" and
    // "1.234,56" pass; "1,234.56" does not.
    static const QRegularExpression forma(QStringLiteral("^\\d{1,3}(\\.?\\d{3})*(,\\d{1,2})?$"));
    if (t.isEmpty() || !forma.match(t).hasMatch()) return false;
    // For "R$ 1.234,56 D", t is "1.234,56" by now. The dots go, inteiro is 1234, frac is 56, and
    // the result is -123456.
    t.remove(QLatin1Char('.'));
    const qsizetype virgula = t.indexOf(QLatin1Char(','));
    qint64 inteiro = t.left(virgula < 0 ? t.size() : virgula).toLongLong();
    qint64 frac = 0;
    if (virgula >= 0) {
        const QString f = t.mid(virgula + 1);
        // A single decimal digit means tenths, so "10,5" gives 1050 cents.
        frac = f.toLongLong() * (f.size() == 1 ? 10 : 1);
    }
    // An integer part above this limit is refused as not a value.
    if (inteiro > 99999999999LL) return false;
    *centavos = (inteiro * 100 + frac) * (negativo ? -1 : 1);
    return true;
}

// Megabytes are rounded down, so a file just under 2 MB reports 1.
QString f_erro_grande(qint64 tamanho) {
    return QStringLiteral("Arquivo grande demais para um extrato (") +
           QString::number(tamanho / (1024 * 1024)) + QStringLiteral(" MB; o limite é ") +
           QString::number(TAMANHO_MAXIMO_EXTRATO / (1024 * 1024)) + QStringLiteral(" MB).");
}

// Returns -1 for an unmapped field and a 0-based index for a 1-based number ("3" gives 2).
// Otherwise it returns the position of a title compared without accents or extra spaces, or -2
// when the named title is absent.
int indice_coluna(const QString& campo, const QStringList& titulos) {
    if (campo.isEmpty()) return -1;
    bool numero = false;
    const int n = campo.toInt(&numero);
    if (numero) return n - 1;
    const QString procurado = f_sem_acento(campo).simplified();
    for (int i = 0; i < titulos.size(); ++i)
        if (f_sem_acento(titulos[i]).simplified() == procurado) return i;
    return -2; // título que falta
}
} // namespace

MapaColunasCsv f_le_mapa_csv(const QString& banco, const QString& texto) {
    MapaColunasCsv m;
    m.banco = banco;
    // Pairs are split on ';' and then on the first '='. Keys are lowercased, unknown keys and
    // pairs without '=' are ignored, and a repeated key keeps its last value.
    for (const QString& par : texto.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const qsizetype igual = par.indexOf(QLatin1Char('='));
        if (igual < 0) continue;
        const QString nome = par.left(igual).trimmed().toLower(), coluna = par.mid(igual + 1).trimmed();
        if (nome == QLatin1String("data"))
            m.data = coluna;
        else if (nome == QLatin1String("historico"))
            m.historico = coluna;
        else if (nome == QLatin1String("documento"))
            m.documento = coluna;
        else if (nome == QLatin1String("valor"))
            m.valor = coluna;
        else if (nome == QLatin1String("credito"))
            m.credito = coluna;
        else if (nome == QLatin1String("debito"))
            m.debito = coluna;
        else if (nome == QLatin1String("identificador"))
            m.identificador = coluna;
    }
    return m;
}

MapaColunasCsv f_mapa_csv(const QString& banco) {
    // A setting "extrato/csv_" plus the bank code replaces the built-in map for that bank.
    const QString conf = f_configuracao(QStringLiteral("extrato/csv_") + banco).trimmed();
    if (!conf.isEmpty()) return f_le_mapa_csv(banco, conf);
    // Como o internet banking de cada banco exporta.
    if (banco == QLatin1String("237"))
        return f_le_mapa_csv(banco, QStringLiteral("data=Data;historico=Histórico;documento=Docto.;"
                                                   "credito=Crédito (R$);debito=Débito (R$)"));
    // Any bank other than 237 gets the map with a single signed value column.
    return f_le_mapa_csv(banco, QStringLiteral("data=Data;historico=Lançamento;documento=Ag./Origem;"
                                               "valor=Valor (R$)"));
}

ExtratoBancario le_extrato_csv(const QByteArray& bruto, const MapaColunasCsv& mapa) {
    ExtratoBancario e;
    e.formato = QStringLiteral("CSV ") + mapa.banco;
    e.conta = mapa.banco;
    const QByteArray b = sem_bom(bruto);
    // The CSV declares no encoding, so content that is valid UTF-8 is read as UTF-8 and anything
    // else as CP1252.
    const QString texto = byte_fora_utf8(b) == 0 ? QString::fromUtf8(b) : de_cp1252(b);
    QStringList linhas = texto.split(QRegularExpression(QStringLiteral("\\r\\n|\\n|\\r")));
    // Trailing blank lines are dropped, so a blank file shows up as an empty list.
    while (!linhas.isEmpty() && linhas.last().trimmed().isEmpty())
        linhas.removeLast();
    if (linhas.isEmpty()) {
        e.erro = QStringLiteral("Arquivo vazio: nenhum lançamento no extrato.");
        return e;
    }
    // The separator is whichever of ';' and ',' appears more often in the first line. A tie picks
    // ';'.
    const QChar sep = linhas[0].count(QLatin1Char(';')) >= linhas[0].count(QLatin1Char(','))
                          ? QLatin1Char(';')
                          : QLatin1Char(',');
    const QStringList titulos = separa_csv(linhas[0], sep);
    const int c_data = indice_coluna(mapa.data, titulos), c_hist = indice_coluna(mapa.historico, titulos),
              c_doc = indice_coluna(mapa.documento, titulos), c_valor = indice_coluna(mapa.valor, titulos),
              c_cred = indice_coluna(mapa.credito, titulos), c_deb = indice_coluna(mapa.debito, titulos),
              c_id = indice_coluna(mapa.identificador, titulos);
    // The first line is treated as titles unless it starts with a dd/mm/yyyy date, as it does when
    // the map uses column numbers on a file without titles.
    const bool tem_titulos =
        c_data != -2 && !mapa.data.isEmpty() &&
        !linhas[0].contains(QRegularExpression(QStringLiteral("^\\s*\"?\\d{2}/\\d{2}/\\d{4}")));
    // The date must resolve to a column. History, document and identifier may be unmapped (-1) but
    // not named and missing (-2). Either a value column or both credit and debit columns are
    // required.
    if (c_data < 0 || c_hist == -2 || c_doc == -2 || c_id == -2 ||
        (c_valor < 0 && (c_cred < 0 || c_deb < 0))) {
        e.erro = QStringLiteral("CSV do banco ") + mapa.banco +
                 QStringLiteral(": as colunas do mapa (data, histórico, valor ou crédito e débito) não estão "
                                "na primeira linha do arquivo.");
        return e;
    }
    // Counts identical rows, for the synthetic FITID below.
    QHash<QString, int> vezes;
    for (int i = tem_titulos ? 1 : 0; i < linhas.size(); ++i) {
        const QString& linha = linhas[i];
        if (linha.trimmed().isEmpty()) continue;
        const QStringList c = separa_csv(linha, sep);
        const QString onde = QStringLiteral("Linha ") + QString::number(i + 1) + QStringLiteral(": ");
        const QDate data = QDate::fromString(c.value(c_data), QStringLiteral("dd/MM/yyyy"));
        // A row whose date cell is empty or does not start with a digit is skipped as a balance or
        // footer row. A digit-led cell that is not a valid date fails the whole file.
        if (!data.isValid()) {
            // Linhas de saldo e rodapé do banco ("SALDO ANTERIOR", "Total") não têm data.
            if (c.value(c_data).isEmpty() || !c.value(c_data).at(0).isDigit()) continue;
            e.erro = onde + QStringLiteral("data inválida \"") + c.value(c_data) + QStringLiteral("\".");
            e.transacoes.clear();
            return e;
        }
        TransacaoExtrato t;
        t.conta = e.conta;
        t.data = data;
        t.memo = c.value(c_hist).simplified();
        if (c_doc >= 0) t.documento = c.value(c_doc).simplified();
        qint64 v = 0;
        bool ok = false;
        if (c_valor >= 0) {
            ok = le_valor_csv(c.value(c_valor), &v);
        } else {
            qint64 cred = 0, deb = 0;
            const QString tc = c.value(c_cred), td = c.value(c_deb);
            const bool ok_c = !tc.isEmpty() && le_valor_csv(tc, &cred);
            const bool ok_d = !td.isEmpty() && le_valor_csv(td, &deb);
            // Exactly one of credit and debit must parse, and the other must be empty. A credit of
            // "" with a debit of "150,00" gives -15000, while text in the credit column next to a
            // debit fails.
            ok = ok_c != ok_d && (ok_c || tc.isEmpty()) && (ok_d || td.isEmpty());
            // A debit is always made negative, whatever sign it was written with.
            v = ok_c ? cred : -std::llabs(deb);
        }
        if (!ok) {
            // Linhas de saldo ("SALDO ANTERIOR", "SALDO DO DIA") só têm a coluna do saldo.
            if (t.memo.startsWith(QLatin1String("SALDO"), Qt::CaseInsensitive)) continue;
            e.erro = onde + QStringLiteral("valor inválido.");
            e.transacoes.clear();
            return e;
        }
        t.centavos = v;
        // A bank identifier from the mapped column is used as it stands.
        if (c_id >= 0 && !c.value(c_id).isEmpty()) {
            t.fitid = c.value(c_id);
        } else {
            // Sem identificador do banco: o conteúdo da linha e a vez em que ele aparece no dia.
            const QString base = data.toString(Qt::ISODate) + QLatin1Char('|') + QString::number(v) +
                                 QLatin1Char('|') + t.memo + QLatin1Char('|') + t.documento;
            // The count n keeps identical rows distinct (n=1, then n=2) and still gives the same
            // FITID each time the same file is read. The id is "csv:" plus the first 24 hex digits
            // of the SHA-1.
            const int n = ++vezes[base];
            t.fitid = QStringLiteral("csv:") +
                      QString::fromLatin1(
                          QCryptographicHash::hash((base + QLatin1Char('|') + QString::number(n)).toUtf8(),
                                                   QCryptographicHash::Sha1)
                              .toHex()
                              .left(24));
        }
        // Start and end are the earliest and latest dates seen, whatever order the rows come in.
        if (!e.inicio.isValid() || data < e.inicio) e.inicio = data;
        if (!e.fim.isValid() || data > e.fim) e.fim = data;
        e.transacoes.push_back(std::move(t));
    }
    // A file whose rows were all skipped ends with this error.
    if (e.transacoes.isEmpty()) e.erro = QStringLiteral("Nenhum lançamento no extrato.");
    return e;
}

ExtratoBancario le_extrato_conteudo(const QByteArray& conteudo) {
    ExtratoBancario e;
    // The size is checked here as well, because content can arrive without going through
    // le_extrato.
    if (conteudo.size() > TAMANHO_MAXIMO_EXTRATO) {
        e.erro = f_erro_grande(conteudo.size());
        return e;
    }
    if (conteudo.trimmed().isEmpty()) {
        e.erro = QStringLiteral("Arquivo vazio: nenhum lançamento no extrato.");
        return e;
    }
    if (binario(conteudo)) {
        e.erro = QStringLiteral("Arquivo binário: não é um extrato OFX nem CSV.");
        return e;
    }
    // The format is decided from the first 4096 bytes after the BOM, uppercased, so lower-case
    // headers are recognised too.
    const QByteArray inicio = sem_bom(conteudo).left(4096).trimmed().toUpper();
    if (inicio.startsWith("OFXHEADER") || inicio.startsWith("<?XML") || inicio.startsWith("<OFX"))
        return le_ofx(conteudo);
    // CSV: o mapa do banco cujas colunas estão na primeira linha.
    ExtratoBancario primeiro;
    // Bank 341 is tried first, and the first map whose result is valido() wins. When none does,
    // the error from the 341 attempt is reported inside the combined message.
    for (const char* banco : {"341", "237"}) {
        ExtratoBancario c = le_extrato_csv(conteudo, f_mapa_csv(QString::fromLatin1(banco)));
        if (c.valido()) return c;
        if (primeiro.formato.isEmpty()) primeiro = c;
    }
    primeiro.erro = QStringLiteral("Não é um extrato OFX nem um CSV do banco 341 ou 237 (") + primeiro.erro +
                    QLatin1Char(')');
    return primeiro;
}

ExtratoBancario le_extrato(const QString& caminho) {
    ExtratoBancario e;
    QFile f(caminho);
    if (!f.exists()) {
        e.erro = QStringLiteral("Arquivo não encontrado: ") + caminho;
        return e;
    }
    // The size is checked before opening, so an oversized file is never read into memory.
    if (f.size() > TAMANHO_MAXIMO_EXTRATO) {
        e.erro = f_erro_grande(f.size());
        return e;
    }
    if (!f.open(QIODevice::ReadOnly)) {
        e.erro = QStringLiteral("Não foi possível ler ") + caminho + QStringLiteral(": ") + f.errorString();
        return e;
    }
    return le_extrato_conteudo(f.readAll());
}
