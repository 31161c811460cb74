// Unidades federativas: linhas iniciais, tela FINEstado (carregar, salvar, excluir marcados),
// refazer a partir dos clientes e trocar unidade ou município em todo o cadastro.
#include "base/globais.h"
#include "customers/telas/FINEstado.h"
#include "customers/base_clientes.h"
#include "customers/estado_dados.h"
#include "schema/unidades_federativas.h"
#include "db/executa_sql.h"
#include "schema/atualizacao.h"
#include "ui/consulta_hook.h"
#include "ui/tabulex.h"
#include "suporte/kit_teste.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <memory>

namespace {
class TelaEstado : public BaseClientesTeste {
  protected:
    // The screen is destroyed first, and then the lookup hook is cleared. This keeps a lambda that
    // captures test locals, such as &pedido, from outliving the test.
    void TearDown() override {
        tela_.reset();
        instala_consulta({});
        BaseClientesTeste::TearDown();
    }
    // Each call replaces tela_, which destroys any screen opened earlier in the same test.
    FINEstado& abre() {
        tela_ = std::make_unique<FINEstado>();
        return *tela_;
    }
    tabulex* grade() { return acha<tabulex>(*tela_, "tabulex1"); }
    QComboBox* unidade() { return acha<QComboBox>(*tela_, "cbo_tb11_estado"); }
    void clica(const QString& nome) { ::clica(*tela_, nome); }
    // Typing a unit that has no rows (for example "ZZ") makes the screen report "Incluindo novo
    // Estado" and show an empty grid.
    void carrega(const QString& u) {
        unidade()->setEditText(u);
        clica("cmd_carregar");
    }
    // Municípios da grade com o primeiro cliente ("MUNICIPIO:cliente").
    QStringList na_grade() {
        QStringList r;
        // Only rows with a filled municipality are listed. A null first customer shows as empty
        // text, giving entries like "TAUBATE:".
        for (int l : grade()->linhas_preenchidas(FINEstado::COL_MUNICIPIO))
            r << grade()->texto(l, FINEstado::COL_MUNICIPIO) + ":" +
                     grade()->texto(l, FINEstado::COL_PRIMEIRO);
        return r;
    }
    // Linhas da tabela: "UF|MUNICIPIO|cliente".
    QStringList tabela() {
        // A null first customer becomes an empty string. The number goes through QString::number,
        // so a stored 3.0 reads "3".
        RecordSet rs = consulta_sql("select tb11_estado, tb11_municipio, tb11_primeiro_cliente from "
                                    "tb11_unidade_federativa order by tb11_estado, tb11_municipio");
        QStringList r;
        for (; !rs.eof(); rs.move_next())
            r << rs.texto(0) + "|" + rs.texto(1) + "|" +
                     (rs.nulo(2) ? QString() : QString::number(rs.numero(2)));
        return r;
    }
    void linha(const QString& uf, const QString& municipio, const QVariant& primeiro = QVariant()) {
        // When primeiro is omitted, a null double QVariant is bound, to match the float column.
        comando_sql(
            "insert into tb11_unidade_federativa (tb11_estado, tb11_municipio, tb11_primeiro_cliente) "
            "values (?, ?, ?)",
            {uf, municipio, primeiro.isValid() ? primeiro : QVariant(QMetaType::fromType<double>())});
    }
    // Returns "" when no row matches or the code is null, as the LUGAR NENHUM case expects.
    QString codigo(const QString& uf, const QString& municipio) {
        return texto_sql("select tb11_codigo_ibge from tb11_unidade_federativa where tb11_estado = ? and "
                         "tb11_municipio = ?",
                         {uf, municipio});
    }
    std::unique_ptr<FINEstado> tela_;
};

// Total de municípios da lista do IBGE embutida no programa.
constexpr int MUNICIPIOS_IBGE = 5571;

// A fresh base holds the whole list, with codes set and no first customer set. The screen opens on
// "AC", the first unit in the combo, and shows its 22 municipalities without any dialog.
TEST_P(TelaEstado, BaseNovaTrazTodosOsMunicipiosComOCodigoDoIbge) {
    EXPECT_EQ(conta_sql("select count(*) from tb11_unidade_federativa"), MUNICIPIOS_IBGE);
    EXPECT_EQ(conta_sql("select count(distinct tb11_estado) from tb11_unidade_federativa"), 27);
    EXPECT_EQ(conta_sql("select count(*) from tb11_unidade_federativa where tb11_estado = 'SP'"), 645);
    EXPECT_EQ(conta_sql("select count(*) from tb11_unidade_federativa where tb11_estado = 'MG'"), 853);
    // Códigos publicados pelo IBGE (7 dígitos, com o verificador).
    EXPECT_EQ(codigo("SP", "SÃO PAULO"), "3550308");
    EXPECT_EQ(codigo("RS", "PORTO ALEGRE"), "4314902");
    EXPECT_EQ(codigo("DF", "BRASÍLIA"), "5300108");
    EXPECT_EQ(codigo("MT", "VILA BELA DA SANTÍSSIMA TRINDADE"), "5105507");
    EXPECT_EQ(conta_sql("select count(*) from tb11_unidade_federativa where tb11_codigo_ibge is null"), 0);
    EXPECT_EQ(
        conta_sql("select count(*) from tb11_unidade_federativa where tb11_primeiro_cliente is not null"), 0);
    abre();
    EXPECT_EQ(unidade()->count(), 27);
    EXPECT_EQ(unidade()->currentText(), "AC");
    EXPECT_EQ(na_grade().size(), 22);
    EXPECT_EQ(na_grade().value(0), "ACRELÂNDIA:");
    EXPECT_TRUE(dialogo_->textos().isEmpty());
}

// Only numbered rows are compared after the rebuild. SAO PAULO is used by customers 1 and 2 and
// keeps 1. Customer 3 yields one row in SP and one in RJ. Customer 5 appears only through UBERABA.
// No numbered row from customer 4 is expected.
TEST_P(TelaEstado, RefazAPartirDosClientes) {
    cliente(1, "UM",
            {{"tb_cliente_estado", "SP"},
             {"tb_cliente_municipio", "SAO PAULO"},
             {"tb_cliente_estado_nf", "SP"},
             {"tb_cliente_municipio_nf", "SAO PAULO"}});
    cliente(2, "DOIS", {{"tb_cliente_estado", "SP"}, {"tb_cliente_municipio", "SAO PAULO"}});
    // Endereço da nota em outra unidade: duas linhas.
    cliente(3, "TRES",
            {{"tb_cliente_estado", "SP"},
             {"tb_cliente_municipio", "CAMPINAS"},
             {"tb_cliente_estado_nf", "RJ"},
             {"tb_cliente_municipio_nf", "NITEROI"}});
    cliente(4, "QUATRO",
            {{"tb_cliente_estado", ""}, {"tb_cliente_estado_nf", "MG"}, {"tb_cliente_municipio_nf", "UBA"}});
    cliente(5, "CINCO",
            {{"tb_cliente_estado", "MG"},
             {"tb_cliente_municipio", "UBERABA"},
             {"tb_cliente_estado_nf", ""},
             {"tb_cliente_municipio_nf", "X"}});
    abre();
    carrega("SP");
    // This row is inserted after the screen loaded, with customer 9. No customer uses it, so the
    // rebuild removes it.
    linha("SP", "VILA DO CLIENTE ANTIGO", 9);
    // After the rebuild the screen stays on SP and reloads its grid. The grid shows the unaccented
    // name from the customers alongside the listed accented one.
    clica("cmd_atualizar");
    // Os municípios do IBGE ficam (com o primeiro cliente quando há); os nomes de fora da lista
    // vêm dos clientes e a linha que nenhum cliente usa sai.
    EXPECT_EQ(tabela().filter(QRegularExpression("\\|\\d+$")),
              QStringList({"MG|UBERABA|5", "RJ|NITEROI|3", "SP|CAMPINAS|3", "SP|SAO PAULO|1"}));
    EXPECT_EQ(conta_sql("select count(*) from tb11_unidade_federativa"), MUNICIPIOS_IBGE + 2);
    EXPECT_EQ(codigo("SP", "CAMPINAS"), "3509502");
    EXPECT_EQ(unidade()->currentText(), "SP");
    EXPECT_TRUE(na_grade().contains("CAMPINAS:3"));
    EXPECT_TRUE(na_grade().contains("SAO PAULO:1"));
    EXPECT_TRUE(na_grade().contains("SÃO PAULO:"));
    EXPECT_FALSE(na_grade().contains("VILA DO CLIENTE ANTIGO:9"));
}

// Row fixedrows()+1 is the second data row, SANTOS. Saving deletes it, inserts the typed name with
// a null first customer, and keeps CAMPINAS with 3. The total is the list plus the three XX rows.
TEST_P(TelaEstado, SalvarApagaALinhaTiradaEIncluiANova) {
    linha("XX", "CAMPINAS", 3);
    linha("XX", "SANTOS", 4);
    linha("XX", "TAUBATE");
    abre();
    carrega("XX");
    ASSERT_EQ(na_grade(), QStringList({"CAMPINAS:3", "SANTOS:4", "TAUBATE:"}));
    grade()->remove_linha(grade()->fixedrows() + 1);
    // The free row is the one just after the filled rows, counting the fixed header rows.
    const int livre = grade()->linhas_preenchidas(FINEstado::COL_MUNICIPIO).size() + grade()->fixedrows();
    grade()->define_texto(livre, FINEstado::COL_MUNICIPIO, "SANTA BARBARA D'OESTE");
    clica("cmd_salvar");
    EXPECT_EQ(tabela().filter("XX|"),
              QStringList({"XX|CAMPINAS|3", "XX|SANTA BARBARA D'OESTE|", "XX|TAUBATE|"}));
    EXPECT_EQ(conta_sql("select count(*) from tb11_unidade_federativa"), MUNICIPIOS_IBGE + 3);
}

TEST_P(TelaEstado, GradeCresceAoPreencherAUltimaLinha) {
    abre();
    carrega("XX");
    const int linhas = grade()->rowCount();
    // Writing into the last row makes the grid append one blank row.
    grade()->define_texto(linhas - 1, FINEstado::COL_MUNICIPIO, "NOVA");
    EXPECT_EQ(grade()->rowCount(), linhas + 1);
}

TEST_P(TelaEstado, ExcluiOsMarcados) {
    linha("XX", "CAMPINAS");
    linha("XX", "SÃO PAULO");
    abre();
    carrega("XX");
    auto* chk = acha<QCheckBox>(*tela_, "chk_excluir_selecionados");
    // With nothing marked, checking the box shows a message and unchecks it.
    chk->setChecked(true);
    EXPECT_EQ(dialogo_->ultimo_texto(), "Não encontrada nenhuma linha selecionada!");
    EXPECT_FALSE(chk->isChecked());
    // Once the first data row is marked, checking the box deletes that row from the table and the
    // grid right away, with no dialog.
    grade()->define_texto(grade()->fixedrows(), FINEstado::COL_SELECIONAR, "1");
    dialogo_->limpa();
    chk->setChecked(true);
    EXPECT_EQ(tabela().filter("XX|"), QStringList{"XX|SÃO PAULO|"});
    EXPECT_EQ(na_grade(), QStringList{"SÃO PAULO:"});
    EXPECT_TRUE(dialogo_->textos().isEmpty());
}

// The municipality rename reaches both customer address columns and the rows of every unit. That
// leaves three SÃO PAULO rows: the listed SP one and the two renamed from SAO PAULO.
TEST_P(TelaEstado, TrocaMunicipioEEstadoEmTodoOCadastro) {
    linha("SP", "SAO PAULO", 1);
    linha("XX", "SAO PAULO", 2);
    cliente(1, "UM",
            {{"tb_cliente_estado", "SP"},
             {"tb_cliente_municipio", "SAO PAULO"},
             {"tb_cliente_estado_nf", "XX"},
             {"tb_cliente_municipio_nf", "SAO PAULO"}});
    cliente(2, "DOIS", {{"tb_cliente_estado", "XX"}, {"tb_cliente_municipio", "SAO PAULO"}});
    abre();
    auto* frame = acha<QWidget>(*tela_, "fra_trocar_estado");
    // The rename frame starts hidden, cmd_trocar_estado shows it, and running the rename hides it
    // again.
    EXPECT_TRUE(frame->isHidden());
    clica("cmd_trocar_estado");
    EXPECT_FALSE(frame->isHidden());
    acha<QLineEdit>(*tela_, "txt_troca_municipio_atual")->setText("SAO PAULO");
    acha<QLineEdit>(*tela_, "txt_troca_municipio_novo")->setText("SÃO PAULO");
    clica("cmd_trocar_estado_exc");
    EXPECT_TRUE(frame->isHidden());
    EXPECT_EQ(conta_sql("select count(*) from tb_cliente where tb_cliente_municipio = 'SÃO PAULO'"), 2);
    EXPECT_EQ(conta_sql("select count(*) from tb_cliente where tb_cliente_municipio_nf = 'SÃO PAULO'"), 1);
    EXPECT_EQ(conta_sql("select count(*) from tb11_unidade_federativa where tb11_municipio = 'SAO PAULO'"),
              0);
    EXPECT_EQ(conta_sql("select count(*) from tb11_unidade_federativa where tb11_municipio = 'SÃO PAULO'"),
              3);

    // Unidade trocada nos dois endereços e na tabela; nomes com apóstrofo e cortados em 30.
    clica("cmd_trocar_estado");
    // Swapping unit XX for D'OESTE covers a name with an apostrophe. It affects one main address,
    // one invoice address and one table row.
    acha<QLineEdit>(*tela_, "txt_troca_estado_atual")->setText("XX");
    acha<QLineEdit>(*tela_, "txt_troca_estado_novo")->setText("D'OESTE");
    clica("cmd_trocar_estado_exc");
    EXPECT_EQ(conta_sql("select count(*) from tb_cliente where tb_cliente_estado = ?", {"D'OESTE"}), 1);
    EXPECT_EQ(conta_sql("select count(*) from tb_cliente where tb_cliente_estado_nf = ?", {"D'OESTE"}), 1);
    EXPECT_EQ(conta_sql("select count(*) from tb11_unidade_federativa where tb11_estado = ?", {"D'OESTE"}),
              1);
    // A direct call with empty unit arguments renames only the municipality and returns "". The
    // 40-character name is stored cut to 30 characters in both customers.
    EXPECT_EQ(troca_unidade_municipio({}, {}, "SÃO PAULO", QString(40, 'A'), "t"), "");
    EXPECT_EQ(conta_sql("select count(*) from tb_cliente where tb_cliente_municipio = ?", {QString(30, 'A')}),
              2);
}

TEST_P(TelaEstado, UnidadeNovaEConsultaCortadaNoTab) {
    abre();
    carrega("ZZ");
    EXPECT_EQ(dialogo_->ultimo_texto(), "Incluindo novo Estado : ZZ");
    EXPECT_TRUE(na_grade().isEmpty());
    QString pedido;
    // The hook replaces the lookup dialog. It records the request and answers with a unit and a
    // name separated by a tab.
    instala_consulta([&pedido](const QString& p) {
        pedido = p;
        return QStringLiteral("RJ\tRIO DE JANEIRO");
    });
    // The request carries "estado|" plus the typed unit. Only the text before the tab reaches the
    // combo, and the grid then loads RJ's 92 municipalities.
    clica("cmd_con_estado");
    EXPECT_EQ(pedido, "estado|ZZ");
    EXPECT_EQ(unidade()->currentText(), "RJ");
    EXPECT_EQ(na_grade().size(), 92);
    EXPECT_TRUE(na_grade().contains("RIO DE JANEIRO:"));
}

TEST_P(TelaEstado, AtualizacaoQueCriaATabelaTrazOsMunicipios) {
    // The table is dropped and the stored parameter is set back to '24', so that
    // executa_atualizacao runs the creation step again.
    sql("drop table tb11_unidade_federativa");
    sql("update tb_parametro set tb_parametro_opcao = '24' where tb_ccustog_nome = '_parm' and "
        "tb_parametro_nome = '_configuracoes' and tb_parametro_tipo = 0 and tb_parametro_seq = 7");
    ASSERT_TRUE(executa_atualizacao());
    EXPECT_EQ(conta_sql("select count(*) from tb11_unidade_federativa"), MUNICIPIOS_IBGE);
    EXPECT_EQ(codigo("RJ", "RIO DE JANEIRO"), "3304557");
    // Com a tabela já existente o passo não roda de novo.
    sql("update tb_parametro set tb_parametro_opcao = '24' where tb_ccustog_nome = '_parm' and "
        "tb_parametro_nome = '_configuracoes' and tb_parametro_tipo = 0 and tb_parametro_seq = 7");
    // On the second run the table already exists, so the list is not inserted twice.
    ASSERT_TRUE(executa_atualizacao());
    EXPECT_EQ(conta_sql("select count(*) from tb11_unidade_federativa"), MUNICIPIOS_IBGE);
}

TEST_P(TelaEstado, BaseAntigaSoComAsCapitaisRecebeAListaEOsCodigos) {
    // Tabela no desenho antigo (sem o código), com as capitais, um nome sem acento e um de fora.
    sql("drop table tb11_unidade_federativa");
    // This is the old table design: no code column and 30-character columns.
    sql("create table tb11_unidade_federativa (tb11_estado varchar(30), tb11_municipio varchar(30), "
        "tb11_primeiro_cliente float)");
    linha("SP", "SAO PAULO", 1);
    linha("RS", "PORTO ALEGRE");
    linha("XX", "LUGAR NENHUM", 2);
    // The update keeps the stored unaccented SAO PAULO, attaching the code to it without adding a
    // second SÃO PAULO. It keeps PORTO ALEGRE once and leaves the row outside the list with no
    // code. The total is the list plus one.
    ASSERT_TRUE(executa_atualizacao());
    EXPECT_EQ(conta_sql("select count(*) from tb11_unidade_federativa"), MUNICIPIOS_IBGE + 1);
    // O nome gravado fica, com o código: nada de "SÃO PAULO" em dobro.
    EXPECT_EQ(codigo("SP", "SAO PAULO"), "3550308");
    EXPECT_EQ(conta_sql("select count(*) from tb11_unidade_federativa where tb11_codigo_ibge = '3550308'"),
              1);
    EXPECT_EQ(conta_sql("select count(*) from tb11_unidade_federativa where tb11_municipio = 'PORTO ALEGRE'"),
              1);
    EXPECT_EQ(codigo("XX", "LUGAR NENHUM"), "");
    EXPECT_EQ(codigo("SP", "SÃO JOSÉ DO RIO PRETO"), "3549805");
    // Nome com mais de 30 letras: a coluna cresceu (o PostgreSQL recusaria).
    EXPECT_EQ(codigo("MT", "VILA BELA DA SANTÍSSIMA TRINDADE"), "5105507");
    // Uma segunda abertura não repete o passo.
    ASSERT_TRUE(executa_atualizacao());
    EXPECT_EQ(conta_sql("select count(*) from tb11_unidade_federativa"), MUNICIPIOS_IBGE + 1);
}

// The test checks that codes are seven characters and all different, that names are uppercase, and
// that units come in sorted blocks. siglas records each unit when its block starts, so getting 27
// entries in sorted order means each unit forms a single block.
TEST(MunicipiosIbge, ListaPorUnidadeComOCodigoDaUnidade) {
    const QVector<MunicipioIbge>& m = f_municipios_ibge();
    ASSERT_EQ(m.size(), MUNICIPIOS_IBGE);
    // O código começa pelo da unidade (35 é SP, 43 é RS), tem 7 dígitos e não se repete.
    const QHash<QString, QString> uf{{"SP", "35"}, {"RS", "43"}, {"AC", "12"}, {"DF", "53"}};
    QSet<QString> codigos;
    QStringList siglas;
    for (const MunicipioIbge& x : m) {
        EXPECT_EQ(x.codigo.size(), 7) << x.municipio.toStdString();
        if (uf.contains(x.estado))
            EXPECT_TRUE(x.codigo.startsWith(uf.value(x.estado))) << x.codigo.toStdString();
        EXPECT_EQ(x.municipio, x.municipio.toUpper());
        codigos.insert(x.codigo);
        if (siglas.isEmpty() || siglas.last() != x.estado) siglas << x.estado;
    }
    EXPECT_EQ(codigos.size(), m.size());
    // Em ordem de sigla: cada unidade aparece num bloco só.
    EXPECT_EQ(siglas.size(), 27);
    QStringList ordenadas = siglas;
    ordenadas.sort();
    EXPECT_EQ(ordenadas, siglas);
    // f_unidade_da_consulta takes the text before the tab, or the whole text when there is no tab.
    EXPECT_EQ(f_unidade_da_consulta("SP\tSÃO PAULO"), "SP");
    EXPECT_EQ(f_unidade_da_consulta("SP"), "SP");
}

INSTANCIA_DIALETOS(TelaEstado);
} // namespace
