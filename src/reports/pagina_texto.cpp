/*
 * Reads and writes page text, the line format shared by the report engine and the page readers.
 * Each writer builds one line ending in CR LF, with fields split by "|" and cells by TAB.
 * le_pagina splits a text into lines, and le_linha sorts each line by its type into the header,
 * title rows, junctions or body lines of a PaginaTexto. f_celula_titulo and f_le_titulo are
 * inverses for the pieces they both use.
 */
#include "reports/pagina_texto.h"

namespace {
const QChar TAB = QLatin1Char('\t');

// Partes separadas por TAB; o TAB final de cada valor não cria uma parte vazia a mais.
QStringList partes_tab(const QString& texto) {
    // Example: "a\tb\t" gives ["a","b"]. Only one trailing empty part is removed, so "a\t\t" gives
    // ["a",""] and an empty last cell survives.
    QStringList p = texto.split(TAB);
    if (!p.isEmpty() && p.last().isEmpty()) p.removeLast();
    return p;
}

// A leading "9|" only marks the start of the body and is removed before the type is read, since
// inicio_corpo writes it with no line end. Lines of type "6.0" are dropped, and any other unlisted
// type becomes a body line with its TAB parts. The header keeps "5" as element 0. Each title cell
// still starts with "7|", which f_le_titulo skips by reading from piece 2.
void le_linha(PaginaTexto& pg, QString linha) {
    if (linha.startsWith(QLatin1String("9|"))) {
        pg.tem_corpo = true;
        linha = linha.mid(2);
    }
    if (linha.isEmpty()) return;
    const int barra = linha.indexOf(QLatin1Char('|'));
    const QString tipo = barra < 0 ? linha : linha.left(barra);
    const QString resto = barra < 0 ? QString() : linha.mid(barra + 1);
    if (tipo == QLatin1String("5")) {
        pg.cabecalho = linha.split(QLatin1Char('|'));
    } else if (tipo == QLatin1String("7")) {
        QVector<TituloColuna> linha_titulos;
        for (const QString& c : linha.split(TAB))
            if (!c.isEmpty()) linha_titulos << f_le_titulo(c);
        pg.titulos << linha_titulos;
    } else if (tipo == QLatin1String("71")) {
        for (const QString& p : partes_tab(resto)) {
            JuncaoTitulos j;
            j.linha1 = f_pedaco(p, 1).toInt();
            j.coluna1 = f_pedaco(p, 2).toInt();
            j.linha2 = f_pedaco(p, 3).toInt();
            j.coluna2 = f_pedaco(p, 4).toInt();
            pg.juncoes << j;
        }
    } else if (tipo == QLatin1String("6.0")) {
        return;
    } else {
        pg.corpo << LinhaCorpo{tipo, partes_tab(resto)};
    }
}
} // namespace

QString f_pedaco(const QString& parte, int n) {
    return parte.section(QLatin1Char('|'), n - 1, n - 1);
}

// Each LF ends a line, and one CR just before it is dropped. Text after the last LF is read as a
// final line, and a trailing CR LF adds no empty line.
PaginaTexto le_pagina(const QString& texto) {
    PaginaTexto pg;
    qsizetype inicio = 0;
    const qsizetype tam = texto.size();
    while (inicio < tam) {
        qsizetype fim = texto.indexOf(QLatin1Char('\n'), inicio);
        if (fim < 0) fim = tam;
        qsizetype corte = fim;
        if (corte > inicio && texto.at(corte - 1) == QLatin1Char('\r')) --corte;
        le_linha(pg, texto.mid(inicio, corte - inicio));
        inicio = fim + 1;
    }
    return pg;
}

QString linha_cabecalho(const QStringList& campos_2_a_18) {
    return QStringLiteral("5|") + campos_2_a_18.join(QLatin1Char('|')) + QString::fromLatin1(FIM_LINHA);
}

// Example: legend " Seq. ", width 0 and alignment 2 give "7| Seq. ||2|1". The sixth piece is
// written whenever there is a hint or a color, so the color always lands in piece 7.
QString f_celula_titulo(const TituloColuna& c) {
    QString s = QStringLiteral("7|") + c.legenda + QLatin1Char('|') +
                (c.largura > 0 ? QString::number(c.largura) : QString()) + QLatin1Char('|') +
                QString::number(c.alinhamento) + QStringLiteral("|1");
    if (c.dica || !c.cor.isEmpty()) s += QLatin1Char('|') + QString(c.dica ? QStringLiteral("1") : QString());
    if (!c.cor.isEmpty()) s += QLatin1Char('|') + c.cor;
    return s;
}

TituloColuna f_le_titulo(const QString& celula) {
    TituloColuna c;
    c.legenda = f_pedaco(celula, 2);
    c.largura = f_pedaco(celula, 3).trimmed().toInt();
    c.alinhamento = f_pedaco(celula, 4).trimmed().toInt();
    c.dica = f_pedaco(celula, 6).trimmed() == QLatin1String("1");
    c.cor = f_pedaco(celula, 7).trimmed();
    return c;
}

QString linha_titulos(const QVector<TituloColuna>& colunas) {
    QStringList celulas;
    for (const TituloColuna& c : colunas)
        celulas << f_celula_titulo(c);
    return celulas.join(TAB) + QString::fromLatin1(FIM_LINHA);
}

QString linha_juncoes(const QVector<JuncaoTitulos>& juncoes) {
    QString s = QStringLiteral("71|");
    for (const JuncaoTitulos& j : juncoes)
        s += QStringLiteral("%1|%2|%3|%4").arg(j.linha1).arg(j.coluna1).arg(j.linha2).arg(j.coluna2) + TAB;
    return s + QString::fromLatin1(FIM_LINHA);
}

QString linha_detalhe(const QStringList& valores) {
    QString s = QStringLiteral("d|");
    for (const QString& v : valores)
        s += v + TAB;
    return s + QString::fromLatin1(FIM_LINHA);
}

QString linha_grupo(int coluna, const QString& legenda, const QString& valor, const QString& deslocamento,
                    const QString& largura) {
    return QStringLiteral("q|") + QString::number(coluna) + QLatin1Char('|') + legenda + QLatin1Char('|') +
           valor + QLatin1Char('|') + deslocamento + QLatin1Char('|') + largura + QLatin1Char('|') +
           QString::fromLatin1(FIM_LINHA);
}

// The count is written inside the legend field. Legend " Total na Data " with 3 rows gives "t|7|
// Total na Data  (3) :  |", followed by the value, number and width fields. The grand total adds a
// final "total geral" field.
QString linha_total(int coluna, const QString& legenda, int contagem, const QString& valor,
                    const QString& numero, const QString& largura, bool total_geral) {
    QString s = QStringLiteral("t|") + QString::number(coluna) + QLatin1Char('|') + legenda +
                QStringLiteral(" (") + QString::number(contagem) + QStringLiteral(") :  |") + valor +
                QLatin1Char('|') + numero + QLatin1Char('|') + largura + QLatin1Char('|');
    if (total_geral) s += QStringLiteral("total geral|");
    return s + QString::fromLatin1(FIM_LINHA);
}

namespace {
// Each part's items are joined by "|" and followed by TAB, like the detail cells.
QString linha_partes(const QString& tipo, const QVector<QStringList>& partes) {
    QString s = tipo + QLatin1Char('|');
    for (const QStringList& p : partes)
        s += p.join(QLatin1Char('|')) + TAB;
    return s + QString::fromLatin1(FIM_LINHA);
}
} // namespace

QString linha_p(const QVector<QStringList>& partes) {
    return linha_partes(QStringLiteral("p"), partes);
}
QString linha_c(const QVector<QStringList>& partes) {
    return linha_partes(QStringLiteral("c"), partes);
}
