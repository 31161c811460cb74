/*
 * Tests outgoing e-mail in two layers: the address check, MIME assembly and encodings are called
 * as pure functions, then envia_para_lista delivers real messages to a local SMTP sink. The sink
 * records each accepted message as a JSON object. The EnvioSmtpTeste fixture starts the sink
 * before each test, skips the test when the sink can't start, and points config_ at its loopback
 * port. Every message a test sends can then be read back with mensagens() in delivery order. The
 * last test uses no sink and checks how an unreachable or malformed server is reported.
 */
#include "tools/email_envio.h"
#include "tools/email_mime.h"
#include "tools/sorvedouro_smtp.h"

#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// Each case pairs an input with the expected verdict. The rejected inputs cover an empty string, a
// missing or doubled at sign, a space, CR/LF header smuggling, angle-bracket list splitting, a
// quoted local part and a domain label starting with a hyphen.
TEST(EmailMime, EnderecosValidos) {
    struct Caso {
        const char* endereco;
        bool valido;
    };
    const Caso casos[] = {{"ana@empresa.com.br", true},
                          {"joao.silva+nf@sub.exemplo.com", true},
                          {"", false},
                          {"sem-arroba.com", false},
                          {"dois@@x.com", false},
                          {"com espaco@x.com", false},
                          {"a@x.com\r\nBcc: b@y.com", false},
                          {"a@x.com>,b@y.com", false},
                          {"\"aspas\"@x.com", false},
                          {"a@-x.com", false}};
    for (const Caso& c : casos)
        EXPECT_EQ(f_email_valido(QString::fromUtf8(c.endereco)), c.valido) << c.endereco;
}

// Line breaks in the display name and the subject must be neutralized so they never start new
// header lines, while a line break in the recipient address must make assembly fail with an error.
TEST(EmailMime, QuebrasDeLinhaNaoViramCabecalhos) {
    MensagemEmail m;
    m.remetente = "cobranca@empresa.com.br";
    m.nome_remetente = "Empresa\r\nBcc: espiao@fora.com";
    m.destinatario = "cliente@exemplo.com";
    m.assunto = "Boleto\r\nBcc: espiao@fora.com\nX-Injetado: sim";
    m.corpo = "ok";
    QString erro;
    const QByteArray bruto = f_monta_mensagem(m, QDateTime::currentDateTimeUtc(), &erro);
    ASSERT_FALSE(bruto.isEmpty()) << erro.toStdString();
    // The headers are everything before the first CRLF CRLF. Splitting them on LF leaves a
    // trailing CR on each line, which the startsWith checks ignore.
    const QByteArray cabecalhos = bruto.left(bruto.indexOf("\r\n\r\n"));
    for (const QByteArray& linha : cabecalhos.split('\n')) {
        EXPECT_FALSE(linha.startsWith("Bcc:")) << linha.constData();
        EXPECT_FALSE(linha.startsWith("X-Injetado")) << linha.constData();
    }
    m.destinatario = "cliente@exemplo.com\r\nBcc: espiao@fora.com";
    // With the bad recipient the result is empty and erro explains why.
    EXPECT_TRUE(f_monta_mensagem(m, QDateTime::currentDateTimeUtc(), &erro).isEmpty());
    EXPECT_TRUE(erro.startsWith("Endereço inválido"));
}

// Each line split on LF still carries its CR, so 77 is the 76-character MIME line limit plus that
// CR.
TEST(EmailMime, QuotedPrintableEBase64EmLinhasCurtas) {
    const QByteArray texto = QString("Olá = ação ").repeated(20).toUtf8() + "\n.linha com ponto \n";
    const QByteArray qp = f_quoted_printable(texto);
    for (const QByteArray& l : qp.split('\n'))
        EXPECT_LE(l.size(), 77);
    // An equals sign must become =3D, a dot at the start of a line =2E so SMTP never sees a
    // lone-dot line, and a space before a line end =20.
    EXPECT_TRUE(qp.contains("=3D"));
    EXPECT_TRUE(qp.contains("\r\n=2Elinha"));
    EXPECT_TRUE(qp.endsWith("ponto=20\r\n"));
    // 1000 bytes give 1336 base64 characters, which must be folded over several short lines.
    const QByteArray b64 = f_base64_linhas(QByteArray(1000, 'x'));
    for (const QByteArray& l : b64.split('\n'))
        EXPECT_LE(l.size(), 77);
}

// Envio de verdade a um servidor SMTP local.
class EnvioSmtpTeste : public ::testing::Test {
  protected:
    // The test is skipped rather than failed when no local port can be opened, and porta() is read
    // only after inicia succeeds.
    void SetUp() override {
        QString motivo;
        if (!sorvedouro_.inicia(&motivo)) GTEST_SKIP() << motivo.toStdString();
        config_.remetente = "cobranca@empresa.com.br";
        config_.descricao = "Cobrança Empresa";
        config_.servidor.servidor = "127.0.0.1";
        config_.servidor.porta = sorvedouro_.porta();
    }
    // Arquivo com todos os bytes e uma linha começando por ".".
    QString anexo(const QString& nome) {
        // The bytes cycle through 0..255 so every value appears. The tail adds the CRLF dot CRLF
        // end-of-data marker and a double-dot line, so delivery only survives if the sender
        // encodes the data correctly.
        QByteArray dados;
        for (int i = 0; i < 3000; ++i)
            dados += static_cast<char>(i % 256);
        dados += "\r\n.\r\n..fim";
        // The same bytes are kept so the tests can compare them with what the sink decoded.
        anexo_ = dados;
        QFile f(dir_.filePath(nome));
        f.open(QIODevice::WriteOnly);
        f.write(dados);
        return f.fileName();
    }
    QTemporaryDir dir_;
    SorvedouroSmtp sorvedouro_;
    ConfigEmail config_;
    QByteArray anexo_;
};

// Only the active value 0 excludes an entry; empty, 1 and sim all count as active, so four entries
// give three sends and one skip.
TEST_F(EnvioSmtpTeste, UmaMensagemPorEnderecoAtivoComOMesmoAnexo) {
    const QVector<EnderecoLista> lista{{"ana@exemplo.com", "Ana", "1"},
                                       {"bruno@exemplo.com", "Bruno", ""},
                                       {"fora@exemplo.com", "Fora", "0"},
                                       {"carla@exemplo.com", "Carla", "sim"}};
    QVector<int> passos;
    // The progress callback runs once per entry, skipped entries included, with a 1-based index.
    const ResumoEnvio r = envia_para_lista(
        config_, lista, {"Aviso", "<p>Corpo</p>", anexo("relatório março.bin")}, [&](int i) { passos << i; });
    EXPECT_EQ(r.enviados, 3);
    EXPECT_EQ(r.ignorados, 1);
    EXPECT_TRUE(r.falhas.isEmpty());
    EXPECT_EQ(passos, (QVector<int>{1, 2, 3, 4}));
    const auto msgs = sorvedouro_.mensagens();
    ASSERT_EQ(msgs.size(), 3);
    QStringList para;
    for (const QJsonObject& m : msgs) {
        // Each message goes to a single address, so the first envelope recipient is enough.
        para << m["para"].toArray().at(0).toString();
        EXPECT_EQ(m["de"].toString(), "cobranca@empresa.com.br");
        // de is the envelope sender, while from is the From header built from descricao and
        // remetente.
        EXPECT_EQ(m["from"].toString(), "Cobrança Empresa <cobranca@empresa.com.br>");
        EXPECT_EQ(m["tipo"].toString(), "text/html");
        const QJsonArray anexos = m["anexos"].toArray();
        ASSERT_EQ(anexos.size(), 1);
        // The non-ASCII file name with a space must survive header encoding intact.
        EXPECT_EQ(anexos.at(0)["nome"].toString(), "relatório março.bin");
        EXPECT_EQ(QByteArray::fromBase64(anexos.at(0)["dados"].toString().toLatin1()), anexo_);
    }
    EXPECT_EQ(para, (QStringList{"ana@exemplo.com", "bruno@exemplo.com", "carla@exemplo.com"}));
}

// An empty subject arrives as the word ponto. A long accented subject and a body with a
// leading-dot line and 200 multi-byte characters must arrive unchanged.
TEST_F(EnvioSmtpTeste, AssuntoVazioViraPontoEUtf8ChegaIntacto) {
    const QString corpo =
        "<p>Olá, São Paulo: ação € ✓</p>\n.linha que começa com ponto\n" + QString("ç").repeated(200);
    envia_para_lista(config_, {{"ana@exemplo.com", "", ""}}, {"", corpo, ""});
    const QString assunto = "Cobrança de março — ação ✓ " + QString("é").repeated(60);
    envia_para_lista(config_, {{"ana@exemplo.com", "", ""}}, {assunto, corpo, ""});
    const auto msgs = sorvedouro_.mensagens();
    ASSERT_EQ(msgs.size(), 2);
    EXPECT_EQ(msgs[0]["assunto"].toString(), "ponto");
    EXPECT_EQ(msgs[1]["assunto"].toString(), assunto);
    // Line ends are turned back into LF and surrounding whitespace is trimmed, because the
    // transport uses CRLF.
    EXPECT_EQ(msgs[1]["corpo"].toString().replace("\r\n", "\n").trimmed(), corpo);
    EXPECT_TRUE(msgs[1]["anexos"].toArray().isEmpty());
}

// The sink refuses one address with 550 and another address fails locally, and neither failure
// stops the remaining sends.
TEST_F(EnvioSmtpTeste, RecusaDeUmDestinatarioNaoParaOsOutros) {
    const QVector<EnderecoLista> lista{{"ana@exemplo.com", "", ""},
                                       {"recusa@exemplo.com", "", ""},
                                       {"invalido@x.com\nBcc: b@y.com", "", ""},
                                       {"bruno@exemplo.com", "", ""}};
    const ResumoEnvio r = envia_para_lista(config_, lista, {"Aviso", "x", ""});
    EXPECT_EQ(r.enviados, 2);
    ASSERT_EQ(r.falhas.size(), 2);
    // Failures follow list order as address: reason, carrying the server's code and text.
    EXPECT_TRUE(r.falhas[0].startsWith("recusa@exemplo.com: 550")) << r.falhas[0].toStdString();
    EXPECT_TRUE(r.falhas[0].contains("Destinatario recusado pelo teste"));
    // The line break in the bad address shows up as a space in the report, so each failure stays
    // on one line.
    EXPECT_TRUE(r.falhas[1].startsWith("invalido@x.com Bcc: b@y.com: Endereço inválido"))
        << r.falhas[1].toStdString();
    EXPECT_EQ(sorvedouro_.mensagens().size(), 2);
    const QString texto = f_texto_resumo(r);
    EXPECT_TRUE(texto.startsWith("E-mails enviados: 2. Não enviados: 2.")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("recusa@exemplo.com: 550"));
}

// porta_livre supplies a port nothing listens on, and the 3-second connection wait keeps the test
// short. When the server can't be reached, no address is attempted: both count as nao_tentados and
// erro_servidor holds the reason.
TEST(EnvioSmtpSemServidor, ServidorForaDoArDaUmaMensagemClara) {
    ConfigEmail c;
    c.remetente = "cobranca@empresa.com.br";
    c.servidor.servidor = "127.0.0.1";
    c.servidor.porta = porta_livre();
    c.servidor.espera_conexao_s = 3;
    const ResumoEnvio r =
        envia_para_lista(c, {{"ana@exemplo.com", "", ""}, {"bruno@exemplo.com", "", ""}}, {"Aviso", "x", ""});
    EXPECT_EQ(r.enviados, 0);
    EXPECT_EQ(r.nao_tentados, 2);
    EXPECT_FALSE(r.erro_servidor.isEmpty());
    const QString texto = f_texto_resumo(r);
    EXPECT_TRUE(texto.contains("O servidor de e-mail não atendeu")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Não enviados: 2"));

    // A host name with spaces is rejected before any connection is made, even for an empty
    // message.
    c.servidor.servidor = "servidor com espaço";
    EXPECT_TRUE(envia_para_lista(c, {{"ana@exemplo.com", "", ""}}, {"", "", ""})
                    .erro_servidor.startsWith("Servidor de e-mail inválido"));
}
} // namespace
