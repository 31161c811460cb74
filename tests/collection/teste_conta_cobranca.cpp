// Contas de cobrança por empresa: a atualização que transforma a opção antiga do banco do boleto
// em contas de cobrança (mesmos boletos antes e depois), a escolha da conta de cobrança pela conta
// do cliente, a gravação conferida pelas regras do banco e o boleto de um banco novo.
#include "base/globais.h"
#include "collection/bancos.h"
#include "collection/base_boleto.h"
#include "collection/conta_cobranca.h"
#include "db/executa_sql.h"
#include "db/parametros.h"
#include "schema/atualizacao.h"
#include "schema/ddl.h"

namespace {
class ContaCobrancaTeste : public BaseBoletoTeste {
  protected:
    ResultadoBoleto video(int conta) {
        PedidoBoleto p;
        p.lancamento = f_le_chave_lancamento("||" + QString::number(conta));
        p.vencimento = "20/03/2006";
        p.valor = "150,00";
        p.saida = SaidaBoleto::Video;
        return f_prepara_boleto(p);
    }
};

TEST_P(ContaCobrancaTeste, AtualizacaoDaOpcaoAntigaDaOsMesmosBoletos) {
    // Base de antes: sem a tabela e sem a coluna; seletor no Itaú, um cliente do Bradesco.
    apaga_tabela("tb_conta_cobranca");
    remove_coluna("tb03_conta", "tb03_conta_cobranca");
    um_parm_set(0, 341, "_parm", "_remessa", "41");
    um_parm_set(0, 237, "_parm", "_remessa", "7");
    cliente(78, "Bradésco");
    conta_boleto(11, 78);
    const ResultadoBoleto itau = video(10), bradesco = video(11);
    ASSERT_EQ(itau.erro, "");
    ASSERT_EQ(bradesco.erro, "");
    ASSERT_TRUE(bradesco.boleto.barras.startsWith("237"));

    ASSERT_TRUE(executa_atualizacao());
    const QVector<ContaCobranca> contas = f_contas_cobranca(1);
    ASSERT_EQ(contas.size(), 2);
    EXPECT_EQ(contas[0].banco, "341");
    EXPECT_EQ(contas[0].agencia + contas[0].conta + contas[0].conta_dv, "1234567897");
    EXPECT_EQ(contas[0].sequencia_arquivo, 41);
    EXPECT_EQ(contas[1].banco, "237");
    EXPECT_EQ(contas[1].agencia_dv + "|" + contas[1].conta_dv, "3|4");
    EXPECT_EQ(contas[1].sequencia_arquivo, 7);
    EXPECT_EQ(f_conta_cobranca_da_conta(1, 11).codigo, 2);
    EXPECT_EQ(f_conta_cobranca_da_conta(1, 10).codigo, 1);
    // A opção antiga já não escolhe: mudar o seletor não muda os boletos.
    banco("0");
    for (const auto& [conta, antes] : {std::pair{10, itau}, std::pair{11, bradesco}}) {
        const ResultadoBoleto depois = video(conta);
        ASSERT_EQ(depois.erro, "");
        EXPECT_EQ(depois.boleto.barras, antes.boleto.barras) << conta;
        EXPECT_EQ(depois.boleto.nosso_numero, antes.boleto.nosso_numero) << conta;
        EXPECT_EQ(depois.boleto.linha_digitavel, antes.boleto.linha_digitavel) << conta;
    }
    // Segunda abertura: nada muda.
    ASSERT_TRUE(executa_atualizacao());
    EXPECT_EQ(f_contas_cobranca(1).size(), 2);
}

TEST_P(ContaCobrancaTeste, GravacaoConferidaEEscolhaPelaConta) {
    ContaCobranca c;
    c.empresa = 1;
    c.banco = "001";
    c.agencia = "1234";
    c.agencia_dv = "3";
    c.conta = "123456";
    c.conta_dv = "1"; // o certo é 0
    c.carteira = "18";
    c.convenio = "1234567";
    c.layout = "240";
    EXPECT_EQ(f_grava_conta_cobranca(c),
              QString::fromUtf8("O dígito da conta 123456 não confere no Banco do Brasil."));
    EXPECT_TRUE(f_contas_cobranca(1).isEmpty());
    c.conta_dv = "0";
    ASSERT_EQ(f_grava_conta_cobranca(c), "");
    EXPECT_EQ(c.codigo, 1);
    ContaCobranca s;
    s.empresa = 1;
    s.banco = "748";
    s.agencia = "0710";
    s.posto = "02";
    s.convenio = "12345";
    s.byte_geracao = "2";
    s.layout = "240";
    ASSERT_EQ(f_grava_conta_cobranca(s), "");
    EXPECT_EQ(s.codigo, 2);
    // Sem escolha: a primeira (Banco do Brasil); escolhida a 2: Sicredi.
    ResultadoBoleto r = video(10);
    ASSERT_EQ(r.erro, "");
    EXPECT_EQ(r.boleto.banco_codigo, "001-9");
    EXPECT_EQ(r.boleto.nosso_numero, "12345670016030001");
    EXPECT_EQ(r.boleto.agencia_conta, "1234-3 / 00123456-0");
    EXPECT_TRUE(r.boleto.barras.startsWith("0019"));
    sql("update tb03_conta set tb03_conta_cobranca = 2 where tb03_codigo = 10");
    r = video(10);
    ASSERT_EQ(r.erro, "");
    EXPECT_EQ(r.boleto.banco_codigo, "748-X");
    EXPECT_EQ(r.boleto.nosso_numero.left(5), "06/26");
    EXPECT_EQ(r.boleto.agencia_conta, "0710.02.12345");
    EXPECT_EQ(r.boleto.local_inf[0],
              QString::fromUtf8("PAGÁVEL PREFERENCIALMENTE NAS COOPERATIVAS DE CRÉDITO DO SICREDI"));
    // Apagada a 2, a conta volta à primeira.
    ASSERT_EQ(f_apaga_conta_cobranca(1, 2), "");
    EXPECT_EQ(f_conta_cobranca_da_conta(1, 10).banco, "001");
    EXPECT_EQ(consulta_sql("select tb03_conta_cobranca from tb03_conta where tb03_codigo = 10").texto(0), "");
}

INSTANCIA_DIALETOS(ContaCobrancaTeste);
} // namespace
