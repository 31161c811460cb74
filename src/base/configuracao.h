#pragma once
// Configurações locais fora do banco (quantara.conf na pasta do programa):
// usuário e senha do Oracle, senha inicial do supervisor. Nada disso fica no código.
#include <QList>
#include <QPair>
#include <QString>

QString f_arquivo_configuracao();
// Valor da chave ("grupo/nome"); "" quando ausente.
QString f_configuracao(const QString& chave);
void grava_configuracao(const QString& chave, const QString& valor);
// quantara.conf guarda senhas: só o dono lê e escreve (0600). Acerta as permissões do arquivo
// achado na pasta do programa; "" quando está certo (ou não existe), senão o aviso.
QString protege_configuracao();
// Grava só as chaves cujo valor mudou, trocando a linha delas no lugar (ou acrescentando-a na
// seção); comentários e as outras linhas do arquivo ficam como estavam. "" ou o erro.
QString grava_chaves_configuracao(const QList<QPair<QString, QString>>& valores);
// Caminho do registro de erros "_erro_tabela_bloqueada.txt".
QString f_arquivo_log_erro();
