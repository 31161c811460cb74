#pragma once
// Base pequena e fixa do extrato, dos boletos e das comissões (empresa 1, março de 2024):
//   clientes 100 Ana Lima, 200 Bruno Reis, 300 Carla Souza (vendedora);
//   contas 10 Aluguel (cliente 100), 20 Suporte (cliente 200), ambas da vendedora 300 e do grupo
//   Receitas; 30 Luz, do tipo Pagamento, sem cliente, do grupo Pagamentos;
//   lançamentos E1 20/02 pago, E2 21/02 não pago, E3 01/03 seq 1, E4 01/03 seq 2 pago,
//   E5 15/03 débito inativo, E6 31/03 (pagamento nulo), E7 01/04, E8 10/03 da conta Luz;
//   boletos 5 (E3, pedido local), 3 (E4, usuário "*"), 4 (E6).
#include "ledger/base_ledger.h"
#include "reports/motor_relatorio.h"
#include "reports/relatorio_conta_dados.h"

#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

class BaseRelatorioConta : public BaseLedgerTeste {
  protected:
    void SetUp() override;
    static FiltroRelatorioConta filtro(TipoRelatorioConta tipo);
};

// Resultado de uma execução, em ordem: "d:" e as células (sem as dicas) separadas por ";",
// "q:" título de grupo, "t:" legenda e valor das linhas de total.
QStringList f_execucao(const FiltroRelatorioConta& f, int linhas_por_pagina = 40);
