#include "ledger/feriado_dados.h"

#include "db/executa_sql.h"
#include "db/rotinas_sql.h"
#include "ledger/vencimento.h"

namespace {
const QString OK = QStringLiteral("sim");

QString erro_ou_vazio(const QString& r) {
    return r == OK ? QString() : r;
}
} // namespace

QString le_feriados_ano(const EscopoFeriado& escopo, int ano, QMap<QDate, QString>& dias) {
    dias.clear();
    RecordSet rs;
    const QString r = f_abre_consulta(
        QStringLiteral(
            "select tb_feriado_dia, tb_feriado_observacao from tb_feriado where tb_empresa_codigo = ? "
            "and tb_feriado_tipo = 'fi' and tb_filial_fucionario_codigo = ? and tb_feriado_dia >= ? "
            "and tb_feriado_dia <= ?"),
        {escopo.empresa, escopo.filial, QDate(ano, 1, 1), QDate(ano, 12, 31)}, rs);
    if (r != OK) return r;
    for (; !rs.eof(); rs.move_next()) {
        const QDate d = f_data_banco(rs.valor(0));
        if (d.isValid()) dias.insert(d, rs.texto(1));
    }
    return {};
}

QString f_existe_feriado(const EscopoFeriado& escopo, const QDate& dia, bool& existe) {
    RecordSet rs;
    const QString r = f_abre_consulta(
        QStringLiteral(
            "select count(*) from tb_feriado where tb_empresa_codigo = ? and tb_feriado_tipo = 'fi' "
            "and tb_filial_fucionario_codigo = ? and tb_feriado_dia = ?"),
        {escopo.empresa, escopo.filial, dia}, rs);
    existe = r == OK && rs.numero(0) > 0;
    return erro_ou_vazio(r);
}

QString inclui_feriado(const EscopoFeriado& escopo, const QDate& dia, const QString& observacao) {
    RecordSet rs;
    const QString r = f_abre_consulta(
        QStringLiteral(
            "insert into tb_feriado (tb_empresa_codigo, tb_feriado_tipo, tb_filial_fucionario_codigo, "
            "tb_feriado_dia, tb_feriado_observacao) values (?, 'fi', ?, ?, ?)"),
        {escopo.empresa, escopo.filial, dia, observacao.left(30)}, rs);
    invalida_feriados();
    return erro_ou_vazio(r);
}

QString exclui_feriado(const EscopoFeriado& escopo, const QDate& dia) {
    RecordSet rs;
    const QString r = f_abre_consulta(
        QStringLiteral("delete from tb_feriado where tb_empresa_codigo = ? and tb_feriado_tipo = 'fi' "
                       "and tb_filial_fucionario_codigo = ? and tb_feriado_dia = ?"),
        {escopo.empresa, escopo.filial, dia}, rs);
    invalida_feriados();
    return erro_ou_vazio(r);
}

QString f_motivo_padrao(const EscopoFeriado& escopo, const QDate& dia) {
    if (escopo.filial != 0) return QStringLiteral("Feriado regional ") + f_formata_data(dia);
    if (escopo.empresa == 0) return QStringLiteral("Feriado nacional ") + f_formata_data(dia);
    return {};
}
