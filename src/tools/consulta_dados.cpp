/*
 * Turns a lookup request into SQL, runs it and formats the rows as tab-separated text lines for a
 * pick list. f_comando_consulta chooses the query by request name and builds the where clause with
 * Condicoes, which keeps conditions and bound values in the same order; monta packs the full SQL
 * together with its parts. f_select reads everything at once, while PaginasConsulta reads page by
 * page, continuing after the key of the last row read or, failing that, by offset.
 * f_cabecalho_consulta and f_linha_consulta lay out each kind's lines, and f_resposta_consulta
 * takes back the value the caller needs from a chosen line.
 */
#include "tools/consulta_dados.h"

#include "base/globais.h"
#include "db/dialeto.h"
#include "db/executa_sql.h"
#include "base/largura_texto.h"
#include "db/datas.h"
#include "db/rotinas_sql.h"
#include "base/rotinas_texto.h"

#include <QDate>

namespace {
// Column separator in the list lines; f_resposta_consulta splits the chosen line on it.
const QString TAB = QStringLiteral("\t");

// Pedidos cujo nome é a primeira peça (as outras peças trazem dados).
const QStringList COM_PECAS{"cliente nome", "conta",  "conta-extrato", "estado",
                            "nota",         "tabela", "lancamento",    "lancarel"};

// Names answered by f_pedido_cadastrado; each one has a branch in f_comando_consulta.
const QStringList CADASTRADOS{"boletomsg",     "cliente",      "cliente nome",  "cliente nf", "cliente tr",
                              "cliente conta", "conta",        "conta-extrato", "empresa",    "estado",
                              "grupoconta",    "lancamento",   "lancarel",      "nota",       "tabela",
                              "usuario",       "grupo usuario"};

// Data digitada ou do pedido como QDate (inválida quando vazia ou errada).
QDate data_de(const QString& texto) {
    // Callers add a date condition only when the result is valid, so a blank or wrong date means
    // no bound.
    return f_le_data(texto.trimmed());
}

// Monta "where ... and ..." com os valores ligados na ordem.
class Condicoes {
  public:
    // Text and values are appended together, so conditions must be added in the order their ?
    // appear; a condition with no ? passes no values.
    void e(const QString& condicao, const QVariantList& v = {}) {
        partes_ << condicao;
        valores_ += v;
    }
    // Padrão de nome: só com texto de pesquisa.
    void padrao(const EstadoConsulta& est, const QString& coluna) {
        // No search text means no filter. With contem the text may appear anywhere ("sil" becomes
        // "%sil%"); otherwise it must start the value ("sil%"). Both sides go through sem_acento.
        if (est.pesquisa.isEmpty()) return;
        const QString p = est.contem ? "%" + est.pesquisa + "%" : est.pesquisa + "%";
        e("sem_acento(" + coluna + ") like sem_acento(?)", {p});
    }
    // Empty when no condition was added, which is how com_where in monta is decided.
    QString texto() const {
        return partes_.isEmpty() ? QString() : " where " + partes_.join(QStringLiteral(" and "));
    }
    const QVariantList& valores() const { return valores_; }

  private:
    QStringList partes_;
    QVariantList valores_;
};

// Fields in order: the full SQL, the bound values, the SQL without order by, the order text, and
// whether a where was written. PaginasConsulta rebuilds its SQL from the last three.
ComandoConsulta monta(const QString& inicio, const Condicoes& c, const QString& ordem) {
    return {inicio + c.texto() + " order by " + ordem, c.valores(), inicio + c.texto(), ordem,
            !c.texto().isEmpty()};
}

// Uma coluna do "order by": a expressão ("a.tb03_nome"), o nome na linha lida e o sentido.
struct ColunaOrdem {
    QString expressao;
    QString campo;
    bool desc = false;
};

// Splits the order text on commas: "c.tb06_data_vencimento desc, c.tb06_sequencia" gives
// tb06_data_vencimento descending and tb06_sequencia ascending. The field is the text after the
// last dot, or the whole expression when there is no dot; any word but desc means ascending.
QVector<ColunaOrdem> colunas_ordem(const QString& ordem) {
    QVector<ColunaOrdem> r;
    for (const QString& parte : ordem.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QStringList p = parte.simplified().split(QLatin1Char(' '));
        ColunaOrdem c;
        c.expressao = p.value(0);
        c.campo = c.expressao.mid(c.expressao.lastIndexOf(QLatin1Char('.')) + 1);
        c.desc = p.value(1).compare(QLatin1String("desc"), Qt::CaseInsensitive) == 0;
        r << c;
    }
    return r;
}

// Linhas depois da chave dada na ordem: k1 >= v1 and (k1 > v1 or (k1 = v1 and (k2 > v2 ...))).
// O primeiro termo deixa o banco começar pelo índice da primeira coluna. Os nulos vêm no fim da
// ordem crescente no servidor e no começo no arquivo local: entram onde a ordem os põe.
QString condicao_depois(const QVector<ColunaOrdem>& cols, const QVariantList& chave, QVariantList& valores) {
    // Needs at least one column and one key value per column, which PaginasConsulta guarantees.
    // With columns a and b ascending and no null terms it builds "a >= ? and (a > ? or (a = ? and
    // (b > ?)))" with the values k0, k0, k0, k1. A >=, > or < term also gets "or x is null" when
    // nulls sort after values in that column's direction.
    const bool nulos_no_fim = dialeto_sql().nulos_no_fim();
    const auto com_nulo = [nulos_no_fim](const ColunaOrdem& c, const QString& termo) {
        return nulos_no_fim != c.desc ? "(" + termo + " or " + c.expressao + " is null)" : termo;
    };
    const ColunaOrdem& p = cols.first();
    QString r = com_nulo(p, p.expressao + (p.desc ? QStringLiteral(" <= ?") : QStringLiteral(" >= ?")));
    valores << chave[0];
    QString fecha;
    for (int i = 0; i < cols.size(); ++i) {
        const ColunaOrdem& c = cols[i];
        r += QStringLiteral(" and (") +
             com_nulo(c, c.expressao + (c.desc ? QStringLiteral(" < ?") : QStringLiteral(" > ?")));
        valores << chave[i];
        fecha += ')';
        if (i + 1 == cols.size()) break;
        r += " or (" + c.expressao + " = ?";
        valores << chave[i];
        fecha += ')';
    }
    return r + fecha;
}

// The report form takes dates, group and account from pieces 2 to 5 of the request; the screen
// form takes data_inicio, data_fim and one account code. Each valid date is an inclusive bound:
// from day 10 to day 20 becomes > day 9 and < day 21.
ComandoConsulta comando_lancamentos(const EstadoConsulta& e, bool relatorio) {
    Condicoes c;
    c.e(QStringLiteral("a.tb01_codigo = ?"), {f_empresa_atual()});
    c.e(QStringLiteral("a.tb03_ativo = '1'"));
    c.e(QStringLiteral("a.tb03_codigo = c.tb03_codigo"));
    const QString inicio = relatorio ? f_campo(e.pedido, 2) : e.data_inicio;
    const QString fim = relatorio ? f_campo(e.pedido, 3) : e.data_fim;
    const QDate di = data_de(inicio), df = data_de(fim);
    if (di.isValid()) c.e(QStringLiteral("c.tb06_data_vencimento > ?"), {di.addDays(-1)});
    if (df.isValid()) c.e(QStringLiteral("c.tb06_data_vencimento < ?"), {df.addDays(1)});
    if (relatorio) {
        const QString grupo = f_campo(e.pedido, 4), conta = f_campo(e.pedido, 5);
        if (!grupo.isEmpty() && grupo != QLatin1String("Todos"))
            c.e(QStringLiteral(
                    "exists (select 1 from tb04_gconta g where g.tb01_codigo = ? and g.tb04_nome = ? "
                    "and g.tb03_codigo = a.tb03_codigo)"),
                {f_empresa_atual(), grupo});
        if (!conta.isEmpty() && conta != QLatin1String("Todos"))
            c.e(QStringLiteral("a.tb03_nome = ?"), {conta});
    } else if (!e.conta.isEmpty() && !e.todas_contas) {
        // Skipped when todas_contas is set; the code is bound as an integer, so text that is not a
        // number gives 0.
        c.e(QStringLiteral("a.tb03_codigo = ?"), {e.conta.toInt()});
    }
    // The screen lists newest due dates first and the report oldest first; both then order by
    // sequence and account code.
    return monta(
        QStringLiteral("select c.tb06_data_vencimento, c.tb06_sequencia, a.tb03_codigo, a.tb03_nome, "
                       "c.tb06_credito_debito, c.tb06_valor from tb03_conta a, tb06_lancamento c"),
        c,
        relatorio ? QStringLiteral("c.tb06_data_vencimento, c.tb06_sequencia, a.tb03_codigo")
                  : QStringLiteral("c.tb06_data_vencimento desc, c.tb06_sequencia, a.tb03_codigo"));
}

// Fixed widths come first, then tab-separated fields. The date is cut to 10 characters in 12
// columns, the sequence to 3 in 5, and "code - name" is cut and padded to 45. Then come the C/D
// letter and the value from f_valor_lista, each followed by a tab.
QString linha_lancamento(const RecordSet& rs) {
    const QString nome = (rs.texto(2) + " - " + rs.texto(3)).trimmed().left(45);
    return rs.data(0).left(10).leftJustified(12) + rs.texto(1).left(3).leftJustified(5) +
           nome.leftJustified(45) + TAB + rs.texto(4).left(1) + TAB + f_valor_lista(rs.numero(5)) + TAB;
}
} // namespace

// When the first piece of the request is in COM_PECAS, that piece is the name and the rest carries
// data; any other request is its own name.
QString f_nome_pedido(const QString& pedido) {
    const QString primeira = f_campo(pedido, 1);
    return COM_PECAS.contains(primeira) ? primeira : pedido;
}

bool f_pedido_cadastrado(const QString& nome) {
    return CADASTRADOS.contains(nome);
}

// Account types map to the client type codes "0" to "4"; any other type returns empty, and
// "cliente nome" then adds no type filter.
QString f_tipo_cliente_da_conta(const QString& tipo_conta) {
    if (tipo_conta == QLatin1String("Cliente") || tipo_conta == QLatin1String("Recebimento") ||
        tipo_conta == QLatin1String("Suporte"))
        return QStringLiteral("0");
    if (tipo_conta == QLatin1String("Pagamento")) return QStringLiteral("1");
    if (tipo_conta == QLatin1String("Conta Corrente")) return QStringLiteral("2");
    if (tipo_conta == QStringLiteral("Comissão")) return QStringLiteral("3");
    if (tipo_conta == QLatin1String("Extrato")) return QStringLiteral("4");
    return {};
}

// Returns an empty command for an unknown name, which f_select and PaginasConsulta::abre treat as
// not registered. Kinds tied to the current company bind f_empresa_atual() as their first value.
ComandoConsulta f_comando_consulta(const EstadoConsulta& e) {
    const QString& n = e.nome;
    Condicoes c;
    if (n == QLatin1String("boletomsg")) {
        c.e(QStringLiteral("tb01_codigo = ?"), {f_empresa_atual()});
        return monta(
            QStringLiteral("select tb03_codigo, tb09_data_inicio, tb09_data_fim from tb09_boletomsg"), c,
            QStringLiteral("tb03_codigo, tb09_data_inicio"));
    }
    if (n == QLatin1String("cliente") || n == QLatin1String("cliente nome")) {
        c.e(QStringLiteral("tb_cliente_ativo <> '0'"));
        // For "cliente nome" the second piece of the request is the account type.
        const QString tipo =
            n == QLatin1String("cliente nome") ? f_tipo_cliente_da_conta(f_campo(e.pedido, 2)) : "";
        if (!tipo.isEmpty()) c.e(QStringLiteral("tb_cliente_tipo_cli = ?"), {tipo});
        c.padrao(e, QStringLiteral("tb_cliente_nome"));
        return monta(QStringLiteral("select distinct tb_cliente_codigo, tb_cliente_nome from tb_cliente"), c,
                     n == QLatin1String("cliente") ? QStringLiteral("tb_cliente_codigo")
                                                   : QStringLiteral("tb_cliente_nome, tb_cliente_codigo"));
    }
    if (n == QLatin1String("cliente nf") || n == QLatin1String("cliente tr")) {
        if (n == QLatin1String("cliente nf")) c.e(QStringLiteral("tb_cliente_ativo <> '0'"));
        // "cliente nf" lists active clients of type "0"; "cliente tr" lists clients of type "2"
        // whatever their status.
        c.e(QStringLiteral("tb_cliente_tipo_cli = ?"), {n == QLatin1String("cliente nf") ? "0" : "2"});
        c.padrao(e, QStringLiteral("tb_cliente_nome"));
        return monta(QStringLiteral("select * from tb_cliente"), c, QStringLiteral("tb_cliente_codigo"));
    }
    if (n == QLatin1String("cliente conta")) {
        // Code 0 is left out and the join keeps only clients linked to an account; distinct
        // removes repeats from clients with several accounts.
        c.e(QStringLiteral("c.tb_cliente_codigo <> 0"));
        c.e(QStringLiteral("c.tb_cliente_codigo = a.tb03_cliente"));
        c.padrao(e, QStringLiteral("c.tb_cliente_nome"));
        return monta(
            QStringLiteral("select distinct c.tb_cliente_codigo, c.tb_cliente_nome from tb_cliente c, "
                           "tb03_conta a"),
            c, QStringLiteral("c.tb_cliente_nome, c.tb_cliente_codigo"));
    }
    if (n == QLatin1String("conta") || n == QLatin1String("conta-extrato")) {
        c.e(QStringLiteral("tb01_codigo = ?"), {f_empresa_atual()});
        if (!e.tipo_conta.isEmpty()) c.e(QStringLiteral("tb03_tipo_conta = ?"), {e.tipo_conta});
        c.padrao(e, QStringLiteral("tb03_nome"));
        return monta(
            QStringLiteral("select distinct tb03_codigo, tb03_nome, tb03_tipo_conta from tb03_conta"), c,
            QStringLiteral("tb03_codigo"));
    }
    if (n == QLatin1String("empresa")) {
        c.e(QStringLiteral("tb01_ativo = '1'"));
        c.padrao(e, QStringLiteral("tb01_nome"));
        return monta(QStringLiteral("select distinct tb01_codigo, tb01_nome from tb01_empresa"), c,
                     QStringLiteral("tb01_codigo"));
    }
    if (n == QLatin1String("estado")) {
        c.padrao(e, QStringLiteral("tb11_estado"));
        return monta(QStringLiteral("select tb11_estado, tb11_municipio from tb11_unidade_federativa"), c,
                     QStringLiteral("tb11_estado, tb11_municipio"));
    }
    if (n == QLatin1String("grupoconta")) {
        c.e(QStringLiteral("tb01_codigo = ?"), {f_empresa_atual()});
        c.padrao(e, QStringLiteral("tb04_nome"));
        return monta(QStringLiteral("select distinct tb04_nome from tb04_gconta"), c,
                     QStringLiteral("tb04_nome"));
    }
    if (n == QLatin1String("lancamento")) return comando_lancamentos(e, false);
    if (n == QLatin1String("lancarel")) return comando_lancamentos(e, true);
    if (n == QLatin1String("nota")) {
        c.e(QStringLiteral("n.tb_empresa_codigo = ?"), {f_empresa_atual()});
        c.e(QStringLiteral("n.tb03_codigo = a.tb03_codigo"));
        // Piece 2 of the request is an optional date; only notes issued strictly after it are
        // listed, highest number first.
        const QDate desde = data_de(f_campo(e.pedido, 2));
        if (desde.isValid()) c.e(QStringLiteral("n.tb10_dt_emissao > ?"), {desde});
        return monta(
            QStringLiteral("select n.tb_empresa_codigo, n.tb10_numero, n.tb03_codigo, n.tb10_dt_emissao, "
                           "n.tb10_valor_totalb, a.tb03_nome from tb10_nota n, tb03_conta a"),
            c, QStringLiteral("n.tb10_numero desc"));
    }
    if (n == QLatin1String("tabela")) {
        // Lists the '_tabelas' rows with seq 0 ordered by tipo; f_linha_consulta shows the tipo
        // and the first piece of the option.
        c.e(QStringLiteral("tb_ccustog_nome = '_parm'"));
        c.e(QStringLiteral("tb_parametro_nome = '_tabelas'"));
        c.e(QStringLiteral("tb_parametro_seq = 0"));
        return monta(QStringLiteral("select tb_parametro_opcao, tb_parametro_tipo, tb_parametro_seq from "
                                    "tb_parametro"),
                     c, QStringLiteral("tb_parametro_tipo"));
    }
    if (n == QLatin1String("usuario")) {
        c.padrao(e, QStringLiteral("tb_usuario_nome"));
        return monta(QStringLiteral("select distinct tb_usuario_usuario, tb_usuario_nome from tb_usuario"), c,
                     QStringLiteral("tb_usuario_usuario"));
    }
    if (n == QLatin1String("grupo usuario")) {
        c.padrao(e, QStringLiteral("tb_usuario_usuario"));
        return monta(QStringLiteral("select distinct tb_usuario_usuario from tb_usuariomenu"), c,
                     QStringLiteral("tb_usuario_usuario"));
    }
    return {};
}

// Headers match the columns f_linha_consulta writes for the same name; kinds not listed share the
// code-and-description header.
QString f_cabecalho_consulta(const QString& n) {
    if (n == QLatin1String("estado"))
        return f_ajusta_largura(QStringLiteral("Estado"), 10) + TAB +
               f_ajusta_largura(QStringLiteral("Municipio"), 15) + TAB;
    if (n == QLatin1String("grupoconta"))
        return f_ajusta_largura(QStringLiteral("Grupo de Contas"), 10) + TAB;
    if (n == QLatin1String("grupo usuario"))
        return f_ajusta_largura(QStringLiteral("Grupo de acesso"), 10) + TAB;
    if (n == QLatin1String("conta") || n == QLatin1String("conta-extrato"))
        return QStringLiteral("          Tipo   ") + TAB + QStringLiteral("Código") + TAB +
               QStringLiteral("Nome");
    if (n == QLatin1String("boletomsg"))
        return QStringLiteral(" Cliente             ") + TAB + QStringLiteral("  Data Início  ") + TAB +
               QStringLiteral("     Data Fim ");
    if (n == QLatin1String("lancamento") || n == QLatin1String("lancarel"))
        return QStringLiteral("     Data       seq.  Nome ") + TAB + TAB + TAB + TAB + QStringLiteral("C/D") +
               TAB + QStringLiteral("    Valor ");
    if (n == QLatin1String("nota"))
        return f_ajusta_largura(QStringLiteral("Nro.Nota"), 5) + TAB +
               f_ajusta_largura(QStringLiteral("Nro.Conta - Nome"), 15) + TAB +
               f_ajusta_largura(QStringLiteral("Data Emissão"), 10) + TAB +
               f_ajusta_largura(QStringLiteral("Valor"), 10, QStringLiteral("d")) + TAB;
    return QStringLiteral(" codigo      descricao");
}

// The amount comes in cents and is shown with two decimals, right-aligned in 15 columns. Formatted
// text under 5 characters gets 4 more leading spaces, and text of 5 or 6 characters gets 2.
QString f_valor_lista(double centavos) {
    const QString v = f_formata_numero(centavos / 100.0, 2);
    QString r = v.rightJustified(15);
    if (v.length() < 5)
        r.prepend(QStringLiteral("    "));
    else if (v.length() <= 6)
        r.prepend(QStringLiteral("  "));
    return r;
}

// Each kind puts its fields between tabs in the order f_resposta_consulta expects. For "conta" the
// line is type, code and name, so piece 2 is the code and piece 3 the name.
QString f_linha_consulta(const QString& n, const RecordSet& rs) {
    if (n == QLatin1String("tabela")) return "Tabela: " + rs.texto(1) + " - " + f_campo(rs.texto(0), 1);
    if (n == QLatin1String("estado")) return rs.texto(0) + TAB + rs.texto(1);
    if (n == QLatin1String("grupoconta") || n == QLatin1String("grupo usuario")) return rs.texto(0) + TAB;
    if (n == QLatin1String("conta") || n == QLatin1String("conta-extrato"))
        return rs.texto(2).leftJustified(20) + TAB + rs.texto(0).leftJustified(12) + TAB + rs.texto(1);
    if (n == QLatin1String("boletomsg")) {
        const QString conta = rs.texto(0) == QLatin1String("0") ? QStringLiteral("Todos") : rs.texto(0);
        return conta.leftJustified(20) + TAB + rs.data(1).leftJustified(16) + TAB +
               rs.data(2).leftJustified(16) + TAB;
    }
    if (n == QLatin1String("lancamento") || n == QLatin1String("lancarel")) return linha_lancamento(rs);
    if (n == QLatin1String("nota"))
        return f_ajusta_largura(rs.texto(1), 5) + TAB +
               f_ajusta_largura(rs.texto(2) + " - " + rs.texto(5), 15) + TAB +
               f_ajusta_largura(rs.data(3), 10) + TAB +
               f_ajusta_largura(rs.texto(4), 10, QStringLiteral("d")) + TAB;
    // Default for the two-column kinds: first and second columns, both trimmed.
    return rs.texto(0).trimmed() + TAB + rs.texto(1).trimmed();
}

// Reads the whole result at once. cadastrada is false for an unknown name and erro holds any query
// error. Otherwise the lines are the header, a dash line TRACOS_CONSULTA long, and one line per
// row.
ResultadoSelect f_select(const EstadoConsulta& e) {
    ResultadoSelect r;
    const ComandoConsulta cmd = f_comando_consulta(e);
    if (cmd.sql.isEmpty()) {
        r.cadastrada = false;
        return r;
    }
    RecordSet rs;
    const QString flag = f_consulta_direta(cmd.sql, cmd.valores, rs);
    if (!flag.isEmpty()) {
        r.erro = flag;
        return r;
    }
    r.linhas << f_cabecalho_consulta(e.nome) << QString(TRACOS_CONSULTA, QLatin1Char('-'));
    for (; !rs.eof(); rs.move_next())
        r.linhas << f_linha_consulta(e.nome, rs);
    return r;
}

// Resets the paging state for a new request; returns false and marks the end when the name has no
// query.
bool PaginasConsulta::abre(const EstadoConsulta& e) {
    cmd_ = f_comando_consulta(e);
    nome_ = e.nome;
    lidas_ = 0;
    ultima_chave_.clear();
    cabecalho_ = false;
    fim_ = cmd_.sql.isEmpty();
    return !cmd_.sql.isEmpty();
}

// The first call returns the header and dash line before any rows, even when quantas is 0. After a
// page that left a full key it asks for the rows after that key with limit; otherwise it uses
// limit and offset with the count read so far. A query error is stored in erro when given and ends
// the paging.
QStringList PaginasConsulta::proximas(int quantas, QString* erro) {
    QStringList linhas;
    if (!cabecalho_ && !cmd_.sql.isEmpty()) {
        cabecalho_ = true;
        linhas << f_cabecalho_consulta(nome_) << QString(TRACOS_CONSULTA, QLatin1Char('-'));
    }
    if (fim_ || quantas <= 0) return linhas;
    RecordSet rs;
    // A ordem de cada pedido termina numa chave: páginas seguidas não repetem nem pulam linhas.
    // Sem a chave da última linha (nenhuma lida, ou com nulo), a página vai pela posição.
    const QVector<ColunaOrdem> cols = colunas_ordem(cmd_.ordem);
    QString sql;
    QVariantList valores = cmd_.valores;
    if (lidas_ > 0 && !ultima_chave_.isEmpty()) {
        const QString depois = condicao_depois(cols, ultima_chave_, valores);
        // com_where decides whether the key condition joins the existing where with and or starts
        // a new one.
        sql = cmd_.sem_ordem + (cmd_.com_where ? " and (" : " where (") + depois + ") order by " +
              cmd_.ordem + QStringLiteral(" limit ?");
        valores << quantas;
    } else {
        sql = cmd_.sql + QStringLiteral(" limit ? offset ?");
        valores << quantas << lidas_;
    }
    const QString flag = f_consulta_direta(sql, valores, rs);
    if (!flag.isEmpty()) {
        if (erro) *erro = flag;
        fim_ = true;
        return linhas;
    }
    int n = 0;
    ultima_chave_.clear();
    for (; !rs.eof(); rs.move_next(), ++n) {
        linhas << f_linha_consulta(nome_, rs);
        // Only the last row of the page supplies the key; its values are found by field name.
        if (n + 1 < rs.record_count()) continue;
        for (const ColunaOrdem& c : cols) {
            const int i = rs.indice(c.campo);
            // A missing field or a null clears the key, so the next page falls back to offset.
            if (i < 0 || rs.nulo(i)) {
                ultima_chave_.clear();
                break;
            }
            ultima_chave_ << rs.valor(i);
        }
    }
    lidas_ += n;
    // A short page ends the paging; a page that fills quantas exactly needs one more call, which
    // returns no rows, to reach the end.
    fim_ = n < quantas;
    return linhas;
}

// Picks the value returned for the chosen line. "lancarel" gives nothing, "conta" the trimmed code
// and "conta-extrato" the trimmed name. Kinds whose whole line is the answer return it as is, and
// all others return the first tab piece.
QString f_resposta_consulta(const QString& n, const QString& linha) {
    if (n == QLatin1String("lancarel")) return {};
    if (n == QLatin1String("conta")) return f_campo(linha, 2, TAB).trimmed();
    if (n == QLatin1String("conta-extrato")) return f_campo(linha, 3, TAB).trimmed();
    if (n == QLatin1String("lancamento") || n == QLatin1String("estado") || n == QLatin1String("tabela") ||
        n == QLatin1String("boletomsg"))
        return linha;
    return f_campo(linha, 1, TAB);
}

// Lists, by name, the active accounts of the current company with tb03_valor_fixo above zero that
// appear in tb04_gconta, one row per matching group row. The company goes in as a number, so text
// that is not a number becomes 0.
QString f_sql_contas_lancamento() {
    // A empresa em uso é número do próprio programa (vem do login), não texto digitado.
    return QStringLiteral(
               "select a.tb03_nome, a.tb03_codigo from tb03_conta a, tb04_gconta g where a.tb01_codigo = ") +
           QString::number(sessao().empresa.toInt()) +
           QStringLiteral(
               " and a.tb03_ativo = '1' and a.tb03_valor_fixo > 0 and g.tb03_codigo = a.tb03_codigo "
               "order by a.tb03_nome");
}
