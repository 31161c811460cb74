/*
 * Checks the help pages and the user manual built from them. The first tests read the help folder
 * and the program sources directly, both found through build-time paths. Every page named in code
 * or in the manual list must exist, be well-formed XML and have its images. The fixture tests copy
 * the help folder into a temporary one and install LancadorGravado, which records each browser or
 * document launch instead of running a program. This lets the assemble and print buttons of
 * QXFSuporte1, F1 handling and the missing-program messages run without side effects. A final test
 * renders each screen to a PNG for the manual.
 */
#include "base/globais.h"
#include "base/lancador.h"
#include "app/registro_telas.h"
#include "base/configuracao.h"
#include "suporte/ambiente_teste.h"
#include "tools/telas/QXFSuporte1.h"
#include "tools/manual.h"
#include "ui/ajuda.h"
#include "ui/navegador.h"
#include "ui/telas.h"
#include "suporte/kit_teste.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QKeyEvent>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QLineEdit>
#include <QStandardPaths>
#include <QUrl>
#include <QXmlStreamReader>
#include <memory>

namespace {
// Both paths come from build definitions: the installed help folder and the source tree.
const QString AJUDA = QStringLiteral(QUANTARA_AJUDA);
const QString FONTES = QStringLiteral(QUANTARA_FONTES);

// Reads the whole file as UTF-8; a file that fails to open yields an empty string.
QString le(const QString& arquivo) {
    QFile f(arquivo);
    f.open(QIODevice::ReadOnly);
    return QString::fromUtf8(f.readAll());
}

// Nomes de página ".htm" citados no código do programa (fora os arquivos que ele gera).
QStringList paginas_citadas() {
    // Captures a quoted name ending in .htm that has no slash or backslash, so a bare file name in
    // quotes counts but a path with folders does not.
    static const QRegularExpression re(QStringLiteral("\"([^\"/\\\\]+\\.htm)\""));
    // Pages that the program writes itself are excluded, since they aren't part of the help
    // folder.
    const QStringList geradas{"arq.htm", "arq_manual.htm", "arq_manual_impressao.htm"};
    QStringList r;
    QDirIterator it(FONTES, {"*.cpp", "*.h"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        auto m = re.globalMatch(le(it.next()));
        while (m.hasNext()) {
            const QString p = m.next().captured(1);
            // Each name is kept once, in order of first appearance.
            if (!geradas.contains(p) && !r.contains(p)) r << p;
        }
    }
    return r;
}

// Reads to the end and returns the parser error with its line number, or an empty string when the
// page is well-formed. The pages must therefore be valid XML, not loose HTML.
QString erro_xml(const QString& arquivo) {
    QXmlStreamReader x(le(arquivo));
    while (!x.atEnd())
        x.readNext();
    return x.hasError() ? x.errorString() + " linha " + QString::number(x.lineNumber()) : QString();
}

// The floor of 15 makes the test fail if the pattern stops matching the sources.
TEST(Manual, TodaPaginaCitadaExisteEBemFormada) {
    const QStringList citadas = paginas_citadas();
    EXPECT_GE(citadas.size(), 15);
    QStringList todas = citadas;
    for (const PaginaManual& p : f_paginas_manual())
        todas << p.arquivo;
    for (const QString& p : todas) {
        const QString arq = AJUDA + "/" + p;
        ASSERT_TRUE(QFile::exists(arq)) << p.toStdString();
        EXPECT_EQ(erro_xml(arq), "") << p.toStdString();
        // Fotos citadas existem.
        static const QRegularExpression img(QStringLiteral("<img src=\"([^\"]+)\""));
        auto m = img.globalMatch(le(arq));
        while (m.hasNext()) {
            const QString foto = m.next().captured(1);
            EXPECT_TRUE(QFile::exists(AJUDA + "/" + foto)) << p.toStdString() << " " << foto.toStdString();
        }
    }
    // The manual list holds exactly 20 pages and starts with the first-day page.
    EXPECT_EQ(f_paginas_manual().size(), 20);
    EXPECT_EQ(f_paginas_manual().first().arquivo, "QXPrimeiroDia.htm");
}

// O índice da página geral leva cada página uma vez, e cada uma existe; o manual impresso começa
// pelo primeiro dia e não repete páginas.
TEST(Manual, IndiceSemPaginasRepetidas) {
    // Links are percent-decoded because page names contain spaces and accented characters.
    static const QRegularExpression link(QStringLiteral("<li><a href=\"([^\"]+)\""));
    QStringList vistas;
    auto m = link.globalMatch(le(AJUDA + "/QXManual.htm"));
    while (m.hasNext()) {
        const QString p = QUrl::fromPercentEncoding(m.next().captured(1).toUtf8());
        EXPECT_FALSE(vistas.contains(p)) << p.toStdString();
        EXPECT_TRUE(QFile::exists(AJUDA + "/" + p)) << p.toStdString();
        vistas << p;
    }
    // value(0) yields an empty string when the index has no links, so the check fails instead of
    // crashing.
    EXPECT_EQ(vistas.value(0), "QXPrimeiroDia.htm");
    QStringList impressas;
    for (const PaginaManual& p : f_paginas_manual()) {
        EXPECT_FALSE(impressas.contains(p.arquivo)) << p.arquivo.toStdString();
        impressas << p.arquivo;
    }
}

// f_corpo_pagina keeps only the lines between the body tags, and without screens it also drops the
// centered table that holds the screenshot. With screens the result is 7 lines: the heading plus
// both three-line tables.
TEST(Manual, CorpoSemAsTelas) {
    const QStringList pagina{"<html>",
                             "<head><title>x</title></head>",
                             "<body>",
                             "<h1>T</h1>",
                             "<table align=\"center\" border=\"2\">",
                             "<tr><td><img src=\"a.png\" /></td></tr>",
                             "</table>",
                             "<table border=\"1\">",
                             "<tr><td>c</td></tr>",
                             "</table>",
                             "</body>",
                             "</html>"};
    EXPECT_EQ(f_corpo_pagina(pagina, false),
              (QStringList{"<h1>T</h1>", "<table border=\"1\">", "<tr><td>c</td></tr>", "</table>"}));
    EXPECT_EQ(f_corpo_pagina(pagina, true).size(), 7);
}

// Records each call as program|arguments or abre|path. sem_programas simulates a machine with
// nothing to open files: inicia then returns 0 and abre_documento returns false.
class LancadorGravado : public Lancador {
  public:
    QStringList chamadas;
    bool sem_programas = false; // máquina sem navegador nem leitor de PDF
    qint64 inicia(const QString& programa, const QStringList& argumentos) override {
        chamadas << programa + "|" + argumentos.join('|');
        return sem_programas ? 0 : 1;
    }
    bool abre_documento(const QString& caminho) override {
        chamadas << "abre|" + caminho;
        return !sem_programas;
    }
    // Activating a launched program always reports success.
    bool ativa(qint64) override { return true; }
};

class TelaManual : public AmbienteTeste {
  protected:
    // The help files and their telas subfolder are copied so tests can delete pages without
    // touching the real help folder. g_navegador gets a fixed name so the recorded launches are
    // predictable.
    void SetUp() override {
        AmbienteTeste::SetUp();
        sessao().pasta_ajuda = pasta() + "help/";
        QDir().mkpath(sessao().pasta_ajuda);
        for (const QString& n : QDir(AJUDA).entryList(QDir::Files))
            QFile::copy(AJUDA + "/" + n, sessao().pasta_ajuda + n);
        QDir().mkpath(sessao().pasta_ajuda + "telas");
        for (const QString& n : QDir(AJUDA + "/telas").entryList(QDir::Files))
            QFile::copy(AJUDA + "/telas/" + n, sessao().pasta_ajuda + "telas/" + n);
        g_navegador = "navegador";
        lancador_ = std::make_shared<LancadorGravado>();
        instala_lancador(lancador_);
    }
    QListWidget* lista(QXFSuporte1& t) { return acha<QListWidget>(t, "lis_opcoes"); }
    // Checks exactly the given rows and unchecks all others; the order of the argument has no
    // effect.
    void so_marca(QXFSuporte1& t, const QList<int>& linhas) {
        for (int i = 0; i < lista(t)->count(); ++i)
            lista(t)->item(i)->setCheckState(linhas.contains(i) ? Qt::Checked : Qt::Unchecked);
    }
    std::shared_ptr<LancadorGravado> lancador_;
};

// All 20 items start checked.
TEST_F(TelaManual, MontarJuntaAsMarcadasEmOrdem) {
    QXFSuporte1 t;
    ASSERT_EQ(lista(t)->count(), 20);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(lista(t)->item(i)->checkState(), Qt::Checked);
    // Selecionar todos inverte pelo estado da primeira e se desmarca.
    auto* todos = acha<QCheckBox>(t, "chk_todos");
    // The first click unchecks everything because item 0 was checked, and the box clears itself;
    // the second click checks everything again.
    todos->click();
    EXPECT_EQ(lista(t)->item(19)->checkState(), Qt::Unchecked);
    EXPECT_FALSE(todos->isChecked());
    todos->click();
    EXPECT_EQ(lista(t)->item(5)->checkState(), Qt::Checked);

    so_marca(t, {19, 1, 13});
    // so_marca got rows 19, 1 and 13, but the manual follows list order. It gives one heading
    // each: row 1 (accounts), then row 13 (automatic settlement), then row 19 (clients).
    acha<QPushButton>(t, "cmd_montar")->click();
    const QString manual = le(sessao().pasta_ajuda + "arq_manual.htm");
    const qsizetype conta = manual.indexOf("<h1>Cadastro de Contas</h1>");
    const qsizetype baixa = manual.indexOf("<h1>Baixa Automática</h1>");
    const qsizetype cliente = manual.indexOf("<h1>Cadastro de Clientes</h1>");
    EXPECT_GE(conta, 0);
    EXPECT_GT(baixa, conta);
    EXPECT_GT(cliente, baixa);
    EXPECT_EQ(manual.count("<h1>"), 3);
    // Without chk_telas no image tag remains, the result is well-formed, and the browser is
    // launched once with the manual's path.
    EXPECT_FALSE(manual.contains("<img"));
    EXPECT_TRUE(manual.contains("<title>Torvik</title>"));
    EXPECT_EQ(erro_xml(sessao().pasta_ajuda + "arq_manual.htm"), "");
    EXPECT_EQ(lancador_->chamadas, QStringList{"navegador|" + sessao().pasta_ajuda + "arq_manual.htm"});

    // Com as telas, as fotos entram; página que falta é avisada e as outras vão.
    QFile::remove(sessao().pasta_ajuda + "QTRACadastro de Contas.htm");
    // With the accounts page deleted, assembly warns about it and carries on with the other page,
    // giving two headings; screenshots are now included.
    acha<QCheckBox>(t, "chk_telas")->setChecked(true);
    acha<QPushButton>(t, "cmd_montar")->click();
    const QString manual2 = le(sessao().pasta_ajuda + "arq_manual.htm");
    // As fotos com o caminho inteiro: valem de onde o manual for aberto.
    EXPECT_TRUE(manual2.contains(
        "<img src=\"" + QUrl::fromLocalFile(sessao().pasta_ajuda + "telas/FINCliente.png").toString() +
        "\""));
    EXPECT_EQ(manual2.count("<h1>"), 2);
    EXPECT_TRUE(dialogo_->textos().contains(
        "Atenção! O item do manual:" + sessao().pasta_ajuda +
        "QTRACadastro de Contas.htm não foi encontrado. Clique em OK para continuar"));
}

// Printing with nothing selected only sets a status message. Rows 17 and 3 are then marked and a
// file path is queued as the dialog's input. With a printer name that doesn't exist the manual
// goes to that PDF; the test is skipped if a real printer took it.
TEST_F(TelaManual, ImprimirPoeAsMarcadasEmOrdemNumPdf) {
    QXFSuporte1 t;
    so_marca(t, {});
    acha<QPushButton>(t, "cmd_imprimir")->click();
    EXPECT_EQ(dialogo_->status[0], "Nada foi selecionado");
    so_marca(t, {17, 3});
    const QString pdf = pasta() + "manual.pdf";
    dialogo_->entradas << pdf;
    g_impressora = "impressora que não existe";
    acha<QPushButton>(t, "cmd_imprimir")->click();
    if (!QFile::exists(pdf)) GTEST_SKIP() << "há impressora na máquina: o manual foi para ela";
    EXPECT_EQ(dialogo_->status[0], "Terminou ok!");
    // pdftotext and pdfimages are looked up on the system path; without them the remaining checks
    // are skipped.
    const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
    if (pdftotext.isEmpty()) GTEST_SKIP() << "sem pdftotext";
    QProcess p;
    p.start(pdftotext, {pdf, "-"});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString texto = QString::fromUtf8(p.readAllStandardOutput());
    // The text order follows list order: row 3 (holidays) comes before row 17 (issue request), and
    // the unmarked accounts page is absent.
    const qsizetype feriados = texto.indexOf("Cadastro de Feriados");
    const qsizetype solicitacao = texto.indexOf("Solicitação de Emissão");
    EXPECT_GE(feriados, 0);
    EXPECT_GT(solicitacao, feriados);
    EXPECT_FALSE(texto.contains("Cadastro de Contas"));
    // Cada opção numa folha: há uma quebra de página entre elas.
    EXPECT_TRUE(texto.mid(feriados, solicitacao - feriados).contains('\f'));
    // As fotos das duas telas estão no PDF (não o ícone de figura quebrada).
    const QString pdfimages = QStandardPaths::findExecutable("pdfimages");
    if (pdfimages.isEmpty()) GTEST_SKIP() << "sem pdfimages";
    QProcess imagens;
    imagens.start(pdfimages, {"-list", pdf});
    ASSERT_TRUE(imagens.waitForFinished(30000));
    const QStringList linhas =
        QString::fromUtf8(imagens.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    // After the header lines, pdfimages prints one line per embedded image, and two screens need
    // at least two.
    EXPECT_GE(linhas.size() - 2, 2) << linhas.join('\n').toStdString(); // duas linhas de cabeçalho
}

// Pasta guardada sem as páginas: vale a instalada. Sem navegador nem leitor de PDF, F1, "Montar" e o
// arquivo gravado dizem isso e mostram o caminho.
TEST_F(TelaManual, AjudaUsaAPastaInstaladaEAvisaSemNavegador) {
    // instalada keeps the temporary folder that has the pages. The session then points both the
    // program and help folders at a folder without them, yet F1 must still open the page from
    // instalada and show no message.
    const QString instalada = sessao().pasta_ajuda;
    sessao().pasta_programa = pasta();
    sessao().pasta_ajuda = pasta(); // a pasta do programa, sem as páginas
    abre_ajuda("QXFCadacad_Feriados.htm");
    EXPECT_EQ(lancador_->chamadas, QStringList{"navegador|" + instalada + "QXFCadacad_Feriados.htm"});
    EXPECT_TRUE(dialogo_->textos().isEmpty());

    // With both launch calls failing, F1 must warn and show the full page path, whether or not a
    // browser name is configured.
    lancador_->sem_programas = true;
    for (const QString& navegador : {QString("navegador"), QString()}) {
        g_navegador = navegador;
        abre_ajuda("QXFCadacad_Feriados.htm");
        EXPECT_TRUE(dialogo_->ultimo_texto().startsWith("Não foi possível abrir o navegador"));
        EXPECT_TRUE(dialogo_->ultimo_texto().contains(instalada + "QXFCadacad_Feriados.htm"));
    }
    // Assembling the manual and opening a saved file also report the file path when nothing can
    // open it.
    QXFSuporte1 t;
    so_marca(t, {1});
    acha<QPushButton>(t, "cmd_montar")->click();
    EXPECT_TRUE(dialogo_->ultimo_texto().contains("arq_manual.htm"))
        << dialogo_->ultimo_texto().toStdString();
    abre_arquivo_gravado(pasta() + "extrato.pdf");
    EXPECT_TRUE(dialogo_->ultimo_texto().contains(pasta() + "extrato.pdf"));
}

// F1 (ou "?") em cada tela do programa abre uma página que existe na pasta de ajuda.
class AjudaDasTelas : public BaseCompletaTeste {};

// Copies only the top-level help files, registers every screen and makes one case per registered
// name, except four screens without help. FINContaRel is added twice more with report options
// passed through g_opcao_menu, and each option must open a different page.
TEST_P(AjudaDasTelas, F1AbreAPaginaDeCadaTela) {
    sessao().pasta_ajuda = pasta() + "help/";
    QDir().mkpath(sessao().pasta_ajuda);
    for (const QString& n : QDir(AJUDA).entryList(QDir::Files))
        QFile::copy(AJUDA + "/" + n, sessao().pasta_ajuda + n);
    g_navegador = "navegador";
    auto l = std::make_shared<LancadorGravado>();
    instala_lancador(l);
    registra_telas_do_sistema();
    const QStringList sem_ajuda{"QXFConsulta", "QXFEmpresaDefine", "QXFSuporte1", "FINClienteAtualiza"};
    QList<QPair<QString, QString>> casos;
    for (const QString& nome : telas_registradas())
        if (!sem_ajuda.contains(nome)) casos.append(qMakePair(nome, nome));
    casos.append(qMakePair(QStringLiteral("FINContaRel"), QStringLiteral("Boleto")));
    casos.append(qMakePair(QStringLiteral("FINContaRel"), QStringLiteral("Comissões")));
    QStringList paginas_rel;
    for (const auto& [nome, argumento] : casos) {
        g_opcao_menu = argumento;
        l->chamadas.clear();
        std::unique_ptr<QWidget> tela(f_cria_tela(nome));
        ASSERT_NE(tela, nullptr);
        // F1 num controle da tela sobe até ela e abre a página.
        QWidget* alvo = procura<QLineEdit>(*tela);
        // A screen without a line edit gets the key event itself.
        if (!alvo) alvo = tela.get();
        QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
        QApplication::sendEvent(alvo, &f1);
        // F1 must cause exactly one launch, and the text after the program name is the page path.
        ASSERT_EQ(l->chamadas.size(), 1) << nome.toStdString();
        const QString pagina = l->chamadas.first().section('|', 1);
        // O "?" da tela, quando há, abre a mesma página.
        QPushButton* ajuda = procura<QPushButton>(*tela, "cmd_ajuda");
        // Some screens name their help button QXManual rather than cmd_ajuda; when either exists,
        // its launch must equal the F1 one.
        if (!ajuda) ajuda = procura<QPushButton>(*tela, "QXManual");
        if (ajuda) {
            ajuda->click();
            ASSERT_EQ(l->chamadas.size(), 2) << nome.toStdString();
            EXPECT_EQ(l->chamadas.last(), l->chamadas.first()) << nome.toStdString();
        }
        EXPECT_TRUE(pagina.startsWith(sessao().pasta_ajuda)) << pagina.toStdString();
        EXPECT_TRUE(QFile::exists(pagina)) << nome.toStdString() << ": " << pagina.toStdString();
        // Só a manutenção tem a página geral como sua; nas outras ela é a página que falta.
        EXPECT_EQ(pagina.endsWith("QXManual.htm"), nome == "QXFManuMenu") << nome.toStdString();
        // Only FINContaRel pages are collected. Its own-name case comes first among the cases and
        // opens the statement page, then the two appended options open theirs in order.
        if (nome == "FINContaRel") paginas_rel << QFileInfo(pagina).fileName();
    }
    EXPECT_EQ(paginas_rel, (QStringList{"QTRAConta Corrente Relatórios Extrato.htm",
                                        "QTRAConta Corrente Relatórios Boleto.htm",
                                        "QTRAConta Corrente Relatórios Comissões.htm"}));
}

// Repeats the F1 check for each database dialect.
INSTANCIA_DIALETOS(AjudaDasTelas);
} // namespace

namespace {
// Fotos das telas para o manual: só por scripts/captura_telas_ajuda.sh, que as copia para ajuda/telas.
class CapturaTelas : public BaseCompletaTeste {};

// Runs only for the access dialect so all captures come from one database; a configuration value
// and one client row give the screens content to show.
TEST_P(CapturaTelas, DISABLED_FotosDasTelasDoManual) {
    if (GetParam() != "access") GTEST_SKIP() << "as fotos saem de uma base só";
    grava_configuracao("torvik/pasta_clientes", "/srv/torvik/_clientes");
    sql("insert into tb_cliente (tb_cliente_codigo, tb_cliente_nome, tb_cliente_email, tb_cliente_ligardia) "
        "values (1780, 'CLINICA SOL', 'contato@clinicasol.com.br', '2024-01-01')");
    registra_telas_do_sistema();
    instala_lancador(std::make_shared<LancadorGravado>());
    // The PNGs go to a telas folder beside the test binary.
    const QString destino = QCoreApplication::applicationDirPath() + "/telas/";
    QDir().mkpath(destino);
    const QStringList telas{"QXFTabelas",
                            "QXFUsuario",
                            "QXFUsuarioMenu",
                            "QXFUsuarioCentroCusto",
                            "FINCliente",
                            "FINContaCorrente",
                            "FINContaLancamento",
                            "FINContaGerar",
                            "QXFFeriado",
                            "FINContaCadEmpresa",
                            "FINGrupoConta",
                            "QXFEmail",
                            "FINClienteZiv",
                            "QXFSuporte1",
                            "FINBaixa",
                            "FINSolicitacao",
                            "QXFEtiqueta",
                            "FINNotatpa",
                            "FINNota",
                            "FINRemessa",
                            "QXFConfiguracoes"};
    for (const QString& nome : telas) {
        // Screens not registered in this build are skipped.
        if (!f_tela_registrada(nome)) continue;
        std::unique_ptr<QWidget> tela(f_cria_tela(nome));
        ASSERT_NE(tela, nullptr);
        // WA_DontShowOnScreen lets show lay out and paint the widget without a visible window, and
        // processEvents lets pending layout finish before grab.
        tela->setAttribute(Qt::WA_DontShowOnScreen);
        tela->show();
        QCoreApplication::processEvents();
        EXPECT_TRUE(tela->grab().save(destino + nome + ".png")) << nome.toStdString();
    }
}

// Instantiated per dialect like the other suites; the test body skips all but one dialect.
INSTANCIA_DIALETOS(CapturaTelas);
} // namespace
