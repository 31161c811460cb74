// PIX no boleto: o texto feito com a chave das configurações e o QR desenhado no recibo do
// sacado, lido de volta por um leitor independente (zbarimg) igual ao texto.
#include "base/globais.h"
#include "collection/base_boleto.h"
#include "collection/telas/boleto_desenho.h"
#include "collection/pix_boleto.h"
#include "collection/pix_brcode.h"
#include "base/configuracao.h"

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QProcess>

namespace {
QString zbar_qr(const QString& arquivo) {
    QProcess p;
    p.start("zbarimg", {"--quiet", "--raw", "-Sdisable", "-Sqrcode.enable", arquivo});
    if (!p.waitForFinished(60000)) return "(sem resposta)";
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

class PixBoleto : public BaseBoletoTeste {
  protected:
    void SetUp() override {
        BaseBoletoTeste::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        sessao().empresa = "1";
        sql("update tb01_empresa set tb01_nome = 'Serviços Ágeis Ltda', tb01_municipio = 'São Paulo' where "
            "tb01_codigo = 1");
    }
    ResultadoBoleto prepara() {
        PedidoBoleto p;
        p.lancamento.conta = 10;
        p.vencimento = "20/03/2006";
        p.valor = "1.234,56";
        p.saida = SaidaBoleto::Video;
        return f_prepara_boleto(p);
    }
};

TEST_P(PixBoleto, SemChaveNaoHaPix) {
    const ResultadoBoleto r = prepara();
    ASSERT_EQ(r.erro, "");
    EXPECT_EQ(r.boleto.pix, "");
}

TEST_P(PixBoleto, TextoComValorEmpresaENossoNumero) {
    grava_configuracao("pix/chave", "11.222.333/0001-81");
    const ResultadoBoleto r = prepara();
    ASSERT_EQ(r.erro, "");
    const QString t = r.boleto.pix;
    EXPECT_TRUE(f_pix_valido(t)) << t.toStdString();
    EXPECT_TRUE(t.contains("0014br.gov.bcb.pix011411222333000181")) << t.toStdString();
    EXPECT_TRUE(t.contains("54071234.56")) << t.toStdString();
    EXPECT_TRUE(t.contains("5919Servicos Ageis Ltda6009Sao Paulo")) << t.toStdString();
    EXPECT_TRUE(t.contains("62160512" + f_pix_txid(r.boleto.nosso_numero))) << t.toStdString();
    // Nome e cidade do quantara.conf valem sobre os da empresa.
    grava_configuracao("pix/nome", "Ágeis");
    grava_configuracao("pix/cidade", "Campinas");
    EXPECT_TRUE(f_pix_do_boleto(100, "175-16030001-1").contains("5905Ageis6008Campinas"));
}

TEST_P(PixBoleto, QrDoBoletoLidoPeloZbar) {
    grava_configuracao("pix/chave", "pagamentos@empresa.com.br");
    ResultadoBoleto r = prepara();
    ASSERT_EQ(r.erro, "");
    ASSERT_FALSE(r.boleto.pix.isEmpty());
    const QString png = pasta() + "boleto_pix.png";
    const QImage img = f_imagem_boleto(r.boleto, 288);
    ASSERT_TRUE(img.save(png));
    EXPECT_EQ(zbar_qr(png), r.boleto.pix);
    // A 150 dpi (impressora comum ou tela) o QR ainda é lido.
    ASSERT_TRUE(f_imagem_boleto(r.boleto, 150).save(png));
    EXPECT_EQ(zbar_qr(png), r.boleto.pix);
    // Foto para o README (scripts/captura_boleto_pix.sh).
    if (GetParam() == "access")
        EXPECT_TRUE(
            f_imagem_boleto(r.boleto, 110).save(QCoreApplication::applicationDirPath() + "/boleto-pix.png"));
    // O QR fica no recibo do sacado (parte de cima), à direita: o resto do desenho não muda.
    Boleto sem = r.boleto;
    sem.pix.clear();
    const QImage a = f_imagem_boleto(sem, 96), b = f_imagem_boleto(r.boleto, 96);
    const QRect area(int(8100 * 96 / 1440.0), int(700 * 96 / 1440.0), int(3045 * 96 / 1440.0),
                     int(1900 * 96 / 1440.0));
    for (int y = 0; y < a.height(); y += 2)
        for (int x = 0; x < a.width(); x += 2)
            if (!area.contains(x, y)) ASSERT_EQ(a.pixel(x, y), b.pixel(x, y)) << x << "," << y;
}
} // namespace

INSTANCIA_DIALETOS(PixBoleto);
