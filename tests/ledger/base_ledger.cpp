#include "ledger/base_ledger.h"

#include "app/globais.h"
#include "db/executa_sql.h"
#include "ledger/vencimento.h"

#include <QSqlQuery>

void BaseLedgerTeste::SetUp() {
    BaseCompletaTeste::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    // Enquanto a criação da base não traz as tabelas, cria aqui as que o razão usa.
    RecordSet rs;
    if (f_abre_consulta("select count(*) from tb_feriado", {}, rs) != "sim") {
        sql("create table tb01_empresa (tb01_codigo smallint not null, tb01_nome varchar(50) null, "
            "tb01_endereco varchar(60) null, tb01_cep varchar(10) null, tb01_bairro varchar(60) null, "
            "tb01_municipio varchar(30) null, tb01_estado varchar(30) null, tb01_cnpj varchar(20) null, "
            "tb01_inscricao varchar(20) null, tb01_homepage varchar(25) null, tb01_logo varchar(100) null, "
            "tb01_navegador varchar(100) null, tb01_panofundo varchar(100) null, tb01_ativo varchar(3) null, "
            "tb01_fantasia varchar(50) null)");
        sql("create table tb03_conta (tb01_codigo smallint not null, tb03_codigo smallint not null, "
            "tb03_nome varchar(20) null, tb03_ativo varchar(3) null, constraint ch_tb03_conta primary key (tb03_codigo))");
        sql("create table tb04_gconta (tb01_codigo smallint not null, tb04_nome varchar(20) null, "
            "tb03_codigo smallint not null)");
        sql("create table tb_feriado (tb_empresa_codigo smallint not null, tb_feriado_tipo varchar(2) not null, "
            "tb_filial_fucionario_codigo float not null, tb_feriado_dia date not null, "
            "tb_feriado_observacao varchar(30) null, constraint ch_feriado primary key (tb_empresa_codigo, "
            "tb_feriado_tipo, tb_filial_fucionario_codigo, tb_feriado_dia))");
        sql("create table tb_empresa (tb_empresa_codigo smallint not null, tb_empresa_tipo varchar(1) not null, "
            "tb_empresa_nome varchar(50), tb_empresa_logo varchar(100), tb_empresa_endereco varchar(60), "
            "tb_empresa_ativo varchar(3), tb_empresa_duplicata varchar(20), "
            "primary key (tb_empresa_codigo, tb_empresa_tipo))");
        sql("create table tb_parametro (tb_ccustog_nome varchar(20) not null, tb_parametro_nome varchar(30) not null, "
            "tb_parametro_tipo smallint not null, tb_parametro_seq smallint not null, "
            "tb_parametro_opcao varchar(100) not null, tb_parametro_ativo varchar(3) null, "
            "constraint ch_parametro primary key (tb_ccustog_nome, tb_parametro_nome, tb_parametro_tipo, "
            "tb_parametro_seq))");
        sql("insert into tb01_empresa (tb01_codigo, tb01_nome, tb01_ativo) values (1, 'Empresa', '1')");
        sql("insert into tb_empresa (tb_empresa_codigo, tb_empresa_tipo, tb_empresa_nome, tb_empresa_ativo) "
            "values (1, 'e', 'Empresa', '1')");
    } else {
        // A base nova dá à empresa 1 o nome da configuração; aqui ela se chama "Empresa".
        sql("update tb01_empresa set tb01_nome = 'Empresa' where tb01_codigo = 1");
        sql("update tb_empresa set tb_empresa_nome = 'Empresa' where tb_empresa_codigo = 1");
    }
    g_usuario = "ana";
    invalida_feriados();
}

void BaseLedgerTeste::feriado(int empresa, int filial, const QDate& dia, const QString& obs) {
    RecordSet rs;
    ASSERT_EQ(f_abre_consulta("insert into tb_feriado values (?, 'fi', ?, ?, ?)", {empresa, filial, dia, obs}, rs),
              "sim");
}

void BaseLedgerTeste::tb_empresa(int codigo, const QString& tipo, const QString& nome, const QString& ativo) {
    RecordSet rs;
    ASSERT_EQ(f_abre_consulta("insert into tb_empresa (tb_empresa_codigo, tb_empresa_tipo, tb_empresa_nome, "
                              "tb_empresa_ativo) values (?, ?, ?, ?)",
                              {codigo, tipo, nome, ativo}, rs),
              "sim");
}

int BaseLedgerTeste::conta(const QString& sql, const QVariantList& valores) {
    RecordSet rs;
    EXPECT_EQ(f_abre_consulta(sql, valores, rs), "sim") << sql.toStdString();
    return static_cast<int>(rs.numero(0));
}
