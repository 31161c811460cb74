#include "invoices/aliquotas_nfse.h"

#include "db/conexao.h"
#include "db/datas.h"
#include "db/execucao_rapida.h"
#include "db/executa_sql.h"

#include <QRegularExpression>
#include <QSet>

namespace {
AliquotaNfse le_linha(const RecordSet& rs) {
    AliquotaNfse a;
    a.tributo = rs.texto(0).trimmed();
    a.municipio = rs.texto(1).trimmed();
    a.servico = rs.texto(2).trimmed();
    a.inicio = f_le_data(rs.data(3));
    a.aliquota = qRound(rs.numero(4));
    a.minimo = rs.nulo(5) ? 0 : qRound64(rs.numero(5));
    return a;
}

const QString COLUNAS = QStringLiteral(
    "select tb12_tributo, tb12_municipio, tb12_servico, tb12_inicio, tb12_aliquota, tb12_minimo "
    "from tb12_aliquota_nfse");
} // namespace

const QStringList& f_tributos_nfse() {
    static const QStringList t{QStringLiteral("ISS"),    QStringLiteral("IRRF"),  QStringLiteral("PIS"),
                               QStringLiteral("COFINS"), QStringLiteral("CSLL"),  QStringLiteral("CBS"),
                               QStringLiteral("IBSUF"),  QStringLiteral("IBSMUN")};
    return t;
}

bool f_aliquota_nfse(const QString& tributo, const QDate& data, const QString& municipio,
                     const QString& servico, AliquotaNfse& a, QString* erro) {
    RecordSet rs;
    const QString e = f_consulta_direta(
        COLUNAS + QStringLiteral(" where tb12_tributo = ? and tb12_inicio <= ?"), {tributo, data}, rs);
    if (erro) *erro = e;
    if (!e.isEmpty()) return false;
    int melhor = -1;
    for (; !rs.eof(); rs.move_next()) {
        const AliquotaNfse l = le_linha(rs);
        if (!l.municipio.isEmpty() && l.municipio != municipio) continue;
        if (!l.servico.isEmpty() && l.servico != servico) continue;
        const int peso = (l.municipio.isEmpty() ? 0 : 2) + (l.servico.isEmpty() ? 0 : 1);
        if (peso > melhor || (peso == melhor && l.inicio > a.inicio)) {
            a = l;
            melhor = peso;
        }
    }
    return melhor >= 0;
}

QVector<AliquotaNfse> f_aliquotas_nfse(QString* erro) {
    RecordSet rs;
    const QString e = f_consulta_direta(
        COLUNAS + QStringLiteral(" order by tb12_tributo, tb12_municipio, tb12_servico, tb12_inicio"), {},
        rs);
    if (erro) *erro = e;
    QVector<AliquotaNfse> r;
    for (; e.isEmpty() && !rs.eof(); rs.move_next())
        r.push_back(le_linha(rs));
    return r;
}

QString grava_aliquotas_nfse(const QVector<AliquotaNfse>& linhas) {
    static const QRegularExpression municipio(QStringLiteral("^([0-9]{7})?$"));
    static const QRegularExpression servico(QStringLiteral("^([0-9]{6})?$"));
    QSet<QString> chaves;
    for (const AliquotaNfse& a : linhas) {
        if (!f_tributos_nfse().contains(a.tributo)) return QStringLiteral("Tributo inválido: ") + a.tributo;
        if (!municipio.match(a.municipio).hasMatch())
            return QStringLiteral("Código IBGE do município inválido: ") + a.municipio;
        if (!servico.match(a.servico).hasMatch())
            return QStringLiteral("Código de tributação nacional inválido: ") + a.servico;
        if (!a.inicio.isValid()) return QStringLiteral("Data de início inválida (") + a.tributo + ")";
        if (a.aliquota < 0 || a.aliquota > 10000 || a.minimo < 0)
            return QStringLiteral("Alíquota inválida (") + a.tributo + ")";
        const QString chave = a.tributo + '|' + a.municipio + '|' + a.servico + '|' + f_data_iso(a.inicio);
        if (chaves.contains(chave))
            return QStringLiteral("Linha repetida: ") + a.tributo + QStringLiteral(" desde ") +
                   a.inicio.toString(QStringLiteral("dd/MM/yyyy"));
        chaves.insert(chave);
    }
    QString erro;
    auto t = f_transacao_com_espera(erro);
    if (!t) return erro;
    if (QString e = f_executa_direto(QStringLiteral("delete from tb12_aliquota_nfse")); !e.isEmpty())
        return e;
    for (const AliquotaNfse& a : linhas)
        if (QString e = f_executa_direto(
                QStringLiteral("insert into tb12_aliquota_nfse (tb12_tributo, tb12_municipio, tb12_servico, "
                               "tb12_inicio, tb12_aliquota, tb12_minimo) values (?, ?, ?, ?, ?, ?)"),
                {a.tributo, a.municipio, a.servico, a.inicio, a.aliquota, static_cast<double>(a.minimo)});
            !e.isEmpty())
            return e;
    return t->confirma() ? QString() : t->erro();
}
