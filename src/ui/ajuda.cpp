#include "ui/ajuda.h"

#include "base/globais.h"
#include "base/lancador.h"
#include "base/dialogo.h"

#include <QFileInfo>
#include <QProcess>

void abre_ajuda(const QString& pagina) {
    dialogo().cursor_espera(true);
    QString caminho = g_pasta_ajuda + pagina;
    if (!QFileInfo::exists(caminho)) caminho = g_pasta_ajuda + QString::fromLatin1(PAGINA_AJUDA_GERAL);
    const QString navegador = g_navegador.trimmed();
    // Um caminho de programa com espaços vale inteiro; senão é uma linha de comando.
    QStringList partes =
        QFileInfo(navegador).isFile() ? QStringList{navegador} : QProcess::splitCommand(navegador);
    if (partes.isEmpty()) {
        lancador().abre_documento(caminho);
    } else {
        const QString programa = partes.takeFirst();
        lancador().inicia(programa, partes << caminho);
    }
    dialogo().cursor_espera(false);
}
