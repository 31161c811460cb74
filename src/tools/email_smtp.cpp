/*
 * Sends one finished MIME message per call over SMTP through the lazily loaded libcurl, reusing
 * one easy handle for the whole life of an EnvioSmtp. envia checks the host and port, builds the
 * message with f_monta_mensagem, then resets the handle and sets the URL, envelope, upload
 * callback, timeouts and optional TLS and login before a single easy_perform. Two callbacks share
 * stack state with that call: le_dados streams the Leitura buffer, and depura records incoming
 * server lines in Respostas, which later decide the reported text. Failures that would affect
 * every address set falha_servidor.
 */
#include "tools/email_smtp.h"

#include "base/relogio.h"
#include "tools/libcurl_tardia.h"

#include <QRegularExpression>
#include <type_traits>

namespace {
// Cursor over the built message: pos counts the bytes already handed to libcurl, so each read
// continues where the last one stopped.
struct Leitura {
    QByteArray dados;
    qsizetype pos = 0;
};

// Upload read callback: copies at most tamanho*n bytes from pos and advances pos. Returning 0 at
// the end tells libcurl the body is complete; with 1000 bytes left and a 16384-byte buffer, one
// call copies 1000 and the next copies 0.
size_t le_dados(char* destino, size_t tamanho, size_t n, void* p) {
    auto* l = static_cast<Leitura*>(p);
    const qsizetype resta = l->dados.size() - l->pos;
    const qsizetype k = std::min<qsizetype>(resta, static_cast<qsizetype>(tamanho * n));
    memcpy(destino, l->dados.constData() + l->pos, static_cast<size_t>(k));
    l->pos += k;
    return static_cast<size_t>(k);
}

struct Respostas {
    QString ultima;
    QString recusa; // última resposta 4xx ou 5xx
};

// Guarda as respostas do servidor (só o que chega; o que sai pode ter a senha).
int depura(CURL*, curl_infotype tipo, char* dados, size_t n, void* p) {
    // Outgoing lines are skipped, so commands carrying credentials are never stored; the callback
    // must return 0 in every case.
    if (tipo != CURLINFO_HEADER_IN) return 0;
    auto* r = static_cast<Respostas*>(p);
    const QString linha = QString::fromUtf8(dados, static_cast<qsizetype>(n)).trimmed();
    if (linha.isEmpty()) return 0;
    r->ultima = linha;
    // Only the first character decides: "550 ..." becomes recusa, while "250 OK" only updates
    // ultima. A later 2xx line never clears an earlier recusa.
    if (linha.at(0) == QLatin1Char('4') || linha.at(0) == QLatin1Char('5')) r->recusa = linha;
    return 0;
}

// Exists only to run respiro_ during the transfer; the byte counts are ignored, and returning 0
// never aborts.
int progresso(void* p, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* respiro = static_cast<std::function<void()>*>(p);
    if (*respiro) (*respiro)();
    return 0;
}

bool servidor_valido(const QString& s) {
    // Letters, digits, dots and hyphens, neither starting nor ending with '.' or '-'. Host text
    // goes straight into the URL, so ':', '/', '@' and spaces are rejected here.
    static const QRegularExpression re(QStringLiteral("^[A-Za-z0-9]([A-Za-z0-9.-]*[A-Za-z0-9])?$"));
    return re.match(s).hasMatch();
}
} // namespace

// Owns the easy handle and cleans it up with the EnvioSmtp; a null handle (library missing or init
// failed) is left alone.
struct EnvioSmtp::Curl {
    CURL* h = nullptr;
    ~Curl() {
        if (h) libcurl()->easy_cleanup(h);
    }
};

SegurancaSmtp f_seguranca_smtp(const QString& palavra) {
    // Unknown or empty words fall back to Nenhuma. "ssl" is read as Smtps, but f_palavra_seguranca
    // writes only "smtps", so a round trip turns "ssl" into "smtps".
    const QString p = palavra.trimmed().toLower();
    if (p == QLatin1String("starttls")) return SegurancaSmtp::StartTls;
    if (p == QLatin1String("smtps") || p == QLatin1String("ssl")) return SegurancaSmtp::Smtps;
    return SegurancaSmtp::Nenhuma;
}

QString f_palavra_seguranca(SegurancaSmtp s) {
    switch (s) {
    case SegurancaSmtp::StartTls:
        return QStringLiteral("starttls");
    case SegurancaSmtp::Smtps:
        return QStringLiteral("smtps");
    default:
        return QStringLiteral("nenhuma");
    }
}

int f_porta_padrao(SegurancaSmtp s) {
    switch (s) {
    case SegurancaSmtp::StartTls:
        return 587;
    case SegurancaSmtp::Smtps:
        return 465;
    default:
        return 25;
    }
}

EnvioSmtp::EnvioSmtp(ServidorSmtp servidor)
    : servidor_(std::move(servidor)), curl_(std::make_unique<Curl>()) {
    // Without libcurl, h stays null and every envia call returns falha_servidor with "libcurl
    // indisponível".
    if (const Libcurl* l = libcurl()) curl_->h = l->easy_init();
}

EnvioSmtp::~EnvioSmtp() = default;

QString EnvioSmtp::descricao() const {
    return servidor_.servidor + ":" + QString::number(servidor_.porta);
}

ResultadoEnvio EnvioSmtp::envia(const MensagemEmail& m) {
    ResultadoEnvio r;
    if (!curl_->h) {
        r.falha_servidor = true;
        r.resposta = QStringLiteral("libcurl indisponível");
        return r;
    }
    if (!servidor_valido(servidor_.servidor) || servidor_.porta <= 0 || servidor_.porta > 65535) {
        r.falha_servidor = true;
        r.resposta = QStringLiteral("Servidor de e-mail inválido: ") + f_linha_cabecalho(servidor_.servidor);
        return r;
    }
    QString erro;
    // On failure f_monta_mensagem returns empty bytes and fills erro.
    Leitura leitura{f_monta_mensagem(m, f_agora(), &erro)};
    if (leitura.dados.isEmpty()) {
        // Remetente errado vale para todos; destinatário errado só para ele.
        r.falha_servidor = !f_email_valido(m.remetente);
        r.resposta = erro;
        return r;
    }

    CURL* h = curl_->h;
    const Libcurl& lib = *libcurl();
    // Reset drops the options of the previous message, which point into that call's local buffers.
    // libcurl keeps live connections across a reset, so the connection is still reused.
    lib.easy_reset(h);
    const QByteArray esquema = servidor_.seguranca == SegurancaSmtp::Smtps ? "smtps://" : "smtp://";
    const QByteArray url =
        esquema + servidor_.servidor.toLatin1() + ":" + QByteArray::number(servidor_.porta);
    const QByteArray de = "<" + m.remetente.toLatin1() + ">";
    const QByteArray para = "<" + m.destinatario.toLatin1() + ">";
    const QByteArray usuario = servidor_.usuario.toUtf8();
    const QByteArray senha = servidor_.senha.toUtf8();
    // Zeroed so that an empty buffer after a failure can be detected when choosing detalhe; it
    // must outlive easy_perform.
    char erro_curl[CURL_ERROR_SIZE] = {};
    Respostas respostas;
    // A single-entry recipient list, freed right after the transfer.
    curl_slist* destinos = lib.slist_append(nullptr, para.constData());

    lib.easy_setopt(h, CURLOPT_URL, url.constData());
    lib.easy_setopt(h, CURLOPT_MAIL_FROM, de.constData());
    lib.easy_setopt(h, CURLOPT_MAIL_RCPT, destinos);
    lib.easy_setopt(h, CURLOPT_UPLOAD, 1L);
    lib.easy_setopt(h, CURLOPT_READFUNCTION, le_dados);
    lib.easy_setopt(h, CURLOPT_READDATA, &leitura);
    lib.easy_setopt(h, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(leitura.dados.size()));
    lib.easy_setopt(h, CURLOPT_ERRORBUFFER, erro_curl);
    // Connection timeout comes from the configuration; each server reply then gets 60 seconds.
    lib.easy_setopt(h, CURLOPT_CONNECTTIMEOUT, static_cast<long>(servidor_.espera_conexao_s));
    lib.easy_setopt(h, CURLOPT_SERVER_RESPONSE_TIMEOUT, 60L);
    // Keeps libcurl from using signals for its timeouts, which would disturb a multithreaded Qt
    // program.
    lib.easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    // VERBOSE must be on, or the debug callback that fills respostas is never called.
    lib.easy_setopt(h, CURLOPT_VERBOSE, 1L);
    lib.easy_setopt(h, CURLOPT_DEBUGFUNCTION, depura);
    lib.easy_setopt(h, CURLOPT_DEBUGDATA, &respostas);
    // Progress must be enabled, or the transfer-info callback that runs respiro_ is never called.
    lib.easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
    lib.easy_setopt(h, CURLOPT_XFERINFOFUNCTION, progresso);
    lib.easy_setopt(h, CURLOPT_XFERINFODATA, &respiro_);
    if (servidor_.seguranca == SegurancaSmtp::StartTls)
        lib.easy_setopt(h, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
    // An empty user sends no login at all.
    if (!servidor_.usuario.isEmpty()) {
        lib.easy_setopt(h, CURLOPT_USERNAME, usuario.constData());
        lib.easy_setopt(h, CURLOPT_PASSWORD, senha.constData());
    }

    const CURLcode c = lib.easy_perform(h);
    lib.slist_free_all(destinos);
    // Clears the password option so that the handle no longer points at the local senha buffer.
    lib.easy_setopt(h, CURLOPT_PASSWORD, nullptr);
    if (c == CURLE_OK) {
        r.ok = true;
        r.resposta = respostas.ultima;
        return r;
    }
    // Connection, TLS, login and protocol errors count as server failures; any other code, such as
    // a rejected recipient, leaves falha_servidor false and only this message failed.
    switch (c) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
    case CURLE_OPERATION_TIMEDOUT:
    case CURLE_LOGIN_DENIED:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_USE_SSL_FAILED:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_GOT_NOTHING:
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT:
        r.falha_servidor = true;
        break;
    default:
        break;
    }
    // libcurl's own error buffer is more specific than the generic easy_strerror text, so it wins
    // when it is filled.
    const QString detalhe =
        erro_curl[0] ? QString::fromUtf8(erro_curl) : QString::fromUtf8(lib.easy_strerror(c));
    // A resposta do servidor diz mais que o texto do libcurl, quando houve uma recusa.
    r.resposta = respostas.recusa.isEmpty() ? detalhe : respostas.recusa;
    // 530: o servidor exige login; nenhum endereço passaria.
    if (respostas.recusa.startsWith(QLatin1String("530"))) r.falha_servidor = true;
    return r;
}
