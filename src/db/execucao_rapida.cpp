#include "db/execucao_rapida.h"

#include "base/relogio.h"
#include "db/executa_sql.h"
#include "db/datas.h"
#include "db/rotinas_sql.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <algorithm>
#include <set>
#include <sqlite3.h>

QVariant f_valor_banco(const QVariant& v, bool no_sqlite) {
    if (v.isNull() || !no_sqlite) return v;
    if (v.typeId() == QMetaType::QDate) return f_data_iso(v.toDate());
    if (v.typeId() == QMetaType::QDateTime) return f_data_iso(v.toDateTime());
    return v;
}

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

ComandoRapido::ComandoRapido(const QString& sql, bool no_sqlite, QString& erro)
    : d_(std::make_unique<Dados>()) {
    QSqlDatabase db = conexao();
    if (no_sqlite) {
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
        } else {
            const QByteArray t = f_valor_banco(v, true).toString().toUtf8();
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

InsercaoEmBlocos::InsercaoEmBlocos(const QString& sql, bool no_sqlite, QString& erro, int linhas_por_bloco)
    : por_bloco_(std::max(1, linhas_por_bloco)) {
    const qsizetype i = sql.lastIndexOf(QLatin1String(" values "), -1, Qt::CaseInsensitive);
    if (no_sqlite || i < 0 || por_bloco_ == 1) {
        uma_ = std::make_unique<ComandoRapido>(sql, no_sqlite, erro);
        por_bloco_ = 1;
        return;
    }
    inicio_ = sql.left(i) + QStringLiteral(" values ");
    tupla_ = sql.mid(i + 8).trimmed();
    // O comando do bloco cheio, preparado uma vez (e conferido já, como o de uma linha).
    bloco_ = std::make_unique<ComandoRapido>(
        inicio_ + QStringList(por_bloco_, tupla_).join(QStringLiteral(", ")), false, erro);
    blocos_abertos().insert(this);
}

InsercaoEmBlocos::~InsercaoEmBlocos() {
    blocos_abertos().erase(this);
}

bool InsercaoEmBlocos::valido() const {
    return uma_ ? uma_->valido() : bloco_ && bloco_->valido();
}

QString InsercaoEmBlocos::insere(const QVariantList& valores) {
    if (uma_) return uma_->executa(valores);
    guardados_ += valores;
    if (++linhas_guardadas_ < por_bloco_) return {};
    return manda(linhas_guardadas_);
}

QString InsercaoEmBlocos::descarrega() {
    if (uma_ || linhas_guardadas_ == 0) return {};
    return manda(linhas_guardadas_);
}

QString InsercaoEmBlocos::manda(int linhas) {
    QString erro;
    if (linhas == por_bloco_) {
        erro = bloco_->executa(guardados_);
    } else {
        ComandoRapido resto(inicio_ + QStringList(linhas, tupla_).join(QStringLiteral(", ")), false, erro);
        if (erro.isEmpty()) erro = resto.executa(guardados_);
    }
    guardados_.clear();
    linhas_guardadas_ = 0;
    return erro;
}

std::unique_ptr<Transacao> f_transacao_com_espera(QString& erro) {
    const QDateTime inicio = f_agora();
    for (;;) {
        auto t = std::make_unique<Transacao>();
        if (t->ativa()) {
            erro.clear();
            return t;
        }
        erro = t->erro();
        t.reset();
        if (inicio.msecsTo(f_agora()) > JANELA_TENTATIVAS_MS) return nullptr;
        f_pausa(100);
    }
}
