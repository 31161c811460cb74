#include "ledger/grupo_conta_dados.h"

#include "base/globais.h"
#include "db/conexao.h"
#include "db/executa_sql.h"

#include <QSet>

namespace {
QString contas_atuais(const QString& grupo, QSet<int>& contas) {
    RecordSet rs;
    const QString e = f_consulta_direta(
        QStringLiteral("select tb03_codigo from tb04_gconta where tb01_codigo = ? and tb04_nome = ?"),
        {f_empresa_atual(), grupo}, rs);
    for (; !rs.eof(); rs.move_next())
        contas.insert(static_cast<int>(rs.numero(0)));
    return e;
}
} // namespace

QString f_sql_grupos_conta() {
    return QStringLiteral("select distinct tb04_nome from tb04_gconta where tb01_codigo = %1")
        .arg(f_empresa_atual());
}

QString le_contas_do_grupo(const QString& grupo, QVector<ContaDoGrupo>& contas) {
    contas.clear();
    RecordSet rs;
    const QString e = f_consulta_direta(
        QStringLiteral(
            "select case when exists (select 1 from tb04_gconta g where g.tb01_codigo = ? and "
            "g.tb03_codigo = a.tb03_codigo and g.tb04_nome = ?) then '1' else '' end as marca, "
            "a.tb03_codigo, a.tb03_nome from tb03_conta a where a.tb01_codigo = ? order by a.tb03_codigo"),
        {f_empresa_atual(), grupo, f_empresa_atual()}, rs);
    if (!e.isEmpty()) return e;
    for (; !rs.eof(); rs.move_next())
        contas.append({rs.texto(0), rs.texto(1), rs.texto(2)});
    return {};
}

QString grava_grupo_conta(const QString& grupo, const QStringList& contas) {
    QSet<int> marcadas;
    for (const QString& c : contas)
        marcadas.insert(c.toInt());
    Transacao t;
    if (!t.ativa()) return t.erro();
    QSet<int> atuais;
    QString e = contas_atuais(grupo, atuais);
    if (!e.isEmpty()) return e;
    RecordSet rs;
    for (int conta : std::as_const(atuais)) {
        if (marcadas.contains(conta)) continue;
        e = f_consulta_direta(
            QStringLiteral("delete from tb04_gconta where tb01_codigo = ? and tb04_nome = ? and "
                           "tb03_codigo = ?"),
            {f_empresa_atual(), grupo, conta}, rs);
        if (!e.isEmpty()) return e;
    }
    for (int conta : std::as_const(marcadas)) {
        if (atuais.contains(conta)) continue;
        e = f_consulta_direta(
            QStringLiteral("insert into tb04_gconta (tb01_codigo, tb04_nome, tb03_codigo) values (?, ?, ?)"),
            {f_empresa_atual(), grupo, conta}, rs);
        if (!e.isEmpty()) return e;
    }
    return t.confirma() ? QString() : t.erro();
}

QString exclui_grupo_conta(const QString& grupo) {
    RecordSet rs;
    return f_consulta_direta(
        QStringLiteral("delete from tb04_gconta where tb01_codigo = ? and tb04_nome = ?"),
        {f_empresa_atual(), grupo}, rs);
}
