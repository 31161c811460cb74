#include "app/inicio_janelas.h"

#include "access/telas/JanelaAcesso.h"
#include "access/telas/QXMDI1.h"
#include "base/globais.h"
#include "schema/inicio.h"
#include "ui/DialogoQt.h"

namespace {
// Janela principal maximizada com a tela menu (ou a de manutenção).
QXMDI1* abre_janela_principal() {
    auto* janela = new QXMDI1;
    janela->setAttribute(Qt::WA_DeleteOnClose);
    if (auto* d = dynamic_cast<DialogoQt*>(&dialogo()))
        d->define_barra_status([janela](int painel, const QString& t) { janela->texto_status(painel, t); });
    janela->showMaximized();
    return janela;
}
} // namespace

QWidget* Main() {
    const ResultadoInicio r = inicia_sistema();
    if (r == ResultadoInicio::Encerrar) return nullptr;
    if (r != ResultadoInicio::JanelaAcesso) return abre_janela_principal();
    // 12 e 13. Primeiro só a janela de acesso; a principal, com o menu, a barra e o modelo, é
    // montada depois do login aceito.
    auto* acesso = new JanelaAcesso;
    acesso->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(acesso, &JanelaAcesso::aceito, acesso, [acesso](const QString& grupo_acesso) {
        QXMDI1* janela = abre_janela_principal();
        // Escondida, não fechada: o fechar da janela de acesso encerra o programa.
        acesso->hide();
        acesso->deleteLater();
        janela->entra(grupo_acesso);
    });
    acesso->show();
    return acesso;
}
