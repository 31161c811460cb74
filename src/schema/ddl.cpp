/*
 * Runs schema commands straight through f_consulta_direta and turns any non-empty error text into
 * a FalhaEsquema, so creation and update steps can stop with one catch. Existence checks read the
 * connection's table list and column record, ignoring case. They let column, table and index
 * helpers skip work already done, so a step can run again. The probes return a bool instead of
 * throwing, for checks whose failure is an expected answer.
 */
#include "schema/ddl.h"

#include "db/conexao.h"
#include "db/executa_sql.h"
#include "db/dialeto.h"
#include "db/rotinas_sql.h"

#include <QSqlRecord>

// f_consulta_direta returns an empty string on success; the record set is discarded.
void ddl_executa(const QString& comando, const QVariantList& valores) {
    RecordSet rs;
    const QString r = f_consulta_direta(comando, valores, rs);
    if (!r.isEmpty()) throw FalhaEsquema{comando, r};
}

// The comparison ignores case, so "TB_USUARIO" and "tb_usuario" count as the same table.
bool f_existe_tabela(const QString& tabela) {
    const QStringList t = conexao().tables();
    for (const QString& n : t)
        if (n.compare(tabela, Qt::CaseInsensitive) == 0) return true;
    return false;
}

bool f_existe_coluna(const QString& tabela, const QString& coluna) {
    const QSqlRecord r = conexao().record(tabela);
    for (int i = 0; i < r.count(); ++i)
        if (r.fieldName(i).compare(coluna, Qt::CaseInsensitive) == 0) return true;
    return false;
}

// An existing column is left untouched, so repeating the step does not fail.
void adiciona_coluna(const QString& tabela, const Coluna& coluna) {
    if (f_existe_coluna(tabela, QString::fromLatin1(coluna.nome))) return;
    ddl_executa("Alter Table " + tabela + " add COLUMN " + f_coluna_ddl(coluna));
}

void remove_coluna(const QString& tabela, const QString& coluna) {
    if (!f_existe_coluna(tabela, coluna)) return;
    ddl_executa("Alter Table " + tabela + " drop COLUMN " + coluna);
}

// Does nothing when the dialect does not impose text widths; there is no existence check, so
// altering a missing column throws.
void altera_coluna(const QString& tabela, const Coluna& coluna) {
    if (!dialeto_sql().impoe_largura_texto()) return;
    ddl_executa("Alter Table " + tabela + " alter COLUMN " + QString::fromLatin1(coluna.nome) + " TYPE " +
                f_tipo_dialeto(QString::fromLatin1(coluna.tipo)));
}

// "if exists" and "if not exists" make both index commands repeatable; the stored name comes from
// f_nome_indice.
void remove_indice(const QString& tabela, const QString& nome) {
    ddl_executa("drop index if exists " + f_nome_indice(tabela, nome));
}

void cria_indice(const QString& tabela, const QString& nome, const QStringList& colunas, bool unico) {
    ddl_executa(QStringLiteral("Create ") + (unico ? "UNIQUE " : "") + "Index if not exists " +
                f_nome_indice(tabela, nome) + " on " + tabela + " (" + colunas.join(", ") + ")");
}

// When a column list is passed, only the table is created; its indices are not.
void cria_tabela(const Tabela& t, const std::vector<Coluna>* colunas) {
    if (f_existe_tabela(QString::fromLatin1(t.nome))) return;
    ddl_executa(f_create_table(t, colunas));
    if (!colunas)
        for (const QString& i : f_create_indices(t))
            ddl_executa(i);
}

void apaga_tabela(const QString& tabela) {
    ddl_executa("drop table if exists " + tabela);
}

bool f_sonda_falha(const QString& consulta, const QVariantList& valores) {
    RecordSet rs;
    return !f_consulta_direta(consulta, valores, rs).isEmpty();
}

bool f_sonda_vazia(const QString& consulta, const QVariantList& valores) {
    RecordSet rs;
    // True when the query fails or returns no row at all.
    return !f_consulta_direta(consulta, valores, rs).isEmpty() || rs.eof();
}

// The same values are bound to both commands, so both need the same placeholders in the same
// order. A failing existence query throws instead of inserting.
void insere_se_ausente(const QString& existe, const QString& insere, const QVariantList& valores) {
    RecordSet rs;
    const QString r = f_consulta_direta(existe, valores, rs);
    if (!r.isEmpty()) throw FalhaEsquema{existe, r};
    if (rs.eof()) ddl_executa(insere, valores);
}

// Skipped where the dialect lacks partial indices; uniqueness then applies only to rows whose user
// is '*auto*'.
void cria_indice_lancamentos_gerados() {
    if (!dialeto_sql().indice_parcial()) return;
    ddl_executa(
        "Create UNIQUE Index if not exists " + f_nome_indice(QStringLiteral("tb06_lancamento"), "ch_auto") +
        " on tb06_lancamento (tb01_codigo, tb06_data_vencimento, tb03_codigo) where tb06_usuario = '*auto*'");
}
