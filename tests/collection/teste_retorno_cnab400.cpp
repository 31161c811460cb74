// Leitor do retorno CNAB 400: os arquivos reais dos dois bancos, os arquivos errados e uma
// busca aleatória de falhas por mutação dos arquivos reais.
#include "collection/gera_retorno.h"
#include "collection/retorno_cnab400.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
const QString PASTA = QStringLiteral(QUANTARA_FIXTURES "/cnab400/");

QByteArray le(const QString& nome) {
    QFile f(PASTA + nome);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nome.toStdString();
    return f.readAll();
}

QDate data(const QString& t) {
    if (!t.contains('/')) return {}; // "000000" e "(brancos)"
    return QDate::fromString(t.left(6) + "20" + t.mid(6), QStringLiteral("dd/MM/yyyy"));
}

qint64 centavos(QString t) {
    return t.remove('.').remove(',').toLongLong();
}

struct Esperado {
    int linha;
    QString nosso, ocorrencia;
    QDate data_ocorrencia, vencimento, data_credito;
    qint64 valor, pago;
};

// Registros de detalhe de um arquivo como o LEIAME da pasta os lista.
QVector<Esperado> esperados(const QString& arquivo, const QString& banco) {
    QFile f(PASTA + "LEIAME.md");
    EXPECT_TRUE(f.open(QIODevice::ReadOnly | QIODevice::Text));
    const QStringList linhas = QString::fromUtf8(f.readAll()).split('\n');
    QVector<Esperado> r;
    bool na_secao = false;
    for (const QString& l : linhas) {
        if (l.startsWith(QLatin1String("## "))) na_secao = l.startsWith("## " + arquivo + " ");
        static const QRegularExpression linha_tabela(QStringLiteral("^\\|\\s*(\\d+)\\s*\\|"));
        if (!na_secao || !linha_tabela.match(l).hasMatch()) continue;
        const QStringList c = l.split('|');
        Esperado e;
        e.linha = c[1].trimmed().toInt();
        const QString n = c[2].trimmed();
        // Itaú "109/00000011-4"; Bradesco "00000000030-3", carteira 009.
        e.nosso = banco == "341" ? QString(n).replace('/', '-') : "009/" + n.left(2) + "/" + n.mid(2);
        e.ocorrencia = c[3].trimmed();
        e.data_ocorrencia = data(c[5].trimmed());
        e.vencimento = data(c[6].trimmed());
        e.valor = centavos(c[7].trimmed());
        e.pago = centavos(c[8].trimmed());
        e.data_credito = data(c[9].trimmed());
        r << e;
    }
    return r;
}

TEST(RetornoCnab400, ArquivosReaisDosDoisBancosDaoExatamenteOsRegistrosListados) {
    const struct {
        const char* arquivo;
        const char* banco;
        int detalhes;
    } casos[] = {{"itau-1.ret", "341", 52},
                 {"itau-2.ret", "341", 4},
                 {"bradesco-1.ret", "237", 6},
                 {"bradesco-2.ret", "237", 7}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.arquivo);
        const RetornoCnab400 r = le_retorno_cnab400(le(caso.arquivo));
        ASSERT_TRUE(r.valido()) << r.erro.toStdString();
        EXPECT_EQ(r.cabecalho.banco, caso.banco);
        const QVector<Esperado> e = esperados(QString::fromLatin1(caso.arquivo), caso.banco);
        ASSERT_EQ(e.size(), caso.detalhes);
        ASSERT_EQ(r.detalhes.size(), e.size());
        for (int i = 0; i < e.size(); ++i) {
            const DetalheRetorno& d = r.detalhes[i];
            SCOPED_TRACE(e[i].linha);
            EXPECT_EQ(d.linha, e[i].linha);
            EXPECT_EQ(d.banco, caso.banco);
            EXPECT_EQ(d.nosso_numero, e[i].nosso);
            EXPECT_EQ(d.ocorrencia, e[i].ocorrencia);
            EXPECT_EQ(d.data_ocorrencia, e[i].data_ocorrencia);
            EXPECT_EQ(d.vencimento, e[i].vencimento);
            EXPECT_EQ(d.valor_titulo, e[i].valor);
            EXPECT_EQ(d.valor_pago, e[i].pago);
            EXPECT_EQ(d.data_credito, e[i].data_credito);
        }
    }
}

TEST(RetornoCnab400, CabecalhoDeCadaBanco) {
    const RetornoCnab400 itau = le_retorno_cnab400(le("itau-1.ret"));
    EXPECT_EQ(itau.cabecalho.nome_banco, "BANCO ITAU S.A.");
    EXPECT_EQ(itau.cabecalho.empresa, "PLUTO ALTO ELENTAS LTDA ME");
    EXPECT_EQ(itau.cabecalho.carteira, "109");
    EXPECT_EQ(itau.cabecalho.agencia, "0730");
    EXPECT_EQ(itau.cabecalho.conta, "00035110");
    EXPECT_EQ(itau.cabecalho.data_pagamento, "20/05/13");
    EXPECT_EQ(itau.cabecalho.data_movimento, "21/05/13");
    EXPECT_EQ(itau.detalhes[0].tarifa, 210);
    const RetornoCnab400 bradesco = le_retorno_cnab400(le("bradesco-1.ret"));
    EXPECT_EQ(bradesco.cabecalho.nome_banco, "BRADESCO");
    EXPECT_EQ(bradesco.cabecalho.empresa, "NOME DA EMPRESA");
    // Carteira, agência e conta vêm do primeiro detalhe.
    EXPECT_EQ(bradesco.cabecalho.carteira, "009");
    EXPECT_EQ(bradesco.cabecalho.agencia, "01467");
    EXPECT_EQ(bradesco.cabecalho.conta, "0019669P");
    EXPECT_EQ(bradesco.cabecalho.data_pagamento, "15/05/15");
    EXPECT_EQ(bradesco.cabecalho.data_movimento, "15/05/15");
    EXPECT_EQ(bradesco.detalhes[1].nosso_numero, "009/51/350000004-P");
}

TEST(RetornoCnab400, FinsDeLinhaEFimDeArquivoDoDos) {
    using namespace gera_retorno;
    const QVector<Registro> regs{{"175-18030037-1", "06", QDate(2008, 3, 10), QDate(2008, 3, 8), 15000}};
    for (const QByteArray fim : {QByteArray("\r\n"), QByteArray("\n"), QByteArray("\r")}) {
        const RetornoCnab400 r = le_retorno_cnab400(arquivo("341", regs, fim));
        ASSERT_TRUE(r.valido()) << r.erro.toStdString();
        ASSERT_EQ(r.detalhes.size(), 1);
        EXPECT_EQ(r.detalhes[0].nosso_numero, "175-18030037-1");
        EXPECT_EQ(r.detalhes[0].valor_titulo, 15000);
    }
    // Sem fim de linha na última, com linhas vazias ou Ctrl-Z depois do trailer.
    QByteArray a = arquivo("341", regs);
    EXPECT_TRUE(le_retorno_cnab400(a.chopped(2)).valido());
    EXPECT_TRUE(le_retorno_cnab400(a + "\r\n\r\n").valido());
    EXPECT_TRUE(le_retorno_cnab400(a + "\x1a").valido());
}

TEST(RetornoCnab400, ArquivoErradoParaNaLinhaEComOCampo) {
    using namespace gera_retorno;
    const QVector<Registro> regs{{"175-18030037-1", "06", QDate(2008, 3, 10), QDate(2008, 3, 8), 15000},
                                 {"175-18030038-9", "06", QDate(2008, 3, 10), QDate(2008, 3, 8), 2500},
                                 {"175-18030039-7", "06", QDate(2008, 3, 10), QDate(2008, 3, 8), 990}};
    const QByteArray bom = arquivo("341", regs);
    auto linha = [&](int n) { return bom.mid((n - 1) * 402, 400); };
    auto troca = [&](int n, int pos, const QByteArray& v) {
        QByteArray a = bom;
        a.replace((n - 1) * 402 + pos - 1, v.size(), v);
        return a;
    };
    QByteArray sem_trailer = bom.left(4 * 402);
    QByteArray linha_curta = bom;
    linha_curta.remove(2 * 402 + 10, 1);
    QByteArray binario = bom;
    binario[500] = '\0';
    const struct {
        const char* nome;
        QByteArray conteudo;
        int linha;
        const char* texto;
        int lidos;
    } casos[] = {
        {"vazio", QByteArray(), 1, "arquivo vazio", 0},
        {"fora de sequência", troca(3, 395, "000004"), 3, "fora de sequência", 1},
        {"linha curta", linha_curta, 3, "399 caracteres", 1},
        {"linha longa", QByteArray(bom).insert(402, 'x'), 2, "401 caracteres", 0},
        {"valor não numérico", troca(2, 160, "A"), 2, "valor do título (153-165)", 0},
        {"valor pago não numérico", troca(4, 260, " "), 4, "valor pago (254-266)", 2},
        {"data impossível", troca(2, 111, "310208"), 2, "data da ocorrência", 0},
        {"vencimento impossível", troca(3, 147, "001308"), 3, "vencimento", 1},
        {"ocorrência não numérica", troca(2, 109, "0A"), 2, "ocorrência", 0},
        {"nosso número não numérico", troca(2, 88, "X"), 2, "nosso número", 0},
        {"sem header", troca(1, 1, "1"), 1, "falta o header", 0},
        {"sem header nenhum", bom.mid(402), 1, "fora de sequência", 0},
        {"sem trailer", sem_trailer, 5, "falta o trailer", 3},
        {"banco desconhecido", troca(1, 77, "001"), 1, "banco desconhecido 001", 0},
        {"registro desconhecido", troca(3, 1, "7"), 3, "registro desconhecido", 1},
        {"linha depois do trailer", bom + linha(2) + "\r\n", 6, "depois do trailer", 3},
        {"binário", binario, 2, "caractere de controle", 0},
        {"número da linha não numérico", troca(2, 400, "x"), 2, "número da linha", 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const RetornoCnab400 r = le_retorno_cnab400(c.conteudo);
        EXPECT_FALSE(r.valido());
        EXPECT_EQ(r.linha_erro, c.linha) << r.erro.toStdString();
        EXPECT_TRUE(r.erro.startsWith("Linha " + QString::number(c.linha))) << r.erro.toStdString();
        EXPECT_TRUE(r.erro.contains(QString::fromUtf8(c.texto))) << r.erro.toStdString();
        EXPECT_EQ(r.detalhes.size(), c.lidos);
    }
    // Bradesco: dígito "P" vale, outra letra não.
    const QVector<Registro> b{{"009/00/018030037-P", "06", QDate(2008, 3, 10), QDate(2008, 3, 8), 100}};
    EXPECT_TRUE(le_retorno_cnab400(arquivo("237", b)).valido());
    QByteArray dv = arquivo("237", b);
    dv[402 + 81] = 'Q';
    EXPECT_TRUE(le_retorno_cnab400(dv).erro.contains("dígito do nosso número (82)"));
}

TEST(RetornoCnab400, OcorrenciasQueDaoBaixaENomesDeArquivo) {
    const struct {
        const char* banco;
        const char* ocorrencia;
        bool liquida;
        const char* texto;
    } casos[] = {{"341", "06", true, "liquidação normal"},
                 {"341", "08", true, "liquidação em cartório"},
                 {"341", "07", false, "liquidação parcial"},
                 {"341", "02", false, "entrada confirmada"},
                 {"341", "09", false, "baixa simples"},
                 {"341", "10", false, "baixa por ter sido liquidado"},
                 {"237", "06", true, "liquidação normal"},
                 {"237", "15", true, "liquidação em cartório"},
                 {"237", "17", true, "liquidação após baixa ou título não registrado"},
                 {"237", "02", false, "entrada confirmada"},
                 {"237", "09", false, "baixado automaticamente via arquivo"},
                 {"237", "10", false, "baixado conforme instruções da agência"},
                 {"237", "99", false, ""}};
    for (const auto& c : casos) {
        EXPECT_EQ(f_ocorrencia_liquidacao(c.banco, c.ocorrencia), c.liquida)
            << c.banco << " " << c.ocorrencia;
        EXPECT_EQ(f_significado_ocorrencia(c.banco, c.ocorrencia), QString::fromUtf8(c.texto));
    }
    for (const char* sim : {"CN150308.RET", "CB150308.RET", "CN150308.ret", "cb1.Ret"})
        EXPECT_TRUE(f_nome_arquivo_retorno(sim)) << sim;
    for (const char* nao : {"CX150308.RET", "CN150308.TXT", "CN150308.RET.bak", "XCN1.RET", ".RET"})
        EXPECT_FALSE(f_nome_arquivo_retorno(nao)) << nao;
}

// Mutações aleatórias (semente fixa) dos arquivos reais: o leitor nunca cai, nunca lê fora
// da linha e, quando recusa, aponta uma linha que existe.
TEST(RetornoCnab400, MutacoesAleatoriasNuncaDerrubamOLeitor) {
    QVector<QByteArray> bases;
    for (const char* n : {"itau-1.ret", "itau-2.ret", "bradesco-1.ret", "bradesco-2.ret"})
        bases << le(n);
    QRandomGenerator g(20260314);
    const char alfabeto[] = "0123456789 9P\r\n\x1a\xff\x00A-/";
    int validos = 0;
    for (int i = 0; i < 30000; ++i) {
        QByteArray a = bases[g.bounded(bases.size())];
        const int mutacoes = 1 + g.bounded(4);
        for (int m = 0; m < mutacoes && !a.isEmpty(); ++m) {
            const int pos = g.bounded(a.size());
            switch (g.bounded(6)) {
            case 0:
                a[pos] = alfabeto[g.bounded(int(sizeof alfabeto - 1))];
                break;
            case 1:
                a[pos] = char(g.bounded(256));
                break;
            case 2:
                a.remove(pos, 1 + g.bounded(3));
                break;
            case 3:
                a.insert(pos, alfabeto[g.bounded(int(sizeof alfabeto - 1))]);
                break;
            case 4:
                a.truncate(pos);
                break;
            default:
                a.insert(pos, a.mid(g.bounded(a.size()), 402));
                break;
            }
        }
        const RetornoCnab400 r = le_retorno_cnab400(a);
        const int linhas = a.count('\n') + a.count('\r') + 2;
        if (r.valido()) {
            ++validos;
            EXPECT_FALSE(r.cabecalho.banco.isEmpty());
            for (const DetalheRetorno& d : r.detalhes) {
                EXPECT_GE(d.valor_titulo, 0);
                EXPECT_TRUE(d.data_ocorrencia.isValid());
            }
        } else {
            EXPECT_GE(r.linha_erro, 1);
            EXPECT_LE(r.linha_erro, linhas);
        }
    }
    // Trocas em campos livres (brancos, nomes) deixam o arquivo válido.
    EXPECT_GT(validos, 0);
}

// Um dispositivo que nunca acaba: o prefixo e depois só dígitos; conta o que foi lido.
class FluxoSemFim : public QIODevice {
  public:
    explicit FluxoSemFim(QByteArray prefixo) : prefixo_(std::move(prefixo)) { open(QIODevice::ReadOnly); }
    bool isSequential() const override { return true; }
    qint64 lidos = 0;

  protected:
    qint64 readData(char* dados, qint64 n) override {
        for (qint64 i = 0; i < n; ++i, ++lidos)
            dados[i] = lidos < prefixo_.size() ? prefixo_[lidos] : '1';
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

  private:
    QByteArray prefixo_;
};

// A leitura vai linha a linha: uma linha sem fim para no 401º caractere sem ler o resto, e
// um arquivo maior que 100 MB é recusado pelo tamanho antes de ler (arquivos esparsos: nada
// do tamanho deles ocupa disco nem memória).
TEST(RetornoCnab400, LinhaSemFimEArquivoGrandeDemais) {
    using namespace gera_retorno;
    const QByteArray cabecalho =
        arquivo("341", {{"175-18030037-1", "06", QDate(2008, 3, 10), QDate(2008, 3, 8), 100}}).left(402);
    for (const QByteArray& prefixo : {QByteArray(), cabecalho}) {
        FluxoSemFim f(prefixo);
        const RetornoCnab400 r = le_retorno_cnab400(f);
        EXPECT_EQ(r.linha_erro, prefixo.isEmpty() ? 1 : 2);
        EXPECT_TRUE(r.erro.contains("401 caracteres")) << r.erro.toStdString();
        EXPECT_LT(f.lidos, 1 << 20);
    }
    QTemporaryDir dir;
    const struct {
        qint64 tamanho;
        const char* texto;
    } casos[] = {
        {TAMANHO_MAXIMO_RETORNO, "Linha 2: a linha tem 401 caracteres ou mais"},
        {TAMANHO_MAXIMO_RETORNO + 1, "tem 104857601 bytes (100 MB)"},
        {(qint64(1) << 31) + 400, "tem 2147484048 bytes (2048 MB)"},
        {(qint64(1) << 32) + 400, "tem 4294967696 bytes (4096 MB)"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tamanho);
        const QString caminho = dir.filePath("CN" + QString::number(c.tamanho) + ".RET");
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(cabecalho + QByteArray(1000, '1'));
        ASSERT_TRUE(f.resize(c.tamanho));
        f.close();
        const RetornoCnab400 r = le_arquivo_retorno(caminho);
        EXPECT_FALSE(r.valido());
        EXPECT_TRUE(r.erro.contains(c.texto)) << r.erro.toStdString();
        EXPECT_TRUE(r.detalhes.isEmpty());
    }
}
} // namespace
