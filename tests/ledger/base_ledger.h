#pragma once
// Base dos testes do razão: base completa, empresa 1 e relógio fixo.
#include "suporte/ambiente_teste.h"

#include <QDate>
#include <QString>

class BaseLedgerTeste : public BaseCompletaTeste {
  protected:
    void SetUp() override;
    // Feriado direto na tabela.
    void feriado(int empresa, int filial, const QDate& dia, const QString& obs = QStringLiteral("x"));
    // Linha de tb_empresa.
    void tb_empresa(int codigo, const QString& tipo, const QString& nome, const QString& ativo = "1");
};
