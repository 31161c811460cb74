#include "app/inicio_janelas.h"

#include "access/telas/QXMDI1.h"
#include "base/globais.h"
#include "schema/inicio.h"
#include "ui/DialogoQt.h"

QXMDI1* Main() {
    const ResultadoInicio r = inicia_sistema();
    if (r == ResultadoInicio::Encerrar) return nullptr;
    // 12 e 13. Janela principal maximizada com a tela menu (ou a de manutenção).
    auto* janela = new QXMDI1;
    janela->setAttribute(Qt::WA_DeleteOnClose);
    if (auto* d = dynamic_cast<DialogoQt*>(&dialogo()))
        d->define_barra_status([janela](int painel, const QString& t) { janela->texto_status(painel, t); });
    janela->showMaximized();
    if (r == ResultadoInicio::JanelaAcesso) janela->mostra_acesso();
    return janela;
}
