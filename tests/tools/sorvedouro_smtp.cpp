#include "tools/sorvedouro_smtp.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QThread>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
const char* MANIPULADOR = R"PY(
import base64, email, email.policy, json, os

class Gravador:
    def __init__(self, pasta):
        self.pasta = pasta
        self.n = 0

    @classmethod
    def from_cli(cls, parser, *args):
        return cls(args[0])

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if address.startswith('recusa'):
            return '550 5.1.1 Destinatario recusado pelo teste'
        envelope.rcpt_tos.append(address)
        return '250 OK'

    async def handle_DATA(self, server, session, envelope):
        self.n += 1
        bruto = envelope.original_content or envelope.content
        msg = email.message_from_bytes(bruto, policy=email.policy.default)
        corpo, tipo, anexos = '', '', []
        for parte in msg.walk():
            if parte.is_multipart():
                continue
            nome = parte.get_filename()
            if nome:
                anexos.append({'nome': nome,
                               'dados': base64.b64encode(parte.get_payload(decode=True)).decode()})
            else:
                corpo, tipo = parte.get_content(), parte.get_content_type()
        info = {'de': envelope.mail_from, 'para': envelope.rcpt_tos, 'assunto': str(msg['subject']),
                'from': str(msg['from']), 'corpo': corpo, 'tipo': tipo, 'anexos': anexos,
                'cabecalhos': list(msg.keys())}
        base = os.path.join(self.pasta, 'm%04d' % self.n)
        with open(base + '.eml', 'wb') as f:
            f.write(bruto)
        with open(base + '.tmp', 'w') as f:
            json.dump(info, f)
        os.rename(base + '.tmp', base + '.json')
        return '250 Mensagem aceita'
)PY";

bool porta_atende(int porta) {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    if (s < 0) return false;
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(porta));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool ok = ::connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    ::close(s);
    return ok;
}
} // namespace

int porta_livre() {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = 0;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t n = sizeof a;
    int porta = 0;
    if (::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
        ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &n) == 0)
        porta = ntohs(a.sin_port);
    ::close(s);
    return porta;
}

SorvedouroSmtp::~SorvedouroSmtp() {
    para();
}

bool SorvedouroSmtp::inicia(QString* motivo) {
    if (!QFile::exists(QStringLiteral("/usr/bin/python3"))) {
        *motivo = QStringLiteral("sem /usr/bin/python3");
        return false;
    }
    QFile py(dir_.filePath(QStringLiteral("sorvedouro_quantara.py")));
    py.open(QIODevice::WriteOnly);
    py.write(MANIPULADOR);
    py.close();
    QDir().mkpath(dir_.filePath(QStringLiteral("caixa")));
    for (int tentativa = 0; tentativa < 3; ++tentativa) {
        porta_ = porta_livre();
        auto env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("PYTHONPATH"), dir_.path());
        processo_.setProcessEnvironment(env);
        processo_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        processo_.start(QStringLiteral("/usr/bin/python3"),
                        {"-m", "aiosmtpd", "-n", "-l", QStringLiteral("127.0.0.1:%1").arg(porta_), "-c",
                         "sorvedouro_quantara.Gravador", dir_.filePath(QStringLiteral("caixa"))});
        if (!processo_.waitForStarted(5000)) break;
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 10000 && processo_.state() == QProcess::Running) {
            if (porta_atende(porta_)) return true;
            QThread::msleep(50);
        }
        para();
    }
    *motivo = QStringLiteral("aiosmtpd não subiu (pacote python3-aiosmtpd)");
    return false;
}

void SorvedouroSmtp::para() {
    if (processo_.state() == QProcess::NotRunning) return;
    processo_.terminate();
    if (!processo_.waitForFinished(3000)) {
        processo_.kill();
        processo_.waitForFinished(3000);
    }
}

QVector<QJsonObject> SorvedouroSmtp::mensagens() const {
    QVector<QJsonObject> r;
    const QDir caixa(dir_.filePath(QStringLiteral("caixa")));
    for (const QString& n : caixa.entryList({"*.json"}, QDir::Files, QDir::Name)) {
        QFile f(caixa.filePath(n));
        f.open(QIODevice::ReadOnly);
        r << QJsonDocument::fromJson(f.readAll()).object();
    }
    return r;
}

QVector<QByteArray> SorvedouroSmtp::brutas() const {
    QVector<QByteArray> r;
    const QDir caixa(dir_.filePath(QStringLiteral("caixa")));
    for (const QString& n : caixa.entryList({"*.eml"}, QDir::Files, QDir::Name)) {
        QFile f(caixa.filePath(n));
        f.open(QIODevice::ReadOnly);
        r << f.readAll();
    }
    return r;
}
