#pragma once
// Dados da tela de listas de códigos (QXFTabelas): leitura, crítica e gravação das
// linhas '_parm' / '_tabelas' / lista.
#include <QString>
#include <QStringList>
#include <QVector>

inline constexpr int LISTAS_TABELAS = 8;

struct LinhaLista {
    int seq = 0;
    QString opcao;
};

struct EntradaLista {
    QString codigo;
    QString descricao;
    QString ativo;
};

struct CriticaLista {
    bool ok = true;
    QString msg;            // mensagem ao usuário ("" quando o erro já foi mostrado)
    bool recarrega = false; // a tela volta a carregar a lista
};

// Linhas gravadas da lista, em ordem de seq (a seq 0 traz o nome).
QVector<LinhaLista> f_linhas_lista(int lista, const QString& rotina);
// Critica as entradas antes de gravar: códigos só com dígitos, códigos repetidos, regras da
// lista 4 e entradas removidas que ainda estão em uso (clientes, contatos, contas).
CriticaLista f_critica_lista(int lista, const QString& nome, const QVector<EntradaLista>& entradas);
// Opções a gravar: o nome seguido de "||" e cada entrada como código|descrição|ativo.
QStringList f_opcoes_lista(const QString& nome, const QVector<EntradaLista>& entradas);
// Troca as linhas da lista pelas opções (seq 0, 1, ...) numa só transação; false quando não gravou.
bool grava_lista(int lista, const QStringList& opcoes);
