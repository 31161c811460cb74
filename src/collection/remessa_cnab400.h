#pragma once
// Arquivo de remessa da cobrança (CNAB 400) dos bancos 341 e 237, sem banco de dados:
// header, um detalhe por boleto (341 com o registro 2 da multa) e trailer, 400 caracteres
// por linha, fim de linha CR LF, letras maiúsculas sem acento.
#include <QByteArray>
#include <QDate>
#include <QString>
#include <QVector>

struct CedenteRemessa {
    QString banco;                          // "341" ou "237"
    QString carteira;                       // três dígitos
    QString agencia;                        // 4 dígitos (237: sem o dígito, que não vai no arquivo)
    QString agencia_dv;                     // só 237
    QString conta;                          // 341: 5 dígitos; 237: 7 dígitos
    QString conta_dv;                       // dígito da conta
    QString codigo_empresa;                 // 237: código da empresa dado pelo banco (até 20 dígitos)
    QString cnpj;                           // da empresa (só dígitos contam)
    QString nome;                           // da empresa
    QString especie = QStringLiteral("DS"); // sigla da espécie do título (a do boleto impresso)
};

struct TituloRemessa {
    QString nosso_numero; // como impresso: "175-18030037-1" (341), "009/00/018030037-P" (237)
    QString documento;    // número do documento (seu número), até 10
    QString controle;     // uso da empresa (25): volta igual no retorno
    QDate vencimento;
    QDate emissao;
    qint64 centavos = 0;
    QString pagador_nome;
    QString pagador_documento; // CPF ou CNPJ (também alfanumérico), com ou sem pontuação
    QString endereco;          // logradouro, número e complemento
    QString bairro;
    QString cep;
    QString cidade;
    QString uf;
    bool alteracao = false;       // já enviado e mudado depois: instrução de alteração
    int multa_bp = 200;           // multa em centésimos de por cento (200 = 2%)
    int juros_mes_bp = 100;       // juros ao mês em centésimos de por cento (100 = 1%)
    QString nosso_numero_arquivo; // como vai no arquivo do banco (dígitos e DV), pela tabela de bancos
    // PIX registrado pelo banco (boleto híbrido), onde o leiaute do banco o leva: chave da conta de
    // cobrança e identificador da cobrança (o mesmo do QR estático do boleto). Vazios sem chave.
    QString pix_chave, pix_txid;
};

// Ocorrências da remessa: entrada e alteração de outros dados (as mesmas nos dois bancos).
inline constexpr const char* OCORRENCIA_ENTRADA = "01";
inline constexpr const char* OCORRENCIA_ALTERACAO = "31";

// Gera o arquivo; vazio com *erro preenchido quando um dado obrigatório falta ou não cabe.
QByteArray f_remessa_cnab400(const CedenteRemessa& c, const QVector<TituloRemessa>& titulos,
                             const QDate& gravacao, int sequencia_arquivo, QString* erro = nullptr);
// CPF (11 dígitos) ou CNPJ (14 caracteres, os 12 primeiros podem ter letras) sem pontuação e
// em maiúsculas, como vai no arquivo; "" quando não é nenhum dos dois.
QString f_documento_remessa(const QString& documento);
// Banco do nosso número impresso pela máscara: "341", "237" ou "" quando não é de nenhum.
QString f_banco_do_nosso_numero(const QString& nosso_numero);
// Juros de um dia em centavos (juros ao mês / 30), arredondado.
qint64 f_juros_dia(qint64 centavos, int juros_mes_bp);
// Nome do arquivo de remessa: "CB" + ddmm + sequência do dia (2) + ".REM" (237) ou "REM" + sequência (341).
QString f_nome_arquivo_remessa(const QString& banco, const QDate& data, int sequencia_arquivo);
