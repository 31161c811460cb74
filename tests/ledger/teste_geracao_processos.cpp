// Gerações pela linha de comando em processos filhos: duas ao mesmo tempo no mesmo mês,
// e uma morta com SIGKILL no meio da transação.
#include "base/globais.h"
#include "db/conexao.h"
#include "db/executa_sql.h"
#include "ledger/base_contas.h"
#include "ledger/geracao.h"
#include "ledger/geracao_linha.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTemporaryFile>
#include <cstdio>
#include <unistd.h>

namespace {
class GeracaoProcessos : public BaseContasTeste {
  protected:
    void SetUp() override {
        BaseContasTeste::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        grava_ini_da_base();
    }
    // Contas de 1 a n (a partir de primeira), todas no grupo, numa transação.
    void muitas_contas(int primeira, int n, const QString& regra, const QString& grupo = "Mensais") {
        Transacao t;
        ASSERT_TRUE(t.ativa());
        QSqlQuery c(conexao()), g(conexao());
        c.prepare(
            "insert into tb03_conta (tb01_codigo, tb03_codigo, tb03_nome, tb03_nome_completo, "
            "tb03_credito_debito, tb03_data_vencimento, tb03_vencimento, tb03_valor_fixo, "
            "tb03_gera_automatico, tb03_gera_pendente, tb03_cliente, tb03_tipo_conta, tb03_ativo, "
            "tb03_tipo_pagamento) values (1, ?, ?, 'obs', 'c', ?, ?, 1000, '1', '1', 0, 'Cliente', '1', 1)");
        g.prepare("insert into tb04_gconta values (1, ?, ?)");
        const QVariant data =
            GetParam() == "postgres" ? QVariant(QDate(2006, 1, 10)) : QVariant("2006-01-10");
        for (int i = primeira; i < primeira + n; ++i) {
            c.addBindValue(i);
            c.addBindValue("c" + QString::number(i));
            c.addBindValue(data);
            c.addBindValue(regra);
            ASSERT_TRUE(c.exec());
            g.addBindValue(grupo);
            g.addBindValue(i);
            ASSERT_TRUE(g.exec());
        }
        ASSERT_TRUE(t.confirma());
    }
    // Lançamentos, chaves distintas (empresa, vencimento, conta) e (vencimento, sequência).
    void confere_unicos(int esperado) {
        EXPECT_EQ(conta_sql("select count(*) from tb06_lancamento"), esperado);
        EXPECT_EQ(conta_sql("select count(*) from (select distinct tb06_data_vencimento, tb03_codigo from "
                            "tb06_lancamento) x"),
                  esperado);
        EXPECT_EQ(conta_sql("select count(*) from (select distinct tb06_data_vencimento, tb06_sequencia from "
                            "tb06_lancamento) x"),
                  esperado);
    }
};

TEST_P(GeracaoProcessos, DuasGeracoesDoMesmoMesGravamCadaLancamentoUmaVez) {
    const int n = 3000;
    muitas_contas(1, n, "Mensal");
    auto a = inicia_programa({"--gerar", "03/2006"});
    auto b = inicia_programa({"--gerar", "03/2006"});
    ASSERT_TRUE(a->waitForFinished(120000));
    ASSERT_TRUE(b->waitForFinished(120000));
    const QString saida = a->readAllStandardError() + b->readAllStandardError();
    EXPECT_EQ(a->exitCode(), 0) << saida.toStdString();
    EXPECT_EQ(b->exitCode(), 0) << saida.toStdString();
    confere_unicos(n);
    // Uma gravou tudo; a outra encontrou tudo pronto e registrou cada tentativa.
    EXPECT_EQ(conta_sql("select count(*) from tb07_log"), n);
    EXPECT_TRUE(saida.contains("Foram gerados 3000 lançamentos automáticos!!")) << saida.toStdString();
    EXPECT_TRUE(saida.contains("Não foi gerado nenhum lançamento automático !!")) << saida.toStdString();
}

TEST_P(GeracaoProcessos, MortaNoMeioDeixaOMesComoEstavaEARepeticaoGravaTudoUmaVez) {
    const int n = 4000;
    muitas_contas(1, n, "Diario");
    muitas_contas(n + 1, 50, "Diario", "Antigas");
    // O mês já tem os lançamentos das contas antigas.
    PedidoGeracao p;
    p.mes = 3;
    p.ano = 2006;
    p.grupo = "Antigas";
    p.lembrar = false;
    ASSERT_EQ(executa_geracao(p).fim, FimGeracao::Concluida);
    const int antes = conta_sql("select count(*) from tb06_lancamento");
    ASSERT_EQ(antes, 50 * 23); // dias úteis de março de 2006
    auto filho = inicia_programa({"--gerar", "03/2006"});
    // Espera a geração passar de um décimo das contas, ainda antes de confirmar.
    QString saida;
    static const QRegularExpression andamento("Processando (\\d+) de (\\d+)");
    int passo = 0;
    while (passo < (n + 50) / 10 && filho->state() == QProcess::Running) {
        filho->waitForReadyRead(1000);
        saida += filho->readAllStandardOutput();
        for (auto it = andamento.globalMatch(saida); it.hasNext();)
            passo = it.next().captured(1).toInt();
    }
    ASSERT_GE(passo, (n + 50) / 10) << saida.toStdString();
    filho->kill();
    ASSERT_TRUE(filho->waitForFinished(30000));
    EXPECT_EQ(filho->exitStatus(), QProcess::CrashExit);
    EXPECT_FALSE(QString(filho->readAllStandardError()).contains("Foram gerados"));
    EXPECT_EQ(conta_sql("select count(*) from tb06_lancamento"), antes);
    EXPECT_EQ(conta_sql("select count(*) from tb07_log"), 0);
    // A repetição grava cada lançamento uma vez; os antigos vão para o log.
    auto de_novo = inicia_programa({"--gerar", "03/2006"});
    ASSERT_TRUE(de_novo->waitForFinished(300000));
    const QString fim = de_novo->readAllStandardError();
    EXPECT_EQ(de_novo->exitCode(), 0) << fim.toStdString();
    EXPECT_TRUE(fim.contains("Foram gerados 92000 lançamentos e outros já existiam!")) << fim.toStdString();
    confere_unicos((n + 50) * 23);
    EXPECT_EQ(conta_sql("select count(*) from tb07_log"), antes);
}

TEST_P(GeracaoProcessos, LinhaDeComandoRecusaArgumentosEFiltraGrupoEConta) {
    muitas_contas(1, 3, "Mensal");
    muitas_contas(4, 2, "Mensal", "Outro");
    struct Caso {
        QStringList argumentos;
        int saida;
        const char* texto;
        int lancamentos;
    } casos[] = {
        {{"--gerar", "13/2006"}, 2, "Uso: quantara --gerar MM/AAAA", 0},
        {{"--gerar", "03/2006", "--conta", "x"}, 2, "Uso:", 0},
        {{"--gerar", "03/2006", "--conta", ""}, 2, "Uso:", 0},
        {{"--gerar", "03/2006", "--grupo", ""}, 2, "Uso:", 0},
        {{"--gerar", "03/2006", "--grupo", "  "}, 2, "Uso:", 0},
        {{"--gerar", "03/2006", "--xis"}, 2, "Argumento desconhecido: --xis", 0},
        {{"--gerar", "03/2006", "--grupo", "Outro"}, 0, "Foram gerados 2 lançamentos automáticos!!", 2},
        {{"--gerar", "03/2006", "--conta", "2"}, 0, "Foram gerados 1 lançamentos automáticos!!", 3},
        {{"--gerar", "03/2006", "--conta", "2"},
         0,
         "Motivo:  já existem lançamentos para essa data-conta!",
         3},
        {{"--gerar", "03/2006", "--empresa", "2"}, 0, "Não foi gerado nenhum lançamento automático !!", 3},
        {{"--gerar", "12/2999"}, 1, "A data de início de processamento é maior que a data de hoje!", 3},
    };
    for (const Caso& c : casos) {
        auto p = inicia_programa(c.argumentos);
        ASSERT_TRUE(p->waitForFinished(60000));
        const QString erro = p->readAllStandardError();
        EXPECT_EQ(p->exitCode(), c.saida) << c.argumentos.join(' ').toStdString() << erro.toStdString();
        EXPECT_TRUE(erro.contains(QString::fromUtf8(c.texto))) << erro.toStdString();
        EXPECT_EQ(conta_sql("select count(*) from tb06_lancamento"), c.lancamentos)
            << c.argumentos.join(' ').toStdString();
    }
}

// Roda a geração no próprio processo (relógio de teste: as esperas não são reais) e
// devolve o que saiu no terminal de erros.
int gera_no_processo(const QStringList& argumentos, QString& saida_erro) {
    QTemporaryFile f;
    EXPECT_TRUE(f.open());
    std::fflush(stderr);
    const int antigo = dup(2);
    dup2(f.handle(), 2);
    const int r = executa_gerar_linha(argumentos);
    std::fflush(stderr);
    dup2(antigo, 2);
    close(antigo);
    f.seek(0);
    saida_erro = QString::fromUtf8(f.readAll());
    return r;
}

TEST_P(GeracaoProcessos, TabelaIlegivelEmLoteTerminaComFalhaMesmoComSim) {
    muitas_contas(1, 3, "Mensal");
    sql(GetParam() == "postgres" ? "alter table tb_feriado rename to tb_feriado_x" : "drop table tb_feriado");
    for (const QStringList& argumentos : {QStringList{"03/2006", "--sim"}, QStringList{"03/2006"}}) {
        QString saida;
        EXPECT_EQ(gera_no_processo(argumentos, saida), 1) << saida.toStdString();
        EXPECT_TRUE(saida.contains(QString::fromUtf8("Falha na geração (nada foi gravado): ")))
            << saida.toStdString();
        EXPECT_TRUE(saida.contains("tb_feriado")) << saida.toStdString(); // o erro de verdade
        EXPECT_EQ(saida.count("Problemas no ACESSO aos dados"), 1) << saida.toStdString();
        abre_conexao();
        EXPECT_EQ(conta_sql("select count(*) from tb06_lancamento"), 0);
    }
}

TEST_P(GeracaoProcessos, LinhaDeComandoNomeiaAsContasSemGrupo) {
    muitas_contas(1, 2, "Mensal");
    muitas_contas(7, 2, "Mensal");
    sql("delete from tb04_gconta where tb03_codigo in (7, 8)");
    QString saida;
    EXPECT_EQ(gera_no_processo({"03/2006"}, saida), 0) << saida.toStdString();
    EXPECT_TRUE(saida.contains(QString::fromUtf8("Foram gerados 2 lançamentos automáticos!!")))
        << saida.toStdString();
    EXPECT_TRUE(saida.contains(
        QString::fromUtf8("2 contas ativas de geração automática ficaram de fora por não ter grupo: 7, 8.")))
        << saida.toStdString();
}

INSTANCIA_DIALETOS(GeracaoProcessos);
} // namespace
