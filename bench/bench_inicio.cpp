// Partida: do início do programa até a janela de login pintada, ao lado de uma janela Qt vazia que
// faz o mesmo caminho (QApplication, janela, pintura), na mesma execução e sem monitor (offscreen).
// Conta a CPU do processo filho (usuário + sistema), o tempo de relógio e a memória residente com a
// janela parada (pico do filho).
#include "base/globais.h"
#include "base_bench.h"

#include <QFile>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

extern char** environ;

namespace {
struct Rodada {
    bool ok = false;
    double cpu = 0, relogio = 0, residente_mb = 0;
};

Rodada roda(const char* programa) {
    Rodada r;
    const auto inicio = std::chrono::steady_clock::now();
    pid_t pid = 0;
    char* argv[] = {const_cast<char*>(programa), nullptr};
    if (posix_spawn(&pid, programa, nullptr, nullptr, argv, environ) != 0) return r;
    int estado = 0;
    rusage uso{};
    if (wait4(pid, &estado, 0, &uso) != pid) return r;
    r.relogio = std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
    r.ok = WIFEXITED(estado) && WEXITSTATUS(estado) == 0;
    r.cpu = static_cast<double>(uso.ru_utime.tv_sec + uso.ru_stime.tv_sec) +
            static_cast<double>(uso.ru_utime.tv_usec + uso.ru_stime.tv_usec) / 1e6;
    r.residente_mb = static_cast<double>(uso.ru_maxrss) / 1024.0;
    return r;
}

void mede(benchmark::State& s, const char* programa) {
    double relogio = 0, residente = 0;
    for (auto _ : s) {
        const Rodada r = roda(programa);
        if (!r.ok) {
            s.SkipWithError("o programa não chegou à janela");
            return;
        }
        s.SetIterationTime(r.cpu);
        relogio += r.relogio;
        residente = std::max(residente, r.residente_mb);
    }
    s.counters["relogio_ms"] = relogio * 1e3 / static_cast<double>(s.iterations());
    s.counters["residente_MB"] = residente;
}

void BM_partida_ate_login(benchmark::State& s) {
    mede(s, QUANTARA_EXECUTAVEL);
}
BENCHMARK(BM_partida_ate_login)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// Comparação: QApplication e uma janela vazia, pintada uma vez.
void BM_base_janela_vazia(benchmark::State& s) {
    mede(s, JANELA_VAZIA);
}
BENCHMARK(BM_base_janela_vazia)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// Base do programa pronta para o login, na pasta que o filho recebe em QUANTARA_PASTA.
bool prepara() {
    if (!prepara_base_bench()) return false;
    QFile ini(pasta_bench() + QStringLiteral("/quantra.ini"));
    if (!ini.open(QIODevice::WriteOnly)) return false;
    ini.write(
        (sessao().base + QStringLiteral("\r\n") + sessao().ender_nome_db + QStringLiteral("\r\n")).toUtf8());
    ini.close();
    setenv("QUANTARA_PASTA", pasta_bench().toLocal8Bit().constData(), 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("QUANTARA_SAI_AO_MOSTRAR", "1", 1);
    return true;
}
} // namespace

int main(int argc, char** argv) {
    // A razão é a da CPU dos filhos (o tempo manual de cada rodada).
    return roda_medidas(argc, argv, prepara,
                        {{"BM_partida_ate_login", "BM_base_janela_vazia", true, "CPU dos filhos"}});
}
