/*
 * Drives a report one page at a time from a RecordSet that has already been read. Each call to
 * proxima_pagina walks rows from the current cursor. It writes the header, which is built once.
 * Then, for each row, it writes any totals owed for the previous group, the group titles and the
 * detail line, and sums the row into each break. The page goes either into a QString of page text
 * or straight into a PaginaTexto, chosen by which of texto_ or lida_ is set; poe and poe_det write
 * to whichever one it is. Sums, counts, group state and the cursor persist between calls, so pages
 * must be requested in order until false. Free helpers format cents, the time stamp and company
 * names for the pages.
 */
#include "reports/motor_relatorio.h"

#include "base/globais.h"
#include "db/executa_sql.h"
#include "base/rotinas_texto.h"
#include "base/progresso.h"

#include <QLocale>
#include <cmath>

namespace {
// Reads the column as whole cents. Null or non-numeric values give 0, and a fractional double is
// rounded to the nearest integer (12.5 becomes 13).
qint64 centavos_do_campo(const RecordSet& rs, int i) {
    const QVariant v = rs.valor(i);
    if (v.isNull()) return 0;
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? std::llround(d) : 0;
}
} // namespace

// Column indices are resolved once here so each row is read by position, and i_quebra_ and
// i_valor_ stay parallel to def_.quebras. prepara runs last, after the cursor is already on the
// first row.
MotorRelatorio::MotorRelatorio(DefinicaoRelatorio definicao, RecordSet linhas, SaidaRelatorio saida)
    : def_(std::move(definicao)), linhas_(std::move(linhas)), saida_(saida) {
    linhas_.move_first();
    // With a limit of 0, the loop in monta_pagina would return before reading any row on every
    // call, so the minimum is one line.
    if (def_.linhas_por_pagina < 1) def_.linhas_por_pagina = 1;
    i_ativo_ = linhas_.indice(QStringLiteral("tb06_ativo"));
    i_cd_ = linhas_.indice(QStringLiteral("tb06_credito_debito"));
    for (const QuebraRelatorio& q : def_.quebras) {
        i_quebra_ << linhas_.indice(q.campo_quebra);
        i_valor_ << linhas_.indice(q.campo_valor);
    }
    if (def_.prepara) def_.prepara(linhas_);
}

// A row counts unless inactive rows are excluded and its tb06_ativo text is exactly "0".
bool MotorRelatorio::conta_no_total(const RecordSet& rs) const {
    return !(def_.exclui_inativos && rs.texto(i_ativo_) == QLatin1String("0"));
}

// Valores das quebras da linha atual, lidos uma vez por linha (os totais e a soma os comparam).
const QString& MotorRelatorio::valor_quebra(const RecordSet& rs, int i) {
    // The cache is refreshed when either the RecordSet or its position changes. This lets
    // clip_dettot and soma on the same row share one read of every break column.
    if (&rs != quebras_de_ || rs.posicao() != quebras_linha_) {
        quebras_atuais_.resize(i_quebra_.size());
        for (int k = 0; k < i_quebra_.size(); ++k)
            quebras_atuais_[k] = rs.texto(i_quebra_[k]);
        quebras_de_ = &rs;
        quebras_linha_ = rs.posicao();
    }
    return quebras_atuais_[i];
}

// Builds header fields 2 to 18 in a fixed order. The five "D" fields are constant, and HTML output
// also writes "i". The line count gets a leading space when espaco_linhas is set, so 40 becomes "
// 40".
QString MotorRelatorio::clip_cab() const {
    const QString d = QStringLiteral("D");
    QStringList c;
    c << def_.titulo << def_.altura_minima << d << d << d << d << d
      << (saida_ == SaidaRelatorio::Video ? QStringLiteral("v") : QStringLiteral("i"))
      << (def_.linhas_verticais ? QStringLiteral("1") : QStringLiteral("0"))
      << (def_.espaco_linhas ? QStringLiteral(" ") : QString()) + QString::number(def_.linhas_por_pagina)
      << (def_.retrato ? QStringLiteral("-1") : QStringLiteral("0")) << def_.resumo_filtro << def_.figura
      << def_.arquivo_html << def_.carimbo << def_.linha2
      << (def_.linhas_horizontais ? QStringLiteral("1") : QStringLiteral("0"));
    return linha_cabecalho(c);
}

QString MotorRelatorio::clip_cabdet() const {
    return linha_titulos(def_.colunas);
}

// Emits a title for each group on the report's first row and whenever its column value differs
// from the last one seen. Every title after the first is preceded by a rule line, and only the
// title, not the rule, counts toward the page line limit. Group state lives in def_.grupos, so it
// carries over from page to page.
QString MotorRelatorio::clip_detquebra(const RecordSet& rs) {
    QString s;
    for (GrupoRelatorio& g : def_.grupos) {
        const QString atual = rs.texto(g.campo_quebra);
        if (!g.primeiro && atual == g.valor) continue;
        ++linhas_pagina_;
        if (!g.primeiro) s += linha_regra();
        s += linha_grupo(g.coluna, g.legenda, g.texto ? g.texto(rs) : atual, g.deslocamento, g.largura);
        g.primeiro = false;
        g.valor = atual;
    }
    return s;
}

// A row is summed after its detail line is written, and valor_grupo records which group the sum
// belongs to, so clip_dettot can tell when the next row starts a new group. Only the first break
// feeds the grand total, and a row rejected by conta_no_total changes no sum or count.
void MotorRelatorio::soma(const RecordSet& rs) {
    if (def_.quebras.isEmpty() || !conta_no_total(rs)) return;
    // Crédito soma; débito subtrai. Sem a coluna de crédito/débito, soma.
    const bool credito = i_cd_ < 0 || rs.texto(i_cd_) == QLatin1String("c");
    const auto com_sinal = [credito](qint64 v) { return credito ? v : -v; };
    for (int i = 0; i < def_.quebras.size(); ++i) {
        QuebraRelatorio& q = def_.quebras[i];
        q.valor_grupo = valor_quebra(rs, i);
        // A debit of 1500 cents enters every break and the grand total as -1500.
        const qint64 v = com_sinal(centavos_do_campo(rs, i_valor_[i]));
        q.soma += v;
        q.tem_soma = true;
        ++q.contagem;
        if (i == 0) soma_geral_ += v;
    }
    ++contagem_geral_;
    tem_geral_ = true;
}

QString MotorRelatorio::clip_det(const RecordSet& rs) {
    QString s;
    if (!def_.grupos.isEmpty()) s = clip_detquebra(rs);
    s += linha_detalhe(def_.celulas ? def_.celulas(rs) : QStringList());
    ++linhas_pagina_;
    soma(rs);
    return s;
}

// Performs the same steps and counts as clip_det, in the same order, for whichever target is
// active.
void MotorRelatorio::poe_det(const RecordSet& rs) {
    if (texto_) {
        *texto_ += clip_det(rs);
        return;
    }
    // Já lida: as células são as partes da linha "d", sem montar e reler o texto.
    if (!def_.grupos.isEmpty()) poe(clip_detquebra(rs));
    static const QString DETALHE = QStringLiteral("d");
    lida_->corpo << LinhaCorpo{DETALHE, def_.celulas ? def_.celulas(rs) : QStringList()};
    ++linhas_pagina_;
    soma(rs);
}

// In parsed mode the text is read with le_pagina and merged. A header line replaces the current
// one; titles, junctions and body lines are appended; and tem_corpo stays set once any piece had
// it.
void MotorRelatorio::poe(const QString& linhas) {
    if (linhas.isEmpty()) return;
    if (texto_) {
        *texto_ += linhas;
        return;
    }
    PaginaTexto p = le_pagina(linhas);
    if (!p.cabecalho.isEmpty()) lida_->cabecalho = p.cabecalho;
    lida_->titulos += p.titulos;
    lida_->juncoes += p.juncoes;
    lida_->corpo += p.corpo;
    lida_->tem_corpo = lida_->tem_corpo || p.tem_corpo;
}

// Called before each row's detail. A break whose stored group differs from this row's group emits
// its total, so a group's total appears just before the first row of the next group. Example:
// dates A, A, B give a total with count 2 before the B row. With fim, every break holding a sum is
// emitted. Non-accumulating breaks reset after printing, while accumulating ones keep the running
// sum from the first row.
QString MotorRelatorio::clip_dettot(const RecordSet& rs, bool fim) {
    bool algum = false;
    for (const QuebraRelatorio& q : def_.quebras)
        algum = algum || q.tem_soma;
    if (!algum) return {};
    QString s;
    for (int i = 0; i < def_.quebras.size(); ++i) {
        QuebraRelatorio& q = def_.quebras[i];
        if (!fim && q.valor_grupo == valor_quebra(rs, i)) continue;
        if (!q.tem_soma) continue;
        s += linha_total(q.coluna, q.legenda, q.contagem, f_formata_centavos(static_cast<double>(q.soma)),
                         q.numero, q.largura);
        if (!q.acumula) {
            q.valor_grupo.clear();
            q.soma = 0;
            q.tem_soma = false;
            q.contagem = 0;
        }
    }
    return s;
}

// Uses the first break's column and number widths. The result is empty when no row was summed, so
// an empty report has no grand total.
QString MotorRelatorio::linha_total_geral() const {
    if (!tem_geral_ || def_.quebras.isEmpty()) return {};
    const QuebraRelatorio& q = def_.quebras.first();
    return linha_total(q.coluna, QStringLiteral("Total Geral : "), contagem_geral_,
                       f_formata_centavos(static_cast<double>(soma_geral_)), q.numero, q.largura, true);
}

// Only one target is set during the call, and both pointers are cleared afterwards, so no page
// stays a target once the call returns.
bool MotorRelatorio::proxima_pagina(QString& pagina) {
    pagina.clear();
    texto_ = &pagina;
    lida_ = nullptr;
    const bool r = monta_pagina();
    texto_ = nullptr;
    return r;
}

bool MotorRelatorio::proxima_pagina(PaginaTexto& pagina) {
    pagina = PaginaTexto();
    lida_ = &pagina;
    texto_ = nullptr;
    const bool r = monta_pagina();
    lida_ = nullptr;
    return r;
}

// Returns false once the last page has been built. The page limit counts detail and group title
// lines only. When the limit is reached, the current row is left unread, so the next page starts
// with that row and its pending totals. Example: 85 rows at 40 per page give pages of 40, 40 and 5
// rows, and the third page also carries the final break totals and the grand total.
bool MotorRelatorio::monta_pagina() {
    if (fim_) return false;
    linhas_pagina_ = 0;
    // Cabeçalho e títulos são os mesmos em todas as páginas: montados e lidos uma vez.
    if (cabeca_.isEmpty()) {
        // The header text ends with "9|" and no line end, so the first body line of every page is
        // glued to it and le_pagina sets tem_corpo.
        cabeca_ = clip_cab() + clip_cabdet() + inicio_corpo();
        cabeca_lida_ = le_pagina(cabeca_);
    }
    if (texto_) {
        *texto_ += cabeca_;
    } else {
        *lida_ = cabeca_lida_;
        lida_->corpo.reserve(def_.linhas_por_pagina + 8);
    }
    const int total = linhas_.record_count();
    // A barra anda em até 200 passos: o desenho dela não pesa na execução.
    const int salto = qMax(1, total / 200);
    while (!linhas_.eof()) {
        if (linhas_pagina_ >= def_.linhas_por_pagina) {
            ++paginas_;
            return true;
        }
        if (progresso_ % salto == 0) progresso_passo(qMax(1, progresso_), true);
        ++progresso_;
        poe(clip_dettot(linhas_));
        poe_det(linhas_);
        linhas_.move_next();
    }
    // A page can only end here with no lines when the result had no rows at all, because a full
    // page returns while a row is still unread. In that case no break totals are written.
    if (linhas_pagina_ > 0) poe(clip_dettot(linhas_, true));
    poe(linha_total_geral());
    fim_ = true;
    ++paginas_;
    return true;
}

// Whole cents are written digit by digit from the right: two cent digits, the comma, then the
// units with a dot every three. Example: 123456 gives "1.234,56", 5 gives "0,05" and -5 gives
// "-0,05". The 1e15 bound keeps the value to at most 15 digits, which fits the 32-character buffer
// together with separators and sign.
QString f_formata_centavos(double centavos) {
    // Fora dos centavos inteiros (e o zero negativo) vale a rotina geral.
    if (!(std::fabs(centavos) < 1e15) || centavos != std::trunc(centavos) ||
        (centavos == 0 && std::signbit(centavos)))
        return f_formata_valor(centavos);
    const qint64 v = static_cast<qint64>(centavos);
    quint64 a = v < 0 ? quint64(-v) : quint64(v);
    char16_t buf[32];
    int p = 32;
    buf[--p] = char16_t(u'0' + a % 10);
    a /= 10;
    buf[--p] = char16_t(u'0' + a % 10);
    a /= 10;
    buf[--p] = u',';
    int casa = 0;
    do {
        if (casa == 3) {
            buf[--p] = u'.';
            casa = 0;
        }
        buf[--p] = char16_t(u'0' + a % 10);
        a /= 10;
        ++casa;
    } while (a != 0);
    if (v < 0) buf[--p] = u'-';
    return QString(reinterpret_cast<const QChar*>(buf + p), 32 - p);
}

// Numeric types count as having text without being converted; strings and all other types are
// empty only when their string form is.
bool f_sem_texto(const QVariant& v) {
    if (v.isNull()) return true;
    switch (v.typeId()) {
    case QMetaType::QString:
        return v.toString().isEmpty();
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
        return false;
    default:
        return v.toString().isEmpty();
    }
}

double f_numero(const QVariant& v) {
    if (v.isNull()) return 0;
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? d : 0;
}

// dayOfWeek runs from 1 for Monday to 7 for Sunday, which indexes DIAS from 0.
QString f_carimbo(const QDateTime& momento) {
    static const char* const DIAS[] = {"seg", "ter", "qua", "qui", "sex", "sáb", "dom"};
    return momento.date().toString(QStringLiteral("dd/MM/yyyy")) + QLatin1Char(' ') +
           QString::fromUtf8(DIAS[momento.date().dayOfWeek() - 1]) + QLatin1Char(' ') +
           momento.time().toString(QStringLiteral("HH:mm:ss")) + QLatin1Char(' ');
}

// Falls back to the session's company code when the query fails or finds no row. The fantasy name
// is used only when the company is active ("1") and the trimmed name is not empty; otherwise the
// result is "code - name".
QString f_empresa_relatorio() {
    RecordSet rs;
    const QString e = f_consulta_direta(
        QStringLiteral("select tb01_fantasia, tb01_nome, tb01_ativo from tb01_empresa where "
                       "tb01_codigo = ?"),
        {sessao().empresa.toInt()}, rs);
    if (!e.isEmpty() || rs.eof()) return sessao().empresa;
    const QString fantasia = rs.texto(0).trimmed();
    if (rs.texto(2) == QLatin1String("1") && !fantasia.isEmpty()) return fantasia;
    return sessao().empresa + QStringLiteral(" - ") + rs.texto(1);
}

// A query error gives an empty name, the same as a missing row.
QString f_nome_empresa() {
    RecordSet rs;
    const QString e =
        f_consulta_direta(QStringLiteral("select tb01_nome from tb01_empresa where tb01_codigo = ?"),
                          {sessao().empresa.toInt()}, rs);
    return e.isEmpty() && !rs.eof() ? rs.texto(0) : QString();
}
