/*
 * Keeps per-user report layout and font settings as rows of tb_parametro in the group
 * "_relatorio", keyed by f_nome_layout(report, user) and a sequence number. Sequence 0 holds a
 * '|'-separated layout record; sequences 2 to 5 hold the font name, size, bold and italic. The
 * readers start from defaults and replace only what the stored rows supply, while the writers go
 * through um_parm_set with type 0, the same type the readers filter on. corrige_valor_lancamento
 * sets a ledger entry's value, and in one case its commission, inside a single transaction.
 */
#include "reports/layout_relatorio.h"

#include "base/globais.h"
#include "base/relogio.h"
#include "db/conexao.h"
#include "db/executa_sql.h"
#include "db/parametros.h"
#include "base/rotinas_texto.h"
#include "ledger/comissao.h"

#include <cmath>

namespace {
const QString GRUPO = QStringLiteral("_relatorio");

QString linha(const QString& relatorio, int seq) {
    RecordSet rs;
    const QString e = f_consulta_direta(
        QStringLiteral("select tb_parametro_opcao from tb_parametro where tb_ccustog_nome = ? and "
                       "tb_parametro_nome = ? and tb_parametro_tipo = 0 and tb_parametro_seq = ?"),
        {GRUPO, f_nome_layout(relatorio, sessao().usuario), seq}, rs);
    // A query error and a missing row both give an empty string, so a failed read looks like an
    // unset option.
    return e.isEmpty() && !rs.eof() ? rs.texto(0) : QString();
}

bool tem_linha(const QString& relatorio, int seq) {
    RecordSet rs;
    const QString e = f_consulta_direta(
        QStringLiteral("select 1 from tb_parametro where tb_ccustog_nome = ? and tb_parametro_nome = ? and "
                       "tb_parametro_tipo = 0 and tb_parametro_seq = ?"),
        {GRUPO, f_nome_layout(relatorio, sessao().usuario), seq}, rs);
    // Lets le_fonte_relatorio tell an absent font record from one with an empty name.
    return e.isEmpty() && !rs.eof();
}

void grava(const QString& relatorio, int seq, const QString& opcao) {
    um_parm_set(0, seq, GRUPO, f_nome_layout(relatorio, sessao().usuario), opcao);
}
} // namespace

QString f_nome_layout(const QString& relatorio, const QString& usuario) {
    // '_' plus at most the first 29 characters of report and user joined together, 30 characters
    // at most; e.g. "extrato" and "user1" give "_extratouser1".
    return QLatin1Char('_') + (relatorio + usuario).left(29);
}

QString f_texto_logico(bool valor) {
    // True is written as "-1".
    return valor ? QStringLiteral("-1") : QStringLiteral("0");
}

bool f_le_logico(const QString& texto) {
    const QString t = texto.trimmed().toLower();
    if (t == QLatin1String("verdadeiro") || t == QLatin1String("true")) return true;
    if (t.isEmpty() || t == QLatin1String("falso") || t == QLatin1String("false")) return false;
    // Other text is turned into a number and judged by f_logico; text that is not a number
    // converts to 0.
    return f_logico(t.toDouble());
}

LayoutRelatorio le_layout(const QString& relatorio) {
    LayoutRelatorio l;
    const QString op = linha(relatorio, 0);
    if (op.isEmpty()) return l;
    // Fields are read in the order grava_layout writes them; a zero, negative or non-numeric page
    // length keeps the default.
    const int n = f_campo(op, 1).trimmed().toInt();
    if (n > 0) l.linhas_por_pagina = n;
    // Orientation is always taken from field 2, so an empty field means false, while empty fields
    // 3 and 4 keep their defaults.
    l.retrato = f_le_logico(f_campo(op, 2));
    if (!f_campo(op, 3).isEmpty()) l.linhas_verticais = f_le_logico(f_campo(op, 3));
    if (!f_campo(op, 4).isEmpty()) l.linhas_horizontais = f_le_logico(f_campo(op, 4));
    return l;
}

void grava_layout(const QString& relatorio, const LayoutRelatorio& l) {
    // E.g. 60 lines, portrait, vertical lines on and horizontal off give "60|-1|1|0|".
    grava(relatorio, 0,
          QString::number(l.linhas_por_pagina) + QLatin1Char('|') + f_texto_logico(l.retrato) +
              QLatin1Char('|') + (l.linhas_verticais ? QStringLiteral("1") : QStringLiteral("0")) +
              QLatin1Char('|') + (l.linhas_horizontais ? QStringLiteral("1") : QStringLiteral("0")) +
              QLatin1Char('|'));
}

FonteRelatorio le_fonte_relatorio(const QString& relatorio, const FonteRelatorio& padrao) {
    FonteRelatorio f = padrao;
    // Without the name row (sequence 2) the defaults are returned whole.
    if (!tem_linha(relatorio, 2)) return f;
    const QString nome = linha(relatorio, 2).trimmed();
    if (!nome.isEmpty()) f.nome = nome;
    // A decimal comma is accepted, so "10,5" gives 10.5; zero or unparsable text keeps the default
    // size.
    const double tam = linha(relatorio, 3).trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
    if (tam > 0) f.tamanho = tam;
    // Bold and italic are always overwritten, so missing rows 4 and 5 turn them off.
    f.negrito = f_le_logico(linha(relatorio, 4));
    f.italico = f_le_logico(linha(relatorio, 5));
    return f;
}

void grava_fonte_relatorio(const QString& relatorio, const FonteRelatorio& f) {
    grava(relatorio, 2, f.nome);
    // The size is written with up to six significant digits.
    grava(relatorio, 3, QString::number(f.tamanho, 'g', 6));
    grava(relatorio, 4, f.negrito ? QStringLiteral("1") : QStringLiteral("0"));
    grava(relatorio, 5, f.italico ? QStringLiteral("1") : QStringLiteral("0"));
}

QString corrige_valor_lancamento(const QDate& vencimento, int sequencia, int conta, qint64 centavos) {
    Transacao t;
    // Each early return below leaves without calling confirma.
    if (!t.ativa()) return t.erro();
    // The same key fills the lookup and, after the SET values, both updates.
    const QVariantList chave{sessao().empresa.toInt(), vencimento, sequencia, conta};
    RecordSet rs;
    QString e = f_consulta_direta(
        QStringLiteral(
            "select b.tb06_valor_venda, a.tb03_comissao_conta, a.tb03_comissao_valor from "
            "tb06_lancamento b, tb03_conta a where b.tb01_codigo = ? and b.tb06_data_vencimento = ? and "
            "b.tb06_sequencia = ? and b.tb03_codigo = ? and a.tb03_codigo = b.tb03_codigo"),
        chave, rs);
    if (!e.isEmpty()) return e;
    if (rs.eof()) return QStringLiteral("Lançamento não encontrado");
    // A comissão segue o valor como no cadastro do lançamento: conta com vendedor e sem valor de venda.
    const bool vendedor = std::llround(rs.numero(1)) != 0 && std::llround(rs.numero(2)) != 0;
    const bool sem_venda = std::llround(rs.numero(0)) == 0;
    RecordSet nada;
    e = f_consulta_direta(
        QStringLiteral("update tb06_lancamento set tb06_valor = ?, tb06_pendente = '0', tb06_data_alt = ?, "
                       "tb06_usuario_alt = ? where tb01_codigo = ? and tb06_data_vencimento = ? and "
                       "tb06_sequencia = ? and tb03_codigo = ?"),
        QVariantList{static_cast<double>(centavos), f_agora(), sessao().usuario} + chave, nada);
    if (!e.isEmpty()) return e;
    // The commission is recomputed from the new value only for such accounts when the entry has no
    // sale value.
    if (vendedor && sem_venda) {
        e = f_consulta_direta(
            QStringLiteral("update tb06_lancamento set tb06_valor_comissao = ? where tb01_codigo = ? "
                           "and tb06_data_vencimento = ? and tb06_sequencia = ? and tb03_codigo = ?"),
            QVariantList{static_cast<double>(f_comissao_centavos(centavos))} + chave, nada);
        if (!e.isEmpty()) return e;
    }
    // An empty string means success; a failed commit returns the transaction's error.
    return t.confirma() ? QString() : t.erro();
}
