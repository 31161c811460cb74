/*
 * Tests the automatic generation of tb06_lancamento entries from tb03_conta accounts. Each
 * account's rule and first date give due dates inside a period, moved onto working days, and each
 * date becomes one entry with user '*auto*'. The fixture either runs gerar_critica for a single
 * account inside its own transaction, or goes through executa_geracao, which validates the period,
 * asks and reports through dialogs, and selects accounts through their groups. An entry that
 * already exists is not written again; it is added to tb07_log, and the result ends as Parada
 * instead of Concluida. The last tests cover deleting generated entries and the unique index over
 * generated rows.
 */
#include "base/globais.h"
#include "db/conexao.h"
#include "db/executa_sql.h"
#include "db/rotinas_sql.h"
#include "ledger/base_contas.h"
#include "ledger/geracao.h"
#include "schema/atualizacao.h"

namespace {
class Geracao_ : public BaseContasTeste {
  protected:
    // gerar_critica de uma conta no período, numa execução própria.
    int gera_conta(int codigo, const QString& inicio, const QString& fim) {
        // Reads the columns the generator expects for one account and builds it with
        // f_conta_geracao. gerar_critica must return an empty string and the transaction must
        // commit. The returned count is how many entries were written.
        RecordSet rs = consulta_sql(
            "select " + f_colunas_conta_geracao() + " from tb03_conta where tb03_codigo = ?", {codigo});
        Geracao g(QDateTime(QDate(2006, 3, 20), QTime(8, 0)));
        g.define_periodo(d(inicio), d(fim));
        TransacaoGeracao t;
        EXPECT_TRUE(t.ativa()) << t.erro().toStdString();
        EXPECT_EQ(g.gerar_critica(f_conta_geracao(rs)), "");
        EXPECT_TRUE(t.confirma());
        return g.gravados();
    }
    ResultadoGeracao gera_mes(int mes, const QString& conta = QString(), const QString& grupo = "Todos") {
        // Builds a request for one month of 2006. An empty account means all accounts, shown as
        // "Todas". executa_geracao does its own validation and dialogs, so results are checked
        // through the returned ResultadoGeracao and dialogo_.
        PedidoGeracao p;
        p.mes = mes;
        p.ano = 2006;
        p.conta = conta;
        p.grupo = grupo;
        p.conta_nome = conta.isEmpty() ? QStringLiteral("Todas") : "c" + conta;
        p.abertura = QDateTime(QDate(2006, 3, 20), QTime(8, 0));
        return executa_geracao(p);
    }
};

TEST_P(Geracao_, CadaRegraDaOsVencimentosDoPeriodo) {
    // Only two holidays apply. The 2007 one lies outside every period. 29/03/2006, for company 1,
    // pushes the monthly date from 29 to 30 March and removes that day from the daily run.
    feriado(0, 0, d("10/03/2007")); // outro ano: não conta
    feriado(1, 0, d("29/03/2006"));
    struct Caso {
        const char* regra;
        const char* primeira;
        const char* inicio;
        const char* fim;
        const char* vigencia_de;
        const char* vigencia_ate;
        const char* esperado;
    } casos[] = {
        // Mensal: o dia da primeira data no mês, em dia útil, qualquer que seja o mês de hoje.
        {"Mensal", "10/01/2007", "01/03/2006", "31/03/2006", "", "", "10/03/2006"},
        {"Mensal", "10/01/2007", "01/05/2006", "31/05/2006", "", "", "10/05/2006"},
        {"Mensal", "10/01/2007", "01/08/2006", "31/08/2006", "", "", "10/08/2006"},
        // Dia 30 num sábado de fim de mês: o vencimento cai no mês seguinte e sai na geração dele.
        {"Mensal", "30/01/2006", "01/09/2006", "30/09/2006", "", "", ""},
        {"Mensal", "30/01/2006", "01/10/2006", "31/10/2006", "", "", "02/10/2006 30/10/2006"},
        {"Mensal", "31/01/2006", "01/02/2006", "28/02/2006", "", "", "28/02/2006"},
        {"Mensal", "29/03/2006", "01/03/2006", "31/03/2006", "", "", "30/03/2006"}, // feriado
        {"Semanal", "06/03/2006", "01/03/2006", "31/03/2006", "", "",
         "06/03/2006 13/03/2006 20/03/2006 27/03/2006"},
        {"A vista", "15/03/2006", "01/03/2006", "31/03/2006", "", "", "15/03/2006"},
        {"A vista", "15/03/2006", "01/04/2006", "30/04/2006", "", "", ""},
        {"Quinzenal", "01/03/2006", "01/03/2006", "31/03/2006", "", "", "01/03/2006 16/03/2006 31/03/2006"},
        // Sábado e domingo andam para o dia útil; a conta de 15 em 15 segue da data original.
        {"Quinzenal", "01/03/2006", "01/04/2006", "30/04/2006", "", "", "17/04/2006"},
        {"Quinzenal", "06/01/2027", "01/01/2027", "31/03/2027", "", "",
         "06/01/2027 21/01/2027 05/02/2027 22/02/2027 08/03/2027 22/03/2027"},
        {"Quinzenal", "06/01/2027", "01/03/2027", "31/03/2027", "", "", "08/03/2027 22/03/2027"},
        {"Quinzenal", "20/03/2006", "01/03/2006", "31/03/2006", "", "", "20/03/2006"},
        {"Diario", "01/01/2006", "27/03/2006", "02/04/2006", "", "",
         "27/03/2006 28/03/2006 30/03/2006 31/03/2006"},
        {"Bimestral", "15/01/2006", "01/01/2006", "31/12/2006", "", "",
         "15/01/2006 15/03/2006 15/05/2006 15/07/2006 15/09/2006 15/11/2006"},
        {"Trimestral", "15/01/2006", "01/01/2006", "31/12/2006", "", "",
         "15/01/2006 15/04/2006 15/07/2006 15/10/2006"},
        {"Quadrimestral", "15/01/2006", "01/01/2006", "31/12/2006", "", "",
         "15/01/2006 15/05/2006 15/09/2006"},
        {"Semestral", "15/11/2005", "01/01/2006", "31/12/2006", "", "", "15/05/2006 15/11/2006"},
        {"Anual", "29/02/2008", "01/02/2009", "28/02/2009", "", "", "28/02/2009"},
        {"Anual", "15/06/2004", "01/01/2006", "31/05/2006", "", "", ""},
        {"", "10/03/2006", "01/03/2006", "31/03/2006", "", "", ""},
        // Vigência: só os vencimentos dentro dela; fim vazio não limita.
        {"Mensal", "10/01/2006", "01/03/2006", "31/03/2006", "01/04/2006", "", ""},
        {"Mensal", "10/01/2006", "01/04/2006", "30/04/2006", "01/04/2006", "", "10/04/2006"},
        {"Mensal", "10/01/2006", "01/05/2006", "31/05/2006", "01/04/2006", "30/04/2006", ""},
        {"Semanal", "06/03/2006", "01/03/2006", "31/03/2006", "10/03/2006", "25/03/2006",
         "13/03/2006 20/03/2006"},
    };
    int codigo = 100;
    for (const Caso& c : casos) {
        // Each case gets a new account code from 101 up, so entries from earlier cases never clash
        // with later ones.
        ++codigo;
        ContaTeste conta;
        conta.codigo = codigo;
        conta.regra = c.regra;
        conta.primeira = c.primeira;
        conta.inicio = c.vigencia_de;
        conta.fim = c.vigencia_ate;
        this->conta(conta);
        // The expected field lists due dates separated by spaces. Its count must equal what was
        // written. For the biweekly rule from 01/03/2006 in April, 15/04 is a Saturday and becomes
        // 17/04, while 30/04 is a Sunday and moves into May.
        const QStringList esperado = QString::fromLatin1(c.esperado).split(' ', Qt::SkipEmptyParts);
        EXPECT_EQ(gera_conta(codigo, c.inicio, c.fim), esperado.size()) << c.regra << " " << c.primeira;
        EXPECT_EQ(vencimentos(codigo), esperado) << c.regra << " " << c.primeira << " " << c.inicio;
    }
    // No account is generated twice for the same date, so nothing is logged, and gerar_critica
    // opens no dialog.
    EXPECT_TRUE(log().isEmpty());
    EXPECT_TRUE(dialogo_->chamadas.isEmpty());
}

TEST_P(Geracao_, TrimestralMesAMesEm2008SaiEmJaneiroAbrilJulhoEOutubro) {
    conta({.codigo = 7, .regra = "Trimestral", .primeira = "15/01/2008"});
    // Each month of 2008 is run on its own, using f_periodo_mes bounds. Together they must give
    // exactly the four quarterly dates, with no repeat and no gap.
    for (int mes = 1; mes <= 12; ++mes) {
        QDate s, e;
        f_periodo_mes(mes, 2008, s, e);
        gera_conta(7, f_formata_data(s), f_formata_data(e));
    }
    EXPECT_EQ(vencimentos(7), (QStringList{"15/01/2008", "15/04/2008", "15/07/2008", "15/10/2008"}));
    EXPECT_TRUE(log().isEmpty());
}

TEST_P(Geracao_, OutrosGeraTodasAsParcelasQuandoAPrimeiraCaiNoPeriodo) {
    // "Outros" takes its dates from the parcel rows and writes all of them in the period that
    // holds the first parcel, 10/04. March gives none even though the account's first date is
    // 10/03, and May gives none because the entries already exist. 3333 + 3333 + 3334 adds up to
    // 10000.
    conta({.codigo = 8, .regra = "Outros", .primeira = "10/03/2006"});
    parcela(8, 1, "10/04/2006", 3333);
    parcela(8, 2, "10/05/2006", 3333, "0"); // o indicador ativo não é consultado
    parcela(8, 3, "12/06/2006", 3334);
    EXPECT_EQ(gera_conta(8, "01/03/2006", "31/03/2006"), 0);
    EXPECT_EQ(gera_conta(8, "01/04/2006", "30/04/2006"), 3);
    EXPECT_EQ(vencimentos(8), (QStringList{"10/04/2006", "10/05/2006", "12/06/2006"}));
    EXPECT_EQ(conta_sql("select sum(tb06_valor) from tb06_lancamento where tb03_codigo = 8"), 10000);
    EXPECT_EQ(gera_conta(8, "01/05/2006", "31/05/2006"), 0);
    EXPECT_TRUE(log().isEmpty());
    // Da tela de contas: todas as parcelas, qualquer que seja o período; as que existem vão para o log.
    int gravados = -1;
    // gera_lancamentos_da_conta ignores the period and tries every parcel. All three already
    // exist, so none is written and each becomes a log line.
    EXPECT_EQ(gera_lancamentos_da_conta(8, QDateTime(QDate(2006, 3, 20), QTime(8, 0)), &gravados), "");
    EXPECT_EQ(gravados, 0);
    EXPECT_EQ(log().size(), 3);
}

TEST_P(Geracao_, LancamentoGravadoLevaOsDadosDaContaEOsPedidosPeloTipoDePagamento) {
    cliente(55, "ACME");
    struct Caso {
        const char* tipo;
        int pagamento;
        bool boleto, nf, pagto;
    } casos[] = {{"Cliente", 1, true, true, false},    {"Cliente", 2, true, false, false},
                 {"Suporte", 3, true, true, false},    {"Suporte", 4, true, false, false},
                 {"Cliente", 5, false, true, false},   {"Cliente", 0, false, false, false},
                 {"Pagamento", 1, false, false, true}, {"Recebimento", 1, false, false, false}};
    // Accounts 11 to 18 all fall due on 15/03/2006 with the same value, and only account 11 has
    // client 55.
    int codigo = 10;
    for (const Caso& c : casos) {
        conta({.codigo = ++codigo,
               .regra = "A vista",
               .primeira = "15/03/2006",
               .tipo = c.tipo,
               .pagamento = c.pagamento,
               .valor = 12345,
               .cliente = codigo == 11 ? 55.0 : 0.0});
    }
    lancamento_manual("15/03/2006", 0, 11); // lançamento à mão não impede a geração
    // The registration date comes from this clock, while the boleto, invoice and payment request
    // dates are the request's opening time, 20/03/2006 08:00. Each request date is filled only for
    // the type and payment pairs marked in the table.
    relogio_->define(QDateTime(QDate(2006, 3, 21), QTime(9, 30, 15)));
    const ResultadoGeracao r = gera_mes(3);
    EXPECT_EQ(r.fim, FimGeracao::Concluida);
    EXPECT_EQ(r.gravados, 8);
    RecordSet rs =
        consulta_sql("select * from tb06_lancamento where tb06_usuario = '*auto*' order by tb03_codigo");
    int i = 0;
    for (; !rs.eof(); rs.move_next(), ++i) {
        const Caso& c = casos[i];
        const std::string onde = std::string(c.tipo) + " " + std::to_string(c.pagamento);
        // The manual entry for account 11 holds sequence 0 on that day, so the eight generated
        // entries take 1 to 8 in code order.
        EXPECT_EQ(rs.numero("tb06_sequencia"), i + 1) << onde; // o manual ficou com a 0
        EXPECT_EQ(rs.numero("tb06_cliente"), i == 0 ? 55 : 0) << onde;
        EXPECT_EQ(rs.texto("tb06_comentario"), "obs " + QString::number(11 + i)) << onde;
        EXPECT_EQ(rs.texto("tb06_credito_debito"), "c");
        EXPECT_EQ(rs.numero("tb06_valor"), 12345);
        EXPECT_TRUE(rs.nulo("tb06_valor_venda"));
        EXPECT_TRUE(rs.nulo("tb06_valor_comissao"));
        EXPECT_EQ(rs.texto("tb06_pendente"), "1");
        EXPECT_EQ(rs.texto("tb06_ativo"), "1");
        EXPECT_EQ(rs.data("tb06_data_cad").left(10), "21/03/2006");
        EXPECT_EQ(rs.data("tb06_ped_boleto"), c.boleto ? "20/03/2006 08:00:00" : "") << onde;
        EXPECT_EQ(rs.data("tb06_ped_nf"), c.nf ? "20/03/2006 08:00:00" : "") << onde;
        EXPECT_EQ(rs.data("tb06_ped_pagamento"), c.pagto ? "20/03/2006 08:00:00" : "") << onde;
    }
    EXPECT_EQ(i, 8);
}

TEST_P(Geracao_, SegundaExecucaoNaoGravaNadaERegistraNoLog) {
    conta({.codigo = 1, .regra = "Mensal", .primeira = "10/01/2007"});
    EXPECT_EQ(gera_mes(3).fim, FimGeracao::Concluida);
    EXPECT_EQ(dialogo_->textos(), QStringList{"Foram gerados 1 lançamentos automáticos!!"});
    EXPECT_EQ(vencimentos(1), QStringList{"10/03/2006"});
    dialogo_->limpa();
    // The second run finds 10/03/2006 already generated and writes nothing. It logs the account,
    // its rule and the computed date in one line. The tb07_log row is dated with the opening date
    // 20/03/2006.
    const ResultadoGeracao r = gera_mes(3);
    EXPECT_EQ(r.fim, FimGeracao::Concluida);
    EXPECT_EQ(r.gravados, 0);
    EXPECT_EQ(dialogo_->textos(), QStringList{"Não foi gerado nenhum lançamento automático !!"});
    EXPECT_EQ(vencimentos(1), QStringList{"10/03/2006"});
    EXPECT_EQ(log(),
              QStringList{"erro: tentando gerar lancamento novamente gerar_lanc tb03_data_vencimento = "
                          "10/01/2007 tb03_vencimento = Mensal data calculada = 10/03/2006 tb03_codigo = 1 "
                          "tb06_usuario = *auto*"});
    EXPECT_EQ(
        conta_sql(
            "select count(*) from tb07_log where tb01_codigo = 1 and tb07_sequencia = 0 and tb07_data = ?",
            {QDate(2006, 3, 20)}),
        1);
    // Uma conta escolhida: o motivo; com outra conta nova, a contagem e os que já existiam.
    dialogo_->limpa();
    // With one account chosen, the stop message gives the reason for writing nothing.
    EXPECT_EQ(gera_mes(3, "1", "Mensais").fim, FimGeracao::Parada);
    EXPECT_EQ(dialogo_->textos(),
              QStringList{"Atenção! Não foi gerado nenhum lançamento.\r\nMotivo:  já existem "
                          "lançamentos para essa data-conta!"});
    conta({.codigo = 2, .regra = "Mensal", .primeira = "15/01/2007"});
    dialogo_->limpa();
    // Account 2 is new, so one entry is written, and the repeat of account 1 stops the run with
    // the count. Each log row takes the next sequence, so the third one is 2.
    EXPECT_EQ(gera_mes(3).fim, FimGeracao::Parada);
    EXPECT_EQ(dialogo_->textos(), QStringList{"Atenção! Foram gerados 1 lançamentos e outros já existiam!"});
    EXPECT_EQ(conta_sql("select max(tb07_sequencia) from tb07_log"), 2);
}

// O que já existe nos dias do período (lido de uma vez) e fora dele (parcelas seguintes): a
// sequência continua depois da maior de cada dia da empresa, e o gerado de antes fica no log.
TEST_P(Geracao_, LancamentosQueJaExistemNoPeriodoEForaDele) {
    // Account 2 on 10/03 follows the manual sequences 0 to 2 and takes 3. Account 4's first parcel
    // on the same day takes 4 after it, and its 10/04 parcel follows the manual 7 and takes 8.
    // Account 3 on 15/03 starts at 0 because the row with sequence 4 belongs to company 2. Account
    // 1 already has its generated entry on 20/03, so it goes to the log and the run ends as Parada
    // with 4 written.
    conta({.codigo = 1, .regra = "A vista", .primeira = "20/03/2006"});
    conta({.codigo = 2, .regra = "A vista", .primeira = "10/03/2006"});
    conta({.codigo = 3, .regra = "A vista", .primeira = "15/03/2006"});
    conta({.codigo = 4, .regra = "Outros", .primeira = "10/03/2006"});
    parcela(4, 1, "10/03/2006", 100);
    parcela(4, 2, "10/04/2006", 100);
    for (int seq : {0, 1, 2})
        lancamento_manual("10/03/2006", seq, 9);
    lancamento_manual("10/04/2006", 7, 9);
    const QString insere = "insert into tb06_lancamento (tb01_codigo, tb06_data_vencimento, tb06_sequencia, "
                           "tb03_codigo, tb06_cliente, tb06_usuario) values (?, ?, ?, ?, 0, ?)";
    comando_sql(insere, {1, d("20/03/2006"), 5, 1, "*auto*"});
    comando_sql(insere, {2, d("15/03/2006"), 4, 8, "ana"}); // outra empresa: não conta
    const ResultadoGeracao r = gera_mes(3);
    EXPECT_EQ(r.fim, FimGeracao::Parada);
    EXPECT_EQ(r.gravados, 4);
    const QList<QVariantList> linhas =
        linhas_sql("select tb03_codigo, tb06_data_vencimento, tb06_sequencia from tb06_lancamento where "
                   "tb01_codigo = 1 and tb06_usuario = '*auto*' and tb03_codigo <> 1 order by tb03_codigo, "
                   "tb06_data_vencimento");
    QStringList gerados;
    for (const QVariantList& l : linhas)
        gerados << QString("%1 %2 %3")
                       .arg(l[0].toInt())
                       .arg(f_data_banco(l[1]).toString("dd/MM"))
                       .arg(l[2].toInt());
    EXPECT_EQ(gerados, (QStringList{"2 10/03 3", "3 15/03 0", "4 10/03 4", "4 10/04 8"}));
    ASSERT_EQ(log().size(), 1);
    EXPECT_TRUE(log().first().contains("tb03_codigo = 1 ")) << log().first().toStdString();
}

// As contas vêm do banco aos poucos: uma conta em dois grupos cujas linhas caem em leituras
// diferentes é gerada uma vez, e a segunda linha dela fica no log como repetida.
TEST_P(Geracao_, MilharesDeContasLidasAosPoucosGeramCadaContaUmaVez) {
    constexpr int CONTAS = 2001;
    {
        Transacao t;
        for (int i = 1; i <= CONTAS; ++i)
            conta({.codigo = i, .primeira = QDate(2006, 1, 1 + i % 28).toString("dd/MM/yyyy")});
        // This row ties account 2000 to a second group, so it is met twice while the accounts are
        // read.
        comando_sql("insert into tb04_gconta values (1, 'Anuais', 2000)");
        ASSERT_TRUE(t.confirma());
    }
    const ResultadoGeracao r = gera_mes(3);
    EXPECT_EQ(r.fim, FimGeracao::Parada);
    EXPECT_EQ(r.gravados, CONTAS);
    EXPECT_EQ(conta_sql("select count(*) from tb06_lancamento"), CONTAS);
    EXPECT_EQ(conta_sql("select count(distinct tb03_codigo) from tb06_lancamento"), CONTAS);
    // Sequências de cada vencimento sem falta nem repetição, na ordem do código da conta.
    EXPECT_EQ(
        conta_sql("select count(*) from tb06_lancamento a where tb06_sequencia <> (select count(*) from "
                  "tb06_lancamento b where b.tb06_data_vencimento = a.tb06_data_vencimento and "
                  "b.tb03_codigo < a.tb03_codigo)"),
        0);
    ASSERT_EQ(log().size(), 1);
    EXPECT_TRUE(log().first().contains("tb03_codigo = 2000 ")) << log().first().toStdString();
    EXPECT_EQ(dialogo_->textos(),
              QStringList{"Atenção! Foram gerados 2001 lançamentos e outros já existiam!"});
}

TEST_P(Geracao_, SelecaoPeloGrupoContaAtivoGeracaoEValor) {
    conta({.codigo = 1, .primeira = "10/01/2006"});
    conta({.codigo = 2, .primeira = "10/01/2006", .grupo = ""}); // sem grupo: nunca
    conta({.codigo = 3, .primeira = "10/01/2006", .ativo = "0"});
    conta({.codigo = 4, .primeira = "10/01/2006", .gera = "0"});
    conta({.codigo = 5, .primeira = "10/01/2006", .valor = 0});
    conta({.codigo = 6, .primeira = "10/01/2006", .ativo = QString(), .gera = QString()}); // nulos valem '1'
    conta({.codigo = 7, .primeira = "10/01/2006", .grupo = "Outro"});
    // In "Mensais", accounts 3, 4 and 5 fail on the active flag, the generation flag and a zero
    // value, so only 1 and 6 are written.
    EXPECT_EQ(gera_mes(3, QString(), "Mensais").gravados, 2);
    EXPECT_EQ(conta_sql("select count(*) from tb06_lancamento where tb03_codigo in (1, 6)"), 2);
    EXPECT_EQ(gera_mes(3, "2").gravados, 0);
    EXPECT_EQ(gera_mes(3).gravados, 1); // a 7
    EXPECT_EQ(vencimentos(2), QStringList());
}

// A geração lê as contas pelos grupos: o resumo diz quantas contas que seriam geradas ficaram de
// fora por não ter grupo, e quais.
TEST_P(Geracao_, ResumoNomeiaAsContasAutomaticasSemGrupo) {
    conta({.codigo = 1, .primeira = "10/01/2006"});
    conta({.codigo = 8, .primeira = "10/01/2006", .grupo = ""});
    conta({.codigo = 2, .primeira = "10/01/2006", .grupo = ""});
    conta({.codigo = 6, .primeira = "10/01/2006", .grupo = "", .ativo = QString(), .gera = QString()});
    // Sem grupo, mas que não seriam geradas de qualquer jeito: fora do aviso.
    conta({.codigo = 3, .primeira = "10/01/2006", .grupo = "", .ativo = "0"});
    conta({.codigo = 4, .primeira = "10/01/2006", .grupo = "", .gera = "0"});
    conta({.codigo = 5, .primeira = "10/01/2006", .valor = 0, .grupo = ""});
    const QString aviso3 =
        "3 contas ativas de geração automática ficaram de fora por não ter grupo: 2, 6, 8.";
    const QString aviso1 = "1 conta ativa de geração automática ficou de fora por não ter grupo: 2.";
    struct Caso {
        const char* conta;
        const char* grupo;
        QVector<int> sem_grupo;
        QString inicio, aviso;
    } casos[] = {
        {"", "Todos", {2, 6, 8}, "Foram gerados 1 lançamentos automáticos!!", aviso3},
        {"2", "Todos", {2}, "Não foi gerado nenhum lançamento automático !!", aviso1},
        {"1", "", {}, "Atenção! Não foi gerado nenhum lançamento.", ""},           // já gerada, com grupo
        {"", "Mensais", {}, "Não foi gerado nenhum lançamento automático !!", ""}, // grupo escolhido
    };
    // sem_grupo lists the qualifying accounts without a group in ascending code, here 2, 6 and 8,
    // and the message adds the singular or plural warning. Case order matters: the first run
    // writes account 1, and the third then finds it already generated.
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.conta) + "/" + c.grupo);
        dialogo_->limpa();
        const ResultadoGeracao r = gera_mes(3, c.conta, c.grupo);
        EXPECT_EQ(r.sem_grupo, c.sem_grupo);
        ASSERT_EQ(dialogo_->textos().size(), 1);
        const QString texto = dialogo_->textos().first();
        EXPECT_TRUE(texto.startsWith(c.inicio)) << texto.toStdString();
        if (c.aviso.isEmpty()) {
            EXPECT_FALSE(texto.contains("grupo")) << texto.toStdString();
        } else {
            EXPECT_TRUE(texto.contains(c.aviso)) << texto.toStdString();
        }
    }
    EXPECT_EQ(vencimentos(), QStringList{"10/03/2006"});
}

TEST_P(Geracao_, PeriodoEPerguntaDaFaixaLonga) {
    conta({.codigo = 1, .regra = "Semanal", .primeira = "06/03/2006", .tipo = "Pagamento"});
    PedidoGeracao p;
    p.inicio = "01/03/2006";
    // A start date alone gives SemPeriodo.
    EXPECT_EQ(executa_geracao(p).fim, FimGeracao::SemPeriodo);
    EXPECT_EQ(dialogo_->ultimo_texto(), "Informe o mês ou a faixa de data de vencimento!");
    p.fim = "30/04/2006";
    dialogo_->respostas = {Resposta::Nao};
    dialogo_->limpa();
    // 01/03 to 30/04 spans more than 30 days, so the run asks. "Nao" writes nothing. "Sim" writes
    // the eight Mondays from 06/03 to 24/04.
    EXPECT_EQ(executa_geracao(p).fim, FimGeracao::Recusada);
    EXPECT_EQ(dialogo_->ultimo_texto(),
              "ana, Atencao! faixa de data é maior que 30 dias !\r\nDeseja gerar assim mesmo ? ");
    EXPECT_TRUE(vencimentos().isEmpty());
    dialogo_->respostas = {Resposta::Sim};
    const ResultadoGeracao r = executa_geracao(p);
    EXPECT_EQ(r.gravados, 8);
    // Início além de 60 dias de hoje, início depois do fim.
    p.inicio = "25/05/2006";
    p.fim = "30/05/2006";
    dialogo_->limpa();
    // 25/05/2006 is 66 days after 20/03/2006, past the 60-day limit.
    EXPECT_EQ(executa_geracao(p).fim, FimGeracao::Recusada);
    EXPECT_EQ(dialogo_->ultimo_texto(), "A data de início de processamento é maior que a data de hoje!");
    p.inicio = "10/03/2006";
    p.fim = "01/03/2006";
    EXPECT_EQ(executa_geracao(p).fim, FimGeracao::Recusada);
    EXPECT_EQ(dialogo_->ultimo_texto(), "Data inicial maior que a data final!");
    // O mês vale sobre as datas e fica lembrado com grupo e conta.
    p.mes = 3;
    p.ano = 2006;
    p.grupo = "Mensais";
    p.conta_nome = "Todas";
    executa_geracao(p);
    // Four rows must match, under the user's name: start and end of March, the account name and
    // the group.
    EXPECT_EQ(
        conta_sql(
            "select count(*) from tb_parametro where tb_parametro_nome = 'ana' and ((tb_parametro_seq = 16 "
            "and tb_parametro_opcao = '01/03/2006') or (tb_parametro_seq = 17 and tb_parametro_opcao = "
            "'31/03/2006') or (tb_parametro_seq = 18 and tb_parametro_opcao = 'Todas') or (tb_parametro_seq "
            "= 4 and tb_parametro_opcao = 'Mensais'))"),
        4);
}

TEST_P(Geracao_, ExclusaoTiraSoOsGeradosSemBoleto) {
    conta({.codigo = 1, .regra = "Semanal", .primeira = "06/03/2006"});
    conta({.codigo = 2, .regra = "Mensal", .primeira = "10/01/2006", .grupo = "Outro"});
    // Account 1 gets four weekly entries and account 2, in group "Outro", one monthly entry.
    gera_mes(3);
    lancamento_manual("13/03/2006", 5, 1);
    boleto("13/03/2006", 0, 1);
    ASSERT_EQ(vencimentos().size(), 5);
    QVector<LancamentoGerado> lista;
    // Listing "Mensais" returns only account 1's four entries, with 13/03 flagged because of its
    // boleto.
    ASSERT_EQ(le_lancamentos_gerados(d("01/03/2006"), d("31/03/2006"), "Mensais", QString(), lista), "");
    ASSERT_EQ(lista.size(), 4);
    EXPECT_TRUE(lista[1].tem_boleto);
    EXPECT_EQ(lista[1].vencimento, d("13/03/2006"));
    // Um boleto emitido depois da lista também protege o lançamento.
    boleto("20/03/2006", 0, 1);
    int excluidos = 0;
    // Deleting checks boletos again, so the one added on 20/03 after the listing also protects
    // that entry. Only 06/03 and 27/03 are removed, and the manual entry and account 2's entry
    // stay.
    EXPECT_EQ(exclui_lancamentos_gerados(lista, &excluidos), "");
    EXPECT_EQ(excluidos, 2);
    EXPECT_EQ(vencimentos(1), (QStringList{"13/03/2006", "20/03/2006"}));
    EXPECT_EQ(vencimentos(2), QStringList{"10/03/2006"});
    EXPECT_EQ(conta_sql("select count(*) from tb06_lancamento where tb06_usuario = 'ana'"), 1);
}

TEST_P(Geracao_, SequenciaDoLogRecomecaDepoisDoMaiorSmallint) {
    // 32767 is the largest smallint. The repeat in the second run must be logged with sequence 0
    // instead of overflowing, and the run must still end as Concluida.
    sql("insert into tb07_log values (1, '2006-01-01', 32767, 'x')");
    conta({.codigo = 1, .regra = "A vista", .primeira = "15/03/2006"});
    gera_mes(3);
    const ResultadoGeracao r = gera_mes(3);
    EXPECT_EQ(r.fim, FimGeracao::Concluida) << r.erro.toStdString();
    EXPECT_EQ(conta_sql("select count(*) from tb07_log where tb07_sequencia = 0"), 1);
}

INSTANCIA_DIALETOS(Geracao_);
} // namespace

namespace {
class IndiceGerados : public BaseContasTeste {};

// Two manual entries for the same company, date and account are accepted, and one generated entry
// joins them. A second '*auto*' row with the same three values is refused, which f_executa_direto
// reports as a non-empty error, so three rows remain.
TEST_P(IndiceGerados, UmGeradoPorEmpresaVencimentoEContaMesmoForaDaGeracao) {
    lancamento_manual("15/03/2006", 0, 1);
    lancamento_manual("15/03/2006", 1, 1); // à mão pode repetir
    const QString insere = "insert into tb06_lancamento (tb01_codigo, tb06_data_vencimento, tb06_sequencia, "
                           "tb03_codigo, tb06_cliente, tb06_usuario) values (1, ?, ?, 1, 0, '*auto*')";
    comando_sql(insere, {d("15/03/2006"), 2});
    EXPECT_NE(f_executa_direto(insere, {d("15/03/2006"), 3}), "");
    EXPECT_EQ(conta_sql("select count(*) from tb06_lancamento"), 3);
}

TEST_P(IndiceGerados, AtualizacaoCriaOIndiceQuandoFaltaEToleraGeradosEmDobro) {
    // With the index dropped, two generated duplicates can be inserted.
    sql("drop index ch_auto_tb06_lancamento");
    const QString insere = "insert into tb06_lancamento (tb01_codigo, tb06_data_vencimento, tb06_sequencia, "
                           "tb03_codigo, tb06_cliente, tb06_usuario) values (1, ?, ?, 1, 0, '*auto*')";
    comando_sql(insere, {d("15/03/2006"), 0});
    comando_sql(insere, {d("15/03/2006"), 1});
    const QString existe = GetParam() == "postgres"
                               ? "select count(*) from pg_indexes where indexname = 'ch_auto_tb06_lancamento'"
                               : "select count(*) from sqlite_master where name = 'ch_auto_tb06_lancamento'";
    // The update still succeeds without a dialog, but it leaves the index out while the duplicates
    // exist. Once one is deleted, the next update creates it. The check reads pg_indexes on
    // postgres and sqlite_master otherwise.
    EXPECT_TRUE(executa_atualizacao());
    EXPECT_EQ(conta_sql(existe), 0);
    EXPECT_TRUE(dialogo_->chamadas.isEmpty());
    sql("delete from tb06_lancamento where tb06_sequencia = 1");
    EXPECT_TRUE(executa_atualizacao());
    EXPECT_EQ(conta_sql(existe), 1);
}

INSTANCIA_DIALETOS(IndiceGerados);
} // namespace
