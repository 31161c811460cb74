#include "db/execucao_rapida.h"

#include "base/biblioteca_tardia.h"
#include "base/relogio.h"
#include "db/dialeto.h"
#include "db/datas.h"
#include "db/executa_sql.h"
#include "db/rotinas_sql.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QRegularExpression>
#include <QTimeZone>
#include <algorithm>
#include <libpq-fe.h>
#include <optional>
#include <set>
#include <utility>
#include <vector>
#include <sqlite3.h>

struct ComandoRapido::Dados {
    sqlite3* base = nullptr;
    sqlite3_stmt* stmt = nullptr;
    std::unique_ptr<QSqlQuery> consulta;
    bool primeira = false; // consulta Qt: a próxima linha é a primeira

    QString erro_sqlite() const {
        return QString::number(sqlite3_extended_errcode(base)) + " - " +
               QString::fromUtf8(sqlite3_errmsg(base));
    }
};

ComandoRapido::ComandoRapido(const QString& sql, QString& erro) : d_(std::make_unique<Dados>()) {
    QSqlDatabase db = conexao();
    if (dialeto_sql(db).arquivo_local()) {
        const QVariant h = db.driver()->handle();
        if (h.isValid() && qstrcmp(h.typeName(), "sqlite3*") == 0) {
            d_->base = *static_cast<sqlite3* const*>(h.data());
            const QByteArray texto = sql.toUtf8();
            if (sqlite3_prepare_v2(d_->base, texto.constData(), -1, &d_->stmt, nullptr) != SQLITE_OK)
                erro = d_->erro_sqlite();
            return;
        }
    }
    auto q = std::make_unique<QSqlQuery>(db);
    if (!q->prepare(sql)) {
        erro = f_texto_erro(q->lastError());
        return;
    }
    q->setForwardOnly(true);
    d_->consulta = std::move(q);
}

ComandoRapido::~ComandoRapido() {
    if (d_->stmt) sqlite3_finalize(d_->stmt);
}

bool ComandoRapido::valido() const {
    return d_->stmt || d_->consulta;
}

QString ComandoRapido::inicia(const QVariantList& valores) {
    if (auto* q = d_->consulta.get()) {
        for (int i = 0; i < valores.size(); ++i)
            q->bindValue(i, valores[i]);
        if (!q->exec()) return f_texto_erro(q->lastError());
        return {};
    }
    for (int i = 0; i < valores.size(); ++i) {
        const QVariant& v = valores[i];
        const int n = i + 1;
        if (v.isNull()) {
            sqlite3_bind_null(d_->stmt, n);
        } else if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong) {
            sqlite3_bind_int64(d_->stmt, n, v.toLongLong());
        } else if (v.typeId() == QMetaType::Double) {
            sqlite3_bind_double(d_->stmt, n, v.toDouble());
        } else if (v.typeId() == QMetaType::QString) {
            // O texto fica nos valores até o fim do comando (proxima() solta as ligações).
            const auto* t = static_cast<const QString*>(v.constData());
            sqlite3_bind_text16(d_->stmt, n, t->utf16(), static_cast<int>(t->size() * sizeof(char16_t)),
                                SQLITE_STATIC);
        } else {
            // Datas como o texto ISO guardado no arquivo local.
            const QByteArray t = (v.typeId() == QMetaType::QDate       ? f_data_iso(v.toDate())
                                  : v.typeId() == QMetaType::QDateTime ? f_data_iso(v.toDateTime())
                                                                       : v.toString())
                                     .toUtf8();
            sqlite3_bind_text(d_->stmt, n, t.constData(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
        }
    }
    return {};
}

bool ComandoRapido::proxima(QString& erro) {
    if (auto* q = d_->consulta.get()) {
        if (q->isSelect() && q->next()) return true;
        q->finish();
        return false;
    }
    const int r = sqlite3_step(d_->stmt);
    if (r == SQLITE_ROW) return true;
    sqlite3_reset(d_->stmt);
    sqlite3_clear_bindings(d_->stmt);
    if (r != SQLITE_DONE) erro = d_->erro_sqlite();
    return false;
}

QVariant ComandoRapido::valor(int i) const {
    if (d_->consulta) return d_->consulta->value(i);
    switch (sqlite3_column_type(d_->stmt, i)) {
    case SQLITE_NULL:
        return {};
    case SQLITE_INTEGER:
        return static_cast<qlonglong>(sqlite3_column_int64(d_->stmt, i));
    case SQLITE_FLOAT:
        return sqlite3_column_double(d_->stmt, i);
    default:
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(d_->stmt, i)),
                                 sqlite3_column_bytes(d_->stmt, i));
    }
}

void ComandoRapido::solta() {
    if (auto* q = d_->consulta.get()) {
        q->finish();
        return;
    }
    sqlite3_reset(d_->stmt);
    sqlite3_clear_bindings(d_->stmt);
}

namespace {
std::set<InsercaoEmBlocos*>& blocos_abertos() {
    static std::set<InsercaoEmBlocos*> b;
    return b;
}
} // namespace

QString f_descarrega_blocos() {
    for (InsercaoEmBlocos* b : blocos_abertos()) {
        const QString erro = b->descarrega();
        if (!erro.isEmpty()) return erro;
    }
    return {};
}

namespace {
// A libpq (e as vinte e tantas bibliotecas que ela puxa) só é carregada no primeiro COPY: a partida
// do programa não paga por ela. Com o driver do PostgreSQL em uso ela já está na memória.
struct Libpq {
    decltype(&PQresultErrorField) resultErrorField = nullptr;
    decltype(&PQresultErrorMessage) resultErrorMessage = nullptr;
    decltype(&PQerrorMessage) errorMessage = nullptr;
    decltype(&PQparameterStatus) parameterStatus = nullptr;
    decltype(&PQexec) exec = nullptr;
    decltype(&PQresultStatus) resultStatus = nullptr;
    decltype(&PQclear) clear = nullptr;
    decltype(&PQputCopyData) putCopyData = nullptr;
    decltype(&PQputCopyEnd) putCopyEnd = nullptr;
    decltype(&PQgetResult) getResult = nullptr;
    decltype(&PQtransactionStatus) transactionStatus = nullptr;
    decltype(&PQexecParams) execParams = nullptr;
    decltype(&PQntuples) ntuples = nullptr;
    decltype(&PQnfields) nfields = nullptr;
    decltype(&PQftype) ftype = nullptr;
    decltype(&PQgetisnull) getisnull = nullptr;
    decltype(&PQgetvalue) getvalue = nullptr;
    decltype(&PQgetlength) getlength = nullptr;
};

// nullptr quando a biblioteca não está instalada (a inserção segue em comandos de muitas linhas).
const Libpq* libpq() {
    static const Libpq* const carregada = []() -> const Libpq* {
        BibliotecaTardia so("libpq.so.5");
        static Libpq f;
        if (!so.poe(f.resultErrorField, "PQresultErrorField") ||
            !so.poe(f.resultErrorMessage, "PQresultErrorMessage") ||
            !so.poe(f.errorMessage, "PQerrorMessage") || !so.poe(f.parameterStatus, "PQparameterStatus") ||
            !so.poe(f.exec, "PQexec") || !so.poe(f.resultStatus, "PQresultStatus") ||
            !so.poe(f.clear, "PQclear") || !so.poe(f.putCopyData, "PQputCopyData") ||
            !so.poe(f.putCopyEnd, "PQputCopyEnd") || !so.poe(f.getResult, "PQgetResult") ||
            !so.poe(f.transactionStatus, "PQtransactionStatus") || !so.poe(f.execParams, "PQexecParams") ||
            !so.poe(f.ntuples, "PQntuples") || !so.poe(f.nfields, "PQnfields") ||
            !so.poe(f.ftype, "PQftype") || !so.poe(f.getisnull, "PQgetisnull") ||
            !so.poe(f.getvalue, "PQgetvalue") || !so.poe(f.getlength, "PQgetlength"))
            return nullptr;
        return &f;
    }();
    return carregada;
}

// A conexão da libpq por trás da conexão do Qt; nullptr fora do PostgreSQL ou sem a libpq.
PGconn* conexao_libpq(const QSqlDatabase& db) {
    if (!libpq()) return nullptr;
    const QVariant h = db.driver()->handle();
    // O Qt registra o tipo pelo nome da struct da libpq ("pg_conn*").
    if (h.isValid() && (qstrcmp(h.typeName(), "pg_conn*") == 0 || qstrcmp(h.typeName(), "PGconn*") == 0))
        return *static_cast<PGconn* const*>(h.data());
    return nullptr;
}

// Data com hora no fuso da sessão, como o driver a mandaria num comando. As poucas que se repetem
// em todas as linhas de uma execução (o momento dela, a abertura da tela) são convertidas uma vez.
class HorasNoFuso {
  public:
    QTimeZone fuso;
    const QByteArray& texto(const QDateTime& dh) {
        for (const auto& [hora, texto] : feitas_)
            if (hora == dh) return texto;
        if (feitas_.size() >= 8) feitas_.clear();
        feitas_.append(
            {dh, dh.toTimeZone(fuso).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")).toLatin1()});
        return feitas_.last().second;
    }

  private:
    QVector<std::pair<QDateTime, QByteArray>> feitas_;
};
} // namespace

// COPY ... FROM STDIN do PostgreSQL: as linhas no formato texto do COPY, mandadas num pedido só.
struct InsercaoEmBlocos::Copia {
    PGconn* pg = nullptr;
    QByteArray comando; // "copy t (colunas) from stdin"
    // Uma entrada por coluna: nullopt toma o próximo valor; senão a constante do comando, já no
    // formato do COPY.
    QVector<std::optional<QByteArray>> colunas;
    HorasNoFuso horas; // fuso da sessão
    QByteArray linhas;
    int guardadas = 0;
    int por_bloco = 0;
};

namespace {
// Texto no formato do COPY: barra, tabulação e quebras de linha escapadas.
void texto_copia(const QByteArray& t, QByteArray& saida) {
    for (const char c : t) {
        switch (c) {
        case '\\':
            saida += "\\\\";
            break;
        case '\t':
            saida += "\\t";
            break;
        case '\n':
            saida += "\\n";
            break;
        case '\r':
            saida += "\\r";
            break;
        default:
            saida += c;
        }
    }
}

void valor_copia(const QVariant& v, HorasNoFuso& horas, QByteArray& saida) {
    if (v.isNull()) {
        saida += "\\N";
        return;
    }
    switch (v.typeId()) {
    case QMetaType::Bool:
        saida += v.toBool() ? 't' : 'f';
        return;
    case QMetaType::Int:
    case QMetaType::LongLong:
        saida += QByteArray::number(v.toLongLong());
        return;
    case QMetaType::Double:
        saida += QString::number(v.toDouble(), 'g', QLocale::FloatingPointShortest).toLatin1();
        return;
    case QMetaType::QDate:
        saida += v.toDate().isValid() ? f_data_iso(v.toDate()).toLatin1() : QByteArray("\\N");
        return;
    case QMetaType::QDateTime: {
        const QDateTime dh = v.toDateTime();
        if (dh.isValid())
            saida += horas.texto(dh);
        else
            saida += "\\N";
        return;
    }
    default:
        texto_copia(v.toString().toUtf8(), saida);
    }
}

// Constante de uma tupla de "insert ... values": "?" (nullopt), null, número ou 'texto'. false
// para qualquer outra expressão (o COPY não a calcula).
bool constante_copia(const QString& item, std::optional<QByteArray>& r) {
    static const QRegularExpression numero(QStringLiteral("^-?[0-9]+(\\.[0-9]+)?$"));
    if (item == QLatin1String("?")) {
        r.reset();
    } else if (item.compare(QLatin1String("null"), Qt::CaseInsensitive) == 0) {
        r = QByteArray("\\N");
    } else if (numero.match(item).hasMatch()) {
        r = item.toLatin1();
    } else if (item.size() >= 2 && item.startsWith(QLatin1Char('\'')) && item.endsWith(QLatin1Char('\''))) {
        const QString dentro = item.mid(1, item.size() - 2);
        if (dentro.contains(QRegularExpression(QStringLiteral("(^|[^'])'([^']|$)")))) return false;
        QByteArray t;
        texto_copia(QString(dentro).replace(QStringLiteral("''"), QStringLiteral("'")).toUtf8(), t);
        r = t;
    } else {
        return false;
    }
    return true;
}

// Itens da tupla "(a, 'b, c', ?)" separados pelas vírgulas fora das aspas.
QStringList itens_tupla(const QString& tupla) {
    QStringList r;
    QString atual;
    bool aspas = false;
    for (const QChar c : tupla.mid(1, tupla.size() - 2)) {
        if (c == QLatin1Char('\'')) aspas = !aspas;
        if (c == QLatin1Char(',') && !aspas) {
            r << atual.trimmed();
            atual.clear();
        } else {
            atual += c;
        }
    }
    r << atual.trimmed();
    return r;
}

QString erro_pg(PGconn* pg, const PGresult* r) {
    const Libpq& pq = *libpq();
    const char* estado = r ? pq.resultErrorField(r, PG_DIAG_SQLSTATE) : nullptr;
    const QString texto = QString::fromUtf8(r ? pq.resultErrorMessage(r) : pq.errorMessage(pg)).trimmed();
    return (estado ? QString::fromLatin1(estado) : QStringLiteral("-1")) + QStringLiteral(" - ") + texto;
}

constexpr int LINHAS_POR_COPIA = 5000;
} // namespace

InsercaoEmBlocos::InsercaoEmBlocos(const QString& sql, QString& erro, int linhas_por_bloco)
    : por_bloco_(std::max(1, linhas_por_bloco)) {
    const QSqlDatabase db = conexao();
    const bool local = dialeto_sql(db).arquivo_local();
    const qsizetype i = sql.lastIndexOf(QLatin1String(" values "), -1, Qt::CaseInsensitive);
    if (local || i < 0 || por_bloco_ == 1) {
        uma_ = std::make_unique<ComandoRapido>(sql, erro);
        por_bloco_ = 1;
        return;
    }
    inicio_ = sql.left(i) + QStringLiteral(" values ");
    tupla_ = sql.mid(i + 8).trimmed();
    blocos_abertos().insert(this);
    // PostgreSQL: COPY quando o driver dá a conexão da libpq e a tupla só tem "?" e constantes.
    PGconn* pg = conexao_libpq(db);
    const QString cabeca = sql.left(i).trimmed();
    const QLatin1String insert_into("insert into ");
    if (pg && cabeca.startsWith(insert_into, Qt::CaseInsensitive) && tupla_.startsWith(QLatin1Char('(')) &&
        tupla_.endsWith(QLatin1Char(')'))) {
        auto c = std::make_unique<Copia>();
        c->pg = pg;
        c->horas.fuso = QTimeZone(QByteArray(libpq()->parameterStatus(c->pg, "TimeZone")));
        c->comando = ("copy " + cabeca.mid(insert_into.size()).trimmed() + " from stdin").toUtf8();
        c->por_bloco = std::max(por_bloco_, LINHAS_POR_COPIA);
        bool serve = c->horas.fuso.isValid();
        for (const QString& item : itens_tupla(tupla_)) {
            std::optional<QByteArray> coluna;
            serve = serve && constante_copia(item, coluna);
            c->colunas.append(coluna);
        }
        if (serve) {
            copia_ = std::move(c);
            return;
        }
    }
    // O comando do bloco cheio, preparado uma vez (e conferido já, como o de uma linha).
    bloco_ = std::make_unique<ComandoRapido>(
        inicio_ + QStringList(por_bloco_, tupla_).join(QStringLiteral(", ")), erro);
}

InsercaoEmBlocos::~InsercaoEmBlocos() {
    blocos_abertos().erase(this);
}

bool InsercaoEmBlocos::valido() const {
    return copia_ || (uma_ ? uma_->valido() : bloco_ && bloco_->valido());
}

QString InsercaoEmBlocos::insere(const QVariantList& valores) {
    if (uma_) return uma_->executa(valores);
    if (copia_) {
        Copia& c = *copia_;
        int k = 0;
        for (qsizetype i = 0; i < c.colunas.size(); ++i) {
            if (i > 0) c.linhas += '\t';
            if (c.colunas[i])
                c.linhas += *c.colunas[i];
            else if (k < valores.size())
                valor_copia(valores[k++], c.horas, c.linhas);
            else
                c.linhas += "\\N";
        }
        c.linhas += '\n';
        if (++c.guardadas < c.por_bloco) return {};
        return manda(c.guardadas);
    }
    guardados_ += valores;
    if (++linhas_guardadas_ < por_bloco_) return {};
    return manda(linhas_guardadas_);
}

QString InsercaoEmBlocos::descarrega() {
    if (copia_) return copia_->guardadas == 0 ? QString() : manda(copia_->guardadas);
    if (uma_ || linhas_guardadas_ == 0) return {};
    return manda(linhas_guardadas_);
}

QString InsercaoEmBlocos::manda(int linhas) {
    QString erro;
    if (copia_) {
        Copia& c = *copia_;
        const QByteArray dados = std::exchange(c.linhas, QByteArray());
        c.guardadas = 0;
        const Libpq& pq = *libpq();
        PGresult* r = pq.exec(c.pg, c.comando.constData());
        if (pq.resultStatus(r) != PGRES_COPY_IN) {
            erro = erro_pg(c.pg, r);
            pq.clear(r);
            return erro;
        }
        pq.clear(r);
        if (pq.putCopyData(c.pg, dados.constData(), static_cast<int>(dados.size())) != 1 ||
            pq.putCopyEnd(c.pg, nullptr) != 1)
            erro = erro_pg(c.pg, nullptr);
        while ((r = pq.getResult(c.pg)) != nullptr) {
            if (erro.isEmpty() && pq.resultStatus(r) != PGRES_COMMAND_OK) erro = erro_pg(c.pg, r);
            pq.clear(r);
        }
        return erro;
    }
    if (linhas == por_bloco_) {
        erro = bloco_->executa(guardados_);
    } else {
        ComandoRapido resto(inicio_ + QStringList(linhas, tupla_).join(QStringLiteral(", ")), erro);
        if (erro.isEmpty()) erro = resto.executa(guardados_);
    }
    guardados_.clear();
    linhas_guardadas_ = 0;
    return erro;
}

// Cursor do PostgreSQL lido em blocos pela libpq.
struct LeituraContinua::Cursor {
    PGconn* pg = nullptr;
    QTimeZone fuso;
    QByteArray declara, busca, fecha; // "declare ... cursor for", "fetch forward n from ...", "close ..."
    int por_bloco = 0;
    PGresult* bloco = nullptr;
    int linha = 0, linhas = 0;
    bool ultimo = false; // o bloco lido veio com menos linhas que o pedido: não há mais
    QVector<Oid> tipos;  // das colunas, pelo primeiro bloco

    ~Cursor() { solta_bloco(); }
    void solta_bloco() {
        if (bloco) libpq()->clear(bloco);
        bloco = nullptr;
        linha = linhas = 0;
    }
};

namespace {
// "?" fora das aspas viram $1, $2... (parâmetros da libpq).
QByteArray com_parametros_pg(const QString& sql) {
    QString r;
    bool aspas = false;
    int n = 0;
    for (const QChar c : sql) {
        if (c == QLatin1Char('\'')) aspas = !aspas;
        if (c == QLatin1Char('?') && !aspas)
            r += QLatin1Char('$') + QString::number(++n);
        else
            r += c;
    }
    return r.toUtf8();
}

// Valor de parâmetro no texto que o servidor lê; nullopt para nulo.
std::optional<QByteArray> texto_parametro(const QVariant& v, const QTimeZone& fuso) {
    if (v.isNull()) return std::nullopt;
    switch (v.typeId()) {
    case QMetaType::Bool:
        return QByteArray(v.toBool() ? "t" : "f");
    case QMetaType::Int:
    case QMetaType::LongLong:
        return QByteArray::number(v.toLongLong());
    case QMetaType::Double:
        return QString::number(v.toDouble(), 'g', QLocale::FloatingPointShortest).toLatin1();
    case QMetaType::QDate:
        if (!v.toDate().isValid()) return std::nullopt;
        return f_data_iso(v.toDate()).toLatin1();
    case QMetaType::QDateTime:
        if (!v.toDateTime().isValid()) return std::nullopt;
        return v.toDateTime().toTimeZone(fuso).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")).toLatin1();
    default:
        return v.toString().toUtf8();
    }
}

// Tipos do catálogo do PostgreSQL (pg_type) que voltam como número ou data.
constexpr Oid PG_BOOL = 16, PG_INT8 = 20, PG_INT2 = 21, PG_INT4 = 23, PG_FLOAT4 = 700, PG_FLOAT8 = 701,
              PG_DATE = 1082, PG_NUMERIC = 1700;
} // namespace

LeituraContinua::LeituraContinua(const QString& sql, QString& erro, int linhas_por_bloco) {
    const QSqlDatabase db = conexao();
    // O cursor sem "with hold" só vive dentro da transação.
    if (PGconn* pg = dialeto_sql(db).arquivo_local() ? nullptr : conexao_libpq(db);
        pg && libpq()->transactionStatus(pg) == PQTRANS_INTRANS) {
        static int cursores = 0;
        const QByteArray nome = "quantara_leitura_" + QByteArray::number(++cursores);
        auto c = std::make_unique<Cursor>();
        c->pg = pg;
        c->fuso = QTimeZone(QByteArray(libpq()->parameterStatus(pg, "TimeZone")));
        c->por_bloco = std::max(1, linhas_por_bloco);
        c->declara = "declare " + nome + " no scroll cursor for " + com_parametros_pg(sql);
        c->busca = "fetch forward " + QByteArray::number(c->por_bloco) + " from " + nome;
        c->fecha = "close " + nome;
        cursor_ = std::move(c);
        return;
    }
    comando_ = std::make_unique<ComandoRapido>(sql, erro);
}

LeituraContinua::~LeituraContinua() {
    fecha();
}

QString LeituraContinua::abre(const QVariantList& valores) {
    fecha();
    if (cursor_) {
        Cursor& c = *cursor_;
        // O cursor é lido até o fim: o plano vale para todas as linhas, não para as primeiras
        // (com as estatísticas velhas de uma tabela recém-cheia, o plano "das primeiras linhas"
        // junta as tabelas linha a linha).
        libpq()->clear(libpq()->exec(c.pg, "set local cursor_tuple_fraction = 1"));
        std::vector<std::optional<QByteArray>> textos;
        std::vector<const char*> ponteiros;
        for (const QVariant& v : valores)
            textos.push_back(texto_parametro(v, c.fuso));
        for (const auto& t : textos)
            ponteiros.push_back(t ? t->constData() : nullptr);
        PGresult* r = libpq()->execParams(c.pg, c.declara.constData(), static_cast<int>(ponteiros.size()),
                                          nullptr, ponteiros.data(), nullptr, nullptr, 0);
        QString erro;
        if (libpq()->resultStatus(r) != PGRES_COMMAND_OK) erro = erro_pg(c.pg, r);
        libpq()->clear(r);
        if (!erro.isEmpty()) return erro;
        c.ultimo = false;
        aberta_ = true;
        return {};
    }
    if (!comando_->valido()) return QStringLiteral("-1 - comando inválido");
    valores_ = valores;
    aberta_ = true;
    return comando_->inicia(valores_);
}

bool LeituraContinua::proxima(QString& erro) {
    if (!aberta_) return false;
    if (!cursor_) {
        if (comando_->proxima(erro)) return true;
        aberta_ = false;
        return false;
    }
    Cursor& c = *cursor_;
    if (c.bloco && ++c.linha < c.linhas) return true;
    if (c.ultimo) {
        fecha();
        return false;
    }
    c.solta_bloco();
    c.bloco = libpq()->exec(c.pg, c.busca.constData());
    if (libpq()->resultStatus(c.bloco) != PGRES_TUPLES_OK) {
        erro = erro_pg(c.pg, c.bloco);
        fecha();
        return false;
    }
    c.linhas = libpq()->ntuples(c.bloco);
    c.ultimo = c.linhas < c.por_bloco;
    if (c.tipos.isEmpty())
        for (int i = 0; i < libpq()->nfields(c.bloco); ++i)
            c.tipos.append(libpq()->ftype(c.bloco, i));
    if (c.linhas > 0) return true;
    fecha();
    return false;
}

QVariant LeituraContinua::valor(int coluna) const {
    if (!cursor_) return comando_->valor(coluna);
    const Cursor& c = *cursor_;
    if (libpq()->getisnull(c.bloco, c.linha, coluna)) return {};
    const QByteArrayView t(libpq()->getvalue(c.bloco, c.linha, coluna),
                           libpq()->getlength(c.bloco, c.linha, coluna));
    switch (c.tipos.value(coluna)) {
    case PG_INT2:
    case PG_INT4:
        return t.toInt();
    case PG_INT8:
        return t.toLongLong();
    case PG_FLOAT4:
    case PG_FLOAT8:
    case PG_NUMERIC:
        return t.toDouble();
    case PG_BOOL:
        return t.size() == 1 && t[0] == 't';
    case PG_DATE:
        // "aaaa-mm-dd" (o Qt liga a conexão com o estilo de data ISO); outro formato vai como texto.
        if (t.size() == 10 && t[4] == '-' && t[7] == '-')
            return QDate(t.first(4).toInt(), t.sliced(5, 2).toInt(), t.sliced(8, 2).toInt());
        return QString::fromUtf8(t);
    default:
        return QString::fromUtf8(t);
    }
}

void LeituraContinua::fecha() {
    if (!aberta_) return;
    aberta_ = false;
    if (!cursor_) {
        comando_->solta();
        valores_.clear();
        return;
    }
    Cursor& c = *cursor_;
    c.solta_bloco();
    // Numa transação com erro o servidor já recusa tudo; o fim dela fecha o cursor.
    if (libpq()->transactionStatus(c.pg) == PQTRANS_INTRANS)
        libpq()->clear(libpq()->exec(c.pg, c.fecha.constData()));
}

std::unique_ptr<Transacao> f_transacao_com_espera(QString& erro, const EsperaEscrita& espera) {
    const QDateTime inicio = f_agora();
    for (;;) {
        auto t = std::make_unique<Transacao>();
        erro = t->ativa() ? f_reserva_tabela(espera.reserva) : t->erro();
        if (erro.isEmpty()) return t;
        t.reset();
        if (inicio.msecsTo(f_agora()) > espera.janela_ms) return nullptr;
        f_pausa(espera.pausa_ms);
    }
}
