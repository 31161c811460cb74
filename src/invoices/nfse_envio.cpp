/*
 * Talks to the national NFS-e REST API over HTTPS with the A1 certificate as client certificate,
 * to issue a note's NFS-e from a signed DPS, look a DPS up by its Id and cancel an issued NFS-e
 * through an event. emite_nfse and cancela_nfse read the note's stored record, build and sign the
 * XML, and send it through a ClienteNfse. ClienteNfse keeps one libcurl handle for all requests of
 * a call. The record is the only state that survives between calls: a DPS is stored as pending
 * before it is sent. After any answer that does not settle its fate, the stored DPS is looked up
 * by Id before it is sent again, so a lost reply never produces a second DPS for the same note.
 */
#include "invoices/nfse_envio.h"

#include "base/configuracao.h"
#include "base/relogio.h"
#include "invoices/nfse_dados.h"
#include "tools/libcurl_tardia.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <zlib.h>

namespace {
// Goes into verAplic of the cancellation request, cut to its first 20 characters there.
const char* const VERSAO_APLICATIVO = "QUANTARA " QUANTARA_VERSAO;

// libcurl write callback: appends each chunk to the QByteArray given as WRITEDATA. Returning the
// full size tells libcurl that everything was taken; a smaller value would abort the transfer.
size_t recebe(char* dados, size_t tamanho, size_t n, void* p) {
    static_cast<QByteArray*>(p)->append(dados, static_cast<qsizetype>(tamanho * n));
    return tamanho * n;
}

// "AAAA-MM-DDThh:mm:ss-03:00": o padrão pede o deslocamento sempre escrito (nunca "Z").
QString texto_hora(const QDateTime& dh) {
    // Offset in seconds from UTC. For example, -10800 gives the sign '-', then 10800 / 3600 = 3
    // hours and 10800 % 3600 / 60 = 0 minutes, which is "-03:00".
    const int d = dh.offsetFromUtc();
    return dh.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) +
           (d < 0 ? QLatin1Char('-') : QLatin1Char('+')) +
           QStringLiteral("%1:%2")
               .arg(qAbs(d) / 3600, 2, 10, QLatin1Char('0'))
               .arg(qAbs(d) % 3600 / 60, 2, 10, QLatin1Char('0'));
}

// An empty object when the body is not a JSON object, so every later campo() lookup on it comes
// back undefined rather than failing.
QJsonObject json_de(const RespostaHttp& r) {
    return QJsonDocument::fromJson(r.corpo).object();
}

// Campo do JSON sem olhar maiúsculas (a API escreve "Codigo" numa rota e "codigo" noutra).
QJsonValue campo(const QJsonObject& o, const QString& nome) {
    // The first key that matches, in the object's key order; undefined when none matches.
    for (auto i = o.begin(); i != o.end(); ++i)
        if (i.key().compare(nome, Qt::CaseInsensitive) == 0) return i.value();
    return {};
}

// "E0001 - descrição (complemento)" de cada erro da resposta, um por linha.
QString motivos(const RespostaHttp& r) {
    const QJsonObject o = json_de(r);
    QStringList linhas;
    // Both "erros" and "erro" are read, and each may hold an array or a single object. A missing
    // field becomes a one-element array with an undefined value, which the isObject check then
    // skips.
    for (const char* lista : {"erros", "erro"}) {
        const QJsonValue v = campo(o, QLatin1String(lista));
        const QJsonArray a = v.isArray() ? v.toArray() : QJsonArray{v};
        for (const QJsonValue& e : a) {
            if (!e.isObject()) continue;
            const QJsonObject eo = e.toObject();
            QString l = campo(eo, QStringLiteral("codigo")).toVariant().toString() + QStringLiteral(" - ") +
                        campo(eo, QStringLiteral("descricao")).toString();
            const QString comp = campo(eo, QStringLiteral("complemento")).toString();
            if (!comp.isEmpty()) l += " (" + comp + ")";
            linhas << l.simplified();
        }
    }
    // When no error object was found, the HTTP status and up to 300 bytes of the body, with
    // whitespace collapsed, become the only line.
    if (linhas.isEmpty())
        linhas << QStringLiteral("HTTP %1: %2")
                      .arg(r.status)
                      .arg(QString::fromUtf8(r.corpo.left(300)).simplified());
    return linhas.join(QLatin1Char('\n'));
}

// What a successful answer or DPS lookup carries: the access key, the processing time as sent by
// the API, and the decoded NFS-e XML.
struct NfseRecebida {
    QString chave, processada_em;
    QByteArray xml;
};

// Achada: the DPS produced an NFS-e and it was fetched. NaoAchada: a 404, or a 200 with no access
// key. SemResposta: anything else, so whether the DPS was processed is still unknown.
enum class Consulta { Achada, NaoAchada, SemResposta };

// Pergunta ao sistema nacional se a DPS já gerou uma NFS-e; quando sim, traz a NFS-e.
Consulta consulta_dps(ClienteNfse& cliente, const QString& id, NfseRecebida& nfse, QString* falha) {
    // falha must point to a string: on SemResposta it gets the curl error when the status is 0,
    // and the API's error lines otherwise.
    const RespostaHttp r = cliente.get(QStringLiteral("/dps/") + id);
    if (r.status == 404) return Consulta::NaoAchada;
    if (r.status != 200) {
        *falha = r.status == 0 ? r.falha : motivos(r);
        return Consulta::SemResposta;
    }
    nfse.chave = campo(json_de(r), QStringLiteral("chaveAcesso")).toString();
    if (nfse.chave.isEmpty()) return Consulta::NaoAchada;
    // A second request fetches the NFS-e itself. Finding the key is not enough to return Achada;
    // the XML must also decode to something non-empty.
    const RespostaHttp n = cliente.get(QStringLiteral("/nfse/") + nfse.chave);
    const QJsonObject o = json_de(n);
    nfse.xml = f_de_gzip_base64(campo(o, QStringLiteral("nfseXmlGZipB64")).toString().toLatin1());
    nfse.processada_em = campo(o, QStringLiteral("dataHoraProcessamento")).toString();
    if (n.status != 200 || nfse.xml.isEmpty()) {
        *falha = n.status == 0 ? n.falha : motivos(n);
        return Consulta::SemResposta;
    }
    return Consulta::Achada;
}

// Builds a result with ok left false and the message "Nota <numero>: <motivo>". Newlines become ";
// " so the message stays on one line.
ResultadoNfse falha(const QString& numero, const QString& motivo) {
    ResultadoNfse r;
    r.mensagem = QStringLiteral("Nota ") + numero + ": " + QString(motivo).replace(QLatin1Char('\n'), "; ");
    return r;
}

// reg is a copy. It is marked as issued, the note number is taken from the first nNFSe element of
// the returned XML, and any earlier reason is cleared before it is stored. If storing fails, the
// message still carries the key, since the NFS-e exists on the server. On success nova is set,
// telling callers that the NFS-e was issued by this call.
ResultadoNfse grava_emitida(const QString& numero, RegistroNfse reg, const NfseRecebida& n) {
    reg.situacao = situacao_nfse::EMITIDA;
    reg.chave = n.chave;
    reg.nfse_xml = n.xml;
    reg.numero_nfse = f_elemento_xml(n.xml, QStringLiteral("nNFSe"));
    reg.processada_em = n.processada_em;
    reg.motivo.clear();
    if (const QString e = grava_nfse(numero, reg); !e.isEmpty())
        return falha(numero, QStringLiteral("NFS-e emitida (chave ") + n.chave +
                                 QStringLiteral(") mas não gravada: ") + e);
    ResultadoNfse r;
    r.ok = true;
    r.nova = true;
    r.chave = n.chave;
    r.mensagem = QStringLiteral("Nota ") + numero + QStringLiteral(": NFS-e emitida, chave ") + n.chave;
    return r;
}

// Envia a DPS assinada já gravada como pendente; tentativas limitadas, cada uma depois de uma
// falta de resposta precedida da consulta pelo Id.
ResultadoNfse envia_pendente(const QString& numero, const RegistroNfse& reg, const ConfigNfse& config,
                             ClienteNfse& cliente) {
    QJsonObject corpo;
    // The JSON body is built once and the same bytes are posted on every attempt, so the DPS Id
    // never changes between retries.
    corpo[QStringLiteral("dpsXmlGZipB64")] = QString::fromLatin1(f_gzip_base64(reg.dps_xml));
    const QByteArray json = QJsonDocument(corpo).toJson(QJsonDocument::Compact);
    QString ultima_falha;
    // At least one attempt even when tentativas is zero or negative. f_config_nfse caps the
    // setting at 10. Nothing here waits between attempts.
    for (int tentativa = 1; tentativa <= std::max(1, config.tentativas); ++tentativa) {
        const RespostaHttp r = cliente.post(QStringLiteral("/nfse"), json);
        // Any status from 1 to 499 counts as a final answer from the server and ends the loop on
        // every path below. Status 0 (no connection) and 5xx fall through to a lookup and a retry.
        if (r.status > 0 && r.status < 500) {
            const QJsonObject o = json_de(r);
            NfseRecebida n;
            n.chave = campo(o, QStringLiteral("chaveAcesso")).toString();
            n.xml = f_de_gzip_base64(campo(o, QStringLiteral("nfseXmlGZipB64")).toString().toLatin1());
            n.processada_em = campo(o, QStringLiteral("dataHoraProcessamento")).toString();
            // Success needs a 2xx status together with both a key and a decodable XML. A 2xx
            // without them is treated like a refusal.
            if (r.status < 300 && !n.chave.isEmpty() && !n.xml.isEmpty())
                return grava_emitida(numero, reg, n);
            // Uma recusa pode ser a DPS já recebida antes (mesmo Id): vale a NFS-e que ela gerou.
            QString erro_consulta;
            // Only a lookup that answers NaoAchada lets the refusal be stored as a rejection. A
            // rejected record is not resent as pending: the next emite_nfse builds a new DPS.
            const Consulta c = consulta_dps(cliente, reg.id_dps, n, &erro_consulta);
            if (c == Consulta::Achada) return grava_emitida(numero, reg, n);
            // Sem saber se a DPS já gerou NFS-e, ela fica pendente: uma DPS nova poderia duplicar a nota.
            if (c == Consulta::SemResposta)
                return falha(numero, QStringLiteral("recusada (") + motivos(r) +
                                         QStringLiteral(") e a consulta da DPS não respondeu (") +
                                         erro_consulta + QStringLiteral("); a DPS ") + reg.id_dps +
                                         QStringLiteral(" será consultada antes de um novo envio"));
            // The rejected record keeps the DPS and its Id, and adds the error lines and the
            // server's processing time.
            RegistroNfse rej = reg;
            rej.situacao = situacao_nfse::REJEITADA;
            rej.motivo = motivos(r);
            rej.processada_em = campo(o, QStringLiteral("dataHoraProcessamento")).toString();
            if (const QString e = grava_nfse(numero, rej); !e.isEmpty())
                return falha(numero, QStringLiteral("rejeitada; a recusa não foi gravada: ") + e);
            return falha(numero, QStringLiteral("rejeitada: ") + rej.motivo);
        }
        // The error is kept so the final message can report it. A lookup that also fails replaces
        // it with the lookup's own error.
        ultima_falha = r.status == 0 ? r.falha : motivos(r);
        NfseRecebida n;
        QString erro_consulta;
        const Consulta c = consulta_dps(cliente, reg.id_dps, n, &erro_consulta);
        if (c == Consulta::Achada) return grava_emitida(numero, reg, n);
        if (c == Consulta::SemResposta) ultima_falha = erro_consulta;
    }
    return falha(numero, QStringLiteral("sem resposta do sistema nacional (") + ultima_falha +
                             QStringLiteral("); a DPS ") + reg.id_dps +
                             QStringLiteral(" será consultada antes de um novo envio"));
}
} // namespace

// Ambiente 1 selects the production address; any other value selects the restricted-production
// address.
QString f_endereco_padrao_nfse(int ambiente) {
    return ambiente == 1 ? QStringLiteral("https://sefin.nfse.gov.br/SefinNacional")
                         : QStringLiteral("https://sefin.producaorestrita.nfse.gov.br/SefinNacional");
}

ConfigNfse f_config_nfse() {
    ConfigNfse c;
    // Trimmed and lower-cased, so "Produção", "producao" and "1" all select 1. Anything else,
    // including an empty setting, selects 2.
    const QString amb = f_configuracao(QStringLiteral("nfse/ambiente")).trimmed().toLower();
    c.ambiente =
        (amb == QStringLiteral("produção") || amb == QLatin1String("producao") || amb == QLatin1String("1"))
            ? 1
            : 2;
    c.endereco = f_configuracao(QStringLiteral("nfse/endereco")).trimmed();
    if (c.endereco.isEmpty()) c.endereco = f_endereco_padrao_nfse(c.ambiente);
    // Trailing slashes are stripped because every route starts with "/"; with them, the URL would
    // contain "//".
    while (c.endereco.endsWith(QLatin1Char('/')))
        c.endereco.chop(1);
    c.ca = f_configuracao(QStringLiteral("nfse/ca")).trimmed();
    // toInt gives 0 for a missing or non-numeric value, so only positive numbers replace the
    // struct defaults. Retries are capped at 10.
    if (const int s = f_configuracao(QStringLiteral("nfse/espera_segundos")).toInt(); s > 0) c.espera_s = s;
    if (const int t = f_configuracao(QStringLiteral("nfse/tentativas")).toInt(); t > 0)
        c.tentativas = qMin(t, 10);
    c.cert = f_certificado_configurado();
    return c;
}

QByteArray f_gzip_base64(const QByteArray& dados) {
    z_stream z{};
    // A windowBits of 15 + 16 makes zlib write a gzip header and trailer instead of the zlib
    // wrapper.
    if (deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK) return {};
    // The buffer is sized from deflateBound plus margin, so a single deflate call with Z_FINISH
    // should finish the stream. If it does not reach Z_STREAM_END, the result is empty rather than
    // a cut-off gzip.
    QByteArray saida(static_cast<qsizetype>(deflateBound(&z, static_cast<uLong>(dados.size()))) + 32, '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(dados.constData()));
    z.avail_in = static_cast<uInt>(dados.size());
    z.next_out = reinterpret_cast<Bytef*>(saida.data());
    z.avail_out = static_cast<uInt>(saida.size());
    const int r = deflate(&z, Z_FINISH);
    saida.resize(static_cast<qsizetype>(z.total_out));
    deflateEnd(&z);
    return r == Z_STREAM_END ? saida.toBase64() : QByteArray();
}

QByteArray f_de_gzip_base64(const QByteArray& texto) {
    // Any invalid base64 character aborts decoding. An empty decode is also rejected, so the
    // result can only be non-empty when real gzip data was inflated.
    const auto dec = QByteArray::fromBase64Encoding(texto.trimmed(), QByteArray::AbortOnBase64DecodingErrors);
    if (!dec || dec.decoded.isEmpty()) return {};
    z_stream z{};
    if (inflateInit2(&z, 15 + 16) != Z_OK) return {};
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(dec.decoded.constData()));
    z.avail_in = static_cast<uInt>(dec.decoded.size());
    QByteArray saida;
    char bloco[16384];
    int r = Z_OK;
    // Inflates in 16 KiB blocks, appending each block's output, until the stream ends or an error
    // stops the loop.
    while (r == Z_OK) {
        z.next_out = reinterpret_cast<Bytef*>(bloco);
        z.avail_out = sizeof bloco;
        r = inflate(&z, Z_NO_FLUSH);
        if (r == Z_OK || r == Z_STREAM_END)
            saida.append(bloco, static_cast<qsizetype>(sizeof bloco - z.avail_out));
        if (r == Z_OK && z.avail_in == 0 && z.avail_out != 0) r = Z_DATA_ERROR; // gzip cortado
    }
    inflateEnd(&z);
    // Only a complete stream returns data. Bytes after the end of the gzip stream are ignored,
    // because the loop stops at Z_STREAM_END.
    return r == Z_STREAM_END ? saida : QByteArray();
}

// l.name() is the local name, so the namespace prefix does not matter. A parse error makes atEnd()
// true, which gives "" just as a missing element does.
QString f_elemento_xml(const QByteArray& xml, const QString& nome) {
    QXmlStreamReader l(xml);
    while (!l.atEnd())
        if (l.readNext() == QXmlStreamReader::StartElement && l.name() == nome)
            return l.readElementText(QXmlStreamReader::SkipChildElements).trimmed();
    return {};
}

// Owns the easy handle and frees it with the same dynamically loaded libcurl that created it.
struct ClienteNfse::Curl {
    CURL* h = nullptr;
    ~Curl() {
        if (h) libcurl()->easy_cleanup(h);
    }
};

ClienteNfse::ClienteNfse(ConfigNfse config) : config_(std::move(config)), curl_(std::make_unique<Curl>()) {
    // Without libcurl the handle stays null, and every request then returns status 0 with "libcurl
    // indisponível".
    if (const Libcurl* l = libcurl()) curl_->h = l->easy_init();
}

ClienteNfse::~ClienteNfse() = default;

RespostaHttp ClienteNfse::get(const QString& rota) {
    return pede(rota, nullptr);
}

RespostaHttp ClienteNfse::post(const QString& rota, const QByteArray& json) {
    return pede(rota, &json);
}

RespostaHttp ClienteNfse::pede(const QString& rota, const QByteArray* json) {
    RespostaHttp r;
    if (!curl_->h) {
        r.falha = QStringLiteral("libcurl indisponível");
        return r;
    }
    const Libcurl& lib = *libcurl();
    CURL* h = curl_->h;
    // Resetting first drops every option left by the previous request, including pointers to that
    // call's locals, such as the error buffer and the body. libcurl's reset keeps open
    // connections, so the TLS session can be reused.
    lib.easy_reset(h);
    // The route is percent-encoded with '/' kept, so "/nfse/<chave>/eventos" reaches the server
    // unchanged.
    const QByteArray url = config_.endereco.toUtf8() + QUrl::toPercentEncoding(rota, "/");
    const QByteArray cert = QFile::encodeName(config_.cert.arquivo);
    const QByteArray senha = config_.cert.senha.toUtf8();
    const QByteArray ca = QFile::encodeName(config_.ca);
    char erro_curl[CURL_ERROR_SIZE] = {};
    curl_slist* cabecalhos = lib.slist_append(nullptr, "Accept: application/json");
    if (json) cabecalhos = lib.slist_append(cabecalhos, "Content-Type: application/json");
    lib.easy_setopt(h, CURLOPT_URL, url.constData());
    // Only HTTPS is allowed. The certificate is read as a PKCS#12 file unlocked with the
    // configured password.
    lib.easy_setopt(h, CURLOPT_PROTOCOLS_STR, "https");
    lib.easy_setopt(h, CURLOPT_HTTPHEADER, cabecalhos);
    lib.easy_setopt(h, CURLOPT_SSLCERT, cert.constData());
    lib.easy_setopt(h, CURLOPT_SSLCERTTYPE, "P12");
    lib.easy_setopt(h, CURLOPT_KEYPASSWD, senha.constData());
    // With no CA file set, libcurl's default CA store checks the server.
    if (!ca.isEmpty()) lib.easy_setopt(h, CURLOPT_CAINFO, ca.constData());
    lib.easy_setopt(h, CURLOPT_TIMEOUT, static_cast<long>(config_.espera_s));
    // The connect phase gets at most 15 seconds, even when the whole request may take longer.
    lib.easy_setopt(h, CURLOPT_CONNECTTIMEOUT, static_cast<long>(qMin(config_.espera_s, 15)));
    lib.easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    lib.easy_setopt(h, CURLOPT_ERRORBUFFER, erro_curl);
    lib.easy_setopt(h, CURLOPT_WRITEFUNCTION, recebe);
    lib.easy_setopt(h, CURLOPT_WRITEDATA, &r.corpo);
    if (json) {
        lib.easy_setopt(h, CURLOPT_POST, 1L);
        lib.easy_setopt(h, CURLOPT_POSTFIELDS, json->constData());
        lib.easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(json->size()));
    }
    const CURLcode c = lib.easy_perform(h);
    // The header list is freed only after the request. The password option is then cleared so the
    // handle does not keep it until the next request.
    lib.slist_free_all(cabecalhos);
    lib.easy_setopt(h, CURLOPT_KEYPASSWD, nullptr);
    if (c != CURLE_OK) {
        // Any partial body is dropped on failure, so callers see status 0, an empty body and the
        // reason in falha.
        r.corpo.clear();
        r.falha = erro_curl[0] ? QString::fromUtf8(erro_curl) : QString::fromUtf8(lib.easy_strerror(c));
        return r;
    }
    long status = 0;
    lib.easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
    r.status = static_cast<int>(status);
    return r;
}

ResultadoNfse emite_nfse(const QString& numero, const ConfigNfse& config, const MontaDps& monta) {
    RegistroNfse reg;
    QString erro;
    // A read error stops the call before anything is sent. A note with no record reaches the
    // build-a-new-DPS branch as long as f_le_nfse reports no error.
    f_le_nfse(numero, reg, &erro);
    if (!erro.isEmpty()) return falha(numero, erro);
    if (reg.situacao == situacao_nfse::EMITIDA) {
        ResultadoNfse r;
        r.ok = true;
        r.chave = reg.chave;
        // nova stays false, so callers treat the NFS-e as already delivered.
        r.mensagem =
            QStringLiteral("Nota ") + numero + QStringLiteral(": NFS-e já emitida, chave ") + reg.chave;
        return r;
    }
    if (reg.situacao == situacao_nfse::CANCELADA)
        return falha(numero, QStringLiteral("a NFS-e desta nota foi cancelada (chave ") + reg.chave + ")");
    ClienteNfse cliente(config);
    // Only a pending record that holds a signed DPS is resent. Rejected and empty records go on to
    // build a new DPS.
    if (reg.situacao == situacao_nfse::PENDENTE && !reg.dps_xml.isEmpty()) {
        // Enviada antes sem resposta: a mesma DPS (mesmo Id), depois de perguntar por ela.
        NfseRecebida n;
        QString erro_consulta;
        const Consulta c = consulta_dps(cliente, reg.id_dps, n, &erro_consulta);
        if (c == Consulta::Achada) return grava_emitida(numero, reg, n);
        // The lookup did not answer, so nothing is sent and the record stays pending for the next
        // call.
        if (c == Consulta::SemResposta)
            return falha(numero, QStringLiteral("sem resposta do sistema nacional (") + erro_consulta +
                                     QStringLiteral("); a DPS ") + reg.id_dps +
                                     QStringLiteral(" será consultada antes de um novo envio"));
        return envia_pendente(numero, reg, config, cliente);
    }
    const QDateTime agora = f_agora();
    // The same time stamp goes into the DPS and into enviada_em.
    const DpsMontada dps = monta(numero, config.ambiente, agora);
    if (!dps.ok()) return falha(numero, dps.erro);
    const QByteArray assinada = f_assina_nfse(dps.xml, QStringLiteral("infDPS"), config.cert, &erro);
    if (assinada.isEmpty()) return falha(numero, erro);
    RegistroNfse nova;
    nova.situacao = situacao_nfse::PENDENTE;
    nova.id_dps = dps.id;
    nova.ambiente = config.ambiente;
    nova.enviada_em = texto_hora(agora);
    nova.dps_xml = assinada;
    // The DPS is stored as pending before the first send. If this write fails, nothing has gone
    // out and the next call starts over.
    if (const QString e = grava_nfse(numero, nova); !e.isEmpty())
        return falha(numero, QStringLiteral("a DPS não foi gravada, nada foi enviado: ") + e);
    return envia_pendente(numero, nova, config, cliente);
}

QByteArray f_pedido_cancelamento(const QString& chave, const QString& cnpj_cpf_autor, int ambiente,
                                 const QDateTime& quando, int codigo, const QString& motivo) {
    QByteArray x;
    QXmlStreamWriter w(&x);
    w.writeStartDocument();
    w.writeDefaultNamespace(QStringLiteral("http://www.sped.fazenda.gov.br/nfse"));
    w.writeStartElement(QStringLiteral("pedRegEvento"));
    w.writeAttribute(QStringLiteral("versao"), QStringLiteral("1.01"));
    w.writeStartElement(QStringLiteral("infPedReg"));
    // The Id joins the prefix "PRE", the NFS-e key and the event code of element e101101.
    w.writeAttribute(QStringLiteral("Id"), QStringLiteral("PRE") + chave + QStringLiteral("101101"));
    w.writeTextElement(QStringLiteral("tpAmb"), QString::number(ambiente));
    w.writeTextElement(QStringLiteral("verAplic"), QString::fromLatin1(VERSAO_APLICATIVO).left(20));
    w.writeTextElement(QStringLiteral("dhEvento"), texto_hora(quando));
    // An 11-character identifier is written as CPFAutor; any other length is written as CNPJAutor.
    w.writeTextElement(cnpj_cpf_autor.size() == 11 ? QStringLiteral("CPFAutor") : QStringLiteral("CNPJAutor"),
                       cnpj_cpf_autor);
    w.writeTextElement(QStringLiteral("chNFSe"), chave);
    w.writeStartElement(QStringLiteral("e101101"));
    w.writeTextElement(QStringLiteral("xDesc"), QStringLiteral("Cancelamento de NFS-e"));
    w.writeTextElement(QStringLiteral("cMotivo"), QString::number(codigo));
    w.writeTextElement(QStringLiteral("xMotivo"), motivo.simplified());
    // writeEndDocument also closes e101101, infPedReg and pedRegEvento, which are still open here.
    w.writeEndDocument();
    return x;
}

ResultadoNfse cancela_nfse(const QString& numero, int codigo, const QString& motivo, const ConfigNfse& config,
                           const ValidaEsquema& valida) {
    RegistroNfse reg;
    QString erro;
    f_le_nfse(numero, reg, &erro);
    if (!erro.isEmpty()) return falha(numero, erro);
    // Only an issued NFS-e can be cancelled; pending, rejected and already cancelled records are
    // refused.
    if (reg.situacao != situacao_nfse::EMITIDA)
        return falha(numero, QStringLiteral("não há NFS-e emitida para cancelar"));
    // O autor é o prestador da DPS.
    QXmlStreamReader l(reg.dps_xml);
    QString autor;
    bool no_prestador = false;
    // Takes the first CNPJ or CPF found once a prest element has started. If none is found, the
    // author stays empty and is written as an empty CNPJAutor.
    while (!l.atEnd() && autor.isEmpty()) {
        l.readNext();
        if (l.isStartElement() && l.name() == QLatin1String("prest")) no_prestador = true;
        if (no_prestador && l.isStartElement() &&
            (l.name() == QLatin1String("CNPJ") || l.name() == QLatin1String("CPF")))
            autor = l.readElementText().trimmed();
    }
    const QByteArray pedido = f_pedido_cancelamento(
        reg.chave, autor, reg.ambiente ? reg.ambiente : config.ambiente, f_agora(), codigo, motivo);
    const QByteArray assinado = f_assina_nfse(pedido, QStringLiteral("infPedReg"), config.cert, &erro);
    if (assinado.isEmpty()) return falha(numero, erro);
    // The signed request is checked against the schema before it is posted, so a malformed event
    // fails locally.
    if (const QString e = valida(assinado, QStringLiteral("pedRegEvento_v1.01.xsd")); !e.isEmpty())
        return falha(numero, QStringLiteral("pedido de cancelamento recusado pelo esquema: ") + e);
    QJsonObject corpo;
    corpo[QStringLiteral("pedidoRegistroEventoXmlGZipB64")] = QString::fromLatin1(f_gzip_base64(assinado));
    ClienteNfse cliente(config);
    const RespostaHttp r = cliente.post(QStringLiteral("/nfse/") + reg.chave + QStringLiteral("/eventos"),
                                        QJsonDocument(corpo).toJson(QJsonDocument::Compact));
    if (r.status == 0) return falha(numero, QStringLiteral("sem resposta do sistema nacional: ") + r.falha);
    const QJsonObject o = json_de(r);
    const QByteArray evento =
        f_de_gzip_base64(campo(o, QStringLiteral("eventoXmlGZipB64")).toString().toLatin1());
    // The cancellation counts only with a status below 300 and a returned event XML that decodes;
    // otherwise the record is left untouched.
    if (r.status >= 300 || evento.isEmpty())
        return falha(numero, QStringLiteral("cancelamento recusado: ") + motivos(r));
    reg.situacao = situacao_nfse::CANCELADA;
    reg.evento_xml = evento;
    reg.cancelada_em = campo(o, QStringLiteral("dataHoraProcessamento")).toString();
    // When the API gives no processing time, the local time is stored in the same format.
    if (reg.cancelada_em.isEmpty()) reg.cancelada_em = texto_hora(f_agora());
    if (const QString e = grava_nfse(numero, reg); !e.isEmpty())
        return falha(numero, QStringLiteral("cancelada no sistema nacional mas não gravada: ") + e);
    ResultadoNfse res;
    res.ok = true;
    res.chave = reg.chave;
    res.mensagem = QStringLiteral("Nota ") + numero + QStringLiteral(": NFS-e cancelada, chave ") + reg.chave;
    return res;
}
