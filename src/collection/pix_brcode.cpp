/*
 * Assembles and checks static PIX BR Code text. f_pix_brcode reduces key, name and city to
 * printable ASCII, nests campo calls to build each ID, length and value field in a fixed order,
 * then appends the CRC tag and the f_pix_crc16 of everything up to it. f_pix_valido recomputes
 * that CRC and walks the top-level fields to confirm their lengths tile the text exactly.
 */
#include "collection/pix_brcode.h"

#include <QByteArray>

namespace {
// Campo EMV: ID, tamanho em dois dígitos e valor (ASCII).
QByteArray campo(const char* id, const QByteArray& valor) {
    // e.g. campo("58", "BR") gives "5802BR".
    return QByteArray(id) + QByteArray::number(valor.size()).rightJustified(2, '0') + valor;
}

// Sem acentos e só caracteres imprimíveis do ASCII, cortado no tamanho.
QByteArray ascii(const QString& texto, int maximo) {
    QByteArray r;
    // NFD splits an accented letter into base plus combining mark, and the mark falls outside
    // 0x20-0x7e: "São" becomes "Sao".
    for (QChar c : texto.normalized(QString::NormalizationForm_D)) {
        const char16_t u = c.unicode();
        if (u >= 0x20 && u < 0x7f) r += static_cast<char>(u);
    }
    // Trimmed before the cut, so leading blanks don't use up the length.
    return r.trimmed().left(maximo);
}

// CPF e CNPJ digitados com pontuação valem só pelos dígitos, como o banco os registra.
QByteArray chave_normalizada(const QByteArray& chave) {
    QByteArray digitos;
    // Only digits and . - / allow reformatting; any other character (e-mail, "+55" phone, random
    // key) returns the key as typed. "12.345.678/0001-90" gives its 14 digits; a 10-digit result
    // is also returned as typed.
    for (char c : chave) {
        if (c >= '0' && c <= '9')
            digitos += c;
        else if (c != '.' && c != '-' && c != '/')
            return chave;
    }
    return digitos.size() == 11 || digitos.size() == 14 ? digitos : chave;
}
} // namespace

QString f_pix_crc16(const QByteArray& dados) {
    quint16 crc = 0xFFFF;
    for (char ch : dados) {
        // Each byte enters the high bits; each of the eight shifts then folds in 0x1021 when the
        // top bit was set.
        crc ^= static_cast<quint16>(static_cast<unsigned char>(ch)) << 8;
        for (int b = 0; b < 8; ++b)
            crc = (crc & 0x8000) ? static_cast<quint16>((crc << 1) ^ 0x1021) : crc << 1;
    }
    // Padded to four digits, e.g. 0x0A3F gives "0A3F".
    return QString::number(crc, 16).toUpper().rightJustified(4, '0');
}

QString f_pix_txid(const QString& nosso_numero) {
    QString r;
    for (QChar c : nosso_numero)
        if (c.isLetterOrNumber() && c.unicode() < 0x80) r += c;
    return r.left(25);
}

QString f_pix_brcode(const DadosPix& d) {
    const QByteArray chave = chave_normalizada(ascii(d.chave, 99));
    const QByteArray nome = ascii(d.nome, 25), cidade = ascii(d.cidade, 15);
    // 77 keeps field 26 at two digits: 18 bytes for the "00" subfield plus 4 + 77 for the key make
    // 99.
    if (chave.isEmpty() || chave.size() > 77 || nome.isEmpty() || cidade.isEmpty() || d.centavos < 0)
        return {};
    QByteArray txid = f_pix_txid(d.txid).toLatin1();
    if (txid.isEmpty()) txid = "***";
    QByteArray t = campo("00", "01");
    t += campo("26", campo("00", "br.gov.bcb.pix") + campo("01", chave));
    t += campo("52", "0000");
    t += campo("53", "986");
    // Only a positive amount gets field 54, in units with two decimals: 123456 cents gives
    // "1234.56", 5 gives "0.05".
    if (d.centavos > 0)
        t += campo("54", QByteArray::number(d.centavos / 100) + '.' +
                             QByteArray::number(d.centavos % 100).rightJustified(2, '0'));
    t += campo("58", "BR");
    t += campo("59", nome);
    t += campo("60", cidade);
    t += campo("62", campo("05", txid));
    // The CRC ID and length are appended before the sum because the checksum covers them.
    t += "6304";
    return QString::fromLatin1(t) + f_pix_crc16(t);
}

bool f_pix_valido(const QString& brcode) {
    const QByteArray t = brcode.toLatin1();
    // The text must open with "000201" and end with "6304" plus four characters that match the CRC
    // of all before them.
    if (t.size() < 8 || !t.startsWith("000201") || t.mid(t.size() - 8, 4) != "6304") return false;
    if (f_pix_crc16(t.left(t.size() - 4)) != QString::fromLatin1(t.right(4))) return false;
    // Percorre os campos até o CRC: tamanhos coerentes.
    int p = 0;
    // Each field takes 4 header bytes plus its length; nested fields aren't inspected, and a zero
    // length or one running into the CRC area fails.
    while (p < t.size() - 8) {
        bool ok = false;
        const int n = t.mid(p + 2, 2).toInt(&ok);
        if (!ok || n <= 0 || p + 4 + n > t.size() - 8) return false;
        p += 4 + n;
    }
    return p == t.size() - 8;
}
