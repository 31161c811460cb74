// DANFSe: o PDF de uma NFS-e emitida (válida no esquema), lido de volta pelo pdftotext e o QR
// da consulta pública pelo zbarimg.
#include "invoices/nfse_dps.h"
#include "invoices/telas/danfse.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// Access key expected in the QR link; it also appears among the texts the PDF must show.
const QString CHAVE = QStringLiteral("35095022211444777000161000000000004226031234567897");

// A process that does not finish within 60 s yields a marker text instead of its output, so the
// test fails on comparison rather than hanging.
QString roda(const QString& programa, const QStringList& argumentos) {
    QProcess p;
    p.start(programa, argumentos);
    if (!p.waitForFinished(60000)) return QStringLiteral("(sem resposta)");
    return QString::fromUtf8(p.readAllStandardOutput());
}

// An empty array when the fixture cannot be opened, which the first assertion turns into a
// failure.
QByteArray nfse_emitida() {
    QFile f(QStringLiteral(QUANTARA_FIXTURES) + "/nfse/nfse_emitida.xml");
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(Danfse, PdfTrazChavePartesValoresEIbsCbsEQrDaConsulta) {
    const QByteArray xml = nfse_emitida();
    ASSERT_FALSE(xml.isEmpty());
    ASSERT_EQ(f_valida_esquema_nfse(xml, "NFSe_v1.01.xsd"), "");
    // Starts as "x" so the check below shows that f_danfse_pdf clears the error text on success.
    QString erro = "x";
    const QByteArray pdf = f_danfse_pdf(xml, &erro);
    ASSERT_EQ(erro, "");
    ASSERT_TRUE(pdf.startsWith("%PDF"));
    QTemporaryDir dir;
    const QString arquivo = dir.filePath("danfse.pdf");
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(pdf);
    f.close();

    // -layout keeps the page's physical layout and "-" sends the text to standard output. Among
    // the expected values, 1.837,00 is 2.000,00 less 163,00, and 18,00 is 0,90 % of 2.000,00.
    const QString texto = roda("pdftotext", {"-layout", arquivo, "-"});
    for (const char* esperado : {"DANFSe v2.0",
                                 "NFS-e SEM VALIDADE JURÍDICA",
                                 "35095022211444777000161000000000004226031234567897",
                                 "11.444.777/0001-61",
                                 "Quantara Serviços de Informática Ltda",
                                 "11.222.333/0001-81",
                                 "Alfa Sistemas Ltda",
                                 "nf@alfa.com.br",
                                 "DESENVOLVIMENTO DE SOFTWARE",
                                 "Análise e desenvolvimento de sistemas.",
                                 "010101",
                                 "R$ 2.000,00",
                                 "R$ 1.837,00",
                                 "R$ 163,00",
                                 "R$ 30,00",
                                 "R$ 40,00",
                                 "Retido pelo tomador",
                                 "IBS",
                                 "CBS",
                                 "0,90%",
                                 "R$ 18,00",
                                 "R$ 2,00",
                                 "R$ 1.857,00",
                                 "10/03/2026 10:00:07",
                                 "Lei nº 12.741/2012"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();
    // The DANFSe must fit on a single page.
    EXPECT_EQ(roda("pdfinfo", {arquivo}).contains(QRegularExpression("Pages:\\s+1\\n")), true);

    // Renders the page at 150 dpi into pagina.png; the run is expected to print nothing to
    // standard output.
    ASSERT_EQ(roda("pdftoppm", {"-r", "150", "-png", "-singlefile", arquivo, dir.filePath("pagina")}), "");
    // Only QR decoding is enabled, and --raw prints the payload without the symbol type.
    const QString qr =
        roda("zbarimg", {"--quiet", "--raw", "-Sdisable", "-Sqrcode.enable", dir.filePath("pagina.png")})
            .trimmed();
    EXPECT_EQ(qr, "https://www.nfse.gov.br/ConsultaPublica/?tpc=1&chave=" + CHAVE);
}

// Each case must give an empty PDF and an error naming the problem. Empty input counts as
// malformed, and a DPS without the NFS-e key is refused for lacking the access key.
TEST(Danfse, XmlQueNaoEUmaNfseEmitidaNaoViraPdf) {
    const struct {
        const char* nome;
        QByteArray xml;
        const char* erro;
    } casos[] = {
        {"mal_formado", "<NFSe><infNFSe>", "mal formado"},
        {"dps_sem_chave", "<DPS xmlns=\"http://www.sped.fazenda.gov.br/nfse\"><infDPS Id=\"DPS1\"/></DPS>",
         "chave de acesso"},
        {"vazio", "", "mal formado"},
    };
    for (const auto& c : casos) {
        QString erro;
        EXPECT_TRUE(f_danfse_pdf(c.xml, &erro).isEmpty()) << c.nome;
        EXPECT_TRUE(erro.contains(c.erro)) << c.nome << ": " << erro.toStdString();
    }
}
} // namespace
