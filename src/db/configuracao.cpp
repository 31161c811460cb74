#include "db/configuracao.h"

#include "base/globais.h"

#include <QFile>
#include <QSettings>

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
    // O arquivo guarda senhas: só o dono lê e escreve.
    QFile::setPermissions(f_arquivo_configuracao(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}
