#include "ledger/tela_comum.h"

#include "base/globais.h"
#include "base/lancador.h"
#include "ui/consulta_hook.h"
#include "base/dialogo.h"

#include <QMdiSubWindow>
#include <QWidget>

void fecha_tela(QWidget* tela) {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(tela->parentWidget()))
        sub->close();
    else
        tela->close();
}

void mostra_erro_banco(QWidget* tela, const QString& erro) {
    const int i = erro.indexOf(QStringLiteral(" - "));
    msg_erro(tela->windowTitle(), i < 0 ? QString() : erro.left(i), i < 0 ? erro : erro.mid(i + 3));
}

void abre_ajuda_tela(const QString& pagina) {
    lancador().inicia(g_navegador, {g_pasta_programa + QStringLiteral("help/") + pagina});
}

QString f_consulta(const QString& pedido) {
    g_retorno = pedido;
    abre_consulta_modal();
    // Sem janela de consulta instalada o pedido não é resposta.
    if (g_retorno == pedido) g_retorno.clear();
    return g_retorno;
}

bool f_numerico(const QString& texto) {
    if (texto.isEmpty()) return false;
    for (const QChar c : texto)
        if (!c.isDigit()) return false;
    return true;
}
