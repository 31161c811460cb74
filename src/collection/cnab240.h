#pragma once
// Arquivos de cobrança no leiaute CNAB 240 da FEBRABAN, na variante de cada banco, sem banco de
// dados: remessa (header de arquivo e de lote, segmentos P, Q e R, trailers) e retorno (segmentos
// T e U). 240 caracteres por linha, fim de linha CR LF.
#include "collection/conta_cobranca.h"
#include "collection/remessa_cnab400.h"
#include "collection/retorno_cnab400.h"

#include <QByteArray>
#include <QDate>
#include <QVector>

class QIODevice;

// Gera a remessa; vazio com *erro preenchido quando um dado obrigatório falta ou não cabe. O
// nosso número de cada título vai como TituloRemessa::nosso_numero_arquivo.
QByteArray f_remessa_cnab240(const ContaCobranca& c, const QVector<TituloRemessa>& titulos,
                             const QDate& gravacao, int sequencia_arquivo, QString* erro = nullptr);
// Lê um retorno CNAB 240. Cada liquidação/ocorrência vem num DetalheRetorno com o campo do nosso
// número como está no arquivo em nosso_numero_arquivo.
RetornoCnab400 le_retorno_cnab240(const QByteArray& conteudo);
RetornoCnab400 le_retorno_cnab240(QIODevice& dispositivo);
// Liquidação no CNAB 240 (a única ocorrência que dá baixa) e o significado da ocorrência.
bool f_ocorrencia_liquidacao_240(const QString& banco, const QString& ocorrencia);
QString f_significado_ocorrencia_240(const QString& banco, const QString& ocorrencia);
