#pragma once
// Apoio das medidas: diálogo mudo e base SQLite nova numa pasta temporária.
#include "base/dialogo.h"

#include <QString>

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
