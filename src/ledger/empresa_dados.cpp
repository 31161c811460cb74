/*
 * Reads and writes company data kept in two tables: tb01_empresa holds the full record, and
 * tb_empresa holds a short row per company (type 'e') or branch (type 'f'). grava_empresa and
 * exclui_empresa touch both tables inside one Transacao, so the 'e' row in tb_empresa mirrors the
 * name, logo, address and active flag of the tb01_empresa record, while branches live only in
 * tb_empresa. Each write returns "" or the error text, and reaches confirma only after every step
 * succeeded. The f_mostra_* and f_grava_* functions turn stored column values into screen text and
 * screen text back into stored values.
 */
#include "ledger/empresa_dados.h"

#include "db/conexao.h"
#include "documentos/documentos.h"
#include "db/executa_sql.h"
#include "base/rotinas_texto.h"
#include "ledger/vencimento.h"

#include <algorithm>

namespace {
// Texto vazio vai como nulo.
QVariant texto_ou_nulo(const QString& t) {
    // Builds a QVariant of string type that holds no value, so the column is bound as NULL rather
    // than as an empty string. Non-empty text is passed through unchanged.
    return t.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : t;
}

// Linha 'e' de tb_empresa igual ao cadastro: nome, logo, endereço e situação.
QString sincroniza_tb_empresa(const DadosEmpresa& d) {
    // Counts the existing 'e' row for this code to choose between update and insert. Both steps
    // run inside the caller's transaction.
    RecordSet rs;
    QString e =
        f_consulta_direta(QStringLiteral("select count(*) from tb_empresa where tb_empresa_codigo = ? and "
                                         "tb_empresa_tipo = 'e'"),
                          {d.codigo}, rs);
    if (!e.isEmpty()) return e;
    // Any value other than '0' is stored as '1', including an empty (null) flag. This matches
    // f_mostra_ativo, which shows an empty flag as "sim".
    const QString ativo = d.ativo == QLatin1String("0") ? QStringLiteral("0") : QStringLiteral("1");
    if (rs.numero(0) > 0)
        return f_executa_direto(
            QStringLiteral("update tb_empresa set tb_empresa_nome = ?, tb_empresa_logo = ?, "
                           "tb_empresa_endereco = ?, tb_empresa_ativo = ? where tb_empresa_codigo = ? "
                           "and tb_empresa_tipo = 'e'"),
            {texto_ou_nulo(d.nome), texto_ou_nulo(d.logo), texto_ou_nulo(d.endereco), ativo, d.codigo});
    return f_executa_direto(
        QStringLiteral("insert into tb_empresa (tb_empresa_codigo, tb_empresa_tipo, tb_empresa_nome, "
                       "tb_empresa_logo, tb_empresa_endereco, tb_empresa_ativo) values (?, 'e', ?, ?, ?, ?)"),
        {d.codigo, texto_ou_nulo(d.nome), texto_ou_nulo(d.logo), texto_ou_nulo(d.endereco), ativo});
}

// Columns are read by name, so callers may list them in any order in their select, as
// le_empresas_ativas and le_filiais do. The vector is cleared first, so a query error leaves it
// empty.
QString le_tb_empresa(const QString& sql, QVector<LinhaTbEmpresa>& linhas) {
    linhas.clear();
    RecordSet rs;
    const QString e = f_consulta_direta(sql, {}, rs);
    if (!e.isEmpty()) return e;
    for (; !rs.eof(); rs.move_next())
        linhas.append({static_cast<int>(rs.numero("tb_empresa_codigo")), rs.texto("tb_empresa_nome"),
                       rs.texto("tb_empresa_logo"), rs.texto("tb_empresa_endereco")});
    return {};
}
} // namespace

bool f_le_empresa(int codigo, DadosEmpresa& d, QString* erro) {
    // Resets the record first, so that when the row is missing the caller gets default values with
    // only the code filled in.
    d = DadosEmpresa();
    d.codigo = codigo;
    RecordSet rs;
    const QString e =
        f_consulta_direta(QStringLiteral("select * from tb01_empresa where tb01_codigo = ?"), {codigo}, rs);
    // Written even on success, so an old message left in *erro is cleared.
    if (erro) *erro = e;
    if (!e.isEmpty() || rs.eof()) return false;
    d.nome = rs.texto("tb01_nome");
    d.fantasia = rs.texto("tb01_fantasia");
    d.endereco = rs.texto("tb01_endereco");
    d.cep = rs.texto("tb01_cep");
    d.bairro = rs.texto("tb01_bairro");
    d.municipio = rs.texto("tb01_municipio");
    d.estado = rs.texto("tb01_estado");
    d.cnpj = rs.texto("tb01_cnpj");
    d.inscricao = rs.texto("tb01_inscricao");
    d.homepage = rs.texto("tb01_homepage");
    d.logo = rs.texto("tb01_logo");
    d.navegador = rs.texto("tb01_navegador");
    d.panofundo = rs.texto("tb01_panofundo");
    d.ativo = rs.texto("tb01_ativo");
    return true;
}

QString grava_empresa(const DadosEmpresa& d) {
    Transacao t;
    if (!t.ativa()) return t.erro();
    RecordSet rs;
    QString e = f_consulta_direta(QStringLiteral("select count(*) from tb01_empresa where tb01_codigo = ?"),
                                  {d.codigo}, rs);
    if (!e.isEmpty()) return e;
    // The order of these values matches the SET list of the update and the column list of the
    // insert after tb01_codigo. Adding a column means changing all three in step.
    const QVariantList valores{d.nome, d.fantasia,  d.endereco, d.cep,  d.bairro,    d.municipio, d.estado,
                               d.cnpj, d.inscricao, d.homepage, d.logo, d.navegador, d.panofundo, d.ativo};
    if (rs.numero(0) > 0) {
        QVariantList v = valores;
        // The update takes the code last, for its where clause.
        v.append(d.codigo);
        e = f_executa_direto(
            QStringLiteral("update tb01_empresa set tb01_nome = ?, tb01_fantasia = ?, tb01_endereco = ?, "
                           "tb01_cep = ?, tb01_bairro = ?, tb01_municipio = ?, tb01_estado = ?, "
                           "tb01_cnpj = ?, tb01_inscricao = ?, tb01_homepage = ?, tb01_logo = ?, "
                           "tb01_navegador = ?, tb01_panofundo = ?, tb01_ativo = ? where tb01_codigo = ?"),
            v);
    } else {
        // The insert takes the code first, ahead of the same fourteen values, which fills its
        // fifteen placeholders.
        QVariantList v{d.codigo};
        v.append(valores);
        e = f_executa_direto(
            QStringLiteral("insert into tb01_empresa (tb01_codigo, tb01_nome, tb01_fantasia, tb01_endereco, "
                           "tb01_cep, tb01_bairro, tb01_municipio, tb01_estado, tb01_cnpj, tb01_inscricao, "
                           "tb01_homepage, tb01_logo, tb01_navegador, tb01_panofundo, tb01_ativo) "
                           "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            v);
    }
    if (!e.isEmpty()) return e;
    // The tb_empresa mirror is written in the same transaction. A failure there returns before
    // confirma, so the tb01_empresa change is not confirmed either.
    e = sincroniza_tb_empresa(d);
    if (!e.isEmpty()) return e;
    return t.confirma() ? QString() : t.erro();
}

QString exclui_empresa(int codigo) {
    Transacao t;
    if (!t.ativa()) return t.erro();
    QString e = f_executa_direto(QStringLiteral("delete from tb01_empresa where tb01_codigo = ?"), {codigo});
    // The tb_empresa row is deleted only when the tb01_empresa delete succeeded. Either error
    // returns before confirma.
    if (e.isEmpty())
        e = f_executa_direto(
            QStringLiteral("delete from tb_empresa where tb_empresa_codigo = ? and tb_empresa_tipo = 'e'"),
            {codigo});
    if (!e.isEmpty()) return e;
    return t.confirma() ? QString() : t.erro();
}

QString le_empresas_ativas(QVector<LinhaTbEmpresa>& linhas) {
    // Filters on the flag alone, with no type filter, so active branches are listed alongside
    // active companies, sorted by name.
    return le_tb_empresa(QStringLiteral("select tb_empresa_nome, tb_empresa_logo, tb_empresa_codigo, "
                                        "tb_empresa_endereco from tb_empresa where tb_empresa_ativo = '1' "
                                        "order by tb_empresa_nome"),
                         linhas);
}

QString f_nome_tb_empresa(int codigo, const QString& tipo) {
    RecordSet rs;
    f_consulta_direta(QStringLiteral("select tb_empresa_nome from tb_empresa where tb_empresa_codigo = ? and "
                                     "tb_empresa_tipo = ?"),
                      {codigo, tipo}, rs);
    return rs.texto(0);
}

QString f_sql_codigos_tb_empresa(bool filiais) {
    // Returns query text, not results. The type letter comes from a fixed choice through arg, so
    // no caller value reaches the SQL.
    return QStringLiteral("select tb_empresa_codigo from tb_empresa where tb_empresa_tipo = '%1' "
                          "order by tb_empresa_codigo")
        .arg(filiais ? QLatin1Char('f') : QLatin1Char('e'));
}

QString le_filiais(QVector<LinhaTbEmpresa>& linhas) {
    return le_tb_empresa(QStringLiteral("select tb_empresa_codigo, tb_empresa_nome, tb_empresa_logo, "
                                        "tb_empresa_endereco from tb_empresa where tb_empresa_tipo = 'f' "
                                        "order by tb_empresa_codigo"),
                         linhas);
}

QString grava_filial(int codigo, const QString& nome) {
    Transacao t;
    if (!t.ativa()) return t.erro();
    RecordSet rs;
    QString e =
        f_consulta_direta(QStringLiteral("select count(*) from tb_empresa where tb_empresa_codigo = ? and "
                                         "tb_empresa_tipo = 'f'"),
                          {codigo}, rs);
    if (!e.isEmpty()) return e;
    // An existing branch only gets its name changed. A new branch is inserted active ('1'), with
    // no logo or address.
    if (rs.numero(0) > 0)
        e = f_executa_direto(
            QStringLiteral("update tb_empresa set tb_empresa_nome = ? where tb_empresa_codigo = ? and "
                           "tb_empresa_tipo = 'f'"),
            {nome, codigo});
    else
        e = f_executa_direto(
            QStringLiteral("insert into tb_empresa (tb_empresa_codigo, tb_empresa_tipo, tb_empresa_nome, "
                           "tb_empresa_ativo) values (?, 'f', ?, '1')"),
            {codigo, nome});
    if (!e.isEmpty()) return e;
    return t.confirma() ? QString() : t.erro();
}

QString exclui_filial(int codigo) {
    Transacao t;
    if (!t.ativa()) return t.erro();
    // Deletes the branch's holidays first and then its tb_empresa row, both in one transaction.
    QString e = f_executa_direto(
        QStringLiteral("delete from tb_feriado where tb_filial_fucionario_codigo = ?"), {codigo});
    if (e.isEmpty())
        e = f_executa_direto(
            QStringLiteral("delete from tb_empresa where tb_empresa_codigo = ? and tb_empresa_tipo = 'f'"),
            {codigo});
    if (!e.isEmpty()) return e;
    if (!t.confirma()) return t.erro();
    // Runs only after the commit succeeded, so a failed delete never reaches invalida_feriados.
    invalida_feriados();
    return {};
}

QString f_mostra_cep(const QString& cep) {
    return cep.isEmpty() ? QString() : f_formata_arroba(cep, QStringLiteral("@@@@@-@@@")).trimmed();
}

QString f_mostra_cnpj(const QString& cnpj) {
    // The mask is chosen by length alone. Fourteen characters take the CNPJ mask, eleven take the
    // CPF mask, and any other length is shown unchanged.
    if (cnpj.size() == 14) return f_formata_arroba(cnpj, QStringLiteral("@@.@@@.@@@/@@@@-@@"));
    if (cnpj.size() == 11) return f_formata_arroba(cnpj, QStringLiteral("@@@.@@@.@@@-@@"));
    return cnpj;
}

QString f_mostra_inscricao(const QString& inscricao) {
    if (inscricao.isEmpty()) return {};
    // Inscrição de São Paulo: 12 dígitos em grupos de três (110.042.490.114).
    if (const QString t = inscricao.trimmed();
        t.size() == 12 && std::all_of(t.begin(), t.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return t.left(3) + QLatin1Char('.') + t.mid(3, 3) + QLatin1Char('.') + t.mid(6, 3) +
               QLatin1Char('.') + t.mid(9);
    // Val(): os dígitos do começo; o número / 100 em "#,###,###.00" com "-" no lugar da vírgula.
    QString digitos;
    // Only the leading run of digits after trimming counts, so "123AB45" keeps "123".
    for (const QChar c : inscricao.trimmed()) {
        if (!c.isDigit()) break;
        digitos += c;
    }
    // Leading zeros are dropped before splitting, so "0012345678" becomes "12345678".
    while (digitos.startsWith(QLatin1Char('0')))
        digitos.remove(0, 1);
    // The last two digits become the decimals, padded on the left when there are fewer. For
    // example, "5" gives "05" with an empty integer part, so the result is "-05".
    const QString decimais =
        digitos.size() >= 2 ? digitos.right(2) : digitos.rightJustified(2, QLatin1Char('0'));
    QString inteiro = digitos.size() > 2 ? digitos.left(digitos.size() - 2) : QString();
    // Puts a dot every three digits from the right: "123456" becomes "123.456" and "1234567"
    // becomes "1.234.567". So "0012345678" ends as "123.456-78".
    for (int i = inteiro.size() - 3; i > 0; i -= 3)
        inteiro.insert(i, QLatin1Char('.'));
    return inteiro + QLatin1Char('-') + decimais;
}

QString f_mostra_ativo(const QString& ativo) {
    // An empty (null) flag counts as active, like the '1' that sincroniza_tb_empresa writes for
    // it.
    return ativo.isEmpty() || ativo == QLatin1String("1") ? QStringLiteral("sim") : QStringLiteral("nao");
}

QString f_grava_cep(const QString& texto) {
    // Drops the mask dash, so "12345-678" is stored as "12345678".
    return f_sem_aspas(texto).remove(QLatin1Char('-')).trimmed();
}

QString f_grava_cnpj(const QString& texto) {
    // Strips the dots, slash and dash that either mask of f_mostra_cnpj adds.
    return f_sem_aspas(texto).remove(QLatin1Char('.')).remove(QLatin1Char('/')).remove(QLatin1Char('-'));
}

QString f_grava_ativo(const QString& texto) {
    // Only the exact text "sim" stores '1'. Anything else, including "" or "Sim", stores '0'.
    return texto == QLatin1String("sim") ? QStringLiteral("1") : QStringLiteral("0");
}
