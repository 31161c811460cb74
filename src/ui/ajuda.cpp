#include "ui/ajuda.h"

#include "app/globais.h"
#include "app/lancador.h"
#include "ui/dialogo.h"

#include <QFileInfo>

void abre_ajuda(const QString& pagina) {
    dialogo().cursor_espera(true);
    QString caminho = g_pasta_ajuda + pagina;
    if (!QFileInfo::exists(caminho)) caminho = g_pasta_ajuda + QStringLiteral("QXManual.htm");
    if (g_navegador.trimmed().isEmpty()) lancador().abre_documento(caminho);
    else lancador().inicia(g_navegador, {caminho});
    dialogo().cursor_espera(false);
}
