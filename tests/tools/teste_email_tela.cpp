/*
 * Drives the e-mail screen QXFEmail through its widgets against a real database, once per SQL
 * dialect. The TelaEmail fixture seeds clients and reads tb_parametro rows back as seq:option
 * strings; the screen stores its address lists there, along with part of the SMTP settings. The
 * shared cmd_salvar button acts on the current tab: it sends from the first tab and saves on the
 * list and settings tabs. Dialog answers are queued in dialogo_, which also records every message
 * the screen shows.
 */
#include "base/globais.h"
#include "base/configuracao.h"
#include "db/executa_sql.h"
#include "suporte/ambiente_teste.h"
#include "tools/telas/QXFEmail.h"
#include "tools/email_dados.h"
#include "tools/sorvedouro_smtp.h"
#include "ui/tabulex.h"
#include "suporte/kit_teste.h"

#include <QComboBox>
#include <QFile>
#include <QJsonArray>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTextEdit>

namespace {
class TelaEmail : public BaseCompletaTeste {
  protected:
    // Inserts a client with a fixed timestamp in tb_cliente_ligardia; an empty e-mail is stored as
    // given.
    void cliente(int codigo, const QString& nome, const QString& email) {
        comando_sql("insert into tb_cliente (tb_cliente_codigo, tb_cliente_nome, tb_cliente_email, "
                    "tb_cliente_ligardia) values (?, ?, ?, ?)",
                    {codigo, nome, email, QDateTime(QDate(2024, 1, 1), QTime(0, 0))});
    }
    // Returns one string per row, ordered by tb_parametro_seq, so any gap or reordering in the
    // sequence shows up in comparisons.
    QStringList opcoes(const QString& grupo, const QString& nome) {
        RecordSet rs = consulta_sql(
            "select tb_parametro_seq, tb_parametro_opcao from tb_parametro where tb_ccustog_nome = ? and "
            "tb_parametro_nome = ? order by tb_parametro_seq",
            {grupo, nome});
        QStringList r;
        for (; !rs.eof(); rs.move_next())
            r << rs.texto(0) + ":" + rs.texto(1);
        return r;
    }
};

// Three clients are seeded, one of them without e-mail. A list named Antiga is stored beforehand
// so the test can check that saving another list leaves it alone.
TEST_P(TelaEmail, AbaDaListaMostraClientesEGravaSemBuracos) {
    cliente(1, "Zeta Ltda", "zeta@exemplo.com");
    cliente(2, "Alfa SA", "alfa@exemplo.com");
    cliente(3, "Sem email", "");
    ASSERT_TRUE(grava_lista("Antiga", {{"velho@exemplo.com", "Velho", "1"}}).isEmpty());
    g_sair_botao = true;
    QXFEmail t;
    // On the first tab the button sends, so it reads executar; moving to the list tab relabels it
    // salvar.
    EXPECT_EQ(acha<QPushButton>(t, "cmd_salvar")->text(), "executar");
    // The cost-centre combo is enabled exactly when tem_tabelas_ponto reports the tables, and
    // lab_sem_ponto is created either way.
    EXPECT_TRUE(acha<QComboBox>(t, "cbo_tb_usuarioccusto")->isEnabled() == QXFEmail::tem_tabelas_ponto());
    EXPECT_NE(procura<QWidget>(t, "lab_sem_ponto"), nullptr);
    acha<QTabWidget>(t, "SSTab1")->setCurrentIndex(1);
    EXPECT_EQ(acha<QPushButton>(t, "cmd_salvar")->text(), "salvar");
    auto* g = acha<tabulex>(t, "tabulex1");
    // Os e-mails dos clientes, por nome; "Ativo" em branco.
    EXPECT_EQ(g->texto(1, 0), "alfa@exemplo.com");
    EXPECT_EQ(g->texto(1, 1), "Alfa SA");
    EXPECT_EQ(g->texto(2, 0), "zeta@exemplo.com");
    EXPECT_EQ(g->texto(3, 0), "");
    EXPECT_EQ(g->texto(1, 2), "");
    // Linha vazia no meio: a gravação renumera sem buraco.
    g->define_texto(2, 0, "");
    // Row 2 has just been cleared and row 3 stays blank, so row 4 sits after two empty rows. Its
    // padded address must be trimmed on save.
    g->define_texto(4, 0, "  carla@exemplo.com ");
    g->define_texto(4, 1, "Carla");
    g->define_texto(4, 2, "0");
    acha<QComboBox>(t, "cbo_lista1")->setEditText("Clientes");
    acha<QPushButton>(t, "cmd_salvar")->click();
    // Each entry is stored as address|name|active| with a trailing separator, under the list name
    // prefixed by an underscore. The two surviving rows get sequences 0 and 1, with no gap for the
    // blank rows.
    EXPECT_EQ(opcoes("_listaemail", "_Clientes"),
              (QStringList{"0:alfa@exemplo.com|Alfa SA||", "1:carla@exemplo.com|Carla|0|"}));
    EXPECT_EQ(opcoes("_listaemail", "_Antiga"), QStringList{"0:velho@exemplo.com|Velho|1|"});
    // Escolher a lista carrega as linhas gravadas.
    auto* nomes = acha<QComboBox>(t, "cbo_lista1");
    // The combo now holds both stored lists.
    EXPECT_EQ(nomes->count(), 2);
    nomes->setCurrentIndex(nomes->findText("Antiga"));
    // Setting the index alone loads nothing; the screen reacts to textActivated. It then replaces
    // the grid with the stored rows, leaving row 2 blank.
    Q_EMIT nomes->textActivated("Antiga");
    EXPECT_EQ(g->texto(1, 0), "velho@exemplo.com");
    EXPECT_EQ(g->texto(1, 2), "1");
    EXPECT_EQ(g->texto(2, 0), "");
    // Excluir pergunta antes.
    dialogo_->respostas << Resposta::Nao << Resposta::Sim;
    // The first queued answer is No, so the list keeps its one row; the second click gets Yes and
    // removes the list.
    acha<QPushButton>(t, "cmd_excluir")->click();
    EXPECT_EQ(opcoes("_listaemail", "_Antiga").size(), 1);
    acha<QPushButton>(t, "cmd_excluir")->click();
    EXPECT_TRUE(opcoes("_listaemail", "_Antiga").isEmpty());
    EXPECT_TRUE(dialogo_->textos().last().endsWith("Confirma exclusão da lista de emails ? "));
}

// The SMTP settings are split: sender, description and host go to tb_parametro, while the password
// and the security mode go to the configuration file. That file must be readable only by its
// owner.
TEST_P(TelaEmail, ConfiguracoesNaBaseESenhaSoNoArquivo) {
    g_sair_botao = true;
    QXFEmail t;
    acha<QTabWidget>(t, "SSTab1")->setCurrentIndex(2);
    acha<QLineEdit>(t, "TXT_email")->setText("cobranca@empresa.com.br");
    acha<QLineEdit>(t, "txt_descricao")->setText("Sistema de Ponto");
    acha<QLineEdit>(t, "txt_smtp")->setText("smtp.empresa.com.br");
    // Index 1 of the security combo is saved as starttls.
    acha<QComboBox>(t, "cbo_seguranca")->setCurrentIndex(1);
    acha<QSpinBox>(t, "txt_porta")->setValue(587);
    acha<QLineEdit>(t, "txt_usuario")->setText("cobranca");
    acha<QLineEdit>(t, "txt_senha")->setText("s3nh@-secreta");
    acha<QPushButton>(t, "cmd_salvar")->click();
    EXPECT_EQ(opcoes("_parm", "email"),
              (QStringList{"0:cobranca@empresa.com.br", "1:Sistema de Ponto", "2:smtp.empresa.com.br"}));
    EXPECT_EQ(f_configuracao("email/senha"), "s3nh@-secreta");
    EXPECT_EQ(f_configuracao("email/seguranca"), "starttls");
    const auto permissoes = QFile::permissions(f_arquivo_configuracao());
    EXPECT_TRUE(permissoes & QFileDevice::ReadOwner);
    EXPECT_FALSE(permissoes & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther |
                               QFileDevice::WriteOther));
    // No tb_parametro option may contain the password text.
    RecordSet rs =
        consulta_sql("select count(*) from tb_parametro where tb_parametro_opcao like ?", {"%s3nh@%"});
    EXPECT_EQ(rs.texto(0), "0");
    // Reaberta, a tela mostra o que foi gravado.
    QXFEmail t2;
    // A fresh screen reloads every field, including the port and the password kept in the
    // configuration file.
    EXPECT_EQ(acha<QLineEdit>(t2, "txt_smtp")->text(), "smtp.empresa.com.br");
    EXPECT_EQ(acha<QSpinBox>(t2, "txt_porta")->value(), 587);
    EXPECT_EQ(acha<QLineEdit>(t2, "txt_senha")->text(), "s3nh@-secreta");
    // Endereço inválido não grava.
    acha<QTabWidget>(t2, "SSTab1")->setCurrentIndex(2);
    // A CR/LF in the sender address blocks the save and prompts the user to correct it.
    acha<QLineEdit>(t2, "TXT_email")->setText("x@y.com\r\nBcc: z@w.com");
    acha<QPushButton>(t2, "cmd_salvar")->click();
    EXPECT_EQ(dialogo_->ultimo_texto(), "Digite o email que envia corretamente");
}

// Sends for real from the screen to the local sink and skips when the sink can't start. The stored
// list has one active entry, one inactive entry and one the sink refuses, so exactly one message
// arrives.
TEST_P(TelaEmail, ExecutarEnviaALista) {
    SorvedouroSmtp s;
    QString motivo;
    if (!s.inicia(&motivo)) GTEST_SKIP() << motivo.toStdString();
    ConfigEmail c;
    c.remetente = "cobranca@empresa.com.br";
    c.descricao = "Cobrança";
    c.servidor.servidor = "127.0.0.1";
    c.servidor.porta = s.porta();
    ASSERT_TRUE(grava_config_email(c).isEmpty());
    ASSERT_TRUE(grava_lista("Clientes", {{"ana@exemplo.com", "Ana", ""},
                                         {"fora@exemplo.com", "Fora", "0"},
                                         {"recusa@exemplo.com", "Recusa", "1"}})
                    .isEmpty());
    // The attachment only needs to exist with some bytes in the test's working folder.
    QFile anexo(pasta() + "boleto.pdf");
    anexo.open(QIODevice::WriteOnly);
    anexo.write("%PDF-1.4 teste");
    anexo.close();
    g_sair_botao = true;
    QXFEmail t;
    auto* lista = acha<QComboBox>(t, "cbo_lista");
    lista->setCurrentIndex(lista->findText("Clientes"));
    acha<QLineEdit>(t, "txt_assunto")->setText("");
    acha<QTextEdit>(t, "txt_corpo")->setPlainText("<b>Olá</b>");
    acha<QLineEdit>(t, "txt_anexo")->setText(anexo.fileName());
    // With an empty subject the message arrives with the word ponto, and the attachment keeps its
    // file name.
    acha<QPushButton>(t, "cmd_salvar")->click();
    const auto msgs = s.mensagens();
    ASSERT_EQ(msgs.size(), 1);
    EXPECT_EQ(msgs[0]["assunto"].toString(), "ponto");
    EXPECT_EQ(msgs[0]["anexos"].toArray().at(0)["nome"].toString(), "boleto.pdf");
    ASSERT_FALSE(dialogo_->chamadas.isEmpty());
    const ChamadaDialogo& fim = dialogo_->chamadas.last();
    // Any unsent address makes the closing dialog an error, carrying the summary text from the
    // send.
    EXPECT_EQ(fim.icone, Icone::Erro);
    EXPECT_TRUE(fim.texto.startsWith("E-mails enviados: 1. Não enviados: 1.")) << fim.texto.toStdString();
    EXPECT_TRUE(fim.texto.contains("recusa@exemplo.com: 550"));
    // The progress bar is hidden once sending ends.
    EXPECT_FALSE(acha<QWidget>(t, "ProgressBar1")->isVisible());

    // Lista sem endereços: nada é enviado e a tela avisa.
    lista->setCurrentIndex(-1);
    // With no list chosen there is nothing to send, so the screen warns and the sink count stays
    // at one.
    acha<QPushButton>(t, "cmd_salvar")->click();
    EXPECT_EQ(dialogo_->ultimo_texto(), "Não encontrado dados para processar o cartão");
    EXPECT_EQ(s.mensagens().size(), 1);
}

// Repeats every TelaEmail test for each database dialect.
INSTANCIA_DIALETOS(TelaEmail);
} // namespace
