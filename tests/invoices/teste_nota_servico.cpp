// Notas de serviço sem tela: emissão pedida, numeração (também entre processos), situação e
// mensagem da conta.
#include "base/globais.h"
#include "base/relogio.h"
#include "collection/solicitacao_dados.h"
#include "invoices/base_notas.h"
#include "invoices/nota_servico.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>

namespace {
class NotaServicoDados : public BaseNotasTeste {
  protected:
    // The clock is fixed at 10/04/2024 09:30:15 so registration stamps can be compared. Accounts
    // 10 and 20 are 2.000,00 and 500,00 for clients 1 and 2.
    void SetUp() override {
        BaseNotasTeste::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        relogio_->define(QDateTime(QDate(2024, 4, 10), QTime(9, 30, 15)));
        cliente({1, "Alfa Sistemas", "SP", "SP", "11222333000181"});
        cliente({2, "Beta", "CAMPINAS", "SP", "12345678909"});
        conta(10, 1, 200000);
        conta(20, 2, 50000);
        conta(30, 99, 50000); // cliente inexistente
    }
    // Builds the request text maturity|sequence|account|123|request time|emission| and parses it
    // the way a real request is read.
    PedidoNf pedido(const QString& venc, int seq, int conta, const QString& emissao = "10/04/2024") {
        return f_le_pedido_nf(venc + "|" + QString::number(seq) + "|" + QString::number(conta) +
                              "|123|10/04/2024 08:00:00|" + emissao + "|");
    }
};

TEST_P(NotaServicoDados, PedidoDeNotaViraNotaEAtendeOPedido) {
    lancamento("15/04/2024", 1, 10);
    lancamento("15/04/2024", 2, 20);
    // Copying the maturity date into tb06_ped_nf marks both launches as waiting for a note.
    sql("update tb06_lancamento set tb06_ped_nf = tb06_data_vencimento");
    // A successful emission returns an empty string.
    ASSERT_EQ(so_imprime_nf(pedido("15/04/2024", 1, 10)), "");
    NotaServico n;
    ASSERT_TRUE(f_le_nota_servico("1", n));
    EXPECT_EQ(n.conta, 10);
    EXPECT_EQ(n.vencimento, d("15/04/2024"));
    EXPECT_EQ(n.sequencia, 1);
    EXPECT_EQ(n.cliente, 1);
    // A note just emitted from a request has status "1".
    EXPECT_EQ(n.status, "1");
    EXPECT_EQ(n.emissao, "10/04/2024");
    EXPECT_EQ(n.natureza, "Desenv.Software");
    EXPECT_EQ(n.servico, "Serv.Informatica");
    EXPECT_EQ(n.linhas[0], "DESENVOLVIMENTO DE SOFTWARE");
    EXPECT_EQ(n.linhas[1], "TORVIK - SISTEMA DE CONTROLE DE APONTAMENTO");
    // For 2.000,00 and a client in SP, IRRF is 30,00 (1.5%) and ISS-SP is 40,00 (2%).
    EXPECT_EQ(n.linhas[2], "IRRF   = R$    30,00");
    EXPECT_EQ(n.linhas[3], "ISS-SP = R$    40,00");
    EXPECT_EQ(n.total_linha1, "2.000,00");
    EXPECT_EQ(n.total_nota, "2.000,00");
    // No PostgreSQL a coluna é "date": a hora do cadastramento não fica.
    EXPECT_EQ(n.cadastramento, GetParam() == "access" ? "10/04/24 09:30:15" : "10/04/24 00:00:00");
    // The first launch is marked as served, and only the second is still open.
    EXPECT_EQ(
        texto_sql("select tb06_ate_nf from tb06_lancamento where tb06_sequencia = 1").left(10).isEmpty(),
        false);
    EXPECT_EQ(conta_sql("select count(*) from tb06_lancamento where tb06_ate_nf is null"), 1);

    // 500,00 fora de São Paulo: linhas 3 e 4 vazias; número seguinte.
    ASSERT_EQ(so_imprime_nf(pedido("15/04/2024", 2, 20)), "");
    ASSERT_TRUE(f_le_nota_servico("2", n));
    EXPECT_EQ(n.linhas[2], "");
    EXPECT_EQ(n.linhas[3], "");
    EXPECT_EQ(n.total_nota, "500,00");
    // The second emission took number 2, and both launches are now served.
    EXPECT_EQ(f_maior_numero_nf(), 2);
    EXPECT_EQ(conta_sql("select count(*) from tb06_lancamento where tb06_ate_nf is null"), 0);
}

TEST_P(NotaServicoDados, RodadaDeSolicitacoesAtendePedidosDeNota) {
    lancamento("15/04/2024", 1, 10);
    lancamento("15/04/2024", 2, 20);
    lancamento("15/04/2024", 3, 20); // sem pedido de NF
    sql("update tb06_lancamento set tb06_ped_nf = tb06_data_vencimento where tb06_sequencia < 3");
    // The note emitter is hooked in for the request round and removed right after, so later tests
    // do not inherit it.
    instala_emissor_notas_fiscais();
    const QList<LinhaSolicitacao> linhas =
        f_carrega_solicitacoes(false, d("14/04/2024"), d("16/04/2024"), TipoSolicitacao::NF, false);
    // The third launch has no request, so the 14 to 16 April range yields only two lines.
    ASSERT_EQ(linhas.size(), 2);
    const ResultadoSolicitacao r = executa_solicitacoes(
        linhas, TipoSolicitacao::NF, QDateTime(d("10/04/2024"), QTime(8, 0)), "10/04/2024", false, {});
    instala_emissor_nota({});
    EXPECT_EQ(r.erro, "");
    // Both requests are served and each makes its own tb10_nota row.
    EXPECT_EQ(r.atendidas, 2);
    EXPECT_EQ(conta_sql("select count(*) from tb10_nota"), 2);
    EXPECT_EQ(conta_sql("select count(*) from tb06_lancamento where tb06_ate_nf is not null"), 2);
    NotaServico n;
    ASSERT_TRUE(f_le_nota_servico("2", n));
    EXPECT_EQ(n.sequencia, 2);
    EXPECT_EQ(n.total_nota, "500,00");
    EXPECT_EQ(n.emissao, "10/04/2024");
}

TEST_P(NotaServicoDados, PedidoRecusadoNaoGravaNada) {
    lancamento("15/04/2024", 1, 30);
    // Account 30 points to a missing client; that refusal comes back as the return value.
    EXPECT_EQ(so_imprime_nf(pedido("15/04/2024", 1, 30)), "Cliente nao encontrado : 99");
    // Lançamento inexistente, conta de outro lançamento, sem data de emissão: mensagem e nada gravado.
    lancamento("15/04/2024", 2, 20);
    // The other refusals return empty and only show a message: here no launch falls due on 16/04
    // for sequence 2.
    EXPECT_EQ(so_imprime_nf(pedido("16/04/2024", 2, 20)), "");
    EXPECT_EQ(dialogo_->ultimo_texto(),
              "Atenção! O lançamento para essa data e sequência não foi encontrado!");
    // Sequence 2 belongs to account 20, so account 10 is refused.
    EXPECT_EQ(so_imprime_nf(pedido("15/04/2024", 2, 10)), "");
    EXPECT_EQ(dialogo_->ultimo_texto(), "Atenção! A Conta selecionada não é a mesma Conta do lançamento!");
    // An empty emission date is refused as well.
    EXPECT_EQ(so_imprime_nf(pedido("15/04/2024", 2, 20, "")), "");
    EXPECT_EQ(dialogo_->ultimo_texto(),
              "Atenção! Na inclusão de uma Nota Fiscal digite também no campo comparação a Data de Emissão!");
    // None of the refusals saves a note or marks a launch as served.
    EXPECT_EQ(conta_sql("select count(*) from tb10_nota"), 0);
    EXPECT_EQ(conta_sql("select count(*) from tb06_lancamento where tb06_ate_nf is not null"), 0);
}

TEST_P(NotaServicoDados, NumeroTomadoPorOutraGravacaoPassaAoSeguinte) {
    lancamento("15/04/2024", 1, 10);
    lancamento("15/04/2024", 2, 20);
    // Duas telas carregaram o número novo 1; a segunda a gravar fica com o 2.
    NotaServico a, b;
    // Both notes take the same new number before either is saved, as two open screens would.
    for (NotaServico* n : {&a, &b}) {
        n->numero = QString::number(f_maior_numero_nf() + 1);
        n->vencimento = d("15/04/2024");
        n->emissao = "10/04/2024";
    }
    // The apostrophe and double quotes must come back unchanged after saving and reading.
    a.conta = 10, a.sequencia = 1, a.cliente = 1, a.linhas[0] = "d'Ajuda \"x\"";
    b.conta = 20, b.sequencia = 2, b.cliente = 2;
    ASSERT_EQ(grava_nota_servico(a, true, f_agora()), "");
    ASSERT_EQ(grava_nota_servico(b, true, f_agora()), "");
    EXPECT_EQ(a.numero, "1");
    EXPECT_EQ(b.numero, "2");
    NotaServico lida;
    ASSERT_TRUE(f_le_nota_servico("1", lida));
    EXPECT_EQ(lida.conta, 10);
    EXPECT_EQ(lida.linhas[0], "d'Ajuda \"x\"");
    // Gravar de novo uma nota existente altera a mesma linha e mantém a situação.
    ASSERT_EQ(grava_status_nf("1", "2"), "");
    // Moving the clock to 11/04 makes the change date differ from the registration date.
    relogio_->define(QDateTime(QDate(2024, 4, 11), QTime(8, 0, 0)));
    lida.linhas[4] = "nova";
    ASSERT_EQ(grava_nota_servico(lida, false, f_agora()), "");
    ASSERT_TRUE(f_le_nota_servico("1", lida));
    EXPECT_EQ(lida.status, "2");
    EXPECT_EQ(lida.linhas[4], "nova");
    EXPECT_TRUE(lida.alteracao.startsWith("11/04/24 ")) << lida.alteracao.toStdString();
    EXPECT_EQ(conta_sql("select count(*) from tb10_nota"), 2);
    // Fixed dates make the status line comparable in full.
    lida.cadastramento = "10/04/24 09:30:15";
    lida.alteracao = "11/04/24 08:00:00";
    EXPECT_EQ(f_linha_status_nf(lida), QStringLiteral("Status NF: 2-Normal(já impressa)  "
                                                      "     Dt.cadastramento: 10/04/24 09:30:15   "
                                                      "     Dt.últ.alteração: 11/04/24 08:00:00   "));
    // Zero means there is no note before 1 or after 2.
    EXPECT_EQ(f_numero_nf_anterior(2), 1);
    EXPECT_EQ(f_numero_nf_anterior(1), 0);
    EXPECT_EQ(f_numero_nf_seguinte(1), 2);
    EXPECT_EQ(f_numero_nf_seguinte(2), 0);
}

TEST_P(NotaServicoDados, MensagemDaContaGuardaQuatroTextos) {
    // The four texts are the payment condition and three notes; the pipe in "obs|2" is stored
    // without it.
    ASSERT_EQ(grava_mensagem_conta_nf(10, {"30 dias", "obs 1", "obs|2", "obs 3"}), "");
    const auto m = f_mensagem_conta_nf(10);
    EXPECT_EQ(m[0], "30 dias");
    EXPECT_EQ(m[2], "obs2");
    EXPECT_EQ(m[3], "obs 3");
    // An account with no saved message reads as empty texts.
    EXPECT_EQ(f_mensagem_conta_nf(20)[0], "");
}

// The base settings are written so the helper processes open this same base. Launches 1 to 50
// belong to account 10 and 51 to 100 to account 20.
TEST_P(NotaServicoDados, DoisProcessosCom50NotasCadaTem100NumerosDistintos) {
    grava_ini_da_base();
    for (int s = 1; s <= 100; ++s)
        lancamento("15/04/2024", s, s <= 50 ? 10 : 20);
    // Each helper gets the base folder, account, maturity, first sequence and a count of 50, and
    // must start within 10 seconds.
    auto inicia = [&](int conta, int primeira) {
        auto p = std::make_unique<QProcess>();
        p->start(EMITE_NOTAS_AUXILIAR,
                 {pasta(), QString::number(conta), "15/04/2024", QString::number(primeira), "50"});
        EXPECT_TRUE(p->waitForStarted(10000));
        return p;
    };
    auto a = inicia(10, 1);
    auto b = inicia(20, 51);
    // Up to two minutes each; on a nonzero exit the helper's stderr is shown.
    ASSERT_TRUE(a->waitForFinished(120000));
    ASSERT_TRUE(b->waitForFinished(120000));
    EXPECT_EQ(a->exitCode(), 0) << a->readAllStandardError().toStdString();
    EXPECT_EQ(b->exitCode(), 0) << b->readAllStandardError().toStdString();
    EXPECT_EQ(conta_sql("select count(*) from tb10_nota"), 100);
    // The two processes ran at the same time, yet the 100 notes hold 100 distinct numbers from 1
    // to 100, and every launch is served.
    EXPECT_EQ(conta_sql("select count(distinct tb10_numero) from tb10_nota"), 100);
    EXPECT_EQ(conta_sql("select max(tb10_numero) from tb10_nota"), 100);
    EXPECT_EQ(conta_sql("select count(*) from tb06_lancamento where tb06_ate_nf is null"), 0);
}

INSTANCIA_DIALETOS(NotaServicoDados);
} // namespace
