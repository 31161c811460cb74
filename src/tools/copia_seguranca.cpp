/*
 * Makes and restores safety copies of the database in use, choosing the method by dialect: the
 * SQLite file is copied with the online backup API, and PostgreSQL is copied by running pg_dump
 * and pg_restore as child processes. Each new file is first written to a hidden provisional file
 * beside its destination (ArquivoParcial). It is then checked by reading it back (confere_sqlite
 * or confere_dump), and only after that renamed over the final name. Restoring first checks the
 * incoming copy, then closes the main connection (ConexaoFechada), refuses while another instance
 * uses the base, and keeps the current base under a dated "-substituida-" name before replacing
 * it. Scheduled-copy settings live in parameter rows of group _parm, and faz_copia_na_pasta writes
 * dated files that f_ultima_copia and poda_copias recognize through NOME_DATADO.
 */
#include "tools/copia_seguranca.h"

#include "base/arquivo_saida.h"
#include "base/globais.h"
#include "base/relogio.h"
#include "db/conexao.h"
#include "db/conexao_arquivo.h"
#include "base/configuracao.h"
#include "db/executa_sql.h"
#include "db/parametros.h"
#include "db/rotinas_sql.h"
#include "db/uso_base.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryFile>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <fcntl.h>
#include <sqlite3.h>
#include <csignal>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <unistd.h>

namespace {
// Reads the schema version from row seq 7 of _configuracoes; the SQLite check and the live
// PostgreSQL copy run it, and versao_do_dump matches the same four columns in the dump text.
const char* const SQL_VERSAO =
    "select tb_parametro_opcao from tb_parametro where tb_ccustog_nome = '_parm' and tb_parametro_nome = "
    "'_configuracoes' and tb_parametro_tipo = 0 and tb_parametro_seq = 7";
// Parameter name under group _parm that holds the copy settings; the seq of each row is a SeqCopia
// value.
const char* const GRUPO_CONFIG = "_copia_seguranca";
// Linhas da configuração da cópia (seq).
enum SeqCopia { PASTA = 1, DIAS = 2, MANTER = 3, ULTIMA = 4 };
// Name of an extra Qt database connection, separate from the main one, used for the exported
// snapshot and for counting other sessions.
const char* const CONEXAO_COPIA = "copia_seguranca";
// Matches files made by faz_copia_na_pasta: a fixed prefix, an eight-digit date, a six-digit time
// and .mdb or .dump. Capture 1 is the date-time that f_ultima_copia parses, and its text order is
// what poda_copias sorts on.
const QRegularExpression NOME_DATADO(QStringLiteral("^quantara-(\\d{8}-\\d{6})\\.(mdb|dump)$"));

// A table counted after each copy, with the description shown in the summary.
struct Tabela {
    const char* nome;
    const char* descricao;
};
// Counted in both dialects. A count that fails leaves c.linhas as constructed, and f_resumo_copia
// reports negative values as a missing table.
const Tabela PRINCIPAIS[] = {{"tb_cliente", "clientes"},         {"tb03_conta", "contas"},
                             {"tb06_lancamento", "lançamentos"}, {"tb08_boleto", "boletos"},
                             {"tb10_nota", "notas fiscais"},     {"tb_usuario", "usuários"}};

// Turns an errno into the message shown. ENOSPC gets the same short disk-full text that the SQLite
// and pg_dump paths use.
QString texto_errno(int e) {
    if (e == ENOSPC) return QStringLiteral("disco cheio");
    return QString::fromLocal8Bit(std::strerror(e));
}

// Arquivo provisório ao lado do destino: apagado no fim, a não ser que tenha ganho o nome final.
class ArquivoParcial {
  public:
    explicit ArquivoParcial(const QString& destino) {
        const QFileInfo fi(destino);
        // Leftovers of dead processes are cleared before a new file is made, so repeated crashes
        // do not pile up provisional files.
        apaga_abandonados(fi);
        for (int i = 0; i < 20 && caminho_.isEmpty(); ++i) {
            const QString c = fi.absolutePath() + "/." + fi.fileName() + ".parcial-" +
                              QString::number(QCoreApplication::applicationPid()) + "-" +
                              QString::number(QRandomGenerator::global()->generate(), 36);
            // O_EXCL makes creation fail on a name that already exists instead of sharing another
            // process's file, and mode 0600 keeps the file private until it is published.
            const int fd =
                ::open(QFile::encodeName(c).constData(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);
            if (fd >= 0) {
                ::close(fd);
                caminho_ = c;
            } else if (errno != EEXIST) {
                erro_ = texto_errno(errno);
                return;
            }
        }
    }
    // Unless publica renamed the file, removes it together with the SQLite side files (-journal,
    // -wal, -shm) that opening it as a database may have left.
    ~ArquivoParcial() {
        if (caminho_.isEmpty() || final_) return;
        QFile::remove(caminho_);
        QFile::remove(caminho_ + "-journal");
        QFile::remove(caminho_ + "-wal");
        QFile::remove(caminho_ + "-shm");
    }
    const QString& caminho() const { return caminho_; }
    const QString& erro() const { return erro_; }
    // Grava no disco e troca pelo destino (de uma vez: quem olha vê o antigo ou o novo inteiro).
    QString publica(const QString& destino) {
        // fsync comes first so that the data is on disk before the final name points to it; a
        // crash right after the rename could otherwise leave the name on incomplete contents.
        if (const QString e = sincroniza(caminho_); !e.isEmpty()) return e;
        // The provisional file is in the destination's own folder, so rename replaces destino in
        // one step on the same filesystem.
        if (::rename(QFile::encodeName(caminho_).constData(), QFile::encodeName(destino).constData()) != 0)
            return texto_errno(errno);
        // From here on the destructor leaves the file alone, because it is now the destination.
        final_ = true;
        // An fsync on the folder makes the new directory entry durable. Its error is ignored
        // because the file itself is already in place.
        sincroniza(QFileInfo(destino).absolutePath());
        return {};
    }
    // Opens read-only and fsyncs, which works for files and for folders. Returns the errno text,
    // or empty on success; errno is saved before close can change it.
    static QString sincroniza(const QString& caminho) {
        const int fd = ::open(QFile::encodeName(caminho).constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return texto_errno(errno);
        const int r = ::fsync(fd);
        const int e = errno;
        ::close(fd);
        return r == 0 ? QString() : texto_errno(e);
    }

  private:
    // Provisórios do mesmo destino deixados por um programa que morreu no meio.
    static void apaga_abandonados(const QFileInfo& fi) {
        // Captures the pid written into a provisional name. If that pid has no /proc entry, its
        // process is gone and the file is removed; files of running processes, this one included,
        // are kept.
        static const QRegularExpression pid(QStringLiteral("\\.parcial-(\\d+)-"));
        const QDir pasta(fi.absolutePath());
        // QDir::Hidden is needed because provisional names start with a dot.
        for (const QString& n : pasta.entryList({"." + fi.fileName() + ".parcial-*"},
                                                QDir::Files | QDir::Hidden | QDir::System)) {
            const auto m = pid.match(n);
            if (m.hasMatch() && !QFileInfo::exists("/proc/" + m.captured(1)))
                QFile::remove(pasta.filePath(n));
        }
    }

    // Empty when no name could be reserved.
    QString caminho_;
    // errno text of the failed creation.
    QString erro_;
    // Set by publica once the file owns the final name.
    bool final_ = false;
};

// --- SQLite -----------------------------------------------------------------------------------

struct Sqlite {
    // Owned handle. The destructor closes it even after a failed open, since sqlite3_open_v2 can
    // still hand back a handle.
    sqlite3* db = nullptr;
    ~Sqlite() {
        if (db) sqlite3_close_v2(db);
    }
    // Message for the last failure on db. Disk-full is detected on the primary code, the low byte
    // of the extended code; any other failure gives 'code - message'.
    QString erro() const {
        if (!db) return QStringLiteral("sem memória");
        const int c = sqlite3_extended_errcode(db);
        if ((c & 0xff) == SQLITE_FULL) return QStringLiteral("disco cheio");
        return QString::number(c) + " - " + QString::fromUtf8(sqlite3_errmsg(db));
    }
    // No caller passes a create flag, so the file must already exist. A lock held by someone else
    // is waited on for up to 5000 ms before the call reports busy.
    bool abre(const QString& caminho, int flags, QString& erro_) {
        if (sqlite3_open_v2(QFile::encodeName(caminho).constData(), &db, flags, nullptr) != SQLITE_OK) {
            erro_ = erro();
            return false;
        }
        sqlite3_busy_timeout(db, 5000);
        return true;
    }
    // Runs statements while ignoring any rows; false means erro_ has been filled.
    bool executa(const char* sql, QString& erro_) {
        if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
        erro_ = erro();
        return false;
    }
    // Primeira coluna da primeira linha; "" sem linha.
    bool valor(const QString& sql, QString& resultado, QString& erro_) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK) {
            erro_ = erro();
            return false;
        }
        const int rc = sqlite3_step(st);
        resultado.clear();
        // A NULL value and an absent row both leave resultado empty.
        if (rc == SQLITE_ROW && sqlite3_column_type(st, 0) != SQLITE_NULL)
            resultado = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        // SQLITE_DONE, meaning no row, counts as success. For any other code the message is read
        // before finalize.
        const bool ok = rc == SQLITE_ROW || rc == SQLITE_DONE;
        if (!ok) erro_ = erro();
        sqlite3_finalize(st);
        return ok;
    }
};

// Confere um arquivo SQLite: íntegro, com a versão do esquema deste programa; conta as tabelas
// principais. Põe o arquivo no diário comum (sem -wal), para que valha sozinho.
QString confere_sqlite(const QString& caminho, ResultadoCopia& r) {
    Sqlite s;
    QString erro;
    if (!s.abre(caminho, SQLITE_OPEN_READWRITE, erro))
        return "o arquivo não abre como base de dados: " + erro;
    QString v;
    // Switches the file to rollback-journal mode so the copy needs no -wal side file. This is also
    // the first real read, so a file that is not a database fails here.
    if (!s.valor(QStringLiteral("PRAGMA journal_mode=DELETE"), v, erro))
        return "o arquivo não é uma base de dados íntegra: " + erro;
    // A healthy file answers a single 'ok'; otherwise the first reported problem becomes part of
    // the message.
    if (!s.valor(QStringLiteral("PRAGMA integrity_check"), v, erro))
        return "o arquivo não é uma base de dados íntegra: " + erro;
    if (v != QLatin1String("ok")) return "o arquivo não é uma base de dados íntegra: " + v;
    // A missing row, non-numeric text and zero all give toInt() <= 0, and each of them rejects the
    // file.
    if (!s.valor(QString::fromLatin1(SQL_VERSAO), v, erro) || v.trimmed().toInt() <= 0)
        return QStringLiteral(
            "o arquivo não é uma base do QUANTARA (a versão do esquema não foi encontrada)");
    r.versao = v.trimmed().toInt();
    r.contagens.clear();
    // Counts are best effort: a table that cannot be counted keeps its initial linhas, and the
    // copy is still accepted.
    for (const auto& t : PRINCIPAIS) {
        ContagemTabela c{QString::fromLatin1(t.nome), QString::fromUtf8(t.descricao)};
        QString n;
        if (s.valor("select count(*) from " + c.tabela, n, erro)) c.linhas = n.toLongLong();
        r.contagens << c;
    }
    return {};
}

QString copia_sqlite(const QString& destino, ResultadoCopia& r) {
    // The source is the SQLite file named in the session.
    const QString origem = sessao().ender_nome_db;
    if (!QFileInfo(origem).isFile()) return "a base de dados " + origem + " não foi encontrada";
    ArquivoParcial parcial(destino);
    if (parcial.caminho().isEmpty())
        return "não foi possível criar o arquivo em " + QFileInfo(destino).absolutePath() + ": " +
               parcial.erro();
    {
        Sqlite fonte, copia;
        QString erro;
        if (!fonte.abre(origem, SQLITE_OPEN_READWRITE, erro)) return "a base não abriu: " + erro;
        // Opens the empty provisional file as the target; the backup fills it with the source's
        // pages.
        if (!copia.abre(parcial.caminho(), SQLITE_OPEN_READWRITE, erro)) return erro;
        sqlite3_backup* b = sqlite3_backup_init(copia.db, "main", fonte.db, "main");
        if (!b) return copia.erro();
        // Um passo só: a cópia inteira sai de uma leitura, o mesmo instante da base.
        int rc = SQLITE_OK;
        // Retries up to 100 times, 100 ms apart (about 10 s in all), while another connection
        // holds a lock. Each retry restarts the single whole-database step.
        for (int tentativa = 0; tentativa < 100; ++tentativa) {
            rc = sqlite3_backup_step(b, -1);
            if (rc != SQLITE_BUSY && rc != SQLITE_LOCKED) break;
            sqlite3_sleep(100);
        }
        // finish frees the backup object even after a failure. Leaving the block closes both
        // handles before confere_sqlite reopens the file.
        sqlite3_backup_finish(b);
        if (rc != SQLITE_DONE) {
            const QString e = copia.erro();
            return (rc & 0xff) == SQLITE_FULL ? QStringLiteral("disco cheio") : e;
        }
    }
    if (const QString e = confere_sqlite(parcial.caminho(), r); !e.isEmpty())
        return "a cópia não confere: " + e;
    // The size is taken before publishing, because after the rename the provisional path no longer
    // exists.
    r.tamanho = QFileInfo(parcial.caminho()).size();
    if (const QString e = parcial.publica(destino); !e.isEmpty()) return e;
    return {};
}

// --- PostgreSQL --------------------------------------------------------------------------------

struct Saida {
    // codigo stays -1 when the program did not start or did not exit normally; texto holds stdout
    // only when it was kept; erro is empty on success.
    int codigo = -1;
    QByteArray texto;
    QString erro;
};

// Roda um programa do cliente PostgreSQL, sem entrada e com a senha num arquivo de senhas
// provisório (nunca na linha de comando).
Saida roda_pg(const QString& programa, const QStringList& argumentos, const QString& senha,
              bool guarda_saida = false) {
    Saida s;
    QProcessEnvironment amb = QProcessEnvironment::systemEnvironment();
    // PGPASSWORD is dropped so an inherited value cannot take precedence over, or be passed next
    // to, the password given through PGPASSFILE.
    amb.remove(QStringLiteral("PGPASSWORD"));
    // The temporary file is removed when senhas goes out of scope, which happens after the child
    // has finished.
    QTemporaryFile senhas(QDir::tempPath() + "/quantara-pg-XXXXXX");
    if (!senha.isEmpty()) {
        if (!senhas.open()) {
            s.erro = "não foi possível criar o arquivo de senha provisório: " + senhas.errorString();
            return s;
        }
        // Owner-only permissions are needed because libpq ignores a password file that group or
        // others can read.
        senhas.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        senhas.write((f_linha_arquivo_senha(senha) + "\n").toUtf8());
        senhas.flush();
        amb.insert(QStringLiteral("PGPASSFILE"), senhas.fileName());
    }
    QProcess p;
    p.setProcessEnvironment(amb);
    // Morto o programa, o cliente do PostgreSQL morre junto (não fica copiando para ninguém).
    // Se o programa morreu entre o fork e o prctl, o filho já tem outro pai: sai em vez de copiar.
    const pid_t pai = ::getpid();
    // The lambda runs in the child between fork and exec and uses only prctl, getppid and _exit.
    p.setChildProcessModifier([pai] {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != pai) ::_exit(127);
    });
    // Without guarda_saida, stdout goes to the null device so a large output cannot fill an unread
    // pipe and block the child.
    if (!guarda_saida) p.setStandardOutputFile(QProcess::nullDevice());
    p.start(programa, argumentos);
    if (!p.waitForStarted(30000)) {
        s.erro = programa + " não pôde ser executado (o pacote postgresql-client está instalado?)";
        return s;
    }
    // Closing stdin gives the child end-of-file at once, so a program that asks for input does not
    // wait forever.
    p.closeWriteChannel();
    QByteArray saida;
    // Waits in 1 s slices with no overall limit, draining stdout on each pass so the pipe never
    // fills while output is being kept.
    while (!p.waitForFinished(1000))
        if (guarda_saida) saida += p.readAllStandardOutput();
    if (guarda_saida) saida += p.readAllStandardOutput();
    s.texto = saida;
    // A crash or a kill counts as -1, so it is treated as an error just like a non-zero exit.
    s.codigo = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    if (s.codigo != 0) {
        // stderr is read only on failure. When it is empty, the message falls back to the exit
        // code, and f_mascara_senha is applied before the text is returned.
        QString e = QString::fromLocal8Bit(p.readAllStandardError()).trimmed();
        if (e.isEmpty()) e = programa + " terminou com o código " + QString::number(s.codigo);
        s.erro = f_mascara_senha(e);
    }
    return s;
}

// Lê o contador de atualização da tabela de parâmetros da cópia (texto COPY do pg_restore).
int versao_do_dump(const QString& arquivo, const QString& senha, QString& erro) {
    // With '-f -', pg_restore writes the tb_parametro data to stdout as a COPY block, which is
    // then read here.
    const Saida s = roda_pg(QStringLiteral("pg_restore"),
                            {QStringLiteral("--data-only"), QStringLiteral("--table=tb_parametro"),
                             QStringLiteral("-f"), QStringLiteral("-"), arquivo},
                            senha, true);
    if (!s.erro.isEmpty()) {
        erro = s.erro;
        return 0;
    }
    QStringList colunas;
    bool dados = false;
    for (const QByteArray& bruta : s.texto.split('\n')) {
        const QString linha = QString::fromUtf8(bruta);
        if (!dados) {
            // The COPY header lists the column names. Their positions are used to pick each
            // tab-separated field, so a different column order still works.
            static const QRegularExpression copy(
                QStringLiteral("^COPY \\S*tb_parametro \\(([^)]*)\\) FROM stdin;"));
            const auto m = copy.match(linha);
            if (!m.hasMatch()) continue;
            colunas = m.captured(1).split(QStringLiteral(", "));
            dados = true;
            continue;
        }
        // '\.' ends the COPY data; if no row matched, the result is 0.
        if (linha == QLatin1String("\\.")) break;
        const QStringList v = linha.split('\t');
        // A column missing from the header gives index -1, and value() then returns an empty
        // string, so that row cannot match.
        const auto campo = [&](const char* nome) {
            return v.value(colunas.indexOf(QString::fromLatin1(nome)));
        };
        // Numeric columns are compared as numbers, so both '7' and '7.0' equal 7.
        if (campo("tb_ccustog_nome") == QLatin1String("_parm") &&
            campo("tb_parametro_nome") == QLatin1String("_configuracoes") &&
            campo("tb_parametro_tipo").toDouble() == 0 && campo("tb_parametro_seq").toDouble() == 7)
            return campo("tb_parametro_opcao").trimmed().toInt();
    }
    return 0;
}

// Confere um arquivo do pg_dump: lido inteiro sem erro e com a versão do esquema.
QString confere_dump(const QString& arquivo, const QString& senha, int& versao) {
    const Saida lista =
        roda_pg(QStringLiteral("pg_restore"), {QStringLiteral("--list"), arquivo}, senha, true);
    if (!lista.erro.isEmpty()) return "o arquivo não é uma cópia do PostgreSQL legível: " + lista.erro;
    // --list prints the table of contents. A dump with no table data or no tb_parametro entry is
    // rejected before the slower full read.
    if (!lista.texto.contains(" TABLE DATA ") || !lista.texto.contains(" tb_parametro "))
        return QStringLiteral("o arquivo não é uma cópia de uma base do QUANTARA");
    // Lido até o fim: um arquivo cortado ou estragado aparece aqui, não no meio da restauração.
    const Saida tudo =
        roda_pg(QStringLiteral("pg_restore"), {QStringLiteral("-f"), QProcess::nullDevice(), arquivo}, senha);
    if (!tudo.erro.isEmpty()) return "o arquivo está danificado: " + tudo.erro;
    QString erro;
    // A third pass reads the version. A file that lists and reads cleanly but holds no matching
    // row is still rejected below.
    versao = versao_do_dump(arquivo, senha, erro);
    if (!erro.isEmpty()) return "o arquivo está danificado: " + erro;
    if (versao <= 0)
        return QStringLiteral(
            "o arquivo não é uma base do QUANTARA (a versão do esquema não foi encontrada)");
    return {};
}

QString copia_postgres(const QString& destino, ResultadoCopia& r) {
    const ConexaoPg pg = f_conexao_pg(sessao().ender_nome_db);
    const QString nome = QString::fromLatin1(CONEXAO_COPIA);
    QString erro = f_abre_conexao_nomeada(nome);
    // Fecha removes the named connection on every return path, including an early error before it
    // opened.
    struct Fecha {
        QString n;
        ~Fecha() { remove_conexao(n); }
    } fecha{nome};
    if (!erro.isEmpty()) return "a base não abriu: " + erro;
    // database(nome, false) takes the connection that is already open without opening it again.
    QSqlQuery q(QSqlDatabase::database(nome, false));
    // O pg_dump lê o instantâneo desta transação: as contagens são as da cópia.
    if (!q.exec(QStringLiteral("begin transaction isolation level repeatable read, read only")) ||
        !q.exec(QStringLiteral("select pg_export_snapshot()")) || !q.next())
        return f_texto_erro(q.lastError());
    // The exported snapshot stays usable only while this transaction is open, so the transaction
    // lasts until after pg_dump and the counts.
    const QString instantaneo = q.value(0).toString();
    ArquivoParcial parcial(destino);
    if (parcial.caminho().isEmpty())
        return "não foi possível criar o arquivo em " + QFileInfo(destino).absolutePath() + ": " +
               parcial.erro();
    // -Fc writes the custom format that pg_restore reads, -w forbids a password prompt, and
    // --snapshot makes pg_dump see exactly the data the counts below see.
    const Saida s = roda_pg(QStringLiteral("pg_dump"),
                            {QStringLiteral("-Fc"), QStringLiteral("-w"), "--snapshot=" + instantaneo,
                             QStringLiteral("-f"), parcial.caminho(), QStringLiteral("-d"), pg.conninfo},
                            pg.senha);
    if (!s.erro.isEmpty()) {
        const QString e = s.erro;
        // Disk-full is recognized in pg_dump's text and flagged at the start of the message.
        return e.contains(QLatin1String("No space left")) ? "disco cheio: " + e : e;
    }
    // The version is read inside the same snapshot; if this fails, r.versao keeps its previous
    // value.
    if (q.exec(QString::fromLatin1(SQL_VERSAO)) && q.next())
        r.versao = q.value(0).toString().trimmed().toInt();
    r.contagens.clear();
    for (const auto& t : PRINCIPAIS) {
        ContagemTabela c{QString::fromLatin1(t.nome), QString::fromUtf8(t.descricao)};
        QSqlQuery n(QSqlDatabase::database(nome, false));
        // information_schema is checked first because a failing select would abort the transaction
        // and make every later count fail.
        if (n.exec(QStringLiteral("select count(*) from information_schema.tables where table_name = '") +
                   c.tabela + "'") &&
            n.next() && n.value(0).toInt() > 0 && n.exec("select count(*) from " + c.tabela) && n.next())
            c.linhas = n.value(0).toLongLong();
        r.contagens << c;
    }
    // Ends the read-only transaction, which releases the snapshot.
    q.exec(QStringLiteral("commit"));
    int versao = 0;
    // The dump is read back in full. The version found here goes into a local and is dropped;
    // r.versao keeps the live value.
    if (const QString e = confere_dump(parcial.caminho(), pg.senha, versao); !e.isEmpty())
        return "a cópia não confere: " + e;
    r.tamanho = QFileInfo(parcial.caminho()).size();
    if (const QString e = parcial.publica(destino); !e.isEmpty()) return e;
    return {};
}

// The same pattern as the date-time in NOME_DATADO, so sorting the names as text sorts them by
// time.
QString texto_data_nome(const QDateTime& dh) {
    return dh.toString(QStringLiteral("yyyyMMdd-HHmmss"));
}

// Caminho datado que ainda não existe ("-2", "-3"… quando a mesma data já foi usada).
QString nome_datado_livre(const QString& inicio, const QString& extensao) {
    // If '<início><ext>' exists, it tries '<início>-2<ext>', then '-3', and so on until a free
    // name is found.
    QString c = inicio + extensao;
    for (int i = 2; QFileInfo::exists(c); ++i)
        c = inicio + "-" + QString::number(i) + extensao;
    return c;
}

// The same device and inode means the same file, even through hard links or a different path. Any
// stat failure, such as a path that does not exist yet, answers false.
bool mesmo_arquivo(const QString& a, const QString& b) {
    struct stat sa {
    }, sb{};
    if (::stat(QFile::encodeName(a).constData(), &sa) != 0 ||
        ::stat(QFile::encodeName(b).constData(), &sb) != 0)
        return false;
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

// Caminho absoluto com a pasta resolvida (ligações simbólicas inclusive), exista ou não o arquivo.
QString caminho_real(const QString& caminho) {
    // An existing file is resolved entirely. For a missing file only its folder is resolved, and
    // if the folder is also missing the unresolved absolute path is used.
    const QFileInfo fi(caminho);
    if (fi.exists()) return fi.canonicalFilePath();
    const QString pasta = QFileInfo(fi.absolutePath()).canonicalFilePath();
    return (pasta.isEmpty() ? fi.absolutePath() : pasta) + "/" + fi.fileName();
}

// Fecha a conexão principal enquanto vive e a reabre no fim, quando estava aberta.
struct ConexaoFechada {
    // Decided at construction, and the destructor reopens only what was open. The restore
    // functions create this object after their checks, so a rejected copy never closes the
    // connection.
    bool estava = sessao().conectado == QLatin1String("sim");
    ConexaoFechada() {
        if (estava) fecha_conexao();
    }
    ~ConexaoFechada() {
        if (estava) abre_conexao();
    }
};

ResultadoRestauracao restaura_sqlite(const QString& arquivo) {
    ResultadoRestauracao r;
    const QString base = QFileInfo(sessao().ender_nome_db).absoluteFilePath();
    // Sem base (apagada): a cópia entra no lugar dela, sem cópia datada.
    const bool existe = QFileInfo::exists(base);
    // A folder or device with the base's name is refused before anything is created beside it.
    if (existe && !QFileInfo(base).isFile()) {
        r.erro = base + " não é um arquivo comum";
        return r;
    }
    // A cópia vem para o lado da base e é conferida lá, antes de tocar na base.
    ArquivoParcial parcial(base);
    if (parcial.caminho().isEmpty()) {
        r.erro = "não foi possível criar o arquivo provisório ao lado da base: " + parcial.erro();
        return r;
    }
    // QFile::copy does not overwrite an existing file, so the empty placeholder left by
    // ArquivoParcial is removed first.
    QFile::remove(parcial.caminho());
    if (!QFile::copy(arquivo, parcial.caminho())) {
        r.erro = "não foi possível copiar o arquivo para a pasta da base";
        return r;
    }
    // The incoming base gets the current base's permissions, or owner read/write when there is no
    // current base.
    QFile(parcial.caminho())
        .setPermissions(existe ? QFileInfo(base).permissions()
                               : QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    ResultadoCopia conferida;
    // Checked in its final folder. confere_sqlite also switches it to rollback-journal mode and
    // reads its version.
    if (const QString e = confere_sqlite(parcial.caminho(), conferida); !e.isEmpty()) {
        r.erro = e;
        return r;
    }
    r.versao = conferida.versao;
    // The connection closes before the lock is taken. At return, objects are destroyed in reverse
    // order, so trava goes first and then the connection reopens.
    ConexaoFechada conexao;
    TravaUsoBase trava;
    // With no current base there is nothing to keep or lock, and the checked copy is published
    // under the base's name.
    if (!existe) {
        if (const QString e = parcial.publica(base); !e.isEmpty()) r.erro = "a base não foi gravada: " + e;
        return r;
    }
    // If the lock cannot be taken, the restore is refused and the current base stays untouched.
    if (!trava.toma(base, true)) {
        r.erro = QStringLiteral("a base está aberta em outra cópia do programa; feche-a e tente de novo");
        return r;
    }
    // O que ainda está no diário vai para o arquivo da base, para que a cópia datada seja completa.
    {
        // Errors while opening or checkpointing are ignored. A -wal that remains is moved next to
        // the kept copy below.
        Sqlite viva;
        QString erro, v;
        if (viva.abre(base, SQLITE_OPEN_READWRITE, erro))
            viva.valor(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"), v, erro);
    }
    const QFileInfo fi(base);
    // A base /d/x.mdb becomes /d/x-substituida-<yyyyMMdd-HHmmss>.mdb, with -2, -3 and so on
    // inserted before the suffix when the name is taken.
    r.anterior = nome_datado_livre(fi.absolutePath() + "/" + fi.completeBaseName() + "-substituida-" +
                                       texto_data_nome(f_agora()),
                                   fi.suffix().isEmpty() ? QString() : "." + fi.suffix());
    const QByteArray b = QFile::encodeName(base), a = QFile::encodeName(r.anterior);
    // A hard link keeps the current file under the new name without copying data. When linking
    // fails, a full copy is made instead.
    if (::link(b.constData(), a.constData()) != 0 && !QFile::copy(base, r.anterior)) {
        r.erro = "não foi possível guardar a base atual em " + r.anterior;
        r.anterior.clear();
        return r;
    }
    // Best-effort fsync of the kept copy; its result is not checked.
    ArquivoParcial::sincroniza(r.anterior);
    // Um diário que sobrou é da base antiga: vai junto da cópia datada, nunca para a nova.
    if (QFile::exists(base + "-wal")) QFile::rename(base + "-wal", r.anterior + "-wal");
    // -shm is only a shared index for the -wal, so it is removed rather than kept.
    QFile::remove(base + "-shm");
    // Replaces the base in one step. The old data stays reachable under r.anterior through the
    // link or the copy.
    if (const QString e = parcial.publica(base); !e.isEmpty()) {
        r.erro = "a base não foi trocada: " + e;
        return r;
    }
    return r;
}

ResultadoRestauracao restaura_postgres(const QString& arquivo) {
    ResultadoRestauracao r;
    const ConexaoPg pg = f_conexao_pg(sessao().ender_nome_db);
    // The dump is checked before anything changes, and r.versao receives the version found in it.
    if (const QString e = confere_dump(arquivo, pg.senha, r.versao); !e.isEmpty()) {
        r.erro = e;
        return r;
    }
    ConexaoFechada conexao;
    {
        const QString nome = QString::fromLatin1(CONEXAO_COPIA);
        const QString erro = f_abre_conexao_nomeada(nome);
        int outras = 0;
        if (erro.isEmpty()) {
            // A sessão de um programa que acabou de fechar some do servidor um instante depois:
            // conta de novo por até 3 s antes de recusar.
            QSqlQuery q(QSqlDatabase::database(nome, false));
            // Counts the client sessions on this database other than this one. Each try resets
            // outras, so after the loop it holds the last count.
            for (int tentativa = 0; tentativa < 30; ++tentativa) {
                if (tentativa > 0) f_pausa(100);
                outras = 0;
                if (q.exec(QStringLiteral(
                        "select count(*) from pg_stat_activity where datname = current_database() "
                        "and pid <> pg_backend_pid() and backend_type = 'client backend'")) &&
                    q.next())
                    outras = q.value(0).toInt();
                if (outras == 0) break;
            }
        }
        // The checking connection is removed before the later steps, so from here only the child
        // programs connect.
        remove_conexao(nome);
        if (!erro.isEmpty()) {
            r.erro = "a base não abriu: " + erro;
            return r;
        }
        if (outras > 0) {
            r.erro = "a base está aberta em outra cópia do programa (" + QString::number(outras) +
                     " conexão(ões)); feche-as e tente de novo";
            return r;
        }
    }
    const QFileInfo fi(arquivo);
    // The current base is saved beside the incoming file and named after dbname:
    // '<banco>-substituida-<date-time>.dump'.
    r.anterior =
        nome_datado_livre(fi.absolutePath() + "/" + pg.banco + "-substituida-" + texto_data_nome(f_agora()),
                          QStringLiteral(".dump"));
    ResultadoCopia anterior;
    // copia_postgres checks its own dump as well. If the current base cannot be saved, nothing is
    // restored.
    if (const QString e = copia_postgres(r.anterior, anterior); !e.isEmpty()) {
        r.erro = "não foi possível guardar a base atual em " + r.anterior + ": " + e;
        r.anterior.clear();
        return r;
    }
    // Uma transação só: qualquer erro desfaz tudo e a base fica como estava.
    const Saida s = roda_pg(QStringLiteral("pg_restore"),
                            {QStringLiteral("--clean"), QStringLiteral("--if-exists"),
                             QStringLiteral("--no-owner"), QStringLiteral("--no-privileges"),
                             QStringLiteral("--single-transaction"), QStringLiteral("--exit-on-error"),
                             QStringLiteral("-w"), QStringLiteral("-d"), pg.conninfo, arquivo},
                            pg.senha);
    // --clean and --if-exists drop existing objects first, and --exit-on-error stops at the first
    // error. On failure, r.anterior still names the saved copy of the current base.
    if (!s.erro.isEmpty()) r.erro = "a restauração falhou e a base ficou como estava: " + s.erro;
    return r;
}
} // namespace

// An empty answer means the destination is accepted. For the file dialect, the destination may not
// be the open base itself, compared by device and inode.
QString f_destino_copia_recusado(const QString& destino) {
    if (destino.trimmed().isEmpty()) return QStringLiteral("Informe o arquivo da cópia.");
    if (f_dialeto() == Dialeto::Access && mesmo_arquivo(destino, sessao().ender_nome_db))
        return destino + " é a própria base em uso.";
    // O resto é o que vale para todo arquivo gerado (arquivos do programa, pastas, dispositivos).
    return f_recusa_saida(destino);
}

// r.arquivo is set to the absolute destination before the copy so the summary can show it; every
// error is prefixed once, here.
ResultadoCopia faz_copia_seguranca(const QString& destino) {
    ResultadoCopia r;
    if (const QString e = f_destino_copia_recusado(destino); !e.isEmpty()) {
        r.erro = e;
        return r;
    }
    r.arquivo = QFileInfo(destino).absoluteFilePath();
    QString e;
    switch (f_dialeto()) {
    case Dialeto::Access:
        e = copia_sqlite(r.arquivo, r);
        break;
    case Dialeto::Postgres:
        e = copia_postgres(r.arquivo, r);
        break;
    case Dialeto::Oracle:
        e = QStringLiteral("a cópia de segurança de uma base Oracle é feita pelas ferramentas do Oracle");
        break;
    }
    if (!e.isEmpty()) r.erro = "Cópia de segurança não feita: " + e;
    return r;
}

// The checks run in order and stop at the first failure. For the file dialect, the inode test and
// the resolved-path test are both used, and the second one still works when stat fails.
ResultadoRestauracao restaura_copia_seguranca(const QString& arquivo) {
    ResultadoRestauracao r;
    const QFileInfo fi(arquivo);
    if (arquivo.trimmed().isEmpty())
        r.erro = QStringLiteral("informe o arquivo da cópia");
    else if (!fi.exists())
        r.erro = arquivo + " não existe";
    else if (!fi.isFile())
        r.erro = arquivo + " não é um arquivo comum";
    else if (f_dialeto() == Dialeto::Access &&
             (mesmo_arquivo(arquivo, sessao().ender_nome_db) ||
              caminho_real(arquivo) == caminho_real(sessao().ender_nome_db)))
        r.erro = arquivo + " é a própria base em uso";
    if (r.erro.isEmpty()) {
        switch (f_dialeto()) {
        case Dialeto::Access:
            // r is replaced by the dialect's result, so any erro comes only from that function.
            r = restaura_sqlite(fi.absoluteFilePath());
            break;
        case Dialeto::Postgres:
            r = restaura_postgres(fi.absoluteFilePath());
            break;
        case Dialeto::Oracle:
            r.erro = QStringLiteral("a restauração de uma base Oracle é feita pelas ferramentas do Oracle");
            break;
        }
    }
    // 'x não existe' becomes 'Restauração recusada: x não existe. A base não foi alterada.'; a
    // trailing period is dropped first to avoid a doubled period.
    if (!r.erro.isEmpty()) {
        if (r.erro.endsWith('.')) r.erro.chop(1);
        r.erro = "Restauração recusada: " + r.erro + ". A base não foi alterada.";
    }
    return r;
}

// Report lines: the path, the size, then one line per counted table, with numbers grouped in
// Brazilian Portuguese style.
QStringList f_resumo_copia(const ResultadoCopia& r) {
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    QStringList l;
    l << "Cópia de segurança gravada em " + r.arquivo;
    l << "Tamanho: " + br.toString(r.tamanho) + " bytes";
    for (const auto& c : r.contagens)
        l << "  " + c.descricao + " (" + c.tabela + "): " +
                 (c.linhas < 0 ? QStringLiteral("tabela ausente") : br.toString(c.linhas) + " linha(s)");
    return l;
}

// Values that are missing or out of range keep ConfigCopia's defaults: dias must be 0 or more and
// manter at least 1. An empty folder becomes 'copias/' under the program folder, and a final '/'
// is always ensured.
ConfigCopia le_config_copia() {
    ConfigCopia c;
    const QString grupo = QStringLiteral("_parm"), nome = QString::fromLatin1(GRUPO_CONFIG);
    c.pasta = um_parm_rec(0, PASTA, {}, grupo, nome).trimmed();
    if (c.pasta.isEmpty()) c.pasta = sessao().pasta_programa + QStringLiteral("copias/");
    if (!c.pasta.endsWith('/')) c.pasta += '/';
    bool ok = false;
    int n = um_parm_rec(0, DIAS, {}, grupo, nome).toInt(&ok);
    if (ok && n >= 0) c.dias = n;
    n = um_parm_rec(0, MANTER, {}, grupo, nome).toInt(&ok);
    if (ok && n >= 1) c.manter = n;
    return c;
}

void grava_config_copia(const ConfigCopia& c) {
    const QString grupo = QStringLiteral("_parm"), nome = QString::fromLatin1(GRUPO_CONFIG);
    QString pasta = c.pasta.trimmed();
    // An empty folder is stored empty, so le_config_copia falls back to the default folder.
    if (!pasta.isEmpty() && !pasta.endsWith('/')) pasta += '/';
    um_parm_set(0, PASTA, grupo, nome, pasta);
    um_parm_set(0, DIAS, grupo, nome, QString::number(c.dias));
    um_parm_set(0, MANTER, grupo, nome, QString::number(c.manter));
}

// Returns the later of the stored time of the last copy and the newest dated file name in the
// folder. If the stored value is not a valid date-time, the files alone decide.
QDateTime f_ultima_copia(const ConfigCopia& c) {
    QDateTime ultima = f_le_data_hora(
        um_parm_rec(0, ULTIMA, {}, QStringLiteral("_parm"), QString::fromLatin1(GRUPO_CONFIG)));
    for (const QString& n : QDir(c.pasta).entryList(QDir::Files)) {
        const auto m = NOME_DATADO.match(n);
        if (!m.hasMatch()) continue;
        const QDateTime dh = QDateTime::fromString(m.captured(1), QStringLiteral("yyyyMMdd-HHmmss"));
        if (dh.isValid() && (!ultima.isValid() || dh > ultima)) ultima = dh;
    }
    return ultima;
}

// dias of 0 or less turns scheduled copies off, and with no known copy one is due. With the last
// copy at day D 10:00 and dias 1, a copy is due from D+1 10:00 on.
bool f_copia_vencida(const ConfigCopia& c, const QDateTime& agora) {
    if (c.dias <= 0) return false;
    const QDateTime ultima = f_ultima_copia(c);
    return !ultima.isValid() || ultima.addDays(c.dias) <= agora;
}

ResultadoCopia faz_copia_na_pasta(const ConfigCopia& c) {
    ResultadoCopia r;
    if (!QDir().mkpath(c.pasta)) {
        r.erro = "Cópia de segurança não feita: a pasta " + c.pasta + " não pôde ser criada.";
        return r;
    }
    const QDateTime agora = f_agora();
    // The name uses the same date-time format as NOME_DATADO, so f_ultima_copia and poda_copias
    // recognize the file.
    const QString nome =
        c.pasta + "quantara-" + texto_data_nome(agora) +
        (f_dialeto() == Dialeto::Postgres ? QStringLiteral(".dump") : QStringLiteral(".mdb"));
    // The copy goes through a provisional file, so a failed copy leaves no dated file that could
    // be taken for the last one.
    r = faz_copia_seguranca(nome);
    if (!r.erro.isEmpty()) return r;
    // The time is recorded and old copies are pruned only after a successful copy.
    um_parm_set(0, ULTIMA, QStringLiteral("_parm"), QString::fromLatin1(GRUPO_CONFIG),
                f_formata_data_hora(agora));
    poda_copias(c.pasta, c.manter);
    return r;
}

// Keeps the newest manter files (at least 1) among those matching NOME_DATADO and deletes the
// rest; files that do not match are never touched. Returns only the names actually removed.
QStringList poda_copias(const QString& pasta, int manter) {
    QStringList datadas;
    for (const QString& n : QDir(pasta).entryList(QDir::Files))
        if (NOME_DATADO.match(n).hasMatch()) datadas << n;
    // O nome leva a data: a ordem dos nomes é a ordem das cópias.
    std::sort(datadas.begin(), datadas.end(), std::greater<>());
    QStringList apagadas;
    // With 5 dated files and manter 2, indices 2, 3 and 4 of the descending list (the three
    // oldest) are removed.
    for (int i = std::max(manter, 1); i < datadas.size(); ++i)
        if (QFile::remove(QDir(pasta).filePath(datadas[i]))) apagadas << datadas[i];
    return apagadas;
}

// Splits the stored text on ';' and whitespace into key=value pieces and lowercases each key.
// Pieces without '=' are skipped. password is kept out of conninfo so it reaches the child only
// through the password file, dbname is also remembered, and connect_timeout is added when absent.
ConexaoPg f_conexao_pg(const QString& local) {
    ConexaoPg c;
    // libpq quoting: backslash and single quote are escaped and the value is wrapped in single
    // quotes, so a'b becomes 'a\'b'.
    const auto cita = [](QString v) {
        v.replace('\\', QStringLiteral("\\\\"));
        v.replace('\'', QStringLiteral("\\'"));
        return "'" + v + "'";
    };
    QStringList partes;
    bool tempo = false;
    for (const QString& p : local.split(QRegularExpression(QStringLiteral("[;\\s]+")), Qt::SkipEmptyParts)) {
        const int i = p.indexOf('=');
        if (i < 0) continue;
        const QString chave = p.left(i).trimmed().toLower();
        const QString valor = p.mid(i + 1).trimmed();
        if (chave == QLatin1String("password")) {
            c.senha = valor;
            continue;
        }
        if (chave == QLatin1String("dbname")) c.banco = valor;
        if (chave == QLatin1String("connect_timeout")) tempo = true;
        partes << chave + "=" + cita(valor);
    }
    if (!tempo) partes << "connect_timeout=" + QString::number(JANELA_CONEXAO_S);
    c.conninfo = partes.join(' ');
    return c;
}

// Builds one password-file line matching any host, port, database and user. Backslash and colon
// are escaped because colon separates the fields, so a:b becomes *:*:*:*:a\:b.
QString f_linha_arquivo_senha(const QString& senha) {
    QString s = senha;
    s.replace('\\', QStringLiteral("\\\\"));
    s.replace(':', QStringLiteral("\\:"));
    return QStringLiteral("*:*:*:*:") + s;
}
