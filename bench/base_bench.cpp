#include "base_bench.h"

#include "base/globais.h"
#include "db/conexao.h"
#include "db/configuracao.h"
#include "schema/criacao.h"

#include <QFile>
#include <QTemporaryDir>
#include <memory>
#include <sys/resource.h>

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

QString pasta_bench() {
    static QTemporaryDir d;
    return d.path();
}

bool prepara_base_bench(bool completa) {
    instala_dialogo(std::make_shared<DialogoMudo>());
    if (!abre_base_bench(pasta_bench(), completa)) return false;
    g_empresa = QStringLiteral("1");
    return true;
}

void conta_pico_memoria(benchmark::State& s) {
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    s.counters["pico_MB"] = static_cast<double>(r.ru_maxrss) / 1024.0;
}

int roda_medidas(int argc, char** argv, const std::function<bool()>& prepara) {
    if (!prepara()) return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    fecha_conexao();
    return 0;
}
