#pragma once
// A sessão do programa: a base e a conexão, as pastas, o usuário logado e a empresa em uso.
// Um objeto só (sessao()).
#include <QString>

struct Sessao {
    QString base = QStringLiteral("access"); // dialeto: "access", "postgres", "oracle"
    QString ender_nome_db;                   // local da base (arquivo ou parâmetros de conexão)
    QString nome_mdb = QStringLiteral("quantra.mdb");
    QString conectado;                     // "sim" com a conexão aberta
    QString pasta_programa;                // pasta do programa, terminada em "/"
    QString arquivo_ini;                   // pasta do programa + "quantra.ini"
    QString pasta_ajuda;                   // pasta das páginas do manual
    QString usuario;                       // usuário logado
    QString empresa = QStringLiteral("1"); // empresa em uso (código)

    bool conectada() const { return conectado == QLatin1String("sim"); }
    // Código da empresa em uso.
    int empresa_codigo() const { return empresa.toInt(); }
};

// A sessão do programa.
Sessao& sessao();
