#include "ledger/tela_comum.h"

#include "base/globais.h"
#include "ui/consulta_hook.h"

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
