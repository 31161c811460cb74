#pragma once
// Arquivos de retorno do banco oferecidos logo depois do login. A baixa automática instala
// aqui quem procura e oferece os arquivos; sem ela o login não oferece nada.
#include <functional>

void oferece_retornos_pendentes();
void instala_oferta_retornos(std::function<void()> oferta);
