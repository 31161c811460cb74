/*
 * Reads and writes user records in tb_usuario and the menu rights of access groups in
 * tb_usuariomenu, and checks and saves a user's password, reminder and contact. Grid loads go
 * through executa_sql; everything else goes through direto, which fills a RecordSet only for
 * queries. grava_usuarios and grava_direitos_grupo do their reads before opening a Transacao, stop
 * at the first failed statement and confirm only when every statement succeeded. Passwords are
 * stored only as the digest from f_resumo_senha, and le_usuarios masks any stored one so the grid
 * never holds it.
 */
#include "access/usuario_dados.h"

#include "access/login_dados.h"
#include "db/conexao.h"
#include "db/executa_sql.h"
#include "base/rotinas_texto.h"
#include "base/senha.h"

#include <QSet>

namespace {
// Column list in grid order: le_usuarios reads by position and the insert binds 13 values in this
// same order, so the list, COLUNAS_USUARIO and the COL_ indexes must change together.
const QString COLUNAS = QStringLiteral(
    "tb_usuario_usuario, tb_usuario_senha, tb_usuario_nome, tb_usuario_acesso, tb_usuario_email, "
    "tb_usuario_hora_ultimo_acesso, tb_usuario_nro_acessos, tb_usuario_sistema, tb_usuario_empresa, "
    "tb_usuario_supervisor, tb_usuario_identidade, tb_usuario_lembrete, tb_usuario_grupo");

// Comando direto na conexão: "" ou o erro.
QString direto(const QString& sql, const QVariantList& valores, RecordSet* rs = nullptr) {
    // With a RecordSet the statement runs as a query that fills it; without one it is only
    // executed.
    return rs ? f_consulta_direta(sql, valores, *rs) : f_executa_direto(sql, valores);
}

// Rejects single quote, double quote and comma; used for the password, reminder and contact
// checks.
bool tem_aspa_ou_virgula(const QString& t) {
    return t.contains('\'') || t.contains('"') || t.contains(',');
}

// Empresa e supervisor vazios valem 1.
QString um_se_vazio(const QString& t) {
    return t.isEmpty() ? QStringLiteral("1") : t;
}
} // namespace

QString le_usuarios(QVector<QStringList>& linhas) {
    linhas.clear();
    RecordSet rs = executa_sql("select " + COLUNAS + " from tb_usuario order by tb_usuario_usuario",
                               QStringLiteral("QXFUsuario carrega"));
    for (; !rs.eof(); rs.move_next()) {
        QStringList l;
        for (int i = 0; i < COLUNAS_USUARIO; ++i)
            l << rs.texto(i);
        // A stored password is replaced by SENHA_OCULTA, so a digest never reaches the grid; an
        // empty one stays empty.
        if (!l[COL_SENHA].isEmpty()) l[COL_SENHA] = QString::fromLatin1(SENHA_OCULTA);
        linhas.append(l);
    }
    return {};
}

QString f_sql_grupos_acesso() {
    return QStringLiteral(
        "select distinct tb_usuario_usuario from tb_usuariomenu order by tb_usuario_usuario");
}

// Built from the distinct group names in tb_usuariomenu, so a group with no rights is not listed.
QStringList f_grupos_acesso() {
    QStringList l;
    for (RecordSet rs = executa_sql(f_sql_grupos_acesso(), QStringLiteral("QXFUsuario grupos")); !rs.eof();
         rs.move_next())
        l << rs.texto(0);
    return l;
}

// Works in three phases: normalize the grid rows, refuse if any removed user still has cost-center
// groups, then delete, update and insert inside one transaction.
ResultadoGravaUsuarios grava_usuarios(const QVector<QStringList>& grade) {
    ResultadoGravaUsuarios r;
    QVector<QStringList> usuarios;
    QSet<QString> codigos;
    for (const QStringList& linha : grade) {
        QStringList l;
        // Cada valor vai entre apóstrofos: vazio, nunca nulo.
        for (int i = 0; i < COLUNAS_USUARIO; ++i) {
            // A row shorter than 13 columns is padded through linha.value.
            const QString c = f_sem_aspas(linha.value(i));
            l << (c.isNull() ? QStringLiteral("") : c);
        }
        // A dropped row does not count as kept, so a stored user whose row lost its code is
        // deleted.
        if (l[COL_USUARIO].isEmpty()) continue;
        if (l[COL_GRUPO].isEmpty()) l[COL_GRUPO] = QStringLiteral("Supervisor");
        usuarios.append(l);
        codigos.insert(l[COL_USUARIO]);
    }
    // An empty grid is refused with recarrega set, so the stored users are never all deleted at
    // once.
    if (usuarios.isEmpty()) {
        r.msg = QStringLiteral("É necessário existir pelo menos Usuário!");
        r.recarrega = true;
        return r;
    }

    // Antes de qualquer mudança: quem sai não pode ter grupos de centro de custo.
    RecordSet guardados;
    // Read outside the transaction and before any change, so a refusal leaves the table untouched.
    r.erro = direto(QStringLiteral("select tb_usuario_usuario from tb_usuario"), {}, &guardados);
    if (!r.erro.isEmpty()) return r;
    QStringList saem;
    for (; !guardados.eof(); guardados.move_next()) {
        const QString codigo = guardados.texto(0);
        // Codes still in the grid stay; saem skips a code that is already queued.
        if (codigos.contains(codigo) || saem.contains(codigo)) continue;
        RecordSet cc;
        r.erro = direto(QStringLiteral("select distinct tb_ccustog_nome from tb_usuarioccusto where "
                                       "tb_usuario_usuario = ? order by tb_ccustog_nome"),
                        {codigo}, &cc);
        if (!r.erro.isEmpty()) return r;
        // Only the first cost-center group by name is quoted; recarrega asks the caller to reload
        // the grid.
        if (!cc.eof()) {
            r.msg = "Não é possível excluir o usuário '" + codigo +
                    "' !  Ele está usando ;\r  Grupo centro de custo: '" + cc.texto(0) +
                    "' no grupo de centro de custo para usuário";
            r.recarrega = true;
            return r;
        }
        saem << codigo;
    }

    Transacao t;
    if (!t.ativa()) {
        r.erro = t.erro();
        return r;
    }
    for (const QString& codigo : saem) {
        r.erro = direto(QStringLiteral("delete from tb_usuario where tb_usuario_usuario = ?"), {codigo});
        if (!r.erro.isEmpty()) return r;
    }
    for (const QStringList& u : usuarios) {
        RecordSet existe;
        r.erro = direto(QStringLiteral("select count(*) from tb_usuario where tb_usuario_usuario = ?"),
                        {u[COL_USUARIO]}, &existe);
        if (!r.erro.isEmpty()) return r;
        QVariantList valores;
        if (existe.numero(0) > 0) {
            // For an existing user, columns 2 to 12 (nome to grupo, 11 values) plus the code for
            // the where clause make 12 values for the 12 placeholders; code and password are
            // skipped, so the masked SENHA_OCULTA text from the grid never overwrites the stored
            // digest.
            for (int i = 2; i < COLUNAS_USUARIO; ++i)
                valores << (i == COL_EMPRESA || i == COL_SUPERVISOR ? um_se_vazio(u[i]) : u[i]);
            valores << u[COL_USUARIO];
            r.erro = direto(
                QStringLiteral(
                    "update tb_usuario set tb_usuario_nome = ?, tb_usuario_acesso = ?, "
                    "tb_usuario_email = ?, tb_usuario_hora_ultimo_acesso = ?, tb_usuario_nro_acessos = ?, "
                    "tb_usuario_sistema = ?, tb_usuario_empresa = ?, tb_usuario_supervisor = ?, "
                    "tb_usuario_identidade = ?, tb_usuario_lembrete = ?, tb_usuario_grupo = ? "
                    "where tb_usuario_usuario = ?"),
                valores);
        } else {
            for (int i = 0; i < COLUNAS_USUARIO; ++i) {
                if (i == COL_SENHA) {
                    // An empty grid password stores an empty string; a non-empty one stores only
                    // its digest, and an empty digest aborts with an error in the same "number -
                    // description" form as the database errors.
                    const QString resumo = u[i].isEmpty() ? QString() : f_resumo_senha(u[i]);
                    if (!u[i].isEmpty() && resumo.isEmpty()) {
                        r.erro = QStringLiteral("0 - falha no resumo da senha");
                        return r;
                    }
                    valores << (resumo.isEmpty() ? QStringLiteral("") : resumo);
                } else {
                    valores << (i == COL_EMPRESA || i == COL_SUPERVISOR ? um_se_vazio(u[i]) : u[i]);
                }
            }
            r.erro = direto("insert into tb_usuario (" + COLUNAS +
                                ") values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                            valores);
        }
        if (!r.erro.isEmpty()) return r;
    }
    if (!t.confirma()) {
        r.erro = t.erro();
        return r;
    }
    r.gravado = true;
    return r;
}

// Clears descricoes, then fills it with one menu description per tb_usuariomenu row of the group.
QString le_direitos_grupo(const QString& grupo, QStringList& descricoes) {
    descricoes.clear();
    RecordSet rs;
    const QString erro =
        direto(QStringLiteral("select tb_menu_descricao from tb_usuariomenu where tb_usuario_usuario = ?"),
               {grupo}, &rs);
    for (; !rs.eof(); rs.move_next())
        descricoes << rs.texto(0);
    return erro;
}

bool f_grupo_existe(const QString& grupo) {
    QStringList d;
    // A group exists only when its rights read without error and there is at least one; a group
    // with no rights counts as absent.
    return le_direitos_grupo(grupo, d).isEmpty() && !d.isEmpty();
}

// Computes the difference against the stored rights inside one transaction. Example: stored {A, B}
// and marked {B, C, C} delete A and insert C once, leaving B alone.
QString grava_direitos_grupo(const QString& grupo, const QStringList& marcadas) {
    QStringList guardadas;
    QString erro = le_direitos_grupo(grupo, guardadas);
    if (!erro.isEmpty()) return erro;
    Transacao t;
    if (!t.ativa()) return t.erro();
    for (const QString& d : guardadas) {
        if (marcadas.contains(d)) continue;
        erro = direto(QStringLiteral("delete from tb_usuariomenu where tb_usuario_usuario = ? and "
                                     "tb_menu_descricao = ?"),
                      {grupo, d});
        if (!erro.isEmpty()) return erro;
    }
    QStringList incluidas;
    for (const QString& d : marcadas) {
        // incluidas keeps a description marked twice from being inserted twice.
        if (guardadas.contains(d) || incluidas.contains(d)) continue;
        erro =
            direto(QStringLiteral("insert into tb_usuariomenu (tb_usuario_usuario, tb_menu_descricao) values "
                                  "(?, ?)"),
                   {grupo, d});
        if (!erro.isEmpty()) return erro;
        incluidas << d;
    }
    return t.confirma() ? QString() : t.erro();
}

// Checks in order: empty name, the supervisor group, then any user whose tb_usuario_acesso is the
// group; the first such user by code is named in the refusal.
QString f_critica_exclusao_grupo(const QString& grupo, bool& foco_grupo) {
    foco_grupo = false;
    if (grupo.isEmpty()) return QStringLiteral("Selecione o Grupo de acesso que deseja excluir! ");
    if (grupo == QLatin1String(USUARIO_SUPERVISOR))
        return "Atenção! o Grupo de acesso de usuário: " + grupo + " não pode ser excluído ";
    RecordSet rs;
    const QString erro =
        direto(QStringLiteral("select tb_usuario_usuario, tb_usuario_nome from tb_usuario where "
                              "tb_usuario_acesso = ? order by tb_usuario_usuario"),
               {grupo}, &rs);
    if (!erro.isEmpty()) return erro;
    if (rs.eof()) return {};
    // foco_grupo is set only for the in-use refusal, not for the empty or supervisor cases.
    foco_grupo = true;
    return "Não é possível excluir esse Grupo de acesso de usuário!  Ele está sendo usado pelo ;\r  Usuário: "
           "'" +
           rs.texto(0) + " - " + rs.texto(1) + "'";
}

// Removes only the rights rows; the check for users still using the group is done by
// f_critica_exclusao_grupo.
QString exclui_grupo(const QString& grupo) {
    return direto(QStringLiteral("delete from tb_usuariomenu where tb_usuario_usuario = ?"), {grupo});
}

CriticaMudaSenha f_critica_muda_senha(const QString& senha1, const QString& senha2, const QString& lembrete,
                                      const QString& contato) {
    using Foco = CriticaMudaSenha::Foco;
    CriticaMudaSenha c;
    // Password checks run only when either field is filled; both empty leave the stored password,
    // since grava_senha_contato then skips it.
    if (!senha1.isEmpty() || !senha2.isEmpty()) {
        if (senha1.isEmpty()) {
            c.msg = QStringLiteral("A Senha não contém nenhum dado!");
            return c;
        }
        if (tem_aspa_ou_virgula(senha1)) {
            c.msg = QStringLiteral(
                "A senha somente pode conter letras e números! Por favor digite a senha novamente.");
            c.foco = Foco::Senha;
            c.limpa_senhas = true;
            return c;
        }
        // Example: "abc" and "abd" fail here and both fields are cleared; "a,b" already failed for
        // the comma.
        if (senha1 != senha2) {
            c.msg = QStringLiteral("As senhas  estão diferentes! Por favor digite novamente.");
            c.foco = Foco::Senha;
            c.limpa_senhas = true;
            return c;
        }
    }
    if (tem_aspa_ou_virgula(lembrete)) {
        c.msg = QStringLiteral(
            "O lembrete somente pode conter letras e números! Por favor digite o lembrete novamente.");
        c.foco = Foco::Lembrete;
        return c;
    }
    if (tem_aspa_ou_virgula(contato)) {
        c.msg = QStringLiteral(
            "O contato não pode conter aspa nem vírgula! Por favor digite o contato novamente.");
        c.foco = Foco::Contato;
    }
    return c;
}

QString le_lembrete_contato(const QString& usuario, QString& lembrete, QString& contato) {
    RecordSet rs;
    const QString erro = direto(
        QStringLiteral(
            "select tb_usuario_lembrete, tb_usuario_email from tb_usuario where tb_usuario_usuario = ?"),
        {usuario}, &rs);
    // A missing user or a failed query leaves both outputs as null strings; the error, if any, is
    // returned.
    lembrete = rs.eof() ? QString() : rs.texto(0);
    contato = rs.eof() ? QString() : rs.texto(1);
    return erro;
}

QString grava_senha_contato(const QString& usuario, const QString& senha, const QString& lembrete,
                            const QString& contato) {
    // An empty password updates only reminder and contact, keeping the stored digest.
    if (senha.isEmpty())
        return direto(
            QStringLiteral("update tb_usuario set tb_usuario_lembrete = ?, tb_usuario_email = ? where "
                           "tb_usuario_usuario = ?"),
            {lembrete, contato, usuario});
    const QString resumo = f_resumo_senha(senha);
    if (resumo.isEmpty()) return QStringLiteral("0 - falha no resumo da senha");
    return direto(QStringLiteral("update tb_usuario set tb_usuario_senha = ?, tb_usuario_lembrete = ?, "
                                 "tb_usuario_email = ? where tb_usuario_usuario = ?"),
                  {resumo, lembrete, contato, usuario});
}
