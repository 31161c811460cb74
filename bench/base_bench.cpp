#include "base_bench.h"

#include "base/globais.h"
#include "db/conexao.h"
#include "db/configuracao.h"
#include "schema/criacao.h"

#include <QFile>

bool abre_base_bench(const QString& pasta, bool completa) {
    reinicia_globais();
    g_base = QStringLiteral("access");
    g_pasta_programa = pasta + QStringLiteral("/");
    // A criação da base pede a senha inicial do supervisor nas configurações locais.
    grava_configuracao(QStringLiteral("supervisor/senha_inicial"), QStringLiteral("bench"));
    grava_configuracao(QStringLiteral("senha/custo"), QStringLiteral("minimo"));
    g_ender_nome_db = g_pasta_programa + QStringLiteral("quantra.mdb");
    QFile f(g_ender_nome_db);
    f.open(QIODevice::WriteOnly);
    f.close();
    abre_conexao();
    if (g_conectado != QLatin1String("sim")) return false;
    return !completa || cria_base(false).isEmpty();
}
