#pragma once
// Comandos de linha para o trabalho sem janela (instalação, lotes do mês).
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

// Comandos das telas (boletos em PDF), registrados pelo programa antes de ler os argumentos.
void registra_comando_linha(const ComandoLinha& comando);
// Verdadeiro quando o comando pedido desenha páginas.
bool f_comando_grafico(const QStringList& argumentos);

// Comandos conhecidos, na ordem da ajuda.
const QList<ComandoLinha>& comandos_linha();
// Verdadeiro quando os argumentos pedem um comando (e não a janela).
bool f_e_comando_linha(const QStringList& argumentos);
// Executa o comando dos argumentos (argumentos[0] é o programa); devolve o código de saída.
int executa_linha_comando(const QStringList& argumentos);
QString f_texto_ajuda();
