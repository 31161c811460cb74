#include "db/conexao.h"
#include "db/conexao_arquivo.h"
#include "db/dialeto.h"
#include "db/execucao_rapida.h"
#include "db/rotinas_sql.h"
#include "suporte/ambiente_teste.h"

#include <QSqlQuery>

namespace {
class ExecucaoRapida : public BaseTeste {
  protected:
    void SetUp() override {
        BaseTeste::SetUp();
        if (IsSkipped()) return;
        sql("create table tb_teste (codigo integer primary key, nome varchar(40), dia date, momento " +
            QString(dialeto_sql().arquivo_local() ? "datetime" : "timestamp") +
            ", valor float, ativo varchar(1), obs varchar(10))");
    }
    void TearDown() override {
        remove_conexao(QStringLiteral("outra"));
        BaseTeste::TearDown();
    }
};

// As linhas gravadas em blocos (cheios e o resto) voltam como o comando de uma linha as gravaria:
// textos com tabulação, quebra, barra e aspas, nulos, datas, data com hora e as constantes do comando.
TEST_P(ExecucaoRapida, InsercaoEmBlocosGravaComoOComandoDeUmaLinha) {
    const QDateTime hora(QDate(2006, 3, 20), QTime(8, 15, 30, 250));
    const QVector<QVariantList> linhas{
        {1, QString("tab\taqui"), QDate(2006, 3, 1), hora, 1234.56},
        {2, QString("linha\nnova\r\nfim"), QDate(2006, 12, 31), QVariant(QMetaType::fromType<QDateTime>()),
         0.1 + 0.2},
        {3, QString("barra \\ e 'aspas' \\N"), QVariant(QMetaType::fromType<QDate>()), hora.addDays(40),
         -7.0},
        {4, QString(), QDate(2000, 2, 29), QDateTime(QDate(2006, 3, 20), QTime(0, 0)), 1e15},
        {5, QString::fromUtf8("Pão de Açúcar"), QDate(2006, 3, 20), hora, 150.0},
    };
    {
        Transacao t;
        ASSERT_TRUE(t.ativa());
        QString erro;
        InsercaoEmBlocos insere("insert into tb_teste (codigo, nome, dia, momento, valor, ativo, obs) values "
                                "(?, ?, ?, ?, ?, '1', null)",
                                erro, 2);
        ASSERT_TRUE(insere.valido()) << erro.toStdString();
        for (const QVariantList& l : linhas)
            ASSERT_EQ(insere.insere(l), "");
        // O resto do bloco entra na confirmação.
        ASSERT_TRUE(t.confirma()) << t.erro().toStdString();
    }
    // O mesmo pelo comando comum, com códigos 100 a mais.
    for (QVariantList l : linhas) {
        l[0] = l[0].toInt() + 100;
        comando_sql(
            "insert into tb_teste (codigo, nome, dia, momento, valor, ativo, obs) values (?, ?, ?, ?, ?, "
            "'1', null)",
            dialeto_sql().arquivo_local()
                ? QVariantList{l[0], l[1], dialeto_sql().valor(l[2]), dialeto_sql().valor(l[3]), l[4]}
                : l);
    }
    const QList<QVariantList> lidas =
        linhas_sql("select codigo, nome, dia, momento, valor, ativo, obs from tb_teste order by codigo");
    ASSERT_EQ(lidas.size(), 2 * linhas.size());
    for (int i = 0; i < linhas.size(); ++i) {
        const QVariantList& bloco = lidas[i];
        const QVariantList& comum = lidas[i + linhas.size()];
        for (int c = 1; c < 7; ++c)
            EXPECT_EQ(bloco[c].toString(), comum[c].toString()) << "linha " << i + 1 << " coluna " << c;
        EXPECT_EQ(bloco[1].toString(), linhas[i][1].toString());
        EXPECT_EQ(bloco[4].toDouble(), linhas[i][4].toDouble());
        EXPECT_EQ(bloco[5].toString(), "1");
        EXPECT_TRUE(bloco[6].isNull());
        EXPECT_EQ(bloco[2].isNull(), linhas[i][2].isNull());
        EXPECT_EQ(bloco[3].isNull(), linhas[i][3].isNull());
    }
}

// Uma linha recusada pelo banco (código repetido) volta como erro, e nada fica com a transação desfeita.
TEST_P(ExecucaoRapida, LinhaRecusadaVoltaComoErroENadaFica) {
    {
        Transacao t;
        ASSERT_TRUE(t.ativa());
        QString erro;
        InsercaoEmBlocos insere("insert into tb_teste (codigo, nome) values (?, ?)", erro, 3);
        ASSERT_TRUE(insere.valido()) << erro.toStdString();
        for (int codigo : {1, 2, 1, 3})
            if (erro.isEmpty()) erro = insere.insere({codigo, QStringLiteral("x")});
        if (erro.isEmpty()) erro = insere.descarrega();
        EXPECT_NE(erro, "");
        EXPECT_TRUE(erro.contains(" - ")) << erro.toStdString();
    }
    EXPECT_EQ(conta_sql("select count(*) from tb_teste"), 0);
}

// Outra cópia gravando: a transação espera a vez e desiste passada a janela, com o erro; livre a
// base, vem ativa e com a tabela reservada.
TEST_P(ExecucaoRapida, TransacaoComEsperaDesisteNaJanelaEDepoisVem) {
    if (!dialeto_sql().arquivo_local()) sql("set lock_timeout = '50ms'");
    ASSERT_EQ(f_abre_conexao_nomeada(QStringLiteral("outra")), "");
    QSqlDatabase outra = QSqlDatabase::database(QStringLiteral("outra"));
    relogio_->passo_por_leitura(500);
    {
        Transacao dela(outra);
        ASSERT_TRUE(dela.ativa());
        if (!dialeto_sql(outra).arquivo_local())
            ASSERT_TRUE(QSqlQuery(outra).exec(dialeto_sql(outra).reserva_tabela("tb_teste")));
        QString erro;
        EXPECT_EQ(f_transacao_com_espera(erro, {.reserva = QStringLiteral("tb_teste")}), nullptr);
        EXPECT_NE(erro, "");
    }
    QString erro;
    const auto t = f_transacao_com_espera(erro, {.reserva = QStringLiteral("tb_teste")});
    ASSERT_NE(t, nullptr) << erro.toStdString();
    EXPECT_TRUE(t->ativa());
    EXPECT_EQ(erro, "");
}

// A leitura contínua passa por todas as linhas na ordem, com nulos, datas e números, mesmo com
// outros comandos e inclusões em blocos (o COPY no servidor) entre uma linha e a seguinte; parada
// no meio, solta a consulta, e a mesma leitura recomeça com outros valores.
TEST_P(ExecucaoRapida, LeituraContinuaPassaPorTudoEntreOutrosComandos) {
    for (int i = 1; i <= 7; ++i)
        comando_sql("insert into tb_teste (codigo, nome, dia, valor) values (?, ?, ?, ?)",
                    {i, i == 4 ? QVariant() : QVariant(QString("n%1").arg(i)),
                     dialeto_sql().valor(QDate(2006, 3, i)), i == 5 ? QVariant() : QVariant(i * 1.25)});
    Transacao t;
    ASSERT_TRUE(t.ativa());
    QString erro;
    LeituraContinua le("select codigo, nome, dia, valor from tb_teste where codigo > ? and codigo < 100 "
                       "order by codigo",
                       erro, 3);
    ASSERT_EQ(erro, "");
    InsercaoEmBlocos insere("insert into tb_teste (codigo, nome) values (?, ?)", erro);
    ASSERT_TRUE(insere.valido()) << erro.toStdString();
    ASSERT_EQ(le.abre({1}), "");
    QStringList lidas;
    while (le.proxima(erro)) {
        lidas << QStringList{le.valor(0).toString(), le.valor(1).isNull() ? "nulo" : le.valor(1).toString(),
                             f_data_banco(le.valor(2)).toString("dd/MM/yyyy"),
                             le.valor(3).isNull() ? "nulo" : QString::number(le.valor(3).toDouble())}
                     .join(' ');
        ASSERT_EQ(insere.insere({le.valor(0).toInt() + 100, QStringLiteral("cópia")}), "");
        ASSERT_EQ(insere.descarrega(), "");
        ASSERT_EQ(conta_sql("select count(*) from tb_teste where codigo > 100"), lidas.size());
    }
    EXPECT_EQ(erro, "");
    EXPECT_EQ(lidas, (QStringList{"2 n2 02/03/2006 2.5", "3 n3 03/03/2006 3.75", "4 nulo 04/03/2006 5",
                                  "5 n5 05/03/2006 nulo", "6 n6 06/03/2006 7.5", "7 n7 07/03/2006 8.75"}));
    // Parada na segunda linha: a consulta seguinte começa do zero.
    ASSERT_EQ(le.abre({0}), "");
    ASSERT_TRUE(le.proxima(erro));
    ASSERT_TRUE(le.proxima(erro));
    EXPECT_EQ(le.valor(0).toInt(), 2);
    ASSERT_EQ(le.abre({5}), "");
    QList<int> codigos;
    while (le.proxima(erro))
        codigos << le.valor(0).toInt();
    EXPECT_EQ(codigos, (QList<int>{6, 7}));
    le.fecha();
    EXPECT_TRUE(t.confirma()) << t.erro().toStdString();
    EXPECT_EQ(conta_sql("select count(*) from tb_teste"), 13);
}

// Comando inválido: o erro do banco volta e não há linha nenhuma.
TEST_P(ExecucaoRapida, LeituraContinuaDeComandoInvalidoDaOErro) {
    Transacao t;
    ASSERT_TRUE(t.ativa());
    QString erro;
    LeituraContinua le("select codigo from tabela_que_nao_existe", erro);
    if (erro.isEmpty()) erro = le.abre({});
    EXPECT_NE(erro, "");
    QString fim;
    EXPECT_FALSE(le.proxima(fim));
}

INSTANCIA_DIALETOS(ExecucaoRapida);
} // namespace
