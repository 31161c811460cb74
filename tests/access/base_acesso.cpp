/*
 * Database shortcuts for the access tests. conta and texto read the first column of the first row.
 * usuario stores a user with the password passed through f_resumo_senha. direitos inserts one
 * menu-right row per description, and direitos_de and resumo_de read these back for comparison.
 */
#include "access/base_acesso.h"

#include "db/executa_sql.h"
#include "base/senha.h"

int BaseAcessoTeste::conta(const QString& sql, const QVariantList& valores) {
    const RecordSet rs = consulta_sql(sql, valores);
    // eof means the query returned no row. The -1 lets a test tell "no row" apart from a real
    // count of zero.
    return rs.eof() ? -1 : static_cast<int>(rs.numero(0));
}

QString BaseAcessoTeste::texto(const QString& sql, const QVariantList& valores) {
    const RecordSet rs = consulta_sql(sql, valores);
    return rs.eof() ? QStringLiteral("<sem linha>") : rs.texto(0);
}

void BaseAcessoTeste::usuario(const QString& codigo, const QString& senha, const QString& acesso,
                              const QString& empresa, const QString& nome) {
    comando_sql(
        "insert into tb_usuario (tb_usuario_usuario, tb_usuario_senha, tb_usuario_nome, tb_usuario_acesso, "
        "tb_usuario_empresa) values (?, ?, ?, ?, ?)",
        {codigo, f_resumo_senha(senha), nome.isNull() ? QStringLiteral("") : nome,
         acesso.isNull() ? QStringLiteral("") : acesso, empresa});
}

void BaseAcessoTeste::direitos(const QString& grupo, const QStringList& descricoes) {
    for (const QString& d : descricoes)
        comando_sql("insert into tb_usuariomenu (tb_usuario_usuario, tb_menu_descricao) values (?, ?)",
                    {grupo, d});
}

QStringList BaseAcessoTeste::direitos_de(const QString& grupo) {
    RecordSet rs =
        consulta_sql("select tb_menu_descricao from tb_usuariomenu where tb_usuario_usuario = ?", {grupo});
    QStringList l;
    // Every row of the query is read; the order is fixed by the sort below, not by the database.
    for (; !rs.eof(); rs.move_next())
        l << rs.texto(0);
    // Ordem das duas bases igual: a de QString.
    l.sort();
    return l;
}

QString BaseAcessoTeste::resumo_de(const QString& codigo) {
    return texto("select tb_usuario_senha from tb_usuario where tb_usuario_usuario = ?", {codigo});
}
