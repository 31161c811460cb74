#pragma once
// Leitura do arquivo de retorno da cobrança (CNAB 400) dos bancos 341 e 237, sem janela:
// uma passada devolve o header e os registros de detalhe tipados com o número da linha,
// ou o erro com a linha e o campo. Posições contadas a partir de 1.
#include <QByteArray>
#include <QDate>
#include <QString>
#include <QVector>

class QIODevice;

struct CabecalhoRetorno {
    int leiaute = 400;      // 400 ou 240
    QString banco;          // "341" ou "237"
    QString nome_banco;     // 80-94, sem brancos nas pontas
    QString empresa;        // 47-76, sem brancos nas pontas
    QString carteira;       // 83-85 (341) ou 22-24 (237) do primeiro detalhe
    QString agencia;        // 341: 27-30 do header; 237: 25-29 do primeiro detalhe
    QString conta;          // 341: 31-38 do header; 237: 30-37 do primeiro detalhe
    QString data_pagamento; // 95-100 como "dd/mm/aa"
    QString data_movimento; // 114-119 (341) ou 380-385 (237) como "dd/mm/aa"
};

struct DetalheRetorno {
    int linha = 0; // linha no arquivo (o header é a 1)
    QString banco;
    QString nosso_numero;         // como no boleto: "175-18030037-1" (341), "009/00/018030037-9" (237)
    QString ocorrencia;           // 109-110
    QDate data_ocorrencia;        // 111-116: data do pagamento nas liquidações
    QDate vencimento;             // 147-152; inválida quando "000000" ou brancos
    qint64 valor_titulo = 0;      // 153-165, centavos
    qint64 tarifa = 0;            // 176-188, centavos
    qint64 valor_pago = 0;        // 254-266, centavos (pago ou creditado)
    QDate data_credito;           // 296-301; inválida quando "000000" ou brancos
    QString motivo;               // motivos da rejeição: 341 378-385, 237 319-328
    QString nosso_numero_arquivo; // campo do nosso número como está no arquivo (CNAB 240)
    int leiaute = 400;            // 400 ou 240: a tabela de ocorrências do arquivo
    QString pix_emv;              // texto EMV do QR do banco (boleto híbrido), quando o retorno o traz
};

struct RetornoCnab400 {
    CabecalhoRetorno cabecalho;
    QVector<DetalheRetorno> detalhes; // os lidos até o erro, quando há erro
    // Erro: vazio quando o arquivo está correto.
    QString erro; // texto completo, com a linha e o campo
    int linha_erro = 0;
    QString campo_erro;
    bool fora_de_sequencia = false;
    bool valido() const { return erro.isEmpty(); }
};

// Lê o conteúdo de um arquivo de retorno. Fins de linha CR LF, LF ou CR. A leitura vai linha a
// linha e para na primeira linha com mais de 400 caracteres, sem ler o resto.
RetornoCnab400 le_retorno_cnab400(const QByteArray& conteudo);
RetornoCnab400 le_retorno_cnab400(QIODevice& dispositivo);
// Nenhum retorno real chega perto: um arquivo maior é recusado antes da leitura.
inline constexpr qint64 TAMANHO_MAXIMO_RETORNO = 100LL * 1024 * 1024;
// Lê o arquivo; um arquivo que não abre ou maior que TAMANHO_MAXIMO_RETORNO dá erro na linha 0.
RetornoCnab400 le_arquivo_retorno(const QString& caminho);

// Lê o resto da linha que começa no caractere c (fins CR LF, LF ou CR, que não entram em texto); uma
// linha com mais de "maximo" caracteres para no seguinte, com *longa. true quando o arquivo acabou
// sem fim de linha.
bool f_resto_da_linha(QIODevice& d, char c, QByteArray& texto, int maximo, bool* longa);

// Liquidação (a única ocorrência que dá baixa): 341 06 e 08; 237 06, 15 e 17.
bool f_ocorrencia_liquidacao(const QString& banco, const QString& ocorrencia);
// Significado da ocorrência no banco ("entrada confirmada"); "" quando desconhecida.
QString f_significado_ocorrencia(const QString& banco, const QString& ocorrencia);
// Nome de arquivo de retorno: começa com "CN" ou "CB" e termina com ".RET" (qualquer caixa).
bool f_nome_arquivo_retorno(const QString& nome);
