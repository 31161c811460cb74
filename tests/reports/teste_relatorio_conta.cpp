// Extrato, boletos e comissões sobre a base fixa (base_relatorio_conta.h), nos dois bancos:
// linhas, títulos de grupo e totais de cada totalização, conferidos à mão.
#include "ledger/comissao.h"
#include "reports/base_relatorio_conta.h"

namespace {
using T = TipoRelatorioConta;

// Só as três primeiras células de cada detalhe (a chave da linha); grupos e totais inteiros.
QStringList chaves(const QStringList& r) {
    QStringList s;
    for (const QString& l : r)
        s << (l.startsWith("d:") ? l.section(';', 0, 2) : l);
    return s;
}

class RelatorioConta : public BaseRelatorioConta {};

struct Caso {
    const char* nome;
    std::function<void(FiltroRelatorioConta&)> ajusta;
    QStringList esperado;
};
} // namespace

TEST_P(RelatorioConta, ExtratoPorTotalizacaoEFiltro) {
    const QVector<Caso> casos{
        {"inicial: não pagos do período, anteriores pagos não entram com \"Não pago\"",
         [](FiltroRelatorioConta&) {},
         {"d:01/03/24;1;  10 -Aluguel", "t: Sub-Total na Data  (1) :  =150,00", "d:31/03/24;1;  10 -Aluguel",
          "t: Sub-Total na Data  (2) :  =300,00", "t:Total Geral :  (2) :  =300,00"}},
        {"todos, por data: a união traz o pago de 20/02 e deixa o não pago de 21/02",
         [](FiltroRelatorioConta& f) {
             f.pago = "Todos";
             f.totalizacao = "Total por data";
         },
         {"d:20/02/24;1;  10 -Aluguel", "t: Total na Data  (1) :  =100,00", "d:01/03/24;1;  10 -Aluguel",
          "d:01/03/24;2;  20 -Suporte", "t: Total na Data  (2) :  =350,00", "d:31/03/24;1;  10 -Aluguel",
          "t: Total na Data  (1) :  =150,00", "t:Total Geral :  (4) :  =600,00"}},
        {"já pagos com anteriores",
         [](FiltroRelatorioConta& f) {
             f.pago = "Já pago";
             f.totalizacao = "Total por data";
         },
         {"d:20/02/24;1;  10 -Aluguel", "t: Total na Data  (1) :  =100,00", "d:01/03/24;2;  20 -Suporte",
          "t: Total na Data  (1) :  =200,00", "t:Total Geral :  (2) :  =300,00"}},
        {"por conta, inativo listado e fora dos totais (\"nao\")",
         [](FiltroRelatorioConta& f) {
             f.pago = "Todos";
             f.anterior = "nao";
             f.ativos = "Todos";
             f.ativa = "nao";
             f.totalizacao = "Total por conta";
         },
         {"d:  10 -Aluguel;01/03;1", "d:  10 -Aluguel;31/03;1", "t: Total da Conta  (2) :  =300,00",
          "d:  20 -Suporte;01/03;2", "d:  20 -Suporte;15/03;1", "t: Total da Conta  (1) :  =200,00",
          "t:Total Geral :  (3) :  =500,00"}},
        {"sub-total por conta com o débito inativo no total (\"sim\")",
         [](FiltroRelatorioConta& f) {
             f.pago = "Todos";
             f.anterior = "nao";
             f.ativos = "Todos";
             f.totalizacao = "Sub-Total por conta e Total no final";
         },
         {"d:  10 -Aluguel;01/03;1", "d:  10 -Aluguel;31/03;1", "t: Sub-Total da Conta  (2) :  =300,00",
          "d:  20 -Suporte;01/03;2", "d:  20 -Suporte;15/03;1", "t: Sub-Total da Conta  (4) :  =470,00",
          "t:Total Geral :  (4) :  =470,00"}},
        {"grupo e cliente",
         [](FiltroRelatorioConta& f) {
             f.pago = "Todos";
             f.anterior = "nao";
             f.grupo = "Receitas";
             f.cliente = "200";
         },
         {"d:01/03/24;2;  20 -Suporte", "t: Sub-Total na Data  (1) :  =200,00",
          "t:Total Geral :  (1) :  =200,00"}},
        {"débitos de todos os ativos",
         [](FiltroRelatorioConta& f) {
             f.pago = "Todos";
             f.anterior = "nao";
             f.ativos = "Todos";
             f.credito_debito = "Debito";
         },
         {"d:15/03/24;1;  20 -Suporte", "t: Sub-Total na Data  (1) :  =-30,00",
          "t:Total Geral :  (1) :  =-30,00"}},
        {"pendente de alteração de valor",
         [](FiltroRelatorioConta& f) {
             f.pago = "Todos";
             f.pendente = "sim";
         },
         {"d:01/03/24;2;  20 -Suporte", "t: Sub-Total na Data  (1) :  =200,00",
          "t:Total Geral :  (1) :  =200,00"}},
        {"listar ativos \"nao\" pede lançamento e conta inativos: a conta 20 é ativa",
         [](FiltroRelatorioConta& f) {
             f.pago = "Todos";
             f.anterior = "nao";
             f.ativos = "nao";
         },
         {}},
        {"conta de pagamento: forma simples, lançamento sem cliente",
         [](FiltroRelatorioConta& f) {
             f.pago = "Todos";
             f.conta = 30;
         },
         {"d:10/03/24;1;  30 -Luz", "t: Sub-Total na Data  (1) :  =-50,00",
          "t:Total Geral :  (1) :  =-50,00"}},
        {"tipo de pagamento 2 (Suporte) e contrato 1",
         [](FiltroRelatorioConta& f) {
             f.pago = "Todos";
             f.anterior = "nao";
             f.tipo_pagamento = "2-Cartão";
             f.tipo_contrato = "1-Mensal";
         },
         {"d:01/03/24;2;  20 -Suporte", "t: Sub-Total na Data  (1) :  =200,00",
          "t:Total Geral :  (1) :  =200,00"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        FiltroRelatorioConta f = filtro(T::Extrato);
        c.ajusta(f);
        EXPECT_EQ(chaves(f_execucao(f)), c.esperado);
    }
}

TEST_P(RelatorioConta, CelulasDoExtrato) {
    FiltroRelatorioConta f = filtro(T::Extrato);
    const QStringList r = f_execucao(f);
    ASSERT_GE(r.size(), 3);
    EXPECT_EQ(r[0], "d:01/03/24;1;  10 -Aluguel; com: março; 100-Ana Lima;C;150,00;;não;sim;10/01/2024;ana");
    EXPECT_EQ(r[2], "d:31/03/24;1;  10 -Aluguel;; 100-Ana Lima;C;150,00;;não;sim;10/01/2024;ana");
    f.pago = "Todos";
    f.conta = 30;
    EXPECT_EQ(f_execucao(f).value(0), "d:10/03/24;1;  30 -Luz; com: conta de luz; Valor da conta: R$ "
                                      "50,00;D;50,00;;não;sim;10/01/2024;ana");
    // Nenhum texto de filtro vai no SQL.
    f.grupo = "x' or '1'='1";
    f.cliente = "Todos";
    const ConsultaRelatorio c = f_consulta_relatorio(f);
    EXPECT_FALSE(c.sql.contains("x'"));
    EXPECT_TRUE(c.valores.contains(QVariant(QString("x' or '1'='1"))));
    EXPECT_EQ(f_execucao(f), QStringList());
}

TEST_P(RelatorioConta, ListaDeBoletos) {
    const QVector<Caso> casos{
        {"inicial: não pagos por nosso número",
         [](FiltroRelatorioConta&) {},
         {"d:4;31/03/2024;1; 10-Aluguel; 100-Ana Lima;1;;21/02/2024;00000004;ana;FINContaLancamento",
          "d:5;01/03/2024;1; 10-Aluguel; 100-Ana Lima;1;;20/02/2024;00000005;ana;*local auto*"}},
        {"todos por vencimento",
         [](FiltroRelatorioConta& f) {
             f.pago = "Todos";
             f.totalizacao = "Data de Vencimento";
         },
         {"d:5;01/03/2024;1", "d:3;01/03/2024;2", "d:4;31/03/2024;1"}},
        {"todos por cliente",
         [](FiltroRelatorioConta& f) {
             f.pago = "Todos";
             f.totalizacao = "Cliente";
         },
         {"d:4;31/03/2024;1", "d:5;01/03/2024;1", "d:3;01/03/2024;2"}},
        {"já pago deixa de fora o boleto do usuário \"*\"",
         [](FiltroRelatorioConta& f) { f.pago = "Já pago"; },
         {}},
        {"cliente 200, todos",
         [](FiltroRelatorioConta& f) {
             f.pago = "Todos";
             f.cliente = "200";
         },
         {"d:3;01/03/2024;2"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        FiltroRelatorioConta f = filtro(T::Boleto);
        c.ajusta(f);
        const QStringList r = f_execucao(f);
        EXPECT_EQ(c.esperado.value(0).count(';') > 3 ? r : chaves(r), c.esperado);
    }
}

// Uma reserva de número que não virou boleto (usuário "*", sem nosso número) nunca é listada.
TEST_P(RelatorioConta, ReservaSemBoletoForaDaLista) {
    comando_sql(
        "insert into tb08_boleto (tb01_codigo, tb08_nosso_numero, tb06_data_vencimento, tb06_sequencia, "
        "tb03_codigo, tb06_cliente, tb08_vezes_emitido, tb08_pago, tb08_lin_digitavel, tb08_obs, "
        "tb08_nosso_numero_boleto, tb08_usuario, tb08_rotina) values (1, 6, ?, 1, 10, 100, 0, '', '*', "
        "'*', '', '*', '')",
        {QDate(2024, 3, 31)});
    FiltroRelatorioConta f = filtro(T::Boleto);
    f.pago = "Todos";
    f.totalizacao = "Data de Vencimento";
    EXPECT_EQ(chaves(f_execucao(f)),
              (QStringList{"d:5;01/03/2024;1", "d:3;01/03/2024;2", "d:4;31/03/2024;1"}));
}

TEST_P(RelatorioConta, BoletosDaLinhaDeComandoEColunasDeTitulosDiferentes) {
    sql("insert into tb08_boleto (tb01_codigo, tb08_nosso_numero, tb06_data_vencimento, tb06_sequencia, "
        "tb03_codigo, tb06_cliente, tb08_vezes_emitido, tb08_obs, tb08_nosso_numero_boleto, tb08_usuario, "
        "tb08_rotina) values (1, 6, '2024-03-31', 1, 10, 100, 1, '', '00000006', '*linha*', '--boleto')");
    FiltroRelatorioConta f = filtro(T::Boleto);
    f.pago = "Todos";
    const QStringList r = f_execucao(f).filter("d:6;");
    ASSERT_EQ(r.size(), 1);
    EXPECT_TRUE(r[0].endsWith(";00000006;linha de comando;linha de comando")) << r[0].toStdString();
    QStringList titulos;
    for (const TituloColuna& c : f_definicao_relatorio(f).colunas)
        titulos << c.legenda.trimmed().toLower();
    QStringList unicos = titulos;
    unicos.removeDuplicates();
    EXPECT_EQ(unicos, titulos);
}

TEST_P(RelatorioConta, ComissoesSemLinhasDizemPorQue) {
    FiltroRelatorioConta f = filtro(T::Comissoes);
    f.inicio = QDate(2024, 5, 1);
    f.fim = QDate(2024, 5, 31);
    EXPECT_EQ(f_motivo_sem_comissoes(f), "Nenhum lançamento com comissão vence de 01/05/2024 a 31/05/2024.");
    FiltroRelatorioConta outro = filtro(T::Comissoes);
    outro.vendedor = "100";
    EXPECT_TRUE(f_execucao(outro).isEmpty());
    EXPECT_TRUE(f_motivo_sem_comissoes(outro).startsWith("Há lançamentos com comissão no período"));
    sql("update tb03_conta set tb03_comissao_conta = null");
    EXPECT_EQ(f_motivo_sem_comissoes(outro), "Nenhuma conta tem vendedor: informe o código do vendedor e a "
                                             "comissão no cadastro da conta.");
}

TEST_P(RelatorioConta, ComissoesPorTotalizacao) {
    const QString e3 = "d:01/03;1;00000005";
    const QString e4 = "d:01/03;2;00000003";
    const QString e6 = "d:31/03;1;00000004";
    const QVector<Caso> casos{
        {"por vendedor (inicial)",
         [](FiltroRelatorioConta&) {},
         {"q: Vendedor : 300 - Carla Souza", e3, e4, e6, "t: Total do Vendedor  (3) :  =675,00",
          "t:Total Geral :  (3) :  =675,00"}},
        {"por cliente",
         [](FiltroRelatorioConta& f) { f.totalizacao = "Total por cliente"; },
         {"q: Cliente :  (conta:10) 100 - Ana Lima", e3, e6, "t: Total do Cliente  (2) :  =435,00",
          "q: Cliente :  (conta:20) 200 - Bruno Reis", e4, "t: Total do Cliente  (1) :  =240,00",
          "t:Total Geral :  (3) :  =675,00"}},
        {"por data",
         [](FiltroRelatorioConta& f) { f.totalizacao = "Total por data"; },
         {"q: Data : 01/03/2024", e3, e4, "t: Total na Data  (2) :  =315,00", "q: Data : 31/03/2024", e6,
          "t: Total na Data  (1) :  =360,00", "t:Total Geral :  (3) :  =675,00"}},
        {"sub-total por data",
         [](FiltroRelatorioConta& f) { f.totalizacao = "Sub-Total por data e Total no final"; },
         {"q: Data : 01/03/2024", e3, e4, "t: Sub-Total na Data  (2) :  =315,00", "q: Data : 31/03/2024", e6,
          "t: Sub-Total na Data  (3) :  =675,00", "t:Total Geral :  (3) :  =675,00"}},
        {"sub-total por conta",
         [](FiltroRelatorioConta& f) { f.totalizacao = "Sub-Total por conta e Total no final"; },
         {"q: Conta : 10 - Aluguel", e3, e6, "t: Sub-Total da Conta  (2) :  =435,00",
          "q: Conta : 20 - Suporte", e4, "t: Sub-Total da Conta  (3) :  =675,00",
          "t:Total Geral :  (3) :  =675,00"}},
        {"vendedor já pago",
         [](FiltroRelatorioConta& f) { f.vendedor_pago = "Já pago"; },
         {"q: Vendedor : 300 - Carla Souza", e4, "t: Total do Vendedor  (1) :  =240,00",
          "t:Total Geral :  (1) :  =240,00"}},
        {"cliente não pagou (vazio ou nulo)",
         [](FiltroRelatorioConta& f) { f.cliente_pagou = "Não pago"; },
         {"q: Vendedor : 300 - Carla Souza", e3, e6, "t: Total do Vendedor  (2) :  =435,00",
          "t:Total Geral :  (2) :  =435,00"}},
        {"listar ativos \"nao\": nenhuma linha (a conta precisa estar ativa)",
         [](FiltroRelatorioConta& f) { f.comissao_ativos = "nao"; },
         {}},
        {"outro vendedor", [](FiltroRelatorioConta& f) { f.vendedor = "200"; }, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        FiltroRelatorioConta f = filtro(T::Comissoes);
        c.ajusta(f);
        EXPECT_EQ(chaves(f_execucao(f)), c.esperado);
    }
    FiltroRelatorioConta f = filtro(T::Comissoes);
    EXPECT_EQ(f_execucao(f).value(2),
              "d:01/03;2;00000003; (conta:20) 200-Bruno Reis;1.200,00;05/03/2024;240,00;10/03/2024");
    f.totalizacao = "Total por data";
    EXPECT_EQ(f_execucao(f).value(1), "d:01/03;1;00000005; 300 - Carla Souza;500,00;;75,00;");
}

TEST_P(RelatorioConta, ResumoDoFiltro) {
    FiltroRelatorioConta f = filtro(T::Extrato);
    f.grupo = "Receitas";
    f.conta = 10;
    f.conta_nome = "Aluguel";
    f.cliente = "100";
    f.tipo_pagamento = "1-Boleto";
    EXPECT_EQ(f_resumo_filtro(f),
              "Data do Vencimento: 01/03/2024 - 31/03/2024   G.Contas: Receitas  Conta: Aluguel  "
              "Cliente: 100   Tipo de Pagamento: 1-Boleto   ");
    FiltroRelatorioConta c = filtro(T::Comissoes);
    c.vendedor = "300";
    c.vendedor_nome = "Carla Souza";
    EXPECT_EQ(f_resumo_filtro(c), "Dt: 01/03/2024 - 31/03/2024   Vendedor : 300 - Carla Souza");
    EXPECT_EQ(f_resumo_filtro(filtro(T::Boleto)), "");
}

INSTANCIA_DIALETOS(RelatorioConta);

// Explicações da regra de comissão nos casos de borda.
TEST(RegraComissao, ExplicacoesEParcelas) {
    EXPECT_EQ(f_comissao("500,00", 3), "75,00|75,00|500,00(15%)  * 0.15 = 75,00");
    EXPECT_EQ(f_comissao("1.200,00", 3).section('|', 0, 0), "240,00");
    EXPECT_EQ(f_comissao("1.500,00", 3).section('|', 0, 0), "360,00");
    EXPECT_TRUE(f_comissao("1.500,00", 3).contains("240,00")) << f_comissao("1.500,00", 3).toStdString();
    EXPECT_TRUE(f_comissao("1.500,00", 3).contains("120,00"));
    EXPECT_EQ(f_comissao_parcela(10000, 3, 1), 3333);
    EXPECT_EQ(f_comissao_parcela(10000, 3, 2), 3333);
    EXPECT_EQ(f_comissao_parcela(10000, 3, 3), 3334);
}
