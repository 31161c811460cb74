#pragma once
// Comandos de linha dos subsistemas (criação da base, lotes do mês).
#include "app/linha_comando.h"

QList<ComandoLinha> comandos_do_sistema();
