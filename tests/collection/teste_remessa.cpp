// Remessa com a base: escolha dos boletos do período, marca de envio, sequência por banco,
// alteração depois do envio, respostas do banco guardadas pela baixa e a linha de comando.
#include "base/globais.h"
#include "collection/base_baixa.h"
#include "collection/gera_retorno240.h"
#include "collection/baixa.h"
#include "collection/bancos.h"
#include "collection/conta_cobranca.h"
#include "collection/remessa.h"
#include "collection/telas/FINRemessa.h"
#include "collection/telas/FINBaixa.h"
#include "ui/tabulex.h"
#include "ui/telas.h"
#include "base/configuracao.h"
#include "db/executa_sql.h"
#include "db/parametros.h"
#include "suporte/kit_teste.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QPushButton>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSet>
#include <QMap>

namespace {
// Linha digitável de 47 dígitos com o valor nos dez últimos.
QString linha(qint64 centavos, const QString& fator = QStringLiteral("3712")) {
    // The last ten digits are the value in centavos, zero-padded: 123456 gives "0000123456". Tests
    // change this value to drive what the remessa sends.
    return "34191.75180 30037.123456 71234.560000 1 " + fator +
           QString::number(centavos).rightJustified(10, '0');
}

class Remessa : public BaseBaixaTeste {
  protected:
    // Each test starts from a base with company 1, the bank configuration, the Bradesco company
    // code and two clients.
    void SetUp() override {
        BaseBaixaTeste::SetUp();
        // If the base setup failed or was skipped, nothing else here may run.
        if (HasFatalFailure() || IsSkipped()) return;
        sessao().empresa = "1";
        // carrega_remessa needs this configuration string for bank 341; ConfiguracaoQueFaltaRecusa
        // empties it to get a refusal.
        um_parm_set(0, 18, "_parm", "_configuracoes", "1|009|1234500543217|175|0742123456");
        // Loading for bank 237 needs this code; left blank, the load is refused.
        grava_configuracao("remessa/codigo_empresa_237", "4567890");
        sql("update tb01_empresa set tb01_nome = 'Serviços Ágeis Ltda', tb01_cnpj = '12.345.678/0001-95' "
            "where tb01_codigo = 1");
        cliente_completo(77, "Padaria São João", "123.456.789-09", "01310-100");
        // Client 78 has no CEP, so its boletos are listed but left out with "cliente sem CEP".
        cliente_completo(78, "Sem CEP", "11.222.333/0001-81", "");
    }
    // Inserts an active client with a fixed street; that street shows up in the detail record at
    // offset 274.
    void cliente_completo(double codigo, const QString& nome, const QString& doc, const QString& cep) {
        comando_sql("insert into tb_cliente (tb_cliente_codigo, tb_cliente_nome, tb_cliente_cnpj, "
                    "tb_cliente_endereco, tb_cliente_numero, tb_cliente_bairro, tb_cliente_cep, "
                    "tb_cliente_municipio, tb_cliente_estado, tb_cliente_ativo) values "
                    "(?, ?, ?, 'Rua das Flores', '10', 'Centro', ?, 'São Paulo', 'SP', '1')",
                    {codigo, nome, doc, cep});
    }
    // Boleto impresso: nosso número, impressão "dd/mm/aaaa hh:mm:ss", valor na linha digitável.
    void impresso(int n, const QString& nosso, const QString& impressao, qint64 centavos, double cliente = 77,
                  const QString& usuario = "ana", const QString& pago = "nao") {
        // The numeric nosso número and the sequence both take n, on account 1 with due date
        // 10/03/2026. The print time goes into tb08_obs, and that is what the period filter reads:
        // boleto 2, printed on 31/01, is not loaded.
        comando_sql("insert into tb08_boleto (tb01_codigo, tb08_nosso_numero, tb06_data_vencimento, "
                    "tb06_sequencia, tb03_codigo, tb06_cliente, tb08_vezes_emitido, tb08_pago, "
                    "tb08_lin_digitavel, tb08_obs, tb08_nosso_numero_boleto, tb08_usuario) "
                    "values (1, ?, ?, ?, 1, ?, 0, ?, ?, ?, ?, ?)",
                    {n, d("10/03/2026"), n, cliente, pago, linha(centavos), impressao, nosso, usuario});
    }
    QByteArray le(const QString& caminho) {
        QFile f(caminho);
        // EXPECT rather than ASSERT: a missing file yields empty bytes, so the later comparisons
        // fail and the test still goes on.
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }
    // Reduces a load to one text per boleto ("entrada", "alteração" or "fora: " plus the reason),
    // so a whole load is checked with a single comparison.
    QStringList estados(const CargaRemessa& c) {
        QStringList r;
        for (const auto& b : c.boletos)
            r << b.titulo.nosso_numero +
                     (b.enviar ? (b.titulo.alteracao ? " alteração" : " entrada") : " fora: " + b.observacao);
        return r;
    }
};

TEST_P(Remessa, BoletosDoPeriodoMarcaDeEnvioESequenciaPorBanco) {
    impresso(1, "175-26020001-1", "05/02/2026 10:00:00", 123456);
    impresso(2, "175-26010002-1", "31/01/2026 23:59:00", 1000);                   // antes do período
    impresso(3, "175-26020003-1", "06/02/2026 10:00:00", 1000, 77, "*");          // reserva
    impresso(4, "175-26020004-1", "07/02/2026 10:00:00", 1000, 77, "ana", "sim"); // pago
    impresso(5, "175-26020005-1", "08/02/2026 10:00:00", 2000, 78);               // cliente sem CEP
    impresso(6, "009/00/026020006-P", "09/02/2026 10:00:00", 3000);               // outro banco
    impresso(7, "175-26020007-1", "28/02/2026 18:00:00", 5);

    // The end date covers its whole day: boleto 7, printed on 28/02 at 18:00, is included.
    const QDate de(2026, 2, 1), ate(2026, 2, 28);
    CargaRemessa c = carrega_remessa(de, ate, "341");
    ASSERT_TRUE(c.ok()) << c.erro.toStdString();
    // Boletos 2 (before the period), 3, 4 and 6 are absent, and boleto 5 is listed but not sent.
    EXPECT_EQ(estados(c), QStringList({"175-26020001-1 entrada", "175-26020005-1 fora: cliente sem CEP",
                                       "175-26020007-1 entrada"}));
    const QString a1 = pasta() + "REM1.TXT";
    // This date and time is what ends up in tb08_remessa_data, shown as "01/03/2026 09:00".
    ResultadoRemessa r = grava_remessa(c, a1, QDateTime(QDate(2026, 3, 1), QTime(9, 0)));
    ASSERT_TRUE(r.erro.isEmpty()) << r.erro.toStdString();
    EXPECT_EQ(r.sequencia, 1);
    EXPECT_EQ(r.enviados, 2);
    QList<QByteArray> ls = le(a1).split('\n');
    ASSERT_EQ(ls.size(), 7); // header, 2 x (detalhe + multa), trailer e o fim
    EXPECT_EQ(ls[1].mid(62, 8), "26020001");
    EXPECT_EQ(ls[1].mid(126, 13), "0000000123456");
    // Name and street are uppercase with accents removed; only the first 16 characters are
    // compared.
    EXPECT_EQ(ls[1].mid(234, 16), "PADARIA SAO JOAO");
    EXPECT_EQ(ls[1].mid(274, 16), "RUA DAS FLORES, ");
    EXPECT_EQ(ls[3].mid(62, 8), "26020007");
    // tb08_remessa keeps the file sequence; rows are found by the numeric tb08_nosso_numero, which
    // is n.
    EXPECT_EQ(texto_sql("select tb08_remessa from tb08_boleto where tb08_nosso_numero = 1").toDouble(), 1);
    EXPECT_EQ(texto_sql("select tb08_remessa_banco from tb08_boleto where tb08_nosso_numero = 7"), "341");
    EXPECT_EQ(texto_sql("select tb08_remessa_data from tb08_boleto where tb08_nosso_numero = 7"),
              "01/03/2026 09:00");
    // Only the two sent boletos are marked; boleto 5 stays unmarked.
    EXPECT_EQ(conta_sql("select count(*) from tb08_boleto where tb08_remessa is not null"), 2);

    // De novo: nada a enviar, nenhum arquivo.
    c = carrega_remessa(de, ate, "341");
    // Everything in the period is already marked, so nothing is sent, grava_remessa refuses and no
    // file is created.
    EXPECT_EQ(c.a_enviar(), 0);
    EXPECT_EQ(grava_remessa(c, pasta() + "REM2.TXT", QDateTime(QDate(2026, 3, 2), QTime(9, 0))).erro,
              "Nenhum boleto a enviar no período.");
    EXPECT_FALSE(QFile::exists(pasta() + "REM2.TXT"));

    // O boleto 1 reimpresso com outro valor volta como alteração (31) no arquivo 2.
    sql("update tb08_boleto set tb08_lin_digitavel = '" + linha(130000) + "' where tb08_nosso_numero = 1");
    // The only change is the value in the digitable line: boleto 1 becomes an alteração, while
    // boleto 7, unchanged, is now out as already sent.
    c = carrega_remessa(de, ate, "341");
    EXPECT_EQ(estados(c), QStringList({"175-26020001-1 alteração", "175-26020005-1 fora: cliente sem CEP",
                                       "175-26020007-1 fora: já enviado"}));
    r = grava_remessa(c, pasta() + "REM2.TXT", QDateTime(QDate(2026, 3, 2), QTime(9, 0)));
    ASSERT_TRUE(r.erro.isEmpty()) << r.erro.toStdString();
    EXPECT_EQ(r.sequencia, 2);
    ls = le(pasta() + "REM2.TXT").split('\n');
    // Offset 108 holds the occurrence code, and the value at 126 is the new 1300,00.
    EXPECT_EQ(ls[1].mid(108, 2), "31");
    EXPECT_EQ(ls[1].mid(126, 13), "0000000130000");

    // O Bradesco tem sua própria sequência.
    c = carrega_remessa(de, ate, "237");
    ASSERT_TRUE(c.ok()) << c.erro.toStdString();
    EXPECT_EQ(estados(c), QStringList({"009/00/026020006-P entrada"}));
    r = grava_remessa(c, pasta() + "CB.REM", QDateTime(QDate(2026, 3, 2), QTime(9, 0)));
    ASSERT_TRUE(r.erro.isEmpty()) << r.erro.toStdString();
    EXPECT_EQ(r.sequencia, 1);
    // The Bradesco header holds the file sequence at offset 110, in seven digits.
    EXPECT_EQ(le(pasta() + "CB.REM").mid(110, 7), "0000001");
    // Bank 341 has used files 1 and 2, so 3 comes next; 237 has used 1.
    EXPECT_EQ(f_proxima_sequencia_remessa("341"), 3);
    EXPECT_EQ(f_proxima_sequencia_remessa("237"), 2);
}

TEST_P(Remessa, ConfiguracaoQueFaltaRecusa) {
    impresso(1, "175-26020001-1", "05/02/2026 10:00:00", 1000);
    // Keeps only the first field of the configuration, which is enough for the missing-account
    // refusal.
    um_parm_set(0, 18, "_parm", "_configuracoes", "1||||");
    CargaRemessa c = carrega_remessa(QDate(2026, 2, 1), QDate(2026, 2, 28), "341");
    EXPECT_TRUE(c.erro.contains("Não encontrado o número da conta bancária")) << c.erro.toStdString();
    um_parm_set(0, 18, "_parm", "_configuracoes", "1|009|1234500543217|175|0742123456");
    grava_configuracao("remessa/codigo_empresa_237", "");
    c = carrega_remessa(QDate(2026, 2, 1), QDate(2026, 2, 28), "237");
    EXPECT_TRUE(c.erro.contains("código da empresa no Bradesco")) << c.erro.toStdString();
    // Banco padrão da configuração: "1" é o 341.
    c = carrega_remessa(QDate(2026, 2, 1), QDate(2026, 2, 28), QString());
    EXPECT_EQ(c.banco, "341");
    // Uma falha ao gravar o arquivo não marca nada.
    const ResultadoRemessa r =
        grava_remessa(c, pasta() + "nao/existe/REM.TXT", QDateTime(QDate(2026, 3, 1), {}));
    EXPECT_FALSE(r.erro.isEmpty());
    // A failed write leaves the base as it was: no boleto marked and no sequence used, so the same
    // boletos and number go in the next try.
    EXPECT_EQ(conta_sql("select count(*) from tb08_boleto where tb08_remessa is not null"), 0);
    EXPECT_EQ(f_proxima_sequencia_remessa("341"), 1);
}

TEST_P(Remessa, RespostasDoBancoFicamNoBoleto) {
    lancamento_manual("10/03/2026", 1, 1, 1000);
    impresso(1, "175-26020001-1", "05/02/2026 10:00:00", 1000);
    impresso(2, "175-26020002-1", "05/02/2026 10:00:00", 1000);
    ASSERT_TRUE(grava_remessa(carrega_remessa(QDate(2026, 2, 1), QDate(2026, 2, 28), "341"),
                              pasta() + "R.TXT", QDateTime(QDate(2026, 3, 1), {}))
                    .erro.isEmpty());
    // Builds a 341 return file with two titles answered with occurrences 02 and 03.
    QByteArray ret =
        gera_retorno::arquivo("341", {{"175-26020001-1", "02", QDate(2026, 3, 2), QDate(2026, 3, 10), 1000},
                                      {"175-26020002-1", "03", QDate(2026, 3, 2), QDate(2026, 3, 10), 1000}});
    // Records are 402 bytes (400 plus CRLF), so 2 * 402 starts the third record, the second detail
    // after the header; the reasons are eight characters at 377.
    ret.replace(2 * 402 + 377, 8, "AB12    "); // motivos da rejeição no segundo detalhe
    const CargaBaixa carga = carrega_baixa(grava("CN020326.RET", ret));
    ASSERT_TRUE(carga.ok()) << carga.retorno.erro.toStdString();
    EXPECT_TRUE(executa_baixa(carga, QDateTime(QDate(2026, 3, 3), {})).erro.isEmpty());
    // The response is kept as code plus text; for a rejection the trailing spaces of the reasons
    // are trimmed ("AB12    " gives "AB12").
    EXPECT_EQ(texto_sql("select tb08_retorno from tb08_boleto where tb08_nosso_numero = 1"),
              "02 entrada confirmada");
    EXPECT_EQ(texto_sql("select tb08_retorno from tb08_boleto where tb08_nosso_numero = 2"),
              "03 entrada rejeitada: AB12");
    const CargaRemessa c = carrega_remessa(QDate(2026, 2, 1), QDate(2026, 2, 28), "341");
    ASSERT_EQ(c.boletos.size(), 2);
    // The next load shows each boleto's stored response.
    EXPECT_EQ(c.boletos[1].retorno, "03 entrada rejeitada: AB12");
}

// Each case runs the program with QUANTARA_PASTA set to the test folder and checks the exit code
// and part of the output.
TEST_P(Remessa, LinhaDeComando) {
    impresso(1, "175-26020001-1", "05/02/2026 10:00:00", 1000);
    grava_ini_da_base();
    const QString arquivo = pasta() + "REM.TXT";
    const struct {
        QStringList argumentos;
        int saida;
        const char* texto;
    } casos[] = {
        {{"--remessa"}, 2, "Uso: quantara --remessa"},
        {{"--remessa", "01/02/2026", "28/02/2026", ""}, 2, "Uso:"},
        {{"--remessa", "", "28/02/2026", arquivo}, 2, "Data inválida"},
        {{"--remessa", "31/02/2026", "28/02/2026", arquivo}, 2, "Data inválida"},
        {{"--remessa", "28/02/2026", "01/02/2026", arquivo}, 2, "anterior"},
        {{"--remessa", "01/02/2026", "28/02/2026", "--banco", "999", arquivo}, 2, "Uso:"},
        {{"--remessa", "01/02/2026", "28/02/2026", "--conta-cobranca", "x", arquivo}, 2, "Uso:"},
        {{"--remessa", "01/02/2026", "28/02/2026", "--banco", "001", arquivo}, 1, "banco 001"},
        {{"--remessa", "01/02/2026", "28/02/2026", "--banco", "", arquivo}, 2, "Uso:"},
        {{"--remessa", "01/02/2026", "28/02/2026", "--outra", arquivo}, 2, "Argumento desconhecido"},
        {{"--remessa", "01/02/2026", "28/02/2026", pasta() + "nao/REM.TXT"}, 1, "Pasta do arquivo"},
        {{"--remessa", "01/02/2026", "28/02/2026", "--banco", "341", arquivo}, 0, "Remessa 1 do banco 341"},
        {{"--remessa", "01/02/2026", "28/02/2026", arquivo}, 1, "já existe"},
        {{"--remessa", "01/02/2026", "28/02/2026", pasta() + "REM2.TXT"}, 0, "Nenhum boleto a enviar"},
    };
    // Cases run in order on shared state: the 341 run writes REM.TXT as sequence 1, so the next
    // run on that name hits "já existe", and the one to REM2.TXT finds nothing left. Usage errors
    // exit with 2, refused runs with 1, and a written file or nothing to send with 0.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.argumentos.join(' ').toStdString());
        QProcess p;
        QProcessEnvironment amb = QProcessEnvironment::systemEnvironment();
        amb.insert("QUANTARA_PASTA", pasta());
        p.setProcessEnvironment(amb);
        p.start(QUANTARA_EXECUTAVEL, c.argumentos);
        ASSERT_TRUE(p.waitForFinished(60000));
        // Both streams are joined, so a message is found whichever one carries it.
        const QString t = p.readAllStandardOutput() + p.readAllStandardError();
        EXPECT_EQ(p.exitCode(), c.saida) << t.toStdString();
        EXPECT_TRUE(t.contains(QString::fromUtf8(c.texto))) << t.toStdString();
    }
    // One boleto gives header, detail, multa and trailer: four records of 402 bytes.
    EXPECT_EQ(le(arquivo).size(), 4 * 402);
    EXPECT_FALSE(QFile::exists(pasta() + "REM2.TXT"));
}

TEST_P(Remessa, NumeroRepetidoFicaDeForaECnpjAlfanumericoVai) {
    cliente_completo(79, "Alfa Num", "12.ABC.345/01DE-35", "01310-100");
    impresso(1, "175-26020001-1", "05/02/2026 10:00:00", 1000);
    // Two boletos share one nosso número, so both are left out and the reason lists each one's
    // account, sequence and due date.
    impresso(2, "175-26020001-1", "06/02/2026 10:00:00", 2000); // o mesmo número noutro boleto
    impresso(3, "175-26020003-1", "07/02/2026 10:00:00", 3000, 79);
    const QString repetido =
        "175-26020001-1 fora: nosso número repetido em conta 1 seq. 1 venc. 10/03/2026; conta 1 seq. 2 venc. "
        "10/03/2026";
    const CargaRemessa c = carrega_remessa(QDate(2026, 2, 1), QDate(2026, 2, 28), "341");
    ASSERT_TRUE(c.ok()) << c.erro.toStdString();
    EXPECT_EQ(estados(c), QStringList({repetido, repetido, "175-26020003-1 entrada"}));
    const ResultadoRemessa r =
        grava_remessa(c, pasta() + "REM.TXT", QDateTime(QDate(2026, 3, 1), QTime(9, 0)));
    ASSERT_TRUE(r.erro.isEmpty()) << r.erro.toStdString();
    // Only boleto 3 goes out.
    EXPECT_EQ(r.enviados, 1);
    const QList<QByteArray> ls = le(pasta() + "REM.TXT").split('\n');
    EXPECT_EQ(ls[1].mid(62, 8), "26020003");
    // After "02" come the 14 characters of the alphanumeric CNPJ with only letters and digits:
    // "12.ABC.345/01DE-35" becomes "12ABC34501DE35".
    EXPECT_EQ(ls[1].mid(218, 16), "0212ABC34501DE35");
    EXPECT_EQ(conta_sql("select count(*) from tb08_boleto where tb08_remessa is not null"), 1);
}

TEST_P(Remessa, BoletoJaLevadoPorOutraRemessaEArquivoQueJaExiste) {
    impresso(1, "175-26020001-1", "05/02/2026 10:00:00", 1000);
    impresso(2, "175-26020002-1", "05/02/2026 10:00:00", 1000);
    const QDate de(2026, 2, 1), ate(2026, 2, 28);
    const QDateTime agora(QDate(2026, 3, 1), QTime(9, 0));
    // Um arquivo que já existe não é substituído e nada é marcado.
    const QString existente = grava("REM.TXT", "outro");
    // Both loads are taken before any write, as two open screens would do.
    const CargaRemessa a = carrega_remessa(de, ate, "341"), b = carrega_remessa(de, ate, "341");
    ResultadoRemessa r = grava_remessa(a, existente, agora);
    // Refused before anything is written or marked, and the sequence stays unused.
    EXPECT_EQ(r.erro, "O arquivo " + existente + " já existe: nada foi feito.");
    EXPECT_EQ(le(existente), "outro");
    EXPECT_EQ(conta_sql("select count(*) from tb08_boleto where tb08_remessa is not null"), 0);
    EXPECT_EQ(f_proxima_sequencia_remessa("341"), 1);
    // Duas telas com a mesma carga: a segunda não manda de novo o que a primeira mandou.
    r = grava_remessa(a, pasta() + "A.TXT", agora);
    ASSERT_TRUE(r.erro.isEmpty()) << r.erro.toStdString();
    EXPECT_EQ(r.enviados, 2);
    // The stale load b still lists both boletos as entradas, but neither is sent again: r.nenhum
    // is set, no file B.TXT is created and no second sequence is used.
    r = grava_remessa(b, pasta() + "B.TXT", agora);
    EXPECT_TRUE(r.nenhum) << r.erro.toStdString();
    EXPECT_EQ(r.enviados, 0);
    EXPECT_FALSE(QFile::exists(pasta() + "B.TXT"));
    EXPECT_EQ(f_proxima_sequencia_remessa("341"), 2);
    // Both boletos keep sequence 1, from the first write.
    EXPECT_EQ(conta_sql("select count(*) from tb08_boleto where tb08_remessa = 1"), 2);
}

// Duas remessas da linha de comando ao mesmo tempo, 20 vezes: nenhum boleto em dois arquivos,
// sequências distintas; com o mesmo arquivo, só uma diz que gravou.
TEST_P(Remessa, DuasRemessasAoMesmoTempo) {
    grava_ini_da_base();
    QProcessEnvironment amb = QProcessEnvironment::systemEnvironment();
    amb.insert("QUANTARA_PASTA", pasta());
    // Filled from the files written, so a boleto seen in two files or under the wrong sequence
    // shows up.
    QMap<QString, int> arquivo_do_boleto; // nosso número -> sequência do arquivo em que foi
    QSet<int> sequencias;
    int n = 0;
    for (int rodada = 0; rodada < 20; ++rodada) {
        SCOPED_TRACE(rodada);
        // Three new boletos per round, numbered after those of earlier rounds, so each round has
        // fresh work to race for.
        for (int i = 0; i < 3; ++i) {
            ++n;
            // n = 12 gives "175-26020012-1".
            impresso(n, "175-2602" + QString::number(n).rightJustified(4, '0') + "-1", "05/02/2026 10:00:00",
                     1000 + n);
        }
        // Rounds 3, 7, 11, 15 and 19 give both processes the same file name.
        const bool mesmo_arquivo = rodada % 4 == 3;
        const QString nome_a = pasta() + QString("R%1A.TXT").arg(rodada);
        const QString nome_b = mesmo_arquivo ? nome_a : pasta() + QString("R%1B.TXT").arg(rodada);
        QProcess pa, pb;
        // Both are started without waiting in between, so they run at the same time.
        for (auto [p, nome] : {std::pair{&pa, nome_a}, std::pair{&pb, nome_b}}) {
            p->setProcessEnvironment(amb);
            p->start(QUANTARA_EXECUTAVEL, {"--remessa", "01/02/2026", "28/02/2026", nome});
        }
        int gravaram = 0;
        for (QProcess* p : {&pa, &pb}) {
            ASSERT_TRUE(p->waitForFinished(120000));
            const QString t = p->readAllStandardOutput() + p->readAllStandardError();
            // Captures the sequence and the path from the success message.
            static const QRegularExpression gravada("Remessa (\\d+) do banco 341 gravada em (\\S+):");
            const auto m = gravada.match(t);
            if (m.hasMatch()) {
                EXPECT_EQ(p->exitCode(), 0) << t.toStdString();
                ++gravaram;
                const int seq = m.captured(1).toInt();
                // No two successful runs, in any round, report the same sequence.
                EXPECT_FALSE(sequencias.contains(seq)) << t.toStdString();
                sequencias.insert(seq);
                // Detail records start with '1'; the printed nosso número is at offset 37, 25
                // characters, padded with spaces.
                for (const QByteArray& l : le(m.captured(2)).split('\n')) {
                    if (!l.startsWith('1')) continue;
                    const QString nosso = QString::fromLatin1(l.mid(37, 25)).trimmed();
                    EXPECT_FALSE(arquivo_do_boleto.contains(nosso)) << nosso.toStdString();
                    arquivo_do_boleto[nosso] = seq;
                }
            } else {
                // Quem perdeu a corrida não gravou nada: nada a enviar ou o arquivo já existe.
                EXPECT_TRUE(t.contains("Nenhum boleto a enviar") || t.contains("já existe"))
                    << t.toStdString();
            }
        }
        // With three unsent boletos, at least one process must write; on a shared file name
        // exactly one may report success.
        EXPECT_GE(gravaram, 1);
        if (mesmo_arquivo) EXPECT_EQ(gravaram, 1);
    }
    // Cada boleto foi uma vez, no arquivo da sequência com que ficou marcado.
    EXPECT_EQ(arquivo_do_boleto.size(), n);
    // Each row's tb08_remessa must equal the sequence of the file it appeared in; a boleto found
    // in no file gets -1 and fails.
    RecordSet rs = consulta_sql("select tb08_nosso_numero_boleto, tb08_remessa from tb08_boleto");
    for (; !rs.eof(); rs.move_next())
        EXPECT_EQ(int(rs.numero(1)), arquivo_do_boleto.value(rs.texto(0), -1)) << rs.texto(0).toStdString();
}

TEST_P(Remessa, TelaMostraOsBoletosEGravaARemessa) {
    impresso(1, "175-26020001-1", "05/02/2026 10:00:00", 123456);
    impresso(5, "175-26020005-1", "08/02/2026 10:00:00", 2000, 78);
    impresso(6, "009/00/026020006-P", "09/02/2026 10:00:00", 3000);
    // The clock is fixed so the default period runs from the first of the month to that day.
    relogio_->define(QDateTime(QDate(2026, 2, 20), QTime(10, 0)));
    FINRemessa t;
    t.show();
    EXPECT_EQ(t.windowTitle(), "Remessa de Boletos");
    EXPECT_LE(t.width(), 1366);
    auto* de = acha<QLineEdit>(t, "txt_de");
    auto* ate = acha<QLineEdit>(t, "txt_ate");
    EXPECT_EQ(de->text(), "01/02/2026");
    EXPECT_EQ(ate->text(), "20/02/2026");
    acha<QPushButton>(t, "cmd_carregar")->click();
    tabulex* g = acha<tabulex>(t, "tabulex1");
    // Reads the first seven columns of a grid row; the first boleto is in row 1.
    auto linha = [g](int r) {
        QStringList l;
        for (int c = 0; c < 7; ++c)
            l << g->texto(r, c);
        return l;
    };
    EXPECT_EQ(linha(1), (QStringList{"175-26020001-1", "10/03/2026", "1.234,56", "Padaria São João",
                                     "entrada", "", ""}));
    EXPECT_EQ(linha(2),
              (QStringList{"175-26020005-1", "10/03/2026", "20,00", "Sem CEP", "cliente sem CEP", "", ""}));
    // Boleto 6 is not counted: it belongs to bank 237.
    EXPECT_EQ(acha<QLabel>(t, "lab_resumo")->text(), "2 boleto(s) no período; 1 a enviar ao banco 341.");
    // Período ao contrário: caixa de aviso, nada carregado.
    ate->setText("01/01/2026");
    // Clearing the dialog makes ultimo_texto reflect only this call.
    dialogo_->limpa();
    t.carrega();
    EXPECT_TRUE(dialogo_->ultimo_texto().contains("Período inválido"));
    ate->setText("20/02/2026");
    // Gravar: o arquivo vem da caixa de arquivo; a tela recarrega com a remessa.
    dialogo_->limpa();
    // Queued answer for the file dialog that grava opens.
    dialogo_->entradas << pasta() + "REM_TELA.TXT";
    t.grava();
    EXPECT_TRUE(dialogo_->ultimo_texto().contains("Remessa 1 do banco 341 gravada"))
        << dialogo_->ultimo_texto().toStdString();
    EXPECT_TRUE(QFile::exists(pasta() + "REM_TELA.TXT"));
    // After writing, the screen reloads: row 1 is now already sent, with sequence 1 in column 5.
    EXPECT_EQ(linha(1)[4], "já enviado");
    EXPECT_EQ(linha(1)[5], "1");
    // Bradesco pelo combo; cancelar a caixa de arquivo não grava nada.
    acha<QComboBox>(t, "cmb_banco")->setCurrentIndex(1);
    t.carrega();
    EXPECT_EQ(linha(1)[0], "009/00/026020006-P");
    // An empty answer stands for a cancelled dialog: no file, and the 237 sequence is still
    // unused.
    dialogo_->entradas << "";
    t.grava();
    EXPECT_EQ(f_proxima_sequencia_remessa("237"), 1);
}

TEST_P(Remessa, BaixaAbreARemessaNaMesmaArea) {
    // Skips a second registration when the screen factory is already known in this process.
    if (!f_tela_registrada("FINRemessa")) registra_tela("FINRemessa", [] { return new FINRemessa; });
    QMdiArea area;
    auto* baixa = new FINBaixa;
    area.addSubWindow(baixa);
    area.show();
    // The button opens FINRemessa as a new subwindow of the same QMdiArea, after FINBaixa.
    acha<QPushButton>(*baixa, "cmd_remessa")->click();
    QStringList nomes;
    for (QMdiSubWindow* s : area.subWindowList())
        nomes << s->widget()->objectName();
    EXPECT_EQ(nomes, (QStringList{"FINBaixa", "FINRemessa"}));
}
} // namespace

TEST_P(Remessa, ContaDeCobrancaEscolheBancoLeiauteESequencia) {
    ContaCobranca itau;
    itau.empresa = 1;
    itau.banco = "341";
    itau.agencia = "0742";
    itau.conta = "12345";
    itau.conta_dv = "8";
    itau.carteira = "175";
    // The account's own sequence is 9, so its first file gets 10.
    itau.sequencia_arquivo = 9;
    ASSERT_EQ(f_grava_conta_cobranca(itau), "");
    ContaCobranca sicredi;
    sicredi.empresa = 1;
    sicredi.banco = "748";
    sicredi.agencia = "0710";
    sicredi.posto = "02";
    sicredi.convenio = "12345";
    sicredi.byte_geracao = "2";
    sicredi.layout = "240";
    ASSERT_EQ(f_grava_conta_cobranca(sicredi), "");
    // The Sicredi nosso número is built by the rules for that account; here its printed form
    // starts with "26/26".
    const QString nosso_sicredi =
        f_nosso_numero_banco(sicredi, "16020002", d("10/03/2026"), nullptr).impresso;
    ASSERT_EQ(nosso_sicredi.left(5), "26/26");
    impresso(1, "175-26020001-1", "05/02/2026 10:00:00", 123456);
    impresso(2, nosso_sicredi, "05/02/2026 11:00:00", 5000);
    const QDate de(2026, 2, 1), ate(2026, 2, 28);

    // Sem banco nem número: a primeira conta de cobrança (Itaú, CNAB 400), com a sequência dela.
    CargaRemessa c = carrega_remessa(de, ate, QString());
    ASSERT_TRUE(c.ok()) << c.erro.toStdString();
    EXPECT_EQ(c.conta.codigo, 1);
    EXPECT_EQ(estados(c), QStringList{"175-26020001-1 entrada"});
    // The file form keeps only the digits: "175-26020001-1" becomes "175260200011".
    EXPECT_EQ(c.boletos.value(0).titulo.nosso_numero_arquivo, "175260200011");
    ResultadoRemessa r = grava_remessa(c, pasta() + "R1.TXT", QDateTime(QDate(2026, 3, 1), {}));
    ASSERT_EQ(r.erro, "");
    // The number comes from the account, which stores 10, while the per-bank sequence of 341 is
    // untouched.
    EXPECT_EQ(r.sequencia, 10);
    EXPECT_EQ(f_conta_cobranca(1, 1).sequencia_arquivo, 10);
    EXPECT_EQ(f_proxima_sequencia_remessa("341"), 1); // a sequência antiga do banco fica como estava
    // CNAB 400 records break after 400 bytes.
    EXPECT_EQ(le(pasta() + "R1.TXT").indexOf("\r\n"), 400);

    // Conta 2 (Sicredi, CNAB 240): o boleto do Sicredi, com o campo do arquivo pela tabela de bancos.
    c = carrega_remessa(de, ate, QString(), 2);
    ASSERT_TRUE(c.ok()) << c.erro.toStdString();
    EXPECT_EQ(estados(c), QStringList{nosso_sicredi + " entrada"});
    QString arquivo = nosso_sicredi;
    arquivo.remove('/').remove('-');
    EXPECT_EQ(c.boletos.value(0).titulo.nosso_numero_arquivo, arquivo);
    r = grava_remessa(c, pasta() + "R2.TXT", QDateTime(QDate(2026, 3, 1), {}));
    ASSERT_EQ(r.erro, "");
    const QByteArray r2 = le(pasta() + "R2.TXT");
    // CNAB 240 records break after 240 bytes.
    EXPECT_EQ(r2.indexOf("\r\n"), 240);
    EXPECT_TRUE(r2.contains(arquivo.toLatin1())); // o nosso número do arquivo no segmento P
    EXPECT_EQ(f_conta_cobranca(1, 2).sequencia_arquivo, 1);
    // Banco sem conta de cobrança e conta que não existe: recusas.
    EXPECT_FALSE(carrega_remessa(de, ate, "001").ok());
    EXPECT_FALSE(carrega_remessa(de, ate, QString(), 7).ok());

    // Retorno CNAB 240 do Sicredi com a liquidação: lido do arquivo, o nosso número impresso sai do
    // campo do arquivo pela tabela de bancos antes do casamento, e a ocorrência é a do leiaute 240.
    gera_retorno240::Titulo t;
    t.nosso = arquivo;
    t.vencimento = d("10/03/2026");
    t.valor = 5000;
    t.ocorrido = d("12/03/2026");
    QFile ret(pasta() + "CN120301.RET");
    ASSERT_TRUE(ret.open(QIODevice::WriteOnly));
    ret.write(gera_retorno240::arquivo("748", {t}));
    ret.close();
    CargaBaixa b = carrega_baixa(pasta() + "CN120301.RET");
    ASSERT_TRUE(b.retorno.valido()) << b.retorno.erro.toStdString();
    confere_baixa(b);
    ASSERT_EQ(b.linhas.size(), 1);
    // The file form read from the return is turned back into the printed nosso número, so it
    // matches the boleto.
    EXPECT_EQ(b.linhas[0].detalhe.nosso_numero, nosso_sicredi);
    EXPECT_TRUE(b.linhas[0].liquidacao);
    EXPECT_EQ(b.linhas[0].detalhe.valor_pago, 5000);

    // A tela lista as contas de cobrança no lugar dos dois bancos e carrega a escolhida.
    FINRemessa tela;
    // The combo now lists the accounts as "code - bank ...", with "(CNAB 240)" added for that
    // layout.
    auto* contas = acha<QComboBox>(tela, "cmb_banco");
    ASSERT_EQ(contas->count(), 2);
    EXPECT_TRUE(contas->itemText(0).startsWith("1 - 341 ")) << contas->itemText(0).toStdString();
    EXPECT_TRUE(contas->itemText(1).startsWith("2 - 748 ")) << contas->itemText(1).toStdString();
    EXPECT_TRUE(contas->itemText(1).endsWith("(CNAB 240)"));
    contas->setCurrentIndex(1);
    acha<QLineEdit>(tela, "txt_de")->setText("01/02/2026");
    acha<QLineEdit>(tela, "txt_ate")->setText("28/02/2026");
    // Loads with account 2, chosen at index 1.
    tela.carrega();
    EXPECT_EQ(acha<tabulex>(tela, "tabulex1")->texto(1, 0), nosso_sicredi);
}

// Each TEST_P here runs once for each database dialect.
INSTANCIA_DIALETOS(Remessa);
