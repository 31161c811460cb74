#pragma once
// Texto de página: a marcação por linhas que os relatórios escrevem e a visualização lê.
// Cada linha começa pelo tipo e "|" e termina em CR LF; células separadas por TAB.
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>

inline constexpr const char* FIM_LINHA = "\r\n";

// Célula de título de coluna ("7|legenda|largura|alinhamento|1|dica|cor").
struct TituloColuna {
    QString legenda;
    int largura = 0;     // twips; 0 = largura da legenda
    int alinhamento = 0; // 0 esquerda, 1 direita, 2 centro
    bool dica = false;   // cada valor da coluna vem seguido de um segundo valor, a dica (não desenhada)
    QString cor;         // cor do texto das células; "" = preto
};

// Linha do corpo: tipo ("d", "q", "r", "t", "p", "c") e as partes separadas por TAB.
struct LinhaCorpo {
    QString tipo;
    QStringList partes;
};

// Junção de títulos (tipo 71): a primeira célula cresce até o fim da segunda.
struct JuncaoTitulos {
    int linha1 = 0, coluna1 = 0, linha2 = 0, coluna2 = 0; // a partir de 1
};

struct PaginaTexto {
    QStringList cabecalho; // campos do tipo 5; [0] = "5"
    QVector<QVector<TituloColuna>> titulos;
    QVector<JuncaoTitulos> juncoes;
    QVector<LinhaCorpo> corpo;
    bool tem_corpo = false; // "9|" encontrado

    // Campo n (a partir de 1) do cabeçalho; "" quando não há.
    QString campo(int n) const { return cabecalho.value(n - 1); }
};

// Lê um texto de página; linhas terminadas em CR LF ou só LF; o "9|" cola na primeira linha do corpo.
PaginaTexto le_pagina(const QString& texto);
// Pedaço n (a partir de 1) de uma parte separada por "|".
QString f_pedaco(const QString& parte, int n);

// Escritores de cada tipo de linha (todas terminam em CR LF, menos o início do corpo).
// Cabeçalho: campos 2 a 18 (o campo 1 "5" é posto aqui).
QString linha_cabecalho(const QStringList& campos_2_a_18);
QString linha_titulos(const QVector<TituloColuna>& colunas);
// Célula de título no texto "7|legenda|largura|alinhamento|1|dica|cor" (dica e cor só quando dadas).
QString f_celula_titulo(const TituloColuna& c);
TituloColuna f_le_titulo(const QString& celula);
QString linha_juncoes(const QVector<JuncaoTitulos>& juncoes);
inline QString inicio_corpo() {
    return QStringLiteral("9|");
}
// Detalhe: cada valor seguido de TAB (a coluna com dica leva dois valores).
QString linha_detalhe(const QStringList& valores);
QString linha_grupo(int coluna, const QString& legenda, const QString& valor, const QString& deslocamento,
                    const QString& largura);
inline QString linha_regra() {
    return QStringLiteral("r|\r\n");
}
QString linha_total(int coluna, const QString& legenda, int contagem, const QString& valor,
                    const QString& numero, const QString& largura, bool total_geral = false);
// "p": partes (fração da largura da página, legenda, valor).
QString linha_p(const QVector<QStringList>& partes);
// "c": partes (coluna, texto, cor, indicador de largura).
QString linha_c(const QVector<QStringList>& partes);
