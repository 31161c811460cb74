/*
 * Builds the PIX copy-and-paste text for a printed boleto: the key comes from the collection
 * account or else the configuration, name and city from the configuration or else tb01_empresa,
 * and everything goes to f_pix_brcode.
 */
#include "collection/pix_boleto.h"

#include "base/globais.h"
#include "collection/pix_brcode.h"
#include "base/configuracao.h"
#include "db/executa_sql.h"

QString f_pix_do_boleto(qint64 centavos, const QString& nosso_numero_impresso, const QString& chave_conta) {
    const QString chave = chave_conta.trimmed().isEmpty()
                              ? f_configuracao(QStringLiteral("pix/chave")).trimmed()
                              : chave_conta.trimmed();
    // No key from either source gives empty text before any company query.
    if (chave.isEmpty()) return {};
    const RecordSet e = executa_sql(
        QStringLiteral(
            "select tb01_nome, tb01_fantasia, tb01_municipio from tb01_empresa where tb01_codigo = ?"),
        QStringLiteral("pix"), {sessao().empresa.toInt()});
    DadosPix d;
    d.chave = chave;
    d.centavos = centavos;
    // Nome e cidade: os do quantara.conf quando houver, senão os da empresa.
    d.nome = f_configuracao(QStringLiteral("pix/nome")).trimmed();
    if (d.nome.isEmpty()) d.nome = e.texto(0).trimmed();
    d.cidade = f_configuracao(QStringLiteral("pix/cidade")).trimmed();
    if (d.cidade.isEmpty()) d.cidade = e.texto(2).trimmed();
    // Only ASCII letters and digits of the printed number remain, e.g. "12/3456-7" gives
    // "1234567".
    d.txid = f_pix_txid(nosso_numero_impresso);
    return f_pix_brcode(d);
}
