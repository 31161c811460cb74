#pragma once
// Dados dos grupos de contas (tb04_gconta) da empresa em uso. Os comandos rodam direto
// na conexão; as funções de gravação devolvem "" ou o texto do erro.
#include <QString>
#include <QStringList>
#include <QVector>

struct ContaDoGrupo {
    QString marca; // "1" quando a conta é do grupo, senão ""
    QString codigo;
    QString nome;
};

// Consulta dos nomes de grupo da empresa em uso, para carrega_combo.
QString f_sql_grupos_conta();
// Todas as contas da empresa em uso por código, marcadas quando são do grupo.
QString le_contas_do_grupo(const QString& grupo, QVector<ContaDoGrupo>& contas);
// Deixa no grupo exatamente as contas dadas (códigos), numa transação.
QString grava_grupo_conta(const QString& grupo, const QStringList& contas);
// Exclui todas as linhas do grupo; as contas ficam.
QString exclui_grupo_conta(const QString& grupo);
