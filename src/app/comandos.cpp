#include "app/comandos.h"

QList<ComandoLinha> comandos_do_sistema() { return {}; }
