#pragma once
// Base dos testes de contas, lançamentos e geração: contas, grupos, parcelas, boletos e
// clientes inseridos direto nas tabelas.
#include "ledger/base_ledger.h"

#include <QDate>
#include <QStringList>

struct ContaTeste {
    int codigo = 0;
    QString regra = QStringLiteral("Mensal");
    QString primeira; // dd/mm/aaaa
    QString tipo = QStringLiteral("Cliente");
    int pagamento = 1; // 0: nulo
    double valor = 10000;
    QString grupo = QStringLiteral("Mensais"); // "" sem grupo
    QString inicio, fim;                       // vigência
    QString ativo = QStringLiteral("1"), gera = QStringLiteral("1");
    double cliente = 0; // 0: nulo
    QString nome;       // "" vira "c" + código
};

class BaseContasTeste : public BaseLedgerTeste {
  protected:
    void SetUp() override;
    void conta(const ContaTeste& c);
    void parcela(int conta, int seq, const QString& data, double valor, const QString& ativo = "1");
    void boleto(const QString& data, int seq, int conta, const QString& nosso = QString(),
                const QString& usuario = QStringLiteral("ana"));
    void cliente(double codigo, const QString& nome, const QString& tipo = "0", const QString& ativo = "1");
    void lancamento_manual(const QString& data, int seq, int conta, double valor = 500);
    // Vencimentos gravados da conta (todas quando 0), em ordem, como "dd/mm/aaaa".
    QStringList vencimentos(int conta = 0);
    // Textos de tb07_log em ordem de sequência.
    QStringList log();
    static QDate d(const QString& texto) { return QDate::fromString(texto, QStringLiteral("dd/MM/yyyy")); }
};
