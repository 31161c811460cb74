#pragma once
// Monta arquivos de retorno CNAB 400 (341 e 237) para os testes e as medidas.
#include <QByteArray>
#include <QDate>
#include <QString>
#include <QVector>

namespace gera_retorno {

struct Registro {
    QString nosso; // como no boleto: "175-18030037-1" ou "009/00/018030037-9"
    QString ocorrencia = QStringLiteral("06");
    QDate pagamento;  // data da ocorrência
    QDate vencimento; // inválida: "000000"
    qint64 valor = 0; // valor do título, centavos
    qint64 pago = -1; // valor pago; -1: o mesmo do título
};

inline void poe(QByteArray& l, int de, const QByteArray& v) {
    l.replace(de - 1, v.size(), v);
}

inline QByteArray numero(qint64 n, int digitos) {
    return QByteArray::number(n).rightJustified(digitos, '0');
}

inline QByteArray ddmmaa(const QDate& d) {
    return d.isValid() ? d.toString(QStringLiteral("ddMMyy")).toLatin1() : QByteArray("000000");
}

inline QByteArray header(const QByteArray& banco, int seq = 1) {
    QByteArray l(400, ' ');
    poe(l, 1, "02RETORNO01COBRANCA");
    poe(l, 27, "123400056789");
    poe(l, 47, "EMPRESA DE TESTE LTDA");
    poe(l, 77, banco);
    poe(l, 80, banco == "341" ? "BANCO ITAU S.A." : "BRADESCO");
    poe(l, 95, "100308");
    poe(l, banco == "341" ? 114 : 380, "110308");
    poe(l, 395, numero(seq, 6));
    return l;
}

inline QByteArray detalhe(const QByteArray& banco, const Registro& r, int seq) {
    QByteArray l(400, ' ');
    poe(l, 1, "1");
    QString n = r.nosso;
    n.remove('-').remove('/');
    const QByteArray nn = n.toLatin1();
    if (banco == "341") {
        poe(l, 83, nn); // carteira, número e dígito
    } else {
        poe(l, 21, "0");
        poe(l, 22, nn.left(3));
        poe(l, 25, "123450012345");
        poe(l, 71, nn.mid(3));
    }
    poe(l, 109, r.ocorrencia.toLatin1());
    poe(l, 111, ddmmaa(r.pagamento));
    poe(l, 147, ddmmaa(r.vencimento));
    poe(l, 153, numero(r.valor, 13));
    poe(l, 176, numero(0, 13));
    poe(l, 254, numero(r.pago < 0 ? r.valor : r.pago, 13));
    poe(l, 296, ddmmaa(r.pagamento.addDays(1)));
    poe(l, 395, numero(seq, 6));
    return l;
}

inline QByteArray trailer(int seq) {
    QByteArray l(400, ' ');
    poe(l, 1, "9201");
    poe(l, 395, numero(seq, 6));
    return l;
}

inline QByteArray arquivo(const QByteArray& banco, const QVector<Registro>& registros,
                          const QByteArray& fim = "\r\n") {
    QByteArray a = header(banco) + fim;
    a.reserve(402 * (registros.size() + 2));
    int seq = 2;
    for (const Registro& r : registros)
        a += detalhe(banco, r, seq++) + fim;
    return a + trailer(seq) + fim;
}

} // namespace gera_retorno
