#include "documentos/documentos.h"

#include <QVector>

namespace {
const QString MASCARA_CNPJ = QStringLiteral("@@.@@@.@@@/@@@@-@@");
const QString MASCARA_CPF = QStringLiteral("@@@.@@@.@@@-@@");
const QString MASCARA_CEP = QStringLiteral("@@@@@-@@@");

bool so_digitos(const QString& t) {
    for (const QChar c : t)
        if (!c.isDigit()) return false;
    return !t.isEmpty();
}

// Dígito de controle: soma dos caracteres com os pesos dados. Cada caractere vale o seu
// código menos 48: o dígito vale ele mesmo e a letra do CNPJ alfanumérico, de 17 (A) a 42 (Z).
int digito(const QString& d, const QVector<int>& pesos) {
    int s = 0;
    for (int i = 0; i < pesos.size(); ++i)
        s += (d[i].unicode() - 48) * pesos[i];
    const int r = s % 11;
    return r < 2 ? 0 : 11 - r;
}

// Tira a máscara do CNPJ; as letras ficam maiúsculas.
QString cnpj_sem_mascara(const QString& texto) {
    QString d;
    for (const QChar c : texto)
        if (c != QLatin1Char('.') && c != QLatin1Char('/') && c != QLatin1Char('-') && !c.isSpace())
            d += c.toUpper();
    return d;
}

// 12 letras (A-Z) ou dígitos e 2 dígitos, não todos zero.
bool formato_cnpj(const QString& d) {
    if (d.size() != 14 || d == QString(14, QLatin1Char('0'))) return false;
    for (int i = 0; i < 14; ++i) {
        const char16_t c = d[i].unicode();
        const bool numero = c >= u'0' && c <= u'9', letra = c >= u'A' && c <= u'Z';
        if (!numero && !(letra && i < 12)) return false;
    }
    return true;
}

bool digitos_cnpj(const QString& d) {
    return digito(d, {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}) == d[12].digitValue() &&
           digito(d, {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}) == d[13].digitValue();
}
} // namespace

QString f_formata_arroba(const QString& valor, const QString& mascara) {
    QString r;
    int j = valor.size() - 1;
    for (int i = mascara.size() - 1; i >= 0; --i) {
        if (mascara[i] == QLatin1Char('@'))
            r.prepend(j >= 0 ? valor[j--] : QLatin1Char(' '));
        else
            r.prepend(mascara[i]);
    }
    // Sobra do valor fica à esquerda.
    if (j >= 0) r.prepend(valor.left(j + 1));
    return r;
}

QString f_so_digitos(const QString& texto) {
    QString r;
    for (const QChar c : texto)
        if (c.isDigit()) r += c;
    return r;
}

bool f_cpf_valido(const QString& cpf) {
    if (cpf.size() != 11 || !so_digitos(cpf)) return false;
    // c = 11 - (s mod 11), 0 quando dá 10 ou 11: o mesmo que o resto abaixo de 2.
    return digito(cpf, {10, 9, 8, 7, 6, 5, 4, 3, 2}) == cpf[9].digitValue() &&
           digito(cpf, {11, 10, 9, 8, 7, 6, 5, 4, 3, 2}) == cpf[10].digitValue();
}

bool f_cnpj_valido(const QString& cnpj) {
    const QString d = cnpj_sem_mascara(cnpj);
    return formato_cnpj(d) && digitos_cnpj(d);
}

QString f_critica_cnpj(const QString& texto, const QString& qual) {
    const QString d = cnpj_sem_mascara(texto);
    if (!formato_cnpj(d)) return {};
    return digitos_cnpj(d)
               ? QString()
               : "O dígito verificador do CNPJ" + qual + " não confere: confira o número digitado";
}

QString f_mostra_documento(const QString& valor) {
    QString d = valor;
    d.remove(QLatin1Char('-')).remove(QLatin1Char('/')).remove(QLatin1Char('.'));
    if (d.size() == 14) return f_formata_arroba(d, MASCARA_CNPJ);
    if (d.size() == 11) return f_formata_arroba(d, MASCARA_CPF);
    return d;
}

QString f_mostra_cep_cliente(const QString& valor) {
    if (valor.isEmpty()) return {};
    return f_formata_arroba(QString(valor).remove(QLatin1Char('-')), MASCARA_CEP).trimmed();
}

QString f_critica_documento(const QString& texto, bool nf, QString& mostrado) {
    mostrado = texto;
    if (texto.isEmpty()) return {};
    QString d = texto;
    d.remove(QLatin1Char('.')).remove(QLatin1Char('-'));
    if (d.size() == 11) {
        if (!f_cpf_valido(d)) {
            if (so_digitos(d))
                return nf ? QStringLiteral(
                                "O dígito verificador do CPF da NF Boleto não confere: confira o número "
                                "digitado")
                          : QStringLiteral(
                                "O dígito verificador do CPF do Boleto não confere: confira o número "
                                "digitado");
            return nf ? QStringLiteral("Digite o CPF da NF Boleto corretamente (11 posições somente números)")
                      : QStringLiteral("Digite o CPF do Boleto corretamente (11 posições somente números)");
        }
        mostrado = f_formata_arroba(d, MASCARA_CPF);
        return {};
    }
    if (!f_cnpj_valido(d)) {
        const QString digito =
            f_critica_cnpj(d, nf ? QStringLiteral(" da NF") : QStringLiteral(" do Boleto"));
        if (!digito.isEmpty()) return digito;
        return nf ? QStringLiteral("Digite o CNPJ da NF corretamente (14 posições somente números)")
                  : QStringLiteral("Digite o CNPJ do Boleto corretamente (14 posições somente números)");
    }
    mostrado = f_formata_arroba(cnpj_sem_mascara(d), MASCARA_CNPJ);
    return {};
}

QString f_critica_cep(const QString& texto, bool nf, QString& mostrado) {
    mostrado = texto;
    if (texto.isEmpty()) return {};
    const QString d = QString(texto).remove(QLatin1Char('-'));
    if (d.size() != 8)
        return nf ? QStringLiteral("Digite o CEP da Nota Fiscal corretamente!")
                  : QStringLiteral("digite o CEP corretamente");
    mostrado = f_formata_arroba(d, MASCARA_CEP);
    return {};
}

QString f_mostra_inscricao_cliente(const QString& texto, bool nf) {
    const QString d = QString(texto).remove(QLatin1Char('.'));
    if (d.isEmpty()) return d;
    if (nf) return f_formata_arroba(d, QStringLiteral("@@@.@@@.@@@")).trimmed();
    // Número em grupos de três separados por ponto; o que não é número fica como está.
    if (!so_digitos(d)) return d;
    QString n = d;
    while (n.size() > 1 && n.startsWith(QLatin1Char('0')))
        n.remove(0, 1);
    for (int i = n.size() - 3; i > 0; i -= 3)
        n.insert(i, QLatin1Char('.'));
    return n;
}
