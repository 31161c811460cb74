#include "tools/torvik.h"

#include "base/globais.h"
#include "base/configuracao.h"
#include "db/executa_sql.h"
#include "base/rotinas_texto.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTextStream>

namespace {
QString conf(const QString& chave, const QString& padrao) {
    const QString v = f_configuracao(QStringLiteral("torvik/") + chave).trimmed();
    return v.isEmpty() ? padrao : v;
}
QString pasta(const QString& p) {
    return p.endsWith('/') ? p : p + '/';
}
} // namespace

ConfigTorvik le_config_torvik() {
    ConfigTorvik c;
    c.pasta_clientes =
        pasta(conf(QStringLiteral("pasta_clientes"), sessao().pasta_programa + QStringLiteral("_clientes")));
    c.executavel = conf(QStringLiteral("executavel"), QStringLiteral("/opt/torvik/torvik"));
    c.pasta_web = pasta(conf(QStringLiteral("pasta_web"), QStringLiteral("/opt/torvik/arqweb")));
    // Códigos separados por espaços (uma vírgula faria do valor uma lista no QSettings).
    for (const QString& x : conf(QStringLiteral("clientes"), QStringLiteral("1780"))
                                .split(QRegularExpression("[,; ]+"), Qt::SkipEmptyParts))
        c.clientes << x.trimmed();
    c.email_reserva = conf(QStringLiteral("email_reserva"), QString());
    return c;
}

QString f_arquivo_inconsistencia(const ConfigTorvik& c, const QString& cliente, const QDate& inicio) {
    return c.pasta_clientes + cliente + "/arq_inconsist_" + cliente + "_" +
           inicio.toString(QStringLiteral("yyMM")) + ".txt";
}

QString f_arquivo_web(const ConfigTorvik& c, const QDate& dia) {
    return c.pasta_web + "arq_web_torvik_" + dia.toString(QStringLiteral("yyMMdd")) + ".txt";
}

QString f_arquivo_enviados(const ConfigTorvik& c, const QDate& hoje) {
    return c.pasta_web + "arq_torvik_web_" + hoje.toString(QStringLiteral("yyMMdd")) + ".txt";
}

QString f_parametro_cliente(const ConfigTorvik& c, const QString& cliente, const QString& inicio,
                            const QString& fim, const QString& email) {
    const QDate d = QDate::fromString(inicio, QStringLiteral("dd/MM/yyyy"));
    QString pasta_cli = c.pasta_clientes;
    if (pasta_cli.endsWith('/')) pasta_cli.chop(1);
    return inicio + "|" + fim + "|" + pasta_cli + "|" + cliente + "|" +
           f_arquivo_inconsistencia(c, cliente, d) + "|1|" + email + "|";
}

QString le_cliente_torvik(const QString& codigo, ClienteTorvik& cliente) {
    cliente = ClienteTorvik{codigo, {}, {}, false};
    bool ok = false;
    const double n = codigo.toDouble(&ok);
    if (!ok) return {};
    RecordSet rs;
    const QString erro = f_consulta_direta(
        QStringLiteral(
            "select tb_cliente_nome, tb_cliente_email from tb_cliente where tb_cliente_codigo = ?"),
        {n}, rs);
    if (!erro.isEmpty() || rs.eof()) return erro;
    cliente.existe = true;
    cliente.nome = rs.texto(0);
    cliente.email = rs.texto(1).trimmed();
    return {};
}

QStringList le_linhas(const QString& arquivo) {
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
    QStringList r;
    QTextStream t(&f);
    while (!t.atEnd())
        r << t.readLine();
    return r;
}

StatusTorvik f_status_processamento(const QString& arquivo) {
    if (!QFile::exists(arquivo)) return {QStringLiteral("ATENÇÃO!!!!! problemas no processamento"), true};
    const QStringList l = le_linhas(arquivo);
    if (l.isEmpty()) return {};
    if (l.first().startsWith(QLatin1String("*ERRO*"))) return {l.first(), true};
    return {l.first() + "  " + l.last(), false};
}

QVector<QStringList> f_linhas_web(const ConfigTorvik& c, const QDate& inicio, const QDate& fim) {
    QVector<QStringList> r;
    for (QDate d = inicio; d.isValid() && d < fim; d = d.addDays(1)) {
        for (const QString& linha : le_linhas(f_arquivo_web(c, d))) {
            if (!f_campo(linha, 1).startsWith(QLatin1String("000"))) continue;
            QStringList cols{QString::number(r.size() + 1)};
            for (int k = 2; k <= 16; ++k)
                cols << f_campo(linha, k);
            r << cols;
        }
    }
    return r;
}

QString f_cabeca_fechamento() {
    QString h = QStringLiteral("<HTML><BODY>\n");
    h += QStringLiteral(
        "<TABLE WIDTH=100% BORDER=0 CELLSPACING=0 CELLPADDING=2><TR><TD BGCOLOR=#3e239e>"
        "<FONT COLOR=#FFFFFF><I><B>Fechamento de Apontamento</B></I></FONT></TD>"
        "<TD BGCOLOR=#3e239e ALIGN=RIGHT><FONT COLOR=#FFFFFF SIZE=1>X</FONT></TD></TR></TABLE>\n");
    h += QStringLiteral("<TABLE  BORDER=0 CELLSPACING=2 CELLPADDING=2  >\n");
    h += QStringLiteral("<TR BGCOLOR=#d6d3ce>");
    QStringList titulos{"Seq.", "Cod.funcionario", "Data ", "hora 1", "hora 2", "hora 3", "hora 4"};
    for (int i = 1; i <= 8; ++i)
        titulos << "Marc." + QString::number(i);
    for (const QString& t : titulos)
        h += QStringLiteral("<TD ALIGN=CENTER STYLE=\"font-family: Verdana; font-size: 9.5px\">") + t +
             "</TD>";
    h += QStringLiteral("</TR>\n");
    return h;
}

QStringList f_corpos_fechamento(const QStringList& linhas, QStringList* enviadas) {
    QStringList corpos;
    const QString cabeca = f_cabeca_fechamento();
    QString linhas_html;
    int n = 0;
    auto fecha = [&] {
        corpos << cabeca + linhas_html + QStringLiteral("</TABLE></BODY></HTML>\n");
        linhas_html.clear();
    };
    for (int i = 0; i < linhas.size(); ++i) {
        QString linha = linhas[i];
        if (linha.startsWith(QLatin1String("fim:"))) break;
        if (linha.startsWith(QLatin1String("inicio:"))) {
            if (++i >= linhas.size()) break;
            linha = linhas[i];
        }
        ++n;
        QString tr = QStringLiteral("<TR BGCOLOR=%1><TD>%2</TD>").arg(n % 2 ? "#FFFFFF" : "#EBEBE1").arg(n);
        for (int k = 3; k <= 16; ++k)
            tr += "<TD>" + f_campo(linha, k).toHtmlEscaped() + "</TD>";
        linhas_html += tr + "</TR>\n";
        if (enviadas) enviadas->append(linha.mid(linha.indexOf('|') + 1));
        if (linhas_html.size() >= LIMITE_LINHAS_FECHAMENTO) fecha();
    }
    if (!linhas_html.isEmpty()) fecha();
    return corpos;
}
