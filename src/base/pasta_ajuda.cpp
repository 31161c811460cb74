#include "base/pasta_ajuda.h"

#include "base/globais.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {
QString com_barra(QString pasta) {
    if (!pasta.endsWith(QLatin1Char('/')) && !pasta.endsWith(QLatin1Char('\\'))) pasta += QLatin1Char('/');
    return pasta;
}
} // namespace

bool f_pasta_tem_ajuda(const QString& pasta) {
    if (pasta.trimmed().isEmpty()) return false;
    return QFileInfo(com_barra(pasta.trimmed()) + QLatin1String(PAGINA_AJUDA_MENU)).isFile();
}

QString f_pasta_ajuda_instalada() {
    const QString programa =
        QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString();
    QStringList candidatas{sessao().pasta_programa + QStringLiteral("help/"),
                           sessao().pasta_programa + QStringLiteral("ajuda/")};
    // O pacote põe o executável em /usr/lib/quantara e as páginas em /usr/share/quantara/ajuda.
    if (!programa.isEmpty())
        candidatas << QDir::cleanPath(programa + QStringLiteral("/../../share/quantara/ajuda")) +
                          QLatin1Char('/');
    candidatas << QStringLiteral("/usr/share/quantara/ajuda/");
    for (const QString& c : candidatas)
        if (f_pasta_tem_ajuda(c)) return c;
    return sessao().pasta_programa + QStringLiteral("help/");
}

QString f_pasta_ajuda() {
    return f_pasta_tem_ajuda(sessao().pasta_ajuda) ? com_barra(sessao().pasta_ajuda.trimmed())
                                                   : f_pasta_ajuda_instalada();
}
