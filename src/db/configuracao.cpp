#include "db/configuracao.h"

#include "base/globais.h"

#include <QFile>
#include <QSettings>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>

QString f_arquivo_configuracao() {
    return g_pasta_programa + QStringLiteral("quantara.conf");
}

QString f_configuracao(const QString& chave) {
    QSettings s(f_arquivo_configuracao(), QSettings::IniFormat);
    return s.value(chave).toString();
}

void grava_configuracao(const QString& chave, const QString& valor) {
    QSettings s(f_arquivo_configuracao(), QSettings::IniFormat);
    s.setValue(chave, valor);
    s.sync();
    protege_configuracao();
}

QString protege_configuracao() {
    const QByteArray caminho = QFile::encodeName(f_arquivo_configuracao());
    struct stat st {};
    if (::stat(caminho.constData(), &st) != 0 || (st.st_mode & 077) == 0) return {};
    if (::chmod(caminho.constData(), 0600) == 0) return {};
    const int codigo = errno;
    return QStringLiteral("Atenção: não foi possível deixar ") + f_arquivo_configuracao() +
           QStringLiteral(" só para o dono (") + QString::fromLocal8Bit(std::strerror(codigo)) +
           QStringLiteral("); o arquivo guarda senhas: acerte as permissões (chmod 600).");
}
