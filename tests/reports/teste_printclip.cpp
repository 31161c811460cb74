/*
 * Tests the report preview window and report execution, with every test run once per database
 * parameter. The fixture sets the session user and company. Its abre method builds a
 * MotorRelatorio over generated extract rows and a QXRPrintClip that pulls pages from it through a
 * callback. The window therefore fetches pages only when paging, saving or copying needs them. The
 * tests cover paging, dragging, saved layout and font, value correction in the database, PDF/HTML
 * export, text clipping, print margins and the four output destinations.
 */
#include "base/globais.h"
#include "base/lancador.h"
#include "db/executa_sql.h"
#include "db/parametros.h"
#include "ledger/comissao.h"
#include "reports/telas/QXRPrintClip.h"
#include "reports/layout_relatorio.h"
#include "reports/linhas_teste.h"
#include "reports/telas/saida_relatorio.h"
#include "base/barra_impressao.h"
#include "ui/impressora.h"
#include "suporte/ambiente_teste.h"
#include "suporte/kit_teste.h"

#include <QCheckBox>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <memory>

namespace {
// Launcher stub: starting and activating always report success, and each opened document path is
// recorded instead of opened, so the PDF destination can be checked without a viewer.
class LancadorDocumentos : public Lancador {
  public:
    QStringList abertos;
    qint64 inicia(const QString&, const QStringList&) override { return 1; }
    bool abre_documento(const QString& caminho) override {
        abertos << caminho;
        return true;
    }
    bool ativa(qint64) override { return true; }
};

class PrintClip : public BaseCompletaTeste {
  protected:
    void SetUp() override {
        BaseCompletaTeste::SetUp();
        // Stops before touching the session when base setup failed or skipped the test.
        if (HasFatalFailure() || IsSkipped()) return;
        // The user "ana" matters later: the layout key is built from it and corrections record it
        // as the altering user.
        sessao().usuario = "ana";
        sessao().empresa = "1";
    }
    void TearDown() override {
        // Releases the window first, then the engine its page callback reads, then lets the base
        // fixture clean up.
        janela.reset();
        motor.reset();
        BaseCompletaTeste::TearDown();
    }
    // Visualização de uma execução de n linhas com linhas_por_pagina linhas por página.
    void abre(int n, int por_pagina) {
        QVector<LinhaExtrato> l;
        for (int i = 0; i < n; ++i)
            l << LinhaExtrato{"2024-03-01", i, 10, "Alfa", "c", 100};
        DefinicaoRelatorio d = f_extrato_teste();
        d.linhas_por_pagina = por_pagina;
        motor = std::make_unique<MotorRelatorio>(d, f_linhas_extrato(l), SaidaRelatorio::Video);
        janela = std::make_unique<QXRPrintClip>("Extrato",
                                                [this](QString& p) { return motor->proxima_pagina(p); });
        janela->mostra_pagina(0);
    }
    void tecla(int k) {
        QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier);
        QCoreApplication::sendEvent(janela.get(), &e);
    }
    // Looks a button up by object name, which the tests use to check enablement after each move.
    bool habilitado(const char* nome) { return acha<QPushButton>(*janela, nome)->isEnabled(); }

    std::unique_ptr<MotorRelatorio> motor;
    std::unique_ptr<QXRPrintClip> janela;
};

TEST_P(PrintClip, FolheiaParaFrenteEParaTrasPedindoSoAsPaginasNecessarias) {
    // 45 rows at 20 per page make 3 pages: 20, 20 and 5 rows.
    abre(45, 20);
    // A primeira página e a seguinte (para saber se há mais); a terceira só quando pedida.
    EXPECT_EQ(janela->paginas_guardadas(), 2);
    // The engine has produced no more pages than the window stored, so the third page was not
    // built in advance.
    EXPECT_EQ(motor->paginas(), 2);
    EXPECT_FALSE(habilitado("cmd_voltar"));
    EXPECT_TRUE(habilitado("cmd_avancar"));
    EXPECT_EQ(janela->windowTitle(), "Extrato");
    // Two clicks reach index 2, the last page. Only now is the third page pulled, so fim() turns
    // true and forward is disabled.
    acha<QPushButton>(*janela, "cmd_avancar")->click();
    acha<QPushButton>(*janela, "cmd_avancar")->click();
    EXPECT_EQ(janela->pagina_atual(), 2);
    EXPECT_TRUE(habilitado("cmd_voltar"));
    EXPECT_TRUE(janela->fim());
    EXPECT_FALSE(habilitado("cmd_avancar"));
    // The label counts pages from one.
    EXPECT_EQ(acha<QLabel>(*janela, "lab_pagina")->text(), "Pag: 3 de 3");
    janela->voltar();
    janela->voltar();
    EXPECT_EQ(janela->pagina_atual(), 0);
    EXPECT_FALSE(habilitado("cmd_voltar"));
    // Teclas: End vai à última página, Home volta à primeira.
    tecla(Qt::Key_End);
    EXPECT_EQ(janela->pagina_atual(), 2);
    tecla(Qt::Key_Home);
    EXPECT_EQ(janela->pagina_atual(), 0);
    // A página desenhada traz as 20 linhas com a célula do valor.
    int valores = 0;
    for (const CelulaDesenho& c : janela->desenho().celulas)
        valores += c.texto == "1,00";
    // Only row cells read "1,00"; the page total of 20 rows would read "20,00", so the count is
    // exactly 20.
    EXPECT_EQ(valores, 20);
}

// Arrastar a folha com o botão apertado rola a página dentro da janela; arrastar o fundo da
// janela a move.
TEST_P(PrintClip, ArrastarAFolhaRolaEOFundoMoveAJanela) {
    abre(45, 20);
    // The window is laid out without appearing on screen, so the scroll area gets real sizes for
    // the drag test.
    janela->setAttribute(Qt::WA_DontShowOnScreen);
    janela->resize(300, 250);
    janela->show();
    QCoreApplication::processEvents();
    QWidget* folha = janela->folha();
    auto* rolagem = acha<QScrollArea>(*janela, "rolagem");
    // The scroll range must exceed the 40-pixel drag so the expected value is not clamped.
    ASSERT_GT(rolagem->verticalScrollBar()->maximum(), 60);
    const auto mouse = [](QWidget* w, QEvent::Type tipo, QPoint p, Qt::MouseButtons botoes) {
        QMouseEvent e(tipo, QPointF(p), QPointF(w->mapToGlobal(p)), Qt::LeftButton, botoes, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &e);
    };
    // Pressing at y 150 and moving to y 110 drags the sheet up 40 pixels, which scrolls the page
    // down by the same 40.
    mouse(folha, QEvent::MouseButtonPress, {100, 150}, Qt::LeftButton);
    mouse(folha, QEvent::MouseMove, {90, 110}, Qt::LeftButton);
    mouse(folha, QEvent::MouseButtonRelease, {90, 110}, Qt::NoButton);
    EXPECT_EQ(rolagem->verticalScrollBar()->value(), 40);

    const QPoint antes = janela->pos();
    // Dragging from the window's edge at (2,2) by (30,20) moves the whole window by exactly that
    // offset.
    mouse(janela.get(), QEvent::MouseButtonPress, {2, 2}, Qt::LeftButton);
    mouse(janela.get(), QEvent::MouseMove, {32, 22}, Qt::LeftButton);
    mouse(janela.get(), QEvent::MouseButtonRelease, {32, 22}, Qt::NoButton);
    EXPECT_EQ(janela->pos(), antes + QPoint(30, 20));
}

TEST_P(PrintClip, RelatorioDeUmaPaginaNaoAvanca) {
    abre(3, 20);
    // Three rows fit on one page, so either the window already knows it is at the end or the
    // engine has finished.
    EXPECT_TRUE(janela->fim() || motor->terminou());
    janela->avancar();
    EXPECT_EQ(janela->pagina_atual(), 0);
    EXPECT_FALSE(habilitado("cmd_avancar"));
}

TEST_P(PrintClip, LayoutEFonteSalvosVoltamComoForamGravados) {
    // Both orientations are written and read, so portrait cannot pass merely as a default.
    for (bool retrato : {true, false}) {
        LayoutRelatorio l;
        l.linhas_por_pagina = 35;
        l.retrato = retrato;
        l.linhas_verticais = true;
        l.linhas_horizontais = false;
        grava_layout("Extrato", l);
        const LayoutRelatorio lido = le_layout("Extrato");
        EXPECT_EQ(lido.retrato, retrato);
        EXPECT_EQ(lido.linhas_por_pagina, 35);
        EXPECT_TRUE(lido.linhas_verticais);
        EXPECT_FALSE(lido.linhas_horizontais);
    }
    // Valor gravado por versões antigas como texto lógico.
    um_parm_set(0, 0, "_relatorio", f_nome_layout("Extrato", "ana"), "20|Verdadeiro|0|1|");
    EXPECT_TRUE(le_layout("Extrato").retrato);

    abre(3, 20);
    // The default size is 8.25, and one press of cmd_maior takes it to 9.0.
    EXPECT_DOUBLE_EQ(janela->fonte().tamanho, 8.25);
    acha<QPushButton>(*janela, "cmd_maior")->click();
    EXPECT_DOUBLE_EQ(janela->fonte().tamanho, 9.0);
    acha<QCheckBox>(*janela, "chk_negrito")->setChecked(true);
    acha<QPushButton>(*janela, "cmd_lista")->click();
    // Reopening shows that the chosen size and bold return, with the size box showing "9" without
    // decimals.
    janela.reset();
    abre(3, 20);
    EXPECT_DOUBLE_EQ(janela->fonte().tamanho, 9.0);
    EXPECT_TRUE(janela->fonte().negrito);
    EXPECT_FALSE(janela->fonte().italico);
    EXPECT_EQ(acha<QLineEdit>(*janela, "txt_font_tam")->text(), "9");
}

TEST_P(PrintClip, DuploCliqueCorrigeOValorDoLancamentoEAComissao) {
    // Account 10 and a pending credit of 100 with sequence 0 match the single extract row that
    // abre(1, 20) builds.
    sql("insert into tb03_conta (tb01_codigo, tb03_codigo, tb03_nome, tb03_comissao_conta, "
        "tb03_comissao_valor, "
        "tb03_ativo) values (1, 10, 'Alfa', 7, 1, '1')");
    sql("insert into tb06_lancamento (tb01_codigo, tb06_data_vencimento, tb06_sequencia, tb03_codigo, "
        "tb06_credito_debito, tb06_valor, tb06_pendente, tb06_ativo, tb06_valor_venda) values (1, "
        "'2024-03-01', 0, 10, "
        "'c', 100, '1', '1', 0)");
    abre(1, 20);
    // Linha de total: não é lançamento.
    dialogo_->entradas = {};
    janela->corrige_valor(1);
    EXPECT_EQ(dialogo_->ultimo_texto(), "Por favor, clique na linha de um lançamento !!");
    // Valor inválido pergunta de novo; 1234 vira 12,34.
    dialogo_->entradas = {"12,3x", "1234"};
    janela->corrige_valor(0);
    EXPECT_EQ(dialogo_->ultimo_texto(), "Valor alterado com sucesso !!");
    RecordSet rs = consulta_sql("select tb06_valor, tb06_pendente, tb06_usuario_alt, tb06_valor_comissao, "
                                "tb06_data_alt from tb06_lancamento where tb03_codigo = 10");
    ASSERT_FALSE(rs.eof());
    // The value is stored as 1234 and the pending flag cleared to "0". The altering user is set,
    // the commission is recomputed with f_comissao_centavos, and an alteration date is written.
    EXPECT_EQ(rs.numero(0), 1234);
    EXPECT_EQ(rs.texto(1), "0");
    EXPECT_EQ(rs.texto(2), "ana");
    EXPECT_EQ(rs.numero(3), f_comissao_centavos(1234));
    EXPECT_FALSE(rs.nulo(4));
    // A linha mostra o valor novo em azul e "nao" em Alt.Valor.
    bool azul = false, nao = false;
    for (const CelulaDesenho& c : janela->desenho().celulas) {
        // The redrawn row shows the new value in blue, and row 0 shows "nao" in the Alt.Valor
        // column.
        if (c.texto == "12,34") azul = c.cor == QColor(Qt::blue);
        if (c.texto == "nao" && c.linha == 0) nao = true;
    }
    EXPECT_TRUE(azul);
    EXPECT_TRUE(nao);
    // Cancelar a entrada não muda nada.
    dialogo_->entradas = {};
    // With no queued input and a cleared dialog, the prompt ends with no value, so the stored 1234
    // stays.
    dialogo_->limpa();
    janela->corrige_valor(0);
    EXPECT_EQ(consulta_sql("select tb06_valor from tb06_lancamento").numero(0), 1234);
}

TEST_P(PrintClip, SalvaPdfEHtmlDaExecucaoInteiraECopia) {
    abre(45, 20);
    const QString pdf = pasta() + "extrato.pdf";
    const QString htm = pasta() + "extrato.htm";
    // Saving pulls every remaining page, so afterwards the window is at the end with all 3 pages
    // stored.
    EXPECT_EQ(janela->salva_pdf(pdf), "");
    EXPECT_EQ(janela->salva_html(htm), "");
    EXPECT_TRUE(janela->fim());
    EXPECT_EQ(janela->paginas_guardadas(), 3);
    EXPECT_GT(QFile(pdf).size(), 1000);
    QFile h(htm);
    ASSERT_TRUE(h.open(QIODevice::ReadOnly));
    // The HTML holds one "<HTML><head>" block per page.
    EXPECT_EQ(QString::fromUtf8(h.readAll()).count("<HTML><head>"), 3);
    // The copy keeps all stored pages under a title prefix. It is a bare pointer, so the test
    // deletes it itself.
    QXRPrintClip* copia = janela->copia();
    EXPECT_TRUE(copia->windowTitle().startsWith("*** CÓPIA DO RELATÓRIO *** "));
    EXPECT_EQ(copia->paginas_guardadas(), 3);
    delete copia;
}

// Texto mais largo que a coluna é cortado com "…" (a dica guarda o inteiro) e não invade a vizinha.
TEST_P(PrintClip, TextoLongoFicaNaSuaColuna) {
    const QString longo = QString("CLIENTE COM UM NOME MUITO COMPRIDO ").repeated(3).trimmed();
    QVector<LinhaExtrato> l{{"2024-03-01", 1, 10, longo, "c", 100}};
    DefinicaoRelatorio d = f_extrato_teste();
    motor = std::make_unique<MotorRelatorio>(d, f_linhas_extrato(l), SaidaRelatorio::Video);
    janela =
        std::make_unique<QXRPrintClip>("Extrato", [this](QString& p) { return motor->proxima_pagina(p); });
    janela->mostra_pagina(0);
    bool cortado = false;
    for (const CelulaDesenho& c : janela->desenho().celulas)
        if (c.linha >= 0 && c.coluna >= 0 && c.dica.contains(longo)) {
            EXPECT_TRUE(c.texto.endsWith(QChar(0x2026))) << c.texto.toStdString();
            EXPECT_LT(c.texto.size(), c.dica.size());
            cortado = true;
        }
    EXPECT_TRUE(cortado);
}

// O PDF do relatório tem margem: nada impresso no primeiro centímetro da borda.
TEST_P(PrintClip, PdfComMargem) {
    abre(30, 20);
    const QString pdf = pasta() + "margem.pdf";
    ASSERT_EQ(janela->salva_pdf(pdf), "");
    QProcess p;
    // pdftoppm renders only page 1 at 36 dpi; -singlefile names the output margem.png without a
    // page number.
    p.start("pdftoppm", {"-r", "36", "-f", "1", "-l", "1", "-png", "-singlefile", pdf, pasta() + "margem"});
    ASSERT_TRUE(p.waitForFinished(60000));
    const QImage img(pasta() + "margem.png");
    ASSERT_FALSE(img.isNull());
    // A 12-pixel band, just under 1 cm, is scanned on each edge, and any pixel darker than gray
    // 200 counts as ink.
    const int faixa = 12; // 36 dpi: 1 cm são 14 pontos
    int tinta = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const bool borda =
                x < faixa || y < faixa || x >= img.width() - faixa || y >= img.height() - faixa;
            if (borda && qGray(img.pixel(x, y)) < 200) ++tinta;
        }
    EXPECT_EQ(tinta, 0);
}

// Os quatro destinos de uma execução, com a queda para o vídeo quando não há impressora.
TEST_P(PrintClip, DestinosDoRelatorio) {
    QVector<LinhaExtrato> l;
    for (int i = 0; i < 30; ++i)
        l << LinhaExtrato{"2024-03-01", i, 10, "Alfa", "c", 100};
    DefinicaoRelatorio d = f_extrato_teste();
    d.linhas_por_pagina = 20;

    // With no rows, the HTML destination returns no window and shows the no-data message.
    EXPECT_EQ(executa_relatorio(d, f_linhas_extrato({}), DestinoRelatorio::Html), nullptr);
    EXPECT_EQ(dialogo_->ultimo_texto(), "Não encontrado dados para o processamento !!");

    // 30 rows at 20 per page give 2 pages, so arq.htm in the program folder holds 2 HTML headers.
    executa_relatorio(d, f_linhas_extrato(l), DestinoRelatorio::Html);
    EXPECT_EQ(dialogo_->ultimo_texto(), "Foi gerado o arquivo " + sessao().pasta_programa + "arq.htm !!");
    QFile h(sessao().pasta_programa + "arq.htm");
    ASSERT_TRUE(h.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(h.readAll()).count("<HTML><head>"), 2);

    instala_impressoras_teste({}, {});
    // With no printers, execution falls back to the preview and returns a window on page 0. The
    // warning checked is the last message shown.
    std::unique_ptr<QXRPrintClip> v(executa_relatorio(d, f_linhas_extrato(l), DestinoRelatorio::Impressora));
    EXPECT_EQ(dialogo_->textos().value(dialogo_->textos().size() - 1), "Não existe impressoras definidas");
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->pagina_atual(), 0);
    v.reset();

    instala_impressoras_teste({"Laser"}, pasta() + "impressora.pdf");
    // With a printer that writes to a file, printing returns no window and writes the PDF, and the
    // print bar is hidden afterwards.
    EXPECT_EQ(executa_relatorio(d, f_linhas_extrato(l), DestinoRelatorio::Impressora), nullptr);
    EXPECT_GT(QFile(pasta() + "impressora.pdf").size(), 1000);
    EXPECT_FALSE(f_barra_impressao_visivel());

    auto lancador = std::make_shared<LancadorDocumentos>();
    instala_lancador(lancador);
    // The PDF destination asks for the file name through the dialog. It then writes the file and
    // opens it once through the launcher.
    dialogo_->entradas = {pasta() + "extrato.pdf"};
    executa_relatorio(d, f_linhas_extrato(l), DestinoRelatorio::Pdf);
    EXPECT_GT(QFile(pasta() + "extrato.pdf").size(), 1000);
    EXPECT_EQ(lancador->abertos, QStringList{pasta() + "extrato.pdf"});
    // Removes the test printers so later tests see the normal setup.
    remove_impressoras_teste();
}

// Foto da visualização (docs/tela-visualizacao.png): só por scripts/captura_telas_relatorio.sh.
TEST_P(PrintClip, DISABLED_CapturaDaVisualizacao) {
    // Runs only for the "access" parameter, since one picture is enough.
    if (GetParam() != "access") GTEST_SKIP() << "a foto sai de uma base só";
    sql("update tb01_empresa set tb01_fantasia = 'CLINICA SOL SERVICOS', tb01_ativo = '1' where tb01_codigo "
        "= 1");
    const char* nomes[] = {"CLINICA SOL", "PADARIA LUZ", "ESCRITORIO ALVES", "AUTO PECAS RIO", "MERCADO BOM"};
    QVector<LinhaExtrato> l;
    for (int i = 0; i < 18; ++i)
        l << LinhaExtrato{QStringLiteral("2024-03-%1").arg(5 + i / 4 * 5, 2, 10, QChar('0')),
                          i % 4,
                          10 + i % 5,
                          nomes[i % 5],
                          i % 6 == 5 ? "d" : "c",
                          15000 + i * 1234};
    DefinicaoRelatorio d = f_extrato_teste();
    d.linhas_por_pagina = 20;
    d.linhas_verticais = true;
    motor = std::make_unique<MotorRelatorio>(d, f_linhas_extrato(l), SaidaRelatorio::Video);
    janela =
        std::make_unique<QXRPrintClip>("Extrato", [this](QString& p) { return motor->proxima_pagina(p); });
    janela->resize(1100, 700);
    janela->show();
    janela->mostra_pagina(0);
    QCoreApplication::processEvents();
    EXPECT_TRUE(janela->grab().save(QCoreApplication::applicationDirPath() + "/tela-visualizacao.png"));
}

// Runs every PrintClip test for each parameter the macro supplies; the capture test compares that
// parameter to "access".
INSTANCIA_DIALETOS(PrintClip);
} // namespace
