#pragma once
// Tabela dos bancos de cobrança: uma entrada por banco com o nome, o código com o dígito, o local
// de pagamento, o campo livre do código de barras (25 posições), o nosso número e o seu dígito,
// como o boleto imprime a agência/código do beneficiário e o nosso número, os leiautes de arquivo
// aceitos e o caminho de volta (nosso número impresso a partir do campo do arquivo de retorno).
// Acrescentar um banco é acrescentar uma entrada aqui e os seus testes.
#include "collection/conta_cobranca.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>

// O que a entrada do banco monta para um nosso número.
struct NossoNumeroBanco {
    QString arquivo;     // como vai no arquivo do banco (dígitos e DV)
    QString impresso;    // como o boleto imprime
    QString campo_livre; // 25 posições do código de barras
    QString agencia_impressa;
};

struct BancoCobranca {
    QString codigo;   // "001"
    QString digito;   // dígito do código do banco ("9" no 001)
    QString nome;     // como o boleto o imprime ao lado do código ("Banco do Brasil S.A.", "Sicredi")
    QString local[2]; // local de pagamento, duas linhas
    QStringList leiautes;
    // Tamanho da parte sequencial do nosso número tirada da base de 8 dígitos ("1", ano, mês, N).
    int (*tamanho_sequencia)(const ContaCobranca&);
    // Forma dos campos (só dígitos e tamanhos): "" ou o motivo.
    QString (*confere_forma)(const ContaCobranca&);
    // Dígitos verificadores da agência/conta/código, conferidos ao gravar: "" ou a mensagem.
    QString (*confere_digitos)(const ContaCobranca&);
    // Monta o nosso número e o campo livre a partir da sequência (já no tamanho do banco). O
    // vencimento só é usado por quem põe o ano no nosso número (748).
    NossoNumeroBanco (*monta)(const ContaCobranca&, const QString& sequencia, const QDate& vencimento);
    // Onde começa a sequência nos dígitos do nosso número impresso e no campo do arquivo.
    int (*inicio_impresso)(const ContaCobranca&);
    int (*inicio_arquivo)(const ContaCobranca&);
    QString codigo_impresso() const { return codigo + QLatin1Char('-') + digito; }
    bool aceita_leiaute(const QString& l) const { return leiautes.contains(l); }
};

// Entrada do banco; nullptr para banco sem cobrança.
const BancoCobranca* f_banco_cobranca(const QString& codigo);
// Todos, na ordem do código.
const QVector<BancoCobranca>& f_bancos_cobranca();

// Sequência do banco a partir da base de 8 dígitos e o caminho de volta. Com 8 ou mais posições a
// base vai inteira (zeros à esquerda); com 7 sai o "1" do começo; com 5 ficam o dígito do ano e N
// (a unicidade passa a ser no ano da impressão, não no mês).
QString f_sequencia_da_base(const QString& base, int tamanho);
QString f_base_da_sequencia(const QString& sequencia);

// Nosso número do banco (arquivo, impresso, campo livre) a partir da base; *erro com a forma que
// não serve.
NossoNumeroBanco f_nosso_numero_banco(const ContaCobranca& c, const QString& base, const QDate& vencimento,
                                      QString* erro);
// Começo do nosso número impresso que vem antes dos quatro dígitos de N para a base "1AMM":
// os boletos com esse começo são os do mesmo período de numeração.
QString f_prefixo_impresso(const ContaCobranca& c, const QString& inicio_base, const QDate& vencimento);
// Base e N de um nosso número impresso; false quando não serve.
bool f_base_do_impresso(const ContaCobranca& c, const QString& impresso, QString* base, int* numero);
// Nosso número impresso a partir do campo do arquivo (retorno); "" quando não serve.
QString f_impresso_do_arquivo(const ContaCobranca& c, const QString& arquivo, const QDate& vencimento = {});
// Conferência completa da conta de cobrança ao gravar: "" ou a mensagem.
QString f_confere_conta_cobranca(const ContaCobranca& c);

// Dígitos do módulo 11 dos bancos: pesos 2 a 9 da direita.
// 001: 11 - resto; 10 dá "X" e 11 dá "0".
QString f_dv_modulo11_bb(const QString& digitos);
// 104, 748 (nosso número): 11 - resto; acima de 9 dá "0".
QString f_dv_modulo11_caixa(const QString& digitos);
// 033: resto 0 ou 1 dá "0", resto 10 dá "1", senão 11 - resto.
QString f_dv_modulo11_santander(const QString& digitos);
// 756: pesos 3, 1, 9, 7 da esquerda; resto 0 ou 1 dá "0", senão 11 - resto.
QString f_dv_sicoob(const QString& digitos);
// 748 (campo livre): resto 0 ou 1 dá "0", senão 11 - resto.
QString f_dv_modulo11_sicredi(const QString& digitos);
