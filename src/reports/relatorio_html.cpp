#include "reports/relatorio_html.h"

#include "reports/motor_relatorio.h"
#include "base/andamento.h"

namespace {
const QString NL = QStringLiteral("\r\n");
const QString ESPACO = QStringLiteral("&nbsp;");

QString num(double v) {
    // Vírgula decimal escrita como ponto.
    return QString::number(v, 'g', 6);
}

QString esc(const QString& s) {
    for (const QChar c : s)
        if (c == QLatin1Char('<') || c == QLatin1Char('>') || c == QLatin1Char('&') || c == QLatin1Char('"'))
            return s.toHtmlEscaped();
    return s;
}

QString alinhamento(int a) {
    return a == 1   ? QStringLiteral(" align=right")
           : a == 2 ? QStringLiteral(" align=center")
                    : QStringLiteral(" align=left");
}
} // namespace

QString f_html_pagina(const PaginaTexto& pg, int numero, const FonteRelatorio& fonte,
                      const QString& empresa) {
    const QVector<TituloColuna> colunas = pg.titulos.isEmpty() ? QVector<TituloColuna>() : pg.titulos.last();
    const int k = colunas.size();
    QString h;
    h.reserve(4096 + pg.corpo.size() * 400);
    h += QStringLiteral("<HTML><head>") + NL;
    h += QStringLiteral("<meta charset=\"utf-8\">") + NL;
    h += QStringLiteral("  <style type=\"Text/css\" >") + NL;
    h += QStringLiteral("    td{font-size:   ") + num(fonte.tamanho) + QStringLiteral("pt;") + NL;
    h += QStringLiteral("       color: #000080 ;") + NL;
    h += QStringLiteral("       font-family:") + fonte.nome + QStringLiteral("}") + NL;
    h += QStringLiteral("</style>") + NL;
    h += QStringLiteral("<title>TORVIK - Sistema de Apontamento&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;</title>") + NL;
    h += QStringLiteral("</head><BODY cellpadding=0 cellspacing=0 topmargin=0>") + NL;
    h += QStringLiteral("<table cellspacing=0 cellpadding=0 ><tr>") + NL;
    h += QStringLiteral("  <td valign=middle><img src=tvk.gif></td>") + NL;
    h += QStringLiteral("  <td width=90% align=center colspan=") + QString::number(k - 2) +
         QStringLiteral("  Style = \"font-size: ") + num(1.5 * fonte.tamanho) +
         QStringLiteral("pt ; font-style: italic\" >") + NL;
    h += QStringLiteral("    <u><b>") + esc(pg.campo(2)) + QStringLiteral("</b></u></td>") + NL;
    h += QStringLiteral("  <td width=10% align=right nowrap >   Pag: ") + QString::number(numero) +
         QStringLiteral("</td></tr> ") + NL;
    h += QStringLiteral("<tr> <td align=center colspan=") + QString::number(k) + QStringLiteral("> ") +
         esc(pg.campo(13)) + QStringLiteral("</td></tr> ") + NL;
    if (!pg.campo(17).isEmpty())
        h += QStringLiteral("<tr> <td align=center colspan=") + QString::number(k) + QStringLiteral("> ") +
             esc(pg.campo(17)) + QStringLiteral("</td></tr> ") + NL;
    h += QStringLiteral("  </table>") + NL;
    h += QStringLiteral("<table width=100% frame=below><tr>") + NL;
    h += QStringLiteral("  <td width=50% align=left colspan=") + QString::number(k / 2) +
         QStringLiteral(">") + esc(empresa) + QStringLiteral("</td> ") + NL;
    h += QStringLiteral(" <td>&nbsp;</td>") + NL;
    h += QStringLiteral("  <td width=50% align=right colspan=") + QString::number(k / 2) +
         QStringLiteral(">") + esc(pg.campo(16)) + QStringLiteral("</td> ") + NL;
    h += QStringLiteral("  </tr></table>") + NL;
    h += QStringLiteral(" <table  cellspacing=0 cellpadding=0  width=100% border=0 ");
    if (pg.campo(10).trimmed() == QLatin1String("1"))
        h += QStringLiteral(" style=\"border-style: solid; border-width: 1\"");
    h += QStringLiteral(">") + NL;

    h += QStringLiteral(" <tr height=15 bgColor=#d6d3ce> ");
    for (const TituloColuna& c : colunas) {
        h += QStringLiteral(" <td  nowrap  ") + alinhamento(c.alinhamento) + QStringLiteral(" > ");
        h += c.legenda.isEmpty() ? ESPACO : esc(c.legenda) + ESPACO;
        h += QStringLiteral("</td>");
    }
    h += QStringLiteral(" </tr>") + NL;

    bool branco = false; // o primeiro "d" vira FFFFFF
    auto fundo = [&] { return branco ? QStringLiteral("FFFFFF") : QStringLiteral("EEEEEE"); };
    // Abertura das células de detalhe de cada coluna, nas duas cores: montada uma vez por página.
    QStringList abre_branco, abre_cinza;
    for (const TituloColuna& c : colunas) {
        abre_branco << QStringLiteral(" <td nowrap bgColor=#FFFFFF") + alinhamento(c.alinhamento) +
                           QStringLiteral(" > ");
        abre_cinza << QStringLiteral(" <td nowrap bgColor=#EEEEEE") + alinhamento(c.alinhamento) +
                          QStringLiteral(" > ");
    }
    const QString fim_celula = QStringLiteral("</td>");
    const QString fim_linha = QStringLiteral(" </tr>") + NL;
    for (const LinhaCorpo& l : pg.corpo) {
        if (l.tipo == QLatin1String("d")) {
            branco = !branco;
            const QStringList& abre = branco ? abre_branco : abre_cinza;
            h += QLatin1String(" <tr>");
            int p = 0;
            for (int i = 0; i < k; ++i) {
                const QString& v = p < l.partes.size() ? l.partes.at(p) : QString();
                ++p;
                if (colunas.at(i).dica) ++p;
                h += abre.at(i);
                const QString valor = v.contains(QLatin1Char('|')) ? f_pedaco(v, 1) : v;
                if (valor.isEmpty()) {
                    h += ESPACO;
                } else {
                    h += ESPACO;
                    h += esc(valor);
                    h += ESPACO;
                }
                h += fim_celula;
            }
            h += fim_linha;
        } else if (l.tipo == QLatin1String("r")) {
            h += QStringLiteral(" <tr align=top ><td align=top width=100% colspan=") + QString::number(k) +
                 QStringLiteral(" Style='border-top-style: groove; border-width: 1; ") +
                 QStringLiteral(" font-family: Small Fonts; font-size: 1pt' >") +
                 QStringLiteral("&nbsp;</td></tr>") + NL;
        } else if (l.tipo == QLatin1String("q")) {
            const QString parte = l.partes.value(0);
            const QString legenda = f_pedaco(parte, 2).trimmed();
            if (legenda != QLatin1String("Cliente :")) continue;
            h += QStringLiteral(" <tr> <td nowrap bgColor=#") + fundo() +
                 QStringLiteral(" style=\"border-top: groove; border-width: 1\"") +
                 QStringLiteral(" colspan= ") + QString::number(k) + QStringLiteral(" align=") +
                 QStringLiteral("left") + QStringLiteral(" > ") +
                 esc(legenda + QLatin1Char(' ') + f_pedaco(parte, 3).trimmed()) + QStringLiteral(" </td>") +
                 QStringLiteral(" </tr>") + NL;
        } else if (l.tipo == QLatin1String("t")) {
            branco = !branco;
            for (const QString& parte : l.partes) {
                h += QStringLiteral("<tr>  <td nowrap align=right width=100%   bgColor=#") + fundo() +
                     QStringLiteral(" colspan=") + QString::number(f_pedaco(parte, 1).toInt() - 1) +
                     QStringLiteral(" >") + QStringLiteral("<font color=#FF0000> ") +
                     esc(f_pedaco(parte, 2)) + ESPACO + QStringLiteral("</font> </td>");
                h += QStringLiteral(" <td nowrap width=100%  bgColor=#") + fundo() +
                     QStringLiteral(" align=right") + QStringLiteral(" > ") + ESPACO +
                     esc(f_pedaco(parte, 3)) + ESPACO + QStringLiteral("</td>") + QStringLiteral(" </tr>") +
                     NL;
            }
        }
    }
    h += QStringLiteral("</table></BODY></HTML>") + NL;
    return h;
}

QString EscritorHtml::abre(const QString& caminho) {
    arquivo_ = std::make_unique<ArquivoSaida>(caminho);
    return arquivo_->abre();
}

QString EscritorHtml::escreve_pagina(const QString& texto_pagina, int numero) {
    return escreve_pagina(le_pagina(texto_pagina), numero);
}

QString EscritorHtml::escreve_pagina(const PaginaTexto& pagina, int numero) {
    const QByteArray dados = f_html_pagina(pagina, numero, fonte, empresa).toUtf8();
    if (!arquivo_ || !arquivo_->dispositivo()) return QStringLiteral("Arquivo HTML não aberto.");
    arquivo_->dispositivo()->write(dados);
    return {};
}

QString EscritorHtml::fecha() {
    if (!arquivo_) return {};
    QString e = arquivo_->termina();
    if (e.isEmpty()) e = arquivo_->troca();
    arquivo_.reset();
    return e;
}

QString grava_relatorio_html(MotorRelatorio& motor, const QString& caminho, const FonteRelatorio& fonte,
                             const QString& empresa) {
    EscritorHtml html;
    html.fonte = fonte;
    html.empresa = empresa;
    QString e = html.abre(caminho);
    if (!e.isEmpty()) return e;
    andamento_inicio(qMax(1, motor.total_linhas()), QStringLiteral("Gerar arquivo para o navegador"));
    PaginaTexto pagina;
    int numero = 0;
    while (motor.proxima_pagina(pagina)) {
        e = html.escreve_pagina(pagina, ++numero);
        if (!e.isEmpty()) break;
        andamento_passo(numero);
    }
    andamento_fim();
    if (!e.isEmpty()) return e;
    return html.fecha();
}
