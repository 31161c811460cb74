#include "collection/boleto_codigo.h"

#include "base/rotinas_texto.h"

#include <QRegularExpression>

namespace {
bool so_digitos(const QString& t, int tamanho) {
    if (t.size() != tamanho) return false;
    for (QChar c : t)
        if (!c.isDigit()) return false;
    return true;
}

// Soma ponderada da direita para a esquerda com pesos de 2 até peso_maximo, em ciclo.
int soma_ponderada(const QString& digitos, int peso_maximo) {
    int soma = 0, peso = 2;
    for (int i = digitos.size() - 1; i >= 0; --i) {
        soma += digitos[i].digitValue() * peso;
        peso = peso == peso_maximo ? 2 : peso + 1;
    }
    return soma;
}

// Agência/conta do banco: 237, 13 caracteres (os dígitos da agência e da conta podem ser "P");
// 341, 10 dígitos.
bool agencia_conta_valida(const QString& banco, const QString& ac) {
    if (banco != QLatin1String("237")) return so_digitos(ac, 10);
    if (ac.size() != 13) return false;
    for (int i = 0; i < 13; ++i)
        if (!ac[i].isDigit() && !((i == 4 || i == 12) && ac[i] == QLatin1Char('P'))) return false;
    return true;
}

QString sem_acento_minusculo(const QString& t) {
    QString n = t.trimmed().toLower().normalized(QString::NormalizationForm_D);
    n.remove(QRegularExpression(QStringLiteral("[\\x{0300}-\\x{036f}]")));
    return n;
}

const QString CONTA_INVALIDA = QStringLiteral("Atenção!! Não encontrado o número da conta bancária!");
} // namespace

QString f_dv_modulo10(const QString& digitos) {
    int soma = 0;
    bool dois = true;
    for (int i = digitos.size() - 1; i >= 0; --i) {
        int p = digitos[i].digitValue() * (dois ? 2 : 1);
        if (p > 9) p -= 9;
        soma += p;
        dois = !dois;
    }
    const int r = soma % 10;
    return digitos + QString::number(r == 0 ? 0 : 10 - r);
}

QString f_dv_modulo11(const QString& digitos) {
    const int r = soma_ponderada(digitos, 9) % 11;
    return QString::number(r == 0 || r == 1 || r == 10 ? 1 : 11 - r);
}

QString f_dv_nosso_bradesco(const QString& digitos) {
    const int r = soma_ponderada(digitos, 7) % 11;
    if (r == 0) return QStringLiteral("0");
    if (r == 1) return QStringLiteral("P");
    return QString::number(11 - r);
}

int f_fator_vencimento(const QDate& vencimento) {
    const qint64 dias = QDate(1997, 10, 7).daysTo(vencimento);
    if (!vencimento.isValid() || dias < 0) return -1;
    // O fator tem quatro dígitos: ao passar de 9999 volta a 1000 (22/02/2025) a cada 9000 dias.
    if (dias <= 9999) return int(dias);
    return int((dias - 10000) % 9000 + 1000);
}

QString f_base_nosso_numero(const QDate& impressao, int numero) {
    return QStringLiteral("1") + QString::number(impressao.year() % 10) +
           QStringLiteral("%1").arg(impressao.month(), 2, 10, QLatin1Char('0')) +
           QStringLiteral("%1").arg(numero, 4, 10, QLatin1Char('0'));
}

QString f_prefixo_nosso_numero(const ContaBancaria& conta, const QString& inicio_base) {
    if (conta.banco == QLatin1String("237")) return conta.carteira + QStringLiteral("/00/0") + inicio_base;
    return conta.carteira + QStringLiteral("-") + inicio_base;
}

ContaBancaria f_conta_bancaria(const QString& opcao, const QString& banco_cliente, QString* erro) {
    erro->clear();
    const QString car237 = f_campo(opcao, 2).trimmed(), ac237 = f_campo(opcao, 3).trimmed(),
                  car341 = f_campo(opcao, 4).trimmed(), ac341 = f_campo(opcao, 5).trimmed();
    if (car237.isEmpty() && ac237.isEmpty() && car341.isEmpty()) {
        *erro = CONTA_INVALIDA;
        return {};
    }
    QString seletor = f_campo(opcao, 1).trimmed();
    const QString cliente = sem_acento_minusculo(banco_cliente);
    if (cliente == QLatin1String("bradesco"))
        seletor = QStringLiteral("0");
    else if (cliente == QLatin1String("itau"))
        seletor = QStringLiteral("1");
    // Seletor fora de "0"/"1" não escolhe banco: sem conta conhecida não há boleto.
    ContaBancaria c;
    if (seletor == QLatin1String("0"))
        c = {QStringLiteral("237"), car237, ac237};
    else if (seletor == QLatin1String("1"))
        c = {QStringLiteral("341"), car341, ac341};
    else {
        *erro = CONTA_INVALIDA;
        return {};
    }
    const bool ok = so_digitos(c.carteira, 3) && agencia_conta_valida(c.banco, c.agencia_conta);
    if (!ok) {
        *erro = CONTA_INVALIDA;
        return {};
    }
    return c;
}

bool f_le_nosso_numero(const QString& banco, const QString& impresso, QString* base, int* numero) {
    QString t = impresso.trimmed();
    t.remove(QLatin1Char('-')).remove(QLatin1Char('/'));
    if (banco == QLatin1String("237")) {
        if (t.size() < 14) return false;
        *base = t.mid(6, 8);
        *numero = t.mid(10, 4).toInt();
    } else {
        if (t.size() < 11) return false;
        *base = t.mid(3, 8);
        *numero = t.mid(7, 4).toInt();
    }
    return so_digitos(*base, 8);
}

CodigoBoleto f_codigo_boleto(const ContaBancaria& conta, const QString& base, const QDate& vencimento,
                             qint64 centavos, QString* erro) {
    erro->clear();
    const int fator = f_fator_vencimento(vencimento);
    if (fator < 0) {
        *erro = QStringLiteral("Atenção!! Data de vencimento inválida para o boleto!");
        return {};
    }
    if (centavos <= 0) {
        *erro = QStringLiteral("Atenção!! O valor do boleto deve ser maior que 0,00!");
        return {};
    }
    if (centavos > VALOR_MAXIMO_CENTAVOS) {
        *erro = QStringLiteral("Atenção!! O valor do boleto deve ser menor que 100.000.000,00!");
        return {};
    }
    const bool bradesco = conta.banco == QLatin1String("237");
    if (!so_digitos(base, 8) || !so_digitos(conta.carteira, 3) ||
        !agencia_conta_valida(conta.banco, conta.agencia_conta)) {
        *erro = CONTA_INVALIDA;
        return {};
    }
    CodigoBoleto c;
    c.fator = QStringLiteral("%1").arg(fator, 4, 10, QLatin1Char('0'));
    c.valor_campo = QStringLiteral("%1").arg(centavos, 10, 10, QLatin1Char('0'));
    const QString& ac = conta.agencia_conta;
    if (bradesco) {
        const QString b = conta.carteira + base;
        const QString n14 = b.left(3) + QStringLiteral("000") + b.mid(3);
        c.nosso_numero = n14 + f_dv_nosso_bradesco(n14);
        c.nosso_numero_impresso = f_mascara(c.nosso_numero, QStringLiteral("@@@/@@/@@@@@@@@@-@"));
        c.agencia_conta_impressa = ac.left(4) + "-" + ac.mid(4, 1) + "/" + ac.mid(5, 7) + "-" + ac.mid(12, 1);
        // O dígito do nosso número (às vezes "P") não entra no código de barras.
        c.trabalho = QStringLiteral("2379") + ac.left(4) + c.nosso_numero.mid(1, 13) + ac.mid(5, 7) +
                     QStringLiteral("0") + c.fator + c.valor_campo;
    } else {
        const QString campo = conta.carteira + base;
        c.nosso_numero = campo + f_dv_modulo10(ac.left(9) + campo).right(1);
        c.nosso_numero_impresso = f_mascara(c.nosso_numero, QStringLiteral("@@@-@@@@@@@@-@"));
        c.agencia_conta_impressa = ac.left(4) + "/" + ac.mid(4, 5) + "-" + ac.mid(9, 1);
        c.trabalho = QStringLiteral("3419") + c.nosso_numero + ac.left(4) + ac.right(6) +
                     QStringLiteral("000") + c.fator + c.valor_campo;
    }
    const QString& w = c.trabalho;
    const QString sem_dv = w.left(4) + w.mid(29, 14) + w.mid(4, 25);
    c.dv_geral = f_dv_modulo11(sem_dv);
    c.barras = sem_dv.left(4) + c.dv_geral + sem_dv.mid(4);
    c.linha = f_dv_modulo10(w.left(9)) + f_dv_modulo10(w.mid(9, 10)) + f_dv_modulo10(w.mid(19, 10)) +
              c.dv_geral + w.mid(29, 14);
    const QString& l = c.linha;
    c.linha_impressa = l.left(5) + "." + l.mid(5, 5) + " " + l.mid(10, 5) + "." + l.mid(15, 6) + " " +
                       l.mid(21, 5) + "." + l.mid(26, 6) + " " + l.mid(32, 1) + " " + l.mid(33, 14);
    return c;
}

QString f_mascara(const QString& texto, const QString& mascara) {
    QString r;
    int i = 0;
    for (QChar m : mascara) {
        if (m == QLatin1Char('@')) {
            if (i < texto.size()) r += texto[i++];
        } else {
            r += m;
        }
    }
    return r;
}

QString f_documento_impresso(const QString& documento, QString* tipo) {
    QString d = documento.trimmed();
    d.remove(QLatin1Char('.')).remove(QLatin1Char('/')).remove(QLatin1Char('-'));
    if (d.size() == 14) {
        if (tipo) *tipo = QStringLiteral("CNPJ");
        return f_mascara(d, QStringLiteral("@@.@@@.@@@/@@@@-@@"));
    }
    if (d.size() == 11) {
        if (tipo) *tipo = QStringLiteral("CPF");
        return f_mascara(d, QStringLiteral("@@@.@@@.@@@-@@"));
    }
    if (tipo) tipo->clear();
    return {};
}
