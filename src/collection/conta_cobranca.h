#pragma once
// Conta de cobrança de uma empresa: banco, agência, conta, carteira, convênio (ou código do
// beneficiário, como o banco o chama), leiaute dos arquivos e a sequência da remessa. Uma empresa
// tem quantas quiser; a conta do cliente (tb03_conta) escolhe a sua, e sem escolha vale a primeira.
#include <QString>

struct ContaCobranca {
    int codigo = 0;  // número da conta de cobrança na empresa (1, 2...)
    int empresa = 0; // tb01_codigo
    QString banco;   // "001", "104", "033", "237", "341", "748" ou "756"
    QString agencia, agencia_dv;
    QString conta, conta_dv;
    QString carteira;
    QString variacao; // 001: variação da carteira
    QString convenio; // 001: convênio; 104/033/756/748: código do beneficiário; 237: código da empresa
    QString posto;    // 748: posto da cooperativa
    QString byte_geracao;      // 748: byte de geração do nosso número ("2" a "9")
    QString modalidade;        // 756: modalidade
    QString layout = "400";    // "400" ou "240"
    int sequencia_arquivo = 0; // última remessa gravada
    QString chave_pix;         // chave PIX do QR estático do boleto
    QString especie = "DS";    // sigla da espécie dos títulos (a do boleto impresso)
    QString cnpj, nome;        // da empresa (preenchidos na carga)
};

#include <QVector>

// Contas de cobrança da empresa na ordem do número; *erro com a falha da leitura.
QVector<ContaCobranca> f_contas_cobranca(int empresa, QString* erro = nullptr);
// A conta de número dado (0: a primeira da empresa); codigo 0 no resultado quando não há.
ContaCobranca f_conta_cobranca(int empresa, int codigo);
// A conta de cobrança que a conta do cliente (tb03_conta) escolheu (sem escolha: a primeira).
ContaCobranca f_conta_cobranca_da_conta(int empresa, int conta);
// Confere com as regras do banco e grava (codigo 0: número novo, devolvido em c.codigo). "" ou o erro.
QString f_grava_conta_cobranca(ContaCobranca& c);
// Apaga a conta de cobrança; as contas de cliente que a escolhiam voltam à primeira. "" ou o erro.
QString f_apaga_conta_cobranca(int empresa, int codigo);
// Sequência da remessa da conta de cobrança (numa transação aberta pelo chamador). "" ou o erro.
QString f_grava_sequencia_cobranca(int empresa, int codigo, int sequencia);
