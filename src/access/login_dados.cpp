#include "access/login_dados.h"

#include "base/configuracao.h"
#include "db/executa_sql.h"
#include "db/parametros.h"
#include "base/senha.h"

namespace {
const QString ROTINA = QStringLiteral("QXFrmMenu login");

int f_inteiro(const QString& t) {
    return t.trimmed().toInt();
}
} // namespace

int f_quantidade_usuarios() {
    RecordSet rs = executa_sql(QStringLiteral("select count(*) from tb_usuario"), ROTINA);
    return rs.eof() ? -1 : static_cast<int>(rs.numero(0));
}

UsuarioLogin f_le_usuario_login(const QString& codigo) {
    UsuarioLogin u;
    RecordSet rs =
        executa_sql(QStringLiteral("select tb_usuario_senha, tb_usuario_acesso, tb_usuario_empresa, "
                                   "tb_usuario_lembrete from tb_usuario where tb_usuario_usuario = ?"),
                    ROTINA, {codigo});
    if (rs.eof()) return u;
    u.existe = true;
    u.resumo = rs.texto(0);
    u.acesso = rs.texto(1);
    u.empresa = rs.texto(2);
    u.lembrete = rs.texto(3);
    return u;
}

bool f_senha_confere(const UsuarioLogin& usuario, const QString& senha) {
    return usuario.existe && !senha.isEmpty() && f_confere_senha(senha, usuario.resumo);
}

QString f_senha_inicial_supervisor() {
    return f_configuracao(QStringLiteral("supervisor/senha_inicial"));
}

QString f_grupo_acesso_login(const UsuarioLogin& usuario) {
    return usuario.acesso.isEmpty() ? QString::fromLatin1(USUARIO_SUPERVISOR) : usuario.acesso;
}

QString f_empresa_login(const UsuarioLogin& usuario) {
    return usuario.empresa.isEmpty() ? QStringLiteral("1") : usuario.empresa;
}

EmpresaLogin f_le_empresa_login(const QString& empresa) {
    EmpresaLogin e;
    RecordSet rs = executa_sql(QStringLiteral("select tb01_nome, tb01_homepage, tb01_logo, tb01_panofundo, "
                                              "tb01_navegador from tb01_empresa where tb01_codigo = ? and "
                                              "tb01_ativo = '1'"),
                               ROTINA, {f_inteiro(empresa)});
    if (rs.eof()) return e;
    e.existe = true;
    e.nome = rs.texto(0);
    e.homepage = rs.texto(1);
    e.logo = rs.texto(2);
    e.panofundo = rs.texto(3);
    e.navegador = rs.texto(4);
    return e;
}

QStringList f_avisos_empresa(const QString& codigo, const EmpresaLogin& empresa) {
    if (!empresa.existe) return {QStringLiteral(" Atenção! Cadastre pelo menos uma empresa! ")};
    QStringList avisos;
    if (empresa.nome.isEmpty()) avisos << QStringLiteral(" Atenção! Informe o nome da empresa  ") + codigo;
    if (empresa.homepage.isEmpty())
        avisos << QStringLiteral(" Atenção! Informe o nome da Home page da empresa  ") + codigo;
    // O logo-tipo é opcional: o cadastro da empresa diz isso ao lado do campo, sem aviso a cada login.
    return avisos;
}

bool f_mostra_calendario(const QString& usuario) {
    return parametros::mostra_calendario(usuario);
}

bool f_existe_log_erros(const QString& empresa) {
    RecordSet rs =
        executa_sql(QStringLiteral("select count(*) from tb_parametro where tb_ccustog_nome = '_parm' "
                                   "and tb_parametro_nome = '_log' and tb_parametro_tipo = ?"),
                    QStringLiteral("QXFrmMenu ativa"), {f_inteiro(empresa)});
    return !rs.eof() && rs.numero(0) > 0;
}
