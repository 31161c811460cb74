#pragma once
// Registra todas as telas do programa no registro por nome (ui/telas.h).
void registra_telas_do_sistema();
