// Boletos da execução por e-mail, enviados a um servidor SMTP local.
#include "../tools/sorvedouro_smtp.h"
#include "collection/base_boleto.h"
#include "collection/boleto_email.h"
#include "collection/telas/boleto_linha.h"
#include "collection/solicitacao_dados.h"

#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>

namespace {
class BoletoEmail : public BaseBoletoTeste {
  protected:
    void SetUp() override {
        BaseBoletoTeste::SetUp();
        // Stops here when the base setup failed or was skipped, so no receiver is started.
        if (HasFatalFailure() || IsSkipped()) return;
        QString motivo;
        if (!sorvedouro_.inicia(&motivo)) GTEST_SKIP() << motivo.toStdString();
        config_.remetente = "cobranca@empresa.com.br";
        config_.descricao = "Cobrança Empresa";
        config_.servidor.servidor = "127.0.0.1";
        config_.servidor.porta = sorvedouro_.porta();
    }
    QTemporaryDir dir_;
    SorvedouroSmtp sorvedouro_;
    ConfigEmail config_;
};

TEST_P(BoletoEmail, CadaClienteComEmailRecebeSeusBoletosNumPdf) {
    // 77 e 79 com e-mail (79 recusado pelo servidor), 78 sem e-mail.
    cliente(78, {}, "11444777000161");
    cliente(79, {}, "11444777000161");
    conta_boleto(11, 78);
    conta_boleto(12, 79);
    sql("update tb_cliente set tb_cliente_email = 'marta@cliente.com.br' where tb_cliente_codigo = 77");
    sql("update tb_cliente set tb_cliente_email = 'recusa@cliente.com.br' where tb_cliente_codigo = 79");
    lancamento("20/03/2006", 1, 10, 12345, "01/03/2006 10:00:00");
    lancamento("20/03/2006", 2, 11, 5000, "01/03/2006 10:00:00");
    lancamento("25/03/2006", 3, 12, 7000, "01/03/2006 10:00:00");
    lancamento("10/04/2006", 4, 10, 20000, "01/03/2006 10:00:00");
    // Loads the four lançamentos as boleto requests for March.
    const auto linhas =
        f_carrega_solicitacoes(false, d("01/03/2006"), d("31/03/2006"), TipoSolicitacao::Boleto, false);
    ASSERT_EQ(linhas.size(), 4);
    QList<Boleto> impressos;
    // The callback collects each Boleto in place of printing.
    const ResultadoSolicitacao r =
        executa_solicitacoes(linhas, TipoSolicitacao::Boleto, QDateTime(d("01/03/2006"), QTime(11, 0)), {},
                             false, [&impressos](const Boleto& b) {
                                 impressos << b;
                                 return QString();
                             });
    ASSERT_EQ(r.erro, "");
    ASSERT_EQ(impressos.size(), 4);

    // Boletos are grouped per client. 77 gets one message with 2 boletos, 78 counts as sem e-mail,
    // and the receiver rejects 79's address, so it becomes the only failure.
    const ResultadoEmailBoletos e = envia_boletos_por_email(
        impressos, config_, dir_.path(), grava_pdf_boletos, QDateTime(d("01/03/2006"), QTime(11, 5)));
    EXPECT_EQ(e.mensagens, 1);
    EXPECT_EQ(e.boletos, 2);
    EXPECT_EQ(e.sem_email, 1);
    ASSERT_EQ(e.falhas.size(), 1);
    EXPECT_TRUE(e.falhas[0].startsWith("Cliente 79 <recusa@cliente.com.br>:")) << e.falhas[0].toStdString();

    // Uma mensagem só para a 77, com os dois boletos num PDF igual ao gravado.
    const auto msgs = sorvedouro_.mensagens();
    ASSERT_EQ(msgs.size(), 1);
    EXPECT_EQ(msgs[0]["para"].toArray().first().toString(), "marta@cliente.com.br");
    EXPECT_EQ(msgs[0]["tipo"].toString(), "text/html");
    const QString corpo = msgs[0]["corpo"].toString();
    for (const char* t : {"20/03/2006", "123,45", "10/04/2006", "200,00"})
        EXPECT_TRUE(corpo.contains(t)) << t;
    // 78's 50,00 boleto is not in 77's message.
    EXPECT_FALSE(corpo.contains("50,00"));
    const QJsonArray anexos = msgs[0]["anexos"].toArray();
    ASSERT_EQ(anexos.size(), 1);
    EXPECT_EQ(anexos[0]["nome"].toString(), "boletos-cliente-77.pdf");
    QFile f(dir_.filePath("boletos-cliente-77.pdf"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray pdf = f.readAll();
    EXPECT_TRUE(pdf.startsWith("%PDF"));
    // The base64 attachment must match the PDF written to the temporary folder.
    EXPECT_EQ(QByteArray::fromBase64(anexos[0]["dados"].toString().toLatin1()), pdf);

    // Registro do envio só nos boletos enviados.
    EXPECT_EQ(conta_sql("select count(*) from tb08_boleto where tb08_email = '01/03/2006 11:05:00'"), 2);
    EXPECT_EQ(conta_sql("select count(*) from tb08_boleto where tb08_email is null"), 2);
    EXPECT_EQ(
        conta_sql("select count(*) from tb08_boleto where tb08_email is not null and tb06_cliente <> 77"), 0);
}

TEST_P(BoletoEmail, ServidorForaListaTodosSemParar) {
    sql("update tb_cliente set tb_cliente_email = 'marta@cliente.com.br' where tb_cliente_codigo = 77");
    lancamento("20/03/2006", 1, 10, 12345, "01/03/2006 10:00:00");
    const auto linhas =
        f_carrega_solicitacoes(false, d("01/03/2006"), d("31/03/2006"), TipoSolicitacao::Boleto, false);
    QList<Boleto> impressos;
    ASSERT_EQ(executa_solicitacoes(linhas, TipoSolicitacao::Boleto, QDateTime(d("01/03/2006"), QTime(11, 0)),
                                   {}, false,
                                   [&impressos](const Boleto& b) {
                                       impressos << b;
                                       return QString();
                                   })
                  .erro,
              "");
    // A port with no listener makes the send fail without aborting: one failure, no message, no
    // stamp.
    config_.servidor.porta = porta_livre();
    const ResultadoEmailBoletos e = envia_boletos_por_email(impressos, config_, dir_.path(),
                                                            grava_pdf_boletos, QDateTime::currentDateTime());
    EXPECT_EQ(e.mensagens, 0);
    EXPECT_EQ(e.falhas.size(), 1);
    EXPECT_EQ(conta_sql("select count(*) from tb08_boleto where tb08_email is not null"), 0);
    // Sem configuração: falha listada, nada enviado.
    const ResultadoEmailBoletos s = envia_boletos_por_email(impressos, ConfigEmail{}, dir_.path(),
                                                            grava_pdf_boletos, QDateTime::currentDateTime());
    ASSERT_EQ(s.falhas.size(), 1);
    EXPECT_TRUE(s.falhas[0].contains("não configurado"));
}

// Instantiates the BoletoEmail TEST_P cases with the parameters this macro supplies.
INSTANCIA_DIALETOS(BoletoEmail);
} // namespace
