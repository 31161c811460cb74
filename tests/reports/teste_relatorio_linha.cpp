// quantara --relatorio: HTML e PDF de cada relatório pela linha de comando, sem tela.
#include "base/globais.h"
#include "reports/base_relatorio_conta.h"
#include "reports/telas/relatorio_linha.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>

namespace {
class RelatorioLinha : public BaseRelatorioConta {
  protected:
    void SetUp() override {
        BaseRelatorioConta::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        grava_ini_da_base();
    }
    int roda(const QStringList& argumentos, QString* saida = nullptr) {
        QProcess p;
        QProcessEnvironment amb = QProcessEnvironment::systemEnvironment();
        amb.insert("QUANTARA_PASTA", pasta());
        amb.remove("DISPLAY");
        p.setProcessEnvironment(amb);
        p.start(QUANTARA_EXECUTAVEL, QStringList{"--relatorio"} + argumentos);
        EXPECT_TRUE(p.waitForFinished(120000));
        if (saida) *saida = QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
        return p.exitCode();
    }
    static QString texto(const QString& arquivo) {
        QFile f(arquivo);
        if (!f.open(QIODevice::ReadOnly)) return {};
        return QString::fromUtf8(f.readAll());
    }
    static QString texto_pdf(const QString& arquivo) {
        QProcess p;
        p.start("pdftotext", {"-layout", arquivo, "-"});
        p.waitForFinished(60000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }
};
} // namespace

TEST_P(RelatorioLinha, HtmlEPdfDeCadaRelatorio) {
    struct Caso {
        QStringList args;
        QStringList textos; // presentes no HTML e no PDF
    };
    const QVector<Caso> casos{
        {{"extrato", "--pago", "todos", "--totalizacao", "Total por data"},
         {"Extrato", "350,00", "600,00", "Total Geral"}},
        {{"boleto", "--pago", "todos"}, {"Boleto", "00000003", "local auto"}},
        {{"comissoes", "--totalizacao", "total por cliente"}, {"Comissões", "435,00", "240,00", "675,00"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const QString base = pasta() + c.args[0];
        QString saida;
        ASSERT_EQ(
            roda(c.args + QStringList{"--de", "01/03/2024", "--ate", "31/03/2024", "--html", base + ".htm"},
                 &saida),
            0)
            << saida.toStdString();
        const QString html = texto(base + ".htm");
        ASSERT_EQ(
            roda(c.args + QStringList{"--de", "01/03/2024", "--ate", "31/03/2024", "--pdf", base + ".pdf"},
                 &saida),
            0)
            << saida.toStdString();
        const QString pdf = texto_pdf(base + ".pdf");
        for (const QString& t : c.textos) {
            EXPECT_TRUE(html.contains(t)) << t.toStdString();
            EXPECT_TRUE(pdf.contains(t)) << t.toStdString() << "\n" << pdf.toStdString();
        }
    }
}

TEST_P(RelatorioLinha, CodigosDeSaida) {
    const QString h = pasta() + "r.htm";
    const QStringList periodo{"--de", "01/03/2024", "--ate", "31/03/2024"};
    struct Caso {
        QStringList args;
        int codigo;
    };
    const QVector<Caso> casos{
        {QStringList{"extrato"} + periodo, 2},                                        // sem destino
        {QStringList{"extrato"} + periodo + QStringList{"--html", h, "--pdf", h}, 2}, // dois destinos
        {{"extrato", "--de", "31/02/2024", "--ate", "31/03/2024", "--html", h}, 2},
        {{"extrato", "--de", "01/04/2024", "--ate", "31/03/2024", "--html", h}, 2},
        {QStringList{"razao"} + periodo + QStringList{"--html", h}, 2},
        {QStringList{"extrato"} + periodo + QStringList{"--cliente", "", "--html", h}, 2},
        {QStringList{"extrato"} + periodo + QStringList{"--cliente", "abc", "--html", h}, 2},
        {QStringList{"extrato"} + periodo + QStringList{"--pago", "talvez", "--html", h}, 2},
        {QStringList{"extrato"} + periodo + QStringList{"--totalizacao", "Cliente", "--html", h}, 2},
        {QStringList{"extrato"} + periodo + QStringList{"--vendedor", "300", "--html", h}, 2},
        {QStringList{"boleto"} + periodo + QStringList{"--pago", "sim", "--html", h}, 1}, // nada
        {QStringList{"comissoes"} + periodo + QStringList{"--vendedor", "200", "--html", h}, 1},
        {QStringList{"extrato"} + periodo +
             QStringList{"--grupo", "Receitas", "--cliente", "200", "--pago", "todos", "--html", h},
         0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        QString saida;
        EXPECT_EQ(roda(c.args, &saida), c.codigo) << saida.toStdString();
        if (c.codigo == 1) EXPECT_TRUE(saida.contains("Não encontrado dados para o processamento !!"));
    }
}

INSTANCIA_DIALETOS(RelatorioLinha);
