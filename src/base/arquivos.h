#pragma once
// Rotinas de arquivo e do sistema operacional. Falhas voltam como "*Erro*|número|descrição".
#include <QString>

// Nome do arquivo achado pela busca do caminho (aceita * e ?); "" quando nenhum.
QString f_existe_arquivo(const QString& caminho);
// Abre o arquivo de número dado em "Append", "Input" ou "Output"; "" em sucesso.
QString f_abre_arquivo(const QString& modo, const QString& caminho, int numero);
void fecha_arquivo(int numero);
// Grava uma linha terminada por CR LF no arquivo aberto.
bool grava_linha(int numero, const QString& linha);
// Lê a próxima linha (sem o fim de linha); false no fim do arquivo.
bool le_linha(int numero, QString& linha);
QString f_cria_pasta(const QString& caminho);
QString f_usuario_windows();
bool f_windows_nt();
bool f_ativa_aplicativo(qint64 tarefa);
