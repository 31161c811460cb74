#include "app/registro_telas.h"

#include "access/QXFTabelas.h"
#include "ui/telas.h"

// Cada tela entra aqui com o nome pelo qual o menu a abre.
void registra_telas_do_sistema() {
    registra_tela(QStringLiteral("QXFTabelas"), [] { return new QXFTabelas; });
}
