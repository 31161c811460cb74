#include "db/dialeto.h"

#include "base/globais.h"
#include "db/datas.h"
#include "db/rotinas_sql.h"

#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

namespace {
class DialetoArquivoLocal final : public DialetoSql {
  public:
    bool arquivo_local() const override { return true; }
    QVariant valor(const QVariant& v) const override {
        if (v.isNull()) return v;
        if (v.typeId() == QMetaType::QDate) return f_data_iso(v.toDate());
        if (v.typeId() == QMetaType::QDateTime) return f_data_iso(v.toDateTime());
        return v;
    }
    // BEGIN IMMEDIATE já é a trava de escrita da base inteira.
    QString reserva_tabela(const QString&) const override { return {}; }
    // Cache de páginas maior: as milhares de linhas e seus índices ficam na memória até a
    // confirmação.
    QString prepara_execucao_grande() const override { return QStringLiteral("PRAGMA cache_size = -32000"); }
    bool linhas_em_blocos() const override { return false; }
    bool nulos_no_fim() const override { return false; }
    QString tipo_data_hora() const override { return QStringLiteral("datetime"); }
    bool chave_aceita_nulo() const override { return true; }
    bool cria_indices_das_tabelas() const override { return true; }
    // O SQLite não impõe a largura dos textos.
    bool impoe_largura_texto() const override { return false; }
    bool indice_parcial() const override { return true; }
};

class DialetoServidor : public DialetoSql {
  public:
    bool arquivo_local() const override { return false; }
    QVariant valor(const QVariant& v) const override { return v; }
    QString reserva_tabela(const QString& tabela) const override {
        return QStringLiteral("lock table ") + tabela + QStringLiteral(" in share row exclusive mode");
    }
    QString prepara_execucao_grande() const override { return {}; }
    bool linhas_em_blocos() const override { return true; }
    bool nulos_no_fim() const override { return true; }
    QString tipo_data_hora() const override { return QStringLiteral("timestamp"); }
    bool chave_aceita_nulo() const override { return false; }
    bool cria_indices_das_tabelas() const override { return false; }
    bool impoe_largura_texto() const override { return true; }
    bool indice_parcial() const override { return true; }
};

class DialetoOracle final : public DialetoServidor {
  public:
    QString tipo_data_hora() const override { return QStringLiteral("date"); }
    bool indice_parcial() const override { return false; }
};
} // namespace

const DialetoSql& dialeto_sql(const QSqlDatabase& db) {
    static const DialetoArquivoLocal local;
    static const DialetoServidor servidor;
    static const DialetoOracle oracle;
    if (db.driverName() == QLatin1String("QSQLITE")) return local;
    if (db.driverName() == QLatin1String("QOCI")) return oracle;
    return servidor;
}

const DialetoSql& dialeto_sql() {
    return dialeto_sql(conexao());
}

QString f_reserva_tabela(const QString& tabela) {
    if (tabela.isEmpty()) return {};
    const QString sql = dialeto_sql().reserva_tabela(tabela);
    if (sql.isEmpty()) return {};
    QSqlQuery q(conexao());
    if (!q.exec(sql)) return f_texto_erro(q.lastError());
    return {};
}

QString f_pasta_da_base() {
    if (f_dialeto() == Dialeto::Access && !sessao().ender_nome_db.isEmpty())
        return QFileInfo(sessao().ender_nome_db).absolutePath() + QLatin1Char('/');
    return sessao().pasta_programa;
}
