#include "base/senha.h"

#include "base/biblioteca_tardia.h"
#include "base/configuracao.h"

#include <sodium.h>
#include <type_traits>

namespace {
// A libsodium só é carregada no primeiro resumo ou conferência de senha: a partida do programa
// não paga por ela.
struct Sodium {
    decltype(&sodium_init) init = nullptr;
    decltype(&crypto_pwhash_str) resumo = nullptr;
    decltype(&crypto_pwhash_str_verify) confere = nullptr;
};

// nullptr quando a biblioteca não está instalada ou não inicia.
const Sodium* sodium() {
    static const Sodium* const carregada = []() -> const Sodium* {
        BibliotecaTardia so("libsodium.so.23");
        static Sodium f;
        if (!so.poe(f.init, "sodium_init") || !so.poe(f.resumo, "crypto_pwhash_str") ||
            !so.poe(f.confere, "crypto_pwhash_str_verify") || f.init() < 0)
            return nullptr;
        return &f;
    }();
    return carregada;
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
    const Sodium* na = sodium();
    if (!na) return {};
    const QByteArray s = senha.toUtf8();
    char saida[crypto_pwhash_STRBYTES];
    unsigned long long ops;
    size_t mem;
    custos(ops, mem);
    if (na->resumo(saida, s.constData(), static_cast<unsigned long long>(s.size()), ops, mem) != 0) return {};
    return QString::fromLatin1(saida);
}

bool f_confere_senha(const QString& senha, const QString& resumo) {
    const Sodium* na = sodium();
    if (!na || !f_e_resumo_senha(resumo)) return false;
    const QByteArray s = senha.toUtf8();
    const QByteArray r = resumo.toLatin1();
    return na->confere(r.constData(), s.constData(), static_cast<unsigned long long>(s.size())) == 0;
}

bool f_e_resumo_senha(const QString& texto) {
    return texto.startsWith(QLatin1String("$argon2"));
}
