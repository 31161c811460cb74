#include "db/recordset.h"

#include "db/rotinas_sql.h"

#include <QSqlRecord>

RecordSet RecordSet::de_consulta(QSqlQuery& consulta) {
    RecordSet rs;
    rs.aberto_ = true;
    const QSqlRecord reg = consulta.record();
    for (int i = 0; i < reg.count(); ++i) {
        rs.nomes_ << reg.fieldName(i);
        rs.indice_.insert(reg.fieldName(i).toLower(), i);
    }
    while (consulta.next()) {
        QVector<QVariant> linha(reg.count());
        for (int i = 0; i < reg.count(); ++i)
            linha[i] = consulta.value(i);
        rs.linhas_.append(std::move(linha));
    }
    return rs;
}

int RecordSet::indice(const QString& nome) const {
    // Os nomes pedidos pelo programa já vêm em minúsculas: sem cópia na maioria das linhas.
    const auto it = indice_.constFind(nome);
    if (it != indice_.constEnd()) return *it;
    return indice_.value(nome.toLower(), -1);
}

QVariant RecordSet::valor(int i) const {
    if (eof() || i < 0 || i >= nomes_.size()) return {};
    return linhas_[pos_][i];
}

QVariant RecordSet::valor(const QString& nome) const {
    return valor(indice(nome));
}

QString RecordSet::texto(int i) const {
    return nulo_vazio(valor(i));
}
QString RecordSet::texto(const QString& nome) const {
    return texto(indice(nome));
}

double RecordSet::numero(int i) const {
    const QVariant v = valor(i);
    if (v.isNull()) return 0;
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? d : 0;
}
double RecordSet::numero(const QString& nome) const {
    return numero(indice(nome));
}

QString RecordSet::data(int i) const {
    return f_data_br(valor(i));
}
QString RecordSet::data(const QString& nome) const {
    return data(indice(nome));
}
