// Conferência do retorno com boletos e lançamentos, e a baixa numa transação só.
#include "base/globais.h"
#include "collection/base_baixa.h"
#include "collection/baixa.h"
#include "db/conexao.h"
#include "db/executa_sql.h"

#include <QDir>

namespace {
using gera_retorno::Registro;

const QDateTime AGORA(QDate(2008, 3, 12), QTime(14, 15, 30));

class Baixa : public BaseBaixaTeste {};

QStringList observacoes(const CargaBaixa& c) {
    QStringList l;
    for (const LinhaBaixa& x : c.linhas)
        l << x.observacao;
    return l;
}

TEST(MarcaBaixa, DataDoPagamentoEMomentoDaBaixa) {
    EXPECT_EQ(f_marca_baixa(QDate(2008, 3, 10), AGORA), "10/03 bx12031415");
    EXPECT_EQ(f_marca_baixa(QDate(2008, 3, 10), AGORA).size(), 16);
}

TEST_P(Baixa, ObservacoesNaOrdemEBaixaSoDasLiquidacoes) {
    // Sábado 08/03/2008: pago na segunda está depois do vencimento; no domingo, não.
    titulo("08/03/2008", 0, 1, 15000, "175-18030037-1");
    titulo("08/03/2008", 1, 2, 15000, "175-18030038-9");
    titulo("12/03/2008", 0, 1, 9900, "175-18030039-7"); // pago antes
    titulo("10/03/2008", 0, 2, 5000, "175-18030040-2"); // valor diferente
    titulo("06/03/2008", 0, 1, 7000, "175-18030041-0"); // entrada confirmada com valor
    titulo("06/03/2008", 1, 1, 7000, "175-18030042-8"); // liquidação parcial
    titulo("07/03/2008", 0, 2, 1200, "175-18030043-6"); // já pago
    sql("update tb06_lancamento set tb06_pago_cliente = '07/03 bx07030900' where tb06_data_vencimento = "
        "(select min(tb06_data_vencimento) from tb06_lancamento where tb06_valor = 1200)");
    boleto("04/03/2008", 0, 1, "175-18030044-4"); // boleto sem lançamento
    const QDate seg(2008, 3, 10), dom(2008, 3, 9);
    const QVector<Registro> regs{
        {"175-18030037-1", "06", seg, QDate(2008, 3, 8), 15000},
        {"175-18030038-9", "06", dom, QDate(2008, 3, 8), 15000},
        {"175-18030039-7", "08", seg, QDate(2008, 3, 12), 9900},
        {"175-18030040-2", "06", seg, QDate(2008, 3, 10), 5100, 5000},
        {"175-18030041-0", "02", seg, QDate(2008, 3, 6), 7000},
        {"175-18030042-8", "07", seg, QDate(2008, 3, 6), 7000},
        {"175-18030043-6", "06", seg, QDate(2008, 3, 7), 1200},
        {"175-18030099-9", "06", seg, QDate(2008, 3, 7), 1200},
        {"175-38030001-0", "06", seg, QDate(2008, 3, 7), 1200},
    };
    const QString caminho = grava("CN100308.RET", gera_retorno::arquivo("341", regs));
    CargaBaixa c = carrega_baixa(caminho);
    ASSERT_TRUE(c.ok()) << c.retorno.erro.toStdString() << c.erro_banco.toStdString();
    EXPECT_EQ(observacoes(c),
              (QStringList{"Pag.Depois Vencimento", "", "Pag.Antecipado", "valores diferentes",
                           "Oc.02 entrada confirmada", "Oc.07 liquidação parcial", "Já : 07/03 bx07030900",
                           "nosso numero nao existe", "emissão internet"}));
    EXPECT_EQ(c.linhas[0].conta_nome, "alfa");
    EXPECT_EQ(c.linhas[0].valor_lancamento, 15000);
    EXPECT_FALSE(c.falta_lancamento());
    const ResultadoBaixa r = executa_baixa(c, AGORA);
    ASSERT_TRUE(r.erro.isEmpty()) << r.erro.toStdString();
    EXPECT_EQ(r.baixados, 4);
    EXPECT_EQ(pago("08/03/2008", 0, 1), "10/03 bx12031415");
    EXPECT_EQ(pago("08/03/2008", 1, 2), "09/03 bx12031415");
    EXPECT_EQ(pago("12/03/2008", 0, 1), "10/03 bx12031415");
    EXPECT_EQ(pago("10/03/2008", 0, 2), "10/03 bx12031415");
    EXPECT_EQ(pago("06/03/2008", 0, 1), "");
    EXPECT_EQ(pago("06/03/2008", 1, 1), "");
    EXPECT_EQ(pago("07/03/2008", 0, 2), "07/03 bx07030900");
    // Movido para Backup depois da baixa; a caixa diz para onde.
    EXPECT_TRUE(r.movido);
    EXPECT_FALSE(QFile::exists(caminho));
    EXPECT_TRUE(QFile::exists(pasta() + "Backup/CN100308.RET"));
    EXPECT_EQ(f_texto_fim_baixa(r), "Foram processados 4 lançamentos\r\n\r\nArquivo transferido para " +
                                        QDir::toNativeSeparators(pasta() + "Backup/CN100308.RET") +
                                        "\r\n\r\nPróximo passo: confira os pagamentos no relatório Extrato "
                                        "(Relatórios » Extrato).");
    // O mesmo arquivo de novo: tudo "Já : ", nada baixado, o arquivo fica.
    const QString de_novo = grava("CN100308.RET", gera_retorno::arquivo("341", regs));
    const QString antes = retrato();
    CargaBaixa c2 = carrega_baixa(de_novo);
    EXPECT_EQ(c2.linhas[0].observacao, "Já : 10/03 bx12031415");
    const ResultadoBaixa r2 = executa_baixa(c2, AGORA.addDays(1));
    EXPECT_EQ(r2.baixados, 0);
    EXPECT_FALSE(r2.movido);
    EXPECT_TRUE(QFile::exists(de_novo));
    EXPECT_EQ(retrato(), antes);
    // Sem caminho do Windows no fim e com o passo seguinte.
    const QString fim2 = f_texto_fim_baixa(r2);
    EXPECT_TRUE(fim2.startsWith("Nenhum Lançamento foi processado. \r\n\r\nO arquivo **NÃO** foi transferido "
                                "para a pasta Backup"))
        << fim2.toStdString();
    EXPECT_FALSE(fim2.contains('\\'));
    EXPECT_TRUE(fim2.contains("Próximo passo: "));
}

TEST_P(Baixa, DuasCargasDoMesmoArquivoBaixamCadaLancamentoUmaVez) {
    titulo("08/03/2008", 0, 1, 15000, "175-18030037-1");
    const QString caminho =
        grava("CN1.RET", gera_retorno::arquivo("341", {{"175-18030037-1", "06", QDate(2008, 3, 10),
                                                        QDate(2008, 3, 8), 15000}}));
    const CargaBaixa a = carrega_baixa(caminho), b = carrega_baixa(caminho);
    EXPECT_EQ(executa_baixa(a, AGORA).baixados, 1);
    const ResultadoBaixa rb = executa_baixa(b, AGORA.addSecs(3600));
    EXPECT_EQ(rb.baixados, 0);
    EXPECT_EQ(pago("08/03/2008", 0, 1), "10/03 bx12031415");
}

// Mais de mil liquidações: no servidor vão em blocos de linhas; o mesmo título duas vezes no
// arquivo baixa uma vez, com a marca da primeira linha, como na gravação linha a linha.
TEST_P(Baixa, MilLiquidacoesEmBlocosBaixamCadaLancamentoUmaVez) {
    constexpr int TITULOS = 1100;
    QVector<Registro> regs;
    {
        Transacao t;
        for (int i = 0; i < TITULOS; ++i) {
            const QString nosso = QString("175-1%1-0").arg(i, 7, 10, QChar('0'));
            titulo("08/03/2008", i, 1 + i % 2, 1000 + i, nosso);
            regs.push_back({nosso, "06", QDate(2008, 3, 7), QDate(2008, 3, 8), 1000 + i});
        }
        ASSERT_TRUE(t.confirma());
    }
    regs.push_back({regs[0].nosso, "06", QDate(2008, 3, 10), QDate(2008, 3, 8), 1000});
    const CargaBaixa c = carrega_baixa(grava("CN3.RET", gera_retorno::arquivo("341", regs)));
    ASSERT_TRUE(c.ok()) << c.retorno.erro.toStdString() << c.erro_banco.toStdString();
    const ResultadoBaixa r = executa_baixa(c, AGORA);
    ASSERT_TRUE(r.erro.isEmpty()) << r.erro.toStdString();
    EXPECT_EQ(r.baixados, TITULOS);
    EXPECT_EQ(conta_sql("select count(*) from tb06_lancamento where tb06_pago_cliente = '07/03 bx12031415'"),
              TITULOS);
    EXPECT_EQ(pago("08/03/2008", 0, 1), "07/03 bx12031415");
    EXPECT_EQ(pago("08/03/2008", TITULOS - 1, 2), "07/03 bx12031415");
}

TEST_P(Baixa, LancamentoQueNaoExisteBaixaOsOutrosMasDeixaOArquivo) {
    titulo("08/03/2008", 0, 1, 15000, "175-18030037-1");
    boleto("09/03/2008", 0, 2, "175-18030038-9");
    const QString caminho = grava(
        "CN2.RET", gera_retorno::arquivo("341", {{"175-18030037-1", "06", QDate(2008, 3, 10), {}, 15000},
                                                 {"175-18030038-9", "06", QDate(2008, 3, 10), {}, 15000}}));
    const CargaBaixa c = carrega_baixa(caminho);
    EXPECT_EQ(observacoes(c), (QStringList{"Pag.Depois Vencimento", "Lançamento nao existe"}));
    EXPECT_TRUE(c.falta_lancamento());
    const ResultadoBaixa r = executa_baixa(c, AGORA);
    EXPECT_EQ(r.baixados, 1);
    EXPECT_FALSE(r.movido);
    EXPECT_TRUE(QFile::exists(caminho));
    const QString fim = f_texto_fim_baixa(r);
    EXPECT_TRUE(fim.contains("O arquivo **NÃO** foi transferido para a pasta Backup")) << fim.toStdString();
    EXPECT_TRUE(fim.contains("Próximo passo: confira na grade as linhas com observação"));
}

TEST_P(Baixa, ArquivosReaisDoBradesco) {
    // bradesco-1: a linha 2 é entrada confirmada (02) com valor pago: aparece e não baixa.
    titulo("25/05/2015", 0, 1, 145000, "009/00/000000030-3");
    // bradesco-2: o mesmo título com 02 e depois 06; os 17 são liquidações.
    titulo("12/04/2012", 0, 1, 500, "009/00/000000009-7");
    titulo("12/04/2012", 1, 2, 2, "009/00/000000018-6");
    const QString pasta_fix = QStringLiteral(QUANTARA_FIXTURES "/cnab400/");
    QFile::copy(pasta_fix + "bradesco-1.ret", pasta() + "CB1.RET");
    QFile::copy(pasta_fix + "bradesco-2.ret", pasta() + "CB2.RET");
    const CargaBaixa c1 = carrega_baixa(pasta() + "CB1.RET");
    ASSERT_TRUE(c1.ok());
    EXPECT_EQ(c1.linhas[0].observacao, "Oc.02 entrada confirmada");
    EXPECT_EQ(c1.linhas[0].detalhe.valor_pago, 145000);
    EXPECT_FALSE(c1.linhas[0].baixavel());
    EXPECT_EQ(executa_baixa(c1, AGORA).baixados, 0);
    EXPECT_EQ(pago("25/05/2015", 0, 1), "");
    const CargaBaixa c2 = carrega_baixa(pasta() + "CB2.RET");
    EXPECT_EQ(observacoes(c2).mid(0, 3),
              (QStringList{"Oc.02 entrada confirmada", "Pag.Antecipado", "Pag.Antecipado"}));
    EXPECT_EQ(executa_baixa(c2, AGORA).baixados, 2);
    EXPECT_EQ(pago("12/04/2012", 0, 1), "11/04 bx12031415");
    EXPECT_EQ(pago("12/04/2012", 1, 2), "11/04 bx12031415");
}

TEST_P(Baixa, ArquivoErradoNaoMudaNadaNaBase) {
    titulo("08/03/2008", 0, 1, 15000, "175-18030037-1");
    titulo("08/03/2008", 1, 1, 15000, "175-18030038-9");
    const QVector<Registro> regs{{"175-18030037-1", "06", QDate(2008, 3, 10), {}, 15000},
                                 {"175-18030038-9", "06", QDate(2008, 3, 10), {}, 15000},
                                 {"175-18030039-7", "06", QDate(2008, 3, 10), {}, 15000}};
    const QByteArray bom = gera_retorno::arquivo("341", regs);
    auto troca = [&](int linha, int pos, const QByteArray& v) {
        QByteArray a = bom;
        a.replace((linha - 1) * 402 + pos - 1, v.size(), v);
        return a;
    };
    QByteArray curta = bom;
    curta.remove(402 * 2 + 5, 1);
    const struct {
        const char* nome;
        QByteArray conteudo;
    } casos[] = {{"sequência quebrada na linha 3", troca(3, 395, "000004")},
                 {"linha curta", curta},
                 {"valor não numérico", troca(4, 160, "x")},
                 {"data impossível", troca(4, 111, "300208")},
                 {"sem header", troca(1, 1, "1")},
                 {"sem trailer", bom.left(4 * 402)},
                 {"banco desconhecido", troca(1, 77, "104")},
                 {"vazio", QByteArray()},
                 {"binário", QByteArray("\x7f"
                                        "ELF\x02\x01\x01\0\0\0",
                                        10)
                                 .repeated(50)}};
    const QString antes = retrato();
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        const QString caminho = grava("CN3.RET", caso.conteudo);
        const CargaBaixa c = carrega_baixa(caminho);
        EXPECT_FALSE(c.ok());
        const ResultadoBaixa r = executa_baixa(c, AGORA);
        EXPECT_EQ(r.baixados, 0);
        EXPECT_FALSE(r.erro.isEmpty());
        EXPECT_TRUE(r.erro.startsWith("Linha ")) << r.erro.toStdString();
        EXPECT_TRUE(QFile::exists(caminho));
        EXPECT_EQ(retrato(), antes);
    }
}

TEST_P(Baixa, OutraEmpresaNaoVeOsBoletos) {
    titulo("08/03/2008", 0, 1, 15000, "175-18030037-1");
    const QString caminho = grava(
        "CN4.RET", gera_retorno::arquivo("341", {{"175-18030037-1", "06", QDate(2008, 3, 10), {}, 15000}}));
    sessao().empresa = "2";
    const CargaBaixa c = carrega_baixa(caminho);
    EXPECT_EQ(c.linhas[0].observacao, "nosso numero nao existe");
    EXPECT_EQ(executa_baixa(c, AGORA).baixados, 0);
    sessao().empresa = "1";
}

TEST_P(Baixa, ArquivosDeRetornoDaPastaDaBase) {
    for (const char* n : {"CN150308.RET", "CX150308.RET", "cb2.ret", "CN0.txt", "CB1.RET"})
        grava(n, "x");
    QDir().mkpath(pasta() + "CN9.RET"); // pasta não conta
    const QStringList l = f_arquivos_retorno(f_pasta_retornos());
    EXPECT_EQ(l, (QStringList{pasta() + "CB1.RET", pasta() + "cb2.ret", pasta() + "CN150308.RET"}));
}

TEST_P(Baixa, NossoNumeroRepetidoSoBaixaOUnicoLancamentoEmAberto) {
    // Base antiga com números repetidos: dois lançamentos em aberto com o mesmo número.
    titulo("10/03/2016", 0, 1, 1000, "175-16030001-1");
    titulo("10/03/2026", 0, 1, 1000, "175-16030001-1");
    // O mesmo número num lançamento já pago e noutro em aberto: baixa o em aberto.
    titulo("11/03/2016", 0, 2, 2000, "175-16030002-9");
    titulo("11/03/2026", 0, 2, 2000, "175-16030002-9");
    comando_sql(
        "update tb06_lancamento set tb06_pago_cliente = '11/03 bx11031000' where tb06_data_vencimento = ?",
        {d("11/03/2016")});
    // Duas linhas de boleto do mesmo lançamento não são repetição.
    titulo("12/03/2026", 1, 1, 3000, "175-16030003-7");
    boleto("12/03/2026", 1, 1, "175-16030003-7");
    const QDate v1(2026, 3, 10), v2(2026, 3, 11), v3(2026, 3, 12);
    const QString caminho =
        grava("CN120326.RET", gera_retorno::arquivo("341", {{"175-16030001-1", "06", v1, v1, 1000},
                                                            {"175-16030002-9", "06", v2, v2, 2000},
                                                            {"175-16030003-7", "06", v3, v3, 3000}}));
    const CargaBaixa c = carrega_baixa(caminho);
    ASSERT_TRUE(c.ok()) << c.retorno.erro.toStdString() << c.erro_banco.toStdString();
    EXPECT_EQ(observacoes(c), (QStringList{"nosso número repetido: baixa manual", "", ""}));
    EXPECT_FALSE(c.linhas[0].baixavel());
    EXPECT_EQ(c.linhas[1].vencimento, v2);
    const ResultadoBaixa r = executa_baixa(c, AGORA);
    EXPECT_EQ(r.baixados, 2);
    EXPECT_EQ(pago("10/03/2016", 0, 1), "");
    EXPECT_EQ(pago("10/03/2026", 0, 1), "");
    EXPECT_EQ(pago("11/03/2016", 0, 2), "11/03 bx11031000");
    EXPECT_EQ(pago("11/03/2026", 0, 2), "11/03 bx12031415");
    EXPECT_EQ(pago("12/03/2026", 1, 1), "12/03 bx12031415");
    // O repetido fica para a baixa manual: o arquivo fica onde está.
    EXPECT_FALSE(r.movido);
    EXPECT_TRUE(QFile::exists(caminho));
}

INSTANCIA_DIALETOS(Baixa);
} // namespace
