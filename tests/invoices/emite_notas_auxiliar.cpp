// Auxiliar dos testes de numeração: emite notas pedidas em sequência, como uma rodada de
// solicitações, na base do quantra.ini da pasta dada.
// Uso: emite_notas_auxiliar PASTA CONTA VENCIMENTO PRIMEIRA_SEQUENCIA QUANTIDADE
#include "base/globais.h"
#include "schema/inicio.h"
#include "db/conexao.h"
#include "collection/solicitacao_dados.h"
#include "invoices/nota_servico.h"
#include "base/dialogo.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTextStream>

int main(int argc, char* argv[]) {
    reinicia_globais();
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() != 6) return 2;
    qputenv("QUANTARA_PASTA", a[1].toLocal8Bit());
    define_pasta_programa(a[1]);
    instala_dialogo(std::make_shared<DialogoTerminal>(Resposta::Nao));
    sessao().nome_mdb = QStringLiteral("quantra.mdb");
    sessao().arquivo_ini = sessao().pasta_programa + QStringLiteral("quantra.ini");
    le_arquivo_ini();
    abre_conexao();
    if (sessao().conectado != QLatin1String("sim")) return 1;
    sessao().empresa = QStringLiteral("1");
    const int primeira = a[4].toInt(), n = a[5].toInt();
    for (int s = primeira; s < primeira + n; ++s) {
        const QString e = so_imprime_nf(f_le_pedido_nf(a[3] + "|" + QString::number(s) + "|" + a[2] + "||" +
                                                       a[3] + " 10:00:00|" + a[3] + "|"));
        if (!e.isEmpty()) {
            QTextStream(stderr) << e << Qt::endl;
            return 1;
        }
    }
    fecha_conexao();
    return 0;
}
