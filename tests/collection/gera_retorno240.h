#pragma once
// Monta arquivos de retorno CNAB 240 (segmentos T e U) de cada banco para os testes, pelas
// posições dos leiautes, sem usar o leitor.
#include <QByteArray>
#include <QDate>
#include <QString>
#include <QVector>

namespace gera_retorno240 {

struct Titulo {
    QString nosso; // como vai no campo do banco
    QString ocorrencia = QStringLiteral("06");
    QDate vencimento;
    qint64 valor = 0;  // centavos
    qint64 pago = -1;  // -1: o mesmo do título
    QDate ocorrido;    // data da ocorrência (do pagamento nas liquidações)
    QDate credito;     // inválida: zeros
    qint64 tarifa = 0; // centavos
    QString motivo;
};

// Campo do nosso número no segmento T e o deslocamento dos campos seguintes (Santander: -4).
struct CampoNosso {
    int de, ate, desloca;
};

inline CampoNosso campo_nosso(const QByteArray& banco) {
    if (banco == "104") return {40, 56, 0};
    if (banco == "033") return {41, 53, -4};
    if (banco == "237") return {46, 57, 0};
    if (banco == "341") return {41, 49, 0};
    if (banco == "756") return {38, 47, 0};
    return {38, 57, 0}; // 001 e 748
}

inline void poe(QByteArray& l, int de, const QByteArray& v) {
    l.replace(de - 1, v.size(), v);
}

inline QByteArray numero(qint64 n, int digitos) {
    return QByteArray::number(n).rightJustified(digitos, '0');
}

inline QByteArray data(const QDate& d) {
    return d.isValid() ? d.toString(QStringLiteral("ddMMyyyy")).toLatin1() : QByteArray("00000000");
}

inline QByteArray linha(const QByteArray& banco, const QByteArray& lote, char tipo) {
    QByteArray l(240, ' ');
    poe(l, 1, banco);
    poe(l, 4, lote);
    l[7] = tipo;
    return l;
}

inline QByteArray header(const QByteArray& banco) {
    QByteArray l = linha(banco, "0000", '0');
    poe(l, 18, "2");
    poe(l, 19, "12345678000195");
    poe(l, 53, "01234");
    poe(l, 58, "5");
    poe(l, 59, "000000054321");
    poe(l, 73, "EMPRESA DE TESTE LTDA");
    poe(l, 103, "BANCO " + banco);
    poe(l, 143, "2");
    poe(l, 144, "15032027");
    poe(l, 158, "000042");
    return l;
}

inline QByteArray header_lote(const QByteArray& banco, const QByteArray& lote = "0001") {
    QByteArray l = linha(banco, lote, '1');
    poe(l, 9, "T01");
    poe(l, 74, "EMPRESA DE TESTE LTDA");
    poe(l, 192, "15032027");
    poe(l, 200, "16032027");
    return l;
}

inline QByteArray segmento_t(const QByteArray& banco, const Titulo& t, int seq,
                             const QByteArray& lote = "0001") {
    QByteArray l = linha(banco, lote, '3');
    const CampoNosso c = campo_nosso(banco);
    poe(l, 9, numero(seq, 5));
    poe(l, 14, "T");
    poe(l, 16, t.ocorrencia.toLatin1());
    poe(l, c.de, t.nosso.toLatin1());
    poe(l, 74 + c.desloca, data(t.vencimento));
    poe(l, 82 + c.desloca, numero(t.valor, 15));
    poe(l, 199 + c.desloca, numero(t.tarifa, 15));
    poe(l, 214 + c.desloca, t.motivo.toLatin1());
    return l;
}

inline QByteArray segmento_u(const QByteArray& banco, const Titulo& t, int seq,
                             const QByteArray& lote = "0001") {
    QByteArray l = linha(banco, lote, '3');
    poe(l, 9, numero(seq, 5));
    poe(l, 14, "U");
    poe(l, 16, t.ocorrencia.toLatin1());
    for (int p = 18; p <= 123; p += 15)
        poe(l, p, numero(0, 15));
    const qint64 pago = t.pago < 0 ? t.valor : t.pago;
    poe(l, 78, numero(pago, 15));
    poe(l, 93, numero(pago - t.tarifa, 15));
    poe(l, 138, data(t.ocorrido));
    poe(l, 146, data(t.credito));
    return l;
}

// Arquivo inteiro: header, um lote com um T e um U por título, trailers com as contagens.
inline QByteArray arquivo(const QByteArray& banco, const QVector<Titulo>& titulos,
                          const QByteArray& fim = "\r\n") {
    QVector<QByteArray> l{header(banco), header_lote(banco)};
    int seq = 1;
    for (const Titulo& t : titulos) {
        l << segmento_t(banco, t, seq++);
        l << segmento_u(banco, t, seq++);
    }
    QByteArray trailer_lote = linha(banco, "0001", '5');
    poe(trailer_lote, 18, numero(l.size(), 6)); // header do lote, detalhes e este
    l << trailer_lote;
    QByteArray trailer = linha(banco, "9999", '9');
    poe(trailer, 18, numero(1, 6));
    poe(trailer, 24, numero(l.size() + 1, 6));
    l << trailer;
    QByteArray a;
    for (const QByteArray& x : l)
        a += x + fim;
    return a;
}
} // namespace gera_retorno240
