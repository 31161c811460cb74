#pragma once
// Registro dos comandos de linha que as rotinas dos domínios oferecem (boletos em PDF…): cada
// uma registra o seu, e a linha de comando do programa os lista depois dos seus próprios.
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

struct ComandoLinha {
    QString opcao;                                             // "--versao"
    QString sintaxe;                                           // "--criar-base [caminho]"
    QString descricao;                                         // texto da ajuda
    std::function<int(const QStringList& argumentos)> executa; // argumentos depois da opção
    bool grafico = false; // desenha (PDF): roda com a plataforma gráfica sem tela
};

// Comandos das telas (boletos em PDF), registrados pelo programa antes de ler os argumentos;
// uma opção já registrada não entra de novo.
void registra_comando_linha(const ComandoLinha& comando);
// Comandos registrados, na ordem do registro.
const QList<ComandoLinha>& comandos_registrados();
