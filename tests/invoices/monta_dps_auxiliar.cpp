// Auxiliar do teste da numeração da DPS: monta as DPS das notas pedidas, na base do quantra.ini
// da pasta dada, como um segundo programa ao mesmo tempo.
// Uso: monta_dps_auxiliar PASTA PRIMEIRA_NOTA QUANTIDADE
#include "base/dialogo.h"
#include "base/globais.h"
#include "db/conexao.h"
#include "invoices/nfse_dps.h"
#include "schema/inicio.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTextStream>
#include <QTimeZone>

int main(int argc, char* argv[]) {
    reinicia_globais();
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() != 4) return 2;
    qputenv("QUANTARA_PASTA", a[1].toLocal8Bit());
    define_pasta_programa(a[1]);
    instala_dialogo(std::make_shared<DialogoTerminal>(Resposta::Nao));
    sessao().nome_mdb = QStringLiteral("quantra.mdb");
    sessao().arquivo_ini = sessao().pasta_programa + QStringLiteral("quantra.ini");
    le_arquivo_ini();
    abre_conexao();
    if (sessao().conectado != QLatin1String("sim")) return 1;
    sessao().empresa = QStringLiteral("1");
    const QDateTime agora(QDate(2026, 3, 10), QTime(10, 0), QTimeZone(-3 * 3600));
    const int primeira = a[2].toInt(), n = a[3].toInt();
    for (int nota = primeira; nota < primeira + n; ++nota) {
        const DpsMontada d = f_monta_dps(QString::number(nota), 2, agora);
        if (!d.ok()) {
            QTextStream(stderr) << nota << ": " << d.erro << Qt::endl;
            return 1;
        }
    }
    fecha_conexao();
    return 0;
}
