// Telas das notas de serviço e do arquivo de notas emitidas, sem monitor.
#include "base/globais.h"
#include "base/lancador.h"
#include "collection/solicitacao_dados.h"
#include "invoices/telas/FINContaGerarArq.h"
#include "invoices/telas/FINNota.h"
#include "invoices/telas/FINNotatpa.h"
#include "invoices/base_notas.h"
#include "invoices/telas/formulario_nf.h"
#include "invoices/nota_servico.h"
#include "ui/consulta_hook.h"
#include "suporte/kit_teste.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPagedPaintDevice>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>

namespace {
class TelasNotas : public BaseNotasTeste {
  protected:
    // The clock is in March 2024, with two clients, two accounts and one launch each. The file
    // opener records the paths it is given instead of opening them. The lookup hook logs each
    // request and returns queued answers, or empty when there are none.
    void SetUp() override {
        BaseNotasTeste::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        g_sair_botao = true;
        relogio_->define(QDateTime(QDate(2024, 3, 10), QTime(9, 0)));
        cliente({1, "Alfa Sistemas", "SP", "SP", "11222333000181"});
        cliente({2, "Beta", "CAMPINAS", "SP", "12345678909"});
        conta(10, 1, 200000);
        conta(20, 2, 50000);
        lancamento("15/03/2024", 1, 10);
        lancamento("15/03/2024", 2, 20);
        lancador_ = std::make_shared<LancadorGravado>();
        instala_lancador(lancador_);
        instala_consulta_modal([this](const QString& p) {
            pedidos_ << p;
            return respostas_.isEmpty() ? QString() : respostas_.takeFirst();
        });
        pdf_ = pasta() + "nota.pdf";
        instala_saida_impressao_nf(
            [this](const QString&, const QPageSize& papel) { return f_pdf_nf(pdf_, papel); });
    }
    void TearDown() override {
        // Hooks are removed so no later test inherits the lookup answers, the opener or the PDF
        // output.
        instala_consulta_modal({});
        instala_lancador(nullptr);
        instala_saida_impressao_nf({});
        BaseNotasTeste::TearDown();
    }
    static QLineEdit* caixa(QWidget& t, const QString& nome) { return acha<QLineEdit>(t, nome); }
    // Nota nova para o lançamento pela consulta de lançamentos.
    void nova_para(FINNotatpa& t, const QString& lancamento) {
        caixa(t, "txt_nota")->clear();
        clica(t, "cmd_carregar");
        respostas_ << lancamento;
        clica(t, "cmd_con_lancamento");
    }
    std::shared_ptr<LancadorGravado> lancador_;
    QStringList pedidos_, respostas_;
    QString pdf_;
};

// One note from February 2024 feeds the file for that month.
TEST_P(TelasNotas, GerarArquivoAbreNoMesAnteriorEOfereceOArquivo) {
    nota(1, "05/02/2024", "2.000,00", "1.930,00", 10, "1", "15/03/2024", 1);
    FINContaGerarArq t;
    EXPECT_EQ(t.windowTitle(), "Gerar Arquivo de Notas Fiscais Emitidas");
    auto* mes = acha<QComboBox>(t, "cbo_mes");
    ASSERT_EQ(mes->count(), 12);
    // The list opens on the month before today; its twelve entries run from January, and months
    // after March fall in 2023.
    EXPECT_EQ(mes->currentText(), "2-fevereiro de 2024");
    // Meses adiante de hoje (março de 2024) são do ano passado.
    EXPECT_EQ(mes->itemText(2), "3-março de 2024");
    EXPECT_EQ(mes->itemText(11), "12-dezembro de 2023");
    EXPECT_EQ(caixa(t, "txt_tb06_data_emissao")->text(), "");
    dialogo_->respostas << Resposta::Sim;
    clica(t, "cmd_salvar");
    // The file name ends with two year digits and two month digits, 2402 for February 2024.
    const QString caminho = pasta() + "Arq_notas_emitidas_ano_mes_2402.txt";
    EXPECT_EQ(dialogo_->ultimo_texto(), "ana, Foram geradas 1 linha(s) no arquivo : " + caminho +
                                            "\r\nDeseja visualizar o arquivo gerado ? ");
    // Answering "Yes" hands the generated file to the opener exactly once.
    EXPECT_EQ(lancador_->abertos, QStringList{caminho}) << dialogo_->textos().join("\n").toStdString();
    // Backspace tira o mês: sem datas, a recusa.
    mes->setCurrentIndex(-1);
    clica(t, "cmd_salvar");
    EXPECT_EQ(dialogo_->ultimo_texto(), "Informe o mês ou a faixa de data de vencimento!");
}

TEST_P(TelasNotas, NotaNovaDoLancamentoComImpostosEGravacao) {
    FINNotatpa t;
    EXPECT_EQ(t.windowTitle(), "Cadastro de Nota Fiscal");
    caixa(t, "txt_data_nova_nf")->setText("10/03/2024");
    nova_para(t, "15/03/2024 1 10");
    // The lookup answer "15/03/2024 1 10" is maturity, sequence and account, and it fills the
    // client, the CNPJ with its mask, the totals and the tax lines.
    EXPECT_EQ(dialogo_->textos().first(), "Incluindo nova Nota Fiscal com número : 1");
    EXPECT_EQ(pedidos_.last(), "lancamento");
    EXPECT_EQ(caixa(t, "txt_tb_cliente_nome")->text(), "Alfa Sistemas");
    EXPECT_EQ(caixa(t, "txt_tb_cliente_cnpj")->text(), "11.222.333/0001-81");
    EXPECT_EQ(caixa(t, "txt_tb_cliente_cep")->text(), "01000-000");
    EXPECT_EQ(caixa(t, "txt_tb_cliente_endereco")->text(), "Rua d'Ajuda  sala 2");
    EXPECT_EQ(caixa(t, "txt_total_0")->text(), "2.000,00");
    EXPECT_EQ(caixa(t, "txt_tb10_valor_totalc")->text(), "2.000,00");
    EXPECT_EQ(caixa(t, "txt_descricao_0")->text(), "DESENVOLVIMENTO DE SOFTWARE");
    EXPECT_EQ(caixa(t, "txt_descricao_2")->text(), "IRRF   = R$    30,00");
    EXPECT_EQ(caixa(t, "txt_descricao_3")->text(), "ISS-SP = R$    40,00");
    EXPECT_EQ(caixa(t, "txt_data")->text(), "10/03/2024");
    EXPECT_TRUE(acha<QLabel>(t, "lab_status")->text().startsWith("Status da nota : "));

    // Data de emissão diferente da comparação: nada gravado.
    caixa(t, "txt_data")->setText("11/03/2024");
    clica(t, "cmd_salvar");
    EXPECT_EQ(dialogo_->ultimo_texto(),
              QStringLiteral(
                  "Atenção! A data de emissão campo comparação e campo da Nota Fista estão diferentes!"));
    EXPECT_EQ(conta_sql("select count(*) from tb10_nota"), 0);

    // Total trocado: pergunta antes de trocar as linhas 3 e 4; "Não" mantém a linha 3.
    caixa(t, "txt_data")->setText("10/03/2024");
    // Typing 100000 becomes 1.000,00. The queued "No" keeps the old IRRF line, and "Yes" takes the
    // new ISS of 20,00 (2% of 1.000,00).
    digita(caixa(t, "txt_tb10_valor_totalc"), "100000");
    EXPECT_EQ(caixa(t, "txt_tb10_valor_totalc")->text(), "1.000,00");
    dialogo_->respostas << Resposta::Nao << Resposta::Sim;
    clica(t, "cmd_salvar");
    NotaServico n;
    ASSERT_TRUE(f_le_nota_servico("1", n)) << dialogo_->textos().join("\n").toStdString();
    EXPECT_EQ(n.linhas[2], "IRRF   = R$    30,00");
    EXPECT_EQ(n.linhas[3], "ISS-SP = R$    20,00");
    EXPECT_EQ(n.total_nota, "1.000,00");
    // The first line keeps the launch value of 2.000,00 even though the note total changed.
    EXPECT_EQ(n.total_linha1, "2.000,00");
    EXPECT_TRUE(dialogo_->textos().contains(
        QStringLiteral("ana, Atenção! O imposto IRRF (na linha 3) da NF é de : IRRF   = R$    30,00\r\n\r\n"
                       "O novo calculo é de : IRRF   = R$    15,00\r\n\r\n"
                       "Deseja que a NF fique com o novo calculo (na linha 3) ? ")));
    // Saving serves the launch and shows status 1, not yet printed.
    EXPECT_EQ(conta_sql("select count(*) from tb06_lancamento where tb06_ate_nf is not null"), 1);
    EXPECT_TRUE(acha<QLabel>(t, "lab_status")->text().startsWith("Status NF: 1-Normal (não impressa)"));
}

TEST_P(TelasNotas, AbertaPeloMenuConfereOTipoDeContrato) {
    // Opened as this menu option, the screen checks the contract type; account 10 gets type 7 so
    // it differs from the selected type.
    g_opcao_menu = "FINNotatpa";
    sql("update tb03_conta set tb03_tipo_contrato = 7 where tb03_codigo = 10");
    FINNotatpa t;
    auto* tipo = acha<QComboBox>(t, "cbo_tb03_tipo_contrato");
    ASSERT_GT(tipo->count(), 0);
    caixa(t, "txt_data_nova_nf")->setText("10/03/2024");
    nova_para(t, "15/03/2024 1 10");
    EXPECT_TRUE(dialogo_->textos().contains(QStringLiteral(
        "Atenção! O tipo de contrato selecionado acima é diferente do tipo de contrato da conta! "
        "Clique OK para prosseguir. ")));
    // The save is refused, and the message names both types.
    clica(t, "cmd_salvar");
    EXPECT_EQ(dialogo_->ultimo_texto(),
              QStringLiteral("Atenção! O tipo do contrato selecionado para essa Nota Fiscal : ") +
                  tipo->currentText() + "\r\nO tipo do contrato da conta : 7");
    EXPECT_EQ(conta_sql("select count(*) from tb10_nota"), 0);
    // Fora do menu (rodada de solicitações, outra tela) a conferência não vale.
    g_opcao_menu = "FINContaCorrente";
    clica(t, "cmd_salvar");
    EXPECT_EQ(conta_sql("select count(*) from tb10_nota"), 1);
    // ">" sem número: o próximo número novo.
    caixa(t, "txt_nota")->clear();
    clica(t, "cmd_vai");
    EXPECT_EQ(caixa(t, "txt_nota")->text(), "2");
}

TEST_P(TelasNotas, TextosDaEmpresaTipoDaContaECarregarQueMantemOLancamento) {
    // The account's contract type 2 matches, so no mismatch warning appears on load.
    g_opcao_menu = "FINNotatpa";
    sql("update tb03_conta set tb03_tipo_contrato = 2 where tb03_codigo = 10");
    sql("update tb01_empresa set tb01_inscricao = '110.042.490.114' where tb01_codigo = 1");
    FINNotatpa t;
    // Textos fixos da empresa: de início os de sempre; gravados, valem para as notas novas.
    clica(t, "cmd_textos");
    EXPECT_EQ(caixa(t, "txt_texto_natureza")->text(), "Desenv.Software");
    EXPECT_EQ(caixa(t, "txt_texto_linha2")->text(), "TORVIK - SISTEMA DE CONTROLE DE APONTAMENTO");
    caixa(t, "txt_texto_natureza")->setText("Consultoria");
    caixa(t, "txt_texto_servico")->setText("Serv.Contabeis");
    caixa(t, "txt_texto_linha1")->setText("ASSESSORIA CONTABIL");
    caixa(t, "txt_texto_linha2")->setText("");
    clica(t, "cmd_textos_salvar");
    EXPECT_EQ(f_textos_nf().linha1, "ASSESSORIA CONTABIL");
    caixa(t, "txt_data_nova_nf")->setText("10/03/2024");
    // The dialog log is cleared so only messages from the new note are checked for the warning.
    dialogo_->limpa();
    nova_para(t, "15/03/2024 1 10");
    EXPECT_EQ(caixa(t, "txt_nome_operacao")->text(), "Consultoria");
    EXPECT_EQ(caixa(t, "txt_prestacao_de_servico")->text(), "Serv.Contabeis");
    EXPECT_EQ(caixa(t, "txt_descricao_0")->text(), "ASSESSORIA CONTABIL");
    EXPECT_EQ(caixa(t, "txt_descricao_1")->text(), "");
    // O tipo de contrato vem da conta: sem o aviso de tipo diferente.
    EXPECT_TRUE(acha<QComboBox>(t, "cbo_tb03_tipo_contrato")->currentText().startsWith("2"));
    EXPECT_FALSE(dialogo_->textos().join("\n").contains("tipo de contrato selecionado acima"));
    // "carregar" de novo com o número novo não apaga o lançamento escolhido.
    clica(t, "cmd_carregar");
    EXPECT_EQ(caixa(t, "txt_tb06_data_vencimento")->text(), "15/03/2024");
    EXPECT_EQ(acha<QComboBox>(t, "cbo_tb06_sequencia")->currentText(), "1");
    EXPECT_EQ(caixa(t, "txt_tb03_codigo")->text(), "10");
    EXPECT_EQ(caixa(t, "txt_tb_cliente_nome")->text(), "Alfa Sistemas");
    EXPECT_EQ(caixa(t, "txt_total_0")->text(), "2.000,00");
    // Gravar que não grava nada é caixa de erro.
    caixa(t, "txt_data")->setText("11/03/2024");
    // A save that writes nothing shows its message with the error icon.
    clica(t, "cmd_salvar");
    ASSERT_FALSE(dialogo_->chamadas.isEmpty());
    EXPECT_EQ(dialogo_->chamadas.last().icone, Icone::Erro);
    EXPECT_EQ(conta_sql("select count(*) from tb10_nota"), 0);
    caixa(t, "txt_data")->setText("10/03/2024");
    clica(t, "cmd_salvar");
    EXPECT_EQ(conta_sql("select count(*) from tb10_nota"), 1) << dialogo_->textos().join("\n").toStdString();
    // A inscrição da empresa é a estadual.
    QStringList textos;
    // desenho(true) gives the printable texts; the company registration is printed as the state
    // one.
    for (const TextoTwips& x : t.desenho(true).textos)
        textos << x.texto;
    EXPECT_TRUE(textos.join("\n").contains("Inscr. Estadual: 110.042.490.114"))
        << textos.join("\n").toStdString();
    // Resets the menu option so later tests do not run the contract check.
    g_opcao_menu.clear();
}

TEST_P(TelasNotas, SituacaoImpressaoENavegacao) {
    // Notes 3 and 5 have a gap between them, so navigation must skip the missing number 4.
    nota(3, "10/03/2024", "2.000,00", "2.000,00", 10, "3", "15/03/2024", 1);
    nota(5, "10/03/2024", "500,00", "500,00", 20, "1", "15/03/2024", 2);
    FINNotatpa t;
    // "<" sem número: a maior; de novo: a anterior; na menor volta à maior.
    clica(t, "cmd_volta");
    EXPECT_EQ(caixa(t, "txt_nota")->text(), "5");
    EXPECT_EQ(caixa(t, "txt_tb_cliente_nome")->text(), "Beta");
    clica(t, "cmd_volta");
    EXPECT_EQ(caixa(t, "txt_nota")->text(), "3");
    EXPECT_EQ(caixa(t, "txt_tb03_codigo")->text(), "10");
    EXPECT_EQ(caixa(t, "txt_tb06_data_vencimento")->text(), "15/03/2024");
    clica(t, "cmd_volta");
    EXPECT_EQ(caixa(t, "txt_nota")->text(), "5");
    // There is no note after 5, so going forward only shows a message.
    clica(t, "cmd_vai");
    EXPECT_EQ(dialogo_->ultimo_texto(), "Não encontrada a próxima nota fiscal!");

    // Imprimir uma cancelada a torna impressa; o PDF tem os dados e não os textos do formulário.
    caixa(t, "txt_nota")->setText("3");
    clica(t, "cmd_carregar");
    // Note 3 was saved with status "3"; printing sets it to "2".
    clica(t, "cmd_imprimir");
    EXPECT_EQ(texto_sql("select tb10_status from tb10_nota where tb10_numero = 3"), "2");
    QProcess p;
    p.start("pdftotext", {"-layout", pdf_, "-"});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString impresso = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(impresso.contains("Alfa Sistemas")) << impresso.toStdString();
    EXPECT_TRUE(impresso.contains("2.000,00"));
    // The PDF holds the note data but not the form's own captions.
    EXPECT_FALSE(impresso.contains("VALOR TOTAL DA NOTA"));

    // Painel de situação: mostra a gravada e grava a escolhida.
    clica(t, "cmd_status");
    EXPECT_TRUE(acha<QRadioButton>(t, "opt_status_nf2")->isChecked());
    acha<QRadioButton>(t, "opt_status_nf3")->setChecked(true);
    clica(t, "cmd_status_salvar");
    EXPECT_EQ(texto_sql("select tb10_status from tb10_nota where tb10_numero = 3"), "3");
    caixa(t, "txt_nota")->setText("9");
    // For a number that does not exist the panel only warns.
    clica(t, "cmd_status");
    EXPECT_EQ(dialogo_->ultimo_texto(), "Atenção! Nota Fiscal 9 não cadastrada!");

    // Mensagem da conta: vai para as linhas 5 a 7 na próxima carga.
    caixa(t, "txt_nota")->setText("3");
    clica(t, "cmd_carregar");
    clica(t, "cmd_obs");
    caixa(t, "txt_cond_pagamento")->setText("30 dias");
    caixa(t, "txt_1obs_nota")->setText("Banco X");
    clica(t, "cmd_obs_salvar");
    clica(t, "cmd_carregar");
    EXPECT_EQ(caixa(t, "txt_tb10_condicao_pag")->text(), "30 dias");
    EXPECT_EQ(caixa(t, "txt_descricao_4")->text(), "Banco X");
}

TEST_P(TelasNotas, EmissaoPedidaPelaTela) {
    // Emission from a request through the screen itself, which is created on the heap and deleted
    // at the end.
    auto* t = new FINNotatpa;
    EXPECT_EQ(t->so_imprime("15/03/2024|2|20|77|10/03/2024 08:00:00|10/03/2024|"), "");
    NotaServico n;
    ASSERT_TRUE(f_le_nota_servico("1", n));
    EXPECT_EQ(n.conta, 20);
    EXPECT_EQ(n.total_nota, "500,00");
    delete t;
}

INSTANCIA_DIALETOS(TelasNotas);
} // namespace

namespace {
// Fotos das duas imagens de nota para o README: só por scripts/captura_telas_notas.sh (fora do
// make test), que as copia para docs/.
class CapturaNotas : public TelasNotas {};

TEST_P(CapturaNotas, DISABLED_FotosDasImagensDasNotas) {
    // The pictures come only from the local base type; other parameters skip.
    if (GetParam() != "access") GTEST_SKIP() << "a foto sai da base local";
    sql("update tb01_empresa set tb01_nome = 'Torvik Sistemas Ltda', tb01_cnpj = '11222333000181', "
        "tb01_endereco = 'Rua das Flores, 100', tb01_municipio = 'São Paulo', tb01_estado = 'SP', "
        "tb01_inscricao = '123456789' where tb01_codigo = 1");
    // Note 1 is emitted from a request so the service note screen has something to load.
    ASSERT_EQ(so_imprime_nf(f_le_pedido_nf("15/03/2024|1|10|77|10/03/2024 08:00:00|10/03/2024|")), "");
    FINNotatpa s;
    s.resize(1000, 760);
    caixa(s, "txt_nota")->setText("1");
    clica(s, "cmd_carregar");
    // The pictures are saved next to the test program.
    const QString pasta_fotos = QCoreApplication::applicationDirPath() + "/";
    EXPECT_TRUE(s.grab().save(pasta_fotos + "tela-nota-servico.png"));

    FINNota p;
    p.resize(1000, 760);
    clica(p, "cmd_carregar");
    // Text is set directly, with no key handling, only to fill the picture.
    const auto poe = [&p](int c, const QString& t) { p.caixa(c)->setText(t); };
    poe(cel::NATUREZA, "VENDA");
    poe(cel::CFOP, "5102");
    poe(cel::NOME, "ALFA SISTEMAS LTDA");
    poe(cel::CNPJ, "11.222.333/0001-81");
    poe(cel::ENDERECO, "RUA DA CONSOLACAO, 200");
    poe(cel::MUNICIPIO, "SAO PAULO");
    poe(cel::ESTADO, "SP");
    poe(cel::DESCRICAO, "PARAFUSO SEXTAVADO 1/4");
    poe(cel::UNIDADE, "UN");
    poe(cel::QUANTIDADE, "300");
    poe(cel::UNITARIO, "1,25");
    // The two focus events move through the unit price cell so the screen handles the price before
    // the picture is taken.
    QFocusEvent entra(QEvent::FocusIn);
    QApplication::sendEvent(p.caixa(cel::UNITARIO), &entra);
    QApplication::sendEvent(p.caixa(cel::OBSERVACAO), &entra);
    EXPECT_TRUE(p.grab().save(pasta_fotos + "tela-nota-fiscal.png"));
}

INSTANCIA_DIALETOS(CapturaNotas);
} // namespace
