#include "tools/email_dados.h"

#include "base/configuracao.h"
#include "db/conexao.h"
#include "db/executa_sql.h"
#include "db/parametros.h"
#include "base/rotinas_texto.h"

namespace {
const QString GRUPO_LISTA = QStringLiteral("_listaemail");

QString transacao_falhou(const Transacao& t) {
    return t.erro().isEmpty() ? QStringLiteral("0 - transação recusada") : t.erro();
}
} // namespace

QString le_nomes_listas(QStringList& nomes) {
    nomes.clear();
    RecordSet rs;
    const QString erro = f_consulta_direta(
        QStringLiteral("select distinct tb_parametro_nome from tb_parametro where tb_ccustog_nome = ? "
                       "order by tb_parametro_nome"),
        {GRUPO_LISTA}, rs);
    if (!erro.isEmpty()) return erro;
    for (; !rs.eof(); rs.move_next())
        nomes << rs.texto(0).mid(1);
    return {};
}

QString le_lista(const QString& nome, QVector<EnderecoLista>& linhas) {
    linhas.clear();
    RecordSet rs;
    const QString erro = f_consulta_direta(
        QStringLiteral("select tb_parametro_opcao from tb_parametro where tb_ccustog_nome = ? and "
                       "tb_parametro_nome = ? order by tb_parametro_opcao"),
        {GRUPO_LISTA, "_" + nome}, rs);
    if (!erro.isEmpty()) return erro;
    for (; !rs.eof(); rs.move_next()) {
        const QString op = rs.texto(0);
        linhas.push_back({f_campo(op, 1), f_campo(op, 2), f_campo(op, 3)});
    }
    return {};
}

QString f_opcao_lista(const EnderecoLista& e) {
    QString desc = e.descricao;
    const int sobra = 100 - static_cast<int>((e.email + "||" + e.ativo + "|").size());
    if (desc.size() > sobra) desc = desc.left(std::max(0, sobra));
    return e.email + "|" + desc + "|" + e.ativo + "|";
}

QString grava_lista(const QString& nome, const QVector<EnderecoLista>& linhas) {
    Transacao t;
    if (!t.ativa()) return transacao_falhou(t);
    QString erro = f_executa_direto(
        QStringLiteral("delete from tb_parametro where tb_ccustog_nome = ? and tb_parametro_nome = ?"),
        {GRUPO_LISTA, "_" + nome});
    for (int i = 0; erro.isEmpty() && i < linhas.size(); ++i)
        erro = f_executa_direto(
            QStringLiteral(
                "insert into tb_parametro (tb_ccustog_nome, tb_parametro_nome, tb_parametro_tipo, "
                "tb_parametro_seq, tb_parametro_opcao, tb_parametro_ativo) values (?, ?, 0, ?, ?, '1')"),
            {GRUPO_LISTA, "_" + nome, i, f_opcao_lista(linhas[i])});
    if (!erro.isEmpty()) return erro;
    return t.confirma() ? QString() : transacao_falhou(t);
}

QString exclui_lista(const QString& nome) {
    return f_executa_direto(
        QStringLiteral("delete from tb_parametro where tb_ccustog_nome = ? and tb_parametro_nome = ?"),
        {GRUPO_LISTA, "_" + nome});
}

QString le_emails_clientes(QVector<EnderecoLista>& linhas) {
    linhas.clear();
    RecordSet rs;
    const QString erro = f_consulta_direta(
        QStringLiteral(
            "select tb_cliente_email, tb_cliente_nome from tb_cliente where tb_cliente_email <> '' "
            "order by tb_cliente_nome"),
        {}, rs);
    if (!erro.isEmpty()) return erro;
    for (; !rs.eof(); rs.move_next())
        linhas.push_back({rs.texto(0), rs.texto(1), QString()});
    return {};
}

ConfigEmail le_config_email() {
    ConfigEmail c;
    const QString p = sg_email_parm();
    c.remetente = f_campo(p, 1);
    c.descricao = f_campo(p, 2);
    c.servidor.servidor = f_campo(p, 3).trimmed();
    c.servidor.seguranca = f_seguranca_smtp(f_configuracao(QStringLiteral("email/seguranca")));
    bool ok = false;
    const int porta = f_configuracao(QStringLiteral("email/porta")).toInt(&ok);
    c.servidor.porta = ok && porta > 0 ? porta : f_porta_padrao(c.servidor.seguranca);
    c.servidor.usuario = f_configuracao(QStringLiteral("email/usuario"));
    c.servidor.senha = f_configuracao(QStringLiteral("email/senha"));
    return c;
}

QString grava_config_email(const ConfigEmail& c) {
    Transacao t;
    if (!t.ativa()) return transacao_falhou(t);
    QString erro = f_executa_direto(QStringLiteral(
        "delete from tb_parametro where tb_ccustog_nome = '_parm' and tb_parametro_nome = 'email'"));
    const QStringList valores{c.remetente, c.descricao, c.servidor.servidor};
    for (int i = 0; erro.isEmpty() && i < valores.size(); ++i)
        erro = f_executa_direto(
            QStringLiteral("insert into tb_parametro (tb_ccustog_nome, tb_parametro_nome, tb_parametro_tipo, "
                           "tb_parametro_seq, tb_parametro_opcao, tb_parametro_ativo) values ('_parm', "
                           "'email', 0, ?, ?, '1')"),
            {i, valores[i].left(100)});
    if (!erro.isEmpty()) return erro;
    if (!t.confirma()) return transacao_falhou(t);
    return grava_chaves_configuracao(
        {{QStringLiteral("email/porta"), QString::number(c.servidor.porta)},
         {QStringLiteral("email/seguranca"), f_palavra_seguranca(c.servidor.seguranca)},
         {QStringLiteral("email/usuario"), c.servidor.usuario},
         {QStringLiteral("email/senha"), c.servidor.senha}});
}

QString le_centros_custo_usuario(const QString& usuario, QStringList& grupos) {
    grupos.clear();
    RecordSet rs;
    const QString e = f_consulta_direta(QStringLiteral("select tb_ccustog_nome from tb_usuarioccusto where "
                                                       "tb_usuario_usuario = ? order by tb_ccustog_nome"),
                                        {usuario}, rs);
    for (; e.isEmpty() && !rs.eof(); rs.move_next())
        grupos << rs.texto(0);
    return e;
}
