// Arquivo das notas emitidas: impostos, alinhamento, registros, totais, trimestre, pagamentos,
// o arquivo inteiro comparado a um modelo e a linha de comando.
#include "base/globais.h"
#include "invoices/arquivo_notas.h"
#include "invoices/base_notas.h"
#include "base/andamento.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>

namespace {
// One row of the alignment table: input text, target width, mode letter ('e' pads on the right,
// 'd' on the left, 'c' on both sides) and the exact expected output.
struct CasoAlinha {
    QString texto;
    int largura;
    char modo;
    QString esperado;
};

// Centring puts the extra space on the right when the padding is odd, so "ab" in 5 columns gets
// two spaces before and one after. Text longer than the width comes back whole. "SÃO PAULO" pads
// by characters, 9 plus 3 to reach 12.
TEST(AlinhaNf, EsquerdaDireitaCentroENuncaCorta) {
    const CasoAlinha casos[] = {
        {"ab", 5, 'e', "ab   "},
        {"ab", 5, 'd', "   ab"},
        {"ab", 5, 'c', "  ab "},
        {"ab", 6, 'c', "  ab  "},
        {"abcdef", 4, 'd', "abcdef"},
        {"", 3, 'c', "   "},
        {"SÃO PAULO", 12, 'e', "SÃO PAULO   "},
    };
    for (const auto& c : casos)
        EXPECT_EQ(f_alinha(c.texto, c.largura, c.modo), c.esperado) << c.texto.toStdString();
}

// Gross is in centavos and the expected taxes are formatted strings. sp selects the São Paulo ISS,
// and abaixo is the expected flag for income tax under R$ 10,00.
struct CasoImposto {
    qint64 bruto;
    bool sp;
    QString ir, iss_sp, retido, cofins, pis, iss_poa, tri_abaixo, tri_acima, csll;
    bool abaixo;
};

// Worked from the first row, R$ 2.000,00 in São Paulo: IR at 1,5 % is 30,00 and ISS at 2 % is
// 40,00, and the retained 70,00 adds both. COFINS 3 %, PIS 0,65 %, Porto Alegre ISS 0,25 %,
// quarterly IR (0,9 % above the limit, 2,4 % below) and CSLL 2,88 % give the rest. IR under the
// limit is not retained, so the last row retains only the 2,47 of ISS.
TEST(ImpostosNf, TabelaDeCasos) {
    const CasoImposto casos[] = {
        {200000, true, "30,00", "40,00", "70,00", "60,00", "13,00", "5,00", "0,00", "18,00", "57,60", false},
        {50000, false, "7,50", "0,00", "0,00", "15,00", "3,25", "1,25", "12,00", "0,00", "14,40", true},
        // 1,5 % de 666,67 = 10,00005: o IR de R$ 10,00 já vai para "IRRF>=10".
        {66667, false, "10,00", "0,00", "10,00", "20,00", "4,33", "1,67", "0,00", "6,00", "19,20", false},
        // 1,5 % de 666,66 = 9,9999: arredondado mostra 10,00 mas fica abaixo do limite.
        {66666, false, "10,00", "0,00", "0,00", "20,00", "4,33", "1,67", "16,00", "0,00", "19,20", true},
        {12345, true, "1,85", "2,47", "2,47", "3,70", "0,80", "0,31", "2,96", "0,00", "3,56", true},
    };
    for (const auto& c : casos) {
        const ImpostosNf i = f_calcula_impostos_nf(c.bruto, c.sp);
        const std::string nome = std::to_string(c.bruto);
        EXPECT_EQ(f_reais_cc(i.ir), c.ir) << nome;
        EXPECT_EQ(i.ir_abaixo, c.abaixo) << nome;
        EXPECT_EQ(f_reais_cc(i.iss_sp), c.iss_sp) << nome;
        EXPECT_EQ(f_reais_cc(i.retido), c.retido) << nome;
        EXPECT_EQ(f_reais_cc(i.cofins), c.cofins) << nome;
        EXPECT_EQ(f_reais_cc(i.pis), c.pis) << nome;
        EXPECT_EQ(f_reais_cc(i.iss_poa), c.iss_poa) << nome;
        EXPECT_EQ(f_reais_cc(i.ir_tri_abaixo), c.tri_abaixo) << nome;
        EXPECT_EQ(f_reais_cc(i.ir_tri_acima), c.tri_acima) << nome;
        EXPECT_EQ(f_reais_cc(i.csll), c.csll) << nome;
    }
}

// The period runs from the first to the last day of the month, so February ends on the 29th in
// 2024 and on the 28th in 2023.
TEST(PeriodoNf, FevereiroDeAnoBissextoEDeAnoComum) {
    QDate a, b;
    f_periodo_mes_nf(2, 2024, a, b);
    EXPECT_EQ(a, QDate(2024, 2, 1));
    EXPECT_EQ(b, QDate(2024, 2, 29));
    f_periodo_mes_nf(2, 2023, a, b);
    EXPECT_EQ(b, QDate(2023, 2, 28));
    f_periodo_mes_nf(12, 2023, a, b);
    EXPECT_EQ(b, QDate(2023, 12, 31));
}

// Primeiro trimestre de 2024: cliente 1 em "SP" (vira "SÃO PAULO"), cliente 2 em Campinas.
class ArquivoNotas : public BaseNotasTeste {
  protected:
    // Every test here sees the same quarter. The clock reads 10/04/2024 and the company sits in
    // Porto Alegre. Seven notes from January to March are spread over three clients on accounts
    // 10, 20 and 30, with fixed values 2.000,00, 500,00 and 1.000,00.
    void SetUp() override {
        BaseNotasTeste::SetUp();
        // Stops when the base setup failed or skipped the dialect, so nothing is inserted into a
        // base that is not there.
        if (HasFatalFailure() || IsSkipped()) return;
        relogio_->define(QDateTime(QDate(2024, 4, 10), QTime(9, 0)));
        sql("update tb01_empresa set tb01_municipio = 'Porto Alegre' where tb01_codigo = 1");
        cliente({1, "Alfa Sistemas", "SP", "SP", "11.222.333/0001-81"});
        cliente({2, "Beta Serviços", "CAMPINAS", "SP", "123.456.789-09"});
        // Client 3 carries its own invoice address and CNPJ, which the file must prefer over the
        // registration data.
        cliente({3, "Gama", "PORTO ALEGRE", "RS", "1234", "SAO PAULO", "SP", "99888777000166"});
        conta(10, 1, 200000);
        conta(20, 2, 50000);
        conta(30, 3, 100000);
        // Status "3" on note 5 marks it cancelled in the file, while notes with status "1" and "2"
        // are both listed and taxed.
        nota(1, "05/01/2024", "1.000,00", "1.000,00", 20, "1", "05/01/2024", 1);
        nota(2, "20/01/2024", "500,00", "500,00", 20, "2", "20/01/2024", 2);
        nota(3, "05/02/2024", "2.000,00", "1.930,00", 10, "2", "05/02/2024", 3);
        nota(4, "10/02/2024", "500,00", "500,00", 20, "1", "10/02/2024", 4);
        nota(5, "12/02/2024", "800,00", "800,00", 20, "3", "12/02/2024", 5);
        nota(6, "25/02/2024", "1.000,00", "990,00", 30, "1", "25/02/2024", 6);
        nota(7, "14/03/2024", "3.000,00", "2.955,00", 10, "1", "14/03/2024", 7);
        // Only the entry of note 3 is marked as paid by the client, so only that row shows a date
        // in the payment column.
        sql("update tb06_lancamento set tb06_pago_cliente = '10/02/2024 10:00' where tb06_sequencia = 3");
    }
    // Splits on CRLF, the file's line break, so the text after the last break yields a final empty
    // element.
    QStringList le(const QString& caminho) {
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << caminho.toStdString();
        return QString::fromUtf8(f.readAll()).split("\r\n");
    }
    QStringList campos(const QString& linha) { return linha.split('|'); }
};

TEST_P(ArquivoNotas, ExemplosDoMesDeFevereiro) {
    // Month 2 alone produces the February file, with the quarter table running up to the end of
    // that month.
    const ResultadoArquivoNotas r = gera_arquivo_notas({2, 0, {}, {}});
    ASSERT_EQ(r.fim, FimArquivoNotas::Gravado) << dialogo_->textos().join("\n").toStdString();
    EXPECT_TRUE(r.caminho.endsWith("/Arq_notas_emitidas_ano_mes_2402.txt")) << r.caminho.toStdString();
    // r.linhas counts the note rows, four here, and the cancelled note is one of them.
    EXPECT_EQ(r.linhas, 4);
    const QStringList l = le(r.caminho);
    // cabeçalho, 4 notas de fevereiro, traço, total, 2 vazias, trimestre (1+3+1+1), 2 vazias, 2 de
    // pagamentos, 3 pagamentos, e o "" depois da última quebra.
    ASSERT_EQ(l.size(), 1 + 4 + 2 + 2 + 6 + 2 + 2 + 3 + 1);
    // The seven lines from header through total all share the fixed width of 225 characters.
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(l[i].size(), 225) << i << ": " << l[i].toStdString();

    // The first row is note 3. Field 0 is the row's order in the file and field 3 the note number.
    // Fields 5 and 6 hold IR below and at or above R$ 10,00, so 30,00 lands in field 6.
    const QStringList sp = campos(l[1]);
    EXPECT_EQ(sp[0], "1   ");
    EXPECT_EQ(sp[1], " 05/02/2024 ");
    EXPECT_EQ(sp[2], " 05/02/2024 "); // pago pelo cliente: vencimento
    EXPECT_EQ(sp[3], "     3     ");
    EXPECT_EQ(sp[4], "   2.000,00");
    EXPECT_EQ(sp[5], "        ");
    EXPECT_EQ(sp[6], "   30,00");
    EXPECT_EQ(sp[7], "   40,00");
    EXPECT_EQ(sp[8], "      70,00");
    EXPECT_EQ(sp[9], "   1.930,00");
    EXPECT_EQ(sp[10], "Alfa Sistemas" + QString(22, ' '));
    EXPECT_EQ(sp[11], "11.222.333/0001-81");
    EXPECT_EQ(sp[12], "  SP  ");
    EXPECT_EQ(sp[13], QStringLiteral("SÃO PAULO           "));
    EXPECT_EQ(sp[14], "      60,00");
    EXPECT_EQ(sp[15], "      13,00");
    EXPECT_EQ(sp[16], "       5,00");

    // Note 4 belongs to the Campinas client. With no payment mark its payment date is blank, and
    // its 7,50 of IR goes to the below-limit field. The ISS and retained fields stay empty because
    // no São Paulo ISS applies.
    const QStringList fora = campos(l[2]);
    EXPECT_EQ(fora[0], "2   ");
    EXPECT_EQ(fora[2], QString(12, ' '));
    EXPECT_EQ(fora[5], "    7,50");
    EXPECT_EQ(fora[6].trimmed(), "");
    EXPECT_EQ(fora[7].trimmed(), "");
    EXPECT_EQ(fora[8].trimmed(), "");
    EXPECT_EQ(fora[11], "  123.456.789-09  ");
    EXPECT_EQ(fora[13], "CAMPINAS            ");

    // Cancelled note 5 shows "Cancelada" in the payment column and leaves every value and tax
    // field blank.
    const QStringList canc = campos(l[3]);
    EXPECT_EQ(canc[0], "3   ");
    EXPECT_EQ(canc[2], "  Cancelada ");
    for (int k : {4, 5, 6, 7, 8, 9, 14, 15, 16})
        EXPECT_EQ(canc[k].trimmed(), "") << k;

    // Endereço da nota: "SAO PAULO" vira "SÃO PAULO", CNPJ da nota, estado da nota.
    const QStringList nf = campos(l[4]);
    EXPECT_EQ(nf[0], "4   ");
    EXPECT_EQ(nf[11], "99.888.777/0001-66");
    EXPECT_EQ(nf[13], QStringLiteral("SÃO PAULO           "));
    // ISS is 20,00, 2 % of 1.000,00, because the note's own address is in São Paulo.
    EXPECT_EQ(nf[7], "   20,00");
    // Gravada com líquido 990,00, mas foram retidos 15,00 de IR e 20,00 de ISS.
    EXPECT_EQ(nf[9], "     965,00");

    // The total row replaces the first four fields with a centred 42-column label and sums the
    // three live notes. Gross is 2.000,00 + 500,00 + 1.000,00 = 3.500,00. IR is 30,00 + 15,00 =
    // 45,00, with the below-limit 7,50 left out. ISS is 40,00 + 20,00, and net is 1.930,00 +
    // 500,00 + 965,00.
    const QStringList total = campos(l[6]);
    EXPECT_EQ(total[0], f_alinha("Total", 42, 'c'));
    EXPECT_EQ(total[1], "   3.500,00");
    EXPECT_EQ(total[2], QString(8, ' '));
    EXPECT_EQ(total[3], "   45,00");
    EXPECT_EQ(total[4], "   60,00");
    EXPECT_EQ(total[5], "     105,00");
    EXPECT_EQ(total[6], "   3.395,00");
    // 105,00 equals the COFINS of the three notes, 60,00 + 15,00 + 30,00.
    EXPECT_EQ(total[8], "     105,00");

    // The quarter table follows two blank lines and names both the quarter and the requested
    // month.
    EXPECT_EQ(l[9], f_alinha("  Trimestre : 1   mes : 02   ", 42, 'c') +
                        "|2089-IR <10|2089-IR>=10| Total 2089| 2372-CSLL |");
    // Janeiro: 500,00 abaixo de R$ 10,00 de IR (2,4 % = 12,00), 1.000,00 acima (0,9 % = 9,00).
    EXPECT_EQ(l[10], f_alinha("Primeiro mes (01/24)", 42, 'c') +
                         "|      12,00|       9,00|      21,00|      43,20|");
    // Fevereiro: 500,00 abaixo (12,00); 2.000,00 e 1.000,00 acima (18,00 + 9,00); CSLL 57,60+14,40+28,80.
    EXPECT_EQ(l[11],
              f_alinha("Segundo mes (02/24)", 42, 'c') + "|      12,00|      27,00|      39,00|     100,80|");
    // Fevereiro vai até 29/02: março fica em branco e não há linhas de IR e CSLL a pagar.
    EXPECT_EQ(l[12], f_alinha("Terceiro mes (03/24)", 42, 'c') +
                         "|           |           |           |           |");
    // Quarter totals add January and February only: 12,00 + 12,00 below the limit, 9,00 + 27,00
    // above it, and CSLL 43,20 + 100,80.
    EXPECT_EQ(l[14],
              f_alinha("Total do Trimestre ", 42, 'c') + "|      24,00|      36,00|      60,00|     144,00|");
    // The payment section sums the month's COFINS, PIS and Porto Alegre ISS: PIS 13,00 + 3,25 +
    // 6,50 = 22,75 and ISS-POA 5,00 + 1,25 + 2,50 = 8,75.
    EXPECT_EQ(l[17], f_alinha("  EFETUAR OS PAGAMENTOS  ", 42, 'c'));
    EXPECT_EQ(l[19], QString(9, ' ') + "2172-COFINS :      105,00|");
    EXPECT_EQ(l[20], QString(9, ' ') + "8109-PIS    :       22,75|");
    EXPECT_EQ(l[21], QString(9, ' ') + "ISS-POA     :        8,75|");
    // The IR payment line is absent from February, while the March file below has it.
    EXPECT_FALSE(l.join("\n").contains("2089-IR     : "));
}

// Compares every byte with the stored model, so any change in widths, labels or line breaks of the
// March file shows up here.
TEST_P(ArquivoNotas, MarcoIgualAoModeloComOsPagamentosDoTrimestre) {
    const ResultadoArquivoNotas r = gera_arquivo_notas({3, 0, {}, {}});
    ASSERT_EQ(r.fim, FimArquivoNotas::Gravado);
    EXPECT_TRUE(r.caminho.endsWith("/Arq_notas_emitidas_ano_mes_2403.txt"));
    QFile gerado(r.caminho), modelo(QUANTARA_FIXTURES "/invoices/Arq_notas_emitidas_ano_mes_2403.txt");
    ASSERT_TRUE(gerado.open(QIODevice::ReadOnly));
    const QByteArray bytes = gerado.readAll();
    ASSERT_TRUE(modelo.open(QIODevice::ReadOnly));
    EXPECT_EQ(bytes, modelo.readAll());
    const QStringList l = QString::fromUtf8(bytes).split("\r\n");
    // The final element is the empty text after the last CRLF, so the payment lines sit just
    // before it. IR 87,00 is 21,00 + 39,00 + 27,00, the last being 0,9 % of the 3.000,00 March
    // note. CSLL 230,40 is 43,20 + 100,80 + 86,40.
    EXPECT_EQ(l[l.size() - 3], QString(9, ' ') + "2089-IR     :       87,00|");
    EXPECT_EQ(l[l.size() - 2], QString(9, ' ') + "2372-CSLL   :      230,40|");
}

TEST_P(ArquivoNotas, EmpresaDeSaoPauloComTotalDaNotaIgualAoBruto) {
    // A tela de notas grava como total da nota o bruto: o líquido desconta o retido (18,52 de IR e
    // 24,69 de ISS-SP = 43,21), e o ISS de Porto Alegre não cabe a uma empresa de São Paulo.
    sql("update tb01_empresa set tb01_municipio = 'São Paulo' where tb01_codigo = 1");
    // 1,5 % of 1.234,57 is 18,5186 and 2 % is 24,6914; these round to 18,52 and 24,69.
    nota(8, "20/04/2024", "1.234,57", "1.234,57", 10, "1", "20/04/2024", 8);
    const ResultadoArquivoNotas r = gera_arquivo_notas({4, 0, {}, {}});
    ASSERT_EQ(r.fim, FimArquivoNotas::Gravado) << dialogo_->textos().join("\n").toStdString();
    const QStringList l = le(r.caminho);
    const QStringList c = campos(l[1]);
    EXPECT_EQ(c[4], "   1.234,57");
    EXPECT_EQ(c[8], "      43,21");
    EXPECT_EQ(c[9], "   1.191,36");
    // The Porto Alegre ISS field stays blank for this company.
    EXPECT_EQ(c[16], QString(11, ' '));
    // With one April note, the total row is the fourth line, after the header, note and dash
    // lines.
    const QStringList total = campos(l[3]);
    EXPECT_EQ(total[6], "   1.191,36");
    EXPECT_EQ(total[10], QString(11, ' '));
    EXPECT_FALSE(l.join("\n").contains("ISS-POA     :"));
}

TEST_P(ArquivoNotas, FaixaDeDatasListaOMesDoInicioETrimestreAteOFim) {
    // 15/01 a 20/02: as linhas vêm de janeiro inteiro (desde 01/01), nenhuma de fevereiro; o
    // quadro do trimestre vai de 01/01 a 20/02 (sem a nota de 25/02).
    const ResultadoArquivoNotas r = gera_arquivo_notas({0, 0, "15/01/2024", "20/02/2024"});
    ASSERT_EQ(r.fim, FimArquivoNotas::Gravado) << dialogo_->textos().join("\n").toStdString();
    // A range gives the file a name carrying only the year.
    EXPECT_TRUE(r.caminho.endsWith("/Arq_notas_emitidas_ano_mes_24.txt")) << r.caminho.toStdString();
    const QStringList l = le(r.caminho);
    EXPECT_EQ(campos(l[1])[1], " 05/01/2024 ");
    EXPECT_EQ(campos(l[2])[1], " 20/01/2024 ");
    EXPECT_TRUE(l[3].startsWith(QString(42, ' ') + "|---"));
    EXPECT_EQ(l[7], f_alinha("  Trimestre : 1   mes : 01   ", 42, 'c') +
                        "|2089-IR <10|2089-IR>=10| Total 2089| 2372-CSLL |");
    // Fevereiro até 20/02: 500,00 abaixo (12,00) e 2.000,00 acima (18,00); CSLL 57,60 + 14,40.
    EXPECT_EQ(l[9],
              f_alinha("Segundo mes (02/24)", 42, 'c') + "|      12,00|      18,00|      30,00|      72,00|");
}

// The calls run in order on the same base, and each later case relies on the deletions made before
// it.
TEST_P(ArquivoNotas, RecusasEFaltas) {
    // Sem mês e sem as duas datas.
    EXPECT_EQ(gera_arquivo_notas({0, 0, "01/02/2024", ""}).fim, FimArquivoNotas::Recusado);
    EXPECT_EQ(dialogo_->ultimo_texto(), "Informe o mês ou a faixa de data de vencimento!");
    // Fim antes do início.
    EXPECT_EQ(gera_arquivo_notas({0, 0, "10/02/2024", "01/02/2024"}).fim, FimArquivoNotas::Recusado);
    EXPECT_EQ(dialogo_->ultimo_texto(), "Data inicial maior que a data final!");
    // Trimestre sem notas.
    EXPECT_EQ(gera_arquivo_notas({5, 0, {}, {}}).fim, FimArquivoNotas::Erro);
    EXPECT_EQ(dialogo_->ultimo_texto(), "Não encontrada nenhuma Nota Fiscal para o processamento!");
    EXPECT_FALSE(QFile::exists(pasta() + "Arq_notas_emitidas_ano_mes_2405.txt"));
    // Mês sem notas num trimestre com notas: o arquivo é gravado e a mensagem sai depois.
    sql("delete from tb10_nota where tb10_numero = 7");
    // With note 7 gone, March has no rows but the quarter still has notes, so the file is written
    // and the result is SemDados.
    EXPECT_EQ(gera_arquivo_notas({3, 0, {}, {}}).fim, FimArquivoNotas::SemDados);
    EXPECT_EQ(dialogo_->ultimo_texto(), "Não encontrado dados para o processamento!");
    EXPECT_TRUE(QFile::exists(pasta() + "Arq_notas_emitidas_ano_mes_2403.txt"));
    // Cliente de uma nota do trimestre apagado: nenhum arquivo.
    sql("delete from tb_cliente where tb_cliente_codigo = 2");
    EXPECT_EQ(gera_arquivo_notas({2, 0, {}, {}}).fim, FimArquivoNotas::Erro);
    EXPECT_EQ(dialogo_->ultimo_texto(), "Não encontrado o cliente da Nota Fiscal :  1\r\nData do lançamento: "
                                        "05/01/2024\r\nSequência: 1\r\nCódigo do Conta: 20\r\n");
    EXPECT_FALSE(QFile::exists(pasta() + "Arq_notas_emitidas_ano_mes_2402.txt"));
    // After the error, the progress indicator is no longer shown.
    EXPECT_FALSE(f_andamento_visivel());
}

TEST_P(ArquivoNotas, RegistroDoLancamentoParaATelaDeNotas) {
    // Entry 10/04/2024, sequence 1, on account 10 has no note yet, so the note number field is 0
    // and the gross comes from the account's fixed 2.000,00.
    lancamento("10/04/2024", 1, 10);
    QString erro;
    const QStringList p = Sg_vem_cadastro_nf("10/04/2024", "1", "10", "", &erro).split('|');
    ASSERT_EQ(p.size(), 18) << erro.toStdString();
    EXPECT_EQ(p[1], " 10/04/2024 ");
    EXPECT_EQ(p[3], "     0     ");
    EXPECT_EQ(p[4], "   2.000,00");
    EXPECT_EQ(p[6], "   30,00");
    EXPECT_EQ(p[7], "   40,00");
    // f_registro_nf(0) returns the record built by the last call, with the same formatted fields.
    EXPECT_EQ(f_registro_nf(0).texto[6], "   30,00");
    // Valor dado no lugar do valor fixo.
    EXPECT_EQ(Sg_vem_cadastro_nf("10/04/2024", "1", "10", "500,00").split('|')[5], "    7,50");
    // Lançamento inexistente: vazio e a mensagem.
    EXPECT_EQ(Sg_vem_cadastro_nf("11/04/2024", "1", "10", "", &erro), "");
    EXPECT_TRUE(erro.startsWith("Não encontrado o lançamento da Nota Fiscal :  0\r\n")) << erro.toStdString();
    // A failed lookup also clears the stored record.
    EXPECT_TRUE(f_registro_nf(0).texto[0].isEmpty());
}

TEST_P(ArquivoNotas, LinhaDeComando) {
    // Writes an ini for the test base so the child program opens the same database through
    // QUANTARA_PASTA.
    grava_ini_da_base();
    // Runs the main executable with --arquivo-notas and returns its exit code; standard output
    // holds the path of the written file.
    auto roda = [&](const QStringList& a, QString* saida = nullptr) {
        QProcess p;
        QProcessEnvironment amb = QProcessEnvironment::systemEnvironment();
        amb.insert("QUANTARA_PASTA", pasta());
        p.setProcessEnvironment(amb);
        p.start(QUANTARA_EXECUTAVEL, QStringList{"--arquivo-notas"} + a);
        EXPECT_TRUE(p.waitForFinished(60000));
        if (saida) *saida = QString::fromUtf8(p.readAllStandardOutput());
        return p.exitCode();
    };
    QString saida;
    EXPECT_EQ(roda({"02/2024"}, &saida), 0);
    EXPECT_EQ(saida.trimmed(), pasta() + "Arq_notas_emitidas_ano_mes_2402.txt");
    EXPECT_EQ(roda({"15/01/2024", "20/02/2024"}, &saida), 0);
    EXPECT_EQ(saida.trimmed(), pasta() + "Arq_notas_emitidas_ano_mes_24.txt");
    // Exit code 1 marks a quarter without notes, while each refused argument list below gives 2.
    EXPECT_EQ(roda({"06/2024"}), 1); // trimestre sem notas
    // Refused: no argument, empty text, month 13, a one-digit month, a date that does not exist,
    // an unknown option and an empty company.
    for (const QStringList& ruim : {QStringList{}, QStringList{""}, QStringList{"13/2024"},
                                    QStringList{"2/2024"}, QStringList{"31/02/2024", "01/03/2024"},
                                    QStringList{"02/2024", "--x"}, QStringList{"02/2024", "--empresa", ""}})
        EXPECT_EQ(roda(ruim), 2) << ruim.join(' ').toStdString();
}

INSTANCIA_DIALETOS(ArquivoNotas);
} // namespace
