#include "base/globais.h"
#include "db/conexao.h"
#include "db/executa_sql.h"
#include "db/rotinas_sql.h"
#include "base/senha.h"
#include "schema/atualizacao.h"
#include "schema/criacao.h"
#include "schema/ddl.h"
#include "schema/tabelas.h"
#include "suporte/ambiente_teste.h"

#include <QSqlRecord>
#include <map>

namespace {
// Colunas que os passos acrescentam: não existem na forma mais antiga da base.
const std::map<QString, QStringList>& colunas_novas() {
    static const std::map<QString, QStringList> m = {
        {"tb01_empresa",
         {"tb01_endereco", "tb01_cep", "tb01_bairro", "tb01_municipio", "tb01_estado", "tb01_cnpj",
          "tb01_inscricao", "tb01_homepage", "tb01_fantasia"}},
        {"tb03_conta",
         {"tb03_vencimento", "tb03_valor_custo", "tb03_tipo_conta", "tb03_comissao_conta",
          "tb03_comissao_valor", "tb03_valor_venda", "tb03_data_cad", "tb03_usuario", "tb03_usuario_alt",
          "tb03_data_alt", "tb03_tipo_pagamento", "tb03_numeronota"}},
        {"tb05_tabela_pagto", {"tb03_codigo", "tb05_valor_venda", "tb05_valor_comissao"}},
        {"tb06_lancamento",
         {"tb06_cliente", "tb06_usuario_alt", "tb06_valor_venda", "tb06_valor_comissao", "tb06_pago_cliente",
          "tb06_pago_vendedor", "tb06_data_cad", "tb06_data_alt", "tb06_ped_boleto", "tb06_ped_nf",
          "tb06_ped_pagamento", "tb06_ate_boleto", "tb06_ate_nf", "tb06_ate_pagamento", "tb06_fitid"}},
        {"tb_cliente",
         {"tb_cliente_numero", "tb_cliente_complemento", "tb_cliente_endereco_nf", "tb_cliente_numero_nf",
          "tb_cliente_complemento_nf", "tb_cliente_bairro_nf", "tb_cliente_municipio_nf",
          "tb_cliente_estado_nf", "tb_cliente_cep_nf", "tb_cliente_cnpj_nf", "tb_cliente_inscricao_nf",
          "tb_cliente_banco"}},
    };
    return m;
}

// Tabelas que os passos criam (e tb_empresa, que a atualização também cria).
const QStringList TABELAS_NOVAS = {
    "tb07_log",       "tb08_boleto", "tb09_boletomsg", "tb10_nota",       "tb11_unidade_federativa",
    "tb_contato_tab", "tb_empresa",  "tb_extrato",     "tb_extrato_saldo"};

QStringList nomes_colunas(const QString& tabela) {
    QStringList r;
    const QSqlRecord rec = conexao().record(tabela);
    for (int i = 0; i < rec.count(); ++i)
        r << rec.fieldName(i);
    r.sort();
    return r;
}

class Atualizacao : public BaseTeste {
  protected:
    // A forma mais antiga de que os passos partem, com algumas linhas de uso.
    void cria_base_antiga() {
        for (const auto& t : tabelas_sistema()) {
            const QString nome = QString::fromLatin1(t.nome);
            if (TABELAS_NOVAS.contains(nome)) continue;
            std::vector<Coluna> cols;
            const auto novas = colunas_novas().count(nome) ? colunas_novas().at(nome) : QStringList{};
            for (auto c : t.colunas) {
                if (novas.contains(QString::fromLatin1(c.nome))) continue;
                if (nome == "tb_usuario" && qstrcmp(c.nome, "tb_usuario_senha") == 0) c.tipo = "varchar(50)";
                cols.push_back(c);
            }
            if (nome == "tb03_conta") {
                cols.push_back({"tb03_vence_dia", "varchar(3)", true});
                cols.push_back({"tb03_dia_semana", "varchar(15)", true});
                cols.push_back({"tb03_dia", "smallint", true});
            } else if (nome == "tb05_tabela_pagto") {
                cols.push_back({"tb05_nome", "varchar(20)", true});
            } else if (nome == "tb06_lancamento") {
                cols.push_back({"tb06_data_lancamento", "date", true});
            }
            sql(f_create_table(t, &cols));
        }
        cria_indice("tb05_tabela_pagto", "ch_tb05_tabela_pagto",
                    {"tb01_codigo", "tb05_nome", "tb05_seq_parcela"}, true);
        cria_indice("tb05_tabela_pagto", "ch1", {"tb01_codigo"});
        cria_indice("tb05_tabela_pagto", "ch2", {"tb05_nome"});
        sql("insert into tb01_empresa (tb01_codigo, tb01_nome, tb01_ativo) values (1, 'EMPRESA ANTIGA', "
            "'1')");
        sql("insert into tb_menu values ('c', 0, 'Conta Corrente', '', '1')");
        sql("insert into tb_usuario (tb_usuario_usuario, tb_usuario_senha) values ('kelvadm', 'vrqmtzl')");
        sql("insert into tb_usuario (tb_usuario_usuario, tb_usuario_senha) values ('ana', 'segredo')");
        sql("insert into tb_usuariomenu values ('ana', 'Conta Corrente')");
        sql("insert into tb_usuariomenu values ('ana', 'Cliente')");
        executa_sql("insert into tb_cliente (tb_cliente_codigo, tb_cliente_nome) values (1, ?)", "t",
                    {QString::fromUtf8("  d'ávila & cia ")});
        executa_sql("insert into tb_cliente (tb_cliente_codigo, tb_cliente_nome) values (2, ?)", "t",
                    {QString("x").repeated(60)});
        sql("insert into tb_contato (tb_cliente_codigo, tb_contato_dthorai, tb_contato_dthoraf, "
            "tb_contato_prospecto, "
            "tb_contato_email, tb_contato_fax) values (1, cdate('20/03/2008 14:30:00'), cdate('20/03/2008 "
            "15:00:00'), "
            "'1', '1', '0')");
        sql("insert into tb05_tabela_pagto (tb01_codigo, tb05_nome, tb05_seq_parcela, tb05_valor) values (1, "
            "'X', 1, "
            "10)");
    }

    void define_contador(int n) {
        executa_sql("update tb_parametro set tb_parametro_opcao = ? where tb_ccustog_nome = '_parm' and "
                    "tb_parametro_nome = '_configuracoes' and tb_parametro_tipo = 0 and tb_parametro_seq = 7",
                    "t", {QString::number(n)});
    }
};

TEST_P(Atualizacao, DaFormaMaisAntigaAteODesenhoAtual) {
    cria_base_antiga();
    ASSERT_TRUE(executa_atualizacao()) << dialogo_->textos().join("\n").toStdString();
    EXPECT_TRUE(dialogo_->textos().isEmpty());
    // Toda tabela com as colunas do desenho atual (os passos acrescentam no fim).
    for (const auto& t : tabelas_sistema()) {
        QStringList esperadas;
        for (const auto& c : t.colunas)
            esperadas << QString::fromLatin1(c.nome);
        esperadas.sort();
        EXPECT_EQ(nomes_colunas(t.nome), esperadas) << t.nome;
    }
    EXPECT_EQ(f_contador_atualizacao(), 28);
    // Passo 1: nomes em maiúsculas, apóstrofo trocado por espaço, 59 caracteres.
    EXPECT_EQ(texto_sql("select tb_cliente_nome from tb_cliente where tb_cliente_codigo = 1"),
              QString::fromUtf8("D ÁVILA & CIA"));
    EXPECT_EQ(texto_sql("select tb_cliente_nome from tb_cliente where tb_cliente_codigo = 2"),
              QString("X").repeated(59));
    // Passo 15: uma linha por tipo marcado, com os códigos da lista "Tipo do Contato".
    RecordSet tipos = consulta_sql("select tb_contato_tab from tb_contato_tab order by tb_contato_tab");
    ASSERT_EQ(tipos.record_count(), 2);
    EXPECT_EQ(tipos.texto(0), "0");
    tipos.move_next();
    EXPECT_EQ(tipos.texto(0), "1");
    // Menu reconstruído; permissões do supervisor completas; as de outro usuário mantidas.
    EXPECT_EQ(conta_sql("select count(*) from tb_menu"), 31);
    EXPECT_EQ(conta_sql("select count(*) from tb_usuariomenu where tb_usuario_usuario = 'kelvadm'"), 40);
    EXPECT_EQ(conta_sql("select count(*) from tb_usuariomenu where tb_usuario_usuario = 'ana'"), 2);
    EXPECT_EQ(
        conta_sql(
            "select count(*) from tb_usuariomenu where tb_usuario_usuario = 'ana' and tb_menu_descricao = "
            "'Cadastro de Conta'"),
        1);
    // Senhas antigas em claro viraram resumo.
    EXPECT_TRUE(f_confere_senha(
        "vrqmtzl", texto_sql("select tb_usuario_senha from tb_usuario where tb_usuario_usuario = "
                             "'kelvadm'")));
    EXPECT_TRUE(f_confere_senha(
        "segredo", texto_sql("select tb_usuario_senha from tb_usuario where tb_usuario_usuario = "
                             "'ana'")));
    // Listas de códigos, empresa nas duas tabelas e nome fantasia do passo 13.
    EXPECT_EQ(conta_sql("select count(*) from tb_parametro where tb_parametro_nome = '_tabelas'"), 41);
    EXPECT_EQ(
        conta_sql("select count(*) from tb_empresa where tb_empresa_codigo = 1 and tb_empresa_tipo = 'e'"),
        1);
    EXPECT_EQ(texto_sql("select tb01_fantasia from tb01_empresa"), "VELMORA - SISTEMAS");
    // Parcelas: uma por conta e número depois do passo 5.
    sql("update tb05_tabela_pagto set tb03_codigo = 7");
    EXPECT_NE(f_executa_direto("insert into tb05_tabela_pagto (tb01_codigo, tb03_codigo, tb05_seq_parcela, "
                               "tb05_valor) values (1, 7, 1, 10)"),
              "");
    // A lista de clientes pelo nome e os boletos por conta ganharam os índices que a base antiga não tinha.
    for (const char* indice : {"ch2_tb_cliente", "ch1_tb08_boleto"})
        EXPECT_EQ(
            conta_sql(QString(f_dialeto() == Dialeto::Postgres
                                  ? "select count(*) from pg_indexes where indexname = '%1'"
                                  : "select count(*) from sqlite_master where type = 'index' and name = '%1'")
                          .arg(QLatin1String(indice))),
            1)
            << indice;
    // Uma segunda abertura não faz nada.
    EXPECT_TRUE(executa_atualizacao());
    EXPECT_EQ(conta_sql("select count(*) from tb_contato_tab"), 2);
}

TEST_P(Atualizacao, ContadorEm28NaoTocaNaBase) {
    ASSERT_EQ(cria_base(false), "");
    sql("delete from tb_menu where tb_menu_descricao = 'Sobre'");
    sql("delete from tb_parametro where tb_parametro_nome = '_tabelas' and tb_parametro_tipo = 5 and "
        "tb_parametro_seq = 5");
    ASSERT_TRUE(executa_atualizacao());
    EXPECT_EQ(conta_sql("select count(*) from tb_menu"), 30);
    EXPECT_EQ(conta_sql("select count(*) from tb_parametro where tb_parametro_nome = '_tabelas' and "
                        "tb_parametro_tipo = 5"),
              5);
    EXPECT_TRUE(dialogo_->chamadas.isEmpty());
}

TEST_P(Atualizacao, BaseSemALinhaDaCopiaDeSegurancaGanhaALinhaEODireitoUmaVez) {
    ASSERT_EQ(cria_base(false), "");
    sql("delete from tb_menu where tb_menu_descricao = 'Cópia de segurança'");
    sql("delete from tb_usuariomenu where tb_menu_descricao = 'Cópia de segurança'");
    ASSERT_TRUE(executa_atualizacao());
    EXPECT_EQ(conta_sql("select count(*) from tb_menu where tb_menu_menu_principal = 'f' and "
                        "tb_menu_sequencia = 4 and tb_menu_descricao = 'Cópia de segurança'"),
              1);
    EXPECT_EQ(conta_sql("select count(*) from tb_usuariomenu where tb_usuario_usuario = 'kelvadm' and "
                        "tb_menu_descricao = 'Cópia de segurança'"),
              1);
    // Tirado o direito do supervisor de propósito, a abertura seguinte não o devolve.
    sql("delete from tb_usuariomenu where tb_menu_descricao = 'Cópia de segurança'");
    ASSERT_TRUE(executa_atualizacao());
    EXPECT_EQ(conta_sql("select count(*) from tb_usuariomenu where tb_menu_descricao = 'Cópia de segurança'"),
              0);
    EXPECT_EQ(conta_sql("select count(*) from tb_menu"), 31);
}

// Legendas do menu corrigidas (acentos): os direitos gravados com a legenda antiga passam à nova,
// sem repetir a de um grupo que já tem a nova; o supervisor ganha "Imprimir Manual".
TEST_P(Atualizacao, LegendasAntigasDoMenuPassamANovaNosDireitos) {
    ASSERT_EQ(cria_base(false), "");
    sql("delete from tb_usuariomenu where tb_menu_descricao = 'Imprimir Manual'");
    sql("update tb_menu set tb_menu_descricao = 'Solicitacao de Emissão' where tb_menu_descricao = "
        "'Solicitação de Emissão'");
    sql("update tb_usuariomenu set tb_menu_descricao = 'Unidade Federetiva' where tb_menu_descricao = "
        "'Unidade Federativa'");
    sql("insert into tb_usuariomenu values ('kelvadm', 'Emissao Nota Fiscal')");
    sql("insert into tb_usuariomenu values ('ana', 'Solicitacao de Emissão')");
    ASSERT_TRUE(executa_atualizacao());
    EXPECT_EQ(conta_sql("select count(*) from tb_usuariomenu where tb_menu_descricao in ('Solicitacao de "
                        "Emissão', 'Emissao Nota Fiscal', 'Unidade Federetiva')"),
              0);
    EXPECT_EQ(conta_sql("select count(*) from tb_menu where tb_menu_descricao = 'Solicitação de Emissão'"),
              1);
    EXPECT_EQ(conta_sql("select count(*) from tb_usuariomenu where tb_usuario_usuario = 'ana'"), 1);
    EXPECT_EQ(texto_sql("select tb_menu_descricao from tb_usuariomenu where tb_usuario_usuario = 'ana'"),
              "Solicitação de Emissão");
    EXPECT_EQ(conta_sql("select count(*) from tb_usuariomenu where tb_usuario_usuario = 'kelvadm'"), 40);
    EXPECT_EQ(
        conta_sql("select count(*) from tb_usuariomenu where tb_usuario_usuario = 'kelvadm' and "
                  "tb_menu_descricao in ('Emissão Nota Fiscal', 'Unidade Federativa', 'Imprimir Manual')"),
        3);
}

TEST_P(Atualizacao, BaseSemARemessaNoMenuGanhaAEntradaEODireito) {
    ASSERT_EQ(cria_base(false), "");
    sql("delete from tb_menu where tb_menu_descricao = 'Remessa de Boletos'");
    sql("delete from tb_usuariomenu where tb_menu_descricao = 'Remessa de Boletos'");
    sql("insert into tb_usuariomenu (tb_usuario_usuario, tb_menu_descricao) values ('ana', 'Extrato')");
    ASSERT_TRUE(executa_atualizacao()) << dialogo_->textos().join("\n").toStdString();
    RecordSet m = consulta_sql("select tb_menu_menu_principal, tb_menu_sequencia, tb_menu_descricao_sub, "
                               "tb_menu_ativo from tb_menu where tb_menu_descricao = 'Remessa de Boletos'");
    ASSERT_EQ(m.record_count(), 1);
    EXPECT_EQ(m.texto(0), "c3");
    EXPECT_EQ(m.texto(1), "1");
    EXPECT_EQ(m.texto(2), QString::fromUtf8("           Operação    »"));
    EXPECT_EQ(m.texto(3), "1");
    // Só o supervisor recebe o direito; os outros usuários ganham quando o grupo der.
    EXPECT_EQ(conta_sql("select count(*) from tb_usuariomenu where tb_menu_descricao = 'Remessa de Boletos'"),
              1);
    EXPECT_EQ(conta_sql("select count(*) from tb_usuariomenu where tb_usuario_usuario = 'kelvadm' and "
                        "tb_menu_descricao = 'Remessa de Boletos'"),
              1);
    // De novo: nada em dobro.
    ASSERT_TRUE(executa_atualizacao());
    EXPECT_EQ(conta_sql("select count(*) from tb_menu where tb_menu_descricao = 'Remessa de Boletos'"), 1);
    EXPECT_EQ(conta_sql("select count(*) from tb_usuariomenu where tb_menu_descricao = 'Remessa de Boletos'"),
              1);
}

TEST_P(Atualizacao, ContadorEm12ReescreveMenuNotasEListas5e6) {
    ASSERT_EQ(cria_base(false), "");
    define_contador(12);
    sql("delete from tb_menu where tb_menu_descricao = 'Sobre'");
    sql("delete from tb_usuariomenu where tb_usuario_usuario = 'kelvadm'");
    sql("insert into tb_usuariomenu values ('ana', 'Extrato')");
    sql("update tb_parametro set tb_parametro_opcao = '1|Outro nome|1' where tb_parametro_nome = '_tabelas' "
        "and "
        "tb_parametro_tipo = 5 and tb_parametro_seq = 1");
    sql("insert into tb10_nota (tb_empresa_codigo, tb10_numero, tb03_codigo, tb06_data_vencimento, "
        "tb06_sequencia, "
        "tb_cliente_codigo, tb10_dt_emissao, tb10_status) values (1, 15, 3, cdate('10/03/2008'), 0, 4, "
        "cdate('01/03/2008'), 'Emitida')");
    ASSERT_TRUE(executa_atualizacao()) << dialogo_->textos().join("\n").toStdString();
    EXPECT_EQ(f_contador_atualizacao(), 28);
    EXPECT_EQ(conta_sql("select count(*) from tb_menu"), 31);
    EXPECT_EQ(conta_sql("select count(*) from tb_usuariomenu where tb_usuario_usuario = 'kelvadm'"), 40);
    EXPECT_EQ(conta_sql("select count(*) from tb_usuariomenu where tb_usuario_usuario = 'ana'"), 1);
    EXPECT_EQ(
        texto_sql("select tb_parametro_opcao from tb_parametro where tb_parametro_nome = '_tabelas' and "
                  "tb_parametro_tipo = 5 and tb_parametro_seq = 1"),
        "1|Suporte Torvik|1");
    // A nota emitida sobrevive à recriação da tabela.
    EXPECT_EQ(texto_sql("select tb10_status from tb10_nota where tb10_numero = 15"), "Emitida");
    EXPECT_EQ(nomes_colunas("tb10_nota").size(), f_tabela("tb10_nota")->colunas.size());
}

TEST_P(Atualizacao, FalhaNumPassoMostraOPassoEMantemOContador) {
    ASSERT_EQ(cria_base(false), "");
    define_contador(19);
    // Um objeto que não é tabela no nome que o passo 19 usa faz o passo falhar.
    sql("create view tb10_nota_antiga as select 1 as x");
    sql("insert into tb10_nota (tb_empresa_codigo, tb10_numero, tb03_codigo, tb06_data_vencimento, "
        "tb06_sequencia, "
        "tb_cliente_codigo, tb10_dt_emissao) values (1, 15, 3, cdate('10/03/2008'), 0, 4, "
        "cdate('01/03/2008'))");
    EXPECT_FALSE(executa_atualizacao());
    ASSERT_EQ(dialogo_->chamadas.size(), 1);
    EXPECT_TRUE(dialogo_->chamadas[0].texto.contains("no passo 19"))
        << dialogo_->chamadas[0].texto.toStdString();
    EXPECT_EQ(dialogo_->chamadas[0].icone, Icone::Erro);
    EXPECT_EQ(f_contador_atualizacao(), 19);
    EXPECT_EQ(conta_sql("select count(*) from tb10_nota"), 1);
}

INSTANCIA_DIALETOS(Atualizacao);
} // namespace
