#include "base/terminal.h"

#include <QRegularExpression>
#include <cstdio>

namespace terminal {
QTextStream& saida() {
    static QTextStream s(stdout);
    return s;
}

QTextStream& erro() {
    static QTextStream s(stderr);
    return s;
}

QDate data_argumento(const QString& texto) {
    static const QRegularExpression forma(QStringLiteral("^\\d{2}/\\d{2}/\\d{4}$"));
    if (!forma.match(texto).hasMatch()) return {};
    return QDate::fromString(texto, QStringLiteral("dd/MM/yyyy"));
}

bool numero_argumento(const QString& texto, int maximo) {
    const QRegularExpression forma(QStringLiteral("^\\d{1,%1}$").arg(maximo));
    return forma.match(texto).hasMatch();
}
} // namespace terminal
