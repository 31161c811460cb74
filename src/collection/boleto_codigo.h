#pragma once
// Nosso número, dígitos verificadores, fator de vencimento, código de barras (44 dígitos) e
// linha digitável (47 dígitos) dos boletos; o que é de cada banco está na tabela de bancos.
#include "collection/conta_cobranca.h"

#include <QDate>
#include <QString>

// Texto de dígitos seguido do seu dígito módulo 10 (pesos 2, 1, 2, 1... da direita).
QString f_dv_modulo10(const QString& digitos);
// Dígito geral do código de barras (módulo 11, pesos 2 a 9); restos 0, 1 e 10 dão "1".
QString f_dv_modulo11(const QString& digitos);
// Dígito do nosso número do banco 237 (módulo 11, pesos 2 a 7): "0" a "9" ou "P".
QString f_dv_nosso_bradesco(const QString& digitos);

// Fator de vencimento: dias desde 07/10/1997, recomeçando em 1000 em 22/02/2025 e a cada
// 9000 dias depois. -1 para datas antes de 07/10/1997.
int f_fator_vencimento(const QDate& vencimento);

// Base de 8 dígitos do nosso número: "1", último dígito do ano, mês (2) e N (4), pela data
// da impressão.
QString f_base_nosso_numero(const QDate& impressao, int numero);

// Banco, carteira e agência/conta do boleto, já resolvidos.
struct ContaBancaria {
    QString banco;         // código do banco
    QString carteira;      // três dígitos no 341/237
    QString agencia_conta; // 341: agência (4) conta (5) dígito (1); 237: agência (4) dígito (1) conta (7)
                           // dígito (1); vazio nos outros bancos
    ContaCobranca cobranca; // a conta de cobrança inteira (vazia: tirada de agencia_conta)
};
// Conta de cobrança da conta bancária (341/237 antigos: agência e conta tiradas de agencia_conta).
ContaCobranca f_cobranca_da_conta(const ContaBancaria& conta);
// Conta bancária de uma conta de cobrança.
ContaBancaria f_conta_bancaria_de(const ContaCobranca& c);

// Começo do nosso número impresso antes dos quatro dígitos de N (carteira e o começo da base,
// com a máscara do banco): "175-" + início no 341, "009/00/0" + início no 237.
QString f_prefixo_nosso_numero(const ContaBancaria& conta, const QString& inicio_base,
                               const QDate& vencimento = {});

// Opção '_configuracoes' seq 18 ("seletor|carteira 237|agência-conta 237|carteira 341|agência-conta 341")
// e banco do cliente ("Bradesco", "Itau" ou outro). Falha: texto da mensagem em *erro.
ContaBancaria f_conta_bancaria(const QString& opcao, const QString& banco_cliente, QString* erro);

// Base (8) e N tirados de um nosso número já impresso (com "-" e "/"); false quando não serve.
bool f_le_nosso_numero(const QString& banco, const QString& impresso, QString* base, int* numero);
bool f_le_nosso_numero(const ContaBancaria& conta, const QString& impresso, QString* base, int* numero);

struct CodigoBoleto {
    QString nosso_numero;          // campo do nosso número como vai no arquivo: 12 (341), 15 (237)...
    QString nosso_numero_impresso; // com a máscara do banco
    QString agencia_conta_impressa;
    QString fator;       // 4 dígitos
    QString valor_campo; // 10 dígitos (centavos)
    QString trabalho;    // 43 dígitos
    QString dv_geral;
    QString barras;         // 44 dígitos
    QString linha;          // 47 dígitos
    QString linha_impressa; // "34191.75181 03003.711235 45678.900007 6 38170000015000"
};

// Monta tudo a partir da conta bancária, da base do nosso número, do vencimento e do valor
// em centavos. Falha (vencimento antes de 1997, valor de 100.000.000,00 ou mais, zero ou negativo,
// conta bancária malformada): texto em *erro e resultado vazio.
CodigoBoleto f_codigo_boleto(const ContaBancaria& conta, const QString& base, const QDate& vencimento,
                             qint64 centavos, QString* erro);

// Máscara de "@" do programa: cada "@" toma o próximo caractere do texto.
QString f_mascara(const QString& texto, const QString& mascara);
// Documento do cliente: 14 dígitos com a máscara do CNPJ, 11 com a do CPF, senão "".
// *tipo recebe "CNPJ" ou "CPF".
QString f_documento_impresso(const QString& documento, QString* tipo = nullptr);

// Maior N de um ano e valor de um boleto.
inline constexpr int NUMERO_MAXIMO_ANO = 9999;
inline constexpr qint64 VALOR_MAXIMO_CENTAVOS = 9999999999LL;
