/*
 * Builds a new database from scratch on a fresh connection, inside one transaction. The table
 * designs from tabelas_sistema() are walked in order: each table is created with its indices and
 * immediately seeded by linhas_da_tabela. After all tables exist, the partial index, the menu, the
 * supervisor permissions, code lists 1 to 6 and a closing parameter row are written. Any
 * FalhaEsquema thrown along the way stops the work before the commit and becomes the returned
 * error text.
 */
#include "schema/criacao.h"

#include "base/globais.h"
#include "schema/unidades_federativas.h"
#include "schema/aliquotas_nfse.h"
#include "db/conexao.h"
#include "base/configuracao.h"
#include "db/rotinas_sql.h"
#include "base/senha.h"
#include "schema/ddl.h"
#include "schema/menu.h"
#include "base/dialogo.h"

namespace {
// Inserts the starting rows of a table just after it is created. Names are compared exactly, so an
// unmatched or differently cased name inserts nothing.
void linhas_da_tabela(const QString& tabela) {
    if (tabela == QLatin1String("tb01_empresa")) {
        const QString nome = f_configuracao(QStringLiteral("empresa/nome"));
        const QString fantasia = f_configuracao(QStringLiteral("empresa/fantasia"));
        // Example: empty empresa/nome and empresa/fantasia give "MINHA EMPRESA" in both the name
        // and the fantasia columns; a set name with an empty fantasia repeats the name.
        const QString n = nome.isEmpty() ? QStringLiteral("MINHA EMPRESA") : nome;
        ddl_executa(
            QStringLiteral("insert into tb01_empresa (tb01_codigo, tb01_nome, tb01_logo, tb01_navegador, "
                           "tb01_panofundo, tb01_ativo, tb01_fantasia) values (1, ?, '', '', '', '1', ?)"),
            {n, fantasia.isEmpty() ? n : fantasia});
    } else if (tabela == QLatin1String("tb12_aliquota_nfse")) {
        insere_aliquotas_nfse_iniciais();
    } else if (tabela == QLatin1String("tb_parametro")) {
        // Columns per row, in insert order: cost centre name, parameter name, type, sequence,
        // option, active; type and sequence are converted to int before binding.
        const char* const linhas[][6] = {{"_parm", "kelvadm", "0", "0", "01/01/2000", "1"},
                                         {"_parm", "kelvadm", "0", "1", "01/01/2000", "1"},
                                         {"_parm", "kelvadm", "0", "2", "geral", "1"},
                                         {"_parm", "kelvadm", "0", "3", "1", "1"},
                                         {"geral", "geral", "9", "0", "08:00 a 16:00", "1"}};
        for (const auto& l : linhas)
            ddl_executa(
                QStringLiteral("insert into tb_parametro (tb_ccustog_nome, tb_parametro_nome, "
                               "tb_parametro_tipo, tb_parametro_seq, tb_parametro_opcao, tb_parametro_ativo) "
                               "values (?, ?, ?, ?, ?, ?)"),
                {l[0], l[1], QString(l[2]).toInt(), QString(l[3]).toInt(), l[4], l[5]});
    } else if (tabela == QLatin1String("tb_usuario")) {
        const QString senha = f_configuracao(QStringLiteral("supervisor/senha_inicial"));
        // With no initial supervisor password the whole creation aborts, and cria_base reports the
        // message naming the configuration file followed by the key in brackets.
        if (senha.isEmpty())
            throw FalhaEsquema{QStringLiteral("supervisor/senha_inicial"),
                               "Defina a senha inicial do supervisor (supervisor/senha_inicial) em " +
                                   f_arquivo_configuracao()};
        // Only the digest is stored, never the typed password; an empty digest is treated as a
        // failure and aborts creation.
        const QString resumo = f_resumo_senha(senha);
        if (resumo.isEmpty())
            throw FalhaEsquema{QStringLiteral("resumo da senha"), QStringLiteral("falha da libsodium")};
        ddl_executa(
            QStringLiteral(
                "insert into tb_usuario (tb_usuario_usuario, tb_usuario_senha, tb_usuario_nome, "
                "tb_usuario_acesso, tb_usuario_email, tb_usuario_hora_ultimo_acesso, tb_usuario_nro_acessos, "
                "tb_usuario_sistema, tb_usuario_empresa, tb_usuario_supervisor, tb_usuario_identidade, "
                "tb_usuario_lembrete, tb_usuario_grupo) values ('kelvadm', ?, 'usuario', '', ?, '', '', '', "
                "'1', '1', '', '', 'Supervisor')"),
            {resumo, f_configuracao(QStringLiteral("supervisor/email"))});
    } else if (tabela == QLatin1String("tb_usuarioccusto")) {
        ddl_executa(
            QStringLiteral("insert into tb_usuarioccusto (tb_usuario_usuario, tb_ccustog_nome) values "
                           "('kelvadm', 'geral')"));
    } else if (tabela == QLatin1String("tb11_unidade_federativa")) {
        insere_unidades_iniciais();
    } else if (tabela == QLatin1String("tb_empresa")) {
        // Copied from tb01_empresa by insert-select, so tb01_empresa must already be created and
        // seeded earlier in the tabelas_sistema() order, or nothing is copied.
        ddl_executa(
            QStringLiteral("insert into tb_empresa (tb_empresa_codigo, tb_empresa_tipo, tb_empresa_nome, "
                           "tb_empresa_logo, tb_empresa_endereco, tb_empresa_ativo) select tb01_codigo, 'e', "
                           "tb01_nome, tb01_logo, tb01_endereco, '1' from tb01_empresa"));
    }
}
} // namespace

// Returns an empty string on success, otherwise the error text; nothing is committed unless every
// step succeeds.
QString cria_base(bool mostra_mensagem) {
    if (mostra_mensagem) {
        QString aviso = QStringLiteral("voce esta criando tabelas no ");
        // Only Access and PostgreSQL are named; any other dialect shows the warning without a
        // name.
        if (f_dialeto() == Dialeto::Access)
            aviso += QStringLiteral("ACCESS");
        else if (f_dialeto() == Dialeto::Postgres)
            aviso += QStringLiteral("POSTGRESQL");
        msg_caixa(aviso);
    }
    // Conexão nova antes de criar.
    fecha_conexao();
    // After reconnecting, conectado must read "sim"; otherwise creation stops before any
    // transaction.
    abre_conexao();
    if (sessao().conectado != QLatin1String("sim"))
        return QStringLiteral("não foi possível abrir a base de dados");

    Transacao t;
    if (!t.ativa()) return t.erro();
    try {
        for (const auto& tab : tabelas_sistema()) {
            // Unlike cria_tabela, the create runs without an existence check, so a table that
            // exists and is not marked apaga_antes makes ddl_executa throw.
            if (tab.apaga_antes) apaga_tabela(QString::fromLatin1(tab.nome));
            ddl_executa(f_create_table(tab));
            for (const QString& i : f_create_indices(tab))
                ddl_executa(i);
            linhas_da_tabela(QString::fromLatin1(tab.nome));
        }
        // Runs after the loop because it indexes tb06_lancamento, which must already exist.
        cria_indice_lancamentos_gerados();
        reconstroi_menu();
        completa_permissoes_supervisor();
        for (int lista = 1; lista <= 6; ++lista)
            grava_lista_codigos(lista, true);
        ddl_executa(
            QStringLiteral("insert into tb_parametro (tb_ccustog_nome, tb_parametro_nome, tb_parametro_tipo, "
                           "tb_parametro_seq, tb_parametro_opcao) values ('_parm', '_configuracoes', 0, 7, "
                           "'28')"));
    } catch (const FalhaEsquema& f) {
        // Example: a failing command "X" with error "Y" returns "Y [X]". The return skips
        // confirma, so nothing is committed.
        return f.erro + " [" + f.comando + "]";
    }
    // A failed commit is reported with the transaction's own error text.
    if (!t.confirma()) return t.erro();
    return {};
}
