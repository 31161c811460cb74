/*
 * Reads, checks and writes the NFS-e columns of the company, account and client tables. Each
 * reader resets its struct first and trims the text, so a missing row returns false with empty
 * fields. Each writer runs the matching check and issues an UPDATE of those columns only when the
 * check returns "", sending blank fields as NULL.
 */
#include "invoices/nfse_cadastro.h"

#include "db/executa_sql.h"

#include <QRegularExpression>

namespace {
// Builds the expression on each call; the patterns are anchored, so the whole text must match.
bool casa(const char* padrao, const QString& t) {
    return QRegularExpression(QString::fromLatin1(padrao)).match(t).hasMatch();
}

// Blank or whitespace-only text becomes a typed null string; anything else is stored trimmed.
QVariant nulo_se_vazio(const QString& t) {
    return t.trimmed().isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(t.trimmed());
}

// Each pattern wraps its digits in an optional group, so an empty code passes; "12345" for the
// national code fails because exactly 6 digits are needed.
QString critica_codigos(const QString& nac, const QString& mun, const QString& nbs) {
    if (!casa("^([0-9]{6})?$", nac))
        return QStringLiteral("Código de tributação nacional: 6 dígitos (item, subitem e desdobro)");
    if (!casa("^([0-9]{3})?$", mun)) return QStringLiteral("Código de tributação municipal: 3 dígitos");
    if (!casa("^([0-9]{9})?$", nbs)) return QStringLiteral("Código NBS: 9 dígitos");
    return {};
}
} // namespace

bool f_le_nfse_empresa(int empresa, NfseEmpresa& d) {
    RecordSet rs;
    f_consulta_direta(
        QStringLiteral("select tb01_insc_municipal, tb01_simples, tb01_reg_especial, tb01_codigo_ibge, "
                       "tb01_serie_dps, tb01_ctribnac, tb01_ctribmun, tb01_cnbs from tb01_empresa "
                       "where tb01_codigo = ?"),
        {empresa}, rs);
    d = NfseEmpresa();
    if (rs.eof()) return false;
    // The pointer order follows the select's column order, so a column added to the query needs
    // its field here at the same position.
    QString* campos[] = {&d.insc_municipal, &d.simples,  &d.especial, &d.codigo_ibge,
                         &d.serie,          &d.ctribnac, &d.ctribmun, &d.cnbs};
    for (int i = 0; i < 8; ++i)
        *campos[i] = rs.texto(i).trimmed();
    return true;
}

bool f_le_nfse_conta(int empresa, int conta, NfseConta& d) {
    RecordSet rs;
    f_consulta_direta(QStringLiteral("select tb03_ctribnac, tb03_ctribmun, tb03_cnbs from tb03_conta "
                                     "where tb01_codigo = ? and tb03_codigo = ?"),
                      {empresa, conta}, rs);
    d = NfseConta();
    if (rs.eof()) return false;
    d.ctribnac = rs.texto(0).trimmed();
    d.ctribmun = rs.texto(1).trimmed();
    d.cnbs = rs.texto(2).trimmed();
    return true;
}

bool f_le_nfse_cliente(double cliente, NfseCliente& d) {
    RecordSet rs;
    f_consulta_direta(QStringLiteral("select tb_cliente_codigo_ibge, tb_cliente_retem_iss from tb_cliente "
                                     "where tb_cliente_codigo = ?"),
                      {cliente}, rs);
    d = NfseCliente();
    if (rs.eof()) return false;
    d.codigo_ibge = rs.texto(0).trimmed();
    // Only a stored "1" means the client withholds ISS; any other text reads as false.
    d.retem_iss = rs.texto(1).trimmed() == QLatin1String("1");
    return true;
}

QString f_critica_nfse_empresa(const NfseEmpresa& d) {
    // The length is measured after trimming, which matches what nulo_se_vazio stores.
    if (d.insc_municipal.trimmed().size() > 15)
        return QStringLiteral("Inscrição municipal: até 15 caracteres");
    // simples accepts empty or 1 to 3; the special regime accepts empty, 0 to 6 or 9, so 7 and 8
    // are rejected.
    if (!casa("^[123]?$", d.simples)) return QStringLiteral("Regime tributário inválido");
    if (!casa("^[0-69]?$", d.especial)) return QStringLiteral("Regime especial de tributação inválido");
    if (!casa("^([0-9]{7})?$", d.codigo_ibge)) return QStringLiteral("Código IBGE do município: 7 dígitos");
    if (!casa("^([0-9]{1,5})?$", d.serie)) return QStringLiteral("Série da DPS: até 5 dígitos");
    return critica_codigos(d.ctribnac, d.ctribmun, d.cnbs);
}

QString f_critica_nfse_conta(const NfseConta& d) {
    return critica_codigos(d.ctribnac, d.ctribmun, d.cnbs);
}

QString f_critica_nfse_cliente(const NfseCliente& d) {
    // The client check covers only the IBGE code; retem_iss has nothing to validate.
    return casa("^([0-9]{7})?$", d.codigo_ibge) ? QString()
                                                : QStringLiteral("Código IBGE do município: 7 dígitos");
}

QString grava_nfse_empresa(int empresa, const NfseEmpresa& d) {
    if (QString c = f_critica_nfse_empresa(d); !c.isEmpty()) return c;
    // This is an UPDATE only, so when no row has the key, nothing is inserted.
    return f_executa_direto(
        QStringLiteral(
            "update tb01_empresa set tb01_insc_municipal = ?, tb01_simples = ?, tb01_reg_especial = ?, "
            "tb01_codigo_ibge = ?, tb01_serie_dps = ?, tb01_ctribnac = ?, tb01_ctribmun = ?, "
            "tb01_cnbs = ? where tb01_codigo = ?"),
        {nulo_se_vazio(d.insc_municipal), nulo_se_vazio(d.simples), nulo_se_vazio(d.especial),
         nulo_se_vazio(d.codigo_ibge), nulo_se_vazio(d.serie), nulo_se_vazio(d.ctribnac),
         nulo_se_vazio(d.ctribmun), nulo_se_vazio(d.cnbs), empresa});
}

QString grava_nfse_conta(int empresa, int conta, const NfseConta& d) {
    if (QString c = f_critica_nfse_conta(d); !c.isEmpty()) return c;
    return f_executa_direto(
        QStringLiteral("update tb03_conta set tb03_ctribnac = ?, tb03_ctribmun = ?, tb03_cnbs = ? "
                       "where tb01_codigo = ? and tb03_codigo = ?"),
        {nulo_se_vazio(d.ctribnac), nulo_se_vazio(d.ctribmun), nulo_se_vazio(d.cnbs), empresa, conta});
}

QString grava_nfse_cliente(double cliente, const NfseCliente& d) {
    if (QString c = f_critica_nfse_cliente(d); !c.isEmpty()) return c;
    // retem_iss is always written as "1" or "0", never as null.
    return f_executa_direto(
        QStringLiteral("update tb_cliente set tb_cliente_codigo_ibge = ?, tb_cliente_retem_iss = ? "
                       "where tb_cliente_codigo = ?"),
        {nulo_se_vazio(d.codigo_ibge), d.retem_iss ? QStringLiteral("1") : QStringLiteral("0"), cliente});
}
