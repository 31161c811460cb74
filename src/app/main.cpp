// QUANTARA - Gestão Financeira.
#include "app/inicio_janelas.h"
#include "base/globais.h"
#include "schema/inicio.h"
#include "app/linha_comando.h"
#include "app/registro_telas.h"
#include "app/sai_ao_mostrar.h"
#include "collection/telas/boleto_linha.h"
#include "reports/telas/relatorio_linha.h"
#include "invoices/telas/nfse_linha.h"
#include "invoices/nota_servico.h"
#include "tools/copia_seguranca_linha.h"
#include "ui/DialogoQt.h"
#include "base/configuracao.h"
#include "base/dialogo.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTextStream>
#include <QTranslator>

namespace {
void avisa_configuracao_terminal() {
    if (const QString aviso = protege_configuracao(); !aviso.isEmpty()) QTextStream(stderr) << aviso << "\n";
}
} // namespace

int main(int argc, char* argv[]) {
    reinicia_globais();
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    QStringList argumentos;
    for (int i = 0; i < argc; ++i)
        argumentos << QString::fromLocal8Bit(argv[i]);

    registra_comandos_boleto();
    registra_comandos_relatorio();
    registra_comandos_copia();
    registra_comandos_nfse();
    instala_emissor_notas_fiscais();
    if (f_e_comando_linha(argumentos) && f_comando_grafico(argumentos)) {
        // Páginas em PDF sem tela e sem janela.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        QGuiApplication app(argc, argv);
        define_pasta_programa(QCoreApplication::applicationDirPath());
        avisa_configuracao_terminal();
        return executa_linha_comando(argumentos);
    }
    if (f_e_comando_linha(argumentos)) {
        QCoreApplication app(argc, argv);
        define_pasta_programa(QCoreApplication::applicationDirPath());
        avisa_configuracao_terminal();
        return executa_linha_comando(argumentos);
    }

    // Sem comando: só a janela, e só com tela gráfica.
    if (const int recusa = f_recusa_janela(argumentos); recusa >= 0) return recusa;
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quantara"));
    QTranslator traducao;
    if (traducao.load(QLocale(QLocale::Portuguese, QLocale::Brazil), QStringLiteral("qtbase"),
                      QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&traducao);
    instala_dialogo(std::make_shared<DialogoQt>());
    registra_telas_do_sistema();
    define_pasta_programa(QCoreApplication::applicationDirPath());
    if (const QString aviso = protege_configuracao(); !aviso.isEmpty()) msg_info(aviso);
    if (!Main()) return 0;
    partida::sai_ao_mostrar_se_pedido();
    const int r = app.exec();
    libera_instancia();
    return r;
}
