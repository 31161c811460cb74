#include "db/conexao.h"

#include "base/globais.h"
#include "db/conexao_arquivo.h"
#include "base/configuracao.h"
#include "db/execucao_rapida.h"
#include "db/rotinas_sql.h"
#include "base/sem_acento.h"
#include "db/uso_base.h"
#include "base/dialogo.h"
#include "base/encerramento.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QUrl>
#include <QSqlQuery>
#include <QVariant>
#include <sqlite3.h>

QString g_base_externa_aberta;

namespace {
// Transações abertas por conexão (o PostgreSQL aborta a transação num comando que falha).
QHash<QString, int>& transacoes() {
    static QHash<QString, int> t;
    return t;
}

void sqlite_cdate(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const auto* txt = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    const QByteArray iso = f_data_iso(QString::fromUtf8(txt)).toUtf8();
    if (iso.isEmpty())
        sqlite3_result_null(ctx);
    else
        sqlite3_result_text(ctx, iso.constData(), iso.size(), SQLITE_TRANSIENT);
}

void sqlite_ucase(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const auto* txt = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    const QByteArray u = QString::fromUtf8(txt).toUpper().toUtf8();
    sqlite3_result_text(ctx, u.constData(), u.size(), SQLITE_TRANSIENT);
}

// sem_acento(): maiúsculas sem acentos, para as pesquisas acharem "PÃO" com "pao". Texto só
// ASCII (quase todos) não passa pelo QString.
void sqlite_sem_acento(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const auto* txt = sqlite3_value_text(argv[0]);
    const int n = sqlite3_value_bytes(argv[0]);
    bool ascii = true;
    for (int i = 0; i < n && ascii; ++i)
        ascii = txt[i] < 0x80;
    if (ascii) {
        QByteArray u(reinterpret_cast<const char*>(txt), n);
        for (char& c : u)
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        sqlite3_result_text(ctx, u.constData(), n, SQLITE_TRANSIENT);
        return;
    }
    const QByteArray u = f_sem_acento(QString::fromUtf8(reinterpret_cast<const char*>(txt), n)).toUtf8();
    sqlite3_result_text(ctx, u.constData(), u.size(), SQLITE_TRANSIENT);
}

// Parâmetros "host=...;port=...;dbname=...;user=...;password=..." (ou separados por espaço).
void aplica_parametros_pg(QSqlDatabase& db, const QString& texto) {
    const QStringList partes = texto.split(QRegularExpression(QStringLiteral("[;\\s]+")), Qt::SkipEmptyParts);
    QStringList opcoes;
    for (const QString& p : partes) {
        const int i = p.indexOf('=');
        if (i < 0) continue;
        const QString chave = p.left(i).trimmed().toLower();
        const QString valor = p.mid(i + 1).trimmed();
        if (chave == "host")
            db.setHostName(valor);
        else if (chave == "port")
            db.setPort(valor.toInt());
        else if (chave == "dbname")
            db.setDatabaseName(valor);
        else if (chave == "user")
            db.setUserName(valor);
        else if (chave == "password")
            db.setPassword(valor);
        else
            opcoes << chave + "=" + valor;
    }
    // Servidor parado ou congelado: a conexão desiste na janela de 7 segundos, e a rede
    // caída é notada pelos keepalives em vez de prender o programa.
    const auto padrao = [&opcoes](const QString& chave, const QString& valor) {
        for (const QString& o : opcoes)
            if (o.startsWith(chave + '=')) return;
        opcoes << chave + '=' + valor;
    };
    padrao(QStringLiteral("connect_timeout"), QString::number(JANELA_CONEXAO_S));
    padrao(QStringLiteral("keepalives"), QStringLiteral("1"));
    padrao(QStringLiteral("keepalives_idle"), QStringLiteral("30"));
    padrao(QStringLiteral("keepalives_interval"), QStringLiteral("10"));
    padrao(QStringLiteral("keepalives_count"), QStringLiteral("3"));
    db.setConnectOptions(opcoes.join(';'));
}

bool executa(QSqlDatabase& db, const QString& sql, QString* erro) {
    QSqlQuery q(db);
    if (q.exec(sql)) return true;
    if (erro) *erro = f_texto_erro(q.lastError());
    return false;
}

// Abre uma conexão no dialeto dado sobre o local dado. Devolve "" ou o texto de erro.
QString abre(const QString& nome, const QString& local, Dialeto dialeto) {
    if (QSqlDatabase::contains(nome)) QSqlDatabase::removeDatabase(nome);
    QString erro;
    switch (dialeto) {
    case Dialeto::Oracle: {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), nome);
        db.setDatabaseName(QStringLiteral("tvk_odbc"));
        db.setUserName(f_configuracao(QStringLiteral("oracle/usuario")));
        db.setPassword(f_configuracao(QStringLiteral("oracle/senha")));
        db.setNumericalPrecisionPolicy(QSql::HighPrecision);
        if (!db.open()) return f_texto_erro(db.lastError());
        return {};
    }
    case Dialeto::Postgres: {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), nome);
        aplica_parametros_pg(db, local);
        db.setNumericalPrecisionPolicy(QSql::HighPrecision);
        if (!db.open()) return f_texto_erro(db.lastError());
        if (!prepara_postgres(db, &erro)) return erro;
        // Trava de outra sessão: o comando desiste como o arquivo SQLite ocupado (mesma
        // pergunta de nova tentativa); sem limite de duração, os relatórios longos rodam.
        if (!executa(db, QStringLiteral("set lock_timeout = '%1s'").arg(JANELA_CONEXAO_S), &erro))
            return erro;
        return {};
    }
    case Dialeto::Access:
        break;
    }
    // Sem criar arquivo novo: a base precisa existir (a criação é a rotina de instalação).
    QSqlDatabase db = f_abre_arquivo_sqlite(nome, local);
    if (!db.isOpen()) return f_texto_erro(db.lastError());
    if (!prepara_sqlite(db, &erro)) return erro;
    return {};
}
} // namespace

QString f_mascara_senha(const QString& texto) {
    static const QRegularExpression senha(QStringLiteral("((?:password|pwd)\\s*=\\s*)('[^']*'|[^;\\s]*)"),
                                          QRegularExpression::CaseInsensitiveOption);
    QString t = texto;
    return t.replace(senha, QStringLiteral("\\1***"));
}

bool f_em_transacao(const QSqlDatabase& db) {
    return transacoes().value(db.connectionName()) > 0;
}

QString f_testa_conexao(const QString& base, const QString& local, QString* contador) {
    const QString b = base.trimmed().toLower();
    if (b != QLatin1String("access") && b != QLatin1String("postgres") && b != QLatin1String("oracle"))
        return QStringLiteral("A plataforma \"") + base +
               QStringLiteral("\" não está disponível nesta instalação.");
    const QString nome = QStringLiteral("teste_conexao");
    const Dialeto dialeto = b == QLatin1String("postgres") ? Dialeto::Postgres
                            : b == QLatin1String("oracle") ? Dialeto::Oracle
                                                           : Dialeto::Access;
    QString erro = abre(nome, local, dialeto);
    if (erro.isEmpty()) {
        QSqlQuery q(QSqlDatabase::database(nome, false));
        if (!q.exec(QStringLiteral(
                "select tb_parametro_opcao from tb_parametro where tb_ccustog_nome = '_parm' and "
                "tb_parametro_nome = '_configuracoes' and tb_parametro_tipo = 0 and "
                "tb_parametro_seq = 7")))
            erro = f_texto_erro(q.lastError());
        else if (contador)
            *contador = q.next() ? q.value(0).toString() : QString();
    }
    {
        QSqlDatabase db = QSqlDatabase::database(nome, false);
        if (db.isValid()) db.close();
    }
    if (QSqlDatabase::contains(nome)) QSqlDatabase::removeDatabase(nome);
    return erro;
}

QString f_abre_conexao_nomeada(const QString& nome) {
    const QString erro = abre(nome, sessao().ender_nome_db, f_dialeto());
    return f_mascara_senha(erro);
}

QString f_texto_erro(const QSqlError& erro) {
    QString numero = erro.nativeErrorCode();
    if (numero.isEmpty()) numero = QString::number(static_cast<int>(erro.type()));
    QString desc = erro.databaseText();
    if (!erro.driverText().isEmpty() && erro.driverText() != desc)
        desc = desc.isEmpty() ? erro.driverText() : desc + " (" + erro.driverText() + ")";
    return numero + " - " + desc;
}

bool prepara_sqlite(QSqlDatabase& db, QString* erro) {
    const QVariant h = db.driver()->handle();
    if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3*") != 0) {
        if (erro) *erro = QStringLiteral("0 - driver SQLite sem acesso ao handle");
        return false;
    }
    sqlite3* s = *static_cast<sqlite3* const*>(h.data());
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    if (sqlite3_create_function_v2(s, "cdate", 1, flags, nullptr, sqlite_cdate, nullptr, nullptr, nullptr) !=
            SQLITE_OK ||
        sqlite3_create_function_v2(s, "ucase", 1, flags, nullptr, sqlite_ucase, nullptr, nullptr, nullptr) !=
            SQLITE_OK ||
        sqlite3_create_function_v2(s, "sem_acento", 1, flags, nullptr, sqlite_sem_acento, nullptr, nullptr,
                                   nullptr) != SQLITE_OK) {
        if (erro) *erro = QStringLiteral("0 - ") + QString::fromUtf8(sqlite3_errmsg(s));
        return false;
    }
    return executa(db, QStringLiteral("PRAGMA journal_mode=WAL"), erro) &&
           executa(db, QStringLiteral("PRAGMA synchronous=FULL"), erro) &&
           executa(db, QStringLiteral("PRAGMA foreign_keys=OFF"), erro);
}

bool prepara_postgres(QSqlDatabase& db, QString* erro) {
    QSqlQuery q(db);
    // ucase() tira as letras acentuadas para maiúsculas em qualquer LC_CTYPE do servidor.
    // Bases de antes de sem_acento() a ganham na primeira conexão.
    if (!q.exec(QStringLiteral("select count(*) from pg_proc where proname in ('cdate', 'sem_acento') or "
                               "(proname = 'ucase' and prosrc like '%translate%')"))) {
        if (erro) *erro = f_texto_erro(q.lastError());
        return false;
    }
    q.next();
    if (q.value(0).toInt() >= 3) return true;
    return executa(db,
                   QStringLiteral("create or replace function cdate(text) returns timestamp as $$ "
                                  "select case when $1 ~ '^\\d{1,2}/\\d{1,2}/\\d{4}$' "
                                  "then to_timestamp($1, 'DD/MM/YYYY')::timestamp "
                                  "else to_timestamp($1, 'DD/MM/YYYY HH24:MI:SS')::timestamp end "
                                  "$$ language sql immutable"),
                   erro) &&
           executa(db,
                   QStringLiteral("create or replace function ucase(text) returns text as $$ select "
                                  "translate(upper($1), 'áàâãäéèêëíìîïóòôõöúùûüçñý', "
                                  "'ÁÀÂÃÄÉÈÊËÍÌÎÏÓÒÔÕÖÚÙÛÜÇÑÝ') $$ language sql immutable"),
                   erro) &&
           executa(
               db,
               QStringLiteral("create or replace function sem_acento(text) returns text as $$ select "
                              "translate(upper($1), 'ÁÀÂÃÄÅÉÈÊËÍÌÎÏÓÒÔÕÖÚÙÛÜÇÑÝáàâãäåéèêëíìîïóòôõöúùûüçñýÿ', "
                              "'AAAAAAEEEEIIIIOOOOOUUUUCNYAAAAAAEEEEIIIIOOOOOUUUUCNYY') $$ language sql "
                              "immutable"),
               erro);
}

void abre_conexao() {
    // No fim do programa a conexão principal se fecha.
    registra_limpeza("conexao", fecha_conexao);
    remove_conexao(QString::fromLatin1(CONEXAO_PRINCIPAL));
    QString erro;
    // A base local fica marcada como em uso enquanto a conexão estiver aberta (a restauração
    // de uma cópia de segurança espera que ninguém a use).
    if (f_dialeto() == Dialeto::Access && !toma_uso_base(sessao().ender_nome_db) &&
        QFile::exists(sessao().ender_nome_db))
        erro =
            QStringLiteral("0 - A base de dados ") + sessao().ender_nome_db +
            QStringLiteral(" está sendo restaurada de uma cópia de segurança; tente de novo em instantes.");
    if (erro.isEmpty())
        erro = abre(QString::fromLatin1(CONEXAO_PRINCIPAL), sessao().ender_nome_db, f_dialeto());
    if (!erro.isEmpty()) {
        solta_uso_base();
        g_opcao_menu = QStringLiteral("compactar-abrir");
        msg_erro_banco(QString(), f_mascara_senha(erro));
        return;
    }
    sessao().conectado = QStringLiteral("sim");
    g_encerrando = QStringLiteral("nao");
}

void fecha_conexao() {
    remove_conexao(QString::fromLatin1(CONEXAO_PRINCIPAL));
    solta_uso_base();
    sessao().conectado.clear();
}

void abre_base_externa(const QString& caminho) {
    if (g_base_externa_aberta == QLatin1String("sim")) return;
    // A segunda conexão é sempre um arquivo local.
    const QString erro = abre(QString::fromLatin1(CONEXAO_EXTERNA), caminho, Dialeto::Access);
    if (!erro.isEmpty()) {
        g_opcao_menu = QStringLiteral("compactar-abrir");
        msg_erro_banco(QString(), f_mascara_senha(erro));
        return;
    }
    g_base_externa_aberta = QStringLiteral("sim");
    g_encerrando = QStringLiteral("nao");
}

void fecha_base_externa() {
    remove_conexao(QString::fromLatin1(CONEXAO_EXTERNA));
    g_base_externa_aberta.clear();
}

QSqlDatabase f_abre_arquivo_sqlite(const QString& nome, const QString& caminho) {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nome);
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=250"));
    db.setDatabaseName(QStringLiteral("file:") + QString::fromUtf8(QUrl::toPercentEncoding(caminho, "/")) +
                       QStringLiteral("?mode=rw"));
    db.open();
    return db;
}

void remove_conexao(const QString& nome) {
    if (!QSqlDatabase::contains(nome)) return;
    {
        QSqlDatabase db = QSqlDatabase::database(nome, false);
        if (db.isOpen()) db.close();
    }
    QSqlDatabase::removeDatabase(nome);
}

QSqlDatabase conexao() {
    return QSqlDatabase::database(QString::fromLatin1(CONEXAO_PRINCIPAL), false);
}
QSqlDatabase conexao_externa() {
    return QSqlDatabase::database(QString::fromLatin1(CONEXAO_EXTERNA), false);
}

Transacao::Transacao(QSqlDatabase db) : db_(std::move(db)) {
    const bool sqlite = db_.driverName() == QLatin1String("QSQLITE");
    if (sqlite) {
        QSqlQuery q(db_);
        ativa_ = q.exec(QStringLiteral("BEGIN IMMEDIATE"));
        if (!ativa_) erro_ = f_texto_erro(q.lastError());
    } else {
        ativa_ = db_.transaction();
        if (!ativa_) erro_ = f_texto_erro(db_.lastError());
    }
    if (ativa_) ++transacoes()[db_.connectionName()];
}

Transacao::~Transacao() {
    desfaz();
}

bool Transacao::confirma() {
    if (!ativa_) return false;
    // Linhas guardadas para um comando de muitas linhas entram antes do commit.
    if (const QString e = f_descarrega_blocos(); !e.isEmpty()) {
        erro_ = e;
        return false;
    }
    if (db_.driverName() == QLatin1String("QSQLITE")) {
        QSqlQuery q(db_);
        if (!q.exec(QStringLiteral("COMMIT"))) {
            erro_ = f_texto_erro(q.lastError());
            return false;
        }
    } else if (!db_.commit()) {
        erro_ = f_texto_erro(db_.lastError());
        return false;
    }
    ativa_ = false;
    --transacoes()[db_.connectionName()];
    return true;
}

void Transacao::desfaz() {
    if (!ativa_) return;
    ativa_ = false;
    --transacoes()[db_.connectionName()];
    if (db_.driverName() == QLatin1String("QSQLITE")) {
        QSqlQuery q(db_);
        q.exec(QStringLiteral("ROLLBACK"));
    } else {
        db_.rollback();
    }
}
