/*
 * Builds a single HTML manual from help pages such as those listed by f_paginas_manual.
 * monta_manual writes its own head, then for each page reads UTF-8 lines, keeps the body through
 * f_corpo_pagina (optionally dropping screenshot tables) and rewrites relative image sources
 * through f_fotos_absolutas into absolute file URLs, so the result works from any folder. The
 * joined text goes to the pages' folder, or to the program folder when that write fails.
 * ResultadoManual reports the written path, the included pages and the last page that could not be
 * opened.
 */
#include "tools/manual.h"

#include "base/globais.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextStream>
#include <QUrl>

const QVector<PaginaManual>& f_paginas_manual() {
    // Order here is the order of the option list and of the combined manual.
    static const QVector<PaginaManual> p{
        {QStringLiteral("Primeiro dia"), QStringLiteral("QXPrimeiroDia.htm")},
        {QStringLiteral("Cadastro » Conta"), QStringLiteral("QTRACadastro de Contas.htm")},
        {QStringLiteral("Cadastro » Empresa"), QStringLiteral("QTRACadastro de Empresa.htm")},
        {QStringLiteral("Cadastro » Feriado"), QStringLiteral("QXFCadacad_Feriados.htm")},
        {QStringLiteral("Cadastro » Grupo de Conta"), QStringLiteral("QTRAGrupo de Conta.htm")},
        {QStringLiteral("Cadastro » Nota Fiscal"), QStringLiteral("QTRACadastro de Notas.htm")},
        {QStringLiteral("Cadastro » Tabelas"), QStringLiteral("QTRACadastro de Tabelas.htm")},
        {QStringLiteral("Cadastro » Usuário » Cadastro de Usuário"),
         QStringLiteral("QXFCadacad_Usuario.htm")},
        {QStringLiteral("Cadastro » Usuário » Grupo de Acesso"),
         QStringLiteral("QXFCadacad_Grupo de Acesso ao Sistema.htm")},
        {QStringLiteral("Cadastro » Usuário » Alterar senha contato"),
         QStringLiteral("QXFCadacad_Alterar senha contato.htm")},
        {QStringLiteral("Cadastro » Configurações"), QStringLiteral("QXFCadacad_Configuracoes.htm")},
        {QStringLiteral("Conta Corrente » Lançamentos » Lançamento Manuals"),
         QStringLiteral("QTRAConta Corrente Lançamento Manual.htm")},
        {QStringLiteral("Conta Corrente » Lançamentos » Gerar Lançamentos"),
         QStringLiteral("QTRAConta Corrente Gerar Lançamentos.htm")},
        {QStringLiteral("Conta Corrente » Operação » Baixa Automática"),
         QStringLiteral("QTRAConta Corrente Baixa Automática.htm")},
        {QStringLiteral("Conta Corrente » Relatórios » Extrato"),
         QStringLiteral("QTRAConta Corrente Relatórios Extrato.htm")},
        {QStringLiteral("Conta Corrente » Relatórios » Boleto"),
         QStringLiteral("QTRAConta Corrente Relatórios Boleto.htm")},
        {QStringLiteral("Conta Corrente » Relatórios » Comissões"),
         QStringLiteral("QTRAConta Corrente Relatórios Comissões.htm")},
        {QStringLiteral("Conta Corrente » Solicitação de Emissão"),
         QStringLiteral("QTRAConta Corrente Solicitação de Emissão.htm")},
        {QStringLiteral("Conta Corrente » Boleto e Multa"),
         QStringLiteral("QTRAConta Corrente Boleto Multa.htm")},
        {QStringLiteral("Cliente"), QStringLiteral("QTRACliente de Cliente.htm")}};
    return p;
}

QString f_entrada_manual(const PaginaManual& p) {
    // The file name sits 100 columns after the label, behind a '|': "Cliente" gives "Cliente", 100
    // spaces, "|QTRACliente de Cliente.htm".
    return p.rotulo + QString(100, QLatin1Char(' ')) + "|" + p.arquivo;
}

QStringList f_corpo_pagina(const QStringList& linhas, bool com_telas) {
    static const QRegularExpression corpo(QStringLiteral("<body[\\s>]"),
                                          QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression centro(QStringLiteral("align\\s*=\\s*\"?center"),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression borda2(QStringLiteral("border\\s*=\\s*\"?2\\b"),
                                           QRegularExpression::CaseInsensitiveOption);
    QStringList r;
    // dentro turns true after the line matching "<body"; pulando stays true while inside a skipped
    // screenshot table.
    bool dentro = false, pulando = false;
    for (const QString& l : linhas) {
        if (!dentro) {
            // The line holding <body is itself never copied, nor anything after the tag on it.
            dentro = corpo.match(l).hasMatch();
            continue;
        }
        const QString m = l.toLower();
        // Lines with closing body or html tags are dropped whole, along with any other text on
        // them.
        if (m.contains(QLatin1String("</body>")) || m.contains(QLatin1String("</html>"))) continue;
        // All three marks must be on the same line as "<table"; a table whose attributes span
        // several lines is kept.
        if (!com_telas && !pulando && m.contains(QLatin1String("<table")) && centro.match(l).hasMatch() &&
            borda2.match(l).hasMatch())
            pulando = true;
        if (pulando) {
            // Skipping ends at the first line with "</table>", which may be the opening line
            // itself; that line is dropped too.
            if (m.contains(QLatin1String("</table>"))) pulando = false;
            continue;
        }
        r << l;
    }
    return r;
}

QString f_fotos_absolutas(const QString& linha, const QString& pasta) {
    // Only tags whose first attribute is a double-quoted src right after "<img" are rewritten;
    // other image tags pass through unchanged.
    static const QRegularExpression img(QStringLiteral("<img\\s+src=\"([^\"]+)\"([^>]*)>"),
                                        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression alt(QStringLiteral("alt=\"([^\"]*)\""));
    QString r;
    qsizetype de = 0;
    auto m = img.globalMatch(linha);
    while (m.hasNext()) {
        const QRegularExpressionMatch a = m.next();
        // Copies the text between the previous match and this one.
        r += linha.mid(de, a.capturedStart() - de);
        de = a.capturedEnd();
        const QString src = a.captured(1);
        const QUrl url(src);
        // Absolute URLs and root paths are kept exactly as written.
        if (!url.isRelative() || src.startsWith(QLatin1Char('/'))) {
            r += a.captured(0);
            continue;
        }
        // src is percent-decoded and appended to pasta, so pasta must end with a separator:
        // "fotos/tela%201.png" becomes pasta + "fotos/tela 1.png".
        const QString arquivo = pasta + QUrl::fromPercentEncoding(src.toUtf8());
        // The rebuilt tag keeps the remaining attributes from capture 2; the FullyEncoded file URL
        // escapes spaces again.
        if (QFileInfo(arquivo).isFile())
            r += QStringLiteral("<img src=\"") + QUrl::fromLocalFile(arquivo).toString(QUrl::FullyEncoded) +
                 QLatin1Char('"') + a.captured(2) + QLatin1Char('>');
        else // sem a foto, o texto dela, no lugar de uma figura quebrada
            r += QStringLiteral("<em>") + alt.match(a.captured(2)).captured(1) + QStringLiteral("</em>");
    }
    // Appends the text after the last match; with no match the line comes back unchanged.
    return r + linha.mid(de);
}

ResultadoManual monta_manual(const QString& pasta, const QVector<PaginaManual>& paginas, bool com_telas,
                             bool imprime_ao_abrir, bool quebra_pagina, const QString& nome) {
    ResultadoManual r;
    // Preset to the first target and cleared at the end when neither write succeeds.
    r.arquivo = pasta + nome;
    QStringList saida{
        QStringLiteral("<!DOCTYPE html>"),
        QStringLiteral("<html lang=\"pt-BR\">"),
        QStringLiteral("<head>"),
        QStringLiteral("<meta charset=\"utf-8\" />"),
        QStringLiteral("<style>td { font-size: 18pt; color: #000080; font-family: Verdana; }</style>"),
        QStringLiteral("<title>Torvik</title>")};
    // The script prints as soon as the page loads and then closes the window.
    if (imprime_ao_abrir)
        saida << QStringLiteral(
            "<script>window.onload = function () { window.print(); window.close(); };</script>");
    saida << QStringLiteral("</head>") << QStringLiteral("<body>");
    for (const PaginaManual& p : paginas) {
        QFile f(pasta + p.arquivo);
        // A missing page is skipped; faltou is overwritten on each miss, so it holds the last one.
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
            r.faltou = pasta + p.arquivo;
            continue;
        }
        QTextStream t(&f);
        t.setEncoding(QStringConverter::Utf8);
        QStringList linhas;
        while (!t.atEnd())
            linhas << t.readLine();
        // The break goes before every included page except the first; it uses incluidas, so
        // missing leading pages never produce an empty first sheet.
        if (quebra_pagina && !r.incluidas.isEmpty())
            saida << QStringLiteral("<div style=\"page-break-before: always\"></div>");
        for (const QString& l : f_corpo_pagina(linhas, com_telas))
            saida << f_fotos_absolutas(l, pasta);
        r.incluidas << p.arquivo;
    }
    saida << QStringLiteral(" </body>") << QStringLiteral(" </html>");
    // A pasta das páginas instaladas pode ser só de leitura: aí o manual vai para a do programa
    // (as fotos têm o caminho inteiro e valem de qualquer pasta).
    for (const QString& destino : {pasta + nome, sessao().pasta_programa + nome}) {
        QFile f(destino);
        // A folder that cannot be opened for writing moves on to the next target.
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) continue;
        QTextStream t(&f);
        t.setEncoding(QStringConverter::Utf8);
        t << saida.join(QLatin1Char('\n')) << "\n";
        t.flush();
        // Write errors only show up after the flush, so success is judged here rather than on
        // open.
        if (f.error() == QFileDevice::NoError) {
            r.arquivo = destino;
            return r;
        }
    }
    // Empty arquivo means nothing was written; incluidas and faltou are still filled.
    r.arquivo.clear();
    return r;
}
