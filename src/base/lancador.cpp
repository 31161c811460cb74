#include "base/lancador.h"

#include <QCoreApplication>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>

namespace {
class LancadorSistema : public Lancador {
  public:
    qint64 inicia(const QString& programa, const QStringList& argumentos) override {
        qint64 pid = 0;
        if (!QProcess::startDetached(programa, argumentos, QString(), &pid)) return 0;
        return pid;
    }
    bool abre_documento(const QString& caminho) override {
        const QString xdg_open = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
        if (xdg_open.isEmpty()) return false;
        // Sem programa para o tipo do arquivo o xdg-open só falha depois, sem ninguém ver.
        const QString xdg_mime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
        if (!xdg_mime.isEmpty()) {
            QProcess p;
            p.start(xdg_mime, {QStringLiteral("query"), QStringLiteral("default"),
                               QMimeDatabase().mimeTypeForFile(caminho).name()});
            if (p.waitForFinished(5000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0 &&
                p.readAllStandardOutput().trimmed().isEmpty())
                return false;
        }
        return QProcess::startDetached(xdg_open, {caminho});
    }
    bool ativa(qint64 tarefa) override {
        // Sem gerenciador de janelas comum: pede ao wmctrl quando existir.
        return QProcess::execute(QStringLiteral("wmctrl"), {"-i", "-a", QString::number(tarefa)}) == 0;
    }
};

std::shared_ptr<Lancador>& lancador_atual() {
    static std::shared_ptr<Lancador> l;
    return l;
}
} // namespace

int Lancador::executa(const QString& programa, const QStringList& argumentos) {
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedChannels);
    p.start(programa, argumentos);
    if (!p.waitForStarted(10000)) return -1;
    while (!p.waitForFinished(100)) {
        if (p.state() == QProcess::NotRunning) break;
        QCoreApplication::processEvents();
    }
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

Lancador& lancador() {
    auto& l = lancador_atual();
    if (!l) l = std::make_shared<LancadorSistema>();
    return *l;
}

void instala_lancador(std::shared_ptr<Lancador> novo) {
    lancador_atual() = std::move(novo);
}
