#pragma once
// Base dos testes de clientes: base completa, clientes e ligações direto nas tabelas.
#include "suporte/ambiente_teste.h"

#include <QDateTime>
#include <QMap>
#include <QString>
#include <QVariant>

class BaseClientesTeste : public BaseCompletaTeste {
  protected:
    void SetUp() override;
    // Cliente com o código, o nome e as demais colunas dadas.
    void cliente(int codigo, const QString& nome, const QMap<QString, QVariant>& outras = {});
    void contato(int cliente, const QDateTime& inicio, const QStringList& tipos = {});
    void conta_do_cliente(int conta, int cliente);
};
