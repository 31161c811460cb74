#pragma once
// Arquivos de cobrança no leiaute CNAB 240 da FEBRABAN, na variante de cada banco, sem banco de
// dados: remessa (header de arquivo e de lote, segmentos P, Q e R, trailers) e retorno (segmentos
// T e U). 240 caracteres por linha, fim de linha CR LF. Bancos: 001, 104 (SIGCB), 033, 237, 341,
// 756 e 748.
#include "collection/conta_cobranca.h"
#include "collection/remessa_cnab400.h"
#include "collection/retorno_cnab400.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QVector>

class QIODevice;

// Gera a remessa; vazio com *erro preenchido quando um dado obrigatório falta ou não cabe. O
// nosso número de cada título vai como TituloRemessa::nosso_numero_arquivo (pontos, barras,
// hífens e brancos não contam), no campo do banco:
//   001  38-57 à esquerda, brancos à direita (convênio + sequencial, com o DV quando o banco o tem)
//   104  41-57, 17 dígitos (modalidade + 15), zeros à esquerda de 38 a 57
//   033  45-57, 13 dígitos (12 + DV)
//   237  46-57, 12 (11 dígitos + DV, que pode ser "P"); a carteira em 38-40
//   341  41-49, 9 dígitos (8 + DAC); a carteira em 38-40
//   756  38-47, 10 dígitos (com o DV); parcela "01", a modalidade e o formulário em 48-52
//   748  38-57 à esquerda, brancos à direita
QByteArray f_remessa_cnab240(const ContaCobranca& c, const QVector<TituloRemessa>& titulos,
                             const QDate& gravacao, int sequencia_arquivo, QString* erro = nullptr);
// Lê um retorno CNAB 240. Cada par de segmentos T e U vem num DetalheRetorno (leiaute 240, a
// linha do T); nosso_numero_arquivo é o campo do nosso número do segmento T como está no
// arquivo, sem os brancos das pontas (001 e 748 38-57, 104 40-56, 033 41-53, 237 46-57, 341
// 41-49, 756 38-47); nosso_numero fica vazio. Erro com a linha e o campo, como no CNAB 400.
RetornoCnab400 le_retorno_cnab240(const QByteArray& conteudo);
RetornoCnab400 le_retorno_cnab240(QIODevice& dispositivo);
// Liquidação no CNAB 240 do banco (a ocorrência que dá baixa) e o significado da ocorrência.
bool f_ocorrencia_liquidacao_240(const QString& banco, const QString& ocorrencia);
QString f_significado_ocorrencia_240(const QString& banco, const QString& ocorrencia);
// As mesmas perguntas para um registro lido, pelo leiaute do arquivo de onde veio (400 ou 240).
bool f_liquidacao_retorno(const DetalheRetorno& d);
QString f_significado_retorno(const DetalheRetorno& d);
