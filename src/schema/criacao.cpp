#include "schema/criacao.h"

QString cria_base(bool) { return {}; }
