/*
 * Runs the startup; unless it answers Encerrar, shows a self-deleting QXMDI1, routes a DialogoQt
 * dialog's status texts to its panels and returns it, otherwise nullptr.
 */
#include "app/Main.h"

#include "access/QXMDI1.h"
#include "app/globais.h"
#include "app/inicio.h"
#include "ui/DialogoQt.h"

QXMDI1* Main() {
    const ResultadoInicio r = inicia_sistema();
    if (r == ResultadoInicio::Encerrar) return nullptr;
    auto* janela = new QXMDI1;
    janela->setAttribute(Qt::WA_DeleteOnClose);
    if (auto* d = dynamic_cast<DialogoQt*>(&dialogo()))
        d->define_barra_status([janela](int painel, const QString& t) { janela->texto_status(painel, t); });
    janela->show();
    return janela;
}
