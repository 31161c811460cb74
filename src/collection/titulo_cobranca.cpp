#include "collection/titulo_cobranca.h"

#include "collection/boleto_codigo.h"
#include "collection/remessa_cnab400.h"
#include "db/parametros.h"
#include "base/rotinas_texto.h"

namespace {
struct Especie {
    const char* sigla;
    const char* nome;
    const char* itau;     // código no CNAB 400 do 341
    const char* bradesco; // código no CNAB 400 do 237
};

const Especie ESPECIES[] = {
    {"DS", "Duplicata de serviço", "08", "12"}, {"DM", "Duplicata mercantil", "01", "01"},
    {"NP", "Nota promissória", "02", "02"},     {"RC", "Recibo", "05", "05"},
    {"ND", "Nota de débito", "13", "11"},       {"DV", "Diversos", "99", "99"},
};

const Especie* especie(const QString& sigla) {
    const QString s = sigla.trimmed().toUpper();
    for (const Especie& e : ESPECIES)
        if (s == QLatin1String(e.sigla)) return &e;
    return nullptr;
}

QString percentual(int bp) {
    return f_formata_numero(bp / 100.0, 2) + QStringLiteral("%");
}

QString reais(qint64 centavos) {
    return QStringLiteral("R$ ") + f_formata_valor(double(centavos));
}

QString mensagem_digito(const QString& banco, const QString& qual) {
    return QStringLiteral("O dígito ") + qual + QStringLiteral(" do ") + banco +
           QStringLiteral(" não confere: confira a agência, a conta e os dígitos com o extrato do banco "
                          "(Configurações, Banco do Boleto). O banco recusa boletos com a conta errada.");
}
} // namespace

QStringList f_siglas_especie() {
    QStringList l;
    for (const Especie& e : ESPECIES)
        l << QString::fromLatin1(e.sigla);
    return l;
}

QString f_nome_especie(const QString& sigla) {
    const Especie* e = especie(sigla);
    return e ? QString::fromUtf8(e->nome) : QString();
}

QByteArray f_codigo_especie(const QString& banco, const QString& sigla) {
    const Especie* e = especie(sigla);
    if (!e) return QByteArrayLiteral("99");
    return banco == QLatin1String("237") ? QByteArray(e->bradesco) : QByteArray(e->itau);
}

QString f_especie_titulo() {
    const QString s = parametros::especie_titulo().trimmed().toUpper();
    return especie(s) ? s : QString::fromLatin1(ESPECIE_PADRAO);
}

void instrucoes_cobranca(qint64 centavos, QString linhas[3]) {
    const qint64 multa = (centavos * MULTA_BP + 5000) / 10000;
    const qint64 juros = f_juros_dia(centavos, JUROS_MES_BP);
    linhas[0] = QStringLiteral("APÓS O VENCIMENTO, COBRAR MULTA DE ") + percentual(MULTA_BP) +
                QStringLiteral(" (") + reais(multa) + QStringLiteral(")");
    // Juros de um dia que arredondam a zero não são registrados: o boleto não os anuncia.
    linhas[1] = juros > 0
                    ? QStringLiteral("E JUROS DE MORA DE ") + percentual(JUROS_MES_BP) +
                          QStringLiteral(" AO MÊS (") + reais(juros) + QStringLiteral(" POR DIA DE ATRASO)")
                    : QString();
    linhas[2].clear();
}

void instrucoes_cobranca_gerais(QString linhas[3]) {
    linhas[0] = QStringLiteral("APÓS O VENCIMENTO, COBRAR MULTA DE ") + percentual(MULTA_BP);
    linhas[1] = QStringLiteral("E JUROS DE MORA DE ") + percentual(JUROS_MES_BP) + QStringLiteral(" AO MÊS.");
    linhas[2].clear();
}

QString f_confere_conta_bancaria(const QString& banco, const QString& agencia_conta) {
    const QString ac = agencia_conta.trimmed().toUpper();
    if (banco == QLatin1String("237")) {
        if (ac.size() != 13) return QStringLiteral("A conta corrente do Bradesco deve ter 13 caracteres.");
        if (f_dv_nosso_bradesco(ac.left(4)) != ac.mid(4, 1))
            return mensagem_digito(QStringLiteral("Bradesco"), QStringLiteral("da agência ") + ac.left(4));
        if (f_dv_nosso_bradesco(ac.mid(5, 7)) != ac.mid(12, 1))
            return mensagem_digito(QStringLiteral("Bradesco"), QStringLiteral("da conta ") + ac.mid(5, 7));
        return {};
    }
    if (ac.size() != 10) return QStringLiteral("A conta corrente do Itaú deve ter 10 dígitos.");
    if (f_dv_modulo10(ac.left(9)).right(1) != ac.mid(9, 1))
        return mensagem_digito(QStringLiteral("Itaú"),
                               QStringLiteral("da conta ") + ac.left(4) + "/" + ac.mid(4, 5));
    return {};
}
