// Remessa CNAB 400: cada campo dos dois bancos na posição do leiaute, larguras, zeros e
// brancos, sequência das linhas, fim de linha CR LF e os boletos achados pelas posições
// que o leitor do retorno usa.
#include "collection/remessa_cnab400.h"

#include <QList>
#include <gtest/gtest.h>

namespace {
CedenteRemessa cedente(const QString& banco) {
    CedenteRemessa c;
    c.banco = banco;
    c.cnpj = QStringLiteral("12.345.678/0001-95");
    c.nome = QStringLiteral("Serviços Ágeis de Informática e Consultoria Ltda");
    if (banco == QLatin1String("341")) {
        c.carteira = QStringLiteral("175");
        c.agencia = QStringLiteral("0742");
        c.conta = QStringLiteral("12345");
        c.conta_dv = QStringLiteral("6");
    } else {
        c.carteira = QStringLiteral("009");
        c.agencia = QStringLiteral("1234");
        c.agencia_dv = QStringLiteral("5");
        c.conta = QStringLiteral("0054321");
        c.conta_dv = QStringLiteral("7");
        c.codigo_empresa = QStringLiteral("4567890");
    }
    return c;
}

TituloRemessa titulo(const QString& nosso, qint64 centavos, bool alteracao = false) {
    TituloRemessa t;
    t.nosso_numero = nosso;
    t.vencimento = QDate(2026, 3, 10);
    t.emissao = QDate(2026, 2, 20);
    t.centavos = centavos;
    t.pagador_nome = QStringLiteral("Padaria São João do Çaí e Companhia Limitada de Alimentos");
    t.pagador_documento = QStringLiteral("123.456.789-09");
    t.endereco = QStringLiteral("Rua das Acácias, 123 - Sala 4");
    t.bairro = QStringLiteral("Jardim América");
    t.cep = QStringLiteral("01310-100");
    t.cidade = QStringLiteral("São Paulo");
    t.uf = QStringLiteral("SP");
    t.alteracao = alteracao;
    return t;
}

QList<QByteArray> linhas(const QByteArray& arquivo) {
    QList<QByteArray> r = arquivo.split('\n');
    EXPECT_TRUE(r.last().isEmpty()); // termina com CR LF
    r.removeLast();
    for (QByteArray& l : r) {
        EXPECT_TRUE(l.endsWith('\r'));
        l.chop(1);
    }
    return r;
}

struct Campo {
    int linha, de, ate;
    const char* esperado;
};

void confere(const QList<QByteArray>& ls, const std::vector<Campo>& campos) {
    for (const Campo& c : campos) {
        ASSERT_LT(c.linha, ls.size());
        const QByteArray v = ls[c.linha].mid(c.de - 1, c.ate - c.de + 1);
        ASSERT_EQ(int(strlen(c.esperado)), c.ate - c.de + 1) << "largura da tabela " << c.de << "-" << c.ate;
        EXPECT_EQ(v.toStdString(), c.esperado)
            << "linha " << c.linha + 1 << " posições " << c.de << "-" << c.ate;
    }
}

std::string brancos(int n) {
    return std::string(n, ' ');
}
} // namespace

TEST(RemessaCnab400, Itau341CampoACampo) {
    QString erro;
    const QByteArray a = f_remessa_cnab400(
        cedente("341"), {titulo("175-18030037-1", 123456), titulo("175-18030038-9", 5, true)},
        QDate(2026, 2, 21), 3, &erro);
    ASSERT_TRUE(erro.isEmpty()) << erro.toStdString();
    const auto ls = linhas(a);
    ASSERT_EQ(ls.size(), 6); // header, 2 x (detalhe + multa), trailer
    for (const QByteArray& l : ls)
        EXPECT_EQ(l.size(), 400);
    const std::string b294 = brancos(294), b371 = brancos(371), b393 = brancos(393);
    confere(ls, {
                    // header
                    {0, 1, 1, "0"},
                    {0, 2, 2, "1"},
                    {0, 3, 9, "REMESSA"},
                    {0, 10, 11, "01"},
                    {0, 12, 26, "COBRANCA       "},
                    {0, 27, 30, "0742"},
                    {0, 31, 32, "00"},
                    {0, 33, 37, "12345"},
                    {0, 38, 38, "6"},
                    {0, 39, 46, "        "},
                    {0, 47, 76, "SERVICOS AGEIS DE INFORMATICA "},
                    {0, 77, 79, "341"},
                    {0, 80, 94, "BANCO ITAU SA  "},
                    {0, 95, 100, "210226"},
                    {0, 101, 394, b294.c_str()},
                    {0, 395, 400, "000001"},
                    // detalhe
                    {1, 1, 1, "1"},
                    {1, 2, 3, "02"},
                    {1, 4, 17, "12345678000195"},
                    {1, 18, 21, "0742"},
                    {1, 22, 23, "00"},
                    {1, 24, 28, "12345"},
                    {1, 29, 29, "6"},
                    {1, 30, 33, "    "},
                    {1, 34, 37, "0000"},
                    {1, 38, 62, "175-18030037-1           "},
                    {1, 63, 70, "18030037"},
                    {1, 71, 83, "0000000000000"},
                    {1, 84, 86, "175"},
                    {1, 87, 107, "                     "},
                    {1, 108, 108, "I"},
                    {1, 109, 110, "01"},
                    {1, 111, 120, "18030037  "},
                    {1, 121, 126, "100326"},
                    {1, 127, 139, "0000000123456"},
                    {1, 140, 142, "341"},
                    {1, 143, 147, "00000"},
                    {1, 148, 149, "08"}, // espécie DS: duplicata de serviço
                    {1, 150, 150, "N"},
                    {1, 151, 156, "200226"},
                    {1, 157, 160, "0000"},
                    {1, 161, 173, "0000000000041"}, // 1.234,56 x 1% / 30 = 0,41
                    {1, 174, 179, "000000"},
                    {1, 180, 218, "000000000000000000000000000000000000000"},
                    {1, 219, 220, "01"},
                    {1, 221, 234, "00012345678909"},
                    {1, 235, 264, "PADARIA SAO JOAO DO CAI E COMP"},
                    {1, 265, 274, "          "},
                    {1, 275, 314, "RUA DAS ACACIAS, 123 - SALA 4           "},
                    {1, 315, 326, "JARDIM AMERI"},
                    {1, 327, 334, "01310100"},
                    {1, 335, 349, "SAO PAULO      "},
                    {1, 350, 351, "SP"},
                    {1, 352, 385, "                                  "},
                    {1, 386, 393, "00000000"},
                    {1, 394, 394, " "},
                    {1, 395, 400, "000002"},
                    // multa (registro 2)
                    {2, 1, 1, "2"},
                    {2, 2, 2, "2"},
                    {2, 3, 10, "11032026"},
                    {2, 11, 23, "0000000000200"},
                    {2, 24, 394, b371.c_str()},
                    {2, 395, 400, "000003"},
                    // segundo boleto: alteração, valor pequeno sem juros de um dia
                    {3, 63, 70, "18030038"},
                    {3, 109, 110, "31"},
                    {3, 127, 139, "0000000000005"},
                    {3, 161, 173, "0000000000000"},
                    {3, 395, 400, "000004"},
                    {4, 395, 400, "000005"},
                    // trailer: a sequência é o total de linhas
                    {5, 1, 1, "9"},
                    {5, 2, 394, b393.c_str()},
                    {5, 395, 400, "000006"},
                });
}

TEST(RemessaCnab400, Bradesco237CampoACampo) {
    QString erro;
    auto t2 = titulo("009/00/018030038-P", 99999, true);
    t2.pagador_documento = QStringLiteral("11.222.333/0001-81");
    t2.multa_bp = 0;
    const QByteArray a = f_remessa_cnab400(cedente("237"), {titulo("009/00/018030037-4", 123456), t2},
                                           QDate(2026, 2, 21), 42, &erro);
    ASSERT_TRUE(erro.isEmpty()) << erro.toStdString();
    const auto ls = linhas(a);
    ASSERT_EQ(ls.size(), 4);
    for (const QByteArray& l : ls)
        EXPECT_EQ(l.size(), 400);
    const std::string b277 = brancos(277), b393 = brancos(393), b60 = brancos(60);
    confere(ls, {
                    {0, 1, 11, "01REMESSA01"},
                    {0, 12, 26, "COBRANCA       "},
                    {0, 27, 46, "00000000000004567890"},
                    {0, 47, 76, "SERVICOS AGEIS DE INFORMATICA "},
                    {0, 77, 79, "237"},
                    {0, 80, 94, "BRADESCO       "},
                    {0, 95, 100, "210226"},
                    {0, 101, 108, "        "},
                    {0, 109, 110, "MX"},
                    {0, 111, 117, "0000042"},
                    {0, 118, 394, b277.c_str()},
                    {0, 395, 400, "000001"},
                    {1, 1, 1, "1"},
                    {1, 2, 20, "0000000000000000000"},
                    // zero, carteira, agência sem o dígito (5), conta (7) e dígito da conta
                    {1, 21, 37, "00090123400543217"},
                    {1, 21, 21, "0"},
                    {1, 22, 24, "009"},
                    {1, 25, 29, "01234"},
                    {1, 30, 36, "0054321"},
                    {1, 37, 37, "7"},
                    {1, 38, 62, "009/00/018030037-4       "},
                    {1, 63, 65, "000"},
                    {1, 66, 66, "2"},
                    {1, 67, 70, "0200"},
                    {1, 71, 81, "00018030037"},
                    {1, 82, 82, "4"},
                    {1, 83, 92, "0000000000"},
                    {1, 93, 93, "2"},
                    {1, 94, 94, "N"},
                    {1, 95, 105, "           "},
                    {1, 106, 106, "2"},
                    {1, 107, 108, "  "},
                    {1, 109, 110, "01"},
                    {1, 111, 120, "18030037  "},
                    {1, 121, 126, "100326"},
                    {1, 127, 139, "0000000123456"},
                    {1, 140, 147, "00000000"},
                    {1, 148, 149, "12"}, // espécie DS: duplicata de serviço
                    {1, 150, 150, "N"},
                    {1, 151, 156, "200226"},
                    {1, 157, 160, "0000"},
                    {1, 161, 173, "0000000000041"},
                    {1, 219, 220, "01"},
                    {1, 221, 234, "00012345678909"},
                    {1, 235, 274, "PADARIA SAO JOAO DO CAI E COMPANHIA LIMI"},
                    {1, 275, 314, "RUA DAS ACACIAS, 123 - SALA 4 JARDIM AME"},
                    {1, 315, 326, "            "},
                    {1, 327, 331, "01310"},
                    {1, 332, 334, "100"},
                    {1, 335, 394, b60.c_str()},
                    {1, 395, 400, "000002"},
                    {2, 66, 70, "00000"},
                    {2, 71, 82, "00018030038P"},
                    {2, 109, 110, "31"},
                    {2, 127, 139, "0000000099999"},
                    {2, 161, 173, "0000000000033"},
                    {2, 219, 220, "02"},
                    {2, 221, 234, "11222333000181"},
                    {2, 395, 400, "000003"},
                    {3, 1, 1, "9"},
                    {3, 2, 394, b393.c_str()},
                    {3, 395, 400, "000004"},
                });
}

// CNPJ alfanumérico do pagador (e da empresa no 341): tipo 02 e os 14 caracteres como estão.
TEST(RemessaCnab400, CnpjAlfanumerico) {
    for (const QString banco : {QStringLiteral("341"), QStringLiteral("237")}) {
        SCOPED_TRACE(banco.toStdString());
        CedenteRemessa c = cedente(banco);
        c.cnpj = QStringLiteral("12.ABC.345/01DE-35");
        TituloRemessa t =
            titulo(banco == QLatin1String("341") ? "175-18030037-1" : "009/00/018030037-4", 1000);
        t.pagador_documento = QStringLiteral("ab.cde.fgh/0001-95");
        QString erro;
        const auto ls = linhas(f_remessa_cnab400(c, {t}, QDate(2026, 2, 21), 1, &erro));
        ASSERT_TRUE(erro.isEmpty()) << erro.toStdString();
        confere(ls, {{1, 219, 220, "02"}, {1, 221, 234, "ABCDEFGH000195"}});
        if (banco == QLatin1String("341")) confere(ls, {{1, 4, 17, "12ABC34501DE35"}});
    }
    struct {
        const char* documento;
        const char* esperado;
    } casos[] = {
        {"12.ABC.345/01DE-35", "12ABC34501DE35"},
        {"12abc34501de35", "12ABC34501DE35"},
        {"123.456.789-09", "12345678909"},
        {"11.222.333/0001-81", "11222333000181"},
        {"12.ABC.345/01DE-36", ""}, // dígito errado
        {"12.ABC.345/01DE-3X", ""},
        {"ISENTO", ""},
        {"", ""},
    };
    for (const auto& k : casos)
        EXPECT_EQ(f_documento_remessa(k.documento).toStdString(), k.esperado) << k.documento;
}

// Posições do nosso número que o leitor do retorno usa: 237 carteira 22-24 e título 71-82;
// 341 nosso número 63-70 (as mesmas no retorno e na remessa).
TEST(RemessaCnab400, NossoNumeroNasPosicoesDoRetorno) {
    for (const QString banco : {QStringLiteral("341"), QStringLiteral("237")}) {
        QVector<TituloRemessa> ts;
        QStringList esperados;
        for (int n = 1; n <= 30; ++n) {
            const QString base = "1803" + QString::number(n).rightJustified(4, '0');
            const QString nosso = banco == QLatin1String("341")
                                      ? "175-" + base + "-" + QString::number(n % 10)
                                      : "009/00/0" + base + "-" + (n % 11 ? QString::number(n % 10) : "P");
            ts << titulo(nosso, 1000 + n);
            esperados << nosso;
        }
        const auto ls = linhas(f_remessa_cnab400(cedente(banco), ts, QDate(2026, 2, 21), 1));
        QStringList achados;
        for (const QByteArray& l : ls) {
            if (l[0] != '1') continue;
            if (banco == QLatin1String("237"))
                achados << QString::fromLatin1(l.mid(21, 3) + "/" + l.mid(70, 2) + "/" + l.mid(72, 9) + "-" +
                                               l.mid(81, 1));
            else
                achados << QString::fromLatin1(l.mid(83, 3) + "-" + l.mid(62, 8) + "-") +
                               esperados[achados.size()].right(1);
        }
        EXPECT_EQ(achados, esperados) << banco.toStdString();
        for (int i = 0; i < ls.size(); ++i)
            EXPECT_EQ(ls[i].mid(394).toInt(), i + 1);
    }
}

TEST(RemessaCnab400, DadosQueRecusamOArquivo) {
    struct Caso {
        const char* banco;
        std::function<void(CedenteRemessa&, TituloRemessa&)> muda;
        const char* erro;
    };
    const std::vector<Caso> casos = {
        {"341", [](CedenteRemessa&, TituloRemessa& t) { t.nosso_numero = "009/00/018030037-4"; },
         "nosso número"},
        {"237", [](CedenteRemessa&, TituloRemessa& t) { t.nosso_numero = "175-18030037-1"; }, "nosso número"},
        {"341", [](CedenteRemessa&, TituloRemessa& t) { t.centavos = 0; }, "valor"},
        {"341", [](CedenteRemessa&, TituloRemessa& t) { t.vencimento = QDate(); }, "vencimento"},
        {"237", [](CedenteRemessa&, TituloRemessa& t) { t.pagador_documento = "123"; }, "CPF/CNPJ"},
        {"237", [](CedenteRemessa&, TituloRemessa& t) { t.cep = "1234"; }, "CEP"},
        {"341", [](CedenteRemessa&, TituloRemessa& t) { t.pagador_nome = "  "; }, "nome do pagador"},
        {"237", [](CedenteRemessa& c, TituloRemessa&) { c.codigo_empresa.clear(); }, "código da empresa"},
        {"341", [](CedenteRemessa& c, TituloRemessa&) { c.conta = "1234567"; }, "agência/conta"},
        {"341", [](CedenteRemessa&, TituloRemessa& t) { t.centavos = 100000000000000LL; }, "largura"},
        {"001", [](CedenteRemessa&, TituloRemessa&) {}, "banco desconhecido"},
    };
    for (const Caso& c : casos) {
        CedenteRemessa ced = cedente(c.banco == std::string("237") ? "237" : "341");
        ced.banco = QString::fromLatin1(c.banco);
        TituloRemessa t =
            titulo(ced.banco == QLatin1String("237") ? "009/00/018030037-4" : "175-18030037-1", 100);
        c.muda(ced, t);
        QString erro;
        EXPECT_TRUE(f_remessa_cnab400(ced, {t}, QDate(2026, 2, 21), 1, &erro).isEmpty()) << c.erro;
        EXPECT_TRUE(erro.contains(QString::fromUtf8(c.erro))) << erro.toStdString() << " / " << c.erro;
    }
}

TEST(RemessaCnab400, RotinasAuxiliares) {
    EXPECT_EQ(f_banco_do_nosso_numero("175-18030037-1"), "341");
    EXPECT_EQ(f_banco_do_nosso_numero("009/00/018030037-P"), "237");
    EXPECT_EQ(f_banco_do_nosso_numero("18030037"), "");
    EXPECT_EQ(f_juros_dia(3000, 100), 1); // 30,00 x 1% / 30
    EXPECT_EQ(f_juros_dia(4500, 100), 2); // 1,5 arredonda para cima
    EXPECT_EQ(f_juros_dia(100, 0), 0);
    EXPECT_EQ(f_nome_arquivo_remessa("237", QDate(2026, 2, 21), 142), "CB210242.REM");
    EXPECT_EQ(f_nome_arquivo_remessa("341", QDate(2026, 2, 21), 7), "REM000007.TXT");
    // Um arquivo sem boletos ainda tem header e trailer.
    const auto ls = linhas(f_remessa_cnab400(cedente("237"), {}, QDate(2026, 2, 21), 1));
    ASSERT_EQ(ls.size(), 2);
    EXPECT_EQ(ls[1].mid(394).toStdString(), "000002");
}
