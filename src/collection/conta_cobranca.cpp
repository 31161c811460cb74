/*
 * Loads, saves and deletes a company's collection accounts in tb_conta_cobranca through
 * f_consulta_direta and f_executa_direto. Reads select the COLUNAS list, which da_linha reads by
 * position; the insert names it after tb01_codigo, and valores(c) supplies the same columns
 * without the code. Changing a column therefore means touching all three together.
 * f_contas_cobranca is the one reader, f_conta_cobranca picks from it and only then adds the
 * company name and CNPJ, and saving validates with f_confere_conta_cobranca before any write.
 */
#include "collection/conta_cobranca.h"

#include "collection/bancos.h"
#include "db/executa_sql.h"

namespace {
// The order is the contract: index 0 is the code and 1 to 14 follow da_linha and valores, so the
// 16 insert placeholders are the company, the new code and these 14 values.
const QString COLUNAS =
    QStringLiteral("tb_conta_cobranca_codigo, tb_conta_cobranca_banco, tb_conta_cobranca_agencia, "
                   "tb_conta_cobranca_agencia_dv, "
                   "tb_conta_cobranca_conta, tb_conta_cobranca_conta_dv, tb_conta_cobranca_carteira, "
                   "tb_conta_cobranca_variacao, "
                   "tb_conta_cobranca_convenio, tb_conta_cobranca_posto, tb_conta_cobranca_byte, "
                   "tb_conta_cobranca_modalidade, "
                   "tb_conta_cobranca_leiaute, tb_conta_cobranca_sequencia, tb_conta_cobranca_chave_pix");

ContaCobranca da_linha(const RecordSet& rs, int empresa) {
    ContaCobranca c;
    c.empresa = empresa;
    c.codigo = int(rs.numero(0));
    c.banco = rs.texto(1).trimmed();
    c.agencia = rs.texto(2).trimmed();
    c.agencia_dv = rs.texto(3).trimmed();
    c.conta = rs.texto(4).trimmed();
    c.conta_dv = rs.texto(5).trimmed();
    c.carteira = rs.texto(6).trimmed();
    c.variacao = rs.texto(7).trimmed();
    c.convenio = rs.texto(8).trimmed();
    c.posto = rs.texto(9).trimmed();
    c.byte_geracao = rs.texto(10).trimmed();
    c.modalidade = rs.texto(11).trimmed();
    // A blank layout column reads as "400", the struct's default, so such an account generates
    // CNAB 400 files.
    c.layout = rs.texto(12).trimmed().isEmpty() ? QStringLiteral("400") : rs.texto(12).trimmed();
    c.sequencia_arquivo = int(rs.numero(13));
    c.chave_pix = rs.texto(14).trimmed();
    return c;
}

// Every column but the code, in COLUNAS order, so one list serves the insert (after company and
// new code) and the update (before the two keys of its where).
QVariantList valores(const ContaCobranca& c) {
    return {c.banco,      c.agencia,  c.agencia_dv,        c.conta,    c.conta_dv,
            c.carteira,   c.variacao, c.convenio,          c.posto,    c.byte_geracao,
            c.modalidade, c.layout,   c.sequencia_arquivo, c.chave_pix};
}

// Name and CNPJ are set only when the query succeeds and returns a row; otherwise they stay empty.
void preenche_empresa(ContaCobranca& c) {
    RecordSet e;
    if (f_consulta_direta(
            QStringLiteral("select tb01_nome, tb01_cnpj from tb01_empresa where tb01_codigo = ?"),
            {c.empresa}, e)
            .isEmpty() &&
        !e.eof()) {
        c.nome = e.texto(0).trimmed();
        c.cnpj = e.texto(1).trimmed();
    }
}
} // namespace

QVector<ContaCobranca> f_contas_cobranca(int empresa, QString* erro) {
    QVector<ContaCobranca> r;
    RecordSet rs;
    const QString e = f_consulta_direta(QStringLiteral("select ") + COLUNAS +
                                            QStringLiteral(" from tb_conta_cobranca where tb01_codigo = ? "
                                                           "order by tb_conta_cobranca_codigo"),
                                        {empresa}, rs);
    // The error is written even when empty, so a message left in *erro by an earlier call is
    // cleared.
    if (erro) *erro = e;
    if (!e.isEmpty()) return r;
    for (; !rs.eof(); rs.move_next())
        r << da_linha(rs, empresa);
    return r;
}

// codigo 0 or negative takes the first account in code order; a code not found gives a default
// account with codigo 0. Only the returned account gets the company data.
ContaCobranca f_conta_cobranca(int empresa, int codigo) {
    for (ContaCobranca& c : f_contas_cobranca(empresa))
        if (codigo <= 0 || c.codigo == codigo) {
            preenche_empresa(c);
            return c;
        }
    return {};
}

ContaCobranca f_conta_cobranca_da_conta(int empresa, int conta) {
    RecordSet rs;
    int codigo = 0;
    if (f_consulta_direta(
            QStringLiteral("select tb03_conta_cobranca from tb03_conta where tb01_codigo = ? and "
                           "tb03_codigo = ?"),
            {empresa, conta}, rs)
            .isEmpty() &&
        !rs.eof())
        codigo = int(rs.numero(0));
    // With a failed query or no row, codigo stays 0, which already selects the first account.
    ContaCobranca c = f_conta_cobranca(empresa, codigo);
    // Escolha de uma conta de cobrança que não existe mais: a primeira.
    if (c.codigo == 0 && codigo > 0) c = f_conta_cobranca(empresa, 0);
    return c;
}

QString f_grava_conta_cobranca(ContaCobranca& c) {
    // Check digits are trimmed and upper-cased before validation, so " x" and "X" are stored the
    // same.
    c.agencia_dv = c.agencia_dv.trimmed().toUpper();
    c.conta_dv = c.conta_dv.trimmed().toUpper();
    const QString e = f_confere_conta_cobranca(c);
    if (!e.isEmpty()) return e;
    RecordSet rs;
    if (c.codigo <= 0) {
        QString r = f_consulta_direta(
            QStringLiteral(
                "select max(tb_conta_cobranca_codigo) from tb_conta_cobranca where tb01_codigo = ?"),
            {c.empresa}, rs);
        if (!r.isEmpty()) return r;
        // New code is the company's highest plus one, e.g. codes 1 and 3 give 4; a code freed by
        // deletion below the highest is not reused.
        const int novo = int(rs.numero(0)) + 1;
        r = f_executa_direto(QStringLiteral("insert into tb_conta_cobranca (tb01_codigo, ") + COLUNAS +
                                 QStringLiteral(") values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                             QVariantList{c.empresa, novo} + valores(c));
        // c.codigo is set only after a successful insert, so after a failure the account still
        // counts as new.
        if (r.isEmpty()) c.codigo = novo;
        return r;
    }
    return f_executa_direto(
        QStringLiteral(
            "update tb_conta_cobranca set tb_conta_cobranca_banco = ?, tb_conta_cobranca_agencia = ?, "
            "tb_conta_cobranca_agencia_dv = ?, tb_conta_cobranca_conta = ?, tb_conta_cobranca_conta_dv = ?, "
            "tb_conta_cobranca_carteira = ?, tb_conta_cobranca_variacao = ?, tb_conta_cobranca_convenio = ?, "
            "tb_conta_cobranca_posto = ?, tb_conta_cobranca_byte = ?, tb_conta_cobranca_modalidade = ?, "
            "tb_conta_cobranca_leiaute = ?, tb_conta_cobranca_sequencia = ?, "
            "tb_conta_cobranca_chave_pix = ? where tb01_codigo = ? and tb_conta_cobranca_codigo = ?"),
        valores(c) + QVariantList{c.empresa, c.codigo});
}

QString f_apaga_conta_cobranca(int empresa, int codigo) {
    // Client accounts are detached first so none keeps a removed code; without a choice they fall
    // to the first account in f_conta_cobranca_da_conta.
    const QString e = f_executa_direto(
        QStringLiteral("update tb03_conta set tb03_conta_cobranca = null where tb01_codigo = ? and "
                       "tb03_conta_cobranca = ?"),
        {empresa, codigo});
    if (!e.isEmpty()) return e;
    return f_executa_direto(
        QStringLiteral(
            "delete from tb_conta_cobranca where tb01_codigo = ? and tb_conta_cobranca_codigo = ?"),
        {empresa, codigo});
}

// Only the sequence column changes; grava_na_transacao calls this after the file content is built
// and before the commit.
QString f_grava_sequencia_cobranca(int empresa, int codigo, int sequencia) {
    return f_executa_direto(
        QStringLiteral("update tb_conta_cobranca set tb_conta_cobranca_sequencia = ? where "
                       "tb01_codigo = ? and tb_conta_cobranca_codigo = ?"),
        {sequencia, empresa, codigo});
}
