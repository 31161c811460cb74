#include "access/pendencias.h"

#include "db/executa_sql.h"

#include <QDate>

namespace {
// Lançamentos anteriores a esta data não contam como pendentes.
const QDate INICIO_PENDENCIAS(2004, 4, 30);
constexpr int TIPO_DEPOSITO = 5;
} // namespace

QStringList f_titulos_sem_boleto() {
    return {QStringLiteral("              LANÇAMENTOS SEM BOLETO"),
            QStringLiteral(" Dt.Vencimento    Seq.    Conta - Nome da conta"),
            QStringLiteral("  ----------------------     -----      ----------------------")};
}

QStringList f_titulos_ocorrencias() {
    return {
        QStringLiteral("            BOLETOS/DEPOSITOS PENDENTES"),
        QStringLiteral(" Dt.Vencimento   Seq.   Conta - Nome da conta"),
        QStringLiteral(" ----------------------     -----    ---------------------------------------------")};
}

QString f_linha_sem_boleto(const QString& vencimento, const QString& sequencia, const QString& conta,
                           const QString& nome) {
    return QStringLiteral("    ") + vencimento + QStringLiteral("       ") + sequencia +
           QStringLiteral("       ") + conta + QStringLiteral(" - ") + nome;
}

QString f_linha_ocorrencia(const QString& vencimento, const QString& sequencia, const QString& conta,
                           const QString& nome, int tipo_pagamento) {
    QString l = QStringLiteral("  ") + vencimento + QString(sequencia.size() > 1 ? 6 : 8, ' ') + sequencia +
                QStringLiteral("     ") + conta + QStringLiteral(" - ") + nome;
    if (tipo_pagamento == TIPO_DEPOSITO) l += QStringLiteral(" (Deposito)");
    return l;
}

QStringList f_linhas_sem_boleto() {
    RecordSet rs = executa_sql(
        QStringLiteral(
            "select distinct e.tb06_data_vencimento, e.tb06_sequencia, e.tb03_codigo, b.tb03_nome "
            "from tb03_conta b, tb06_lancamento e where e.tb01_codigo = 1 and b.tb03_codigo = e.tb03_codigo "
            "and b.tb03_ativo = '1' and e.tb06_ativo = '1' and b.tb03_tipo_contrato > 0 "
            "and not exists (select 1 from tb08_boleto a where a.tb03_codigo = e.tb03_codigo "
            "and a.tb06_data_vencimento = e.tb06_data_vencimento and a.tb06_sequencia = e.tb06_sequencia "
            "and a.tb08_usuario <> '*' and a.tb06_data_vencimento > ?) "
            "and (e.tb06_pago_cliente = '' or e.tb06_pago_cliente is null) and b.tb03_tipo_pagamento <> ? "
            "order by e.tb06_data_vencimento, e.tb06_sequencia, e.tb03_codigo"),
        QStringLiteral("QXFrmMenu lis_sem_boleto"), {INICIO_PENDENCIAS, TIPO_DEPOSITO});
    QStringList linhas;
    for (; !rs.eof(); rs.move_next())
        linhas << f_linha_sem_boleto(rs.data(0), rs.texto(1), rs.texto(2), rs.texto(3));
    return linhas;
}

QStringList f_linhas_ocorrencias() {
    RecordSet rs = executa_sql(
        QStringLiteral(
            "select a.tb06_data_vencimento, a.tb06_sequencia, a.tb03_codigo, b.tb03_nome, "
            "b.tb03_tipo_pagamento "
            "from tb08_boleto a, tb03_conta b, tb06_lancamento e where a.tb03_codigo = b.tb03_codigo "
            "and a.tb03_codigo = e.tb03_codigo and a.tb06_data_vencimento = e.tb06_data_vencimento "
            "and a.tb06_sequencia = e.tb06_sequencia and a.tb01_codigo = 1 and e.tb06_ativo = '1' "
            "and b.tb03_ativo = '1' and a.tb06_data_vencimento > ? "
            "and (e.tb06_pago_cliente = '' or e.tb06_pago_cliente is null) and a.tb08_usuario <> '*' "
            "union "
            "select e.tb06_data_vencimento, e.tb06_sequencia, e.tb03_codigo, b.tb03_nome, "
            "b.tb03_tipo_pagamento "
            "from tb03_conta b, tb06_lancamento e where b.tb03_codigo = e.tb03_codigo and b.tb01_codigo = 1 "
            "and b.tb03_ativo = '1' and e.tb06_ativo = '1' and e.tb06_data_vencimento > ? "
            "and (e.tb06_pago_cliente = '' or e.tb06_pago_cliente is null) and b.tb03_tipo_pagamento = ? "
            "order by 1, 2, 3"),
        QStringLiteral("QXFrmMenu lis_ocorrencias"), {INICIO_PENDENCIAS, INICIO_PENDENCIAS, TIPO_DEPOSITO});
    QStringList linhas;
    for (; !rs.eof(); rs.move_next()) {
        const QString l = f_linha_ocorrencia(rs.data(0), rs.texto(1), rs.texto(2), rs.texto(3),
                                             static_cast<int>(rs.numero(4)));
        if (linhas.isEmpty() || linhas.last() != l) linhas << l;
    }
    return linhas;
}
