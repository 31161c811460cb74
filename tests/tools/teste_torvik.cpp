/*
 * Tests how pipe-separated time-clock lines become HTML closing bodies, and tests the
 * FINClienteZiv screen end to end. The fixture writes a shell script in the test folder and points
 * the torvik configuration keys at it, so the screen runs that script once per checked client. The
 * script logs every argument line and plays either success or failure. The screen reads its client
 * list from the "torvik/clients" key and the client table, so it is built only after SetUp. Dates
 * and status saved by one instance come back in a new one.
 */
#include "base/globais.h"
#include "base/configuracao.h"
#include "db/executa_sql.h"
#include "suporte/ambiente_teste.h"
#include "tools/telas/FINClienteZiv.h"
#include "tools/email_dados.h"
#include "tools/sorvedouro_smtp.h"
#include "tools/torvik.h"
#include "ui/tabulex.h"
#include "suporte/kit_teste.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextStream>

namespace {
// Creates the parent folder first, because the tests write under subfolders such as "clientes/10"
// and "web" that do not exist yet. The file is truncated, so each call replaces the old content.
void escreve(const QString& arquivo, const QString& texto) {
    QDir().mkpath(QFileInfo(arquivo).absolutePath());
    QFile f(arquivo);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(texto.toUtf8());
}

// Reads the whole file as UTF-8. The tests compare the result exactly against the text they
// expect.
QString le(const QString& arquivo) {
    QFile f(arquivo);
    f.open(QIODevice::ReadOnly);
    return QString::fromUtf8(f.readAll());
}

// Checks three things: lines before "inicio:" are kept, the marker lines are skipped, and reading
// stops at "fim:", so the "nunca" line never shows up.
TEST(Torvik, FechamentoPulaMarcasEParaNoFim) {
    const QStringList linhas{"1|001|0001|01/03/24|08:00|12:00|13:00|17:00|08:01||||||||",
                             "inicio:", "1|001|0002|<b>x</b>|08:00", "fim:", "1|001|0003|nunca"};
    QStringList enviadas;
    // The second argument receives each line used, minus its leading "1|". The test checks this
    // list against the log of sent lines.
    const QStringList corpos = f_corpos_fechamento(linhas, &enviadas);
    ASSERT_EQ(corpos.size(), 1);
    EXPECT_TRUE(corpos[0].startsWith("<HTML><BODY>\n"));
    EXPECT_TRUE(corpos[0].contains("Fechamento de Apontamento"));
    // Each table row holds a running row number and then the fields after the second one. So
    // "1|001|0001|01/03/24" becomes row 1 with 0001 and 01/03/24, and the 001 field is dropped.
    EXPECT_TRUE(corpos[0].contains("<TR BGCOLOR=#FFFFFF><TD>1</TD><TD>0001</TD><TD>01/03/24</TD>"));
    // Row colours alternate, white then #EBEBE1. Cell text is HTML-escaped.
    EXPECT_TRUE(
        corpos[0].contains("<TR BGCOLOR=#EBEBE1><TD>2</TD><TD>0002</TD><TD>&lt;b&gt;x&lt;/b&gt;</TD>"));
    EXPECT_FALSE(corpos[0].contains("nunca"));
    EXPECT_TRUE(corpos[0].endsWith("</TABLE></BODY></HTML>\n"));
    EXPECT_EQ(enviadas, (QStringList{"001|0001|01/03/24|08:00|12:00|13:00|17:00|08:01||||||||",
                                     "001|0002|<b>x</b>|08:00"}));

    // Linhas demais: uma mensagem a cada 84007 caracteres de linhas, cada uma fechada.
    QStringList muitas;
    for (int i = 0; i < 2000; ++i)
        muitas << "1|001|" + QString::number(i) + "|01/03/24|08:00|12:00|13:00|17:00";
    const QStringList partes = f_corpos_fechamento(muitas);
    ASSERT_GT(partes.size(), 1);
    int linhas_total = 0;
    for (const QString& p : partes) {
        EXPECT_TRUE(p.startsWith(f_cabeca_fechamento()));
        EXPECT_TRUE(p.endsWith("</TABLE></BODY></HTML>\n"));
        // Counts rows of both colours in every part. The total proves that the split loses no line
        // and repeats none.
        linhas_total += static_cast<int>(p.count("<TR BGCOLOR=#FFFFFF>") + p.count("<TR BGCOLOR=#EBEBE1>"));
    }
    EXPECT_EQ(linhas_total, 2000);
}

// O programa de ponto é trocado por um script que faz o papel dele.
class TelaTorvik : public BaseCompletaTeste {
  protected:
    void SetUp() override {
        BaseCompletaTeste::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        // The script splits its single argument on "|". Field 4 is the client and field 5 is the
        // inconsistency file the script must write.
        script_ = pasta() + "torvik_falso.sh";
        // Guarda o parâmetro; cliente 10 escreve o arquivo de inconsistência, o 20 falha.
        escreve(script_, "#!/bin/sh\n"
                         "printf '%s\\n' \"$1\" >> \"" +
                             pasta() +
                             "chamadas.txt\"\n"
                             "arquivo=$(printf '%s' \"$1\" | cut -d'|' -f5)\n"
                             "cliente=$(printf '%s' \"$1\" | cut -d'|' -f4)\n"
                             "[ \"$cliente\" = 20 ] && exit 1\n"
                             "printf 'Inicio do processamento|x\\n1|001|0001|01/03/24|08:00\\nFim ok|y\\n' > "
                             "\"$arquivo\"\n");
        // Without the owner execute bit the screen could not start the script.
        QFile::setPermissions(script_, QFile::permissions(script_) | QFileDevice::ExeOwner);
        grava_configuracao("torvik/executavel", script_);
        grava_configuracao("torvik/pasta_clientes", pasta() + "clientes");
        grava_configuracao("torvik/pasta_web", pasta() + "web");
        // The order here sets the checkbox order: client 10 becomes chk_cliente0 and client 20
        // becomes chk_cliente1.
        grava_configuracao("torvik/clientes", "10 20");
        grava_configuracao("torvik/email_reserva", "reserva@empresa.com.br");
        cliente(10, "Ana Ponto", "ana@exemplo.com");
        // Client 20 has no e-mail, so the screen must fall back to the "torvik/email_reserva"
        // address.
        cliente(20, "Bruno Ponto", "");
    }
    void cliente(int codigo, const QString& nome, const QString& email) {
        comando_sql("insert into tb_cliente (tb_cliente_codigo, tb_cliente_nome, tb_cliente_email, "
                    "tb_cliente_ligardia) values (?, ?, ?, ?)",
                    {codigo, nome, email, QDateTime(QDate(2024, 1, 1), QTime(0, 0))});
    }
    // Fills the start and end boxes of row i directly, without typing keys.
    void periodo(QWidget& t, int i, const QString& inicio, const QString& fim) {
        acha<QLineEdit>(t, "txt_dt_inicio" + QString::number(i))->setText(inicio);
        acha<QLineEdit>(t, "txt_dt_fim" + QString::number(i))->setText(fim);
    }
    QString script_;
};

TEST_P(TelaTorvik, ProcessaComOProgramaDeFora) {
    FINClienteZiv t;
    EXPECT_EQ(acha<QCheckBox>(t, "chk_cliente0")->text(), "10 - Ana Ponto");
    EXPECT_EQ(acha<QCheckBox>(t, "chk_cliente1")->text(), "20 - Bruno Ponto");
    EXPECT_EQ(acha<QLabel>(t, "lab_status0")->text(), "não processado");
    acha<QPushButton>(t, "cmd_processar")->click();
    // The dates are checked before the client selection, so the first click stops at the date
    // message.
    EXPECT_EQ(dialogo_->ultimo_texto(), "Por favor, Digite a data de inicio corretamente");
    periodo(t, 0, "01/03/2024", "31/03/2024");
    periodo(t, 1, "01/03/2024", "31/03/2024");
    acha<QPushButton>(t, "cmd_processar")->click();
    EXPECT_EQ(dialogo_->ultimo_texto(), "Por favor, selecione um cliente");
    acha<QCheckBox>(t, "chk_cliente0")->setChecked(true);
    acha<QCheckBox>(t, "chk_cliente1")->setChecked(true);
    dialogo_->limpa();
    acha<QPushButton>(t, "cmd_processar")->click();
    // The file name joins the client code with the start date as yymm: 01/03/2024 gives 2403. Each
    // logged call has these fields in order: start, end, clients folder, client, that file, the
    // digit 1 and the e-mail.
    const QString inc10 = pasta() + "clientes/10/arq_inconsist_10_2403.txt";
    EXPECT_EQ(le(pasta() + "chamadas.txt"),
              "01/03/2024|31/03/2024|" + pasta() + "clientes|10|" + inc10 +
                  "|1|ana@exemplo.com|\n"
                  "01/03/2024|31/03/2024|" +
                  pasta() + "clientes|20|" + pasta() +
                  "clientes/20/arq_inconsist_20_2403.txt|1|reserva@empresa.com.br|\n");
    EXPECT_TRUE(dialogo_->textos().contains("Atenção! Cliente 20 está sem endereço de e-mail"));
    // Out of the script's three output lines, the status keeps the first and the last, joined by
    // two spaces.
    EXPECT_EQ(acha<QLabel>(t, "lab_status0")->text(), "Inicio do processamento|x  Fim ok|y");
    // O programa falhou: fica a marca de erro escrita antes de rodá-lo, em vermelho.
    EXPECT_TRUE(acha<QLabel>(t, "lab_status1")->text().startsWith("*ERRO* : "));
    EXPECT_TRUE(acha<QLabel>(t, "lab_status1")->styleSheet().contains("red"));
    // Valores lembrados voltam na reabertura.
    FINClienteZiv t2;
    EXPECT_EQ(acha<QLineEdit>(t2, "txt_dt_inicio0")->text(), "01/03/2024");
    // The reopened screen shows the saved status with each "|" turned into a space.
    EXPECT_EQ(acha<QLabel>(t2, "lab_status0")->text(), "Inicio do processamento x  Fim ok y");

    // Ver inconsistências e digitação web.
    acha<QPushButton>(t, "cmd_ver_inconsistencia0")->click();
    auto* g = acha<tabulex>(t, "tabulex1");
    EXPECT_TRUE(acha<QGroupBox>(t, "fra_verificar")->isEnabled());
    EXPECT_EQ(g->texto(2, 2), "0001");
    EXPECT_EQ(g->texto(2, 4), "08:00");
    escreve(pasta() + "web/arq_web_torvik_240301.txt", "0001|a|b\n999|nao\n");
    escreve(pasta() + "web/arq_web_torvik_240330.txt", "0002|c|d\n");
    escreve(pasta() + "web/arq_web_torvik_240331.txt", "0003|fora do periodo\n");
    acha<QPushButton>(t, "cmd_ver_web0")->click();
    EXPECT_EQ(acha<QGroupBox>(t, "fra_verificar")->title(), "Ver arquivo digitado na WEB");
    EXPECT_EQ(g->texto(1, 0), "1");
    EXPECT_EQ(g->texto(1, 1), "a");
    EXPECT_EQ(g->texto(2, 0), "2");
    EXPECT_EQ(g->texto(2, 2), "d");
    // Only 240301 and 240330 give rows. Neither the "999" line nor the 240331 file adds a row 3,
    // even though 31/03 is the period's last day.
    EXPECT_EQ(g->texto(3, 0), "");
    acha<QCheckBox>(t, "chk_fra_verificado")->setChecked(true);
    acha<QPushButton>(t, "cmd_fechar")->click();
    // Closing with the frame checkbox ticked marks the client row as verified and disables the
    // frame again.
    EXPECT_TRUE(acha<QCheckBox>(t, "chk_verificado0")->isChecked());
    EXPECT_FALSE(acha<QGroupBox>(t, "fra_verificar")->isEnabled());
}

TEST_P(TelaTorvik, EnviaOFechamentoEAvisaAntesDeFechar) {
    SorvedouroSmtp s;
    QString motivo;
    // The test needs the local SMTP sink, so it is skipped when the sink cannot start.
    if (!s.inicia(&motivo)) GTEST_SKIP() << motivo.toStdString();
    ConfigEmail c;
    c.remetente = "suporte@empresa.com.br";
    c.descricao = "Fechamento do ponto";
    c.servidor.servidor = "127.0.0.1";
    c.servidor.porta = s.porta();
    ASSERT_TRUE(grava_config_email(c).isEmpty());
    escreve(pasta() + "clientes/10/arq_inconsist_10_2403.txt",
            "1|001|0001|01/03/24|08:00\n1|001|0002|02/03/24|09:00\n");
    FINClienteZiv t;
    periodo(t, 0, "01/03/2024", "31/03/2024");
    acha<QCheckBox>(t, "chk_email0")->setChecked(true);
    // The screen refuses to close while any e-mail checkbox is still ticked.
    EXPECT_FALSE(t.close());
    EXPECT_EQ(
        dialogo_->ultimo_texto(),
        "Existem e-mail assinalados para enviar aos clientes.\nSe não for envia-los, favor desmarque-os!");
    acha<QPushButton>(t, "cmd_enviar")->click();
    const auto msgs = s.mensagens();
    ASSERT_EQ(msgs.size(), 1);
    EXPECT_EQ(msgs[0]["from"].toString(), "velmora sistemas <suporte@empresa.com.br>");
    EXPECT_EQ(msgs[0]["assunto"].toString(), "Fechamento do ponto");
    EXPECT_TRUE(msgs[0]["corpo"].toString().contains("Fechamento de Apontamento"));
    EXPECT_TRUE(msgs[0]["corpo"].toString().contains("<TD>0002</TD>"));
    EXPECT_EQ(dialogo_->ultimo_texto(), "Enviado  e-mail para  o cliente : 10 - Ana Ponto !");
    EXPECT_FALSE(acha<QCheckBox>(t, "chk_email0")->isChecked());
    // Sending appends the mailed lines, minus their "1|", to the sent-lines file for today's clock
    // date. Sending also clears the checkbox, so a second send finds nothing and closing is
    // allowed.
    EXPECT_EQ(le(f_arquivo_enviados(le_config_torvik(), relogio_->agora().date())),
              "001|0001|01/03/24|08:00\n001|0002|02/03/24|09:00\n");
    acha<QPushButton>(t, "cmd_enviar")->click();
    EXPECT_EQ(dialogo_->ultimo_texto(), "Não foi enviado nenhum e-mail!");
    EXPECT_TRUE(t.close());
}

INSTANCIA_DIALETOS(TelaTorvik);
} // namespace
