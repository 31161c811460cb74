/*
 * Reads and changes holiday rows of type 'fi' in tb_feriado for one company-branch scope, where 0
 * in either field is the shared value. Every function runs its statement directly on the
 * connection and returns empty text or the error. The insert and the delete call invalida_feriados
 * after running, whether or not the statement succeeded.
 */
#include "ledger/feriado_dados.h"

#include "db/executa_sql.h"
#include "db/rotinas_sql.h"
#include "ledger/vencimento.h"

// Fills dias with the year's holidays of exactly this company and branch; rows of a broader scope
// are not merged in. dias is cleared first, so it is empty after an error.
QString le_feriados_ano(const EscopoFeriado& escopo, int ano, QMap<QDate, QString>& dias) {
    dias.clear();
    RecordSet rs;
    const QString r = f_consulta_direta(
        QStringLiteral(
            "select tb_feriado_dia, tb_feriado_observacao from tb_feriado where tb_empresa_codigo = ? "
            "and tb_feriado_tipo = 'fi' and tb_filial_fucionario_codigo = ? and tb_feriado_dia >= ? "
            "and tb_feriado_dia <= ?"),
        {escopo.empresa, escopo.filial, QDate(ano, 1, 1), QDate(ano, 12, 31)}, rs);
    if (!r.isEmpty()) return r;
    for (; !rs.eof(); rs.move_next()) {
        const QDate d = f_data_banco(rs.valor(0));
        // Rows whose date can't be read are dropped.
        if (d.isValid()) dias.insert(d, rs.texto(1));
    }
    return {};
}

QString f_existe_feriado(const EscopoFeriado& escopo, const QDate& dia, bool& existe) {
    RecordSet rs;
    const QString r = f_consulta_direta(
        QStringLiteral(
            "select count(*) from tb_feriado where tb_empresa_codigo = ? and tb_feriado_tipo = 'fi' "
            "and tb_filial_fucionario_codigo = ? and tb_feriado_dia = ?"),
        {escopo.empresa, escopo.filial, dia}, rs);
    // existe is false whenever the query failed, so callers must check the returned error before
    // trusting it.
    existe = r.isEmpty() && rs.numero(0) > 0;
    return r;
}

QString inclui_feriado(const EscopoFeriado& escopo, const QDate& dia, const QString& observacao) {
    const QString r = f_executa_direto(
        QStringLiteral(
            "insert into tb_feriado (tb_empresa_codigo, tb_feriado_tipo, tb_filial_fucionario_codigo, "
            "tb_feriado_dia, tb_feriado_observacao) values (?, 'fi', ?, ?, ?)"),
        {escopo.empresa, escopo.filial, dia, observacao.left(30)});
    // Runs even when the insert failed.
    invalida_feriados();
    return r;
}

QString exclui_feriado(const EscopoFeriado& escopo, const QDate& dia) {
    const QString r = f_executa_direto(
        QStringLiteral("delete from tb_feriado where tb_empresa_codigo = ? and tb_feriado_tipo = 'fi' "
                       "and tb_filial_fucionario_codigo = ? and tb_feriado_dia = ?"),
        {escopo.empresa, escopo.filial, dia});
    invalida_feriados();
    return r;
}

// For example, filial 3 gives the regional text whatever the company, and empresa 0 with filial 0
// gives the national one. A company with filial 0 gives empty text.
QString f_motivo_padrao(const EscopoFeriado& escopo, const QDate& dia) {
    if (escopo.filial != 0) return QStringLiteral("Feriado regional ") + f_formata_data(dia);
    if (escopo.empresa == 0) return QStringLiteral("Feriado nacional ") + f_formata_data(dia);
    return {};
}
