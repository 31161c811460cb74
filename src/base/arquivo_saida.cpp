#include "base/arquivo_saida.h"

#include "base/globais.h"
#include "base/configuracao.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStringList>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
constexpr qint64 TAMANHO_BUFFER = 64 * 1024;

QByteArray nativo(const QString& caminho) {
    return QFile::encodeName(caminho);
}

// Caminho canônico de um arquivo que pode ainda não existir: a pasta canônica e o nome.
QString canonico(const QString& caminho) {
    const QFileInfo f(caminho);
    const QString c = f.canonicalFilePath();
    if (!c.isEmpty()) return c;
    const QString pasta = QFileInfo(f.absolutePath()).canonicalFilePath();
    return (pasta.isEmpty() ? f.absolutePath() : pasta) + QLatin1Char('/') + f.fileName();
}

// Arquivos que o programa lê e grava por conta própria.
QStringList arquivos_do_programa() {
    QStringList bases{sessao().pasta_programa + QStringLiteral("quantra.mdb")};
    if (!sessao().nome_mdb.isEmpty()) bases << sessao().pasta_programa + sessao().nome_mdb;
    if (!sessao().ender_nome_db.isEmpty() &&
        (sessao().base.isEmpty() || sessao().base == QLatin1String("access")))
        bases << sessao().ender_nome_db;
    QStringList l;
    for (const QString& b : bases)
        l << b << b + QStringLiteral("-wal") << b + QStringLiteral("-shm") << b + QStringLiteral("-journal");
    l << sessao().pasta_programa + QStringLiteral("quantra.ini") << f_arquivo_configuracao()
      << f_arquivo_log_erro();
    if (!sessao().arquivo_ini.isEmpty()) l << sessao().arquivo_ini;
    if (const QString programa = QCoreApplication::applicationFilePath(); !programa.isEmpty()) l << programa;
    return l;
}

bool mesmo_arquivo(const struct stat& a, const QString& outro) {
    struct stat b {};
    return ::stat(nativo(outro).constData(), &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

QString recusa_do_programa(const QString& caminho) {
    return QStringLiteral("O arquivo ") + caminho +
           QStringLiteral(" é do próprio programa (base de dados, quantra.ini, quantara.conf ou registro de "
                          "erros): escolha outro arquivo. Nada foi gravado.");
}

// Destino de fato do caminho pedido, ou o motivo da recusa.
QString resolve_destino(const QString& pedido, QString& destino) {
    if (pedido.trimmed().isEmpty()) return QStringLiteral("Arquivo de saída não informado.");
    const QString absoluto = QFileInfo(pedido).absoluteFilePath();
    struct stat st {};
    const bool existe = ::lstat(nativo(absoluto).constData(), &st) == 0;
    if (existe) {
        destino = QFileInfo(absoluto).canonicalFilePath();
        if (destino.isEmpty() || ::stat(nativo(destino).constData(), &st) != 0)
            return QStringLiteral("O caminho ") + pedido +
                   QStringLiteral(" é um atalho para um arquivo que não existe: nada foi gravado.");
        if (S_ISDIR(st.st_mode))
            return QStringLiteral("O caminho ") + pedido +
                   QStringLiteral(" é uma pasta, não um arquivo: nada foi gravado.");
        if (!S_ISREG(st.st_mode))
            return QStringLiteral("O caminho ") + pedido +
                   QStringLiteral(
                       " não é um arquivo comum (dispositivo, fila ou soquete): nada foi gravado.");
        for (const QString& f : arquivos_do_programa())
            if (mesmo_arquivo(st, f)) return recusa_do_programa(pedido);
    } else {
        const QFileInfo pasta(QFileInfo(absoluto).absolutePath());
        if (!pasta.isDir()) return QStringLiteral("Pasta do arquivo não encontrada: ") + pedido;
        destino = canonico(absoluto);
    }
    for (const QString& f : arquivos_do_programa())
        if (canonico(f) == destino) return recusa_do_programa(pedido);
    return {};
}
} // namespace

QString f_texto_falha_gravacao(int codigo, const QString& caminho) {
    QString motivo;
    switch (codigo) {
    case ENOSPC:
    case EDQUOT:
        motivo = QStringLiteral("disco cheio");
        break;
    case EROFS:
        motivo = QStringLiteral("pasta somente para leitura");
        break;
    case EACCES:
    case EPERM:
        motivo = QStringLiteral("sem permissão para gravar");
        break;
    case ENOENT:
    case ENOTDIR:
        motivo = QStringLiteral("pasta não encontrada");
        break;
    case EFBIG:
        motivo = QStringLiteral("arquivo grande demais para o disco");
        break;
    case EIO:
    case 0:
        motivo = QStringLiteral("erro de gravação no disco");
        break;
    default:
        motivo = QStringLiteral("falha ao gravar (") + QString::fromLocal8Bit(std::strerror(codigo)) +
                 QLatin1Char(')');
    }
    return motivo + QStringLiteral(": ") + caminho;
}

QString f_recusa_saida(const QString& caminho) {
    QString destino;
    return resolve_destino(caminho, destino);
}

// Escritas num descritor, com buffer; a primeira falha fica guardada e recusa as seguintes.
class ArquivoSaida::Dispositivo : public QIODevice {
  public:
    explicit Dispositivo(int fd) : fd_(fd) { open(QIODevice::WriteOnly | QIODevice::Unbuffered); }
    ~Dispositivo() override { fecha(); }
    bool isSequential() const override { return true; }
    int falha() const { return falha_; }
    // Descarrega o buffer, sincroniza no disco e fecha; false com falha() preenchida.
    bool conclui() {
        if (!despeja()) return false;
        if (::fsync(fd_) != 0) return marca(errno);
        const int fd = fd_;
        fd_ = -1;
        QIODevice::close();
        if (::close(fd) != 0) return marca(errno);
        return falha_ == 0;
    }
    void fecha() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
        if (isOpen()) QIODevice::close();
    }

  protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* dados, qint64 n) override {
        if (falha_ != 0 || fd_ < 0) return -1;
        buffer_.append(dados, n);
        if (buffer_.size() >= TAMANHO_BUFFER && !despeja()) return -1;
        return n;
    }

  private:
    bool marca(int codigo) {
        if (falha_ == 0) falha_ = codigo == 0 ? EIO : codigo;
        return false;
    }
    bool despeja() {
        if (falha_ != 0) return false;
        qint64 feito = 0;
        while (feito < buffer_.size()) {
            const ssize_t r = ::write(fd_, buffer_.constData() + feito, size_t(buffer_.size() - feito));
            if (r < 0 && errno == EINTR) continue;
            if (r <= 0) return marca(r < 0 ? errno : ENOSPC);
            feito += r;
        }
        buffer_.clear();
        return true;
    }
    int fd_;
    int falha_ = 0;
    QByteArray buffer_;
};

ArquivoSaida::ArquivoSaida(QString caminho) : caminho_(std::move(caminho)) {}

ArquivoSaida::~ArquivoSaida() {
    descarta();
}

void ArquivoSaida::descarta() {
    disp_.reset();
    if (!temporario_.isEmpty() && !terminado_) ::unlink(nativo(temporario_).constData());
    temporario_.clear();
}

QString ArquivoSaida::abre() {
    descarta();
    terminado_ = false;
    QString e = resolve_destino(caminho_, destino_);
    if (!e.isEmpty()) return e;
    struct stat atual {};
    const bool existe = ::stat(nativo(destino_).constData(), &atual) == 0;
    const QFileInfo d(destino_);
    for (int tentativa = 0; tentativa < 100; ++tentativa) {
        const QString t = d.absolutePath() + QStringLiteral("/.") + d.fileName() + QLatin1Char('.') +
                          QString::number(QRandomGenerator::global()->generate(), 36) +
                          QStringLiteral(".tmp");
        const int fd = ::open(nativo(t).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0) return f_texto_falha_gravacao(errno, caminho_);
        // O arquivo trocado guarda as permissões do que estava lá.
        if (existe) ::fchmod(fd, atual.st_mode & 07777);
        temporario_ = t;
        disp_ = std::make_unique<Dispositivo>(fd);
        return {};
    }
    return f_texto_falha_gravacao(EEXIST, caminho_);
}

QIODevice* ArquivoSaida::dispositivo() {
    return disp_.get();
}

QString ArquivoSaida::termina() {
    if (!disp_) return f_texto_falha_gravacao(EIO, caminho_);
    if (!disp_->conclui()) {
        const QString e = f_texto_falha_gravacao(disp_->falha(), caminho_);
        descarta();
        return e;
    }
    return {};
}

namespace {
// A troca de nome também vai ao disco.
void sincroniza_pasta(const QString& arquivo) {
    const int pasta = ::open(nativo(QFileInfo(arquivo).absolutePath()).constData(), O_RDONLY | O_DIRECTORY);
    if (pasta >= 0) {
        ::fsync(pasta);
        ::close(pasta);
    }
}
} // namespace

QString ArquivoSaida::troca() {
    if (!disp_ || disp_->isOpen()) {
        if (const QString e = termina(); !e.isEmpty()) return e;
    }
    if (::rename(nativo(temporario_).constData(), nativo(destino_).constData()) != 0) {
        const QString e = f_texto_falha_gravacao(errno, caminho_);
        descarta();
        return e;
    }
    terminado_ = true;
    sincroniza_pasta(destino_);
    disp_.reset();
    temporario_.clear();
    return {};
}

QString ArquivoSaida::troca_nova() {
    if (!disp_ || disp_->isOpen()) {
        if (const QString e = termina(); !e.isEmpty()) return e;
    }
    // link falha se o nome já existe: duas gravações ao mesmo nome, só uma fica.
    if (::link(nativo(temporario_).constData(), nativo(destino_).constData()) != 0) {
        const int codigo = errno;
        descarta();
        if (codigo == EEXIST) return "O arquivo " + caminho_ + " já existe: nada foi feito.";
        return f_texto_falha_gravacao(codigo, caminho_);
    }
    ::unlink(nativo(temporario_).constData());
    terminado_ = true;
    sincroniza_pasta(destino_);
    disp_.reset();
    temporario_.clear();
    return {};
}

QString grava_arquivo_inteiro(const QString& caminho, const QByteArray& dados) {
    ArquivoSaida s(caminho);
    if (QString e = s.abre(); !e.isEmpty()) return e;
    s.dispositivo()->write(dados);
    if (QString e = s.termina(); !e.isEmpty()) return e;
    return s.troca();
}
