/*
 * Drives the configuration screen against a real database, once per dialect. Each test opens
 * QXFConfiguracoes, fills widgets found by object name, and calls salvar, conecta or localizar. It
 * then checks the parameter rows, the ini file, the conf file and the globals that a save applies
 * at once. Destroying the screen and opening it again shows that values are read back from storage
 * rather than kept in the widgets. Every helper dereferences tela, so abre must run before any of
 * them.
 */
#include "base/globais.h"
#include "db/conexao.h"
#include "db/executa_sql.h"
#include "suporte/ambiente_teste.h"
#include "collection/titulo_cobranca.h"
#include "base/configuracao.h"
#include "tools/telas/QXFConfiguracoes.h"
#include "tools/email_dados.h"
#include "ui/impressora.h"
#include "suporte/kit_teste.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <memory>

namespace {
// Shared fixture: on top of the complete base it adds two test printers, an ini file and a help
// page for the program folder.
class Configuracoes : public BaseCompletaTeste {
  protected:
    void SetUp() override {
        BaseCompletaTeste::SetUp();
        // A failed or skipped base setup leaves no session to configure, so the rest of the setup
        // is not run.
        if (HasFatalFailure() || IsSkipped()) return;
        // The per-user rows checked below carry this session user as a suffix of the parameter
        // name.
        sessao().usuario = "kelvadm";
        // Exactly two printers are installed, so cbo_impressora counts 2; printed output goes to a
        // PDF in the test folder.
        instala_impressoras_teste({"Laser Escritorio", "Matricial NF"}, pasta() + "impressora.pdf");
        // The screen reads and rewrites this ini, so it must exist; an empty string means it was
        // written.
        ASSERT_EQ(grava_quantra_ini(sessao().base, sessao().ender_nome_db), "");
        // Páginas de ajuda instaladas na pasta help do programa.
        QDir().mkpath(sessao().pasta_programa + "help");
        // An empty QXFMenu.htm is what makes a folder count as a valid help folder in the manual
        // test; the temporary QFile closes at the end of the statement.
        QFile(sessao().pasta_programa + "help/QXFMenu.htm").open(QIODevice::WriteOnly);
    }
    void TearDown() override {
        // The screen is destroyed first, in reverse order of setup, before the printers and the
        // database it was built over.
        tela.reset();
        remove_impressoras_teste();
        BaseCompletaTeste::TearDown();
    }
    // Each call builds a fresh screen that loads its values from storage; tests reset and call it
    // again to check persistence.
    void abre() { tela = std::make_unique<QXFConfiguracoes>(); }
    // Looks up a child of the current screen by object name; only valid after abre.
    template <class T> T* campo(const char* nome) { return acha<T>(*tela, nome); }
    QString opcao(const QString& nome, int seq) {
        // Reads one row of the '_parm' block, type 0, by name and sequence; name and sequence are
        // bound as values.
        RecordSet rs =
            consulta_sql("select tb_parametro_opcao from tb_parametro where tb_ccustog_nome = '_parm' and "
                         "tb_parametro_nome = ? and tb_parametro_tipo = 0 and tb_parametro_seq = ?",
                         {nome, seq});
        // The marker lets tests assert that a rejected save wrote no row, which is different from
        // a row holding an empty value.
        return rs.eof() ? QString("<sem linha>") : rs.texto(0);
    }
    QByteArray ini() {
        QFile f(sessao().arquivo_ini);
        // The open result is not checked, so a missing file yields an empty array; one test
        // asserts the snapshot is not empty before comparing.
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }
    std::unique_ptr<QXFConfiguracoes> tela;
};

// Printer tab: seq 8 keeps the main printer name and seq 9 keeps quality|0|top|left as typed, so
// Alta, 300 and 1200 give "Alta|0|300|1200".
TEST_P(Configuracoes, AbaImpressoraGravaEReabre) {
    abre();
    EXPECT_EQ(campo<QComboBox>("cbo_impressora")->count(), 2);
    EXPECT_EQ(campo<QComboBox>("cbo_qualidade")->currentText(), "Média");
    EXPECT_EQ(campo<QComboBox>("cbo_superior")->currentText(), "100");
    EXPECT_EQ(campo<QComboBox>("cbo_esquerda_nf")->currentText(), "0");
    campo<QComboBox>("cbo_impressora")->setCurrentText("Matricial NF");
    campo<QComboBox>("cbo_qualidade")->setCurrentText("Alta");
    campo<QComboBox>("cbo_superior")->setCurrentText("300");
    campo<QComboBox>("cbo_esquerda")->setCurrentText("1200");
    campo<QComboBox>("cbo_impressora_nf")->setCurrentText("Laser Escritorio");
    campo<QComboBox>("cbo_qualidade_nf")->setCurrentText("Rascunho");
    // A negative top margin is kept as typed, giving "Rascunho|0|-985|0" in seq 21 for the second
    // printer.
    campo<QComboBox>("cbo_superior_nf")->setCurrentText("-985");
    // The "grande" choice comes back as "999999" in seq 10 and in g_altura_pagina.
    campo<QComboBox>("cbo_linhas")->setCurrentText("grande");
    // Checked here, this box is seen as g_sair_botao after the save.
    campo<QCheckBox>("Chk_botao")->setChecked(true);
    campo<QPushButton>("cmd_salvar")->click();

    EXPECT_EQ(opcao("_configuracoeskelvadm", 8), "Matricial NF");
    EXPECT_EQ(opcao("_configuracoeskelvadm", 9), "Alta|0|300|1200");
    EXPECT_EQ(opcao("_configuracoeskelvadm", 10), "999999");
    EXPECT_EQ(opcao("_configuracoeskelvadm", 21), "Rascunho|0|-985|0");
    // Aplicado na hora.
    EXPECT_EQ(g_altura_pagina, "999999");
    EXPECT_EQ(g_impressora, "Matricial NF");
    EXPECT_EQ(g_margem_sup, "300");
    EXPECT_TRUE(g_sair_botao);

    tela.reset();
    abre();
    EXPECT_EQ(campo<QComboBox>("cbo_impressora")->currentText(), "Matricial NF");
    EXPECT_EQ(campo<QComboBox>("cbo_qualidade")->currentText(), "Alta");
    EXPECT_EQ(campo<QComboBox>("cbo_esquerda")->currentText(), "1200");
    EXPECT_EQ(campo<QComboBox>("cbo_superior_nf")->currentText(), "-985");
    EXPECT_EQ(campo<QComboBox>("cbo_linhas")->currentText(), "grande");
}

// salvar validates before writing: each bad value below makes it return false, shows one message
// and leaves seq 18 absent.
TEST_P(Configuracoes, AbaBancoGravaEReabreEConfereOsDados) {
    abre();
    EXPECT_TRUE(campo<QRadioButton>("opt_banco_0")->isChecked());
    campo<QRadioButton>("opt_banco_1")->setChecked(true);
    campo<QLineEdit>("txt_carteira_itau")->setText("175");
    campo<QLineEdit>("txt_conta_itau")->setText("12345");
    campo<QCheckBox>("Chk_botao")->setChecked(true);
    // Five digits fail on length alone, since the field must hold 4 agency digits, 5 account
    // digits and 1 check digit.
    EXPECT_FALSE(tela->salvar());
    EXPECT_EQ(dialogo_->ultimo_texto(),
              "A conta corrente do Itaú deve ter 10 dígitos: agência (4), conta (5) e dígito (1).");
    EXPECT_EQ(opcao("_configuracoes", 18), "<sem linha>");
    // Dígito da conta do Itaú errado (módulo 10 sobre agência e conta): recusado ao salvar.
    campo<QLineEdit>("txt_conta_itau")->setText("1234567890");
    EXPECT_FALSE(tela->salvar());
    EXPECT_TRUE(dialogo_->ultimo_texto().startsWith("O dígito da conta 1234/56789 do Itaú não confere"));
    EXPECT_EQ(opcao("_configuracoes", 18), "<sem linha>");
    campo<QLineEdit>("txt_conta_itau")->setText("1234567897");
    campo<QLineEdit>("txt_carteira_bradesco")->setText("9");
    EXPECT_FALSE(tela->salvar());
    EXPECT_EQ(dialogo_->ultimo_texto(), "O código da carteira do Bradesco deve ter 3 dígitos.");
    campo<QLineEdit>("txt_carteira_bradesco")->setText("009");
    // The value reads as agency 1234 with digit P, then account 1234567 with digit P; the agency
    // digit is checked first and fails.
    campo<QLineEdit>("txt_conta_bradesco")->setText("1234P1234567P");
    EXPECT_FALSE(tela->salvar());
    EXPECT_TRUE(dialogo_->ultimo_texto().startsWith("O dígito da agência 1234 do Bradesco não confere"));
    // A lowercase p is accepted and stored uppercased, as seq 18 and the reopened field show.
    campo<QLineEdit>("txt_conta_bradesco")->setText("1009p1234564p");
    campo<QCheckBox>("chk_mostra_calendario")->setChecked(true);
    campo<QCheckBox>("chk_confirmar")->setChecked(true);
    // muda_cor takes its value from this queued entry; after the save, seq 6 holds "FF" and
    // g_cor_fundo holds "&HFF".
    dialogo_->entradas = {"FF0000"};
    campo<QCheckBox>("Chk_cor")->setChecked(false);
    tela->muda_cor();
    EXPECT_TRUE(tela->salvar());
    // Seq 18 traced: bank option 1, then txt_carteira_bradesco, txt_conta_bradesco,
    // txt_carteira_itau and txt_conta_itau, with an empty trailing field.
    EXPECT_EQ(opcao("_configuracoes", 18), "1|009|1009P1234564P|175|1234567897|");
    EXPECT_EQ(opcao("_configuracoeskelvadm", 6), "FF");
    // Seq 11 and seq 16 hold "1" for the two checked boxes; seq 11 is the calendar box, as the
    // layout test shows.
    EXPECT_EQ(opcao("_configuracoeskelvadm", 11), "1");
    EXPECT_EQ(opcao("_configuracoeskelvadm", 16), "1");
    EXPECT_EQ(g_cor_fundo, "&HFF");

    tela.reset();
    abre();
    EXPECT_TRUE(campo<QRadioButton>("opt_banco_1")->isChecked());
    EXPECT_EQ(campo<QLineEdit>("txt_conta_bradesco")->text(), "1009P1234564P");
    EXPECT_EQ(campo<QLineEdit>("txt_conta_itau")->text(), "1234567897");
    EXPECT_TRUE(campo<QCheckBox>("chk_mostra_calendario")->isChecked());
    EXPECT_TRUE(campo<QCheckBox>("Chk_botao")->isChecked());
}

TEST_P(Configuracoes, AbaManualGravaPastaComBarraEMargemAntigaVira100) {
    // Seeds an old row with margins 50/50. The screen shows 100 when it opens, and the save writes
    // "Baixa|0|100|100".
    executa_sql(
        "insert into tb_parametro (tb_ccustog_nome, tb_parametro_nome, tb_parametro_tipo, tb_parametro_seq, "
        "tb_parametro_opcao, tb_parametro_ativo) values ('_parm', '_configuracoeskelvadm', 0, 9, "
        "'Baixa|0|50|50', '1')",
        "teste");
    abre();
    EXPECT_EQ(campo<QComboBox>("cbo_superior")->currentText(), "100");
    // Base nova: a pasta instalada com as páginas, não a pasta do programa.
    EXPECT_EQ(campo<QLineEdit>("txt_manual")->text(), sessao().pasta_programa + "help/");
    // An empty manual folder falls back to the installed help folder, stored with a trailing
    // slash.
    campo<QLineEdit>("txt_manual")->setText("");
    campo<QLineEdit>("txt_suporte")->setText("Suporte: (11) 5555-0000");
    campo<QCheckBox>("Chk_botao")->setChecked(true);
    // ASSERT rather than EXPECT, because the loop below compares against what this save stored.
    ASSERT_TRUE(tela->salvar());
    EXPECT_EQ(opcao("_configuracoeskelvadm", 14), sessao().pasta_programa + "help/");
    EXPECT_EQ(opcao("_configuracoeskelvadm", 9), "Baixa|0|100|100");
    EXPECT_EQ(opcao("_configuracoes", 13), "Suporte: (11) 5555-0000");
    // The save also updates the session help folder immediately.
    EXPECT_EQ(sessao().pasta_ajuda, sessao().pasta_programa + "help/");
    // Pasta sem as páginas: recusada, nada gravado.
    for (const QString& errada : {sessao().pasta_programa, pasta() + "nao_existe"}) {
        campo<QLineEdit>("txt_manual")->setText(errada);
        EXPECT_FALSE(tela->salvar()) << errada.toStdString();
        EXPECT_TRUE(dialogo_->ultimo_texto().startsWith("A pasta do manual não tem as páginas de ajuda"));
        EXPECT_TRUE(dialogo_->ultimo_texto().contains(errada));
        EXPECT_EQ(opcao("_configuracoeskelvadm", 14), sessao().pasta_programa + "help/");
    }
    QDir().mkpath(pasta() + "manual");
    QFile(pasta() + "manual/QXFMenu.htm").open(QIODevice::WriteOnly);
    // Typed without a trailing slash; both the stored value and the reopened field gain one.
    campo<QLineEdit>("txt_manual")->setText(pasta() + "manual");
    ASSERT_TRUE(tela->salvar());
    EXPECT_EQ(opcao("_configuracoeskelvadm", 14), pasta() + "manual/");

    tela.reset();
    abre();
    EXPECT_EQ(campo<QLineEdit>("txt_manual")->text(), pasta() + "manual/");
    EXPECT_EQ(campo<QLineEdit>("txt_suporte")->text(), "Suporte: (11) 5555-0000");

    // Guardada numa versão antiga sem as páginas: a tela abre com a instalada.
    QFile::remove(pasta() + "manual/QXFMenu.htm");
    tela.reset();
    abre();
    EXPECT_EQ(campo<QLineEdit>("txt_manual")->text(), sessao().pasta_programa + "help/");
}

// A failed base switch must leave the ini unchanged byte for byte, keep the session connected and
// keep the current connection usable.
TEST_P(Configuracoes, TrocaDeBaseQueFalhaDeixaOQuantraIniComoEstava) {
    abre();
    const QByteArray antes = ini();
    ASSERT_FALSE(antes.isEmpty());
    // PostgreSQL num servidor que não existe.
    campo<QRadioButton>("opt_plataforma_4")->click();
    campo<QLineEdit>("txt_localizacao")
        ->setText("host=127.0.0.1;port=1;dbname=nada;user=nada;password=segredo");
    // The failure is reported through the dialog mock, and conecta returns false.
    EXPECT_FALSE(tela->conecta());
    EXPECT_EQ(ini(), antes);
    EXPECT_TRUE(dialogo_->ultimo_texto().startsWith("A base não foi trocada"));
    // The message must not echo the password from the connection string.
    EXPECT_FALSE(dialogo_->ultimo_texto().contains("segredo"));
    EXPECT_EQ(sessao().conectado, "sim");
    // Arquivo local que não existe.
    dialogo_->entradas = {pasta() + "nao_existe.mdb"};
    tela->localizar();
    EXPECT_EQ(ini(), antes);
    // After the failed switch, the platform radio returns to the one that matches the running
    // dialect.
    EXPECT_TRUE(
        campo<QRadioButton>(GetParam() == "postgres" ? "opt_plataforma_4" : "opt_plataforma_0")->isChecked());
    // A conexão continua servindo.
    EXPECT_FALSE(consulta_sql("select count(*) from tb_parametro").eof());
}

TEST_P(Configuracoes, TrocaParaOutroArquivoReescreveOQuantraIniEGravaNaBaseNova) {
    // Switching to another local file only applies to the file-based dialect.
    if (GetParam() != "access") GTEST_SKIP() << "troca de arquivo local";
    abre();
    // Typed but not saved before the switch; the assertion on seq 13 shows it is written to the
    // new base.
    campo<QLineEdit>("txt_suporte")->setText("suporte da base antiga");
    // Base nova: cópia do arquivo atual.
    const QString nova = pasta() + "outra.mdb";
    // VACUUM INTO writes a full copy of the current database to the new path, which gives a valid
    // second base with the same rows.
    executa_sql("VACUUM INTO '" + nova + "'", "teste");
    ASSERT_TRUE(QFile::exists(nova));
    dialogo_->entradas = {nova};
    campo<QCheckBox>("Chk_botao")->setChecked(true);
    tela->localizar();
    // The ini is rewritten as two CRLF-terminated lines: the dialect name, then the file path.
    EXPECT_EQ(ini(), ("access\r\n" + nova + "\r\n").toUtf8());
    EXPECT_EQ(sessao().ender_nome_db, nova);
    EXPECT_EQ(opcao("_configuracoes", 13), "suporte da base antiga");
    EXPECT_EQ(tela->windowTitle(), "Configurações");
}

TEST_P(Configuracoes, SoOSupervisorTrocaAPlataforma) {
    // A session user who is not the supervisor: the database group box is disabled, and its title
    // names that user after two spaces.
    sessao().usuario = "ana";
    abre();
    EXPECT_FALSE(campo<QGroupBox>("fra_banco_dados")->isEnabled());
    EXPECT_EQ(campo<QGroupBox>("fra_banco_dados")->title(), "Banco de dados  (usuário atual: ana)");
}

// O que a tela oferece funciona aqui; as três abas cabem em 1366×768 sem setas de rolagem; o
// calendário aparece marcado quando a tela menu o mostra (sem linha gravada), e salvar o mantém.
TEST_P(Configuracoes, OfereceSoOQueFuncionaECabeNaTela) {
    abre();
    // These widgets must be absent from the widget tree, so procura returns null rather than a
    // hidden widget.
    EXPECT_EQ(procura<QWidget>(*tela, "chk_rotina_windows"), nullptr);
    EXPECT_EQ(procura<QWidget>(*tela, "opt_plataforma_2"), nullptr);
    EXPECT_EQ(procura<QWidget>(*tela, "opt_plataforma_3"), nullptr);
    // Every button text is scanned for the removed platform and option words.
    for (auto* b : todos<QAbstractButton>(*tela))
        for (const char* palavra : {"windows", "SQL-Server", "Mysql", "Ïtau"})
            EXPECT_FALSE(b->text().contains(palavra)) << b->text().toStdString();
    EXPECT_EQ(campo<QRadioButton>("opt_banco_1")->text(), "Itaú");

    // The window is shown and events are processed so that frame geometry and tab bar layout are
    // real.
    tela->show();
    QCoreApplication::processEvents();
    EXPECT_LE(tela->frameGeometry().width(), 1366);
    // The height limit leaves 60 pixels below 768.
    EXPECT_LE(tela->frameGeometry().height(), 768 - 60);
    auto* barra = campo<QTabWidget>("tab_configuracoes")->tabBar();
    ASSERT_EQ(barra->count(), 4);
    // A tab whose right edge passes the bar width would need scroll arrows; those arrows are
    // QToolButton children of the bar and are checked hidden below.
    for (int i = 0; i < 4; ++i)
        EXPECT_LE(barra->tabRect(i).right(), barra->width()) << i;
    for (auto* seta : todos<QToolButton>(*barra))
        EXPECT_FALSE(seta->isVisible());

    // No calendar row is stored yet, so the checked state is the default; saving must then write
    // "1" to seq 11.
    EXPECT_TRUE(campo<QCheckBox>("chk_mostra_calendario")->isChecked());
    campo<QCheckBox>("Chk_botao")->setChecked(true);
    // A valid carteira and ten-digit account let salvar pass validation with bank option 1
    // selected.
    campo<QLineEdit>("txt_carteira_itau")->setText("175");
    campo<QLineEdit>("txt_conta_itau")->setText("1234567897");
    campo<QRadioButton>("opt_banco_1")->setChecked(true);
    ASSERT_TRUE(tela->salvar());
    EXPECT_EQ(opcao("_configuracoeskelvadm", 11), "1");
}

// Contas de cobrança: gravada só com os dígitos do banco certos, listada, excluída com pergunta.
TEST_P(Configuracoes, ContasDeCobrancaGravadasConferidasEExcluidasComPergunta) {
    abre();
    auto* grade = campo<QTableWidget>("grd_contas_cobranca");
    EXPECT_EQ(grade->rowCount(), 0);
    auto* banco = campo<QComboBox>("cbo_cc_banco");
    // The bank is chosen by its item data "001", not by the visible text.
    banco->setCurrentIndex(banco->findData("001"));
    campo<QComboBox>("cbo_cc_leiaute")->setCurrentText("240");
    campo<QLineEdit>("txt_cc_agencia")->setText("1234");
    campo<QLineEdit>("txt_cc_agencia_dv")->setText("3");
    campo<QLineEdit>("txt_cc_conta")->setText("123456");
    // Agency 1234-3 with account 123456-9 is refused on the account digit; with 0 it is accepted,
    // and the grid shows the bank code in column 1 and "123456-0" in column 3.
    campo<QLineEdit>("txt_cc_conta_dv")->setText("9");
    campo<QLineEdit>("txt_cc_carteira")->setText("17");
    campo<QLineEdit>("txt_cc_convenio")->setText("1234567");
    clica(*tela, "cmd_cc_grava");
    EXPECT_TRUE(dialogo_->ultimo_texto().contains("não confere no Banco do Brasil"));
    EXPECT_EQ(grade->rowCount(), 0);
    campo<QLineEdit>("txt_cc_conta_dv")->setText("0");
    clica(*tela, "cmd_cc_grava");
    ASSERT_EQ(grade->rowCount(), 1);
    EXPECT_EQ(grade->item(0, 1)->text(), "001");
    EXPECT_EQ(grade->item(0, 3)->text(), "123456-0");
    // Excluir pergunta antes; "Não" deixa a conta.
    dialogo_->respostas = {Resposta::Nao};
    clica(*tela, "cmd_cc_exclui");
    EXPECT_EQ(grade->rowCount(), 1);
    dialogo_->respostas = {Resposta::Sim};
    clica(*tela, "cmd_cc_exclui");
    EXPECT_EQ(grade->rowCount(), 0);
    EXPECT_EQ(conta_sql("select count(*) from tb_conta_cobranca"), 0);
}

// PIX, código da empresa no Bradesco e espécie: gravados onde o boleto e a remessa os leem.
TEST_P(Configuracoes, PixCodigoDoBradescoEEspecieGravadosOndeSaoLidos) {
    // A conf file with comments, an empty pix key and an unrelated section checks that saving
    // edits the file in place.
    QFile conf(pasta() + "quantara.conf");
    ASSERT_TRUE(conf.open(QIODevice::WriteOnly));
    conf.write("; comentario do administrador\n[supervisor]\nsenha_inicial=vrqmtzl\n\n[pix]\n"
               "; chave da empresa\nchave=\n\n[email]\nporta=587\n");
    conf.close();
    abre();
    // The species combo works by item data; with no stored row the default is "DS".
    EXPECT_EQ(campo<QComboBox>("cbo_especie")->currentData().toString(), "DS");
    // The stored value is the data code "DM", which f_especie_titulo then reads back.
    campo<QComboBox>("cbo_especie")->setCurrentIndex(campo<QComboBox>("cbo_especie")->findData("DM"));
    campo<QLineEdit>("txt_pix_chave")->setText("financeiro@empresa.com.br");
    campo<QLineEdit>("txt_pix_cidade")->setText("Campinas");
    campo<QLineEdit>("txt_codigo_empresa_237")->setText("4567890");
    campo<QCheckBox>("Chk_botao")->setChecked(true);
    ASSERT_TRUE(tela->salvar());
    EXPECT_EQ(opcao("_configuracoes", 19), "DM");
    EXPECT_EQ(f_especie_titulo(), "DM");
    EXPECT_EQ(f_configuracao("pix/chave"), "financeiro@empresa.com.br");
    EXPECT_EQ(f_configuracao("pix/cidade"), "Campinas");
    EXPECT_EQ(f_configuracao("remessa/codigo_empresa_237"), "4567890");
    // Só as chaves mudadas foram escritas; comentários e o resto ficam.
    ASSERT_TRUE(conf.open(QIODevice::ReadOnly));
    // Traced: chave is filled on its own line and the new cidade key is inserted right after it
    // inside [pix]. The missing [remessa] section is appended at the end after a blank line.
    // Comments and other sections are unchanged.
    EXPECT_EQ(QString::fromUtf8(conf.readAll()),
              "; comentario do administrador\n[supervisor]\nsenha_inicial=vrqmtzl\n\n[pix]\n"
              "; chave da empresa\nchave=financeiro@empresa.com.br\ncidade=Campinas\n\n[email]\nporta=587\n"
              "\n[remessa]\ncodigo_empresa_237=4567890\n");
    conf.close();
    // A code with a letter makes salvar fail with a message naming the field; the reopen shows
    // that the earlier values stay.
    campo<QLineEdit>("txt_codigo_empresa_237")->setText("45A");
    EXPECT_FALSE(tela->salvar());
    EXPECT_TRUE(dialogo_->ultimo_texto().contains("código da empresa no Bradesco"));

    tela.reset();
    abre();
    EXPECT_EQ(campo<QComboBox>("cbo_especie")->currentData().toString(), "DM");
    EXPECT_EQ(campo<QLineEdit>("txt_pix_chave")->text(), "financeiro@empresa.com.br");
    EXPECT_EQ(campo<QLineEdit>("txt_codigo_empresa_237")->text(), "4567890");
}

// Gravar as configurações de e-mail troca só as linhas que mudaram; os valores voltam iguais.
TEST_P(Configuracoes, EmailGravaSoAsChavesMudadasDoQuantaraConf) {
    // CRLF line ends and comments must survive the write; only the porta and senha lines are
    // expected to change.
    const QByteArray original = "; Configurações locais\r\n[email]\r\n; porta do servidor\r\nporta=25\r\n"
                                "seguranca=nenhuma\r\nusuario=\r\nsenha=\r\n\r\n[torvik]\r\n; programa\r\n"
                                "executavel=/opt/torvik/torvik\r\n";
    QFile conf(pasta() + "quantara.conf");
    ASSERT_TRUE(conf.open(QIODevice::WriteOnly));
    conf.write(original);
    conf.close();
    ConfigEmail c = le_config_email();
    c.servidor.porta = 587;
    // Semicolon, comma, quotes, backslash, non-ASCII letters and a trailing space together force
    // the value to be quoted.
    c.servidor.senha = "a;b,c \"d\" \\e ção ";
    // An empty string from grava_config_email means the write succeeded.
    ASSERT_EQ(grava_config_email(c), "");
    ASSERT_TRUE(conf.open(QIODevice::ReadOnly));
    QByteArray esperado = original;
    // Traced: the value is written in double quotes, with each quote and backslash escaped by a
    // backslash and UTF-8 kept; reading it back gives the original string.
    esperado.replace("porta=25", "porta=587")
        .replace("senha=\r\n", QString("senha=\"a;b,c \\\"d\\\" \\\\e ção \"\r\n").toUtf8());
    EXPECT_EQ(conf.readAll(), esperado);
    conf.close();
    EXPECT_EQ(le_config_email().servidor.senha, c.servidor.senha);
    EXPECT_EQ(le_config_email().servidor.porta, 587);
    EXPECT_EQ(f_configuracao("torvik/executavel"), "/opt/torvik/torvik");
    // The conf holds credentials, so after writing it must not be readable by group or others.
    EXPECT_FALSE(QFile::permissions(pasta() + "quantara.conf") &
                 (QFileDevice::ReadGroup | QFileDevice::ReadOther));
}

// Foto da tela (docs/tela-configuracoes.png): só por scripts/captura_telas_relatorio.sh.
TEST_P(Configuracoes, DISABLED_CapturaDaTelaConfiguracoes) {
    // The DISABLED_ prefix keeps this test out of normal runs; when requested it runs once, for
    // the file dialect only.
    if (GetParam() != "access") GTEST_SKIP() << "a foto sai de uma base só";
    abre();
    tela->show();
    QCoreApplication::processEvents();
    // The picture is saved next to the test executable.
    EXPECT_TRUE(tela->grab().save(QCoreApplication::applicationDirPath() + "/tela-configuracoes.png"));
}

// Runs every TEST_P above once per database dialect; GetParam() yields the dialect name that the
// tests compare.
INSTANCIA_DIALETOS(Configuracoes);
} // namespace
