#pragma once
// Pano de fundo da tela menu: a tela menu instala quem troca a figura;
// as outras telas pedem a troca por aqui.
#include <QString>
#include <functional>

// Troca o pano de fundo pela figura do arquivo. Figura que não carrega é ignorada:
// devolve false e o fundo fica como está.
bool define_fundo_menu(const QString& caminho);
void instala_fundo_menu(std::function<void(const QString&)> troca);

// Configurações salvas: a tela menu reaplica cor, calendário e, com sem_fundo, tira o pano de fundo.
void aplica_configuracoes_menu(bool sem_fundo);
void instala_aplica_menu(std::function<void(bool)> aplica);
