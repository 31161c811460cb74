#include "schema/atualizacao.h"

bool executa_atualizacao() { return true; }
