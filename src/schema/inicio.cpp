/*
 * Drives program start-up: single-instance lock, date-format check, defaults, the start-up file
 * and connection, schema update, then the first user's settings. State lives in sessao() and the
 * g_ globals. define_pasta_programa must run first, because every default path is built from
 * pasta_programa. le_arquivo_ini needs arquivo_ini and the default database path set before it,
 * which define_padroes or abre_base_linha do. A terminal path (abre_base_terminal,
 * abre_base_linha) reads the same file and connects, but writes errors to a stream.
 */
#include "schema/inicio.h"

#include "base/pasta_ajuda.h"
#include "base/globais.h"
#include "base/encerramento.h"
#include "base/relogio.h"
#include "base/terminal.h"
#include "base/arquivos.h"
#include "db/conexao.h"
#include "db/executa_sql.h"
#include "db/rotinas_sql.h"
#include "base/rotinas_texto.h"
#include "schema/atualizacao.h"
#include "base/dialogo.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTextStream>
#include <memory>

namespace {
// Function-local static, so the lock lives until libera_instancia resets it or the program ends.
std::unique_ptr<QLockFile>& trava() {
    static std::unique_ptr<QLockFile> t;
    return t;
}

// Uma instância por programa instalado: a trava leva o nome da pasta do programa.
bool outra_instancia_rodando() {
    // Already holding the lock means this process is the instance, so a repeated call does not
    // lock again.
    if (trava()) return false;
    // The lock name uses the first 16 hex digits of the SHA-1 of the absolute program folder. Two
    // launches of one installation collide, while installations in different folders do not.
    const QByteArray chave = QCryptographicHash::hash(QDir(sessao().pasta_programa).absolutePath().toUtf8(),
                                                      QCryptographicHash::Sha1)
                                 .toHex();
    auto t = std::make_unique<QLockFile>(QDir::tempPath() + "/quantara-" +
                                         QString::fromLatin1(chave.left(16)) + ".lock");
    // A stale time of 0 turns off age-based stale detection, and tryLock(0) fails at once instead
    // of waiting.
    t->setStaleLockTime(0);
    if (!t->tryLock(0)) return true;
    trava() = std::move(t);
    return false;
}

// Print defaults here can be replaced by carrega_configuracoes_iniciais; empresa is only set when
// still empty.
void define_padroes() {
    sessao().nome_mdb = QStringLiteral("quantra.mdb");
    sessao().arquivo_ini = sessao().pasta_programa + QStringLiteral("quantra.ini");
    sessao().ender_nome_db = sessao().pasta_programa + sessao().nome_mdb;
    g_suporte = QString::fromUtf8(SUPORTE_PADRAO);
    g_margem_sup = QStringLiteral("50");
    g_margem_esq = QStringLiteral("50");
    g_imp_qualidade = QStringLiteral("Média");
    g_imp_windows = QStringLiteral("0");
    g_imp_qualidade_nf = QStringLiteral("Média");
    g_margem_sup_nf = QStringLiteral("50");
    g_margem_esq_nf = QStringLiteral("50");
    if (sessao().empresa.isEmpty()) sessao().empresa = QStringLiteral("1");
}

// Example: pedaco(op, 3, "50") gives "50" when field 3 of op is empty.
QString pedaco(const QString& texto, int n, const QString& padrao) {
    const QString p = f_campo(texto, n);
    return p.isEmpty() ? padrao : p;
}
} // namespace

void define_pasta_programa(const QString& pasta_executavel) {
    // QUANTARA_PASTA overrides the executable folder. The trailing slash lets paths be built by
    // plain concatenation, e.g. "/opt/q" becomes "/opt/q/" and then "/opt/q/quantra.ini".
    QString p = QString::fromLocal8Bit(qgetenv("QUANTARA_PASTA"));
    if (p.isEmpty()) p = pasta_executavel;
    p = QDir(p).absolutePath();
    if (!p.endsWith('/')) p += '/';
    sessao().pasta_programa = p;
}

void libera_instancia() {
    trava().reset();
}

QString le_arquivo_ini() {
    QFile f(sessao().arquivo_ini);
    // A missing or empty file is rewritten with two CRLF lines, "access" and the default database
    // path. If writing fails, the read below fails too and the defaults stay.
    if (!f.exists() || f.size() == 0) {
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            const QByteArray padrao =
                ("access\r\n" + sessao().pasta_programa + sessao().nome_mdb + "\r\n").toUtf8();
            f.write(padrao);
            f.close();
        }
    }
    // An unreadable file returns no error, so the default dialect and path are kept.
    if (!f.open(QIODevice::ReadOnly)) return {};
    // Um arquivo binário não vira dialeto nem caminho (nem é mostrado cru no terminal).
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString conteudo = utf8(f.readAll());
    // Control characters other than tab, line feed and carriage return mark the file as binary.
    static const QRegularExpression controle(QStringLiteral("[\\x00-\\x08\\x0B\\x0C\\x0E-\\x1F\\x7F]"));
    if (utf8.hasError() || conteudo.contains(controle))
        return "O arquivo de início " + sessao().arquivo_ini +
               " não é um arquivo de texto (está danificado). Apague-o para que seja refeito, ou corrija "
               "as duas linhas: o tipo de base e o local da base.";
    // Trimming also drops the carriage return left by CRLF endings.
    QStringList linhas = conteudo.split('\n');
    for (QString& l : linhas)
        l = l.trimmed();
    while (!linhas.isEmpty() && linhas.last().isEmpty())
        linhas.removeLast();
    // Lines are read as pairs: dialect, then path, except "oracle" in any case, which takes one
    // line. A later pair overwrites an earlier one. Example: "access", "C:/b.mdb" sets base to
    // "access" and the path to "C:/b.mdb"; a lone "postgres" keeps the default path.
    for (int i = 0; i < linhas.size(); ++i) {
        sessao().base = linhas[i];
        if (sessao().base.toLower() != QLatin1String("oracle") && i + 1 < linhas.size())
            sessao().ender_nome_db = linhas[++i];
    }
    return {};
}

// Only an Access base that is an existing regular file of 0 bytes is reported; a missing file
// gives an empty result here, since callers check existence themselves.
QString f_base_vazia() {
    if (f_dialeto() != Dialeto::Access) return {};
    const QFileInfo fi(sessao().ender_nome_db);
    if (!fi.isFile() || fi.size() > 0) return {};
    return "A base de dados " + sessao().ender_nome_db +
           " está vazia (0 bytes) ou danificada e não foi aberta; o arquivo não foi alterado. Restaure a "
           "cópia de segurança ou crie a base com --criar-base.";
}

// Sets the same path defaults as define_padroes but leaves the print globals alone, and reports
// problems on the stream instead of dialogs.
bool abre_base_linha(QTextStream& erro) {
    sessao().nome_mdb = QStringLiteral("quantra.mdb");
    sessao().arquivo_ini = sessao().pasta_programa + QStringLiteral("quantra.ini");
    sessao().ender_nome_db = sessao().pasta_programa + sessao().nome_mdb;
    if (const QString ini = le_arquivo_ini(); !ini.isEmpty()) {
        erro << ini << Qt::endl;
        return false;
    }
    // Here only Access requires the file, while inicia_sistema requires it for every dialect
    // except PostgreSQL.
    if (f_dialeto() == Dialeto::Access && f_existe_arquivo(sessao().ender_nome_db).isEmpty()) {
        erro << "Base de dados não encontrada: " << sessao().ender_nome_db << Qt::endl;
        return false;
    }
    if (const QString vazia = f_base_vazia(); !vazia.isEmpty()) {
        erro << vazia << Qt::endl;
        return false;
    }
    abre_conexao();
    return sessao().conectado == QLatin1String("sim");
}

// Loads the first user's settings into the globals; with no user row, the defaults stay.
void carrega_configuracoes_iniciais() {
    // Sem pasta configurada (ou com uma sem as páginas), a ajuda é a instalada com o programa.
    sessao().pasta_ajuda = f_pasta_ajuda_instalada();
    // The query has no ordering, so which user counts as first depends on the database.
    RecordSet us = executa_sql(QStringLiteral(" select tb_usuario_usuario from tb_usuario "),
                               QStringLiteral("QXModulo: 1"));
    if (us.eof()) return;
    const QString usuario = us.texto(0);
    RecordSet rs = executa_sql(
        QStringLiteral(
            "select tb_ccustog_nome, tb_parametro_nome, tb_parametro_tipo, tb_parametro_seq, "
            "tb_parametro_opcao, tb_parametro_ativo from tb_parametro where tb_ccustog_nome = '_parm' and "
            "tb_parametro_nome = ? and tb_parametro_tipo = 0 and tb_parametro_seq in (4,5,6,8,9,10,13,14,21) "
            "order by tb_parametro_seq"),
        QStringLiteral("Modulo 1 : Main select config "), {QStringLiteral("_configuracoes") + usuario});
    // Ordering by sequence puts 5 before 6: when 5 is "1" the default colour wins and 6 is
    // ignored; otherwise an empty 6 gives the default and any other value gets the "&H" prefix.
    bool cor_padrao = false;
    for (; !rs.eof(); rs.move_next()) {
        const int seq = static_cast<int>(rs.numero("tb_parametro_seq"));
        const QString op = rs.texto("tb_parametro_opcao");
        switch (seq) {
        case 4:
            g_sair_botao = op == QLatin1String("1");
            break;
        case 5:
            cor_padrao = op == QLatin1String("1");
            if (cor_padrao) g_cor_fundo = QString::fromLatin1(COR_FUNDO_PADRAO);
            break;
        case 6:
            if (!cor_padrao) g_cor_fundo = op.isEmpty() ? QString::fromLatin1(COR_FUNDO_PADRAO) : "&H" + op;
            break;
        case 8:
            // Kept to 100 characters at most.
            g_impressora = op.left(100);
            break;
        case 9:
            g_imp_qualidade = pedaco(op, 1, QStringLiteral("Média"));
            g_imp_windows = pedaco(op, 2, QStringLiteral("0"));
            g_margem_sup = pedaco(op, 3, QStringLiteral("50"));
            g_margem_esq = pedaco(op, 4, QStringLiteral("50"));
            break;
        case 10:
            g_altura_pagina = op;
            break;
        case 13:
            if (!op.isEmpty()) g_suporte = op;
            break;
        case 14:
            if (f_pasta_tem_ajuda(op)) sessao().pasta_ajuda = op;
            break;
        case 21:
            // Field 2 is not read here, so g_imp_windows keeps the value set by sequence 9 or the
            // default.
            g_imp_qualidade_nf = pedaco(op, 1, QStringLiteral("Média"));
            g_margem_sup_nf = pedaco(op, 3, QStringLiteral("50"));
            g_margem_esq_nf = pedaco(op, 4, QStringLiteral("50"));
            break;
        default:
            break;
        }
    }
}

ResultadoInicio inicia_sistema() {
    // 1. Instância única.
    if (outra_instancia_rodando()) {
        msg_caixa(QStringLiteral("O Sistema já está sendo excutado "), QStringLiteral("Quantara"),
                  Icone::Exclamacao);
        return ResultadoInicio::Encerrar;
    }
    // 2. Formato de data com ano de quatro dígitos.
    if (f_hoje().toString(g_formato_data).length() != 10) {
        msg_caixa(QStringLiteral("O formato de uma data deve conter 4 digitos no ano 'dd/mm/aaaa' \r"
                                 "Verifique no 'painel de controle' Configurações regionais opção DATA \r"));
        return ResultadoInicio::Encerrar;
    }
    // 3 e 4. Valores padrão e arquivo de início.
    define_padroes();
    const QString ini = le_arquivo_ini();
    if (!ini.isEmpty()) {
        msg_caixa(ini, QStringLiteral("Quantara"), Icone::Erro);
        return ResultadoInicio::Encerrar;
    }
    // 5. A base precisa existir (o PostgreSQL não tem arquivo: a linha guarda a conexão).
    if (f_dialeto() != Dialeto::Postgres && f_existe_arquivo(sessao().ender_nome_db).isEmpty()) {
        msg_caixa(QStringLiteral("O banco de dados da aplicação não foi encontrado ou não está ativo ! \r"
                                 "Entre em contato com o suporte do torvik .\r") +
                      QString::fromUtf8(CONTATO_SUPORTE),
                  QStringLiteral("Quantara"), Icone::Erro);
        return ResultadoInicio::Encerrar;
    }
    if (const QString vazia = f_base_vazia(); !vazia.isEmpty()) {
        msg_caixa(vazia, QStringLiteral("Quantara"), Icone::Erro);
        return ResultadoInicio::Encerrar;
    }
    // 6. Conexão.
    if (sessao().conectado != QLatin1String("sim")) abre_conexao();
    if (g_encerrando == QLatin1String("sim")) return ResultadoInicio::Encerrar;
    // 7 e 8. Modo de manutenção (a conexão falhou e já disse por quê).
    if (g_opcao_menu == QLatin1String("compactar-abrir")) return ResultadoInicio::JanelaSimples;
    // 9. Esquema em dia; uma falha já foi mostrada e não se chega ao login.
    if (!executa_atualizacao()) return ResultadoInicio::Encerrar;
    // 10 e 11. Configurações do primeiro usuário e cor da tela menu.
    carrega_configuracoes_iniciais();
    if (g_encerrando == QLatin1String("sim")) return ResultadoInicio::Encerrar;
    // Falls back when no stored setting gave a background colour.
    if (g_cor_fundo.isEmpty()) g_cor_fundo = QString::fromLatin1(COR_FUNDO_PADRAO);
    return ResultadoInicio::JanelaAcesso;
}

// encerrou must point to a caller-initialised bool that outlives the installed handler, which
// keeps the pointer. Returns true only when connected and no shutdown was requested meanwhile.
bool abre_base_terminal(bool* encerrou, Resposta resposta) {
    instala_dialogo(std::make_shared<DialogoTerminal>(resposta));
    instala_encerramento([encerrou](int) { *encerrou = true; });
    return abre_base_linha(terminal::erro()) && !*encerrou;
}
