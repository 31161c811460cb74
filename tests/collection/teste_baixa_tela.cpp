// Tela "Baixa Automática": carga, grade, executar, anterior/próximo e a oferta depois do login.
#include "base/globais.h"
#include "base/lembrados.h"
#include "collection/telas/FINBaixa.h"
#include "collection/base_baixa.h"
#include "db/parametros.h"
#include "ui/tabulex.h"
#include "suporte/kit_teste.h"

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
using gera_retorno::Registro;

// Drives the FINBaixa screen through its named widgets and a scripted dialog stub, with the clock
// fixed at 12/03/2008 14:15 and two seeded titles whose nosso números match the two records
// arquivo writes. The tests load a retorno file into the grid and execute the baixa. They step
// through the folder's files with cmd_volta and cmd_vai, and follow the offer after login, which
// asks about each file and opens the screen. Results are read from grid cells, dialog texts, each
// title's pago mark and whether files moved to Backup.
class TelaBaixa : public BaseBaixaTeste {
  protected:
    void SetUp() override {
        BaseBaixaTeste::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        // The clock sets the baixa stamp: 12/03 14:15 becomes "12031415", as in the expected mark
        // "10/03 bx12031415", where 10/03 is the payment date.
        relogio_->define(QDateTime(QDate(2008, 3, 12), QTime(14, 15)));
        titulo("08/03/2008", 0, 1, 15000, "175-18030037-1");
        titulo("08/03/2008", 1, 2, 2500, "175-18030038-9");
    }
    // Payment on 10/03, after the 08/03 due date, yields "Pag.Depois Vencimento". The first
    // record's extra 14790 is shown as Vlr.Pago "147,90".
    QByteArray arquivo(const QDate& pago = QDate(2008, 3, 10)) {
        return gera_retorno::arquivo("341", {{"175-18030037-1", "06", pago, QDate(2008, 3, 8), 15000, 14790},
                                             {"175-18030038-9", "06", pago, QDate(2008, 3, 8), 2500}});
    }
    static QLineEdit* endereco(QWidget& t) { return acha<QLineEdit>(t, "txt_endereco"); }
    static tabulex* grade(QWidget& t) { return acha<tabulex>(t, "tabulex1"); }
    // Reads columns 0-9 of row r. Rows 0 and 1 are headers, so records start at row 2.
    static QStringList linha(QWidget& t, int r) {
        QStringList l;
        for (int c = 0; c < 10; ++c)
            l << grade(t)->texto(r, c);
        return l;
    }
};

TEST_P(TelaBaixa, CarregaMostraCabecalhoEGradeEExecutaABaixa) {
    const QString caminho = grava("CN100308.RET", arquivo());
    // The remembered path pre-fills txt_endereco when the screen opens.
    lembra({{lembrado::BAIXA_ENDERECO, caminho}});
    auto* t = new FINBaixa;
    t->show();
    EXPECT_EQ(t->windowTitle(), "Baixa Automática");
    EXPECT_EQ(endereco(*t)->text(), caminho);
    tabulex* g = grade(*t);
    EXPECT_EQ(g->rows(), 14);
    EXPECT_EQ(g->fixedrows(), 2);
    EXPECT_EQ(g->texto(0, 0), "Arquivo de Baixa");
    EXPECT_EQ(g->texto(0, 3), "Sistema Quantara");
    EXPECT_EQ(linha(*t, 1), (QStringList{"Nosso Número", "Pagamento", "Valor", "Seq.", "Vencimento", "Valor",
                                         "Conta", "Multa", "Observação", "Vlr.Pago"}));
    clica(*t, "cmd_consulta");
    // No dialog at all means the file loaded without warnings.
    EXPECT_TRUE(dialogo_->chamadas.isEmpty()) << dialogo_->ultimo_texto().toStdString();
    EXPECT_EQ(acha<QLabel>(*t, "lab_cab1")->text(),
              "    Banco : 341-BANCO ITAU S.A.   Carteira : 175   C/C : 1234-00056789");
    EXPECT_EQ(acha<QLabel>(*t, "lab_cab2")->text(),
              "Empresa : EMPRESA DE TESTE LTDA     Dt.Pag. : 10/03/08     Dt.Mov. : 11/03/08");
    EXPECT_EQ(linha(*t, 2), (QStringList{"175-18030037-1", "10/03/08", "150,00", "0", "08/03/2008", "150,00",
                                         "1-alfa", "", "Pag.Depois Vencimento", "147,90"}));
    EXPECT_EQ(linha(*t, 3)[5], "25,00");
    EXPECT_EQ(linha(*t, 4)[0], "");
    // Clique duplo tira a segunda linha da baixa.
    g->remove_linha(3);
    clica(*t, "cmd_salvar");
    EXPECT_TRUE(dialogo_->ultimo_texto().startsWith(
        "Foram processados 1 lançamentos\r\n\r\nArquivo transferido para " +
        QDir::toNativeSeparators(pasta() + "Backup/CN100308.RET")))
        << dialogo_->ultimo_texto().toStdString();
    EXPECT_EQ(pago("08/03/2008", 0, 1), "10/03 bx12031415");
    EXPECT_EQ(pago("08/03/2008", 1, 2), "");
    // Fecha depois de executar, e o caminho ficou lembrado.
    EXPECT_FALSE(t->isVisible());
    EXPECT_EQ(Lembrados::le().valor(lembrado::BAIXA_ENDERECO), caminho);
    // The screen was created with new, so the test deletes it.
    delete t;
}

TEST_P(TelaBaixa, ArquivoAusenteOuForaDeSequenciaNaoBaixaNada) {
    FINBaixa t;
    endereco(t)->setText(pasta() + "nao_existe.RET");
    clica(t, "cmd_consulta");
    EXPECT_EQ(dialogo_->ultimo_texto(), " Atenção! não encontrado o arquivo de baixa!");
    QByteArray a = arquivo();
    a.replace(2 * 402 + 394, 6, "000004");
    endereco(t)->setText(grava("CN2.RET", a));
    // The snapshot taken before the failed execution must equal the one after it.
    const QString antes = retrato();
    clica(t, "cmd_consulta");
    ASSERT_FALSE(dialogo_->chamadas.isEmpty());
    EXPECT_TRUE(dialogo_->ultimo_texto().startsWith(" Atenção! arquivo do banco esta fora de sequência"));
    EXPECT_EQ(dialogo_->chamadas.last().icone, Icone::Erro);
    EXPECT_EQ(linha(t, 2)[0], "175-18030037-1");
    EXPECT_EQ(linha(t, 3)[0], "");
    clica(t, "cmd_salvar");
    EXPECT_TRUE(dialogo_->ultimo_texto().contains("nenhum lançamento será baixado"));
    EXPECT_EQ(retrato(), antes);
    // The file stays in place, since nothing was baixado.
    EXPECT_TRUE(QFile::exists(pasta() + "CN2.RET"));
}

TEST_P(TelaBaixa, AnteriorEProximoPelaPastaDaBase) {
    FINBaixa t;
    clica(t, "cmd_vai");
    EXPECT_EQ(dialogo_->ultimo_texto(), "Não encontrado nenhum arquivo!");
    // From CB1 the next file is CN2, and after CN2 there is no next, so CX3.RET is never reached
    // by this navigation.
    grava("CB1.RET", arquivo());
    grava("CN2.RET", arquivo());
    grava("CX3.RET", arquivo());
    endereco(t)->setText(pasta() + "CB1.RET");
    clica(t, "cmd_vai");
    EXPECT_EQ(endereco(t)->text(), QDir::toNativeSeparators(pasta() + "CN2.RET"));
    EXPECT_EQ(linha(t, 2)[0], "175-18030037-1");
    // Clearing the stub makes the next message come only from the following click.
    dialogo_->limpa();
    clica(t, "cmd_vai");
    EXPECT_EQ(dialogo_->ultimo_texto(), "Não existe próximo arquivo!");
    clica(t, "cmd_volta");
    EXPECT_EQ(endereco(t)->text(), QDir::toNativeSeparators(pasta() + "CB1.RET"));
    clica(t, "cmd_volta");
    EXPECT_EQ(dialogo_->ultimo_texto(), "Não existe arquivo anterior !");
}

TEST_P(TelaBaixa, OfertaDepoisDoLoginPerguntaPorCadaArquivoEContinuaDepoisDeExecutar) {
    grava("CN1.RET", arquivo());
    grava("CN2.RET", arquivo());
    grava("CN3.RET", arquivo());
    // CX150308.RET is never offered: the questions below cover only CN1-CN3.
    grava("CX150308.RET", arquivo());
    // Nada aberto quando todos recebem "Não".
    dialogo_->respostas = {Resposta::Nao, Resposta::Nao, Resposta::Nao};
    int abertas = 0;
    FINBaixa* tela = nullptr;
    // Stands in for opening a window by name. It counts openings and keeps the screen so the test
    // can inspect and delete it.
    auto abre = [&](const QString& nome) -> QWidget* {
        EXPECT_EQ(nome, "FINBaixa");
        ++abertas;
        tela = new FINBaixa;
        tela->show();
        return tela;
    };
    oferta_retornos_login(abre);
    EXPECT_EQ(abertas, 0);
    QStringList perguntas;
    for (const auto& c : dialogo_->chamadas)
        perguntas << c.texto;
    EXPECT_EQ(perguntas, (QStringList{"ana, Deseja fazer a baixa do arquivo " + pasta() + "CN1.RET ? ",
                                      "ana, Deseja fazer a baixa do arquivo " + pasta() + "CN2.RET ? ",
                                      "ana, Deseja fazer a baixa do arquivo " + pasta() + "CN3.RET ? "}));
    // "Não" ao primeiro, "Sim" ao segundo: a tela abre com ele carregado.
    dialogo_->limpa();
    // Answers are consumed in order: CN1 is declined and CN2 is accepted, so CN3 is not asked
    // about yet.
    dialogo_->respostas = {Resposta::Nao, Resposta::Sim};
    oferta_retornos_login(abre);
    ASSERT_EQ(abertas, 1);
    EXPECT_EQ(endereco(*tela)->text(), QDir::toNativeSeparators(pasta() + "CN2.RET"));
    EXPECT_EQ(linha(*tela, 2)[0], "175-18030037-1");
    // Executar baixa e segue para o próximo; "Não" a ele fecha a tela.
    dialogo_->respostas = {Resposta::Nao};
    clica(*tela, "cmd_salvar");
    EXPECT_EQ(pago("08/03/2008", 0, 1), "10/03 bx12031415");
    EXPECT_TRUE(QFile::exists(pasta() + "Backup/CN2.RET"));
    EXPECT_TRUE(dialogo_->ultimo_texto().endsWith("CN3.RET ? "));
    EXPECT_FALSE(tela->isVisible());
    delete tela;
}

// Foto da tela para o README (docs/tela-baixa.png): só por scripts/captura_tela_baixa.sh.
TEST_P(TelaBaixa, DISABLED_CapturaDaTela) {
    // Only the "access" parameter makes the picture.
    if (GetParam() != "access") GTEST_SKIP() << "a foto sai de uma base só";
    titulo("12/03/2008", 0, 1, 9900, "175-18030039-7");
    FINBaixa t;
    t.show();
    endereco(t)->setText(
        grava("CN100308.RET",
              gera_retorno::arquivo(
                  "341", {{"175-18030037-1", "06", QDate(2008, 3, 10), QDate(2008, 3, 8), 15000, 14790},
                          {"175-18030038-9", "06", QDate(2008, 3, 9), QDate(2008, 3, 8), 2500},
                          {"175-18030039-7", "02", QDate(2008, 3, 10), QDate(2008, 3, 12), 9900},
                          {"175-18030040-2", "06", QDate(2008, 3, 10), QDate(2008, 3, 10), 5000}})));
    clica(t, "cmd_consulta");
    // Lets pending events run before the widget is grabbed.
    QCoreApplication::processEvents();
    EXPECT_TRUE(t.grab().save(QCoreApplication::applicationDirPath() + "/tela-baixa.png"));
}

// Instantiates every TEST_P above once per dialect parameter.
INSTANCIA_DIALETOS(TelaBaixa);
} // namespace
