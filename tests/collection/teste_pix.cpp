// BR Code do PIX: o exemplo publicado no manual do Banco Central, o CRC e os campos.
#include "collection/pix_brcode.h"

#include <gtest/gtest.h>

namespace {
// Campo ID do texto (nível de cima), lido pelos tamanhos.
QString campo(const QString& t, const QString& id) {
    // Walks the top-level fields of a BR Code, each made of a two-digit ID, a two-digit length and
    // that many characters; for "000201..." the first field is ID "00", length 2, value "01", and
    // the next field starts at p = 6.
    int p = 0;
    // Stops once fewer than four characters remain for an ID and length; a non-numeric length
    // reads as 0 through toInt, so p still moves on by 4.
    while (p + 4 <= t.size()) {
        const int n = t.mid(p + 2, 2).toInt();
        // Only IDs at this level are found; subfields inside 26 or 62 come back as part of their
        // parent's value.
        if (t.mid(p, 2) == id) return t.mid(p + 4, n);
        p += 4 + n;
    }
    // A marker text rather than an empty string, so a missing field fails the comparison with a
    // readable value.
    return QStringLiteral("<ausente>");
}
} // namespace

// No centavos and no txid are set, so the expected text has no field 54 and field 62 holds "***";
// the whole string, CRC "1D3D" included, must match.
TEST(Pix, ExemploPublicadoDoBancoCentral) {
    DadosPix d;
    d.chave = QStringLiteral("123e4567-e12b-12d1-a456-426655440000");
    d.nome = QStringLiteral("Fulano de Tal");
    d.cidade = QStringLiteral("BRASILIA");
    EXPECT_EQ(f_pix_brcode(d).toStdString(), "00020126580014br.gov.bcb.pix0136123e4567-e12b-12d1-a456-"
                                             "4266554400005204000053039865802BR5913Fulano de "
                                             "Tal6008BRASILIA62070503***63041D3D");
}

TEST(Pix, Crc16CcittFalse) {
    EXPECT_EQ(f_pix_crc16("123456789"), "29B1"); // valor de conferência do CRC-16/CCITT-FALSE
    // With no input the register keeps its initial value 0xFFFF.
    EXPECT_EQ(f_pix_crc16(""), "FFFF");
    // A QString argument and a QByteArray argument with the same bytes give the same CRC.
    EXPECT_EQ(f_pix_crc16("6304"), f_pix_crc16(QByteArray("6304")));
}

TEST(Pix, CamposDoBoleto) {
    DadosPix d;
    d.chave = QStringLiteral("12.345.678/0001-95");
    // 123456 centavos become "1234.56": a dot and always two decimals.
    d.centavos = 123456;
    d.nome = QStringLiteral("Serviços Técnicos São João de Ribamar Ltda");
    d.cidade = QStringLiteral("São José dos Campos");
    // Only letters and digits stay: "175-18030037-1" becomes "175180300371", so field 62 holds
    // subfield 05 with length 12: "0512175180300371".
    d.txid = f_pix_txid(QStringLiteral("175-18030037-1"));
    const QString t = f_pix_brcode(d);
    ASSERT_FALSE(t.isEmpty());
    EXPECT_TRUE(f_pix_valido(t));
    EXPECT_EQ(campo(t, "00"), "01");
    EXPECT_EQ(campo(t, "26"), "0014br.gov.bcb.pix011412345678000195"); // CNPJ só com dígitos
    EXPECT_EQ(campo(t, "52"), "0000");
    EXPECT_EQ(campo(t, "53"), "986");
    EXPECT_EQ(campo(t, "54"), "1234.56");
    EXPECT_EQ(campo(t, "58"), "BR");
    EXPECT_EQ(campo(t, "59"), "Servicos Tecnicos Sao Joa"); // sem acentos, 25 caracteres
    EXPECT_EQ(campo(t, "60"), "Sao Jose dos Ca");           // 15 caracteres
    EXPECT_EQ(campo(t, "62"), "0512175180300371");
    // The CRC covers the whole text up to and including "6304", that is, everything except its
    // last four hex digits.
    EXPECT_TRUE(t.endsWith("6304" + f_pix_crc16(t.left(t.size() - 4).toLatin1())));
    // Accents are dropped, so every character must be plain ASCII.
    for (QChar c : t)
        EXPECT_LT(c.unicode(), 0x7f);
}

TEST(Pix, ValoresPequenosETxid) {
    const struct {
        qint64 centavos;
        const char* campo54;
    } casos[] = {{5, "0.05"}, {100, "1.00"}, {99999999, "999999.99"}};
    for (const auto& c : casos) {
        DadosPix d{
            QStringLiteral("+5561999999999"), c.centavos, QStringLiteral("A"), QStringLiteral("B"), {}};
        const QString t = f_pix_brcode(d);
        EXPECT_EQ(campo(t, "54"), c.campo54);
        EXPECT_EQ(campo(t, "62"), "0503***");
        EXPECT_TRUE(f_pix_valido(t));
    }
    // Dropping '/' and '-': "009/00/018030037-P" becomes "00900018030037P".
    EXPECT_EQ(f_pix_txid(QStringLiteral("009/00/018030037-P")), "00900018030037P");
    // A txid longer than 25 characters is cut to 25.
    EXPECT_EQ(f_pix_txid(QString(40, '7')).size(), 25);
}

TEST(Pix, FaltasERecusas) {
    DadosPix d{QStringLiteral("x@y.com"), 100, QStringLiteral("Nome"), QStringLiteral("Cidade"), {}};
    EXPECT_FALSE(f_pix_brcode(d).isEmpty());
    auto sem = d;
    sem.chave.clear();
    EXPECT_TRUE(f_pix_brcode(sem).isEmpty());
    sem = d;
    // A name made only of spaces counts as missing.
    sem.nome = QStringLiteral("   ");
    EXPECT_TRUE(f_pix_brcode(sem).isEmpty());
    sem = d;
    sem.cidade.clear();
    EXPECT_TRUE(f_pix_brcode(sem).isEmpty());
    sem = d;
    // A 78-character key would make field 26 hold 18 + 4 + 78 = 100 characters, more than a
    // two-digit length can state; the builder returns an empty text.
    sem.chave = QString(78, 'a');
    EXPECT_TRUE(f_pix_brcode(sem).isEmpty());
    // Um caractere trocado invalida o CRC.
    QString t = f_pix_brcode(d);
    // Index 20 falls inside the "br.gov.bcb.pix" text of field 26; the ternary always picks a
    // different letter, so the text changes while its stored CRC does not.
    t[20] = t[20] == 'a' ? 'b' : 'a';
    EXPECT_FALSE(f_pix_valido(t));
}
