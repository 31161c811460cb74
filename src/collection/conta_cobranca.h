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
