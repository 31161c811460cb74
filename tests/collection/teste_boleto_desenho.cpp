// Imagem do boleto: barras lidas de volta por um leitor independente (zbarimg) e texto do PDF
// (pdftotext) com a linha digitável, o vencimento e o valor.
#include "collection/telas/boleto_desenho.h"

#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// Uses the same base, vencimento and value as the code tests, so the expected linhas digitáveis
// are known in advance.
Boleto boleto_de(const QString& opcao) {
    QString erro;
    const ContaBancaria c = f_conta_bancaria(opcao, "", &erro);
    const CodigoBoleto k = f_codigo_boleto(c, "18030037", QDate(2008, 3, 20), 15000, &erro);
    Boleto b;
    b.banco = c.banco;
    b.banco_codigo = c.banco == "237" ? "237-2" : "341-7";
    b.banco_nome = c.banco == "237" ? "Banco Bradesco S.A." : "Banco Itaú S.A.";
    b.vencimento = "20/03/2008";
    b.valor = "150,00";
    b.nosso_numero = k.nosso_numero_impresso;
    b.agencia_conta = k.agencia_conta_impressa;
    b.linha_digitavel = k.linha_impressa;
    b.barras = k.barras;
    b.sacado_nome = "Cliente de Teste";
    b.instrucao_sup[0] = b.instrucao_inf[0] = "NÃO COBRAR JUROS DE MORA.";
    return b;
}

// Waits up to 60 s. A timeout or a program that never starts returns "(sem resposta)", which fails
// the comparison instead of blocking the test.
QString roda(const QString& programa, const QStringList& argumentos) {
    QProcess p;
    p.start(programa, argumentos);
    if (!p.waitForFinished(60000)) return "(sem resposta)";
    return QString::fromUtf8(p.readAllStandardOutput());
}

TEST(BoletoDesenho, ElementosEDimensoesDoIntercalado2de5) {
    // "12" interleaves 1 as bars with 2 as spaces between a start and a stop pattern. An odd digit
    // count cannot be paired, so it gives "".
    EXPECT_EQ(f_elementos_i25("12"), "pbpbPbpBpbpbPBPbp");
    EXPECT_EQ(f_elementos_i25("123"), "");
    // Largura: início 60 + 22 pares × 270 + fim 75 = 6075 twips com módulo de 15.
    QImage img(10, 10, QImage::Format_RGB32);
    QPainter p(&img);
    EXPECT_EQ(desenha_barras(p, QString(44, '0')), 6075);
    EXPECT_EQ(desenha_barras(p, QString(44, '0'), "x|0|105|8|700|0|0|0|10|25 intercalado"), 6075);
    // The same 44 digits drawn with different layout parameters give a narrower width.
    EXPECT_EQ(desenha_barras(p, QString(44, '0'), "x|0|105|10|700|0|0|0|10|25 intercalado"), 4050);
    // 43 digits cannot be paired, so nothing is drawn.
    EXPECT_EQ(desenha_barras(p, QString(43, '0')), 0);
}

TEST(BoletoDesenho, BarrasLidasPeloZbarNosDoisBancos) {
    QTemporaryDir dir;
    for (const QString& opcao : {QString("1|||175|1234567890"), QString("0|009|1234512345671||")}) {
        const Boleto b = boleto_de(opcao);
        const QString arquivo = dir.path() + "/boleto" + b.banco + ".png";
        ASSERT_TRUE(f_imagem_boleto(b, 288).save(arquivo));
        // zbarimg decodes the rendered image with Interleaved 2 of 5 enabled; the result must
        // equal the 44 digits.
        const QString lido = roda("zbarimg", {"--quiet", "--raw", "-Si25.enable", arquivo}).trimmed();
        EXPECT_EQ(lido, b.barras) << b.banco.toStdString();
    }
}

TEST(BoletoDesenho, PdfTemLinhaDigitavelVencimentoEValor) {
    QTemporaryDir dir;
    const QString arquivo = dir.path() + "/boletos.pdf";
    const Boleto itau = boleto_de("1|||175|1234567890"), bradesco = boleto_de("0|009|1234512345671||");
    ASSERT_EQ(f_boletos_pdf({itau, bradesco}, arquivo), "");
    const QString texto = roda("pdftotext", {"-layout", arquivo, "-"});
    EXPECT_TRUE(texto.contains("34191.75181 03003.711235 45678.900007 6 38170000015000"))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains("23791.23405 90001.803007 37123.456701 8 38170000015000"));
    EXPECT_TRUE(texto.contains("20/03/2008"));
    EXPECT_TRUE(texto.contains("150,00"));
    EXPECT_TRUE(texto.contains("Banco Bradesco S.A."));
    // pdftotext ends each page with a form feed, so two boletos make two pages.
    EXPECT_EQ(texto.count('\f'), 2); // duas páginas
    // An unwritable path must produce an error message.
    EXPECT_NE(f_boletos_pdf({itau}, "/pasta/que/nao/existe/x.pdf"), "");
}
} // namespace
