// Face do boleto lida no PDF por programas de fora: o texto (pdftotext) com beneficiário, pagador e
// rótulos de hoje, e a página desenhada (pdftoppm) com a zona de silêncio das barras, a altura da
// ficha de compensação e as barras lidas pelo zbarimg.
#include "collection/base_boleto.h"

#include "collection/telas/boleto_desenho.h"
#include "collection/remessa.h"
#include "collection/remessa_cnab400.h"
#include "db/parametros.h"

#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

namespace {
QString roda(const QString& programa, const QStringList& argumentos) {
    QProcess p;
    p.start(programa, argumentos);
    if (!p.waitForFinished(60000)) return "(sem resposta)";
    return QString::fromUtf8(p.readAllStandardOutput());
}

constexpr double MM_POR_PX_300 = 25.4 / 300;

class BoletoFace : public BaseBoletoTeste {
  protected:
    void empresa(const QString& cnpj) {
        comando_sql(
            "update tb01_empresa set tb01_nome = ?, tb01_cnpj = ?, tb01_endereco = ?, tb01_bairro = ?, "
            "tb01_cep = ?, tb01_municipio = ?, tb01_estado = ? where tb01_codigo = 1",
            {"Serviços Ágeis Ltda", cnpj, "Av. Paulista, 1000", "Bela Vista", "01310-100", "São Paulo",
             "SP"});
    }
    // Boleto à mão da conta 10 num PDF; devolve o caminho.
    QString pdf(const QString& nome) {
        PedidoBoleto p;
        p.lancamento.conta = 10;
        p.vencimento = "20/03/2006";
        p.valor = "150,00";
        p.saida = SaidaBoleto::Video;
        const ResultadoBoleto r = f_prepara_boleto(p);
        EXPECT_EQ(r.erro, "");
        const QString arquivo = dir_.path() + "/" + nome + ".pdf";
        EXPECT_EQ(f_boletos_pdf({r.boleto}, arquivo), "");
        barras_ = r.boleto.barras;
        return arquivo;
    }
    QTemporaryDir dir_;
    QString barras_;
};

TEST_P(BoletoFace, BeneficiarioEPagadorNasDuasPartesComOCnpjDigitadoDeQualquerForma) {
    struct Caso {
        const char* cnpj_empresa;
        const char* impresso;
        const char* documento_cliente;
        const char* impresso_cliente;
    } casos[] = {
        {"11.222.333/0001-81", "CNPJ: 11.222.333/0001-81", "123.456.789-09", "123.456.789-09"},
        {"11222333000181", "CNPJ: 11.222.333/0001-81", "12345678000195", "12.345.678/0001-95"},
        {"12.ABC.345/01DE-35", "CNPJ: 12.ABC.345/01DE-35", "12345678909", "123.456.789-09"},
        {"123.456.789-09", "CPF: 123.456.789-09", "11.222.333/0001-81", "11.222.333/0001-81"},
    };
    int n = 0;
    for (const Caso& c : casos) {
        empresa(c.cnpj_empresa);
        comando_sql("update tb_cliente set tb_cliente_cnpj = ? where tb_cliente_codigo = 77",
                    {c.documento_cliente});
        const QString texto = roda("pdftotext", {"-layout", pdf("b" + QString::number(++n)), "-"});
        const auto duas_vezes = [&](const QString& t) {
            EXPECT_EQ(texto.count(t), 2) << c.cnpj_empresa << ": " << t.toStdString() << "\n"
                                         << texto.toStdString();
        };
        duas_vezes("Serviços Ágeis Ltda");
        duas_vezes(QString::fromUtf8(c.impresso));
        duas_vezes("Av. Paulista, 1000 - Bela Vista - São Paulo/SP - CEP 01310-100");
        duas_vezes("Agência/Código do Beneficiário");
        EXPECT_EQ(texto.count("Beneficiário"), 4); // a legenda e a da agência, nas duas partes
        EXPECT_EQ(texto.count("Pagador"), 3);      // a legenda nas duas partes e "Recibo do Pagador"
        duas_vezes("Sacador/Avalista");
        duas_vezes(QString::fromUtf8(c.impresso_cliente));
        EXPECT_TRUE(texto.contains("CPF/CNPJ"));
        EXPECT_TRUE(texto.contains("Recibo do Pagador"));
        for (const char* velho : {"Cedente", "Recibo do Sacado", "Número do CNPJ", "BANERJ", "SOMENTE NO",
                                  "NÃO RECEBER", "NÃO COBRAR", "DM"})
            EXPECT_FALSE(texto.contains(QString::fromUtf8(velho))) << velho;
        // Espécie, local de pagamento e instruções de hoje.
        EXPECT_EQ(texto.count("DS"), 2);
        EXPECT_TRUE(texto.contains("MESMO APÓS O VENCIMENTO"));
        EXPECT_EQ(texto.count("APÓS O VENCIMENTO, COBRAR MULTA DE 2,00% (R$ 3,00)"), 2);
    }
}

TEST_P(BoletoFace, BarrasForaDaZonaDeSilencioEFichaNaAlturaDaNorma) {
    for (const QString& seletor : {QString("1"), QString("0")}) {
        banco(seletor);
        const QString arquivo = pdf("pagina" + seletor);
        const QString png = dir_.path() + "/pagina" + seletor;
        roda("pdftoppm", {"-png", "-r", "300", "-singlefile", arquivo, png});
        const QImage img(png + ".png");
        ASSERT_FALSE(img.isNull());
        const auto escuro = [&](int x, int y) { return qGray(img.pixel(x, y)) < 128; };
        // Linhas longas (mais de 70% da página): a última é o corte; a quarta, a dobra.
        QList<int> regras;
        for (int y = 0; y < img.height(); ++y) {
            int n = 0;
            for (int x = 0; x < img.width(); ++x)
                n += escuro(x, y) ? 1 : 0;
            if (n > img.width() * 7 / 10 && (regras.isEmpty() || y - regras.last() > 5)) regras << y;
        }
        ASSERT_GE(regras.size(), 5);
        const double ficha = (regras.last() - regras[3]) * MM_POR_PX_300;
        EXPECT_GE(ficha, 95.0) << seletor.toStdString();
        EXPECT_LE(ficha, 108.0) << seletor.toStdString();
        // Primeira coluna escura na faixa das barras (de 14 a 4 mm acima do corte): a 5 mm ou mais
        // da borda do papel.
        int primeira = img.width();
        const int de = regras.last() - int(14 / MM_POR_PX_300), ate = regras.last() - int(4 / MM_POR_PX_300);
        for (int y = de; y < ate; ++y)
            for (int x = 0; x < primeira; ++x)
                if (escuro(x, y)) primeira = x;
        EXPECT_GE(primeira * MM_POR_PX_300, 5.0) << seletor.toStdString();
        EXPECT_LT(primeira * MM_POR_PX_300, 10.0) << seletor.toStdString();
        // As barras continuam lidas por um leitor independente.
        EXPECT_EQ(roda("zbarimg", {"--quiet", "--raw", "-Si25.enable", png + ".png"}).trimmed(), barras_);
    }
}

TEST_P(BoletoFace, EspecieDaConfiguracaoNoBoletoENaRemessa) {
    um_parm_set(0, 19, "_parm", "_configuracoes", "DM");
    const QString texto = roda("pdftotext", {"-layout", pdf("dm"), "-"});
    EXPECT_EQ(texto.count("DM"), 2) << texto.toStdString();
    EXPECT_EQ(texto.count("DS"), 0);
    // A remessa do mesmo banco manda o código da duplicata mercantil (01) nas posições 148–149.
    QString erro;
    const CedenteRemessa c = f_cedente_remessa("341", &erro);
    ASSERT_EQ(erro, "");
    TituloRemessa t;
    t.nosso_numero = "175-16030001-1";
    t.vencimento = d("20/03/2006");
    t.emissao = d("20/03/2006");
    t.centavos = 15000;
    t.pagador_nome = "Cliente 77";
    t.pagador_documento = "12345678000195";
    t.cep = "01000000";
    const QByteArray remessa = f_remessa_cnab400(c, {t}, d("20/03/2006"), 1, &erro);
    ASSERT_EQ(erro, "");
    EXPECT_EQ(remessa.split('\n')[1].mid(147, 3), "01N");
}

INSTANCIA_DIALETOS(BoletoFace);
} // namespace
