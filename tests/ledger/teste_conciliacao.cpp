// Conciliação bancária sem tela: leitura dos extratos (OFX 1.x e 2.x, CSV), propostas,
// importação repetida, baixa tudo ou nada, arquivos com defeito e o relatório do período.
#include "base/globais.h"
#include "db/executa_sql.h"
#include "ledger/base_conciliacao.h"
#include "ledger/conciliacao_dados.h"
#include "ledger/relatorio_conciliacao.h"

namespace {
// Textos comparados como std::string: a falha mostra o texto.
std::string s(const QString& t) {
    return t.toStdString();
}
std::vector<std::string> s(const QStringList& l) {
    std::vector<std::string> r;
    for (const QString& t : l)
        r.push_back(t.toStdString());
    return r;
}

// The format is date|cents|FITID|name|memo. The OFX cases show an empty name as "||".
QString resumo(const TransacaoExtrato& t) {
    return t.data.toString("dd/MM/yyyy") + "|" + QString::number(t.centavos) + "|" + t.fitid + "|" + t.nome +
           "|" + t.memo;
}

// Each case gives the expected format label, account, transactions and closing balance. The
// Bradesco file repeats FITID B0002, and the reader returns the second one as "B0002#2". The Itaú
// CSV keeps two identical fee rows as separate transactions.
TEST(ExtratoArquivo, LeOsFormatosDosBancos) {
    const struct {
        const char* arquivo;
        const char* formato;
        const char* conta;
        QStringList transacoes;
        qint64 saldo; // -1 sem saldo
    } casos[] = {
        {"itau_sgml_crlf.ofx",
         "OFX",
         "0341 1234567890",
         {"10/03/2008|15000|20080310001||PIX RECEBIDO TXID 175180300371",
          "11/03/2008|20000|20080311001||LIQUIDACAO BOLETO 175/18030045-2",
          "12/03/2008|30000|20080312001||TED RECEBIDA 123.456.789-09 MARIA",
          "13/03/2008|9990|20080313001||PIX RECEBIDO JOSÉ DA CONCEIÇÃO",
          "14/03/2008|-1250|20080314001||TARIFA BANCÁRIA",
          "15/03/2008|-45000|20080315001||PAGTO FORNECEDOR 11.222.333/0001-81"},
         218740},
        {"bradesco_xml_lf.ofx",
         "OFX",
         "237 1234 56789-0",
         {"16/03/2008|7500|B0001|PÃO DE AÇÚCAR|DEPÓSITO AÇÚCAR & CIA", "17/03/2008|15000|B0002||PIX RECEBIDO",
          "17/03/2008|15000|B0002#2||PIX RECEBIDO"},
         37500},
        {"itau.csv",
         "CSV 341",
         "341",
         {"10/03/2008|115000|*||PIX TRANSF JOÃO 10/03", "11/03/2008|-1250|*||TAR PACOTE ITAÚ",
          "11/03/2008|-1250|*||TAR PACOTE ITAÚ", "12/03/2008|25000|*||PIX PAGTO SALDO PEDIDO 12"},
         -1},
        {"bradesco.csv",
         "CSV 237",
         "237",
         {"12/03/2008|30000|*||TRANSFERENCIA PIX REM: ANA", "13/03/2008|-2500|*||TARIFA BANCARIA"},
         -1},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.arquivo);
        const ExtratoBancario e = le_extrato(BaseConciliacaoTeste::fixture(c.arquivo));
        ASSERT_TRUE(e.valido()) << e.erro.toStdString();
        EXPECT_EQ(e.formato, c.formato);
        EXPECT_EQ(s(e.conta), c.conta);
        QStringList lidas;
        QSet<QString> ids;
        for (const TransacaoExtrato& t : e.transacoes) {
            QString r = resumo(t);
            // The reader makes up its own "csv:" identifiers for CSV rows, and their exact value
            // is not checked, so they are masked as "*".
            if (t.fitid.startsWith("csv:")) r.replace(t.fitid, "*");
            lidas << r;
            ids.insert(t.fitid);
        }
        EXPECT_EQ(s(lidas), s(c.transacoes));
        // The set must be as large as the list, so every transaction keeps its own identifier,
        // even the repeated OFX FITID and the identical CSV rows.
        EXPECT_EQ(ids.size(), e.transacoes.size()); // identificadores distintos
        // -1 in the table means the file has no balance; the CSV cases use it.
        EXPECT_EQ(e.tem_saldo ? e.saldo : -1, c.saldo);
    }
}

TEST(ExtratoArquivo, MapaDeColunasDasConfiguracoes) {
    // The map gives 1-based column positions for each field. The identifier column becomes the
    // FITID, the description becomes the memo, and "-1.234,56" is read as -123456 cents while
    // "10,5" is read as 1050.
    const MapaColunasCsv m = f_le_mapa_csv("341", "data=1;historico=2;valor=3;identificador=4");
    const ExtratoBancario e =
        le_extrato_csv("05/03/2008;PIX MARIA;-1.234,56;X9\n06/03/2008;DEP;10,5;X10\n", m);
    ASSERT_TRUE(e.valido()) << e.erro.toStdString();
    ASSERT_EQ(e.transacoes.size(), 2);
    EXPECT_EQ(resumo(e.transacoes[0]), "05/03/2008|-123456|X9||PIX MARIA");
    EXPECT_EQ(resumo(e.transacoes[1]), "06/03/2008|1050|X10||DEP");
    // The default map for "237" rejects a file whose header and rows do not fit it.
    EXPECT_FALSE(le_extrato_csv("Quando;O que\n05/03/2008;x\n", f_mapa_csv("237")).valido());
}

// Each damaged input must fail, come with no transactions and carry an error message that contains
// the expected phrase.
TEST(ExtratoArquivo, RecusaArquivosComDefeito) {
    const QByteArray itau = BaseConciliacaoTeste::le_fixture("itau_sgml_crlf.ofx");
    const QByteArray bradesco = BaseConciliacaoTeste::le_fixture("bradesco_xml_lf.ofx");
    ASSERT_FALSE(itau.isEmpty());
    QByteArray utf8_falso = bradesco;
    utf8_falso.replace("DEPÓSITO", "DEP\xD3SITO"); // Latin-1 num arquivo que se diz UTF-8
    QByteArray sem_fitid = itau;
    // This removes the FITID line of the third transaction, which is why the expected error names
    // transaction 3.
    sem_fitid.replace("<FITID>20080312001\r\n", "");
    QByteArray binario = itau.left(300);
    // Five control bytes are inserted at offset 300, in the middle of otherwise valid OFX text.
    binario += QByteArray("\x00\x01\x02\xFF\xFE", 5) + itau.mid(300);
    const struct {
        const char* nome;
        QByteArray conteudo;
        const char* erro;
    } casos[] = {
        {"cortado no meio", itau.left(itau.size() / 2), "Extrato incompleto"},
        {"cortado antes do fim", bradesco.left(bradesco.size() - 10), "Extrato incompleto"},
        {"codificação errada", utf8_falso, "Codificação errada: o arquivo se declara UTF-8"},
        {"codificação desconhecida", QByteArray(itau).replace("CHARSET:1252", "CHARSET:KOI8"),
         "Codificação desconhecida"},
        {"binário", binario, "Arquivo binário"},
        {"imagem", QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), "Arquivo binário"},
        {"vazio", QByteArray("\r\n"), "Arquivo vazio"},
        {"transação sem FITID", sem_fitid, "Transação 3 sem identificador (FITID)"},
        {"sem extrato", "OFXHEADER:100\r\nDATA:OFXSGML\r\n\r\n<OFX></OFX>\r\n", "Nenhum extrato bancário"},
        {"texto qualquer", "Prezado cliente,\nsegue o extrato.\n", "Não é um extrato OFX nem um CSV"},
        {"grande demais", QByteArray(TAMANHO_MAXIMO_EXTRATO + 1, 'x'), "Arquivo grande demais"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const ExtratoBancario e = le_extrato_conteudo(c.conteudo);
        EXPECT_FALSE(e.valido());
        // contains is used instead of equality, so the message may carry more detail than the
        // phrase.
        EXPECT_TRUE(e.erro.contains(QString::fromUtf8(c.erro))) << e.erro.toStdString();
        EXPECT_TRUE(e.transacoes.isEmpty());
    }
}

// Propostas sem banco: lançamentos em memória contra transações de uma linha.
TEST(Conciliacao, PropostasPelaForcaDoSinal) {
    // Builds an open entry in memory. pagamento marks it as a payable, the kind a debit can match.
    const auto lanc = [](const char* venc, qint64 centavos, const char* nome, const char* doc = "",
                         QStringList nossos = {}, bool pagamento = false) {
        LancamentoAberto l;
        l.vencimento = QDate::fromString(venc, "dd/MM/yyyy");
        l.centavos = centavos;
        l.nome = nome;
        l.documento = doc;
        l.nossos_numeros = nossos;
        l.pagamento = pagamento;
        return l;
    };
    // The trailing numbers are the indexes that the cases list as candidates.
    const QVector<LancamentoAberto> l = {
        lanc("10/03/2008", 15000, "CARLOS ALBERTO", "", {"175/18030037-1"}),      // 0
        lanc("10/03/2008", 15000, "CARLOS ALBERTO", "", {"175/18030038-9"}),      // 1
        lanc("12/03/2008", 30000, "MARIA SILVA", "12345678909"),                  // 2
        lanc("12/04/2008", 30000, "MARIA SILVA", "12345678909"),                  // 3
        lanc("15/03/2008", 9990, "JOSÉ DA CONCEIÇÃO"),                            // 4
        lanc("30/04/2008", 9990, "JOSE DA CONCEICAO"),                            // 5
        lanc("15/03/2008", 45000, "FORNECEDOR LTDA", "11222333000181", {}, true), // 6
        lanc("01/03/2008", 5000, "ANA PAULA", "98765432100"),                     // 7
        lanc("20/03/2008", 5000, "ANA PAULA", "98765432100"),                     // 8
        lanc("16/03/2008", 9990, "MARIA CONCEIÇÃO ALVES"),                        // 9
    };
    // Builds a statement transaction. The memo and the payer name are the two texts the matcher
    // searches for slip numbers, CPF/CNPJ and names.
    const auto tr = [](const char* data, qint64 centavos, const char* memo, const char* nome = "") {
        TransacaoExtrato t;
        t.data = QDate::fromString(data, "dd/MM/yyyy");
        t.centavos = centavos;
        t.memo = memo;
        t.nome = nome;
        return t;
    };
    const struct {
        const char* caso;
        TransacaoExtrato t;
        Proposta proposta;
        QVector<int> candidatos;
    } casos[] = {
        {"nosso número com máscara",
         tr("11/03/2008", 15000, "LIQ BOLETO 175/18030038-9"),
         Proposta::Certo,
         {1}},
        {"txid do PIX", tr("11/03/2008", 14000, "PIX RECEBIDO 175180300371"), Proposta::Certo, {0}},
        {"CPF no histórico, mês certo", tr("13/03/2008", 30000, "TED 123.456.789-09"), Proposta::Certo, {2}},
        {"CPF no nome do pagador", tr("13/03/2008", 30000, "TED", "12345678909 MARIA"), Proposta::Certo, {2}},
        {"CPF com valor de nenhum", tr("13/03/2008", 100, "TED 12345678909"), Proposta::Provavel, {2, 3}},
        {"CPF inválido não conta", tr("13/03/2008", 30000, "TED 12345678900"), Proposta::SemPar, {}},
        {"CNPJ de fornecedor num débito",
         tr("14/03/2008", -45000, "PAGTO 11.222.333/0001-81"),
         Proposta::Certo,
         {6}},
        {"débito não paga cliente", tr("11/03/2008", -15000, "175/18030038-9"), Proposta::SemPar, {}},
        {"valor, data e nome sem acento",
         tr("13/03/2008", 9990, "PIX JOSE DA CONCEICAO"),
         Proposta::Provavel,
         {4}},
        {"valor, data e nomes parecidos",
         tr("13/03/2008", 9990, "PIX MARIA JOSE CONCEICAO"),
         Proposta::Provavel,
         {4, 9}},
        {"nome que não bate", tr("13/03/2008", 9990, "PIX PEDRO"), Proposta::SemPar, {}},
        {"pagamento 31 dias depois", tr("15/04/2008", 9990, "JOSE DA CONCEICAO"), Proposta::SemPar, {}},
        {"pagamento 11 dias antes", tr("04/03/2008", 9990, "JOSE DA CONCEICAO"), Proposta::SemPar, {}},
        {"mesmo CPF, dois na janela",
         tr("10/03/2008", 5000, "PIX 987.654.321-00"),
         Proposta::Provavel,
         {7, 8}},
        {"nada", tr("13/03/2008", 1250, "TARIFA"), Proposta::SemPar, {}},
    };
    // The index is built once with the default window, and every case is proposed against it.
    const IndiceConciliacao indice(l, JanelaConciliacao{});
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        const PropostaTransacao p = indice.propoe(c.t);
        // The check compares the proposal texts, so a failure prints readable names instead of
        // enum numbers.
        EXPECT_EQ(f_texto_proposta(p.proposta), f_texto_proposta(c.proposta));
        QVector<int> candidatos;
        for (const Candidato& k : p.candidatos)
            candidatos << k.lancamento;
        EXPECT_EQ(candidatos, c.candidatos);
    }
    // O mesmo lançamento certo para duas transações: nenhuma das duas é certa.
    const QVector<PropostaTransacao> duas = f_propoe_todas(
        {tr("11/03/2008", 15000, "175180300371"), tr("12/03/2008", 15000, "BOLETO 175/18030037-1")}, l,
        JanelaConciliacao{});
    EXPECT_EQ(duas[0].proposta, Proposta::Provavel);
    EXPECT_EQ(duas[1].proposta, Proposta::Provavel);
    // A janela vem das configurações.
    EXPECT_EQ(IndiceConciliacao(l, {.dias_antes = 0, .dias_depois = 0})
                  .propoe(tr("13/03/2008", 9990, "PIX JOSE DA CONCEICAO"))
                  .proposta,
              Proposta::SemPar);
}

class ConciliacaoBase : public BaseConciliacaoTeste {
  protected:
    // Loads with the default window and the fixed clock's "now", so repeated loads in a test see
    // the same time unless a later time is passed in explicitly.
    CargaConciliacao carrega(const QString& arquivo) {
        return carrega_conciliacao(arquivo, JanelaConciliacao{}, relogio_->agora());
    }
    // Each line becomes "FITID proposal", followed by the first candidate's text and the
    // settlement text when they exist.
    static QStringList propostas(const CargaConciliacao& c) {
        QStringList r;
        for (const LinhaConciliacao& l : c.linhas) {
            QString s = l.transacao.fitid + " " + f_texto_proposta(l.proposta);
            if (!l.candidatos.isEmpty())
                s += " " + f_texto_lancamento(c.lancamentos[l.candidatos.first().lancamento]);
            if (!l.baixado.isEmpty()) s += " " + l.baixado;
            r << s;
        }
        return r;
    }
};

// Runs the whole cycle: load, propose, list the value differences, settle, mark a fee, load the
// same file again, try the old load again, then load a second bank's file.
TEST_P(ConciliacaoBase, ImportaProporBaixarEImportarDeNovo) {
    const QString itau = fixture("itau_sgml_crlf.ofx");
    CargaConciliacao c = carrega(itau);
    ASSERT_TRUE(c.ok()) << c.erro.toStdString();
    EXPECT_EQ(c.novas, 6);
    EXPECT_EQ(c.repetidas, 0);
    // The second line is certain through its slip even though the file says 200,00 and the entry
    // says 195,00. The 99,90 line matches only by name and amount, so it stays probable. The fee
    // has no match.
    EXPECT_EQ(
        s(propostas(c)),
        s(QStringList{"20080310001 certo 10/03/2008 seq 0 conta 1-c1 CARLOS ALBERTO R$ 150,00",
                      "20080311001 certo 11/03/2008 seq 1 conta 1-c1 CARLOS ALBERTO R$ 195,00",
                      "20080312001 certo 12/03/2008 seq 0 conta 2-c2 MARIA SILVA R$ 300,00",
                      "20080313001 provável 15/03/2008 seq 0 conta 3-c3 JOSÉ DA CONCEIÇÃO R$ 99,90",
                      "20080314001 sem par",
                      "20080315001 certo 15/03/2008 seq 0 conta 4-c4 FORNECEDOR DE PAPEL LTDA R$ 450,00"}));
    // Only the certain lines become choices. f_diferencas_valor lists the one whose amount
    // differs, with the 5,00 gap.
    const QVector<EscolhaBaixa> certos = f_escolhas_certas(c);
    EXPECT_EQ(
        s(f_diferencas_valor(c, certos)),
        "11/03/2008 extrato R$ 200,00, lançamento 11/03/2008 seq 1 conta 1-c1 CARLOS ALBERTO R$ 195,00: "
        "diferença R$ 5,00");
    // The four certain lines settle. Each entry takes the amount from the statement, so the 195,00
    // entry is stored as 20000.
    const ResultadoConciliacao r = baixa_conciliacao(c, certos, relogio_->agora());
    ASSERT_TRUE(r.erro.isEmpty()) << r.erro.toStdString();
    EXPECT_EQ(r.baixados, 4);
    // Data do extrato na marca, valor do extrato no lançamento, FITID gravado.
    EXPECT_EQ(s(baixados()), s(QStringList{"10/03/2008|0|1|15000|10/03 bx20030930|20080310001",
                                           "11/03/2008|1|1|20000|11/03 bx20030930|20080311001",
                                           "12/03/2008|0|2|30000|12/03 bx20030930|20080312001",
                                           "15/03/2008|0|4|45000|15/03 bx20030930|20080315001"}));
    // A tarifa não é lançamento: não é proposta de novo.
    EXPECT_EQ(marca_nao_lancamento(c, 4, true), "");
    // "" meant success; marking the same line a second time is refused with a message.
    EXPECT_FALSE(marca_nao_lancamento(c, 4, true).isEmpty());
    // O mesmo extrato outra vez: nada novo, nada a baixar, a situação de cada transação.
    const CargaConciliacao de_novo = carrega(itau);
    ASSERT_TRUE(de_novo.ok());
    EXPECT_EQ(de_novo.novas, 0);
    EXPECT_EQ(de_novo.repetidas, 6);
    EXPECT_EQ(
        s(propostas(de_novo)),
        s(QStringList{"20080310001 conciliado 10/03/2008 seq 0 conta 1",
                      "20080311001 conciliado 11/03/2008 seq 1 conta 1",
                      "20080312001 conciliado 12/03/2008 seq 0 conta 2",
                      "20080313001 provável 15/03/2008 seq 0 conta 3-c3 JOSÉ DA CONCEIÇÃO R$ 99,90",
                      "20080314001 não é lançamento", "20080315001 conciliado 15/03/2008 seq 0 conta 4"}));
    EXPECT_TRUE(f_escolhas_certas(de_novo).isEmpty());
    // A baixa da carga antiga outra vez desfaz tudo: nada baixado duas vezes.
    const ResultadoConciliacao outra = baixa_conciliacao(c, certos, relogio_->agora().addSecs(60));
    EXPECT_TRUE(outra.erro.contains("não está mais em aberto")) << outra.erro.toStdString();
    EXPECT_EQ(outra.baixados, 0);
    EXPECT_EQ(baixados().size(), 4);
    // One tb_extrato row is kept per transaction, and the four settled rows have situação 'b'.
    EXPECT_EQ(conta_sql("select count(*) from tb_extrato"), 6);
    EXPECT_EQ(conta_sql("select count(*) from tb_extrato where tb_extrato_situacao = 'b'"), 4);
    // Um extrato que se sobrepõe (o CSV do mesmo banco não repete: outra conta) e o XML do Bradesco.
    const CargaConciliacao b = carrega(fixture("bradesco_xml_lf.ofx"));
    ASSERT_TRUE(b.ok());
    EXPECT_EQ(b.novas, 3);
    EXPECT_EQ(s(propostas(b)),
              s(QStringList{"B0001 provável 20/03/2008 seq 0 conta 5-c5 PAO DE ACUCAR COMERCIO R$ 75,00",
                            "B0002 sem par", "B0002#2 sem par"}));
    EXPECT_EQ(carrega(fixture("bradesco_xml_lf.ofx")).novas, 0);
    EXPECT_EQ(conta_sql("select count(*) from tb_extrato"), 9);
}

// One choice that can no longer be settled makes the whole batch fail, and nothing is written.
TEST_P(ConciliacaoBase, BaixaTudoOuNada) {
    CargaConciliacao c = carrega(fixture("itau_sgml_crlf.ofx"));
    ASSERT_TRUE(c.ok());
    QVector<EscolhaBaixa> escolhas = f_escolhas_certas(c);
    // A provável escolhida entra junto; outra cópia baixa um dos lançamentos antes.
    escolhas.push_back({3, c.linhas[3].candidatos.first().lancamento});
    // The supplier entry is marked paid from outside, so its choice is no longer open and the
    // error names that entry.
    comando_sql("update tb06_lancamento set tb06_pago_cliente = 'x' where tb03_codigo = 4");
    const ResultadoConciliacao r = baixa_conciliacao(c, escolhas, relogio_->agora());
    EXPECT_TRUE(r.erro.contains("15/03/2008 seq 0 conta 4")) << r.erro.toStdString();
    EXPECT_EQ(r.baixados, 0);
    // Only the 'x' row set above counts; none of the other choices were written.
    EXPECT_EQ(baixados().size(), 1); // só o 'x' de fora
    EXPECT_EQ(conta_sql("select count(*) from tb_extrato where tb_extrato_situacao = 'b'"), 0);
    EXPECT_EQ(conta_sql("select count(*) from tb06_lancamento where tb06_fitid is not null"), 0);
    // O mesmo lançamento para duas transações é recusado antes de gravar.
    const ResultadoConciliacao dobro = baixa_conciliacao(c, {{0, 0}, {1, 0}}, relogio_->agora());
    EXPECT_TRUE(dobro.erro.contains("mais de uma transação")) << dobro.erro.toStdString();
}

TEST_P(ConciliacaoBase, ArquivoRecusadoNaoGravaNada) {
    const QByteArray itau = le_fixture("itau_sgml_crlf.ofx");
    QFile grande(pasta() + "grande.ofx");
    ASSERT_TRUE(grande.open(QIODevice::WriteOnly));
    grande.write(itau.left(100));
    // Growing the file past TAMANHO_MAXIMO_EXTRATO makes the size check fail without writing that
    // much data.
    ASSERT_TRUE(grande.resize(TAMANHO_MAXIMO_EXTRATO + 1)); // esparso: o tamanho basta
    grande.close();
    // The cases are a truncated file, a file of zero bytes, an oversized file and a path that does
    // not exist.
    for (const QString& arquivo :
         {grava("cortado.ofx", itau.left(itau.size() - 40)), grava("binario.ofx", QByteArray(4000, '\0')),
          pasta() + "grande.ofx", pasta() + "nao_existe.ofx"}) {
        SCOPED_TRACE(arquivo.toStdString());
        const CargaConciliacao c = carrega(arquivo);
        EXPECT_FALSE(c.ok());
        EXPECT_TRUE(c.linhas.isEmpty());
        // Settling a failed load, even with a choice, settles nothing.
        EXPECT_EQ(baixa_conciliacao(c, {{0, 0}}, relogio_->agora()).baixados, 0);
    }
    EXPECT_EQ(conta_sql("select count(*) from tb_extrato"), 0);
    EXPECT_TRUE(baixados().isEmpty());
}

TEST_P(ConciliacaoBase, RelatorioDoPeriodo) {
    CargaConciliacao c = carrega(fixture("itau_sgml_crlf.ofx"));
    ASSERT_TRUE(c.ok());
    // This settles the four certain lines and marks the fee at index 4, leaving the probable line
    // without a settlement.
    ASSERT_TRUE(baixa_conciliacao(c, f_escolhas_certas(c), relogio_->agora()).erro.isEmpty());
    ASSERT_EQ(marca_nao_lancamento(c, 4, true), "");
    RecordSet linhas;
    ResumoConciliacao r;
    // An empty return means success. March holds all 6 transactions of the file.
    ASSERT_EQ(le_relatorio_conciliacao(QDate(2008, 3, 1), QDate(2008, 3, 31), linhas, r), "");
    EXPECT_EQ(linhas.record_count(), 6);
    // Movement is 15000 + 20000 + 30000 + 9990 − 1250 − 45000 = 28740. Conciliado is the four
    // settled lines: 15000 + 20000 + 30000 − 45000 = 20000. The entries show the same total
    // because they took the statement's amounts. Only the probable line is left without a
    // settlement; the fee marked as not an entry is not counted there.
    EXPECT_EQ(
        s(f_texto_resumo_conciliacao(r)),
        "Saldo do extrato em 31/03/2008: R$ 2.187,40   Movimento do período: R$ 287,40   Conciliado: "
        "R$ 200,00   Baixado nos lançamentos: R$ 200,00   Diferença: R$ 0,00   Sem baixa: 1 transação(ões)");
    // The engine is fed the definition and the rows, and all pages are joined so the texts can be
    // searched anywhere in the output.
    MotorRelatorio m(f_definicao_conciliacao(QDate(2008, 3, 1), QDate(2008, 3, 31), r), std::move(linhas),
                     SaidaRelatorio::Video);
    QString pagina, tudo;
    while (m.proxima_pagina(pagina))
        tudo += pagina;
    for (const char* t : {"Conciliação bancária", "Período: 01/03/2008 a 31/03/2008", "conciliadas",
                          "não é lançamento", "sem baixa", "PIX RECEBIDO JOSÉ DA CONCEIÇÃO",
                          "TARIFA BANCÁRIA", "Saldo do extrato em 31/03/2008", " Total da Situação "})
        EXPECT_TRUE(tudo.contains(QString::fromUtf8(t))) << t;
    // Sem extrato no período: nenhuma linha.
    ASSERT_EQ(le_relatorio_conciliacao(QDate(2008, 4, 1), QDate(2008, 4, 30), linhas, r), "");
    EXPECT_EQ(linhas.record_count(), 0);
}

// The TEST_P cases of ConciliacaoBase run only through this instantiation.
INSTANCIA_DIALETOS(ConciliacaoBase);
} // namespace
