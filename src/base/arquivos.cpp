#include "base/arquivos.h"

#include "base/lancador.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringConverter>
#include <QTextStream>
#include <map>
#include <memory>
#include <unistd.h>

namespace {
struct Aberto {
    std::unique_ptr<QFile> arquivo;
    std::unique_ptr<QTextStream> fluxo;
};

std::map<int, Aberto>& abertos() {
    static std::map<int, Aberto> a;
    return a;
}

QString texto_erro(int numero, const QString& descricao) {
    return "*Erro*|" + QString::number(numero) + "|" + descricao;
}
} // namespace

QString f_existe_arquivo(const QString& caminho) {
    const QFileInfo fi(caminho);
    const QString nome = fi.fileName();
    if (nome.isEmpty()) return {};
    if (!nome.contains('*') && !nome.contains('?')) return fi.isFile() ? nome : QString();
    const QStringList achados = QDir(fi.path()).entryList({nome}, QDir::Files, QDir::Name);
    return achados.value(0);
}

QString f_abre_arquivo(const QString& modo, const QString& caminho, int numero) {
    fecha_arquivo(numero);
    QIODevice::OpenMode m;
    const QString md = modo.toLower();
    if (md == "append")
        m = QIODevice::Append | QIODevice::WriteOnly;
    else if (md == "input")
        m = QIODevice::ReadOnly;
    else if (md == "output")
        m = QIODevice::WriteOnly | QIODevice::Truncate;
    else
        return texto_erro(54, "Modo de arquivo inválido: " + modo);
    Aberto a;
    a.arquivo = std::make_unique<QFile>(caminho);
    if (!a.arquivo->open(m)) {
        const QString erro = texto_erro(md == "input" ? 53 : 75, a.arquivo->errorString());
        return erro;
    }
    a.fluxo = std::make_unique<QTextStream>(a.arquivo.get());
    a.fluxo->setEncoding(QStringConverter::Utf8);
    abertos()[numero] = std::move(a);
    return {};
}

void fecha_arquivo(int numero) {
    auto it = abertos().find(numero);
    if (it == abertos().end()) return;
    it->second.fluxo->flush();
    it->second.arquivo->close();
    abertos().erase(it);
}

bool grava_linha(int numero, const QString& linha) {
    auto it = abertos().find(numero);
    if (it == abertos().end()) return false;
    *it->second.fluxo << linha << "\r\n";
    return it->second.fluxo->status() == QTextStream::Ok;
}

bool le_linha(int numero, QString& linha) {
    auto it = abertos().find(numero);
    if (it == abertos().end() || it->second.fluxo->atEnd()) return false;
    linha = it->second.fluxo->readLine();
    if (linha.endsWith('\r')) linha.chop(1);
    return true;
}

QString f_cria_pasta(const QString& caminho) {
    if (QFileInfo(caminho).isDir()) return {};
    if (QFileInfo::exists(caminho)) return {}; // erro 58 (já existe) é ignorado
    if (!QDir().mkpath(caminho)) return texto_erro(76, "Não foi possível criar a pasta " + caminho);
    return {};
}

QString f_usuario_windows() {
    QString nome = QString::fromLocal8Bit(qgetenv("USER"));
    if (nome.isEmpty()) {
        char buf[256] = {};
        if (getlogin_r(buf, sizeof buf) == 0) nome = QString::fromLocal8Bit(buf);
    }
    return nome.left(24);
}

bool f_windows_nt() {
#ifdef Q_OS_WIN
    return true;
#else
    return false;
#endif
}

bool f_ativa_aplicativo(qint64 tarefa) {
    return lancador().ativa(tarefa);
}
