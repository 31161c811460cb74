#pragma once
// Páginas e arquivos gravados abertos fora do programa (navegador da empresa ou programa padrão
// do sistema). Sem programa que comece, a pessoa fica sabendo e recebe o caminho do arquivo.
#include <QString>

// O arquivo no navegador da empresa (g_navegador, que pode trazer argumentos); vazio ou uma
// pasta, no programa padrão do sistema. false quando nada começou.
bool abre_no_navegador(const QString& caminho);
// Arquivo que o programa acabou de gravar (PDF, HTML), no programa padrão do sistema; sem
// programa que o abra, diz onde o arquivo ficou.
void abre_arquivo_gravado(const QString& caminho);
