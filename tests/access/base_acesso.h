#pragma once
// Base dos testes de acesso: base completa e atalhos para usuários e direitos.
#include "suporte/ambiente_teste.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

class BaseAcessoTeste : public BaseCompletaTeste {
  protected:
    // Como conta_sql e texto_sql, mas -1 e "<sem linha>" quando a consulta não traz linha.
    int conta(const QString& sql, const QVariantList& valores = {});
    QString texto(const QString& sql, const QVariantList& valores = {});
    // Usuário com a senha em resumo.
    void usuario(const QString& codigo, const QString& senha, const QString& acesso = QString(),
                 const QString& empresa = QStringLiteral("1"), const QString& nome = QString());
    void direitos(const QString& grupo, const QStringList& descricoes);
    // Direitos do grupo em ordem alfabética.
    QStringList direitos_de(const QString& grupo);
    QString resumo_de(const QString& codigo);
};
