#pragma once
// Base dos testes de notas fiscais: empresa 1, clientes, contas, lançamentos e notas de serviço
// inseridos direto nas tabelas.
#include "suporte/ambiente_teste.h"

#include <QDate>
#include <QString>

struct ClienteNfTeste {
    double codigo = 1;
    QString nome = QStringLiteral("Cliente");
    QString municipio = QStringLiteral("CAMPINAS");
    QString estado = QStringLiteral("SP");
    QString cnpj = QStringLiteral("11222333000181");
    QString municipio_nf, estado_nf, cnpj_nf;
};

class BaseNotasTeste : public BaseCompletaTeste {
  protected:
    void SetUp() override;
    void cliente(const ClienteNfTeste& c);
    // Conta da empresa 1 do cliente, com valor fixo em centavos.
    void conta(int codigo, double cliente, double valor_fixo, int tipo_contrato = 1, int tipo_pagamento = 1);
    void lancamento(const QString& vencimento, int seq, int conta, const QString& pago = QString());
    // Nota de serviço já gravada (lançamento criado junto quando falta).
    void nota(int numero, const QString& emissao, const QString& bruto, const QString& liquido, int conta,
              const QString& status = QStringLiteral("1"), const QString& vencimento = QString(),
              int seq = 0);
    static QDate d(const QString& t) { return QDate::fromString(t, QStringLiteral("dd/MM/yyyy")); }
};
