// CNAB 240 dos sete bancos: remessa (linhas, contagens e cada campo na posição do leiaute de
// cada banco), retorno (as liquidações de cada banco, valores e datas), arquivos errados com a
// linha e o campo, e mutações aleatórias que nunca derrubam o leitor.
#include "collection/cnab240.h"
#include "collection/gera_retorno240.h"

#include <QFile>
#include <QList>
#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace {
// These are the seven bank codes in the order every CNAB 240 test walks them. CAMPOS and RETORNOS
// use the same codes.
const char* const BANCOS[] = {"001", "104", "033", "237", "341", "756", "748"};

// Each bank starts from the same base account and then overrides the fields its layout uses. The
// final else branch is bank 748. Banks 033, 341 and 748 clear agencia_dv, and 748 also clears
// conta_dv. These values are what the expected strings in CAMPOS are built from.
ContaCobranca conta(const QString& banco) {
    ContaCobranca c;
    c.banco = banco;
    c.layout = QStringLiteral("240");
    c.cnpj = QStringLiteral("12.345.678/0001-95");
    c.nome = QStringLiteral("Serviços Ágeis de Informática e Consultoria Ltda");
    c.agencia = QStringLiteral("1234");
    c.agencia_dv = QStringLiteral("5");
    c.conta = QStringLiteral("54321");
    c.conta_dv = QStringLiteral("X");
    if (banco == "001") {
        c.convenio = QStringLiteral("1234567");
        c.carteira = QStringLiteral("17");
        c.variacao = QStringLiteral("019");
    } else if (banco == "104") {
        c.convenio = QStringLiteral("654321");
    } else if (banco == "033") {
        c.agencia_dv.clear();
        c.conta = QStringLiteral("013000123");
        c.conta_dv = QStringLiteral("4");
        c.convenio = QStringLiteral("7654321");
        c.carteira = QStringLiteral("101");
    } else if (banco == "237") {
        c.conta = QStringLiteral("0054321");
        c.conta_dv = QStringLiteral("P");
        c.carteira = QStringLiteral("09");
        c.convenio = QStringLiteral("4567890");
    } else if (banco == "341") {
        c.agencia = QStringLiteral("0742");
        c.agencia_dv.clear();
        c.conta = QStringLiteral("12345");
        c.conta_dv = QStringLiteral("6");
        c.carteira = QStringLiteral("109");
    } else if (banco == "756") {
        c.agencia = QStringLiteral("4321");
        c.agencia_dv = QStringLiteral("9");
        c.conta = QStringLiteral("123456");
        c.conta_dv = QStringLiteral("7");
        c.modalidade = QStringLiteral("01");
        c.convenio = QStringLiteral("229385");
    } else {
        c.agencia = QStringLiteral("0716");
        c.agencia_dv.clear();
        c.conta = QStringLiteral("12345");
        c.conta_dv.clear();
        c.convenio = QStringLiteral("12345");
        c.posto = QStringLiteral("03");
        c.byte_geracao = QStringLiteral("2");
    }
    return c;
}

// Nosso número de cada banco como a tabela de bancos o manda para o arquivo (n = 1, 2, 3).
QString nosso(const QString& banco, int n) {
    const QString d = QString::number(n);
    if (banco == "001") return "123456700000000" + d.rightJustified(2, '0');
    if (banco == "104") return "1400000000000000" + d;
    if (banco == "033") return "000000000001" + d;
    if (banco == "237") return "0000000000" + d + "-P";
    if (banco == "341") return "1234567" + d + "-" + d;
    if (banco == "756") return "0000012" + d + "-" + d;
    return "27/2" + d.rightJustified(5, '0') + "-4";
}

// Três títulos: entrada com CPF, alteração com CNPJ de letras, entrada sem multa e sem juros.
QVector<TituloRemessa> titulos(const QString& banco) {
    QVector<TituloRemessa> v;
    for (int n = 1; n <= 3; ++n) {
        TituloRemessa t;
        t.nosso_numero = "N" + QString::number(n);
        t.nosso_numero_arquivo = nosso(banco, n);
        t.documento = "000" + QString::number(n) + "23";
        t.vencimento = QDate(2027, 3, 10);
        t.emissao = QDate(2027, 3, 1);
        t.centavos = n == 1 ? 150000 : n == 2 ? 2550 : 99;
        t.pagador_nome =
            n == 1 ? QStringLiteral("João da Silva Açaí") : QStringLiteral("Padaria Pão Quente Ltda");
        t.pagador_documento = n == 1   ? QStringLiteral("529.982.247-25")
                              : n == 2 ? QStringLiteral("12.ABC.345/01DE-35")
                                       : QStringLiteral("11.444.777/0001-61");
        t.endereco = QStringLiteral("Rua das Acácias, 123 - Sala 4");
        t.bairro = QStringLiteral("Jardim América");
        t.cep = QStringLiteral("01310-100");
        t.cidade = QStringLiteral("São Paulo");
        t.uf = QStringLiteral("SP");
        t.alteracao = n == 2;
        if (n == 3) t.multa_bp = t.juros_mes_bp = 0;
        v << t;
    }
    return v;
}

QList<QByteArray> linhas(const QByteArray& arquivo) {
    // A file that ends in a newline splits into an extra empty last element. That element is
    // dropped, and each remaining line must end in '\r', which is removed. Together these checks
    // enforce CR LF after every line, including the last.
    QList<QByteArray> r = arquivo.split('\n');
    EXPECT_TRUE(r.last().isEmpty()); // termina com CR LF
    r.removeLast();
    for (QByteArray& l : r) {
        EXPECT_TRUE(l.endsWith('\r'));
        l.chop(1);
    }
    return r;
}

QByteArray remessa(const QString& banco) {
    QString erro;
    const QByteArray a = f_remessa_cnab240(conta(banco), titulos(banco), QDate(2027, 3, 2), 7, &erro);
    EXPECT_TRUE(erro.isEmpty()) << banco.toStdString() << ": " << erro.toStdString();
    return a;
}

TEST(RemessaCnab240, LinhasSequenciasEContagensDeCadaBanco) {
    for (const char* banco : BANCOS) {
        SCOPED_TRACE(banco);
        const QList<QByteArray> l = linhas(remessa(banco));
        // The file has the file header, the batch header, 3 titles of segments P, Q and R (9
        // lines), the batch trailer and the file trailer, 13 lines in all.
        ASSERT_EQ(l.size(), 13); // 2 headers, 3 títulos de 3 segmentos, 2 trailers
        // The record type at position 8 is 0 for the file header, 1 for the batch header, 3 for
        // details, 5 for the batch trailer and 9 for the file trailer. The segment letter at
        // position 14 exists only on detail lines, so the header and trailer slots hold blanks.
        const QByteArray tipos = "0133333333359";
        const QByteArray segmentos = "  PQRPQRPQR  ";
        for (int i = 0; i < l.size(); ++i) {
            SCOPED_TRACE(i + 1);
            EXPECT_EQ(l[i].size(), 240);
            EXPECT_EQ(l[i].left(3), banco);
            EXPECT_EQ(l[i][7], tipos[i]);
            // Every byte must be printable ASCII with no lowercase letters. Accented and lowercase
            // names must therefore come out as uppercase without accents.
            for (char c : l[i])
                EXPECT_TRUE(c >= 0x20 && c < 0x7f && !(c >= 'a' && c <= 'z')) << "caractere " << int(c);
            // The batch number at positions 4-7 is 0000 on the file header, 9999 on the file
            // trailer and 0001 on every line of the single batch.
            EXPECT_EQ(l[i].mid(3, 4), i == 0 ? "0000" : i == 12 ? "9999" : "0001");
            if (tipos[i] == '3') {
                // The sequence within the batch at positions 9-13 counts details from 1. The third
                // line (index 2) is "00001" and the eleventh (index 10) is "00009".
                EXPECT_EQ(l[i].mid(8, 5), QByteArray::number(i - 1).rightJustified(5, '0'));
                EXPECT_EQ(l[i][13], segmentos[i]);
                EXPECT_EQ(l[i].mid(15, 2), i >= 5 && i <= 7 ? "31" : "01");
            }
        }
        // The batch record count is the batch header plus 9 segments plus the batch trailer, 11 in
        // all. The file trailer carries 1 batch and 13 lines.
        EXPECT_EQ(l[11].mid(17, 6), "000011"); // registros do lote: header, 9 segmentos, trailer
        EXPECT_EQ(l[12].mid(17, 6), "000001"); // lotes
        EXPECT_EQ(l[12].mid(23, 6), "000013"); // linhas do arquivo
    }
}

// A Campo names a 1-based inclusive column range on a 1-based line number, as the layouts number
// them. A bank of "*" applies the entry to all seven banks.
struct Campo {
    const char* banco; // "*": todos
    int linha, de, ate;
    const char* esperado;
};

// Campos nas posições dos leiautes. Linhas: 1 header, 2 header do lote, 3-5 P Q R do primeiro
// título, 6-8 do segundo, 9-11 do terceiro, 12 trailer do lote, 13 trailer do arquivo.
const Campo CAMPOS[] = {
    // Iguais nos sete: vencimento, valor, emissão, juros de 1% ao mês (1.500,00 → 0,50 por dia
    // a partir do dia seguinte), pagador, CEP, UF, multa de 2%.
    {"*", 3, 78, 85, "10032027"},
    {"*", 3, 86, 100, "000000000150000"},
    {"*", 3, 109, 117, "N01032027"},
    {"*", 3, 118, 141, "111032027000000000000050"},
    {"*", 6, 127, 141, "000000000000001"}, // 25,50: 0,85 por dia, arredondado
    {"*", 3, 196, 220, "N1"},
    {"*", 4, 18, 33, "1000052998224725"},
    {"*", 7, 18, 33, "2012ABC34501DE35"},
    {"*", 10, 18, 33, "2011444777000161"},
    {"*", 4, 74, 113, "RUA DAS ACACIAS, 123 - SALA 4"},
    {"*", 4, 114, 128, "JARDIM AMERICA"},
    {"*", 4, 129, 136, "01310100"},
    {"*", 4, 137, 153, "SAO PAULO      SP"},
    {"*", 5, 66, 89, "211032027000000000000200"},
    {"*", 11, 66, 89, "000000000000000000000000"},
    {"*", 1, 73, 102, "SERVICOS AGEIS DE INFORMATICA "},
    {"*", 1, 143, 151, "102032027"},
    {"*", 2, 74, 103, "SERVICOS AGEIS DE INFORMATICA "},
    {"*", 2, 184, 199, "0000000702032027"},
    // Banco do Brasil: convênio, "0014", carteira e variação; nosso número de 17 à esquerda.
    {"001", 1, 18, 52, "212345678000195001234567001417019  "},
    {"001", 1, 53, 72, "012345000000054321X "},
    {"001", 1, 158, 171, "00000703000000"},
    {"001", 1, 223, 240, "   000"},
    {"001", 2, 9, 17, "R01  020 "},
    {"001", 2, 34, 73, "001234567001417019  012345000000054321X "},
    {"001", 3, 18, 37, "012345000000054321X "},
    {"001", 3, 38, 62, "12345670000000001   1 1  "},
    {"001", 3, 63, 77, "000123         "},
    {"001", 3, 101, 108, "00000 04"},
    {"001", 9, 118, 141, "300000000000000000000000"},
    {"001", 3, 221, 240, "3000000090000000000"},
    {"001", 12, 18, 29, "000011      "},
    // Caixa (SIGCB): código do beneficiário no lugar da conta, nosso número de 17 em 41-57.
    {"104", 1, 33, 72,
     "00000000000000000000"
     "01234"
     "5"
     "0654321"
     "0000000"},
    {"104", 1, 158, 171, "00000710100000"},
    {"104", 1, 192, 211, "REMESSA-PRODUCAO"},
    {"104", 2, 12, 16, "00060"},
    {"104", 2, 34, 73,
     "0654321"
     "0000000000000"
     "01234"
     "5"
     "654321"
     "00000000"},
    {"104", 3, 18, 62,
     "01234"
     "5"
     "0654321"
     "0000000000"
     "14000000000000001"
     "11220"},
    {"104", 3, 61, 77, "20000123"},
    {"104", 3, 224, 229, "106009"},
    {"104", 12, 18, 46, "00001100000300000000000152649"},
    {"104", 13, 30, 35, "      "},
    // Santander: código de transmissão, agência de 4 e conta de 9 duas vezes, nosso de 13.
    {"033", 1, 17, 72,
     "2"
     "012345678000195"
     "123400007654321"},
    {"033", 1, 152, 171, "      000007040     "},
    {"033", 2, 14, 16, "030"},
    {"033", 2, 54, 73, "123400007654321     "},
    {"033", 3, 18, 62,
     "1234"
     "0"
     "013000123"
     "4"
     "013000123"
     "4"
     "  "
     "0000000000011"
     "512  "},
    {"033", 3, 101, 108, "00000 04"},
    {"033", 3, 221, 240, "000200000"},
    {"033", 12, 18, 29, "000011      "},
    {"033", 13, 30, 35, "      "},
    // Bradesco: código da empresa; carteira, zeros e nosso número com o dígito "P".
    {"237", 1, 33, 72, "00000000000004567890012345000000054321P "},
    {"237", 1, 158, 171, "00000708401600"},
    {"237", 3, 18, 62,
     "01234"
     "5"
     "000000054321"
     "P"
     " "
     "009"
     "00000"
     "00000000001P"
     "11122"},
    {"237", 3, 221, 229, "300200009"},
    {"237", 12, 18, 46, "00001100000300000000000152649"},
    // Itaú: agência de 4 e conta de 5 com o DAC, carteira e nosso número de 8 com o DAC.
    {"341", 1, 53, 72, "00742 000000012345 6"},
    {"341", 1, 164, 171, "04000000"},
    {"341", 1, 226, 228, "000"},
    {"341", 2, 12, 16, "00030"},
    {"341", 3, 18, 62, "00742 000000012345 6109123456711        00000"},
    {"341", 3, 63, 77, "000123         "},
    {"341", 3, 107, 108, "08"},
    {"341", 4, 34, 73, "JOAO DA SILVA ACAI                      "},
    {"341", 9, 118, 118, "0"},
    {"341", 3, 221, 240, "3000000000000000000"},
    // Sicoob: nosso número de 10, parcela, modalidade e formulário.
    {"756", 1, 53, 72,
     "04321"
     "9"
     "000000123456"
     "7"},
    {"756", 1, 158, 171, "00000708100000"},
    {"756", 3, 38, 62,
     "0000001211"
     "01"
     "01"
     "4"
     "     "
     "10 22"},
    {"756", 3, 101, 106, "00000 "},
    {"756", 9, 118, 118, "0"},
    {"756", 3, 221, 229, "3000   09"},
    // Sicredi: código do beneficiário no convênio; nosso número de 9 à esquerda; espécie DSI.
    {"748", 1, 33, 72,
     "00000000000000012345"
     "00716"
     " "
     "000000012345"},
    {"748", 2, 34, 53, "00000000000000012345"},
    {"748", 3, 38, 62, "272000014           11122"},
    {"748", 3, 107, 108, "05"},
    {"748", 3, 221, 229, "300106009"},
    {"748", 5, 200, 231, "0000000000000000 000000000000  0"},
};

TEST(RemessaCnab240, CadaCampoNaPosicaoDoLeiauteDoBanco) {
    for (const char* banco : BANCOS) {
        const QList<QByteArray> l = linhas(remessa(banco));
        ASSERT_EQ(l.size(), 13) << banco;
        for (const Campo& c : CAMPOS) {
            if (qstrcmp(c.banco, "*") != 0 && qstrcmp(c.banco, banco) != 0) continue;
            // The expected text is padded with blanks to the field width, so a short entry also
            // checks the trailing blanks. "N1" in 196-220 must be "N1" followed by 23 spaces.
            const QByteArray esperado = QByteArray(c.esperado).leftJustified(c.ate - c.de + 1, ' ');
            // The 1-based inclusive range de..ate becomes mid(de-1, ate-de+1). For example, 78-85
            // is mid(77, 8), the 8-character due date "10032027".
            EXPECT_EQ(l[c.linha - 1].mid(c.de - 1, c.ate - c.de + 1), esperado)
                << banco << " linha " << c.linha << " " << c.de << "-" << c.ate;
        }
    }
}

TEST(RemessaCnab240, RecusaOQueNaoCabeComOBoletoEOCampo) {
    // Each case copies the bank's account and titles and changes the account or the second title,
    // whose nosso_numero is "N2". Generation must then return an empty file and an error, which is
    // why the messages point to "boleto N2".
    const auto com = [](const QString& banco, auto muda) {
        ContaCobranca c = conta(banco);
        QVector<TituloRemessa> t = titulos(banco);
        muda(c, t[1]);
        QString erro;
        const QByteArray a = f_remessa_cnab240(c, t, QDate(2027, 3, 2), 7, &erro);
        EXPECT_TRUE(a.isEmpty());
        return erro;
    };
    const struct {
        const char* banco;
        std::function<void(ContaCobranca&, TituloRemessa&)> muda;
        const char* erro;
    } casos[] = {
        {"104", [](ContaCobranca&, TituloRemessa& t) { t.nosso_numero_arquivo += "9"; },
         "nosso número \"14000000000000002\x39\" não cabe no campo do banco 104 (17 caracteres) no boleto "
         "N2"},
        {"341", [](ContaCobranca&, TituloRemessa& t) { t.nosso_numero_arquivo = "12345678-X"; },
         "no boleto N2"},
        {"237", [](ContaCobranca&, TituloRemessa& t) { t.nosso_numero_arquivo = "0000000P0001"; },
         "nosso número"},
        {"033", [](ContaCobranca&, TituloRemessa& t) { t.nosso_numero_arquivo.clear(); }, "nosso número"},
        {"001", [](ContaCobranca&, TituloRemessa& t) { t.vencimento = QDate(); }, "vencimento do boleto N2"},
        {"001", [](ContaCobranca&, TituloRemessa& t) { t.emissao = QDate(); },
         "data de emissão do boleto N2"},
        {"756", [](ContaCobranca&, TituloRemessa& t) { t.centavos = 0; }, "valor do boleto N2"},
        {"748", [](ContaCobranca&, TituloRemessa& t) { t.pagador_documento = "123.456.789"; },
         "CPF/CNPJ do pagador do boleto N2"},
        {"748", [](ContaCobranca&, TituloRemessa& t) { t.cep = "1310-100"; }, "CEP do pagador do boleto N2"},
        {"033", [](ContaCobranca&, TituloRemessa& t) { t.pagador_nome = " "; },
         "nome do pagador do boleto N2"},
        {"341", [](ContaCobranca&, TituloRemessa& t) { t.documento = "12345678901"; },
         "número do documento \"12345678901\" tem mais de 10 caracteres no boleto N2"},
        {"756", [](ContaCobranca&, TituloRemessa& t) { t.centavos = 1000000000000000LL; }, "no boleto N2"},
        {"001", [](ContaCobranca& c, TituloRemessa&) { c.convenio.clear(); },
         "convênio \"\" da conta de cobrança"},
        {"001", [](ContaCobranca& c, TituloRemessa&) { c.variacao = "1234"; }, "variação da carteira"},
        {"104", [](ContaCobranca& c, TituloRemessa&) { c.convenio = "12345"; }, "código do beneficiário"},
        {"033", [](ContaCobranca& c, TituloRemessa&) { c.convenio = "123456789"; }, "código do beneficiário"},
        {"341", [](ContaCobranca& c, TituloRemessa&) { c.conta = "123456"; }, "conta \"123456\""},
        {"237", [](ContaCobranca& c, TituloRemessa&) { c.conta_dv.clear(); }, "dígito da conta"},
        {"237", [](ContaCobranca& c, TituloRemessa&) { c.cnpj = "12.345.678"; }, "CNPJ/CPF da empresa"},
        {"422", [](ContaCobranca&, TituloRemessa&) {}, "banco desconhecido no CNAB 240: 422"},
    };
    // Each case checks only that the expected text appears in the error, so the case's message
    // fragment can be as short as "nosso número".
    for (const auto& c : casos) {
        SCOPED_TRACE(c.erro);
        const QString erro = com(c.banco, c.muda);
        EXPECT_TRUE(erro.contains(QString::fromUtf8(c.erro))) << erro.toStdString();
    }
}

using gera_retorno240::Titulo;

// Título vencido em 10/03/2027 com a ocorrência em 11/03/2027.
Titulo titulo_retorno(const QString& nosso, const char* ocorrencia, qint64 valor, const QDate& credito = {}) {
    // credito defaults to an invalid QDate, so a title made without it has no credit date. The
    // fuzz test supplies one for the liquidation case only.
    Titulo t;
    t.nosso = nosso;
    t.ocorrencia = QString::fromLatin1(ocorrencia);
    t.vencimento = QDate(2027, 3, 10);
    t.valor = valor;
    t.ocorrido = QDate(2027, 3, 11);
    t.credito = credito;
    return t;
}

// Por banco: o nosso número no campo do T, as ocorrências que liquidam e as que não liquidam.
struct RetornoBanco {
    // nosso is the value expected back in the T segment's nosso número field. liquidam and
    // nao_liquidam are the occurrence codes that the bank's table should and should not treat as
    // payment.
    const char* banco;
    const char* nosso;
    QVector<const char*> liquidam, nao_liquidam;
};

// The nosso números here follow each bank's return field, not the remessa form built by nosso().
// For bank 341, "123456782" replaces "12345671-1".
const RetornoBanco RETORNOS[] = {
    {"001", "12345670000000001", {"06", "17"}, {"02", "03", "09", "28"}},
    {"104", "14000000000000001", {"06", "46"}, {"02", "03", "09", "44"}},
    {"033", "0000000000019", {"06", "17"}, {"02", "09", "25"}},
    {"237", "00000000001P", {"06", "17"}, {"02", "09", "15"}},
    {"341", "123456782", {"06", "08"}, {"02", "09", "10", "17"}},
    {"756", "0000012345", {"06", "17"}, {"02", "09", "14"}},
    {"748", "272000014", {"06", "17"}, {"02", "03", "09"}},
};

TEST(RetornoCnab240, CadaBancoLiquidaSoAsOcorrenciasDeLiquidacao) {
    for (const RetornoBanco& b : RETORNOS) {
        SCOPED_TRACE(b.banco);
        QVector<Titulo> ts;
        int n = 0;
        // Liquidating occurrences come first, so the first liquidam.size() details must liquidate.
        // This ordering is what the `liquida` check below relies on.
        for (const QVector<const char*>* lista : {&b.liquidam, &b.nao_liquidam})
            for (const char* o : *lista) {
                Titulo t;
                t.nosso = QString::fromLatin1(b.nosso);
                t.ocorrencia = QString::fromLatin1(o);
                t.vencimento = QDate(2027, 3, 10);
                // Every title derives its values from the running index n. valor is 150000+n, pago
                // is 150050+n and the occurrence date moves n days. Odd n leaves credito empty, so
                // both present and absent credit dates are read back.
                t.valor = 150000 + n;
                t.pago = 150050 + n;
                t.tarifa = 185;
                t.ocorrido = QDate(2027, 3, 11).addDays(n);
                t.credito = n % 2 ? QDate() : QDate(2027, 3, 12).addDays(n);
                // Only occurrence "03" carries a motivo, so every other detail must come back with
                // an empty motivo.
                t.motivo = QString::fromLatin1(o) == "03" ? QStringLiteral("A1B2") : QString();
                ts << t;
                ++n;
            }
        // Pelo ponto de entrada de sempre, que reconhece o leiaute pela primeira linha.
        const RetornoCnab400 r = le_retorno_cnab400(gera_retorno240::arquivo(b.banco, ts));
        ASSERT_TRUE(r.valido()) << r.erro.toStdString();
        EXPECT_EQ(r.cabecalho.leiaute, 240);
        EXPECT_EQ(r.cabecalho.banco, b.banco);
        EXPECT_EQ(r.cabecalho.empresa, "EMPRESA DE TESTE LTDA");
        EXPECT_EQ(r.cabecalho.data_pagamento, "15/03/27");
        EXPECT_EQ(r.cabecalho.data_movimento, "16/03/27");
        ASSERT_EQ(r.detalhes.size(), ts.size());
        int liquidacoes = 0;
        for (int i = 0; i < ts.size(); ++i) {
            const DetalheRetorno& d = r.detalhes[i];
            SCOPED_TRACE(d.ocorrencia.toStdString());
            EXPECT_EQ(d.linha, 3 + 2 * i);
            EXPECT_EQ(d.banco, b.banco);
            EXPECT_EQ(d.leiaute, 240);
            EXPECT_EQ(d.ocorrencia, ts[i].ocorrencia);
            EXPECT_EQ(d.nosso_numero_arquivo, b.nosso);
            // Only the file's nosso número field is filled. The internal nosso_numero is left
            // empty for the caller to resolve.
            EXPECT_TRUE(d.nosso_numero.isEmpty());
            EXPECT_EQ(d.vencimento, QDate(2027, 3, 10));
            EXPECT_EQ(d.valor_titulo, ts[i].valor);
            EXPECT_EQ(d.valor_pago, ts[i].pago);
            EXPECT_EQ(d.tarifa, 185);
            EXPECT_EQ(d.data_ocorrencia, ts[i].ocorrido);
            EXPECT_EQ(d.data_credito, ts[i].credito);
            EXPECT_EQ(d.motivo, ts[i].motivo);
            const bool liquida = i < b.liquidam.size();
            EXPECT_EQ(f_liquidacao_retorno(d), liquida);
            EXPECT_FALSE(f_significado_retorno(d).isEmpty());
            liquidacoes += f_liquidacao_retorno(d) ? 1 : 0;
        }
        EXPECT_EQ(liquidacoes, b.liquidam.size());
    }
}

// Besides the expected codes, the cases cover a code liquidating in one bank but unknown in
// another ("17" on 104). They also cover a one-character code ("6" on 748) and an unknown bank
// (422), each giving false and an empty meaning.
TEST(RetornoCnab240, OcorrenciasDeCadaBancoEDoLeiaute400) {
    const struct {
        const char* banco;
        const char* ocorrencia;
        bool liquida;
        const char* texto;
    } casos[] = {
        {"001", "06", true, "liquidação"},
        {"001", "17", true, "liquidação após baixa ou liquidação de título não registrado"},
        {"001", "09", false, "baixa"},
        {"104", "46", true, "liquidação on-line"},
        {"104", "17", false, ""},
        {"033", "02", false, "entrada confirmada"},
        {"237", "15", false, "franco de pagamento"},
        {"341", "08", true, "liquidação em cartório"},
        {"341", "10", false, "baixa por ter sido liquidado"},
        {"756", "28", false, "débito de tarifas/custas"},
        {"748", "06", true, "liquidação"},
        {"748", "6", false, ""},
        {"422", "06", false, ""},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(f_ocorrencia_liquidacao_240(c.banco, c.ocorrencia), c.liquida)
            << c.banco << " " << c.ocorrencia;
        EXPECT_EQ(f_significado_ocorrencia_240(c.banco, c.ocorrencia), QString::fromUtf8(c.texto));
    }
    // O mesmo banco e a mesma ocorrência decidem pelo leiaute: 15 do Bradesco liquida só no 400.
    DetalheRetorno d;
    // With leiaute left at its default, the detail is judged by the 400 table, where Bradesco's
    // "15" liquidates. Setting 240 switches to the 240 table for the same bank and code.
    d.banco = "237";
    d.ocorrencia = "15";
    EXPECT_TRUE(f_liquidacao_retorno(d));
    EXPECT_EQ(f_significado_retorno(d), "liquidação em cartório");
    d.leiaute = 240;
    EXPECT_FALSE(f_liquidacao_retorno(d));
    EXPECT_EQ(f_significado_retorno(d), "franco de pagamento");
}

TEST(RetornoCnab240, FinsDeLinhaCtrlZEArquivoDeUmaLinhaSo) {
    const QVector<Titulo> ts{titulo_retorno("12345670000000001", "06", 100)};
    // CR LF, LF alone and CR alone as line ends must all read as the same single-title file.
    for (const QByteArray& fim : {QByteArray("\r\n"), QByteArray("\n"), QByteArray("\r")}) {
        const RetornoCnab400 r = le_retorno_cnab400(gera_retorno240::arquivo("001", ts, fim));
        ASSERT_TRUE(r.valido()) << r.erro.toStdString();
        ASSERT_EQ(r.detalhes.size(), 1);
    }
    const QByteArray a = gera_retorno240::arquivo("001", ts);
    // The reader must accept a file without its final CR LF, with extra blank lines at the end, or
    // with a trailing Ctrl-Z (0x1a).
    EXPECT_TRUE(le_retorno_cnab400(a.chopped(2)).valido());
    EXPECT_TRUE(le_retorno_cnab400(a + "\r\n\r\n").valido());
    EXPECT_TRUE(le_retorno_cnab400(a + "\x1a").valido());
    // Uma linha só de 240, sem fim de linha: é CNAB 240 (e falta o resto).
    const RetornoCnab400 r = le_retorno_cnab400(a.left(240));
    EXPECT_EQ(r.linha_erro, 2);
    EXPECT_TRUE(r.erro.contains("falta o trailer")) << r.erro.toStdString();
}

TEST(RetornoCnab240, ArquivoErradoParaNaLinhaEComOCampo) {
    using namespace gera_retorno240;
    const QVector<Titulo> ts{titulo_retorno("12345670000000001", "06", 15000),
                             titulo_retorno("12345670000000002", "06", 2500),
                             titulo_retorno("12345670000000003", "02", 990)};
    const QByteArray bom = arquivo("001", ts);
    // Each line of the generated file takes 242 bytes, 240 plus CR LF, so line n starts at
    // (n-1)*242. troca takes a 1-based position, as the layouts do. The file holds the file header
    // (1), the batch header (2), T/U pairs (3-8), the batch trailer (9) and the file trailer (10).
    auto linha = [&](int n) { return bom.mid((n - 1) * 242, 240); };
    auto troca = [&](int n, int pos, const QByteArray& v) {
        QByteArray a = bom;
        a.replace((n - 1) * 242 + pos - 1, v.size(), v);
        return a;
    };
    auto sem = [&](int n) {
        QByteArray a = bom;
        a.remove((n - 1) * 242, 242);
        return a;
    };
    QByteArray curta = bom;
    curta.remove(3 * 242 + 10, 1);
    const struct {
        const char* nome;
        QByteArray conteudo;
        int linha;
        const char* texto;
        int lidos;
    } casos[] = {
        {"linha curta", curta, 4, "a linha tem 239 caracteres, deveriam ser 240", 0},
        {"linha longa", QByteArray(bom).insert(242 * 2 + 5, 'x'), 3, "241 caracteres ou mais", 0},
        {"tipo de registro errado", troca(5, 8, "7"), 5, "tipo de registro (8): registro desconhecido \"7\"",
         1},
        {"sem header", troca(1, 8, "1"), 1, "falta o header do arquivo", 0},
        {"falta o U", troca(4, 14, "Y"), 4, "campo segmento (14): falta o segmento U do título da linha 3",
         0},
        {"U sem T", troca(3, 14, "Y"), 4, "segmento U sem o segmento T", 0},
        {"falta o U antes do trailer do lote", sem(8), 8, "falta o segmento U do título da linha 7", 2},
        {"registros do lote", troca(9, 18, "000007"), 9,
         "quantidade de registros do lote (18-23): o trailer diz 7, o lote tem 8", 3},
        {"registros do arquivo", troca(10, 24, "000011"), 10, "quantidade de registros (24-29)", 3},
        {"lotes do arquivo", troca(10, 18, "000002"), 10, "quantidade de lotes (18-23)", 3},
        {"fora de sequência", troca(5, 9, "00004"), 5,
         "número do registro no lote (9-13): arquivo fora de sequência", 1},
        {"outro lote", troca(4, 4, "0002"), 4, "lote (4-7)", 0},
        {"outro banco", troca(6, 1, "237"), 6, "código do banco (1-3)", 1},
        {"banco desconhecido", QByteArray(bom).replace(0, 3, "999"), 1, "banco desconhecido 999", 0},
        {"remessa em vez de retorno", troca(1, 143, "1"), 1, "código remessa/retorno (143)", 0},
        {"sem trailer do arquivo", bom.left(9 * 242), 10, "falta o trailer", 3},
        {"sem trailer do lote", sem(9), 9, "falta o trailer do lote", 3},
        {"detalhe fora de lote", sem(2), 2, "registro de detalhe fora de lote", 0},
        {"valor não numérico", troca(3, 90, "A"), 3, "valor do título (82-96)", 0},
        {"data da ocorrência vazia", troca(4, 138, "00000000"), 4, "data da ocorrência (138-145)", 0},
        {"data impossível", troca(6, 146, "31022027"), 6, "data do crédito (146-153): data impossível", 1},
        {"nosso número em branco", troca(7, 38, QByteArray(20, ' ')), 7, "nosso número (38-57)", 2},
        {"linha depois do trailer", bom + linha(3) + "\r\n", 11, "linha depois do trailer", 3},
        {"binário", troca(3, 100, QByteArray(1, '\0')), 3, "caractere de controle na posição 100", 0},
    };
    // The error must name the same line as linha_erro, beginning "Linha N," or "Linha N:". The
    // details read up to that point stay available.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const RetornoCnab400 r = le_retorno_cnab400(c.conteudo);
        EXPECT_FALSE(r.valido());
        EXPECT_EQ(r.linha_erro, c.linha) << r.erro.toStdString();
        EXPECT_TRUE(r.erro.startsWith("Linha " + QString::number(c.linha) + ",") ||
                    r.erro.startsWith("Linha " + QString::number(c.linha) + ":"))
            << r.erro.toStdString();
        EXPECT_TRUE(r.erro.contains(QString::fromUtf8(c.texto))) << r.erro.toStdString();
        EXPECT_EQ(r.detalhes.size(), c.lidos);
    }
}

// The fixture folder comes from the QUANTARA_FIXTURES macro given at build time.
const QString PASTA = QStringLiteral(QUANTARA_FIXTURES "/cnab240/");

// When the file cannot be opened, the EXPECT fails and readAll on the unopened QFile returns an
// empty array.
QByteArray fixture(const QString& nome) {
    QFile f(PASTA + nome);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nome.toStdString();
    return f.readAll();
}

// Os arquivos da pasta de fixtures (também o ponto de partida do libFuzzer) são lidos inteiros
// pela leitura de arquivo da baixa, a mesma do --baixa e da tela.
TEST(RetornoCnab240, ArquivosDaPastaDeFixtures) {
    const struct {
        const char* nome;
        const char* banco;
        int detalhes, liquidacoes;
    } casos[] = {{"sicredi.ret", "748", 3, 2}, {"santander.ret", "033", 3, 1}, {"itau.ret", "341", 2, 1}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // le_arquivo_retorno takes a path rather than bytes, so this exercises the file-reading
        // path as well as parsing.
        const RetornoCnab400 r = le_arquivo_retorno(PASTA + c.nome);
        ASSERT_TRUE(r.valido()) << r.erro.toStdString();
        EXPECT_EQ(r.cabecalho.leiaute, 240);
        EXPECT_EQ(r.cabecalho.banco, c.banco);
        EXPECT_EQ(r.detalhes.size(), c.detalhes);
        int n = 0;
        for (const DetalheRetorno& d : r.detalhes)
            n += f_liquidacao_retorno(d) ? 1 : 0;
        EXPECT_EQ(n, c.liquidacoes);
    }
}

// Mutações aleatórias (semente fixa) dos retornos de 240: o leitor nunca cai, nunca lê fora da
// linha e, quando recusa, aponta uma linha que existe.
TEST(RetornoCnab240, MutacoesAleatoriasNuncaDerrubamOLeitor) {
    QVector<QByteArray> bases;
    for (const char* n : {"sicredi.ret", "santander.ret", "itau.ret"})
        bases << fixture(n);
    for (const RetornoBanco& b : RETORNOS)
        bases << gera_retorno240::arquivo(b.banco, {titulo_retorno(b.nosso, "06", 100, QDate(2027, 3, 12)),
                                                    titulo_retorno(b.nosso, "02", 200)});
    // The fixed seed makes every run produce the same 30000 mutated files, so a failure can be
    // reproduced.
    QRandomGenerator g(20261213);
    // sizeof minus 1 drops only the terminating NUL. The embedded \x00 stays a choice, so NUL
    // bytes are inserted along with the line breaks, Ctrl-Z and the record and segment characters.
    const char alfabeto[] = "0123456789 TU359P\r\n\x1a\xff\x00A-/";
    int validos = 0;
    for (int i = 0; i < 30000; ++i) {
        QByteArray a = bases[g.bounded(bases.size())];
        // Each file gets 1 to 4 mutations. The loop stops early if truncation empties the file.
        const int mutacoes = 1 + g.bounded(4);
        for (int m = 0; m < mutacoes && !a.isEmpty(); ++m) {
            const int pos = g.bounded(a.size());
            switch (g.bounded(6)) {
            case 0:
                a[pos] = alfabeto[g.bounded(int(sizeof alfabeto - 1))];
                break;
            case 1:
                a[pos] = char(g.bounded(256));
                break;
            case 2:
                a.remove(pos, 1 + g.bounded(3));
                break;
            case 3:
                a.insert(pos, alfabeto[g.bounded(int(sizeof alfabeto - 1))]);
                break;
            case 4:
                a.truncate(pos);
                break;
            default:
                // The default case inserts up to 242 bytes copied from a random spot, about one
                // line with its CR LF, which produces duplicated or misaligned records.
                a.insert(pos, a.mid(g.bounded(a.size()), 242));
                break;
            }
        }
        const RetornoCnab400 r = le_retorno_cnab400(a);
        // Counting every '\n' and every '\r' as a break overcounts CR LF pairs, and 2 more are
        // added. This gives a generous upper bound on the line number any error may point to.
        const int linhas = a.count('\n') + a.count('\r') + 2;
        if (r.valido()) {
            ++validos;
            // An accepted file must still respect what callers rely on: a bank in the header,
            // non-negative amounts, a valid occurrence date and a non-empty nosso número in each
            // detail.
            EXPECT_FALSE(r.cabecalho.banco.isEmpty());
            for (const DetalheRetorno& d : r.detalhes) {
                EXPECT_GE(d.valor_titulo, 0);
                EXPECT_GE(d.valor_pago, 0);
                EXPECT_TRUE(d.data_ocorrencia.isValid());
                EXPECT_FALSE(d.nosso_numero_arquivo.isEmpty());
            }
        } else {
            // A rejected file must point at a line from 1 up to the bound above, never 0 and never
            // past the end.
            EXPECT_GE(r.linha_erro, 1);
            EXPECT_LE(r.linha_erro, linhas);
        }
    }
    // Trocas em campos livres (brancos, nomes) deixam o arquivo válido.
    EXPECT_GT(validos, 0);
}
} // namespace
