/*
 * Keeps the NFS-e state of each note in tb10_nfse, keyed by the session company and the note
 * number. It reads one row, replaces a row whole, lists the month's notes still without a final
 * state, and turns a state into a text for the screen.
 */
#include "invoices/nfse_dados.h"

#include "base/sessao.h"
#include "db/conexao.h"
#include "db/executa_sql.h"
#include "db/recordset.h"

#include <QDate>

namespace {
// Shared by the select and the insert, so the positions read in f_le_nfse and the values bound in
// grava_nfse must follow this order.
const QString COLUNAS = QStringLiteral(
    "tb10n_situacao, tb10n_id_dps, tb10n_chave, tb10n_numero_nfse, tb10n_ambiente, tb10n_enviada_em, "
    "tb10n_processada_em, tb10n_cancelada_em, tb10n_motivo, tb10n_dps_xml, tb10n_nfse_xml, tb10n_evento_xml");

// Empty text is stored as a typed null string, not as "".
QVariant texto_ou_nulo(const QString& t) {
    return t.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(t);
}
QVariant xml_ou_nulo(const QByteArray& x) {
    return x.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(QString::fromUtf8(x));
}
} // namespace

bool f_le_nfse(const QString& numero, RegistroNfse& r, QString* erro) {
    RecordSet rs;
    const QString e = f_consulta_direta(QStringLiteral("select ") + COLUNAS +
                                            QStringLiteral(" from tb10_nfse where tb_empresa_codigo = ? and "
                                                           "tb10_numero = ?"),
                                        {sessao().empresa_codigo(), numero.toDouble()}, rs);
    // *erro gets the query error, which is empty on success, so a caller can tell a missing row
    // (false with an empty error) from a failed query.
    if (erro) *erro = e;
    r = RegistroNfse();
    if (!e.isEmpty() || rs.eof()) return false;
    r.situacao = rs.texto(0).trimmed();
    r.id_dps = rs.texto(1).trimmed();
    r.chave = rs.texto(2).trimmed();
    r.numero_nfse = rs.texto(3).trimmed();
    r.ambiente = static_cast<int>(rs.numero(4));
    r.enviada_em = rs.texto(5);
    r.processada_em = rs.texto(6);
    r.cancelada_em = rs.texto(7);
    r.motivo = rs.texto(8);
    // XML columns are stored as text and come back as UTF-8 bytes.
    r.dps_xml = rs.texto(9).toUtf8();
    r.nfse_xml = rs.texto(10).toUtf8();
    r.evento_xml = rs.texto(11).toUtf8();
    return true;
}

QString grava_nfse(const QString& numero, const RegistroNfse& r) {
    // The delete and the insert run in one transaction, so the row is replaced whole and committed
    // only when both statements succeed.
    Transacao t;
    if (!t.ativa()) return t.erro();
    // The key list fills the first two placeholders of the insert, and the twelve COLUNAS values
    // fill the rest.
    const QVariantList chave{sessao().empresa_codigo(), numero.toDouble()};
    QString e = f_executa_direto(
        QStringLiteral("delete from tb10_nfse where tb_empresa_codigo = ? and tb10_numero = ?"), chave);
    if (e.isEmpty())
        e = f_executa_direto(
            QStringLiteral("insert into tb10_nfse (tb_empresa_codigo, tb10_numero, ") + COLUNAS +
                QStringLiteral(") values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            chave + QVariantList{texto_ou_nulo(r.situacao), texto_ou_nulo(r.id_dps), texto_ou_nulo(r.chave),
                                 texto_ou_nulo(r.numero_nfse), r.ambiente, texto_ou_nulo(r.enviada_em),
                                 texto_ou_nulo(r.processada_em), texto_ou_nulo(r.cancelada_em),
                                 texto_ou_nulo(r.motivo), xml_ou_nulo(r.dps_xml), xml_ou_nulo(r.nfse_xml),
                                 xml_ou_nulo(r.evento_xml)});
    if (!e.isEmpty()) return e;
    return t.confirma() ? QString() : t.erro();
}

QStringList f_notas_sem_nfse(int mes, int ano, QString* erro) {
    // The range runs from day 1 to the day before the next month's first day, so month 2 of a leap
    // year ends on day 29.
    const QDate inicio(ano, mes, 1);
    RecordSet rs;
    // The left join keeps notes with no tb10_nfse row as well as notes whose state is neither
    // emitida nor cancelada.
    const QString e = f_consulta_direta(
        QStringLiteral("select n.tb10_numero from tb10_nota n left join tb10_nfse f on f.tb_empresa_codigo = "
                       "n.tb_empresa_codigo and f.tb10_numero = n.tb10_numero where n.tb_empresa_codigo = ? "
                       "and n.tb10_dt_emissao >= ? and n.tb10_dt_emissao <= ? and (f.tb10n_situacao is null "
                       "or f.tb10n_situacao not in ('emitida', 'cancelada')) order by n.tb10_numero"),
        {sessao().empresa_codigo(), inicio, inicio.addMonths(1).addDays(-1)}, rs);
    if (erro) *erro = e;
    QStringList r;
    // An error stops the loop before any row is read, so the list comes back empty.
    for (; e.isEmpty() && !rs.eof(); rs.move_next())
        r << QString::number(qRound64(rs.numero(0)));
    return r;
}

QString f_texto_situacao_nfse(const RegistroNfse& r) {
    if (r.situacao == situacao_nfse::EMITIDA) return QStringLiteral("emitida - chave ") + r.chave;
    if (r.situacao == situacao_nfse::CANCELADA) return QStringLiteral("cancelada - chave ") + r.chave;
    if (r.situacao == situacao_nfse::REJEITADA)
        return QStringLiteral("rejeitada: ") +
               QString(r.motivo).replace(QLatin1Char('\n'), QLatin1String("; "));
    if (r.situacao == situacao_nfse::PENDENTE)
        return QStringLiteral("enviada sem resposta: será consultada antes de um novo envio");
    // Any other or empty state reads as not sent.
    return QStringLiteral("não enviada");
}
