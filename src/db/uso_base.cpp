#include "db/uso_base.h"

#include <QFile>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

TravaUsoBase::~TravaUsoBase() {
    solta();
}

bool TravaUsoBase::toma(const QString& caminho, bool exclusiva) {
    solta();
    const int fd = ::open(QFile::encodeName(caminho).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    if (::flock(fd, (exclusiva ? LOCK_EX : LOCK_SH) | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    fd_ = fd;
    return true;
}

void TravaUsoBase::solta() {
    if (fd_ < 0) return;
    ::flock(fd_, LOCK_UN);
    ::close(fd_);
    fd_ = -1;
}

namespace {
// O descritor da trava principal fica aberto enquanto o arquivo for o mesmo: fechar um descritor
// do arquivo soltaria as travas POSIX que o SQLite deste processo tem nele.
struct TravaPrincipal {
    int fd = -1;
    QString caminho;

    bool mesmo_arquivo() const {
        struct stat a {
        }, b{};
        return fd >= 0 && ::fstat(fd, &a) == 0 && ::stat(QFile::encodeName(caminho).constData(), &b) == 0 &&
               a.st_dev == b.st_dev && a.st_ino == b.st_ino;
    }
};

TravaPrincipal& trava_principal() {
    static TravaPrincipal t;
    return t;
}
} // namespace

bool toma_uso_base(const QString& caminho) {
    TravaPrincipal& t = trava_principal();
    if (t.caminho != caminho || !t.mesmo_arquivo()) {
        if (t.fd >= 0) ::close(t.fd);
        t.caminho = caminho;
        t.fd = ::open(QFile::encodeName(caminho).constData(), O_RDONLY | O_CLOEXEC);
        if (t.fd < 0) return false;
    }
    return ::flock(t.fd, LOCK_SH | LOCK_NB) == 0;
}

void solta_uso_base() {
    TravaPrincipal& t = trava_principal();
    if (t.fd >= 0) ::flock(t.fd, LOCK_UN);
}
