#include "db/conexao.h"
#include "db/conexao_arquivo.h"
#include "db/dialeto.h"
#include "db/execucao_rapida.h"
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

INSTANCIA_DIALETOS(ExecucaoRapida);
} // namespace
