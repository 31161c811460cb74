// NFS-e: assinatura conferida pelo xmlsec1, e a ida e volta com um servidor HTTPS de teste (AC,
// certificados de servidor e de cliente feitos agora pelo openssl) que confere o certificado do
// cliente, o esquema e a assinatura: emissão, recusa, DPS já recebida, resposta demorada,
// certificado que o servidor não aceita e cancelamento.
#include "base/sessao.h"
#include "invoices/base_notas.h"
#include "invoices/nfse_dados.h"
#include "invoices/nfse_email.h"
#include "invoices/nfse_envio.h"
#include "invoices/telas/FINNotatpa.h"
#include "suporte/kit_teste.h"
#include "tools/sorvedouro_smtp.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimeZone>

namespace {
// Tests NFS-e signing, gzip transport, and the full send, query and cancel cycle against a local
// HTTPS test server. The server is a Python script started once per executable through servidor().
// It first generates a CA, client certificates and a CA-signed server certificate into a temporary
// folder, then listens on a port it reports on its first output line. Every test builds its
// ConfigNfse from that shared instance. The server keeps per-Id send counts for the whole run, so
// tests draw DPS numbers from proximo_numero() instead of reusing fixed ones.
const QString PYTHON = QStringLiteral("/usr/bin/python3");
const QString SERVIDOR = QStringLiteral(QUANTARA_FIXTURES "/../invoices/servidor_nfse.py");
const QString XSD = QStringLiteral(QUANTARA_FIXTURES "/nfse/xsd");
const QString SENHA = QStringLiteral("senha de teste");

QByteArray le(const QString& caminho) {
    QFile f(caminho);
    // A missing or unreadable file yields an empty array rather than an error, so callers see it
    // only through later failures.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

struct Saida {
    int codigo = -1;
    QString texto;
};
// Runs a program to completion, feeding it entrada on stdin. stdout and stderr are merged into
// texto, and a crashed process reports codigo -1 instead of its exit code.
Saida roda(const QString& programa, const QStringList& argumentos, const QByteArray& entrada = {}) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(programa, argumentos);
    p.write(entrada);
    // Closing stdin is what lets filters such as xmllint reading "-" or "base64 -d" see end of
    // input and finish.
    p.closeWriteChannel();
    p.waitForFinished(60000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAll())};
}

// Certificados e servidor, um por executável de teste.
struct ServidorNfse {
    QTemporaryDir pasta;
    QProcess processo;
    int porta = 0;
    ServidorNfse() {
        // The first run of the script only creates the certificates in the temporary folder. If it
        // fails, porta stays 0, and every test asserts porta > 0 before doing anything.
        if (roda(PYTHON, {SERVIDOR, QStringLiteral("--certificados"), pasta.path()}).codigo != 0) return;
        auto ambiente = QProcessEnvironment::systemEnvironment();
        // The server gets NFSE_DEMORA=4 while config() waits only 2 seconds (espera_s). The
        // "SERVICO A DEMORAR" case depends on the answer arriving after the program has stopped
        // waiting.
        ambiente.insert(QStringLiteral("NFSE_DEMORA"), QStringLiteral("4"));
        processo.setProcessEnvironment(ambiente);
        processo.start(PYTHON, {SERVIDOR, pasta.path(), XSD});
        // The first line the server prints is its port. With no output within 20 seconds, porta
        // stays 0 and the tests fail at their first assertion.
        if (processo.waitForReadyRead(20000)) porta = processo.readLine().trimmed().toInt();
    }
    ~ServidorNfse() {
        // Closing stdin comes first, and the process is killed only if it has not exited within 3
        // seconds.
        processo.closeWriteChannel();
        if (!processo.waitForFinished(3000)) processo.kill();
        processo.waitForFinished(3000);
    }
    QString arquivo(const char* nome) const { return pasta.filePath(QLatin1String(nome)); }
    // Client configuration for the local server: ambiente 2, the generated CA as trust anchor, a
    // 2-second wait and 2 attempts. The p12 name can be swapped, as the intruder test does through
    // cert.arquivo.
    ConfigNfse config(const char* p12 = "cliente.p12") const {
        ConfigNfse c;
        c.ambiente = 2;
        c.endereco = QStringLiteral("https://127.0.0.1:%1").arg(porta);
        c.ca = arquivo("ca.pem");
        c.espera_s = 2;
        c.tentativas = 2;
        c.cert = {arquivo(p12), SENHA};
        return c;
    }
};
// A function-local static, so the server starts on first use and is shared by every test until the
// executable exits. This is why send counts carry over between tests.
ServidorNfse& servidor() {
    static ServidorNfse s;
    return s;
}

// DPS do arquivo de teste com o número e a descrição do serviço dados (o Id muda com o número).
DpsMontada dps_teste(qint64 n, const QString& descricao) {
    // Starts from the fixture DPS and rewrites three things: its Id, its nDPS and the service
    // description. The description does not enter the Id, so dps_teste(n, {}).id gives the Id of
    // any DPS built with number n.
    QByteArray xml = le(QStringLiteral(QUANTARA_FIXTURES "/nfse/dps_teste.xml"));
    DpsMontada d;
    // The Id is a fixed 25-character prefix, "00001", and n zero-padded to 15 digits, 45
    // characters in all. For example, n=7 ends in 000000000000007.
    d.id = QStringLiteral("DPS3550308212345678000199") + QStringLiteral("00001") +
           QStringLiteral("%1").arg(n, 15, 10, QLatin1Char('0'));
    xml.replace("DPS355030821234567800019900001000000000000001", d.id.toLatin1());
    xml.replace("<nDPS>1</nDPS>", "<nDPS>" + QByteArray::number(n) + "</nDPS>");
    xml.replace("DESENVOLVIMENTO DE SOFTWARE", descricao.toUtf8());
    d.xml = xml;
    return d;
}

// Números de DPS únicos no executável inteiro: o servidor guarda os Ids entre os testes.
qint64 proximo_numero() {
    // Seeds the counter from the clock so the numbers start at a multiple of 1000. Seconds ending
    // in 12345 give a start of 12345000, so the first call returns 12345001. The value always fits
    // the 15 digits of the Id.
    static qint64 n = QDateTime::currentSecsSinceEpoch() % 100000 * 1000;
    return ++n;
}

// Writes the XML to a temporary file and runs xmlsec1 with the generated CA as trusted root. Id
// attributes are declared on the named element in the NFS-e namespace so the signature's Reference
// can resolve. Exit code 0 means the signature verified.
Saida verifica(const QByteArray& xml, const QString& elemento) {
    QTemporaryDir d;
    QFile f(d.filePath(QStringLiteral("a.xml")));
    f.open(QIODevice::WriteOnly);
    f.write(xml);
    f.close();
    return roda(QStringLiteral("xmlsec1"), {QStringLiteral("--verify"), QStringLiteral("--trusted-pem"),
                                            servidor().arquivo("ca.pem"), QStringLiteral("--id-attr:Id"),
                                            "http://www.sped.fazenda.gov.br/nfse:" + elemento, f.fileName()});
}

// Has the validator shape that cancela_nfse takes: an empty string means the XML matched the
// schema, anything else is xmllint's message. --nonet keeps schema imports local to the XSD
// folder.
QString valida_xmllint(const QByteArray& xml, const QString& esquema) {
    const Saida s = roda(QStringLiteral("xmllint"),
                         {QStringLiteral("--nonet"), QStringLiteral("--noout"), QStringLiteral("--schema"),
                          XSD + "/" + esquema, QStringLiteral("-")},
                         xml);
    return s.codigo == 0 ? QString() : s.texto;
}

// Covers the default (SHA-1) signature for a DPS and for a cancellation request. Each must carry
// the expected algorithm URIs and the certificate, verify with xmlsec1, and fail verification
// after a single byte is changed.
TEST(AssinaturaNfse, XmlsecConfereERecusaUmByteTrocado) {
    ASSERT_GT(servidor().porta, 0) << "servidor de teste não subiu";
    const CertificadoA1 cert{servidor().arquivo("cliente.p12"), SENHA};
    struct Caso {
        const char* elemento;
        QByteArray xml;
        QByteArray trecho; // conteúdo assinado que muda de um byte
    };
    const Caso casos[] = {
        {"infDPS", dps_teste(1, QStringLiteral("SERVICO")).xml, "<vServ>1000.00</vServ>"},
        {"infPedReg",
         f_pedido_cancelamento(QString(50, QLatin1Char('1')), QStringLiteral("12345678000199"), 2,
                               QDateTime(QDate(2026, 12, 10), QTime(10, 0), QTimeZone(-3 * 3600)), 1,
                               QStringLiteral("Erro na emissão da nota")),
         "<cMotivo>1</cMotivo>"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.elemento);
        QString erro;
        // On failure f_assina_nfse returns an empty array and fills erro, which is why emptiness
        // is the success check.
        const QByteArray assinado = f_assina_nfse(c.xml, QLatin1String(c.elemento), cert, &erro);
        ASSERT_FALSE(assinado.isEmpty()) << erro.toStdString();
        for (const char* algoritmo :
             {"http://www.w3.org/TR/2001/REC-xml-c14n-20010315", "http://www.w3.org/2000/09/xmldsig#rsa-sha1",
              "http://www.w3.org/2000/09/xmldsig#enveloped-signature",
              "http://www.w3.org/2000/09/xmldsig#sha1", "<X509Certificate>"})
            EXPECT_TRUE(assinado.contains(algoritmo)) << algoritmo;
        const Saida ok = verifica(assinado, QLatin1String(c.elemento));
        EXPECT_EQ(ok.codigo, 0) << ok.texto.toStdString();
        // The snippet must be present in the signed output, otherwise indexOf would return -1 and
        // the tampering would land outside it.
        ASSERT_TRUE(assinado.contains(c.trecho));
        QByteArray trocado = assinado;
        const qsizetype pos = trocado.indexOf(c.trecho) + c.trecho.size() - QByteArray("</x>").size() - 1;
        // One byte is swapped, a '1' for '2' and anything else for '1'. The document therefore
        // always differs from what was signed, and xmlsec1 must reject it.
        trocado[pos] = trocado[pos] == '1' ? '2' : '1';
        EXPECT_NE(verifica(trocado, QLatin1String(c.elemento)).codigo, 0);
    }
}

// O SHA-256 (nfse/assinatura=sha256 no quantara.conf) também se confere.
TEST(AssinaturaNfse, Sha256PelaConfiguracao) {
    ASSERT_GT(servidor().porta, 0);
    // The third field set to true selects SHA-256, so both the signature and digest URIs must
    // switch to the SHA-256 ones.
    const CertificadoA1 cert{servidor().arquivo("cliente.p12"), SENHA, true};
    QString erro;
    const QByteArray assinado =
        f_assina_nfse(dps_teste(1, QStringLiteral("SERVICO")).xml, QStringLiteral("infDPS"), cert, &erro);
    ASSERT_FALSE(assinado.isEmpty()) << erro.toStdString();
    EXPECT_TRUE(assinado.contains("http://www.w3.org/2001/04/xmldsig-more#rsa-sha256"));
    EXPECT_TRUE(assinado.contains("http://www.w3.org/2001/04/xmlenc#sha256"));
    const Saida ok = verifica(assinado, QStringLiteral("infDPS"));
    EXPECT_EQ(ok.codigo, 0) << ok.texto.toStdString();
}

// Each bad input makes signing return empty with a specific message: wrong password, missing file,
// empty path, or an element absent from the DPS. In none of these cases may the message echo the
// password.
TEST(AssinaturaNfse, RecusasSemMostrarASenha) {
    ASSERT_GT(servidor().porta, 0);
    const QByteArray xml = dps_teste(1, QStringLiteral("SERVICO")).xml;
    struct Caso {
        CertificadoA1 cert;
        const char* elemento;
        const char* esperado;
    };
    const Caso casos[] = {
        {{servidor().arquivo("cliente.p12"), QStringLiteral("senha-errada-xyz")}, "infDPS", "não abre"},
        {{servidor().arquivo("nao-existe.p12"), SENHA}, "infDPS", "Não foi possível ler o certificado"},
        {{QString(), SENHA}, "infDPS", "não configurado"},
        {{servidor().arquivo("cliente.p12"), SENHA}, "infNFSe", "ausente"},
    };
    for (const Caso& c : casos) {
        QString erro;
        EXPECT_TRUE(f_assina_nfse(xml, QLatin1String(c.elemento), c.cert, &erro).isEmpty());
        EXPECT_TRUE(erro.contains(QString::fromUtf8(c.esperado))) << erro.toStdString();
        EXPECT_FALSE(erro.contains(c.cert.senha)) << erro.toStdString();
    }
}

TEST(GzipNfse, IdaEVoltaERecusaDoQueNaoEGzip) {
    // Repeating a string with multi-byte UTF-8 characters 500 times gives a sizable, compressible
    // input that also exercises non-ASCII bytes.
    const QByteArray texto = QStringLiteral("<DPS>ação ç</DPS>").toUtf8().repeated(500);
    EXPECT_EQ(f_de_gzip_base64(f_gzip_base64(texto)), texto);
    // Conferido pelo gzip do sistema.
    const Saida s =
        roda(QStringLiteral("bash"), {QStringLiteral("-c"), QStringLiteral("base64 -d | gzip -dc")},
             f_gzip_base64(texto));
    EXPECT_EQ(s.texto.toUtf8(), texto);
    // Three rejection cases: valid base64 that is not gzip, text that is not base64, and a gzip
    // stream truncated to 40 characters. Each must decode to an empty array.
    EXPECT_TRUE(f_de_gzip_base64("bm8gZ3ppcA==").isEmpty());
    EXPECT_TRUE(f_de_gzip_base64("***").isEmpty());
    EXPECT_TRUE(f_de_gzip_base64(f_gzip_base64(texto).left(40)).isEmpty());
}

class EnvioNfse : public BaseNotasTeste {
  protected:
    void SetUp() override {
        BaseNotasTeste::SetUp();
        // If the base setup already failed or skipped, the server check is not run, so the test
        // keeps that result.
        if (HasFatalFailure() || IsSkipped()) return;
        ASSERT_GT(servidor().porta, 0) << "servidor de teste não subiu";
    }
    static MontaDps monta(qint64 n, const QString& descricao) {
        // Returns a DPS builder that ignores the number, environment and timestamp it is given and
        // always yields the fixture DPS for n. The test therefore fixes the Id in advance.
        return [n, descricao](const QString&, int, const QDateTime&) { return dps_teste(n, descricao); };
    }
    static int envios(const QString& id) {
        // Asks the server's /_envios endpoint for its JSON object of send counts by Id. An Id
        // never sent is absent, and toInt() then gives 0.
        ClienteNfse c(servidor().config());
        const RespostaHttp r = c.get(QStringLiteral("/_envios"));
        return QJsonDocument::fromJson(r.corpo).object().value(id).toInt();
    }
    static RegistroNfse registro(const QString& numero) {
        RegistroNfse r;
        // The result of f_le_nfse is ignored, so a note with no record comes back as a default
        // RegistroNfse.
        f_le_nfse(numero, r);
        return r;
    }
};

TEST_P(EnvioNfse, EmissaoRecusaEDemoraGravamASituacaoEEnviamUmaVez) {
    struct Caso {
        const char* descricao;
        bool ok;
        const char* situacao;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"DESENVOLVIMENTO DE SOFTWARE", true, "emitida", "NFS-e emitida, chave "},
        {"SERVICO A REJEITAR", false, "rejeitada", "E0312 - Código de tributação nacional inexistente"},
        // O servidor responde depois da espera do programa: a consulta pelo Id acha a NFS-e.
        {"SERVICO A DEMORAR", true, "emitida", "NFS-e emitida, chave "},
    };
    // Notes 101 to 103 are used, each with a fresh DPS number, because the server remembers every
    // Id it has received.
    int numero = 100;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.descricao);
        const QString nota = QString::number(++numero);
        const qint64 n = proximo_numero();
        const ResultadoNfse r = emite_nfse(nota, servidor().config(), monta(n, QLatin1String(c.descricao)));
        EXPECT_EQ(r.ok, c.ok) << r.mensagem.toStdString();
        EXPECT_TRUE(r.mensagem.startsWith("Nota " + nota + ": ")) << r.mensagem.toStdString();
        EXPECT_TRUE(r.mensagem.contains(QString::fromUtf8(c.mensagem))) << r.mensagem.toStdString();
        const RegistroNfse g = registro(nota);
        EXPECT_EQ(g.situacao, QLatin1String(c.situacao));
        // The saved Id must be the one built for n, showing the record keeps the DPS actually
        // sent.
        EXPECT_EQ(g.id_dps, dps_teste(n, {}).id);
        // Exactly one send per Id, including the delayed case, where the program must find the
        // NFS-e by querying the Id rather than sending again.
        EXPECT_EQ(envios(g.id_dps), 1);
        EXPECT_EQ(verifica(g.dps_xml, QStringLiteral("infDPS")).codigo, 0);
        if (c.ok) {
            EXPECT_EQ(g.chave.size(), 50);
            EXPECT_EQ(r.chave, g.chave);
            EXPECT_FALSE(g.numero_nfse.isEmpty());
            EXPECT_EQ(f_elemento_xml(g.nfse_xml, QStringLiteral("nNFSe")), g.numero_nfse);
            EXPECT_TRUE(g.motivo.isEmpty());
            // Outra emissão da mesma nota não manda nada.
            EXPECT_TRUE(emite_nfse(nota, servidor().config(), monta(proximo_numero(), {})).ok);
            EXPECT_EQ(envios(g.id_dps), 1);
        } else {
            EXPECT_TRUE(g.chave.isEmpty());
            EXPECT_TRUE(g.nfse_xml.isEmpty());
            EXPECT_TRUE(g.motivo.contains(QLatin1String("E0312")));
        }
    }
}

TEST_P(EnvioNfse, SemRespostaFicaPendenteEAProximaConsultaPeloIdAntesDeReenviar) {
    const qint64 n = proximo_numero();
    const QString id = dps_teste(n, {}).id;
    // Servidor fora do ar: nenhuma resposta, tentativas limitadas, a DPS fica pendente.
    ConfigNfse fora = servidor().config();
    // Port 1 on localhost has no listener, so every attempt fails without reaching the server, and
    // the DPS stays pending.
    fora.endereco = QStringLiteral("https://127.0.0.1:1");
    const ResultadoNfse sem = emite_nfse(QStringLiteral("7"), fora, monta(n, QStringLiteral("SERVICO")));
    EXPECT_FALSE(sem.ok);
    EXPECT_TRUE(sem.mensagem.contains(QStringLiteral("sem resposta"))) << sem.mensagem.toStdString();
    EXPECT_TRUE(sem.mensagem.contains(id));
    EXPECT_EQ(registro(QStringLiteral("7")).situacao, situacao_nfse::PENDENTE);
    EXPECT_EQ(envios(id), 0);

    // No ar, a mesma DPS vai (montar outra daria outro Id).
    const ResultadoNfse r = emite_nfse(QStringLiteral("7"), servidor().config(),
                                       monta(proximo_numero(), QStringLiteral("OUTRA")));
    EXPECT_TRUE(r.ok) << r.mensagem.toStdString();
    EXPECT_EQ(registro(QStringLiteral("7")).id_dps, id);
    EXPECT_EQ(envios(id), 1);

    // Resposta perdida depois do envio: volta a pendente; a consulta pelo Id acha a NFS-e.
    const QString chave = registro(QStringLiteral("7")).chave;
    // Simulates a response lost after sending by returning the row to pending without key or XML.
    // The next emission must recover the same key by querying the Id, without a second send.
    comando_sql(QStringLiteral("update tb10_nfse set tb10n_situacao = 'pendente', tb10n_chave = null, "
                               "tb10n_nfse_xml = null where tb10_numero = 7"));
    const ResultadoNfse de_novo = emite_nfse(QStringLiteral("7"), servidor().config(), monta(n, {}));
    EXPECT_TRUE(de_novo.ok) << de_novo.mensagem.toStdString();
    EXPECT_EQ(registro(QStringLiteral("7")).chave, chave);
    EXPECT_EQ(envios(id), 1);
}

TEST_P(EnvioNfse, ServidorRecusaCertificadoDeClienteForaDaAc) {
    ConfigNfse intruso = servidor().config();
    // intruso.p12 is refused by the server during the TLS handshake, which the program reports as
    // "sem resposta". No send is counted, and the note is not emitted.
    intruso.cert.arquivo = servidor().arquivo("intruso.p12");
    const qint64 n = proximo_numero();
    const ResultadoNfse r = emite_nfse(QStringLiteral("8"), intruso, monta(n, QStringLiteral("SERVICO")));
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.mensagem.contains(QStringLiteral("sem resposta"))) << r.mensagem.toStdString();
    EXPECT_FALSE(r.mensagem.contains(SENHA));
    EXPECT_EQ(envios(dps_teste(n, {}).id), 0);
    EXPECT_NE(registro(QStringLiteral("8")).situacao, situacao_nfse::EMITIDA);
}

TEST_P(EnvioNfse, CancelamentoAssinadoValidadoEGravado) {
    const ResultadoNfse e = emite_nfse(QStringLiteral("9"), servidor().config(),
                                       monta(proximo_numero(), QStringLiteral("SERVICO")));
    ASSERT_TRUE(e.ok) << e.mensagem.toStdString();
    // Motivo curto demais: o esquema recusa e nada sai.
    const ResultadoNfse curto =
        cancela_nfse(QStringLiteral("9"), 1, QStringLiteral("curto"), servidor().config(), valida_xmllint);
    EXPECT_FALSE(curto.ok);
    EXPECT_TRUE(curto.mensagem.contains(QStringLiteral("esquema"))) << curto.mensagem.toStdString();
    EXPECT_EQ(registro(QStringLiteral("9")).situacao, situacao_nfse::EMITIDA);

    const ResultadoNfse c =
        cancela_nfse(QStringLiteral("9"), 2, QStringLiteral("Serviço não prestado ao cliente"),
                     servidor().config(), valida_xmllint);
    EXPECT_TRUE(c.ok) << c.mensagem.toStdString();
    const RegistroNfse g = registro(QStringLiteral("9"));
    EXPECT_EQ(g.situacao, situacao_nfse::CANCELADA);
    EXPECT_EQ(g.chave, e.chave);
    // The saved event must carry the reason code passed in, the key returned at emission, and the
    // author CNPJ.
    EXPECT_EQ(f_elemento_xml(g.evento_xml, QStringLiteral("cMotivo")), QStringLiteral("2"));
    EXPECT_EQ(f_elemento_xml(g.evento_xml, QStringLiteral("chNFSe")), e.chave);
    EXPECT_EQ(f_elemento_xml(g.evento_xml, QStringLiteral("CNPJAutor")), QStringLiteral("12345678000199"));
    EXPECT_FALSE(g.cancelada_em.isEmpty());
    // Cancelada não se emite nem se cancela de novo.
    EXPECT_FALSE(emite_nfse(QStringLiteral("9"), servidor().config(), monta(proximo_numero(), {})).ok);
    EXPECT_FALSE(cancela_nfse(QStringLiteral("9"), 2, QStringLiteral("Serviço não prestado ao cliente"),
                              servidor().config(), valida_xmllint)
                     .ok);
}

TEST_P(EnvioNfse, NotasDoMesSemNfseEmitida) {
    conta(1, 1, 100000);
    // Notes 21 to 24 fall in December 2026 (note 21 is dated 11/12/2026), while note 25 is in
    // January 2027 and outside the month queried.
    for (int n : {21, 22, 23, 24})
        nota(n, QStringLiteral("%1/12/2026").arg(n - 10), QStringLiteral("1.000,00"),
             QStringLiteral("1.000,00"), 1, QStringLiteral("1"), QStringLiteral("10/12/2026"), n);
    nota(25, QStringLiteral("02/01/2027"), QStringLiteral("1,00"), QStringLiteral("1,00"), 1,
         QStringLiteral("1"), QStringLiteral("10/01/2027"), 25);
    RegistroNfse r;
    r.situacao = situacao_nfse::EMITIDA;
    ASSERT_EQ(grava_nfse(QStringLiteral("21"), r), QString());
    r.situacao = situacao_nfse::CANCELADA;
    ASSERT_EQ(grava_nfse(QStringLiteral("22"), r), QString());
    r.situacao = situacao_nfse::REJEITADA;
    ASSERT_EQ(grava_nfse(QStringLiteral("23"), r), QString());
    QString erro;
    // Emitted (21) and cancelled (22) notes are excluded. Rejected (23) and never-recorded (24)
    // notes are returned, in that order.
    EXPECT_EQ(f_notas_sem_nfse(12, 2026, &erro), (QStringList{QStringLiteral("23"), QStringLiteral("24")}));
    EXPECT_EQ(erro, QString());
}

TEST_P(EnvioNfse, TelaMostraASituacaoPerguntaAntesDeCancelarERecusaSemDps) {
    conta(1, 1, 100000);
    nota(5, QStringLiteral("10/12/2026"), QStringLiteral("1.000,00"), QStringLiteral("1.000,00"), 1,
         QStringLiteral("1"), QStringLiteral("10/12/2026"), 1);
    FINNotatpa t;
    // Types the note number, clicks load and returns the NFS-e status label, so each call reflects
    // the record as it is at that moment.
    auto carrega = [&t] {
        acha<QLineEdit>(t, "txt_nota")->setText(QStringLiteral("5"));
        clica(t, "cmd_carregar");
        return acha<QLabel>(t, "lab_nfse")->text();
    };
    EXPECT_EQ(carrega(), QStringLiteral("NFS-e: não enviada"));
    // Sem DPS montada (ou sem certificado) a emissão é um erro e nada fica gravado.
    dialogo_->limpa();
    // No DPS can be built here, so emission must show an error dialog prefixed with the note
    // number and record no emitted NFS-e.
    clica(t, "cmd_emitir_nfse");
    ASSERT_FALSE(dialogo_->chamadas.isEmpty());
    EXPECT_EQ(dialogo_->chamadas.last().icone, Icone::Erro);
    EXPECT_TRUE(dialogo_->ultimo_texto().startsWith(QStringLiteral("Nota 5: ")))
        << dialogo_->ultimo_texto().toStdString();
    EXPECT_EQ(conta_sql(QStringLiteral("select count(*) from tb10_nfse where tb10n_situacao = 'emitida'")),
              0);

    RegistroNfse r;
    r.situacao = situacao_nfse::EMITIDA;
    r.chave = QString(50, QLatin1Char('3'));
    // The record is written directly, without the server, only to drive what the screen displays.
    ASSERT_EQ(grava_nfse(QStringLiteral("5"), r), QString());
    EXPECT_EQ(carrega(), QStringLiteral("NFS-e: emitida - chave ") + r.chave);
    // "Não" na pergunta: nada muda e nada mais é pedido.
    dialogo_->limpa();
    // The queued "No" answers the confirmation. Exactly one dialog call, the question showing the
    // key, proves nothing further was asked or sent.
    dialogo_->respostas << Resposta::Nao;
    clica(t, "cmd_cancelar_nfse");
    ASSERT_EQ(dialogo_->chamadas.size(), 1);
    EXPECT_TRUE(dialogo_->chamadas[0].texto.contains(r.chave));
    EXPECT_EQ(registro(QStringLiteral("5")).situacao, situacao_nfse::EMITIDA);

    r.situacao = situacao_nfse::REJEITADA;
    r.chave.clear();
    r.motivo = QStringLiteral("E0312 - Código inexistente");
    ASSERT_EQ(grava_nfse(QStringLiteral("5"), r), QString());
    EXPECT_EQ(carrega(), QStringLiteral("NFS-e: rejeitada: E0312 - Código inexistente"));
}

TEST_P(EnvioNfse, LinhaDeComandoSaidas) {
    // Prepared before starting the program in a child process.
    grava_ini_da_base();
    struct Caso {
        QStringList argumentos;
        int saida;
        const char* erro;
    };
    // Exit code 2 marks usage errors: a missing or non-numeric note, an extra flag, month 13, or
    // --danfse without --pdf. Exit code 1 marks a valid command that fails for that note.
    const Caso casos[] = {
        {{"--nfse"}, 2, "Uso: quantara --nfse"},
        {{"--nfse", "12", "--empresa"}, 2, "Uso: quantara --nfse"},
        {{"--nfse", "abc"}, 2, "Uso: quantara --nfse"},
        {{"--nfse-mes", "13/2026"}, 2, "Uso: quantara --nfse-mes"},
        {{"--danfse", "12"}, 2, "Uso: quantara --danfse"},
        {{"--danfse", "12", "--pdf", pasta() + "d.pdf"}, 1, "Nota 12: sem NFS-e emitida (não enviada)"},
        {{"--nfse", "12"}, 1, "Nota 12: "},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.argumentos.join(' ').toStdString());
        auto p = inicia_programa(c.argumentos);
        ASSERT_TRUE(p->waitForFinished(60000));
        EXPECT_EQ(p->exitCode(), c.saida);
        const QString erro = QString::fromUtf8(p->readAllStandardError());
        EXPECT_TRUE(erro.contains(QString::fromUtf8(c.erro))) << erro.toStdString();
    }
    // The failed --danfse run must not leave a PDF behind.
    EXPECT_FALSE(QFile::exists(pasta() + "d.pdf"));
}

TEST_P(EnvioNfse, EmailAoTomadorComODanfseEOXml) {
    SorvedouroSmtp sorvedouro;
    QString motivo;
    // Skips when the local SMTP sink cannot start, instead of failing on the environment.
    if (!sorvedouro.inicia(&motivo)) GTEST_SKIP() << motivo.toStdString();
    ConfigEmail config;
    config.remetente = QStringLiteral("notas@empresa.com.br");
    config.descricao = QStringLiteral("Empresa");
    config.servidor.servidor = QStringLiteral("127.0.0.1");
    config.servidor.porta = sorvedouro.porta();
    cliente(ClienteNfTeste{});
    conta(1, 1, 100000);
    nota(31, QStringLiteral("10/12/2026"), QStringLiteral("1.000,00"), QStringLiteral("1.000,00"), 1,
         QStringLiteral("1"), QStringLiteral("10/12/2026"), 1);
    RegistroNfse r;
    r.situacao = situacao_nfse::EMITIDA;
    r.chave = QString(50, QLatin1Char('7'));
    r.numero_nfse = QStringLiteral("42");
    // Minimal NFS-e XML and PDF bytes are enough, since the test only checks they arrive unchanged
    // as attachments.
    r.nfse_xml = "<NFSe><infNFSe><nNFSe>42</nNFSe></infNFSe></NFSe>";
    ASSERT_EQ(grava_nfse(QStringLiteral("31"), r), QString());
    const QByteArray pdf = "%PDF-1.4 teste";

    // Sem e-mail no cadastro: nada sai.
    const ResultadoEmailNfse sem = envia_nfse_por_email(QStringLiteral("31"), pdf, config);
    EXPECT_TRUE(sem.sem_email);
    EXPECT_FALSE(sem.enviado);

    comando_sql(QStringLiteral("update tb_cliente set tb_cliente_email = 'tomador@cliente.com.br' where "
                               "tb_cliente_codigo = 1"));
    const ResultadoEmailNfse com = envia_nfse_por_email(QStringLiteral("31"), pdf, config);
    EXPECT_TRUE(com.enviado) << com.texto.toStdString();
    EXPECT_EQ(com.texto, QStringLiteral("Nota 31: NFS-e enviada a tomador@cliente.com.br"));
    const auto mensagens = sorvedouro.mensagens();
    ASSERT_EQ(mensagens.size(), 1);
    // The sink returns attachment data in base64. Decoding it must give back the exact PDF and XML
    // bytes, named after the key.
    const QJsonArray anexos = mensagens[0].value("anexos").toArray();
    ASSERT_EQ(anexos.size(), 2);
    EXPECT_EQ(anexos[0].toObject().value("nome").toString(), "DANFSe-" + r.chave + ".pdf");
    EXPECT_EQ(QByteArray::fromBase64(anexos[0].toObject().value("dados").toString().toLatin1()), pdf);
    EXPECT_EQ(anexos[1].toObject().value("nome").toString(), "NFSe-" + r.chave + ".xml");
    EXPECT_EQ(QByteArray::fromBase64(anexos[1].toObject().value("dados").toString().toLatin1()), r.nfse_xml);
    EXPECT_TRUE(mensagens[0].value("corpo").toString().contains(r.chave));
}

// De ponta a ponta: a DPS montada da nota (sem DPS de teste) vai assinada ao servidor, que a
// valida contra o XSD e confere a assinatura, e volta emitida.
TEST_P(EnvioNfse, DpsMontadaDaNotaVaiAssinadaEVoltaEmitida) {
    // Company data is filled in so f_monta_dps can build a real DPS from the note, with no fixture
    // involved.
    comando_sql("update tb01_empresa set tb01_cnpj = '11444777000161', tb01_municipio = 'Campinas', "
                "tb01_estado = 'SP', tb01_insc_municipal = '12345', tb01_simples = '1', "
                "tb01_ctribnac = '010101' where tb01_codigo = 1");
    ClienteNfTeste c;
    c.nome = QStringLiteral("Alfa Sistemas");
    c.municipio = QStringLiteral("São Paulo");
    cliente(c);
    comando_sql(QStringLiteral("update tb_cliente set tb_cliente_bairro = 'Centro'"));
    conta(10, 1, 200000);
    nota(41, QStringLiteral("10/12/2026"), QStringLiteral("2.000,00"), QStringLiteral("2.000,00"), 10);
    comando_sql(QStringLiteral("update tb10_nota set tb10_linha1 = 'DESENVOLVIMENTO DE SOFTWARE' where "
                               "tb10_numero = 41"));
    // O servidor conta os envios por Id durante todo o processo (as duas bases dão o mesmo Id).
    const QString id = f_monta_dps(QStringLiteral("41"), 2, QDateTime::currentDateTime()).id;
    const int antes = envios(id);
    const ResultadoNfse r = emite_nfse(QStringLiteral("41"), servidor().config());
    ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
    const RegistroNfse g = registro(QStringLiteral("41"));
    EXPECT_EQ(g.situacao, situacao_nfse::EMITIDA);
    EXPECT_EQ(g.chave.size(), 50);
    EXPECT_EQ(g.id_dps, id);
    EXPECT_EQ(envios(g.id_dps), antes + 1);
    EXPECT_EQ(g.id_dps.size(), 45);
    // The Id is 45 characters and its prefix changes with the company's CNPJ set above.
    EXPECT_TRUE(g.id_dps.startsWith(QStringLiteral("DPS3509502211444777000161")));
    EXPECT_EQ(verifica(g.dps_xml, QStringLiteral("infDPS")).codigo, 0);
}

// TEST_P cases run only once instantiated, and this line supplies the parameters for every
// EnvioNfse test.
INSTANCIA_DIALETOS(EnvioNfse);
} // namespace
