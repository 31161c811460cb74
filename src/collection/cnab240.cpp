#include "collection/cnab240.h"

#include <QBuffer>
#include <QHash>
#include <algorithm>
#include <limits>

namespace {
constexpr int TAMANHO = 240;

// O que muda de um banco para outro além dos blocos de agência, conta e convênio.
struct Banco {
    const char* codigo;
    const char* nome;           // 103-132 do header do arquivo
    const char* versao_arquivo; // 164-166
    const char* versao_lote;    // 14-16 do header do lote
    const char* densidade;      // 167-171 ("": brancos)
    int nosso_de, nosso_ate;    // campo do nosso número no segmento P
    int nosso_max;              // caracteres que o banco aceita no campo
    bool nosso_zeros;           // numérico (à direita, zeros à esquerda); senão à esquerda com brancos
    int nosso_t_de, nosso_t_ate;
    const char* cadastro; // 58-62: carteira, cadastramento, tipo de documento, emissão, distribuição
    const char* final_p;  // 224-239: baixa/devolução e prazo, moeda, contrato
    char juros_isento;    // 118 sem juros
    char protesto;        // 221: não protestar
    const char* liquidacoes;
};

const Banco BANCOS[] = {
    {"001", "BANCO DO BRASIL S.A.", "030", "020", "00000", 38, 57, 20, false, 38, 57, "1 1  ",
     "0000090000000000", '3', '3', "06 17"},
    {"104", "CAIXA ECONOMICA FEDERAL", "101", "060", "00000", 38, 57, 17, true, 40, 56, "11220",
     "1060090000000000", '3', '3', "06 46"},
    {"033", "BANCO SANTANDER", "040", "030", "", 45, 57, 13, true, 41, 53, "512  ", "200000          ", '3',
     '0', "06 17"},
    {"237", "BRADESCO", "084", "042", "01600", 46, 57, 12, true, 46, 57, "11122", "2000090000000000", '3',
     '3', "06 17"},
    {"341", "BANCO ITAU SA", "040", "030", "00000", 41, 49, 9, true, 41, 49, "00000", "0000000000000000", '0',
     '3', "06 08"},
    {"756", "SICOOB", "081", "040", "00000", 38, 47, 10, true, 38, 47, "10 22", "0   090000000000", '0', '3',
     "06 17"},
    {"748", "SICREDI", "081", "040", "01600", 38, 57, 20, false, 38, 57, "11122", "1060090000000000", '3',
     '3', "06 17"},
};

const Banco* banco(const QString& codigo) {
    for (const Banco& b : BANCOS)
        if (codigo == QLatin1String(b.codigo)) return &b;
    return nullptr;
}

// Entrada de título e alteração de outros dados: os mesmos códigos nos sete bancos.
constexpr const char* MOVIMENTO_ENTRADA = "01";
constexpr const char* MOVIMENTO_ALTERACAO = "31";

// Espécie pela sigla do boleto: tabela da FEBRABAN, a do próprio Itaú e a do Sicredi (que
// registra duplicatas "por indicação").
struct Especie {
    const char* sigla;
    const char* febraban;
    const char* itau;
    const char* sicredi;
};
const Especie ESPECIES[] = {{"DS", "04", "08", "05"}, {"DM", "02", "01", "03"}, {"NP", "12", "02", "12"},
                            {"RC", "17", "05", "17"}, {"ND", "19", "13", "19"}, {"DV", "99", "99", "99"}};

QByteArray codigo_especie(const QString& banco, const QString& sigla) {
    const QString s = sigla.trimmed().toUpper();
    for (const Especie& e : ESPECIES)
        if (s == QLatin1String(e.sigla))
            return banco == QLatin1String("341")   ? e.itau
                   : banco == QLatin1String("748") ? e.sicredi
                                                   : e.febraban;
    return "99";
}

QString so_digitos(const QString& t) {
    QString r;
    for (QChar c : t)
        if (c >= '0' && c <= '9') r += c;
    return r;
}

bool digitos(const QString& t) {
    for (QChar c : t)
        if (c < '0' || c > '9') return false;
    return !t.isEmpty();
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

// Nosso número sem pontos, barras, hífens e brancos, em maiúsculas.
QString limpa_nosso(const QString& t) {
    QString r;
    for (QChar c : t.toUpper())
        if (c != QLatin1Char('.') && c != QLatin1Char('/') && c != QLatin1Char('-') && !c.isSpace()) r += c;
    return r;
}

QByteArray ddmmaaaa(const QDate& d) {
    return d.isValid() ? d.toString(QStringLiteral("ddMMyyyy")).toLatin1() : QByteArray("00000000");
}

// Registro de 240 posições; campos por posição inicial e final (a partir de 1).
class Registro {
  public:
    Registro() : l_(TAMANHO, ' ') {}
    // Alfanumérico: à esquerda, completado com brancos, cortado na largura.
    void alfa(int de, int ate, const QByteArray& v) {
        const int n = ate - de + 1;
        l_.replace(de - 1, n, v.left(n).leftJustified(n, ' '));
    }
    void alfa(int de, int ate, const QString& v) { alfa(de, ate, texto_banco(v)); }
    void alfa(int de, int ate, const char* v) { alfa(de, ate, QByteArray(v)); }
    // Numérico: à direita, completado com zeros; um valor maior que o campo é erro.
    bool num(int de, int ate, const QByteArray& v) {
        const int n = ate - de + 1;
        if (v.size() > n) return false;
        l_.replace(de - 1, n, v.rightJustified(n, '0'));
        return true;
    }
    bool num(int de, int ate, qint64 v) { return v >= 0 && num(de, ate, QByteArray::number(v)); }
    bool num(int de, int ate, const QString& v) { return num(de, ate, v.toLatin1()); }
    void zeros(int de, int ate) { l_.replace(de - 1, ate - de + 1, QByteArray(ate - de + 1, '0')); }
    const QByteArray& linha() const { return l_; }

  private:
    QByteArray l_;
};

class Escritor {
  public:
    Escritor(const ContaCobranca& c, const Banco& b, const QDate& gravacao, int seq)
        : c_(c), b_(b), gravacao_(gravacao), seq_(seq) {}

    // Dados da conta de cobrança que o arquivo do banco pede, antes de escrever.
    bool confere() {
        empresa_ = f_documento_remessa(c_.cnpj);
        if (empresa_.isEmpty()) return falha("CNPJ/CPF da empresa \"" + c_.cnpj + "\"");
        if (texto_banco(c_.nome).isEmpty()) return falha("nome da empresa");
        if (!seq_cabe(c_.agencia, eh("341") || eh("033") ? 4 : 5)) return falha(campo("agência", c_.agencia));
        if (c_.agencia_dv.trimmed().size() > 1) return falha(campo("dígito da agência", c_.agencia_dv));
        convenio_ = so_digitos(c_.convenio);
        if (eh("104")) {
            if (convenio_.size() < 6 || convenio_.size() > 7)
                return falha(campo("código do beneficiário (6 ou 7 dígitos)", c_.convenio));
            return true;
        }
        // Sicredi: sem a conta, vale o código do beneficiário (é ele que identifica a conta na cooperativa).
        if (!(eh("748") && c_.conta.trimmed().isEmpty()) && !seq_cabe(c_.conta, eh("341")   ? 5
                                                                                : eh("033") ? 9
                                                                                            : 12))
            return falha(campo("conta", c_.conta));
        const QString dv = c_.conta_dv.trimmed();
        if (dv.size() > 1 || (dv.isEmpty() && !eh("748")))
            return falha(campo("dígito da conta", c_.conta_dv));
        if (eh("001")) {
            if (!seq_cabe(c_.convenio, 9)) return falha(campo("convênio", c_.convenio));
            if (!seq_cabe(c_.carteira, 2)) return falha(campo("carteira", c_.carteira));
            if (!seq_cabe(c_.variacao, 3)) return falha(campo("variação da carteira", c_.variacao));
        } else if (eh("033")) {
            if (!digitos(convenio_) || (convenio_.size() > 7 && convenio_.size() != 15))
                return falha(
                    campo("código do beneficiário (até 7 dígitos, ou os 15 da transmissão)", c_.convenio));
            if (!seq_cabe(c_.carteira, 3)) return falha(campo("carteira", c_.carteira));
        } else if (eh("237") || eh("748")) {
            if (!seq_cabe(c_.convenio, 20))
                return falha(campo(eh("237") ? "código da empresa" : "código do beneficiário", c_.convenio));
            if (eh("237") && !seq_cabe(c_.carteira, 3)) return falha(campo("carteira", c_.carteira));
        } else if (eh("341")) {
            if (!seq_cabe(c_.carteira, 3)) return falha(campo("carteira", c_.carteira));
        } else if (eh("756")) {
            if (!c_.modalidade.trimmed().isEmpty() && !seq_cabe(c_.modalidade, 2))
                return falha(campo("modalidade", c_.modalidade));
        }
        return true;
    }

    bool header_arquivo() {
        Registro r;
        r.alfa(1, 3, b_.codigo);
        r.alfa(4, 8, "00000");
        bool ok = true;
        if (eh("033")) {
            r.alfa(17, 17, tipo_inscricao(empresa_));
            r.alfa(18, 32, empresa_.rightJustified(15, QLatin1Char('0')));
            ok = r.num(33, 47, transmissao());
        } else {
            r.alfa(18, 18, tipo_inscricao(empresa_));
            r.alfa(19, 32, empresa_.rightJustified(14, QLatin1Char('0')));
            ok = convenio(r, 33, false) && conta(r, 53, 'A');
        }
        r.alfa(73, 102, c_.nome);
        r.alfa(103, 132, b_.nome);
        r.alfa(143, 143, "1");
        r.alfa(144, 151, ddmmaaaa(gravacao_));
        if (!eh("033")) r.zeros(152, 157);
        if (!r.num(158, 163, qint64(seq_))) return falha("sequência do arquivo " + QString::number(seq_));
        r.alfa(164, 166, b_.versao_arquivo);
        r.alfa(167, 171, b_.densidade);
        if (eh("104")) r.alfa(192, 211, "REMESSA-PRODUCAO");
        if (eh("341") || eh("001")) r.zeros(226, 228);
        return (ok || falha("agência, conta ou convênio fora da largura do banco " + c_.banco)) && fecha(r);
    }

    bool header_lote() {
        Registro r;
        r.alfa(1, 3, b_.codigo);
        r.alfa(4, 11, "00011R01");
        if (eh("104") || eh("341")) r.zeros(12, 13);
        r.alfa(14, 16, b_.versao_lote);
        r.alfa(18, 18, tipo_inscricao(empresa_));
        r.alfa(19, 33, empresa_.rightJustified(15, QLatin1Char('0')));
        const bool ok = eh("033") ? r.num(54, 68, transmissao()) : convenio(r, 34, true) && conta(r, 54, 'L');
        r.alfa(74, 103, c_.nome);
        if (!r.num(184, 191, qint64(seq_))) return falha("sequência do arquivo " + QString::number(seq_));
        r.alfa(192, 199, ddmmaaaa(gravacao_));
        if (!eh("033")) r.zeros(200, 207);
        registros_lote_ = 0;
        return (ok || falha("agência, conta ou convênio fora da largura do banco " + c_.banco)) && fecha(r);
    }

    bool titulo(const TituloRemessa& t) {
        const QString id = !t.nosso_numero.trimmed().isEmpty()           ? t.nosso_numero.trimmed()
                           : !t.nosso_numero_arquivo.trimmed().isEmpty() ? t.nosso_numero_arquivo.trimmed()
                                                                         : t.documento.trimmed();
        const QString nosso = limpa_nosso(t.nosso_numero_arquivo);
        if (!nosso_serve(nosso))
            return falha("nosso número \"" + t.nosso_numero_arquivo + "\" não cabe no campo do banco " +
                         c_.banco + " (" + QString::number(b_.nosso_max) + " caracteres) no boleto " + id);
        if (!t.vencimento.isValid()) return falha("vencimento do boleto " + id);
        if (!t.emissao.isValid()) return falha("data de emissão do boleto " + id);
        if (t.centavos <= 0) return falha("valor do boleto " + id);
        const QString doc = f_documento_remessa(t.pagador_documento);
        if (doc.isEmpty()) return falha("CPF/CNPJ do pagador do boleto " + id);
        const QString cep = so_digitos(t.cep);
        if (cep.size() != 8) return falha("CEP do pagador do boleto " + id);
        if (texto_banco(t.pagador_nome).isEmpty()) return falha("nome do pagador do boleto " + id);
        const int largura_doc = eh("341") ? 10 : eh("104") ? 11 : 15;
        const QByteArray seu = texto_banco(t.documento.trimmed().isEmpty() ? nosso : t.documento);
        if (seu.size() > largura_doc)
            return falha("número do documento \"" + t.documento + "\" tem mais de " +
                         QString::number(largura_doc) + " caracteres no boleto " + id);
        const QByteArray movimento = t.alteracao ? MOVIMENTO_ALTERACAO : MOVIMENTO_ENTRADA;

        Registro p = detalhe('P', movimento);
        bool ok = conta(p, 18, 'P');
        if (eh("237") || eh("341")) ok = ok && p.num(38, 40, c_.carteira);
        if (eh("237")) p.zeros(41, 45);
        if (b_.nosso_zeros)
            ok = ok && p.num(b_.nosso_de, b_.nosso_ate, nosso);
        else
            p.alfa(b_.nosso_de, b_.nosso_ate, nosso.toLatin1());
        if (eh("756")) {
            const QString modalidade =
                c_.modalidade.trimmed().isEmpty() ? QStringLiteral("01") : c_.modalidade;
            p.alfa(48, 49, "01");
            ok = ok && p.num(50, 51, modalidade);
            p.alfa(52, 52, "4");
        }
        QByteArray cadastro = b_.cadastro;
        if (eh("033") && c_.carteira.toInt() > 200) cadastro[0] = '1';
        p.alfa(58, 62, cadastro);
        p.alfa(63, 62 + largura_doc, seu);
        p.alfa(78, 85, ddmmaaaa(t.vencimento));
        ok = ok && p.num(86, 100, t.centavos);
        p.zeros(101, eh("104") || eh("237") || eh("341") ? 106 : 105);
        p.alfa(107, 108, codigo_especie(c_.banco, c_.especie));
        p.alfa(109, 109, "N");
        p.alfa(110, 117, ddmmaaaa(t.emissao));
        // Juros de um dia em reais a partir do dia seguinte ao vencimento.
        const qint64 juros = f_juros_dia(t.centavos, t.juros_mes_bp);
        p.alfa(118, 118, QByteArray(1, juros > 0 ? '1' : b_.juros_isento));
        p.alfa(119, 126, juros > 0 ? ddmmaaaa(t.vencimento.addDays(1)) : QByteArray("00000000"));
        ok = ok && p.num(127, 141, juros);
        p.zeros(142, 195);
        p.alfa(196, 220, t.controle.isEmpty() ? t.nosso_numero : t.controle);
        p.alfa(221, 221, QByteArray(1, b_.protesto));
        p.zeros(222, 223);
        p.alfa(224, 239, b_.final_p);
        if (!ok) return falha("agência, conta, nosso número ou valor fora da largura no boleto " + id);
        if (!fecha(p)) return false;

        Registro q = detalhe('Q', movimento);
        q.alfa(18, 18, tipo_inscricao(doc));
        q.alfa(19, 33, doc.rightJustified(15, QLatin1Char('0')));
        q.alfa(34, eh("341") ? 63 : 73, t.pagador_nome);
        q.alfa(74, 113, t.endereco);
        q.alfa(114, 128, t.bairro);
        q.num(129, 136, cep);
        q.alfa(137, 151, t.cidade);
        q.alfa(152, 153, t.uf);
        q.zeros(154, 169);
        q.zeros(210, eh("033") ? 221 : 212);
        if (!fecha(q)) return false;

        // Multa em percentual a partir do dia seguinte ao vencimento.
        Registro r = detalhe('R', movimento);
        r.zeros(18, eh("033") ? 41 : 65);
        const bool multa = t.multa_bp > 0;
        r.alfa(66, 66, multa ? "2" : "0");
        r.alfa(67, 74, multa ? ddmmaaaa(t.vencimento.addDays(1)) : QByteArray("00000000"));
        if (!r.num(75, 89, qint64(multa ? t.multa_bp : 0))) return falha("multa do boleto " + id);
        if (eh("001") || eh("237") || eh("756") || eh("748")) {
            r.zeros(200, 215);
            r.zeros(217, 228);
            r.zeros(231, 231);
        }
        if (!fecha(r)) return false;
        ++titulos_;
        total_ += t.centavos;
        return true;
    }

    bool trailer_lote() {
        Registro r;
        r.alfa(1, 3, b_.codigo);
        r.alfa(4, 8, "00015");
        const bool ok = r.num(18, 23, qint64(registros_lote_ + 1));
        if (!eh("001") && !eh("033")) {
            r.num(24, 29, qint64(titulos_));
            if (!r.num(30, 46, total_)) return falha("valor total do lote");
            r.zeros(47, 115);
        }
        return (ok || falha("lote com mais de 999999 registros")) && fecha(r);
    }

    bool trailer_arquivo() {
        Registro r;
        r.alfa(1, 3, b_.codigo);
        r.alfa(4, 8, "99999");
        r.alfa(18, 23, "000001");
        const bool ok = r.num(24, 29, qint64(linhas_ + 1));
        if (!eh("033") && !eh("104")) r.zeros(30, 35);
        return (ok || falha("arquivo com mais de 999999 linhas")) && fecha(r);
    }

    bool falha(const QString& t) {
        erro = t;
        return false;
    }

    QByteArray arquivo;
    QString erro;

  private:
    bool eh(const char* codigo) const { return c_.banco == QLatin1String(codigo); }

    static QString campo(const char* nome, const QString& valor) {
        return QString::fromUtf8(nome) + " \"" + valor + "\" da conta de cobrança";
    }

    // Só dígitos, de 1 até o tamanho do campo.
    static bool seq_cabe(const QString& t, int largura) {
        return digitos(t.trimmed()) && t.trimmed().size() <= largura;
    }

    static QByteArray tipo_inscricao(const QString& documento) { return documento.size() == 11 ? "1" : "2"; }

    // Santander: código de transmissão de 15 dígitos (agência, zeros e o código do beneficiário).
    QString transmissao() const {
        if (convenio_.size() == 15) return convenio_;
        return c_.agencia.trimmed().rightJustified(4, QLatin1Char('0')) + "0000" +
               convenio_.rightJustified(7, QLatin1Char('0'));
    }

    bool nosso_serve(const QString& n) const {
        if (n.isEmpty() || n.size() > b_.nosso_max) return false;
        for (int i = 0; i < n.size(); ++i) {
            const QChar c = n[i];
            const bool digito = c >= '0' && c <= '9';
            const bool letra = c >= 'A' && c <= 'Z';
            // Bradesco: o dígito do nosso número pode ser "P".
            if (b_.nosso_zeros ? !(digito || (eh("237") && i == n.size() - 1 && c == 'P'))
                               : !(digito || letra))
                return false;
        }
        return true;
    }

    // Convênio no header do arquivo (q = 33) ou do lote (q = 34): 20 posições.
    bool convenio(Registro& r, int q, bool lote) {
        if (eh("001")) {
            r.alfa(q + 9, q + 12, "0014");
            return r.num(q, q + 8, convenio_) && r.num(q + 13, q + 14, c_.carteira.trimmed()) &&
                   r.num(q + 15, q + 17, c_.variacao.trimmed());
        }
        if (eh("104")) {
            r.zeros(q, q + 19);
            return !lote || r.num(q, q + 6, convenio_);
        }
        if (eh("237") || eh("748")) return r.num(q, q + 19, convenio_);
        return true;
    }

    // Agência e conta: 20 posições a partir de p no header do arquivo ('A', 53), no do lote ('L',
    // 54) e no segmento P ('P', 18).
    bool conta(Registro& r, int p, char onde) {
        const QString ag = c_.agencia.trimmed();
        const QString cc = eh("748") && c_.conta.trimmed().isEmpty() ? convenio_ : c_.conta.trimmed();
        const QByteArray ag_dv = texto_banco(c_.agencia_dv), cc_dv = texto_banco(c_.conta_dv);
        if (eh("033")) { // só no segmento P; no header vai o código de transmissão
            r.alfa(22, 22, ag_dv.isEmpty() ? QByteArray("0") : ag_dv);
            r.alfa(32, 32, cc_dv);
            r.alfa(42, 42, cc_dv);
            return r.num(18, 21, ag) && r.num(23, 31, cc) && r.num(33, 41, cc);
        }
        if (eh("341")) {
            r.zeros(p, p);
            r.zeros(p + 6, p + 12);
            r.alfa(p + 19, p + 19, cc_dv);
            return r.num(p + 1, p + 4, ag) && r.num(p + 13, p + 17, cc);
        }
        r.alfa(p + 5, p + 5, ag_dv);
        if (eh("104")) {
            // Caixa: o código do beneficiário no lugar da conta (no lote só o de 6 dígitos).
            r.zeros(p + 6, p + 19);
            if (onde == 'L')
                return r.num(p, p + 4, ag) && (convenio_.size() != 6 || r.num(p + 6, p + 11, convenio_));
            return r.num(p, p + 4, ag) && r.num(p + 6, p + 12, convenio_);
        }
        r.alfa(p + 18, p + 18, cc_dv);
        return r.num(p, p + 4, ag) && r.num(p + 6, p + 17, cc);
    }

    Registro detalhe(char segmento, const QByteArray& movimento) {
        Registro r;
        r.alfa(1, 3, b_.codigo);
        r.alfa(4, 8, "00013");
        r.num(9, 13, qint64(registros_lote_));
        r.alfa(14, 14, QByteArray(1, segmento));
        r.alfa(16, 17, movimento);
        return r;
    }

    bool fecha(const Registro& r) {
        if (registros_lote_ + 1 > 99999) return falha("lote com mais de 99999 registros");
        ++linhas_;
        ++registros_lote_;
        arquivo += r.linha() + "\r\n";
        return true;
    }

    const ContaCobranca& c_;
    const Banco& b_;
    QDate gravacao_;
    int seq_;
    QString empresa_, convenio_;
    int linhas_ = 0, registros_lote_ = 0, titulos_ = 0;
    qint64 total_ = 0;
};

// ---- Retorno ----

// Linha do arquivo: bytes sem o fim de linha e número a partir de 1.
struct Linha {
    const char* dados = nullptr;
    qint64 tamanho = 0;
    qint64 numero = 0;
    bool longa = false; // passou de 240 caracteres (só os 240 primeiros foram lidos)
    // Campo nas posições de..ate (a partir de 1, inclusivas); a linha já tem 240 bytes.
    QByteArray campo(int de, int ate) const { return QByteArray(dados + de - 1, ate - de + 1); }
    char em(int posicao) const { return dados[posicao - 1]; }
};

QString faixa(int de, int ate) {
    return " (" + QString::number(de) + "-" + QString::number(ate) + ")";
}

class Leitor {
  public:
    explicit Leitor(RetornoCnab400& r) : r_(r) {}

    // Lê uma linha de cada vez: uma linha com mais de 240 caracteres para a leitura no 241º.
    bool le(QIODevice& d) {
        QByteArray texto;
        texto.reserve(TAMANHO);
        Linha l;
        char c = 0;
        while (d.getChar(&c)) {
            const bool fim_do_arquivo = f_resto_da_linha(d, c, texto, TAMANHO, &l.longa);
            l.dados = texto.constData();
            l.tamanho = texto.size();
            l.numero += 1;
            // Fim de arquivo do DOS (Ctrl-Z) depois do trailer.
            if (trailer_ && fim_do_arquivo && texto == "\x1a") break;
            // Linhas vazias depois do trailer não contam.
            if (trailer_ && l.tamanho == 0 && !l.longa) continue;
            if (!linha(l)) return false;
        }
        if (l.numero == 0) {
            l.numero = 1;
            return erro(l, QString(), QStringLiteral("arquivo vazio"));
        }
        if (!trailer_) {
            l.numero += 1;
            return erro(l, QString(), QStringLiteral("falta o trailer (registro \"9\") no fim do arquivo"));
        }
        return true;
    }

  private:
    bool erro(const Linha& l, const QString& campo, const QString& motivo) {
        r_.linha_erro = static_cast<int>(std::min<qint64>(l.numero, std::numeric_limits<int>::max()));
        r_.campo_erro = campo;
        r_.erro = QStringLiteral("Linha ") + QString::number(l.numero) +
                  (campo.isEmpty() ? QString() : QStringLiteral(", campo ") + campo) + QStringLiteral(": ") +
                  motivo;
        return false;
    }

    bool digitos(const Linha& l, int de, int ate, const QString& campo) {
        for (int p = de; p <= ate; ++p)
            if (l.em(p) < '0' || l.em(p) > '9')
                return erro(l, campo + faixa(de, ate),
                            QStringLiteral("caractere não numérico na posição ") + QString::number(p));
        return true;
    }

    bool valor(const Linha& l, int de, int ate, const QString& campo, qint64& v) {
        if (!digitos(l, de, ate, campo)) return false;
        v = l.campo(de, ate).toLongLong();
        return true;
    }

    // DDMMAAAA. vazia_ok: zeros e brancos valem data vazia.
    bool data(const Linha& l, int de, const QString& campo, bool vazia_ok, QDate& d) {
        const QByteArray t = l.campo(de, de + 7);
        if (vazia_ok && (t == "00000000" || t.trimmed().isEmpty())) {
            d = QDate();
            return true;
        }
        if (!digitos(l, de, de + 7, campo)) return false;
        d = QDate(t.mid(4, 4).toInt(), t.mid(2, 2).toInt(), t.left(2).toInt());
        if (!d.isValid())
            return erro(l, campo + faixa(de, de + 7),
                        QStringLiteral("data impossível ") + QString::fromLatin1(t));
        return true;
    }

    // Data só para mostrar: "dd/mm/aa", ou vazia.
    bool data_texto(const Linha& l, int de, const QString& campo, QString& texto) {
        QDate d;
        if (!data(l, de, campo, true, d)) return false;
        texto = d.isValid() ? d.toString(QStringLiteral("dd/MM/yy")) : QString();
        return true;
    }

    bool eh(const char* codigo) const { return r_.cabecalho.banco == QLatin1String(codigo); }

    bool header(const Linha& l) {
        if (l.em(8) != '0')
            return erro(l, QStringLiteral("tipo de registro (8)"),
                        QStringLiteral("falta o header do arquivo"));
        if (!digitos(l, 1, 3, QStringLiteral("código do banco"))) return false;
        CabecalhoRetorno& c = r_.cabecalho;
        c.leiaute = 240;
        c.banco = QString::fromLatin1(l.campo(1, 3));
        b_ = banco(c.banco);
        if (!b_)
            return erro(l, QStringLiteral("código do banco (1-3)"),
                        QStringLiteral("banco desconhecido ") + c.banco);
        if (l.em(143) == '1')
            return erro(l, QStringLiteral("código remessa/retorno (143)"),
                        QStringLiteral("é um arquivo de remessa, não de retorno"));
        c.nome_banco = QString::fromLatin1(l.campo(103, 132)).trimmed();
        c.empresa = QString::fromLatin1(l.campo(73, 102)).trimmed();
        if (eh("033")) {
            c.agencia = QString::fromLatin1(l.campo(33, 36));
            c.conta = QString::fromLatin1(l.campo(38, 46));
        } else if (eh("341")) {
            c.agencia = QString::fromLatin1(l.campo(54, 57));
            c.conta = QString::fromLatin1(l.campo(66, 70));
        } else {
            c.agencia = QString::fromLatin1(l.campo(53, 57));
            c.conta = QString::fromLatin1(l.campo(59, eh("104") ? 65 : 70));
        }
        return data_texto(l, 144, QStringLiteral("data de geração"), c.data_pagamento);
    }

    bool header_lote(const Linha& l) {
        if (lote_aberto_)
            return erro(l, QStringLiteral("tipo de registro (8)"), QStringLiteral("falta o trailer do lote"));
        if (!digitos(l, 4, 7, QStringLiteral("lote"))) return false;
        lote_ = l.campo(4, 7);
        lote_aberto_ = true;
        registros_lote_ = 1;
        if (lotes_ == 0 &&
            !data_texto(l, 200, QStringLiteral("data do crédito"), r_.cabecalho.data_movimento))
            return false;
        return true;
    }

    bool segmento_t(const Linha& l) {
        DetalheRetorno& d = pendente_;
        d = DetalheRetorno();
        d.linha = static_cast<int>(std::min<qint64>(l.numero, std::numeric_limits<int>::max()));
        d.banco = r_.cabecalho.banco;
        d.leiaute = 240;
        if (!digitos(l, 16, 17, QStringLiteral("ocorrência"))) return false;
        d.ocorrencia = QString::fromLatin1(l.campo(16, 17));
        d.nosso_numero_arquivo = QString::fromLatin1(l.campo(b_->nosso_t_de, b_->nosso_t_ate)).trimmed();
        if (d.nosso_numero_arquivo.isEmpty())
            return erro(l, QStringLiteral("nosso número") + faixa(b_->nosso_t_de, b_->nosso_t_ate),
                        QStringLiteral("em branco"));
        // Santander: os campos depois do nosso número vêm 4 posições antes.
        const int s = eh("033") ? -4 : 0;
        if (!data(l, 74 + s, QStringLiteral("vencimento"), true, d.vencimento) ||
            !valor(l, 82 + s, 96 + s, QStringLiteral("valor do título"), d.valor_titulo) ||
            !valor(l, 199 + s, 213 + s, QStringLiteral("tarifa"), d.tarifa))
            return false;
        d.motivo = QString::fromLatin1(l.campo(214 + s, eh("341") ? 221 : 223 + s)).trimmed();
        if (r_.detalhes.isEmpty()) {
            r_.cabecalho.carteira = QString::fromLatin1(eh("237") || eh("341") ? l.campo(38, 40)
                                                        : eh("033")            ? l.campo(54, 54)
                                                                               : l.campo(58, 58))
                                        .trimmed();
        }
        tem_pendente_ = true;
        return true;
    }

    bool segmento_u(const Linha& l) {
        DetalheRetorno& d = pendente_;
        if (!valor(l, 78, 92, QStringLiteral("valor pago"), d.valor_pago) ||
            !data(l, 138, QStringLiteral("data da ocorrência"), false, d.data_ocorrencia) ||
            !data(l, 146, QStringLiteral("data do crédito"), true, d.data_credito))
            return false;
        r_.detalhes.push_back(std::move(d));
        tem_pendente_ = false;
        return true;
    }

    bool falta_u(const Linha& l) {
        return erro(l, QStringLiteral("segmento (14)"),
                    QStringLiteral("falta o segmento U do título da linha ") +
                        QString::number(pendente_.linha));
    }

    bool detalhe(const Linha& l) {
        if (!lote_aberto_)
            return erro(l, QStringLiteral("tipo de registro (8)"),
                        QStringLiteral("registro de detalhe fora de lote"));
        if (l.campo(4, 7) != lote_)
            return erro(l, QStringLiteral("lote (4-7)"),
                        QStringLiteral("lote ") + QString::fromLatin1(l.campo(4, 7)) +
                            QStringLiteral(" dentro do lote ") + QString::fromLatin1(lote_));
        if (!digitos(l, 9, 13, QStringLiteral("número do registro no lote"))) return false;
        if (l.campo(9, 13).toLongLong() != registros_lote_) {
            r_.fora_de_sequencia = true;
            return erro(l, QStringLiteral("número do registro no lote (9-13)"),
                        QStringLiteral("arquivo fora de sequência (") + QString::fromLatin1(l.campo(9, 13)) +
                            QStringLiteral(", esperado ") + QString::number(registros_lote_) + ")");
        }
        ++registros_lote_;
        const char segmento = l.em(14);
        if (segmento == 'U') {
            if (!tem_pendente_)
                return erro(l, QStringLiteral("segmento (14)"),
                            QStringLiteral("segmento U sem o segmento T"));
            return segmento_u(l);
        }
        if (tem_pendente_) return falta_u(l);
        if (segmento == 'T') return segmento_t(l);
        return true; // outros segmentos (Y, W...) não mudam a baixa
    }

    bool trailer_lote(const Linha& l) {
        if (!lote_aberto_)
            return erro(l, QStringLiteral("tipo de registro (8)"),
                        QStringLiteral("trailer de lote sem header de lote"));
        if (tem_pendente_) return falta_u(l);
        qint64 n = 0;
        if (!valor(l, 18, 23, QStringLiteral("quantidade de registros do lote"), n)) return false;
        ++registros_lote_; // o próprio trailer conta
        if (n != registros_lote_)
            return erro(l, QStringLiteral("quantidade de registros do lote (18-23)"),
                        QStringLiteral("o trailer diz ") + QString::number(n) +
                            QStringLiteral(", o lote tem ") + QString::number(registros_lote_));
        lote_aberto_ = false;
        ++lotes_;
        return true;
    }

    bool trailer_arquivo(const Linha& l) {
        if (lote_aberto_)
            return tem_pendente_ ? falta_u(l)
                                 : erro(l, QStringLiteral("tipo de registro (8)"),
                                        QStringLiteral("falta o trailer do lote"));
        qint64 lotes = 0, registros = 0;
        if (!valor(l, 18, 23, QStringLiteral("quantidade de lotes"), lotes) ||
            !valor(l, 24, 29, QStringLiteral("quantidade de registros"), registros))
            return false;
        if (lotes != lotes_)
            return erro(l, QStringLiteral("quantidade de lotes (18-23)"),
                        QStringLiteral("o trailer diz ") + QString::number(lotes) +
                            QStringLiteral(", o arquivo tem ") + QString::number(lotes_));
        if (registros != l.numero)
            return erro(l, QStringLiteral("quantidade de registros (24-29)"),
                        QStringLiteral("o trailer diz ") + QString::number(registros) +
                            QStringLiteral(", o arquivo tem ") + QString::number(l.numero));
        trailer_ = true;
        return true;
    }

    bool linha(const Linha& l) {
        if (trailer_) return erro(l, QString(), QStringLiteral("linha depois do trailer"));
        for (int i = 0; i < l.tamanho; ++i) {
            const unsigned char c = static_cast<unsigned char>(l.dados[i]);
            if (c < 0x20 || c == 0x7f)
                return erro(l, QString(),
                            QStringLiteral("caractere de controle na posição ") + QString::number(i + 1) +
                                QStringLiteral(" (arquivo binário?)"));
        }
        if (l.longa)
            return erro(
                l, QString(),
                QStringLiteral("a linha tem 241 caracteres ou mais, deveriam ser 240 (leitura parada)"));
        if (l.tamanho != TAMANHO)
            return erro(l, QString(),
                        QStringLiteral("a linha tem ") + QString::number(l.tamanho) +
                            QStringLiteral(" caracteres, deveriam ser 240"));
        if (l.numero == 1) return header(l);
        if (l.campo(1, 3) != r_.cabecalho.banco.toLatin1())
            return erro(l, QStringLiteral("código do banco (1-3)"),
                        QStringLiteral("banco ") + QString::fromLatin1(l.campo(1, 3)) +
                            QStringLiteral(" num arquivo do banco ") + r_.cabecalho.banco);
        switch (l.em(8)) {
        case '1':
            return header_lote(l);
        case '3':
            return detalhe(l);
        case '5':
            return trailer_lote(l);
        case '9':
            return trailer_arquivo(l);
        default:
            return erro(l, QStringLiteral("tipo de registro (8)"),
                        QStringLiteral("registro desconhecido \"") + QChar::fromLatin1(l.em(8)) + "\"");
        }
    }

    RetornoCnab400& r_;
    const Banco* b_ = nullptr;
    bool trailer_ = false, lote_aberto_ = false, tem_pendente_ = false;
    QByteArray lote_;
    qint64 registros_lote_ = 0, lotes_ = 0;
    DetalheRetorno pendente_;
};

struct Ocorrencia {
    const char* codigo;
    const char* texto;
};

// Ocorrências do retorno da FEBRABAN, as mesmas na maioria dos bancos.
const Ocorrencia OCORRENCIAS_FEBRABAN[] = {
    {"02", "entrada confirmada"},
    {"03", "entrada rejeitada"},
    {"04", "transferência de carteira/entrada"},
    {"05", "transferência de carteira/baixa"},
    {"06", "liquidação"},
    {"07", "confirmação do recebimento da instrução de desconto"},
    {"08", "confirmação do recebimento do cancelamento do desconto"},
    {"09", "baixa"},
    {"11", "títulos em carteira (em ser)"},
    {"12", "confirmação do recebimento da instrução de abatimento"},
    {"13", "confirmação do recebimento do cancelamento do abatimento"},
    {"14", "confirmação do recebimento da alteração de vencimento"},
    {"15", "franco de pagamento"},
    {"17", "liquidação após baixa ou liquidação de título não registrado"},
    {"19", "confirmação do recebimento da instrução de protesto"},
    {"20", "confirmação do recebimento da instrução de sustação/cancelamento de protesto"},
    {"23", "remessa a cartório"},
    {"24", "retirada de cartório e manutenção em carteira"},
    {"25", "protestado e baixado"},
    {"26", "instrução rejeitada"},
    {"27", "confirmação do pedido de alteração de outros dados"},
    {"28", "débito de tarifas/custas"},
    {"29", "ocorrências do pagador"},
    {"30", "alteração de dados rejeitada"},
    {"33", "confirmação da alteração dos dados do rateio de crédito"},
    {"34", "confirmação do cancelamento dos dados do rateio de crédito"},
    {"35", "confirmação do desagendamento do débito automático"},
    {"36", "confirmação de envio de e-mail/SMS"},
    {"37", "envio de e-mail/SMS rejeitado"},
    {"38", "confirmação de alteração do prazo limite de recebimento"},
    {"39", "confirmação de dispensa de prazo limite de recebimento"},
    {"40", "confirmação da alteração do número do título dado pelo beneficiário"},
    {"41", "confirmação da alteração do número de controle do participante"},
    {"42", "confirmação da alteração dos dados do pagador"},
    {"43", "confirmação da alteração dos dados do sacador/avalista"},
    {"44", "título pago com cheque devolvido"},
    {"45", "título pago com cheque compensado"},
    {"46", "instrução para cancelar protesto confirmada"},
    {"47", "instrução para protesto para fins falimentares confirmada"},
    {"48", "confirmação de instrução de transferência de carteira/modalidade de cobrança"},
    {"49", "alteração de contrato de cobrança"},
    {"50", "título pago com cheque pendente de liquidação"},
    {"51", "título DDA reconhecido pelo pagador"},
    {"52", "título DDA não reconhecido pelo pagador"},
    {"53", "título DDA recusado pela CIP"},
    {"54", "confirmação da instrução de baixa de título negativado sem protesto"},
};

// Caixa (SIGCB): o que difere da tabela da FEBRABAN.
const Ocorrencia OCORRENCIAS_104[] = {
    {"01", "solicitação de impressão de títulos confirmada"},
    {"35", "confirmação de inclusão banco de pagador"},
    {"36", "confirmação de alteração banco de pagador"},
    {"37", "confirmação de exclusão banco de pagador"},
    {"38", "emissão de boletos de banco de pagador"},
    {"39", "manutenção de pagador rejeitada"},
    {"40", "entrada de título via banco de pagador rejeitada"},
    {"41", "manutenção de banco de pagador rejeitada"},
    {"44", "estorno de baixa/liquidação"},
    {"45", "alteração de dados"},
    {"46", "liquidação on-line"},
    {"47", "estorno de liquidação on-line"},
};

template <size_t N> void poe(QHash<QString, QString>& h, const Ocorrencia (&lista)[N]) {
    for (const Ocorrencia& o : lista)
        h.insert(QString::fromLatin1(o.codigo), QString::fromUtf8(o.texto));
}
} // namespace

QByteArray f_remessa_cnab240(const ContaCobranca& c, const QVector<TituloRemessa>& titulos,
                             const QDate& gravacao, int sequencia_arquivo, QString* erro) {
    const Banco* b = banco(c.banco);
    if (!b) {
        if (erro) *erro = "banco desconhecido no CNAB 240: " + c.banco;
        return {};
    }
    Escritor e(c, *b, gravacao, sequencia_arquivo);
    bool ok = gravacao.isValid() || e.falha(QStringLiteral("data de gravação"));
    ok = ok && e.confere() && e.header_arquivo() && e.header_lote();
    for (int i = 0; ok && i < titulos.size(); ++i)
        ok = e.titulo(titulos[i]);
    ok = ok && e.trailer_lote() && e.trailer_arquivo();
    if (erro) *erro = ok ? QString() : e.erro;
    return ok ? e.arquivo : QByteArray();
}

RetornoCnab400 le_retorno_cnab240(const QByteArray& conteudo) {
    QBuffer b;
    b.setData(conteudo);
    b.open(QIODevice::ReadOnly);
    return le_retorno_cnab240(b);
}

RetornoCnab400 le_retorno_cnab240(QIODevice& dispositivo) {
    RetornoCnab400 r;
    Leitor(r).le(dispositivo);
    return r;
}

bool f_ocorrencia_liquidacao_240(const QString& banco_, const QString& ocorrencia) {
    const Banco* b = banco(banco_);
    return b && ocorrencia.size() == 2 && digitos(ocorrencia) &&
           QString::fromLatin1(b->liquidacoes).split(QLatin1Char(' ')).contains(ocorrencia);
}

QString f_significado_ocorrencia_240(const QString& banco_, const QString& ocorrencia) {
    // O Itaú usa no 240 os mesmos códigos do seu 400.
    if (banco_ == QLatin1String("341")) return f_significado_ocorrencia(banco_, ocorrencia);
    static const QHash<QString, QString> febraban = [] {
        QHash<QString, QString> h;
        poe(h, OCORRENCIAS_FEBRABAN);
        return h;
    }();
    static const QHash<QString, QString> caixa = [] {
        QHash<QString, QString> h;
        poe(h, OCORRENCIAS_FEBRABAN);
        h.remove(QStringLiteral("15"));
        h.remove(QStringLiteral("17"));
        poe(h, OCORRENCIAS_104);
        return h;
    }();
    if (!banco(banco_)) return {};
    return (banco_ == QLatin1String("104") ? caixa : febraban).value(ocorrencia);
}

bool f_liquidacao_retorno(const DetalheRetorno& d) {
    return d.leiaute == 240 ? f_ocorrencia_liquidacao_240(d.banco, d.ocorrencia)
                            : f_ocorrencia_liquidacao(d.banco, d.ocorrencia);
}

QString f_significado_retorno(const DetalheRetorno& d) {
    return d.leiaute == 240 ? f_significado_ocorrencia_240(d.banco, d.ocorrencia)
                            : f_significado_ocorrencia(d.banco, d.ocorrencia);
}
