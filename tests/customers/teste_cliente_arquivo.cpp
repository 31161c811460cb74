// Arquivo de clientes: exportação, importação ("forem iguais", " diferente", simulação),
// log, falha no meio desfeita e a tela Exportar/Importar.
#include "base/globais.h"
#include "base/lancador.h"
#include "base/relogio.h"
#include "customers/telas/FINClienteAtualiza.h"
#include "customers/base_clientes.h"
#include "customers/cliente_arquivo.h"
#include "customers/cliente_dados.h"
#include "db/executa_sql.h"
#include "ui/tabulex.h"
#include "suporte/kit_teste.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTextStream>

namespace {
// Índices dos campos na lista do arquivo.
enum { CODIGO = 0, NOME = 1, ENDERECO = 2, BAIRRO = 3, CNPJ = 8, DT_ALT = 17, ATIVO = 25 };

class ArquivoClientes : public BaseClientesTeste {
  protected:
    void SetUp() override {
        BaseClientesTeste::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        lancador_ = std::make_shared<LancadorGravado>();
        instala_lancador(lancador_);
        o_.arquivo = f_arquivo_cliente();
        o_.arquivo_log = f_arquivo_log_cliente(f_agora());
        o_.regras = f_regras_padrao_cliente();
    }
    void clientes_exemplo() {
        cliente(1, "ALFA",
                {{"tb_cliente_endereco", "RUA A"},
                 {"tb_cliente_bairro", "CENTRO"},
                 {"tb_cliente_municipio", "SAO PAULO"},
                 {"tb_cliente_estado", "SP"},
                 {"tb_cliente_cep", "01310-100"},
                 {"tb_cliente_ramo_ativ", "TI"},
                 {"tb_cliente_cnpj", "11.222.333/0001-81"},
                 {"tb_cliente_telefone1", "1133334444"},
                 {"tb_cliente_obs", "LINHA 1\nLINHA 2"},
                 {"tb_cliente_fax", "1144445555"},
                 {"tb_cliente_ativo", "1"}});
        cliente(2, "BETA",
                {{"tb_cliente_endereco", "RUA B"}, {"tb_cliente_ativo", "0"}, {"tb_cliente_estado", "RJ"}});
    }
    void escreve(const QStringList& linhas) {
        QFile f(o_.arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QTextStream s(&f);
        for (const QString& l : linhas)
            s << l << "\r\n";
    }
    QStringList le(const QString& caminho) {
        QFile f(caminho);
        if (!f.open(QIODevice::ReadOnly)) return {};
        QStringList r = QString::fromUtf8(f.readAll()).split("\r\n");
        if (!r.isEmpty() && r.last().isEmpty()) r.removeLast();
        return r;
    }
    // Colunas de tb_cliente de todos os clientes, por código.
    QStringList clientes(const QStringList& colunas) {
        RecordSet rs =
            consulta_sql("select " + colunas.join(", ") + " from tb_cliente order by tb_cliente_codigo");
        QStringList r;
        for (; !rs.eof(); rs.move_next()) {
            QStringList l;
            for (int i = 0; i < colunas.size(); ++i)
                l << (rs.nulo(i)                          ? QString("<nulo>")
                      : f_coluna_data_cliente(colunas[i]) ? rs.data(i).left(10)
                                                          : rs.texto(i));
            r << l.join('|');
        }
        return r;
    }
    ResultadoArquivoCliente exporta() { return executa_arquivo_cliente(true, o_); }
    ResultadoArquivoCliente importa() { return executa_arquivo_cliente(false, o_); }

    std::shared_ptr<LancadorGravado> lancador_;
    OpcoesArquivoCliente o_;
};

const QString LINHA_ALFA =
    ";ALFA;RUA A;CENTRO;SAO PAULO;SP;01310-100;TI;11.222.333/0001-81;;;1133334444;;;;;;;;"
    "LINHA 1 LINHA 2;;;;;;;;;;1144445555";

TEST_P(ArquivoClientes, ExportaComOsPadroes) {
    clientes_exemplo();
    const ResultadoArquivoCliente r = exporta();
    EXPECT_EQ(r.processados, 2);
    const QStringList linhas = le(o_.arquivo);
    ASSERT_EQ(linhas.size(), 2);
    EXPECT_EQ(linhas[0], LINHA_ALFA);
    // Os campos vazios também ocupam a sua peça: a linha vai até a peça 30.
    EXPECT_EQ(linhas[1], ";BETA;RUA B;;;RJ" + QString(24, ';'));
    EXPECT_EQ(dialogo_->textos(), QStringList({"Foram processados 2 clientes",
                                               "Não foi processado nenhum cliente no arquivo de LOG"}));

    // "forem iguais" no Ativo (conteúdo fixo "1") leva só os ativos; sobrepor é perguntado.
    o_.regras[ATIVO].iguais = true;
    dialogo_->limpa();
    dialogo_->respostas = {Resposta::Nao};
    exporta();
    EXPECT_EQ(dialogo_->textos(), QStringList({"O arquivo " + o_.arquivo + " já existe deseja sobrepor ? "}));
    EXPECT_EQ(le(o_.arquivo).size(), 2);
    dialogo_->respostas = {Resposta::Sim};
    EXPECT_EQ(exporta().processados, 1);
    EXPECT_EQ(le(o_.arquivo), QStringList{LINHA_ALFA});
}

TEST_P(ArquivoClientes, ExportadoEImportadoNumCadastroVazioVoltaIgual) {
    clientes_exemplo();
    const QStringList colunas{"tb_cliente_nome",      "tb_cliente_endereco", "tb_cliente_bairro",
                              "tb_cliente_municipio", "tb_cliente_estado",   "tb_cliente_cep",
                              "tb_cliente_ramo_ativ", "tb_cliente_cnpj",     "tb_cliente_telefone1",
                              "tb_cliente_fax"};
    const QStringList antes = clientes(QStringList{"tb_cliente_codigo"} + colunas);
    exporta();
    sql("delete from tb_cliente");
    dialogo_->limpa();
    const ResultadoArquivoCliente r = importa();
    EXPECT_EQ(r.processados, 2);
    EXPECT_EQ(r.linhas_log, 2);
    QStringList depois = clientes(QStringList{"tb_cliente_codigo"} + colunas);
    // Os vazios do arquivo voltam como texto vazio.
    depois.replaceInStrings("<nulo>", "");
    QStringList esperado = antes;
    esperado.replaceInStrings("<nulo>", "");
    EXPECT_EQ(depois, esperado);
    // Conteúdo fixo padrão: cadastro em 27/07/2004 11:00, ativo e indicação.
    EXPECT_EQ(clientes({"tb_cliente_dt_cad", "tb_cliente_ativo", "tb_cliente_indicacao", "tb_cliente_obs"}),
              QStringList({"27/07/2004|1|bd1.mdb|LINHA 1 LINHA 2", "27/07/2004|1|bd1.mdb|"}));
    const QStringList log = le(o_.arquivo_log);
    ASSERT_EQ(log.size(), 2);
    EXPECT_EQ(log[1], "(2;'BETA';'RUA B';'';'';'RJ';'';'';'';'';'27/07/2004 11:00';'';'1';'bd1.mdb';'';)");
    const QString pergunta =
        "Existem 2 ocorrências no arquivo " + o_.arquivo_log + "!  Deseja consultar arquivo de log ? ";
    EXPECT_EQ(dialogo_->textos(), QStringList({"Foram processados 2 clientes", pergunta}));
    EXPECT_EQ(lancador_->abertos, QStringList{o_.arquivo_log});
}

TEST_P(ArquivoClientes, ForemIguaisAlteraEDiferentePula) {
    clientes_exemplo();
    struct {
        int campo;
        bool iguais;
        QStringList linhas;
        const char* nomes; // nome|endereço de todos os clientes depois
        int processados;
    } casos[] = {
        // "forem iguais" no nome: o nome do arquivo em maiúsculas acha o cliente; o que não acha é pulado.
        {NOME, true, {";alfa;RUA NOVA", ";ZETA;RUA Z"}, "alfa|RUA NOVA,BETA|RUA B", 1},
        // " diferente" no CNPJ: o CNPJ já cadastrado é pulado, o novo entra com o próximo código.
        {CNPJ,
         false,
         {";GAMA;RUA G;;;;;;11.222.333/0001-81", ";DELTA;RUA D;;;;;;11.444.777/0001-61"},
         "ALFA|RUA A,BETA|RUA B,DELTA|RUA D",
         1}};
    for (const auto& c : casos) {
        sql("delete from tb_cliente");
        clientes_exemplo();
        o_.regras = f_regras_padrao_cliente();
        (c.iguais ? o_.regras[c.campo].iguais : o_.regras[c.campo].diferente) = true;
        escreve(c.linhas);
        o_.arquivo_log = f_arquivo_log_cliente(f_agora());
        relogio_->avanca_ms(1000);
        const ResultadoArquivoCliente r = importa();
        EXPECT_EQ(r.processados, c.processados) << c.nomes;
        EXPECT_EQ(r.linhas_log, c.processados) << c.nomes;
        EXPECT_EQ(clientes({"tb_cliente_nome", "tb_cliente_endereco"}).join(','), c.nomes);
    }
    EXPECT_EQ(texto_sql("select tb_cliente_codigo from tb_cliente where tb_cliente_nome = 'DELTA'"), "3");
}

TEST_P(ArquivoClientes, CodigoDoArquivoJaCadastradoNaoDuplicaCliente) {
    clientes_exemplo();
    o_.regras[NOME].iguais = false;
    o_.regras[CODIGO].posicao = "1";
    escreve({"1;OUTRO ALFA;RUA X", "7;SETE;RUA 7"});
    const ResultadoArquivoCliente r = importa();
    EXPECT_EQ(r.processados, 1);
    EXPECT_EQ(clientes({"tb_cliente_codigo", "tb_cliente_nome"}).join(','), "1|ALFA,2|BETA,7|SETE");
    const QStringList log = le(o_.arquivo_log);
    ASSERT_EQ(log.size(), 2);
    EXPECT_TRUE(log[0].contains("o código 1 já existe")) << log[0].toStdString();
}

TEST_P(ArquivoClientes, SimulacaoNaoMudaNadaERegistraTodasAsLinhas) {
    clientes_exemplo();
    o_.simulacao = true;
    o_.regras[NOME].iguais = false;
    escreve({";NOVO 1;RUA 1", ";NOVO 2;RUA 2", ";NOVO 3;RUA 3"});
    const QStringList antes = clientes({"tb_cliente_codigo", "tb_cliente_nome"});
    const ResultadoArquivoCliente r = importa();
    EXPECT_EQ(clientes({"tb_cliente_codigo", "tb_cliente_nome"}), antes);
    EXPECT_EQ(r.processados, 0);
    const QStringList log = le(o_.arquivo_log);
    ASSERT_EQ(log.size(), 3);
    // Os códigos novos seguem como se as linhas tivessem sido gravadas.
    EXPECT_TRUE(log[0].startsWith("(3;'NOVO 1';'RUA 1';")) << log[0].toStdString();
    EXPECT_TRUE(log[2].startsWith("(5;'NOVO 3';'RUA 3';")) << log[2].toStdString();
    // Sem mensagem de contagem; só a pergunta do log.
    EXPECT_EQ(dialogo_->textos().size(), 1);
    EXPECT_TRUE(dialogo_->textos()[0].startsWith("Existem 3 ocorrências no arquivo "));
}

TEST_P(ArquivoClientes, PecaVaziaDeDataVaiNulaEDeTextoVazia) {
    o_.regras[DT_ALT].posicao = "13";
    o_.regras[CODIGO].posicao = "1";
    escreve({"40;QUARENTA;;;;;;;;;;;", "41;QUARENTA E UM;RUA;;;;;;;;;;01/02/2006 08:30:00"});
    importa();
    EXPECT_EQ(clientes({"tb_cliente_codigo", "tb_cliente_nome", "tb_cliente_endereco", "tb_cliente_dt_alt"}),
              QStringList({"40|QUARENTA||<nulo>", "41|QUARENTA E UM|RUA|01/02/2006"}));
    const QStringList log = le(o_.arquivo_log);
    ASSERT_EQ(log.size(), 2);
    EXPECT_TRUE(log[0].startsWith("(40;'QUARENTA';'';")) << log[0].toStdString();
    EXPECT_TRUE(log[0].contains(";Null;")) << log[0].toStdString();
}

TEST_P(ArquivoClientes, FalhaNoMeioDeixaOCadastroComoEstavaEOLogDizOnde) {
    clientes_exemplo();
    o_.regras[DT_ALT].posicao = "13";
    escreve({";UM;RUA 1;;;;;;;;;;01/02/2006", ";DOIS;RUA 2;;;;;;;;;;31/02/2006", ";TRES;RUA 3"});
    const QStringList antes = clientes({"tb_cliente_codigo", "tb_cliente_nome"});
    const ResultadoArquivoCliente r = importa();
    EXPECT_FALSE(r.erro.isEmpty());
    EXPECT_EQ(r.processados, 0);
    EXPECT_EQ(clientes({"tb_cliente_codigo", "tb_cliente_nome"}), antes);
    const QStringList log = le(o_.arquivo_log);
    ASSERT_EQ(log.size(), 2);
    EXPECT_TRUE(log[1].startsWith("Importação interrompida na linha 2 ")) << log[1].toStdString();
    const QStringList textos = dialogo_->textos();
    ASSERT_GE(textos.size(), 2);
    EXPECT_TRUE(textos[0].startsWith("Ocorreu um erro [")) << textos[0].toStdString();
    EXPECT_EQ(textos[1], "Não foi processado nenhum cliente");
    EXPECT_EQ(encerramentos_, 0);
}

TEST_P(ArquivoClientes, ArquivoAusenteELogExistente) {
    importa();
    EXPECT_EQ(dialogo_->textos(), QStringList{"O arquivo " + o_.arquivo + " não existe"});
    escreve({";UM"});
    QFile log(o_.arquivo_log);
    ASSERT_TRUE(log.open(QIODevice::WriteOnly));
    log.write("antigo");
    log.close();
    dialogo_->limpa();
    dialogo_->respostas = {Resposta::Nao};
    importa();
    EXPECT_EQ(dialogo_->textos(),
              QStringList{"O arquivo LOG " + o_.arquivo_log + " já existe deseja sobrepor ? "});
    EXPECT_EQ(conta_sql("select count(*) from tb_cliente"), 0);
    EXPECT_EQ(le(o_.arquivo_log), QStringList{"antigo"});
}

TEST(NomesDoArquivo, LogComDataEHora) {
    sessao().base = "access";
    sessao().ender_nome_db = "/dados/empresa/quantra.mdb";
    EXPECT_EQ(f_arquivo_cliente(), "/dados/empresa/quantara_cliente.txt");
    EXPECT_EQ(f_arquivo_log_cliente(QDateTime(QDate(2006, 3, 20), QTime(10, 5, 9))),
              "/dados/empresa/quantara_cliente060320_100509.log");
    EXPECT_EQ(f_arquivo_log_cliente_modelo(), "/dados/empresa/quantara_clienteDATA_HORA.log");
    sessao().ender_nome_db.clear();
}

TEST_P(ArquivoClientes, TelaMostraAGradeComOsPadroesEImporta) {
    FINClienteAtualiza tela;
    auto* grade = acha<tabulex>(tela, "tabulex1");
    ASSERT_NE(grade, nullptr);
    EXPECT_EQ(grade->fixedrows(), 2);
    EXPECT_EQ(grade->texto(0, 3), "Atualizar se");
    EXPECT_EQ(grade->texto(1, 3), "forem iguais");
    EXPECT_EQ(grade->texto(1, 4), " diferente");
    EXPECT_EQ(grade->texto(2, 0), "Código");
    EXPECT_EQ(grade->texto(3, 0), "Nome");
    EXPECT_EQ(grade->texto(3, 1), "2");
    EXPECT_EQ(grade->texto(2 + 16, 2), "27/07/2004 11:00");
    EXPECT_EQ(grade->texto(2 + 29, 0), "Fax");
    EXPECT_EQ(grade->texto(2 + 29, 1), "30");
    EXPECT_EQ(acha<QLabel>(tela, "lab_arqlog")->text(), f_arquivo_log_cliente_modelo());

    clientes_exemplo();
    escreve({";ALFA;RUA TROCADA"});
    grade->define_texto(3, 3, "1"); // "forem iguais" no nome
    acha<QRadioButton>(tela, "Option1(1)")->setChecked(true);
    acha<QCheckBox>(tela, "chk_simulacao")->setChecked(true);
    acha<QPushButton>(tela, "cmd_salvar")->click();
    EXPECT_EQ(acha<QLabel>(tela, "lab_arqlog")->text(), f_arquivo_log_cliente(f_agora()));
    EXPECT_EQ(texto_sql("select tb_cliente_endereco from tb_cliente where tb_cliente_codigo = 1"), "RUA A");
    EXPECT_EQ(le(f_arquivo_log_cliente(f_agora())).size(), 1);
    acha<QCheckBox>(tela, "chk_simulacao")->setChecked(false);
    relogio_->avanca_ms(1000);
    acha<QPushButton>(tela, "cmd_salvar")->click();
    EXPECT_EQ(texto_sql("select tb_cliente_endereco from tb_cliente where tb_cliente_codigo = 1"),
              "RUA TROCADA");
}

INSTANCIA_DIALETOS(ArquivoClientes);
} // namespace
