#include "app/registro_telas.h"

#include "customers/FINClienteAtualiza.h"
#include "customers/FINClientes.h"
#include "customers/FINEstado.h"
#include "ui/telas.h"

// Cada tela entra aqui com o nome pelo qual o menu a abre.
void registra_telas_do_sistema() {
    // A entrada "Cliente" do menu chama a tela pelo nome FINCliente.
    registra_tela(QStringLiteral("FINCliente"), [] { return new FINClientes; });
    registra_tela(QStringLiteral("FINClienteAtualiza"), [] { return new FINClienteAtualiza; });
    registra_tela(QStringLiteral("FINEstado"), [] { return new FINEstado; });
}
