/*
 * Tests for the company registration screen, the "about" screen and the screen registry, plus the
 * mask helpers those screens use to show and store CEP, CNPJ/CPF, state registration, active flag
 * and version text. Screen tests find widgets by object name, set their text, click buttons and
 * then check the database through `consulta_sql`/`conta_sql` and the dialogs recorded in
 * `dialogo_`. The `TelaEmpresa` fixture swaps the menu background and modal query hooks for
 * lambdas that record each call, so tests see which background was applied and which query was
 * opened. Every fixture runs once per SQL dialect.
 */
#include "base/globais.h"
#include "base/lancador.h"
#include "app/registro_telas.h"
#include "db/executa_sql.h"
#include "ledger/telas/FINContaCadEmpresa.h"
#include "ledger/telas/QXFEmpresaDefine.h"
#include "ledger/base_ledger.h"
#include "ledger/empresa_dados.h"
#include "ui/consulta_hook.h"
#include "ui/fundo_menu.h"
#include "ui/telas.h"
#include "suporte/kit_teste.h"

#include <QTest>
#include <QFile>
#include <QDir>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {
// Round trip of the masks: "12345678901234" shows as CNPJ "12.345.678/9012-34", eleven digits take
// the CPF mask, nine digits stay bare as CNPJ but show as "1.234.567-89" as state registration,
// and empty stays empty.
TEST(EmpresaFormatos, MostraEGravaCepCnpjEInscricao) {
    struct Caso {
        const char* gravado;
        const char* cnpj;
        const char* inscricao;
    } casos[] = {
        {"12345678901234", "12.345.678/9012-34", "123.456.789.012-34"},
        {"12345678901", "123.456.789-01", "123.456.789-01"},
        {"123456789", "123456789", "1.234.567-89"},
        {"110042490114", "110042490114", "110.042.490.114"}, // inscrição de São Paulo
        {"", "", ""},
    };
    // For each case both display masks are checked, and `f_grava_cnpj` must turn either masked
    // form back into exactly the stored text, so the masks may only add punctuation.
    for (const Caso& c : casos) {
        const QString g = QString::fromLatin1(c.gravado);
        EXPECT_EQ(f_mostra_cnpj(g), c.cnpj) << c.gravado;
        EXPECT_EQ(f_mostra_inscricao(g), c.inscricao) << c.gravado;
        EXPECT_EQ(f_grava_cnpj(f_mostra_cnpj(g)), g);
        EXPECT_EQ(f_grava_cnpj(f_mostra_inscricao(g)), g);
    }
    // The CEP mask puts a hyphen after the fifth digit, and storing removes it again.
    EXPECT_EQ(f_mostra_cep("12345678"), "12345-678");
    EXPECT_EQ(f_mostra_cep(""), "");
    EXPECT_EQ(f_grava_cep("12345-678"), "12345678");
    // Empty or "1" shows "sim"; any other value, such as "0" or "x", shows "nao".
    EXPECT_EQ(f_mostra_ativo(""), "sim");
    EXPECT_EQ(f_mostra_ativo("1"), "sim");
    EXPECT_EQ(f_mostra_ativo("0"), "nao");
    EXPECT_EQ(f_mostra_ativo("x"), "nao");
    // The third version component is padded to three digits: "5" becomes "005".
    EXPECT_EQ(f_texto_versao("1.2.5"), QString::fromUtf8("versão : 1.2.005"));
}

// Fixture for the company screen; `fundos_` collects background paths, `pedidos_` collects query
// names, and `resposta_` is what the fake query returns.
class TelaEmpresa : public BaseLedgerTeste {
  protected:
    void SetUp() override {
        BaseLedgerTeste::SetUp();
        // When base setup failed or skipped, the hooks are not installed; TearDown still resets
        // them to empty.
        if (HasFatalFailure() || IsSkipped()) return;
        instala_fundo_menu([this](const QString& c) { fundos_ << c; });
        // The query hook records the requested query and returns `resposta_`, which tests set
        // before clicking to play the user's choice; an empty answer acts as a cancel.
        instala_consulta_modal([this](const QString& p) {
            pedidos_ << p;
            return resposta_;
        });
    }
    void TearDown() override {
        // Hooks are cleared before base teardown so no lambda that captured `this` outlives the
        // fixture.
        instala_fundo_menu({});
        instala_consulta_modal({});
        BaseLedgerTeste::TearDown();
    }
    QLineEdit* caixa(QWidget& t, const QString& nome) { return acha<QLineEdit>(t, nome); }
    // Writes a real 16x16 blue image into the test folder and returns its path, so screens have a
    // file they can load.
    QString figura(const QString& nome) {
        QImage img(16, 16, QImage::Format_RGB32);
        img.fill(Qt::blue);
        const QString c = pasta() + nome;
        img.save(c);
        return c;
    }
    // Reads one column of one company with a bound code; `col` is pasted into the SQL text, so
    // pass only column names. Returns the text of the first field.
    QString coluna(const QString& col, int codigo) {
        RecordSet rs = consulta_sql("select " + col + " from tb01_empresa where tb01_codigo = ?", {codigo});
        return rs.texto(0);
    }
    QStringList fundos_, pedidos_;
    QString resposta_;
};

// With session company "1" the screen opens with that code filled in, but save, delete and the
// data group stay disabled until a load; the active combo is fixed to two options and starts on
// "sim".
TEST_P(TelaEmpresa, AberturaComCodigoDaEmpresaEmUsoEBotoesDesabilitados) {
    sessao().empresa = "1";
    FINContaCadEmpresa t;
    EXPECT_EQ(t.windowTitle(), "Cadastro de Empresa");
    EXPECT_EQ(caixa(t, "txt_tb01_codigo")->text(), "1");
    EXPECT_FALSE(acha<QPushButton>(t, "cmd_salvar")->isEnabled());
    EXPECT_FALSE(acha<QPushButton>(t, "cmd_excluir")->isEnabled());
    EXPECT_FALSE(acha<QGroupBox>(t, "fra_dados")->isEnabled());
    auto* ativo = acha<QComboBox>(t, "cbo_ativa");
    EXPECT_EQ(ativo->currentText(), "sim");
    EXPECT_EQ(ativo->count(), 2);
    EXPECT_FALSE(ativo->isEditable());
}

// Full cycle for unknown code 7: load reports a new company and enables save, and save stores
// values without masks and mirrors the row into `tb_empresa`.
TEST_P(TelaEmpresa, EmpresaNovaSalvaERecarregaComMascaras) {
    g_sair_botao = true;
    FINContaCadEmpresa t;
    caixa(t, "txt_tb01_codigo")->setText("7");
    clica(t, "cmd_carregar");
    EXPECT_EQ(dialogo_->status[1], "Empresa nova !");
    EXPECT_TRUE(acha<QPushButton>(t, "cmd_salvar")->isEnabled());
    EXPECT_EQ(caixa(t, "txt_tb01_nome")->text(), "");
    // A name with a comma and quotes checks that typed values reach the database unchanged.
    caixa(t, "txt_tb01_nome")->setText("Alfa, Serviços 'Ltda'");
    caixa(t, "txt_tb01_fantasia")->setText("Alfa");
    caixa(t, "txt_tb01_endereco")->setText("Rua A, 10");
    caixa(t, "txt_tb01_cep")->setText("12345-678");
    caixa(t, "txt_tb01_cnpj")->setText("11.222.333/0001-81");
    caixa(t, "txt_tb01_inscricao")->setText("1.234.567-89");
    caixa(t, "txt_tb01_homepage")->setText("www.alfa.com.br");
    acha<QComboBox>(t, "cbo_ativa")->setCurrentText("nao");
    clica(t, "cmd_salvar");
    // Os textos ficam como digitados (vírgula e aspas inclusive).
    EXPECT_EQ(coluna("tb01_nome", 7), QString::fromUtf8("Alfa, Serviços 'Ltda'"));
    EXPECT_EQ(coluna("tb01_endereco", 7), "Rua A, 10");
    // "12345-678" is stored as "12345678", the CNPJ as its 14 digits, and "nao" as "0".
    EXPECT_EQ(coluna("tb01_cep", 7), "12345678");
    EXPECT_EQ(coluna("tb01_cnpj", 7), "11222333000181");
    EXPECT_EQ(coluna("tb01_inscricao", 7), "123456789");
    EXPECT_EQ(coluna("tb01_ativo", 7), "0");
    // tb_empresa acompanha o cadastro.
    EXPECT_EQ(
        conta_sql("select count(*) from tb_empresa where tb_empresa_codigo = 7 and tb_empresa_tipo = 'e' and "
                  "tb_empresa_nome = ? and tb_empresa_ativo = '0' and tb_empresa_endereco = 'Rua A, 10'",
                  {QString::fromUtf8("Alfa, Serviços 'Ltda'")}),
        1);
    // Código lembrado no slot 0 do usuário.
    EXPECT_EQ(
        conta_sql(
            "select count(*) from tb_parametro where tb_ccustog_nome = '_parm' and tb_parametro_nome = 'ana' "
            "and tb_parametro_tipo = 0 and tb_parametro_seq = 0 and tb_parametro_opcao = '7'"),
        1);

    // A fresh screen reloading code 7 must put the masks back on the stored digits.
    FINContaCadEmpresa t2;
    caixa(t2, "txt_tb01_codigo")->setText("7");
    clica(t2, "cmd_carregar");
    EXPECT_EQ(caixa(t2, "txt_tb01_cep")->text(), "12345-678");
    EXPECT_EQ(caixa(t2, "txt_tb01_cnpj")->text(), "11.222.333/0001-81");
    EXPECT_EQ(caixa(t2, "txt_tb01_inscricao")->text(), "1.234.567-89");
    EXPECT_EQ(caixa(t2, "txt_tb01_homepage")->text(), "www.alfa.com.br");
    EXPECT_EQ(acha<QComboBox>(t2, "cbo_ativa")->currentText(), "nao");
    // Salvar de novo altera a mesma linha.
    caixa(t2, "txt_tb01_cnpj")->setText("529.982.247-25");
    clica(t2, "cmd_salvar");
    EXPECT_EQ(conta_sql("select count(*) from tb01_empresa where tb01_codigo = 7"), 1);
    EXPECT_EQ(coluna("tb01_cnpj", 7), "52998224725");
    EXPECT_EQ(conta_sql("select count(*) from tb_empresa where tb_empresa_codigo = 7"), 1);
}

// NFS-e fields: combo indexes are stored as numbers ("3", "6") and codes are stored as typed,
// leading zeros included ("010101", "001").
TEST_P(TelaEmpresa, DadosDaNfseSalvamERecarregamECodigoErradoNaoGrava) {
    g_sair_botao = true;
    FINContaCadEmpresa t;
    caixa(t, "txt_tb01_codigo")->setText("1");
    clica(t, "cmd_carregar");
    caixa(t, "txt_tb01_insc_municipal")->setText("12345");
    acha<QComboBox>(t, "cbo_tb01_simples")->setCurrentIndex(3);
    acha<QComboBox>(t, "cbo_tb01_reg_especial")->setCurrentIndex(6);
    caixa(t, "txt_tb01_codigo_ibge")->setText("3509502");
    caixa(t, "txt_tb01_serie_dps")->setText("2");
    caixa(t, "txt_tb01_ctribnac")->setText("010101");
    caixa(t, "txt_tb01_ctribmun")->setText("001");
    caixa(t, "txt_tb01_cnbs")->setText("115022000");
    clica(t, "cmd_salvar");
    const struct {
        const char* coluna;
        const char* valor;
    } gravados[] = {{"tb01_insc_municipal", "12345"}, {"tb01_simples", "3"},     {"tb01_reg_especial", "6"},
                    {"tb01_codigo_ibge", "3509502"},  {"tb01_serie_dps", "2"},   {"tb01_ctribnac", "010101"},
                    {"tb01_ctribmun", "001"},         {"tb01_cnbs", "115022000"}};
    for (const auto& g : gravados)
        EXPECT_EQ(coluna(g.coluna, 1), g.valor) << g.coluna;

    FINContaCadEmpresa t2;
    caixa(t2, "txt_tb01_codigo")->setText("1");
    clica(t2, "cmd_carregar");
    // Reloading must select the combos by the stored index.
    EXPECT_EQ(acha<QComboBox>(t2, "cbo_tb01_simples")->currentIndex(), 3);
    EXPECT_EQ(acha<QComboBox>(t2, "cbo_tb01_reg_especial")->currentIndex(), 6);
    EXPECT_EQ(caixa(t2, "txt_tb01_cnbs")->text(), "115022000");
    // Código de serviço com cinco dígitos: a caixa de erro, e nada muda.
    caixa(t2, "txt_tb01_ctribnac")->setText("01010");
    caixa(t2, "txt_tb01_nome")->setText("Outro nome");
    // Recorded dialogs are cleared so the single expected call belongs to this save.
    dialogo_->limpa();
    clica(t2, "cmd_salvar");
    ASSERT_EQ(dialogo_->chamadas.size(), 1);
    EXPECT_EQ(dialogo_->chamadas[0].icone, Icone::Erro);
    EXPECT_TRUE(dialogo_->ultimo_texto().contains("6 dígitos"));
    // Neither the bad code nor the new name was written, so validation runs before any column is
    // stored.
    EXPECT_EQ(coluna("tb01_ctribnac", 1), "010101");
    EXPECT_NE(coluna("tb01_nome", 1), "Outro nome");
}

// Each case is a message and a stored value; an empty message means the save went through.
TEST_P(TelaEmpresa, CnpjCriticadoComoNoClienteEAlfanumericoAceito) {
    g_sair_botao = true;
    const struct {
        const char* digitado;
        const char* mensagem; // "" gravado
        const char* gravado;
    } casos[] = {
        {"11222333000199", "O dígito verificador do CNPJ da empresa não confere: confira o número digitado",
         ""},
        {"529.982.247-15", "O dígito verificador do CPF da empresa não confere: confira o número digitado",
         ""},
        {"1122233300",
         "Digite o CNPJ da empresa corretamente (14 posições: 12 letras ou números e 2 dígitos)", ""},
        {"12.abc.345/01de-35", "", "12ABC34501DE35"},
    };
    for (const auto& c : casos) {
        // Row 8 is deleted first so every case starts as a new company.
        sql("delete from tb01_empresa where tb01_codigo = 8");
        dialogo_->limpa();
        FINContaCadEmpresa t;
        caixa(t, "txt_tb01_codigo")->setText("8");
        clica(t, "cmd_carregar");
        caixa(t, "txt_tb01_nome")->setText("Gama");
        caixa(t, "txt_tb01_cnpj")->setText(c.digitado);
        // Cleared again after loading so only messages raised by the save are compared.
        dialogo_->limpa();
        clica(t, "cmd_salvar");
        // `value(0)` gives an empty string when no dialog appeared, which matches the cases that
        // save.
        EXPECT_EQ(dialogo_->textos().value(0), QString::fromUtf8(c.mensagem)) << c.digitado;
        EXPECT_EQ(coluna("tb01_cnpj", 8), c.gravado) << c.digitado;
    }
    FINContaCadEmpresa t;
    caixa(t, "txt_tb01_codigo")->setText("8");
    clica(t, "cmd_carregar");
    // The alphanumeric CNPJ "12.abc.345/01de-35" was stored uppercased without punctuation and
    // comes back with the mask: "12.ABC.345/01DE-35".
    EXPECT_EQ(caixa(t, "txt_tb01_cnpj")->text(), "12.ABC.345/01DE-35");
}

TEST_P(TelaEmpresa, CarregarEmpresaSemCnpjDepoisDeUmaComCnpjLimpaACaixa) {
    // Company 1 gets a CNPJ and a null active flag; company 2 has no CNPJ.
    sql("update tb01_empresa set tb01_cnpj = '12345678000190', tb01_ativo = null where tb01_codigo = 1");
    sql("insert into tb01_empresa (tb01_codigo, tb01_nome, tb01_ativo) values (2, 'Beta', '1')");
    FINContaCadEmpresa t;
    clica(t, "cmd_carregar");
    EXPECT_EQ(caixa(t, "txt_tb01_cnpj")->text(), "12.345.678/0001-90");
    EXPECT_EQ(acha<QComboBox>(t, "cbo_ativa")->currentText(), "sim"); // nulo mostra "sim"
    digita(caixa(t, "txt_tb01_codigo"), "2");
    // Return in the code box loads like the load button; the CNPJ box must then be cleared, not
    // left with company 1's value.
    QTest::keyClick(caixa(t, "txt_tb01_codigo"), Qt::Key_Return);
    EXPECT_EQ(caixa(t, "txt_tb01_nome")->text(), "Beta");
    EXPECT_EQ(caixa(t, "txt_tb01_cnpj")->text(), "");
}

TEST_P(TelaEmpresa, CodigoInvalidoRecusado) {
    // Letters, zero and "40000" are all refused with the same message, and save stays disabled.
    for (const char* codigo : {"12a", "a1", "0", "40000"}) {
        dialogo_->limpa();
        FINContaCadEmpresa t;
        caixa(t, "txt_tb01_codigo")->setText(codigo);
        clica(t, "cmd_carregar");
        EXPECT_EQ(dialogo_->textos(),
                  QStringList{QString::fromUtf8("Digite o código da empresa corretamente")})
            << codigo;
        EXPECT_FALSE(acha<QPushButton>(t, "cmd_salvar")->isEnabled()) << codigo;
    }
    // Código trocado depois de carregar também é recusado ao salvar.
    dialogo_->limpa();
    // Changing the code to "x" after a good load is caught at save, and the table keeps its single
    // row.
    FINContaCadEmpresa t;
    clica(t, "cmd_carregar");
    caixa(t, "txt_tb01_codigo")->setText("x");
    clica(t, "cmd_salvar");
    EXPECT_EQ(dialogo_->textos(), QStringList{QString::fromUtf8("Digite o código da empresa corretamente")});
    EXPECT_EQ(conta_sql("select count(*) from tb01_empresa"), 1);
}

// An empty code opens the "empresa" query; an empty answer shows no dialog and leaves save
// disabled.
TEST_P(TelaEmpresa, CodigoVazioAbreAConsulta) {
    FINContaCadEmpresa t;
    caixa(t, "txt_tb01_codigo")->clear();
    resposta_ = "";
    clica(t, "cmd_carregar");
    EXPECT_EQ(pedidos_, QStringList{"empresa"});
    EXPECT_TRUE(dialogo_->chamadas.isEmpty());
    EXPECT_FALSE(acha<QPushButton>(t, "cmd_salvar")->isEnabled());
    // Answer "3" is put into the code box and loaded as a new company.
    resposta_ = "3";
    clica(t, "cmd_carregar");
    EXPECT_EQ(caixa(t, "txt_tb01_codigo")->text(), "3");
    EXPECT_EQ(dialogo_->status[1], "Empresa nova !");
    resposta_ = "1";
    // The query button opens the same query; answer "1" loads the fixture company, making three
    // requests in all.
    clica(t, "cmd_con_empresa");
    EXPECT_EQ(caixa(t, "txt_tb01_nome")->text(), "Empresa");
    EXPECT_EQ(pedidos_.size(), 3);
}

TEST_P(TelaEmpresa, ExcluirPerguntaEApagaTambemDeTbEmpresa) {
    g_sair_botao = false;
    FINContaCadEmpresa t;
    t.show();
    clica(t, "cmd_carregar");
    // Queued answers: the first delete gets No and keeps the row, the second gets Yes and removes
    // it from both tables.
    dialogo_->respostas << Resposta::Nao << Resposta::Sim;
    clica(t, "cmd_excluir");
    EXPECT_EQ(dialogo_->ultimo_texto(), QString::fromUtf8("ana, Confirma exclusão da empresa ? "));
    EXPECT_EQ(conta_sql("select count(*) from tb01_empresa"), 1);
    clica(t, "cmd_excluir");
    EXPECT_EQ(conta_sql("select count(*) from tb01_empresa"), 0);
    EXPECT_EQ(conta_sql("select count(*) from tb_empresa"), 0);
    // After deletion the screen stays open.
    EXPECT_TRUE(t.isVisible());
}

// Saving with a loadable background calls the hook once with that path, hides the screen and sets
// the status to "Concluído".
TEST_P(TelaEmpresa, SalvarFechaATelaETrocaOFundo) {
    g_sair_botao = false;
    FINContaCadEmpresa t;
    t.show();
    clica(t, "cmd_carregar");
    const QString fundo = figura("fundo.png");
    caixa(t, "txt_tb01_panofundo")->setText(fundo);
    clica(t, "cmd_salvar");
    EXPECT_EQ(fundos_, QStringList{fundo});
    EXPECT_FALSE(t.isVisible());
    EXPECT_EQ(dialogo_->status[1], QString::fromUtf8("Concluído"));
    // Figura que não carrega é ignorada.
    FINContaCadEmpresa t2;
    clica(t2, "cmd_carregar");
    // A file that can't be loaded is not passed to the hook, yet its path is still stored in the
    // column.
    caixa(t2, "txt_tb01_panofundo")->setText(pasta() + "nao_existe.bmp");
    clica(t2, "cmd_salvar");
    EXPECT_EQ(fundos_.size(), 1);
    EXPECT_EQ(coluna("tb01_panofundo", 1), pasta() + "nao_existe.bmp");
}

TEST_P(TelaEmpresa, LocalizarPreencheACaixaEMostraAFigura) {
    FINContaCadEmpresa t;
    clica(t, "cmd_carregar");
    const QString logo = figura("logo.png");
    auto* preview = acha<QLabel>(t, "lab_logo");
    // File chooser answers are used in click order: a wildcard pattern, a real logo, a missing
    // .ico, a background image and a browser path.
    dialogo_->entradas << "*.ico" << logo << pasta() + "ruim.ico" << figura("fundo.png")
                       << "/usr/bin/navegador";
    clica(t, "cmd_localizar_logo");
    // The wildcard answer leaves the box empty.
    EXPECT_EQ(caixa(t, "txt_tb01_logo")->text(), "");
    clica(t, "cmd_localizar_logo");
    EXPECT_EQ(caixa(t, "txt_tb01_logo")->text(), logo);
    EXPECT_FALSE(preview->pixmap().isNull());
    // A path that doesn't load is still put in the box, but the preview is cleared.
    clica(t, "cmd_localizar_logo");
    EXPECT_EQ(caixa(t, "txt_tb01_logo")->text(), pasta() + "ruim.ico");
    EXPECT_TRUE(preview->pixmap().isNull());
    // Choosing a background applies it through the hook right away; choosing the browser only
    // fills its box.
    clica(t, "cmd_localizar_panofundo");
    EXPECT_EQ(fundos_, QStringList{pasta() + "fundo.png"});
    clica(t, "cmd_localizar_navegador");
    EXPECT_EQ(caixa(t, "txt_tb01_navegador")->text(), "/usr/bin/navegador");
    EXPECT_EQ(fundos_.size(), 1);
    // A figura da empresa gravada aparece ao carregar.
    sql("update tb01_empresa set tb01_logo = '" + logo + "' where tb01_codigo = 1");
    FINContaCadEmpresa t2;
    clica(t2, "cmd_carregar");
    EXPECT_FALSE(acha<QLabel>(t2, "lab_logo")->pixmap().isNull());
}

TEST_P(TelaEmpresa, ValorMaiorQueAColunaEAvisado) {
    FINContaCadEmpresa t;
    clica(t, "cmd_carregar");
    // 21 characters go into a 20-character column: the warning names the field by its label and
    // nothing is stored.
    caixa(t, "txt_tb01_inscricao")->setText("123456789012345678901");
    clica(t, "cmd_salvar");
    EXPECT_EQ(dialogo_->textos(),
              QStringList{QString::fromUtf8("O campo Inscrição Estadual aceita no máximo 20 caracteres")});
    EXPECT_EQ(coluna("tb01_inscricao", 1), "");
}

TEST_P(TelaEmpresa, FiliaisGravadasEExcluidasComSeusFeriados) {
    FINContaCadEmpresa t;
    auto* lista = acha<QListWidget>(t, "lis_filiais");
    caixa(t, "txt_filial_codigo")->setText("5");
    caixa(t, "txt_filial_nome")->setText("Centro");
    // Saving branch 5 a second time renames it instead of adding a row, so the list keeps one
    // item, "5 - Centro Novo", and `tb_empresa` holds one active 'f' row.
    clica(t, "cmd_filial_gravar");
    caixa(t, "txt_filial_nome")->setText("Centro Novo");
    clica(t, "cmd_filial_gravar");
    ASSERT_EQ(lista->count(), 1);
    EXPECT_EQ(lista->item(0)->text(), "5 - Centro Novo");
    EXPECT_EQ(
        conta_sql("select count(*) from tb_empresa where tb_empresa_tipo = 'f' and tb_empresa_ativo = '1'"),
        1);
    // Two holidays that differ only in the second argument (5 and 0); deleting branch 5 leaves one
    // of them.
    feriado(0, 5, QDate(2006, 5, 10));
    feriado(0, 0, QDate(2006, 5, 11));
    lista->setCurrentRow(0);
    // The delete asks for confirmation; Sim is queued so it goes ahead.
    dialogo_->respostas << Resposta::Sim;
    clica(t, "cmd_filial_excluir");
    EXPECT_EQ(lista->count(), 0);
    EXPECT_EQ(conta_sql("select count(*) from tb_empresa where tb_empresa_tipo = 'f'"), 0);
    EXPECT_EQ(conta_sql("select count(*) from tb_feriado"), 1);
    // A non-numeric branch code is refused on save.
    caixa(t, "txt_filial_codigo")->setText("x");
    clica(t, "cmd_filial_gravar");
    EXPECT_EQ(dialogo_->ultimo_texto(), QString::fromUtf8("Digite o código da filial corretamente"));
}

TEST_P(TelaEmpresa, F1AbreAAjudaNoNavegador) {
    // The recording launcher captures command lines instead of starting programs.
    auto l = std::make_shared<LancadorGravado>();
    instala_lancador(l);
    g_navegador = "firefox";
    sessao().pasta_ajuda = pasta() + "help/";
    QDir().mkpath(sessao().pasta_ajuda);
    // An empty help page is created so the screen has a file to open.
    QFile pagina(sessao().pasta_ajuda + "QXFCadacad_Empresas.htm");
    ASSERT_TRUE(pagina.open(QIODevice::WriteOnly));
    pagina.close();
    FINContaCadEmpresa t;
    QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QApplication::sendEvent(&t, &f1);
    // F1 runs the configured browser with the screen's help page path after a space.
    EXPECT_EQ(l->chamadas, QStringList{"firefox " + pasta() + "help/QXFCadacad_Empresas.htm"});
}

// Fixture for the about screen, with no extra hooks.
class TelaSobre : public BaseLedgerTeste {};

// The about screen builds its labels from the session company, the user, the address in
// `tb_empresa` and `f_texto_versao`; the help button is hidden and no dialog appears.
TEST_P(TelaSobre, MostraAEmpresaEmUsoEAVersao) {
    sql("update tb_empresa set tb_empresa_endereco = 'Rua A' where tb_empresa_codigo = 1");
    // A second company is added so the label has to follow the session company.
    tb_empresa(2, "e", "Beta");
    sessao().empresa = "1";
    QXFEmpresaDefine t;
    EXPECT_EQ(t.windowTitle(), QString::fromUtf8("Sobre   QUANTARA - Gestão Financeira"));
    EXPECT_EQ(acha<QLabel>(t, "lab_empresa")->text(),
              QString::fromUtf8("Empresa : 1 - Empresa  /  Usuário : ana"));
    EXPECT_EQ(acha<QLabel>(t, "lab_endereco")->text(), QString::fromUtf8("Endereço : Rua A"));
    EXPECT_EQ(acha<QLabel>(t, "lab_titulo")->text(), QString::fromUtf8("QUANTARA - Gestão Financeira"));
    EXPECT_EQ(acha<QLabel>(t, "lab_versao")->text(), f_texto_versao(QUANTARA_VERSAO));
    EXPECT_EQ(acha<QLabel>(t, "lab_gerador")->text(), QString::fromUtf8("gerador relatório : 1.1"));
    EXPECT_EQ(acha<QLabel>(t, "lab_tabulex")->text(), "tabulex : 3.2.000");
    EXPECT_TRUE(acha<QPushButton>(t, "cmd_ajuda")->isHidden());
    EXPECT_TRUE(dialogo_->chamadas.isEmpty());
}

// With every company inactive the screen warns once and leaves the company and version labels
// empty.
TEST_P(TelaSobre, SemEmpresaAtivaAvisaENaoMostraDados) {
    sql("update tb_empresa set tb_empresa_ativo = '0'");
    QXFEmpresaDefine t;
    EXPECT_EQ(dialogo_->textos(),
              QStringList{QString::fromUtf8("não habilitado para nenhuma empresa ou centro de custo")});
    EXPECT_EQ(acha<QLabel>(t, "lab_empresa")->text(), "");
    EXPECT_EQ(acha<QLabel>(t, "lab_versao")->text(), "");
}

class TelasDoRazao : public BaseLedgerTeste {};

// Once registered, each screen can be built from its name, and its object name equals that name.
TEST_P(TelasDoRazao, MenuAbreAsTelasPeloNome) {
    registra_telas_do_sistema();
    for (const char* nome : {"FINContaCadEmpresa", "FINGrupoConta", "QXFEmpresaDefine", "QXFFeriado"}) {
        // The screen is held in a `unique_ptr` so it is deleted after each check.
        std::unique_ptr<QWidget> tela(f_cria_tela(nome));
        ASSERT_TRUE(tela) << nome;
        EXPECT_EQ(tela->objectName(), nome);
    }
}

// Each fixture is instantiated once for each SQL dialect.
INSTANCIA_DIALETOS(TelaEmpresa);
INSTANCIA_DIALETOS(TelasDoRazao);
INSTANCIA_DIALETOS(TelaSobre);
} // namespace
