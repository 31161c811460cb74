#pragma once
// Base dos testes de boletos: empresa com CNPJ, conta bancária do Itaú e do Bradesco,
// cliente completo e conta 10 com valor fixo de 150,00.
#include "collection/boleto_dados.h"
#include "collection/boleto_mensagem.h"
#include "ledger/base_ledger.h"

#include <ostream>

class BaseBoletoTeste : public BaseLedgerTeste {
  protected:
    void SetUp() override;
    void TearDown() override;
    // Banco escolhido na opção da empresa: "0" = 237, "1" = 341.
    void banco(const QString& seletor);
    void cliente(double codigo, const QString& banco = QString(), const QString& cnpj = "12345678000195");
    void conta_boleto(int codigo, double cliente, double valor = 15000, int pagamento = 1);
    void lancamento(const QString& data, int seq, int conta, double valor,
                    const QString& ped_boleto = QString(), const QString& pago = QString());
    void mensagem(int conta, const QString& inicio, const QString& fim, qint64 valor, const QString& linha1,
                  const QString& boleto1 = QString());
    static QDate d(const QString& t) { return QDate::fromString(t, QStringLiteral("dd/MM/yyyy")); }
    // Linhas de tb08_boleto como "N|usuário|vezes|pago|nosso número|rotina", em ordem de N.
    QStringList boletos();
    // Boleto pedido pela rodada de solicitações ("vencimento|sequência|conta|nosso número"),
    // impresso na impressora dos testes; "" ou o erro.
    QString so_imprime(const QString& chave, bool so_grava = false);
    QList<Boleto> impressos_;
};

// Textos legíveis nas falhas dos testes.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
