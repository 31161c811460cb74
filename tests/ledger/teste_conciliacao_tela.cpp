// Tela "Conciliação bancária" e --extrato em processos filhos (argumentos, códigos de saída e
// uma baixa morta com SIGKILL no meio da transação).
#include "base/globais.h"
#include "db/conexao.h"
#include "ledger/base_conciliacao.h"
#include "ledger/telas/FINConciliacao.h"
#include "suporte/kit_teste.h"
#include "ui/atalhos.h"
#include "ui/tabulex.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTest>

namespace {
class TelaConciliacao : public BaseConciliacaoTeste {
  protected:
    static QStringList coluna(QWidget& t, int c) {
        tabulex* g = acha<tabulex>(t, "tabulex1");
        QStringList r;
        for (int i = 1; i < g->rows() && !g->texto(i, 1).isEmpty(); ++i)
            r << g->texto(i, c);
        return r;
    }
    // Ctrl+S pelo filtro de atalhos do programa, no controle com o foco.
    static void ctrl_s(QWidget& t) {
        instala_atalhos_telas();
        QKeyEvent e(QEvent::KeyPress, Qt::Key_S, Qt::ControlModifier);
        QWidget* foco = t.window()->focusWidget();
        QApplication::sendEvent(foco ? foco : &t, &e);
    }
    static void carrega(QWidget& t, const QString& arquivo) {
        auto* txt = acha<QLineEdit>(t, "txt_arquivo");
        txt->setText(arquivo);
        txt->setFocus();
        QTest::keyClick(txt, Qt::Key_Return);
    }
};

// Loads the six-transaction fixture and walks the whole screen flow. Rows 1, 2, 3 and 6 are
// "certo", row 4 is "provável" and row 5 is "sem par". F8 marks the four "certo" rows, the single
// candidate is picked for row 4, and row 5 becomes "não é lançamento". Ctrl+S then writes off 4 +
// 1 = 5 entries, and the fee stays as the one statement row with situation 'n'.
TEST_P(TelaConciliacao, CarregaAceitaCertosEscolheCandidatoEBaixaComCtrlS) {
    auto* t = new FINConciliacao;
    t->show();
    EXPECT_EQ(t->windowTitle(), "Conciliação bancária");
    carrega(*t, fixture("itau_sgml_crlf.ofx"));
    // Loading must raise no dialog at all; if one appears, its text is printed with the failure.
    ASSERT_TRUE(dialogo_->chamadas.isEmpty()) << dialogo_->ultimo_texto().toStdString();
    // Column 4 holds the match status and column 6 a value gap. The second transaction matches
    // with a 5,00 gap, which the save later asks about.
    EXPECT_EQ(coluna(*t, 4), (QStringList{"certo", "certo", "certo", "provável", "sem par", "certo"}));
    EXPECT_EQ(coluna(*t, 6), (QStringList{"", "5,00", "", "", "", ""}));
    // F8 marca as "certo"; a provável escolhida entre os candidatos também vai.
    EXPECT_EQ(acha<QPushButton>(*t, "cmd_certos")->shortcut(), QKeySequence(Qt::Key_F8));
    // Only the "certo" rows get the mark in column 0; the "provável" and "sem par" rows stay blank
    // until handled one by one.
    clica(*t, "cmd_certos");
    EXPECT_EQ(coluna(*t, 0), (QStringList{"1", "1", "1", "", "", "1"}));
    // Grid row 4 is the "provável" transaction. Selecting it fills cmb_candidatos with its
    // possible entries, and here there is exactly one.
    acha<tabulex>(*t, "tabulex1")->setCurrentCell(4, 0);
    auto* candidatos = acha<QComboBox>(*t, "cmb_candidatos");
    ASSERT_EQ(candidatos->count(), 1);
    EXPECT_EQ(candidatos->itemText(0), "15/03/2008 seq 0 conta 3-c3 JOSÉ DA CONCEIÇÃO R$ 99,90");
    // Emitting activated(0) directly picks the candidate as a user choice would, without opening
    // the list.
    candidatos->activated(0);
    // A tarifa não é lançamento.
    acha<tabulex>(*t, "tabulex1")->setCurrentCell(5, 0);
    // coluna returns a zero-based list while grid rows start at 1, so grid row 5 is read back at
    // index 4.
    clica(*t, "cmd_nao_lancamento");
    EXPECT_EQ(coluna(*t, 4)[4], "não é lançamento");
    // Ctrl+S: a diferença de valor aparece antes; "Não" deixa tudo como estava.
    dialogo_->respostas = {Resposta::Nao};
    ctrl_s(*t);
    // Only one dialog appears, the gap confirmation; after "Não" nothing has been written off.
    ASSERT_EQ(dialogo_->chamadas.size(), 1);
    EXPECT_TRUE(dialogo_->ultimo_texto().contains("diferença R$ 5,00"))
        << dialogo_->ultimo_texto().toStdString();
    EXPECT_TRUE(baixados().isEmpty());
    dialogo_->limpa();
    ctrl_s(*t);
    // After limpa the second save raises two dialogs: the gap confirmation again, then the result.
    ASSERT_EQ(dialogo_->chamadas.size(), 2);
    EXPECT_EQ(dialogo_->ultimo_texto(), "Foram baixados 5 lançamento(s) com a data e o valor do extrato.");
    EXPECT_EQ(baixados().size(), 5);
    // The fee row marked as not an entry is stored with situation 'n' and is not counted among the
    // five.
    EXPECT_EQ(conta_sql("select count(*) from tb_extrato where tb_extrato_situacao = 'n'"), 1);
    // Recarregada: cada transação com a situação gravada.
    EXPECT_EQ(coluna(*t, 4), (QStringList{"conciliado", "conciliado", "conciliado", "conciliado",
                                          "não é lançamento", "conciliado"}));
    t->close();
}

// A file cut at 700 bytes is refused as a whole. The test expects one error dialog, starting with
// the refusal line and then the "incomplete" reason, an empty grid, and no tb_extrato rows.
TEST_P(TelaConciliacao, ArquivoRecusadoMostraOErroENaoGrava) {
    auto* t = new FINConciliacao;
    t->show();
    const QByteArray itau = le_fixture("itau_sgml_crlf.ofx");
    carrega(*t, grava("cortado.ofx", itau.left(700)));
    ASSERT_EQ(dialogo_->chamadas.size(), 1);
    EXPECT_EQ(dialogo_->chamadas[0].icone, Icone::Erro);
    EXPECT_TRUE(dialogo_->ultimo_texto().startsWith(
        "Extrato recusado; nada foi gravado nem baixado.\rExtrato incompleto"))
        << dialogo_->ultimo_texto().toStdString();
    EXPECT_TRUE(coluna(*t, 4).isEmpty());
    EXPECT_EQ(conta_sql("select count(*) from tb_extrato"), 0);
    t->close();
}

// Foto da tela para o README (docs/tela-conciliacao.png): só por scripts/captura_tela_conciliacao.sh.
TEST_P(TelaConciliacao, DISABLED_CapturaDaTela) {
    // Every other dialect skips, so a run over all dialects writes the picture exactly once.
    if (GetParam() != "access") GTEST_SKIP() << "a foto sai de uma base só";
    FINConciliacao t;
    t.resize(1300, 520);
    t.show();
    carrega(t, grava("itau-marco.ofx", le_fixture("itau_sgml_crlf.ofx")));
    clica(t, "cmd_certos");
    acha<tabulex>(t, "tabulex1")->setCurrentCell(4, 0);
    // Pending events are processed so the mark and the selection are painted before grab copies
    // the widget.
    QCoreApplication::processEvents();
    EXPECT_TRUE(t.grab().save(QCoreApplication::applicationDirPath() + "/tela-conciliacao.png"));
}

// Runs the command-line --extrato mode in child processes and checks their exit codes, their
// output and what reached the database.
class ExtratoProcessos : public BaseConciliacaoTeste {
  protected:
    void SetUp() override {
        BaseConciliacaoTeste::SetUp();
        // grava_ini_da_base runs only when the base setup neither failed nor skipped.
        if (HasFatalFailure() || IsSkipped()) return;
        grava_ini_da_base();
    }
    // n lançamentos da conta 1 com boleto e o OFX que paga cada um pelo txid.
    QString muitos(int n) {
        // All inserts share one Transacao, which confirma commits at the end, so the n entries and
        // boletos appear together.
        Transacao t;
        EXPECT_TRUE(t.ativa());
        QSqlQuery l(conexao()), b(conexao());
        l.prepare(
            "insert into tb06_lancamento (tb01_codigo, tb06_data_vencimento, tb06_sequencia, tb03_codigo, "
            "tb06_cliente, tb06_valor, tb06_usuario, tb06_ativo) values (1, ?, ?, 1, 0, ?, 'ana', '1')");
        b.prepare(
            "insert into tb08_boleto (tb01_codigo, tb08_nosso_numero, tb06_data_vencimento, tb06_sequencia, "
            "tb03_codigo, tb06_cliente, tb08_vezes_emitido, tb08_nosso_numero_boleto, tb08_usuario) "
            "values (1, ?, ?, ?, 1, 0, 1, ?, 'ana')");
        QByteArray ofx =
            "OFXHEADER:100\r\nDATA:OFXSGML\r\nVERSION:102\r\nSECURITY:NONE\r\nENCODING:USASCII\r\n"
            "CHARSET:1252\r\nCOMPRESSION:NONE\r\nOLDFILEUID:NONE\r\nNEWFILEUID:NONE\r\n\r\n<OFX>"
            "<BANKMSGSRSV1><STMTTRNRS><TRNUID>1<STATUS><CODE>0<SEVERITY>INFO</STATUS><STMTRS>"
            "<CURDEF>BRL<BANKACCTFROM><BANKID>0341<ACCTID>99<ACCTTYPE>CHECKING</BANKACCTFROM>"
            "<BANKTRANLIST><DTSTART>20080101<DTEND>20081231\r\n";
        for (int i = 0; i < n; ++i) {
            // The due date moves one day every 1000 rows and the sequence is i % 1000, so each
            // (date, sequence) pair is unique. For example, i = 1234 gives 2 Jan 2008, sequence
            // 234.
            const QDate venc = QDate(2008, 1, 1).addDays(i / 1000);
            const QString nosso = "175/" + QString::number(10000000 + i) + "-0";
            l.addBindValue(venc);
            l.addBindValue(i % 1000);
            // The value in cents is 1000 + i % 97. For i = 1234 that is 1000 + 70 = 1070, and the
            // OFX line below writes it as "10.70".
            l.addBindValue(1000 + i % 97);
            EXPECT_TRUE(l.exec());
            // tb08_nosso_numero gets i + 1, while the formatted "175/…-0" text goes in
            // tb08_nosso_numero_boleto.
            b.addBindValue(i + 1);
            b.addBindValue(venc);
            b.addBindValue(i % 1000);
            b.addBindValue(nosso);
            EXPECT_TRUE(b.exec());
            const int v = 1000 + i % 97;
            // The memo carries the nosso número with '/' and '-' removed; for i = 0,
            // "175/10000000-0" becomes "175100000000". The amount is whole part, a dot, and two
            // padded cents, so 1005 gives "10.05".
            ofx += "<STMTTRN><TRNTYPE>CREDIT<DTPOSTED>" + venc.toString("yyyyMMdd").toLatin1() + "<TRNAMT>" +
                   QByteArray::number(v / 100) + "." + QByteArray::number(v % 100).rightJustified(2, '0') +
                   "<FITID>F" + QByteArray::number(i) + "<MEMO>PIX " +
                   QString(nosso).remove('/').remove('-').toLatin1() + "</STMTTRN>\r\n";
        }
        ofx += "</BANKTRANLIST></STMTRS></STMTTRNRS></BANKMSGSRSV1></OFX>\r\n";
        // The commit failure is only reported with EXPECT, so the OFX file is still written and
        // returned.
        EXPECT_TRUE(t.confirma());
        return grava("muitos.ofx", ofx);
    }
};

// The cases share one database and run in order, so the expected write-off count adds up. The
// first --aplica writes off the four "certo" entries and the repeat writes off 0, which leaves the
// total at 4. Usage errors exit 2, a missing or refused file exits 1, and success exits 0.
TEST_P(ExtratoProcessos, ArgumentosCodigosDeSaidaEAplica) {
    const QString arquivo = fixture("itau_sgml_crlf.ofx");
    const QString cortado = grava("cortado.ofx", le_fixture("itau_sgml_crlf.ofx").left(900));
    const struct {
        QStringList argumentos;
        int saida;
        const char* texto; // na saída padrão ou de erro
        int baixados;
    } casos[] = {
        {{"--extrato"}, 2, "Uso: quantara --extrato ARQUIVO [--empresa N] [--aplica]", 0},
        {{"--extrato", ""}, 2, "Uso:", 0},
        {{"--extrato", arquivo, "--empresa", ""}, 2, "Uso:", 0},
        {{"--extrato", arquivo, "outro"}, 2, "Argumento desconhecido: outro", 0},
        {{"--extrato", pasta() + "nao.ofx"}, 1, "Extrato não encontrado", 0},
        {{"--extrato", cortado, "--aplica"},
         1,
         "Extrato recusado (nada foi gravado nem baixado): Extrato incompleto",
         0},
        {{"--extrato", arquivo}, 0, "certo 4, provável 1, sem par 1", 0},
        {{"--extrato", arquivo, "--aplica"}, 0, "Foram baixados 4 lançamento(s) do extrato.", 4},
        {{"--extrato", arquivo, "--aplica"}, 0, "Foram baixados 0 lançamento(s) do extrato.", 4},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.argumentos.join(' ').toStdString());
        auto p = inicia_programa(c.argumentos);
        ASSERT_TRUE(p->waitForFinished(60000));
        // stdout and stderr are joined because a case's text can land on either stream.
        const QString texto = p->readAllStandardOutput() + p->readAllStandardError();
        EXPECT_EQ(p->exitCode(), c.saida) << texto.toStdString();
        EXPECT_TRUE(texto.contains(QString::fromUtf8(c.texto))) << texto.toStdString();
        EXPECT_EQ(baixados().size(), c.baixados);
        // Only the bare "--extrato ARQUIVO" preview matches here; it prints one line per
        // transaction.
        if (c.argumentos.size() == 2 && c.saida == 0) {
            // Uma linha por transação, com a proposta e o lançamento.
            EXPECT_TRUE(texto.contains("10/03/2008  20080310001                       150,00  certo          "
                                       "   10/03/2008 seq 0 conta "
                                       "1-c1 CARLOS ALBERTO R$ 150,00  | PIX RECEBIDO TXID 175180300371"))
                << texto.toStdString();
            // The regex allows any run of padding spaces between the columns of the fee line.
            EXPECT_TRUE(
                texto.contains(QRegularExpression("20080314001 +-12,50  sem par +\\| TARIFA BANCÁRIA")));
        }
    }
}

// Writes off 20000 entries, kills the child once it prints "Baixando ", and expects the database
// untouched. A second run must then write off each entry exactly once.
TEST_P(ExtratoProcessos, MortaNoMeioNaoBaixaNadaEARepeticaoBaixaCadaUmUmaVez) {
    const int n = 20000;
    const QString arquivo = muitos(n);
    auto filho = inicia_programa({"--extrato", arquivo, "--aplica"});
    QString saida;
    // Reads output in one-second waits until the marker appears or the child stops running. If the
    // child stops first, the ASSERT below shows the last 2000 characters.
    while (!saida.contains("Baixando ") && filho->state() == QProcess::Running) {
        filho->waitForReadyRead(1000);
        saida += filho->readAllStandardOutput();
    }
    ASSERT_TRUE(saida.contains("Baixando ")) << saida.right(2000).toStdString();
    // QProcess::kill sends SIGKILL on Unix, so the child cannot finish or roll back by itself;
    // hence CrashExit.
    filho->kill();
    ASSERT_TRUE(filho->waitForFinished(30000));
    EXPECT_EQ(filho->exitStatus(), QProcess::CrashExit);
    saida += filho->readAllStandardOutput();
    EXPECT_FALSE(saida.contains("Foram baixados"));
    EXPECT_TRUE(baixados().isEmpty());
    // Neither the statement rows ('b') nor the entries' tb06_fitid hold any trace of the killed
    // run.
    EXPECT_EQ(conta_sql("select count(*) from tb_extrato where tb_extrato_situacao = 'b'"), 0);
    EXPECT_EQ(conta_sql("select count(*) from tb06_lancamento where tb06_fitid is not null"), 0);
    // A repetição baixa cada lançamento uma vez.
    auto de_novo = inicia_programa({"--extrato", arquivo, "--aplica"});
    // The full run of 20000 write-offs gets up to 300 seconds.
    ASSERT_TRUE(de_novo->waitForFinished(300000));
    const QString fim = de_novo->readAllStandardOutput();
    EXPECT_EQ(de_novo->exitCode(), 0) << de_novo->readAllStandardError().toStdString();
    EXPECT_TRUE(fim.contains("Foram baixados 20000 lançamento(s)")) << fim.right(500).toStdString();
    // Each FITID is "F" plus the row index, so exactly n marked entries means none was skipped or
    // written off twice.
    EXPECT_EQ(conta_sql("select count(*) from tb06_lancamento where tb06_fitid like 'F%'"), n);
    EXPECT_EQ(conta_sql("select count(*) from tb_extrato where tb_extrato_situacao = 'b'"), n);
}

// Runs each fixture once per database dialect. GetParam yields the dialect name, as the "access"
// check in the capture test shows.
INSTANCIA_DIALETOS(TelaConciliacao);
INSTANCIA_DIALETOS(ExtratoProcessos);
} // namespace
