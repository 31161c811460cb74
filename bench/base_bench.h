#pragma once
// Apoio das medidas: diálogo mudo e base SQLite nova numa pasta temporária.
#include "base/dialogo.h"

#include <QString>
#include <benchmark/benchmark.h>
#include <functional>
#include <vector>

// Sim para as perguntas e nada no terminal durante a medida.
class DialogoMudo : public DialogoTerminal {
  public:
    DialogoMudo() : DialogoTerminal(Resposta::Sim) {}
    Resposta caixa(const QString&, const QString&, Icone, Botoes) override { return Resposta::Sim; }
    void texto_status(int, const QString&) override {}
};

// Abre um arquivo SQLite vazio em pasta/quantra.mdb como base do programa; com completa,
// cria nele todas as tabelas e linhas iniciais. false em falha.
bool abre_base_bench(const QString& pasta, bool completa = true);

// Pasta temporária das medidas, a mesma durante toda a execução.
QString pasta_bench();
// Diálogo mudo, base nova em pasta_bench() (completa: com as tabelas e linhas iniciais) e a
// empresa 1 em uso. false em falha.
bool prepara_base_bench(bool completa = true);
// Contas 1 a n de cliente, "Mensal", com valor e a primeira data no dia 1 + código % 28 de
// janeiro de 2006, cada uma no grupo "Mensais", numa transação da base aberta. false em falha.
bool insere_contas_bench(int n);
// Pico de memória do processo no contador "pico_MB".
void conta_pico_memoria(benchmark::State& s);
// Medida do programa e a da base de comparação (o mesmo trabalho com a biblioteca pura), pelos
// nomes das funções de medida.
struct ParMedidas {
    const char* programa;
    const char* base;
    bool tempo_real = false;      // a razão pelo tempo de relógio (o trabalho de um servidor conta)
    const char* rotulo = nullptr; // nome do tempo na razão, quando não é o de relógio nem a CPU
};
// Com a aplicação já criada: prepara a base (false: sai com 1), roda as medidas pedidas, imprime
// o tempo de cada par da mesma execução e a razão programa/base, e fecha a conexão.
int roda_medidas(int argc, char** argv, const std::function<bool()>& prepara,
                 const std::vector<ParMedidas>& pares = {});
