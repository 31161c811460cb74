/*
 * Holds the table of command-line operations and implements one of them, creating a new database;
 * the other options dispatch to handlers from the collection, invoices and ledger modules.
 * criar_base sets the session paths, checks the target with recusa_caminho_base before touching
 * disk, creates an empty file only when nothing exists there, opens the connection, builds the
 * tables with cria_base and closes the connection. A failure after that file was created removes
 * it with its SQLite side files, while a file that existed before is never removed.
 */
#include "app/comandos.h"

#include "base/globais.h"
#include "schema/inicio.h"
#include "collection/baixa_linha.h"
#include "collection/remessa_linha.h"
#include "db/conexao.h"
#include "db/rotinas_sql.h"
#include "invoices/arquivo_notas_linha.h"
#include "ledger/extrato_linha.h"
#include "ledger/geracao_linha.h"
#include "schema/criacao.h"
#include "schema/ddl.h"
#include "base/terminal.h"

#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <sys/stat.h>

namespace {
using terminal::erro;
using terminal::saida;

// Apaga a base que esta execução criou, com os diários que o SQLite deixou.
void remove_base_criada(const QString& caminho) {
    // The empty suffix removes the database file itself; the others are the WAL, shared-memory and
    // rollback journal files SQLite can leave beside it.
    for (const char* sufixo : {"", "-wal", "-shm", "-journal"})
        QFile::remove(caminho + QLatin1String(sufixo));
}

const char* const USO_CRIAR_BASE = "Uso: quantara --criar-base [caminho]";

// Recusa de um caminho para a base nova, antes de tocar em qualquer coisa: "" quando serve.
// *novo diz se o arquivo ainda não existe (será criado por esta execução).
QString recusa_caminho_base(const QString& caminho, bool* novo) {
    *novo = false;
    struct stat st {};
    // lstat does not follow a symbolic link, so a failure means nothing exists at the path; it
    // counts as new only if its folder exists.
    if (::lstat(QFile::encodeName(caminho).constData(), &st) != 0) {
        if (!QFileInfo(QFileInfo(caminho).absolutePath()).isDir())
            return QStringLiteral("A pasta de ") + caminho + QStringLiteral(" não existe: nada foi feito.");
        *novo = true;
        return {};
    }
    // A link is followed with stat so the checks below see its target; a link to nothing is
    // refused.
    if (S_ISLNK(st.st_mode) && ::stat(QFile::encodeName(caminho).constData(), &st) != 0)
        return QStringLiteral("O caminho ") + caminho +
               QStringLiteral(" é um atalho para um arquivo que não existe: nada foi feito.");
    if (S_ISDIR(st.st_mode))
        return QStringLiteral("O caminho ") + caminho + QStringLiteral(" é uma pasta: nada foi feito.");
    if (!S_ISREG(st.st_mode))
        return QStringLiteral("O caminho ") + caminho +
               QStringLiteral(" não é um arquivo comum (dispositivo, fila ou soquete): nada foi feito.");
    // An empty regular file is accepted but not marked new, so it is not removed if creation
    // fails.
    if (st.st_size == 0) return {};
    QFile f(caminho);
    // A file that cannot be opened or is shorter than 16 bytes yields a header that does not
    // match, giving the not-a-database refusal.
    const QByteArray cabecalho = f.open(QIODevice::ReadOnly) ? f.read(16) : QByteArray();
    if (cabecalho == QByteArray("SQLite format 3\0", 16))
        return QStringLiteral("A base ") + caminho + QStringLiteral(" já existe: nada foi feito.");
    return QStringLiteral("O arquivo ") + caminho +
           QStringLiteral(" já existe e não é uma base de dados: nada foi feito.");
}

// Instalação: cria a base no caminho dado, ou no local do arquivo de início.
int criar_base(const QStringList& argumentos) {
    // Accepts no argument or one non-blank path not starting with '-'; anything else prints the
    // usage and exits with 2, while every other failure exits with 1.
    if (argumentos.size() > 1 || (argumentos.size() == 1 && (argumentos[0].trimmed().isEmpty() ||
                                                             argumentos[0].startsWith(QLatin1Char('-'))))) {
        erro() << USO_CRIAR_BASE << Qt::endl;
        return 2;
    }
    // Session file names default to the program folder; without an argument the ini file is read
    // and its error aborts, with one the path replaces ender_nome_db.
    sessao().nome_mdb = QStringLiteral("quantra.mdb");
    sessao().arquivo_ini = sessao().pasta_programa + QStringLiteral("quantra.ini");
    sessao().ender_nome_db = sessao().pasta_programa + sessao().nome_mdb;
    if (argumentos.isEmpty()) {
        if (const QString ini = le_arquivo_ini(); !ini.isEmpty()) {
            erro() << ini << Qt::endl;
            return 1;
        }
    } else {
        // An explicit path sets base to "access" and is made absolute, so the later steps do not
        // depend on the working directory.
        sessao().base = QStringLiteral("access");
        sessao().ender_nome_db = QFileInfo(argumentos[0]).absoluteFilePath();
    }
    // Só o arquivo criado por esta execução é apagado numa falha.
    bool criado = false;
    // Only the Access dialect gets the path checks and file creation; other dialects skip them and
    // are refused instead if tb_parametro already exists.
    if (f_dialeto() == Dialeto::Access) {
        bool novo = false;
        if (const QString recusa = recusa_caminho_base(sessao().ender_nome_db, &novo); !recusa.isEmpty()) {
            erro() << recusa << Qt::endl;
            return 1;
        }
        if (novo) {
            QFile f(sessao().ender_nome_db);
            // NewOnly makes the open fail if a file appeared after the check, so an existing file
            // is never truncated.
            if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
                erro() << "Não foi possível criar " << sessao().ender_nome_db << ": " << f.errorString()
                       << Qt::endl;
                return 1;
            }
            f.close();
            criado = true;
        }
    }
    abre_conexao();
    // A failed connection leaves conectado other than "sim"; a file made by this run is removed.
    if (sessao().conectado != QLatin1String("sim")) {
        if (criado) remove_base_criada(sessao().ender_nome_db);
        return 1;
    }
    if (f_dialeto() != Dialeto::Access && f_existe_tabela(QStringLiteral("tb_parametro"))) {
        erro() << "A base de dados já tem as tabelas do sistema: nada foi feito." << Qt::endl;
        return 1;
    }
    const QString r = cria_base(false);
    // The connection is closed whatever cria_base returned, before the result is reported.
    fecha_conexao();
    if (!r.isEmpty()) {
        erro() << "Falha ao criar a base: " << r << Qt::endl;
        if (criado) remove_base_criada(sessao().ender_nome_db);
        return 1;
    }
    // Access reports the file path, other dialects the value of base.
    saida() << "Base criada em " << (f_dialeto() == Dialeto::Access ? sessao().ender_nome_db : sessao().base)
            << Qt::endl;
    return 0;
}
} // namespace

// Each entry pairs an option with its usage line, a description and the function that runs it;
// only --criar-base is implemented in this file.
QList<ComandoLinha> comandos_do_sistema() {
    return {
        ComandoLinha{
            QStringLiteral("--criar-base"), QStringLiteral("--criar-base [caminho]"),
            QStringLiteral("cria uma base nova com todas as tabelas (instalação); sem caminho, usa o "
                           "local do quantra.ini"),
            criar_base},
        ComandoLinha{
            QStringLiteral("--gerar"),
            QStringLiteral("--gerar MM/AAAA [--grupo NOME] [--conta CODIGO] [--empresa N] [--sim]"),
            QStringLiteral("gera os lançamentos automáticos do mês, como a tela \"Gerar Lançamentos\"; "
                           "perguntas valem \"Não\" sem --sim"),
            executa_gerar_linha},
        ComandoLinha{QStringLiteral("--arquivo-notas"),
                     QStringLiteral("--arquivo-notas MM/AAAA | DD/MM/AAAA DD/MM/AAAA [--empresa N]"),
                     QStringLiteral("grava o arquivo das notas fiscais emitidas, como a tela \"Gerar Arquivo "
                                    "de Notas Fiscais Emitidas\", e mostra o caminho"),
                     executa_arquivo_notas_linha},
        ComandoLinha{QStringLiteral("--baixa"), QStringLiteral("--baixa ARQUIVO [--empresa N] [--sim]"),
                     QStringLiteral("lê o arquivo de retorno do banco e dá a baixa dos lançamentos pagos, "
                                    "como a tela \"Baixa Automática\"; com --sim só mostra"),
                     executa_baixa_linha},
        ComandoLinha{
            QStringLiteral("--remessa"),
            QStringLiteral(
                "--remessa DD/MM/AAAA DD/MM/AAAA [--banco CODIGO] [--conta-cobranca N] [--empresa N] "
                "ARQUIVO"),
            QStringLiteral("grava o arquivo de remessa (CNAB 400 ou 240, o leiaute da conta de cobrança) dos "
                           "boletos impressos no período e "
                           "ainda não enviados ao banco, como a tela \"Remessa de Boletos\""),
            executa_remessa_linha},
        ComandoLinha{QStringLiteral("--extrato"),
                     QStringLiteral("--extrato ARQUIVO [--empresa N] [--aplica]"),
                     QStringLiteral("importa o extrato bancário (OFX ou CSV) e mostra a conciliação de cada "
                                    "transação, como a tela \"Conciliação bancária\"; com --aplica baixa as "
                                    "\"certo\""),
                     executa_extrato_linha}};
}
