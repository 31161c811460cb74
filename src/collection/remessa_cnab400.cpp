#include "collection/remessa_cnab400.h"

#include "collection/titulo_cobranca.h"

#include <QRegularExpression>
#include <cmath>

namespace {
constexpr int TAMANHO = 400;

QString so_digitos(const QString& t) {
    QString r;
    for (QChar c : t)
        if (c >= '0' && c <= '9') r += c;
    return r;
}

// Maiúsculas sem acento; o que não é ASCII imprimível vira branco.
QByteArray texto_banco(const QString& t) {
    QByteArray r;
    for (QChar c : t.normalized(QString::NormalizationForm_D).toUpper()) {
        const char16_t u = c.unicode();
        if (u >= 0x20 && u < 0x7f)
            r += static_cast<char>(u);
        else if (c.category() != QChar::Mark_NonSpacing)
            r += ' ';
    }
    return r.simplified();
}

QByteArray ddmmaa(const QDate& d) {
    return d.isValid() ? d.toString(QStringLiteral("ddMMyy")).toLatin1() : QByteArray("000000");
}

// Registro de 400 posições; campos por posição inicial e final (a partir de 1).
class Registro {
  public:
    Registro() : l_(TAMANHO, ' ') {}
    // Alfanumérico: à esquerda, completado com brancos, cortado na largura.
    void alfa(int de, int ate, const QByteArray& v) {
        const int n = ate - de + 1;
        l_.replace(de - 1, n, v.left(n).leftJustified(n, ' '));
    }
    void alfa(int de, int ate, const QString& v) { alfa(de, ate, texto_banco(v)); }
    // Numérico: à direita, completado com zeros; um valor maior que o campo é erro.
    bool num(int de, int ate, const QByteArray& v) {
        const int n = ate - de + 1;
        if (v.size() > n) return false;
        l_.replace(de - 1, n, v.rightJustified(n, '0'));
        return true;
    }
    bool num(int de, int ate, qint64 v) { return v >= 0 && num(de, ate, QByteArray::number(v)); }
    bool num(int de, int ate, const QString& v) { return num(de, ate, v.toLatin1()); }
    const QByteArray& linha() const { return l_; }

  private:
    QByteArray l_;
};

struct Nosso {
    QString carteira, base, dv;
};

bool parte_nosso(const QString& banco, const QString& t, Nosso& n) {
    static const QRegularExpression r341(QStringLiteral("^(\\d{3})-(\\d{8})-(\\d)$"));
    static const QRegularExpression r237(QStringLiteral("^(\\d{3})/00/0(\\d{8})-([0-9P])$"));
    const auto m = (banco == QLatin1String("341") ? r341 : r237).match(t.trimmed());
    if (!m.hasMatch()) return false;
    n = {m.captured(1), m.captured(2), m.captured(3)};
    return true;
}

QByteArray tipo_inscricao(const QString& documento) {
    return documento.size() == 11 ? QByteArray("01") : QByteArray("02");
}

// Dígitos do CNPJ alfanumérico: módulo 11 (pesos 2 a 9 da direita) sobre o código ASCII menos 48.
QChar dv_cnpj(const QString& t) {
    int soma = 0, peso = 2;
    for (int i = t.size() - 1; i >= 0; --i) {
        soma += (t[i].unicode() - '0') * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int r = soma % 11;
    return QChar('0' + (r < 2 ? 0 : 11 - r));
}

class Escritor {
  public:
    Escritor(const CedenteRemessa& c, const QDate& gravacao, int seq)
        : c_(c), gravacao_(gravacao), seq_(seq) {}

    bool header() {
        Registro r;
        r.alfa(1, 9, QByteArray("01REMESSA"));
        r.alfa(10, 26, QByteArray("01COBRANCA"));
        r.alfa(47, 76, c_.nome);
        r.alfa(77, 79, c_.banco.toLatin1());
        r.alfa(95, 100, ddmmaa(gravacao_));
        if (c_.banco == QLatin1String("341")) {
            r.alfa(80, 94, QByteArray("BANCO ITAU SA"));
            if (!r.num(27, 30, c_.agencia) || !r.num(31, 32, qint64(0)) || !r.num(33, 37, c_.conta) ||
                !r.num(38, 38, c_.conta_dv))
                return falha("agência/conta do banco 341");
        } else {
            r.alfa(80, 94, QByteArray("BRADESCO"));
            if (so_digitos(c_.codigo_empresa).isEmpty() || !r.num(27, 46, so_digitos(c_.codigo_empresa)))
                return falha("código da empresa no banco 237");
            r.alfa(109, 110, QByteArray("MX"));
            if (!r.num(111, 117, qint64(seq_))) return falha("sequência do arquivo");
        }
        return fecha(r);
    }

    bool detalhe(const TituloRemessa& t) {
        Nosso n;
        if (!parte_nosso(c_.banco, t.nosso_numero, n))
            return falha("nosso número \"" + t.nosso_numero + "\" não é do banco " + c_.banco);
        if (!t.vencimento.isValid()) return falha("vencimento do boleto " + t.nosso_numero);
        if (t.centavos <= 0) return falha("valor do boleto " + t.nosso_numero);
        const QString doc = f_documento_remessa(t.pagador_documento);
        if (doc.isEmpty()) return falha("CPF/CNPJ do pagador do boleto " + t.nosso_numero);
        const QString cep = so_digitos(t.cep);
        if (cep.size() != 8) return falha("CEP do pagador do boleto " + t.nosso_numero);
        if (texto_banco(t.pagador_nome).isEmpty())
            return falha("nome do pagador do boleto " + t.nosso_numero);
        const QByteArray ocorrencia = t.alteracao ? OCORRENCIA_ALTERACAO : OCORRENCIA_ENTRADA;
        const QString documento = t.documento.isEmpty() ? n.base : t.documento;
        Registro r;
        r.alfa(1, 1, QByteArray("1"));
        bool ok = true;
        if (c_.banco == QLatin1String("341")) {
            ok = ok && r.num(2, 3, qint64(2)) && r.num(4, 17, qint64(0)) && r.num(18, 21, c_.agencia) &&
                 r.num(22, 23, qint64(0)) && r.num(24, 28, c_.conta) && r.num(29, 29, c_.conta_dv);
            r.alfa(4, 17, f_documento_remessa(c_.cnpj).rightJustified(14, QLatin1Char('0')));
            ok = ok && r.num(34, 37, qint64(0));
            r.alfa(38, 62, t.controle.isEmpty() ? t.nosso_numero : t.controle);
            ok = ok && r.num(63, 70, n.base) && r.num(71, 83, qint64(0)) && r.num(84, 86, n.carteira);
            r.alfa(108, 108, QByteArray("I"));
            r.alfa(109, 110, ocorrencia);
            r.alfa(111, 120, documento);
            r.alfa(121, 126, ddmmaa(t.vencimento));
            ok = ok && r.num(127, 139, t.centavos) && r.num(140, 142, QByteArray("341")) &&
                 r.num(143, 147, qint64(0));
            r.alfa(148, 150, f_codigo_especie(c_.banco, c_.especie) + "N");
            r.alfa(151, 156, ddmmaa(t.emissao));
            ok = ok && r.num(157, 160, qint64(0)) && r.num(161, 173, f_juros_dia(t.centavos, t.juros_mes_bp));
            ok = ok && r.num(174, 218, qint64(0));
            r.alfa(219, 220, tipo_inscricao(doc));
            r.alfa(221, 234, doc.rightJustified(14, QLatin1Char('0')));
            r.alfa(235, 264, t.pagador_nome);
            r.alfa(275, 314, t.endereco);
            r.alfa(315, 326, t.bairro);
            ok = ok && r.num(327, 334, cep);
            r.alfa(335, 349, t.cidade);
            r.alfa(350, 351, t.uf);
            ok = ok && r.num(386, 393, qint64(0));
        } else {
            ok = ok && r.num(2, 20, qint64(0)) && r.num(21, 21, qint64(0)) && r.num(22, 24, n.carteira) &&
                 r.num(25, 29, c_.agencia) && r.num(30, 36, c_.conta) && r.num(37, 37, c_.conta_dv);
            r.alfa(38, 62, t.controle.isEmpty() ? t.nosso_numero : t.controle);
            ok = ok && r.num(63, 65, qint64(0));
            r.alfa(66, 66, t.multa_bp > 0 ? QByteArray("2") : QByteArray("0"));
            ok = ok && r.num(67, 70, qint64(t.multa_bp > 0 ? t.multa_bp : 0));
            ok = ok && r.num(71, 81, "000" + n.base);
            r.alfa(82, 82, n.dv.toLatin1());
            ok = ok && r.num(83, 92, qint64(0));
            r.alfa(93, 94, QByteArray("2N"));
            r.alfa(106, 106, QByteArray("2"));
            r.alfa(109, 110, ocorrencia);
            r.alfa(111, 120, documento);
            r.alfa(121, 126, ddmmaa(t.vencimento));
            ok = ok && r.num(127, 139, t.centavos) && r.num(140, 147, qint64(0));
            r.alfa(148, 150, f_codigo_especie(c_.banco, c_.especie) + "N");
            r.alfa(151, 156, ddmmaa(t.emissao));
            ok = ok && r.num(157, 160, qint64(0)) && r.num(161, 173, f_juros_dia(t.centavos, t.juros_mes_bp));
            ok = ok && r.num(174, 218, qint64(0));
            r.alfa(219, 220, tipo_inscricao(doc));
            r.alfa(221, 234, doc.rightJustified(14, QLatin1Char('0')));
            r.alfa(235, 274, t.pagador_nome);
            QString endereco = t.endereco;
            if (!t.bairro.trimmed().isEmpty()) endereco += " " + t.bairro.trimmed();
            if (!t.cidade.trimmed().isEmpty()) endereco += " " + t.cidade.trimmed();
            if (!t.uf.trimmed().isEmpty()) endereco += " " + t.uf.trimmed();
            r.alfa(275, 314, endereco);
            ok = ok && r.num(327, 334, cep);
        }
        if (!ok) return falha("agência, conta, CNPJ ou valor fora da largura no boleto " + t.nosso_numero);
        if (!fecha(r)) return false;
        if (c_.banco == QLatin1String("341") && t.multa_bp > 0) {
            // Registro 2: multa em percentual a partir do dia seguinte ao vencimento.
            Registro m;
            m.alfa(1, 2, QByteArray("22"));
            m.alfa(3, 10, t.vencimento.addDays(1).toString(QStringLiteral("ddMMyyyy")).toLatin1());
            m.num(11, 23, qint64(t.multa_bp));
            return fecha(m);
        }
        return true;
    }

    bool trailer() {
        Registro r;
        r.alfa(1, 1, QByteArray("9"));
        return fecha(r);
    }

    QByteArray arquivo;
    QString erro;

  private:
    bool fecha(Registro& r) {
        ++linha_;
        if (!r.num(395, 400, qint64(linha_))) return falha("arquivo com mais de 999999 linhas");
        arquivo += r.linha() + "\r\n";
        return true;
    }
    bool falha(const QString& t) {
        erro = t;
        return false;
    }
    const CedenteRemessa& c_;
    QDate gravacao_;
    int seq_;
    int linha_ = 0;
};
} // namespace

QString f_documento_remessa(const QString& documento) {
    QString d;
    for (QChar c : documento.trimmed().toUpper())
        if (c != QLatin1Char('.') && c != QLatin1Char('/') && c != QLatin1Char('-') && !c.isSpace()) d += c;
    static const QRegularExpression cpf(QStringLiteral("^\\d{11}$")), cnpj(QStringLiteral("^\\d{14}$")),
        alfa(QStringLiteral("^[0-9A-Z]{12}\\d{2}$"));
    if (cpf.match(d).hasMatch() || cnpj.match(d).hasMatch()) return d;
    // CNPJ com letras: só com os dois dígitos verificadores certos, para não tomar outro texto por ele.
    if (alfa.match(d).hasMatch() && dv_cnpj(d.left(12)) == d[12] && dv_cnpj(d.left(13)) == d[13]) return d;
    return {};
}

qint64 f_juros_dia(qint64 centavos, int juros_mes_bp) {
    if (centavos <= 0 || juros_mes_bp <= 0) return 0;
    return std::llround(static_cast<double>(centavos) * juros_mes_bp / 10000.0 / 30.0);
}

QString f_banco_do_nosso_numero(const QString& nosso_numero) {
    Nosso n;
    if (parte_nosso(QStringLiteral("341"), nosso_numero, n)) return QStringLiteral("341");
    if (parte_nosso(QStringLiteral("237"), nosso_numero, n)) return QStringLiteral("237");
    return {};
}

QString f_nome_arquivo_remessa(const QString& banco, const QDate& data, int sequencia_arquivo) {
    if (banco == QLatin1String("237"))
        return "CB" + data.toString(QStringLiteral("ddMM")) +
               QString::number(sequencia_arquivo % 100).rightJustified(2, '0') + ".REM";
    return "REM" + QString::number(sequencia_arquivo).rightJustified(6, '0') + ".TXT";
}

QByteArray f_remessa_cnab400(const CedenteRemessa& c, const QVector<TituloRemessa>& titulos,
                             const QDate& gravacao, int sequencia_arquivo, QString* erro) {
    Escritor e(c, gravacao, sequencia_arquivo);
    bool ok = c.banco == QLatin1String("341") || c.banco == QLatin1String("237");
    if (!ok) e.erro = "banco desconhecido " + c.banco;
    ok = ok && e.header();
    for (int i = 0; ok && i < titulos.size(); ++i)
        ok = e.detalhe(titulos[i]);
    ok = ok && e.trailer();
    if (erro) *erro = ok ? QString() : e.erro;
    return ok ? e.arquivo : QByteArray();
}
