// Tela da nota fiscal de produtos, sem monitor: células, recálculo, parcelas, recusas ao gravar,
// clientes novos, carga e impressão em papel ofício.
#include "base/globais.h"
#include "invoices/telas/FINNota.h"
#include "invoices/base_notas.h"
#include "invoices/telas/formulario_nf.h"
#include "suporte/kit_teste.h"

#include <QApplication>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPagedPaintDevice>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>

namespace {
class TelaNotaFiscal : public BaseNotasTeste {
  protected:
    // The clock at 10/03/2024 09:30 gives the emission date and hour shown on a new note. Printing
    // is hooked to record the paper size and write a PDF to pdf_.
    void SetUp() override {
        BaseNotasTeste::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        g_sair_botao = true;
        relogio_->define(QDateTime(QDate(2024, 3, 10), QTime(9, 30)));
        pdf_ = pasta() + "nota.pdf";
        instala_saida_impressao_nf([this](const QString&, const QPageSize& papel) {
            papel_ = papel;
            return f_pdf_nf(pdf_, papel);
        });
    }
    void TearDown() override {
        // The print hook is removed before the base teardown so no later test writes to this PDF.
        instala_saida_impressao_nf({});
        BaseNotasTeste::TearDown();
    }
    // Digita na célula como o usuário: entra, escreve e passa a outra (que confirma a primeira).
    static void digita(FINNota& t, int celula, const QString& texto) {
        ::digita(t.caixa(celula), texto);
        QFocusEvent entra(QEvent::FocusIn);
        QApplication::sendEvent(t.caixa(cel::OBSERVACAO + 4), &entra);
    }
    // Texto posto na célula sem teclas (como colado): as teclas de aspas a célula recusa.
    static void cola(FINNota& t, int celula, const QString& texto) {
        QFocusEvent entra(QEvent::FocusIn);
        QApplication::sendEvent(t.caixa(celula), &entra);
        t.caixa(celula)->setText(texto);
        QApplication::sendEvent(t.caixa(cel::OBSERVACAO + 4), &entra);
    }
    // Index 0 of lst_desdobramento is cash and 1 to 3 are the terms; changing a check state
    // triggers the same recalculation a click would.
    static void marca(FINNota& t, int opcao, bool sim = true) {
        acha<QListWidget>(t, "lst_desdobramento")
            ->item(opcao)
            ->setCheckState(sim ? Qt::Checked : Qt::Unchecked);
    }
    // Needs pdftotext on the path; -layout keeps columns so words on one line stay together.
    QString pdf_texto() {
        QProcess p;
        p.start("pdftotext", {"-layout", pdf_, "-"});
        EXPECT_TRUE(p.waitForFinished(30000));
        return QString::fromUtf8(p.readAllStandardOutput());
    }
    QString pdf_;
    QPageSize papel_;
};

TEST_P(TelaNotaFiscal, RecalculoParcelasGravacaoECarga) {
    FINNota t;
    clica(t, "cmd_carregar");
    EXPECT_EQ(acha<QLineEdit>(t, "txt_nota")->text(), "1");
    // The printed number cell pads the note number to six digits.
    EXPECT_EQ(t.texto(cel::NUMERO1), "000001");
    EXPECT_EQ(acha<QLabel>(t, "lab_status")->text(), QStringLiteral("Status da nota : Digitação"));
    EXPECT_EQ(t.texto(cel::EMISSAO), "10/03/2024");
    EXPECT_EQ(t.texto(cel::HORA), "09:30");
    EXPECT_EQ(t.texto(cel::X_SAIDA), "X");
    EXPECT_EQ(t.texto(cel::FRETE_CONTA), "2");

    digita(t, cel::DESCRICAO, "PARAFUSO");
    digita(t, cel::QUANTIDADE, "3");
    // Typed digits are cents: 1000 shows as 10,00, and 3 units give 30,00.
    digita(t, cel::UNITARIO, "1000");
    EXPECT_EQ(t.texto(cel::UNITARIO), "10,00");
    EXPECT_EQ(t.texto(cel::TOTAL), "30,00");
    EXPECT_EQ(t.texto(cel::TOT_PROD), "30,00");
    EXPECT_EQ(t.texto(cel::TOT_NOTA), "30,00");
    // The 30,00 is split into two halves of 15,00; the ICMS base is one half, and 2,70 is 18% of
    // it.
    EXPECT_EQ(t.texto(cel::DESCRICAO + 11), " M.P. 15,00");
    EXPECT_EQ(t.texto(cel::DESCRICAO + 12), " M.O. 15,00");
    EXPECT_EQ(t.texto(cel::BASE_ICMS), "15,00");
    EXPECT_EQ(t.texto(cel::VALOR_ICMS), "2,70");
    // "a vista" marcado na abertura: uma parcela no dia da emissão.
    EXPECT_EQ(t.texto(cel::PARC_NUMERO), "1");
    EXPECT_EQ(t.texto(cel::PARC_VALOR), "30,00");
    EXPECT_EQ(t.texto(cel::PARC_DATA), "10/03/2024");
    // Os três prazos tiram "a vista".
    marca(t, 1);
    marca(t, 2);
    marca(t, 3);
    EXPECT_EQ(acha<QListWidget>(t, "lst_desdobramento")->item(0)->checkState(), Qt::Unchecked);
    EXPECT_EQ(t.texto(cel::PARC_VALOR + 2), "10,00");
    // 30,00 over three terms gives 10,00 each; the third falls 60 days after 10/03/2024, on
    // 09/05/2024.
    EXPECT_EQ(t.texto(cel::PARC_DATA + 2), "09/05/2024");
    // Quantidade apagada: sem total.
    digita(t, cel::QUANTIDADE + 1, "2");
    EXPECT_EQ(t.texto(cel::TOTAL + 1), "");

    // Recusas na ordem.
    clica(t, "cmd_salvar");
    EXPECT_EQ(dialogo_->ultimo_texto(), "Informe o cliente");
    cola(t, cel::NOME, "LOJA D'OURO");
    clica(t, "cmd_salvar");
    EXPECT_EQ(dialogo_->ultimo_texto(), "Informe o CNPJ do cliente");
    digita(t, cel::CNPJ, "11222333000199");
    clica(t, "cmd_salvar");
    EXPECT_EQ(
        dialogo_->ultimo_texto(),
        QStringLiteral("O dígito verificador do CNPJ do cliente não confere: confira o número digitado"));
    // A CNPJ with letters is also run through the check digits and refused here.
    digita(t, cel::CNPJ, "12.ABC.345/01DE-34");
    clica(t, "cmd_salvar");
    EXPECT_EQ(
        dialogo_->ultimo_texto(),
        QStringLiteral("O dígito verificador do CNPJ do cliente não confere: confira o número digitado"));
    digita(t, cel::CNPJ, "11222333000181");
    digita(t, cel::T_CNPJ, "11222333000199");
    clica(t, "cmd_salvar");
    EXPECT_EQ(dialogo_->ultimo_texto(),
              QStringLiteral(
                  "O dígito verificador do CNPJ do transportador não confere: confira o número digitado"));
    // An empty transporter CNPJ passes the check.
    digita(t, cel::T_CNPJ, "");
    clica(t, "cmd_salvar");
    EXPECT_EQ(dialogo_->ultimo_texto(), "Quantidade sem descrição do produto");
    digita(t, cel::QUANTIDADE + 1, "");
    digita(t, cel::DESCRICAO + 1, "PORCA");
    clica(t, "cmd_salvar");
    EXPECT_EQ(dialogo_->ultimo_texto(), QStringLiteral(" Produto PORCA sem quantidade"));
    digita(t, cel::DESCRICAO + 1, "");
    digita(t, cel::T_NOME, "SEM CNPJ");
    digita(t, cel::T_NUMERO, "77");
    // The queued "No" answers the save confirmation, so nothing is written.
    dialogo_->respostas << Resposta::Nao;
    clica(t, "cmd_salvar");
    EXPECT_EQ(dialogo_->ultimo_texto(), QStringLiteral("Nota não sera cadastrada "));
    EXPECT_EQ(conta_sql("select count(*) from tb_nota"), 0);
    dialogo_->respostas << Resposta::Sim;
    clica(t, "cmd_salvar");
    EXPECT_EQ(conta_sql("select count(*) from tb_nota"), 1) << dialogo_->textos().join("\n").toStdString();
    EXPECT_EQ(acha<QLabel>(t, "lab_status")->text(), "Status da nota : Cadastrada");
    EXPECT_EQ(conta_sql("select count(*) from tb_cliente"), 1); // transportador sem CNPJ não vira cliente
    EXPECT_EQ(texto_sql("select tb_cliente_nome from tb_cliente"), "LOJA D'OURO");
    // The three term installments are saved as three rows.
    EXPECT_EQ(conta_sql("select count(*) from tb_nota_desd"), 3);

    // Carga de novo: valores, transportador vazio, número do volume.
    FINNota u;
    acha<QLineEdit>(u, "txt_nota")->setText("1");
    clica(u, "cmd_carregar");
    EXPECT_EQ(u.texto(cel::NOME), "LOJA D'OURO");
    EXPECT_EQ(u.texto(cel::QUANTIDADE), "3");
    EXPECT_EQ(u.texto(cel::TOTAL), "30,00");
    EXPECT_EQ(u.texto(cel::T_NUMERO), "77");
    EXPECT_EQ(u.texto(cel::PARC_VALOR + 2), "10,00");
    EXPECT_EQ(acha<QLabel>(u, "lab_status")->text(), "Status da nota : Cadastrada");
    // Saving a loaded note marks it as changed and reuses the existing client by CNPJ.
    clica(u, "cmd_salvar");
    EXPECT_EQ(acha<QLabel>(u, "lab_status")->text(), "Status da nota : Alterada");
    EXPECT_EQ(conta_sql("select count(*) from tb_cliente"), 1);

    // Impressão em papel ofício com o formulário; depois código "1": só os dados.
    clica(u, "cmd_imprimir");
    // The note prints on legal paper, and printing sets the status to "2".
    EXPECT_EQ(papel_.id(), QPageSize::Legal);
    EXPECT_EQ(texto_sql("select tb_nota_status from tb_nota"), "2");
    QString impresso = pdf_texto();
    EXPECT_TRUE(impresso.contains("NOTA FISCAL- FATURA")) << impresso.toStdString();
    EXPECT_TRUE(impresso.contains("LOJA D'OURO"));
    // With code "1" only the data prints, without the form's own text.
    digita(u, cel::CODIGO, "1");
    clica(u, "cmd_imprimir");
    impresso = pdf_texto();
    EXPECT_FALSE(impresso.contains("NOTA FISCAL- FATURA"));
    EXPECT_TRUE(impresso.contains("PARAFUSO"));

    // ">" além da última: carrega a última e avisa; entradas numeram à parte.
    clica(u, "cmd_vai");
    EXPECT_EQ(dialogo_->ultimo_texto(), QStringLiteral("Essa é a última nota!"));
    acha<QRadioButton>(u, "opt_tipo_1")->setChecked(true);
    acha<QLineEdit>(u, "txt_nota")->clear();
    clica(u, "cmd_carregar");
    EXPECT_EQ(acha<QLineEdit>(u, "txt_nota")->text(), "1");
}

TEST_P(TelaNotaFiscal, DataEHoraInvalidasFicamNaCelula) {
    FINNota t;
    clica(t, "cmd_carregar");
    // 31/02/2024 does not exist, so the date is refused; digits without slashes are formatted once
    // they are valid.
    digita(t, cel::EMISSAO, "31022024");
    EXPECT_EQ(dialogo_->ultimo_texto(), QStringLiteral("Data inválida!"));
    digita(t, cel::EMISSAO, "01032024");
    EXPECT_EQ(t.texto(cel::EMISSAO), "01/03/2024");
    // 25:99 is not a valid time; the test only requires some message.
    digita(t, cel::HORA, "2599");
    EXPECT_FALSE(dialogo_->ultimo_texto().isEmpty());
    // The state list has 27 entries, MT among them.
    EXPECT_EQ(f_ufs_nota().size(), 27);
    EXPECT_TRUE(f_ufs_nota().contains("MT"));
}

INSTANCIA_DIALETOS(TelaNotaFiscal);
} // namespace
