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

bool le_arquivo_empresa_chave(const QStringList& a, const QString& chave, ArquivoEmpresaChave& r) {
    bool tem_arquivo = false;
    for (int i = 0; i < a.size(); ++i) {
        const QString& x = a[i];
        if (x == QLatin1String("--empresa") && i + 1 < a.size()) {
            r.empresa = a[++i];
        } else if (x == chave) {
            r.chave = true;
        } else if (!tem_arquivo && !x.startsWith(QLatin1String("--"))) {
            r.arquivo = x;
            tem_arquivo = true;
        } else {
            erro() << "Argumento desconhecido: " << x << Qt::endl;
            return false;
        }
    }
    return true;
}
} // namespace terminal
