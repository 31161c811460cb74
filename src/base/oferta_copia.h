#pragma once
// Cópia de segurança oferecida ao sair do programa. A tela de cópia de segurança instala aqui
// quem confere a data da última cópia e pergunta; sem ela a saída não oferece nada.
#include <functional>

// Oferece uma vez por execução (a janela principal e a tela menu chamam as duas ao fechar).
void oferece_copia_ao_sair();
void instala_oferta_copia(std::function<void()> oferta);
