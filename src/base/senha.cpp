#include "base/senha.h"

#include "base/configuracao.h"

#include <sodium.h>

namespace {
bool inicia_sodium() {
    static const bool ok = sodium_init() >= 0;
    return ok;
}

// Custo do resumo: "minimo" só para testes (quantara.conf, senha/custo).
void custos(unsigned long long& ops, size_t& mem) {
    if (f_configuracao(QStringLiteral("senha/custo")) == QLatin1String("minimo")) {
        ops = crypto_pwhash_OPSLIMIT_MIN;
        mem = crypto_pwhash_MEMLIMIT_MIN;
    } else {
        ops = crypto_pwhash_OPSLIMIT_INTERACTIVE;
        mem = crypto_pwhash_MEMLIMIT_INTERACTIVE;
    }
}
} // namespace

QString f_resumo_senha(const QString& senha) {
    if (!inicia_sodium()) return {};
    const QByteArray s = senha.toUtf8();
    char saida[crypto_pwhash_STRBYTES];
    unsigned long long ops;
    size_t mem;
    custos(ops, mem);
    if (crypto_pwhash_str(saida, s.constData(), static_cast<unsigned long long>(s.size()), ops, mem) != 0)
        return {};
    return QString::fromLatin1(saida);
}

bool f_confere_senha(const QString& senha, const QString& resumo) {
    if (!inicia_sodium() || !f_e_resumo_senha(resumo)) return false;
    const QByteArray s = senha.toUtf8();
    const QByteArray r = resumo.toLatin1();
    return crypto_pwhash_str_verify(r.constData(), s.constData(),
                                    static_cast<unsigned long long>(s.size())) == 0;
}

bool f_e_resumo_senha(const QString& texto) {
    return texto.startsWith(QLatin1String("$argon2"));
}
