#include "app/registro_telas.h"

#include "ledger/FINContaCorrente.h"
#include "ledger/FINContaGerar.h"
#include "ledger/FINContaLancamento.h"
#include "ui/telas.h"

// Cada tela entra aqui com o nome pelo qual o menu a abre.
void registra_telas_do_sistema() {
    registra_tela(QStringLiteral("FINContaCorrente"), [] { return new FINContaCorrente; });
    registra_tela(QStringLiteral("FINContaLancamento"), [] { return new FINContaLancamento; });
    registra_tela(QStringLiteral("FINContaGerar"), [] { return new FINContaGerar; });
}
