#include "suporte/consulta_teste.h"

#include "db/executa_sql.h"

#include <gtest/gtest.h>

RecordSet consulta_sql(const QString& sql, const QVariantList& valores) {
    RecordSet rs;
    const QString r = f_consulta_direta(sql, valores, rs);
    if (!r.isEmpty()) ADD_FAILURE() << "falhou: " << sql.toStdString() << " -> " << r.toStdString();
    return rs;
}

QVariant valor_sql(const QString& sql, const QVariantList& valores) {
    return consulta_sql(sql, valores).valor(0);
}

QString texto_sql(const QString& sql, const QVariantList& valores) {
    return consulta_sql(sql, valores).texto(0);
}

int conta_sql(const QString& sql, const QVariantList& valores) {
    return static_cast<int>(consulta_sql(sql, valores).numero(0));
}

QList<QVariantList> linhas_sql(const QString& sql, const QVariantList& valores) {
    RecordSet rs = consulta_sql(sql, valores);
    QList<QVariantList> linhas;
    for (; !rs.eof(); rs.move_next()) {
        QVariantList l;
        for (int i = 0; i < rs.num_campos(); ++i)
            l << rs.valor(i);
        linhas << l;
    }
    return linhas;
}

void comando_sql(const QString& sql, const QVariantList& valores) {
    consulta_sql(sql, valores);
}
