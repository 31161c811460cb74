#pragma once
// Configurações locais fora do banco (quantara.conf na pasta do programa):
// usuário e senha do Oracle, senha inicial do supervisor. Nada disso fica no código.
#include <QString>

QString f_arquivo_configuracao();
// Valor da chave ("grupo/nome"); "" quando ausente.
QString f_configuracao(const QString& chave);
void grava_configuracao(const QString& chave, const QString& valor);
// quantara.conf guarda senhas: só o dono lê e escreve (0600). Acerta as permissões do arquivo
// achado na pasta do programa; "" quando está certo (ou não existe), senão o aviso.
QString protege_configuracao();
