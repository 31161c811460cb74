#include "suporte/disco_teste.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

PastaMontada::PastaMontada(const QString& caminho, Tipo tipo) : caminho_(caminho) {
    QDir().mkpath(caminho);
    const QByteArray c = QFile::encodeName(caminho);
    const unsigned long opcoes = tipo == Tipo::SoLeitura ? MS_RDONLY : 0;
    if (::mount("tmpfs", c.constData(), "tmpfs", opcoes, "size=64k,mode=0777") != 0) {
        motivo_ = QStringLiteral("não foi possível montar um tmpfs em ") + caminho + " (" +
                  QString::fromLocal8Bit(std::strerror(errno)) + "): os casos de disco precisam de root";
        return;
    }
    montada_ = true;
    if (tipo != Tipo::Cheia) return;
    // Enche até a última página: a próxima escrita encontra o disco cheio.
    const int fd = ::open(QFile::encodeName(caminho + "/enchimento").constData(), O_WRONLY | O_CREAT, 0600);
    const QByteArray bloco(4096, 'x');
    while (fd >= 0 && ::write(fd, bloco.constData(), size_t(bloco.size())) > 0) {
    }
    while (fd >= 0 && ::write(fd, bloco.constData(), 1) > 0) {
    }
    if (fd >= 0) ::close(fd);
}

PastaMontada::~PastaMontada() {
    if (montada_) ::umount2(QFile::encodeName(caminho_).constData(), MNT_DETACH);
}
