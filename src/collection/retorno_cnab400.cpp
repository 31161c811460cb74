#include "collection/retorno_cnab400.h"

#include "collection/cnab240.h"

#include <QBuffer>
#include <QFile>
#include <QHash>
#include <algorithm>

namespace {
// Serves as the record length, as the cap passed to `f_resto_da_linha`, and as the base of the
// peek size used for layout detection.
constexpr int TAMANHO_LINHA = 400;

// Linha do arquivo: bytes sem o fim de linha e número a partir de 1.
struct Linha {
    const char* dados = nullptr;
    qint64 tamanho = 0;
    qint64 numero = 0;
    bool longa = false; // passou de 400 caracteres (só os 400 primeiros foram lidos)
    // Campo nas posições de..ate (a partir de 1, inclusivas); a linha já tem 400 bytes.
    QByteArray campo(int de, int ate) const { return QByteArray(dados + de - 1, ate - de + 1); }
    // Position is 1-based and unchecked, so it may only be used after `linha` has confirmed the
    // line holds exactly 400 bytes.
    char em(int posicao) const { return dados[posicao - 1]; }
};

class Leitor {
  public:
    explicit Leitor(RetornoCnab400& r) : r_(r) {}

    bool erro(const Linha& l, const QString& campo, const QString& motivo) {
        r_.linha_erro = static_cast<int>(l.numero);
        r_.campo_erro = campo;
        r_.erro = QStringLiteral("Linha ") + QString::number(l.numero) +
                  (campo.isEmpty() ? QString() : QStringLiteral(", campo ") + campo) + QStringLiteral(": ") +
                  motivo;
        return false;
    }

    // Checks both ends inclusively and fails at the first non-digit, including a blank. The
    // reported field carries the range, e.g. "carteira (22-24)" with the offending position in the
    // message.
    bool digitos(const Linha& l, int de, int ate, const QString& campo) {
        for (int p = de; p <= ate; ++p)
            if (l.em(p) < '0' || l.em(p) > '9')
                return erro(l, campo + " (" + QString::number(de) + "-" + QString::number(ate) + ")",
                            QStringLiteral("caractere não numérico na posição ") + QString::number(p));
        return true;
    }

    // Reads at most 13 digits, which fit in qint64. "0000000012345" becomes 12345, in cents per
    // the struct's fields.
    bool valor(const Linha& l, int de, int ate, const QString& campo, qint64& v) {
        if (!digitos(l, de, ate, campo)) return false;
        v = l.campo(de, ate).toLongLong();
        return true;
    }

    // DDMMAA. vazia_ok: "000000" e brancos valem data vazia.
    bool data(const Linha& l, int de, const QString& campo, bool vazia_ok, QDate& d) {
        // Reads the six bytes as DDMMAA; with `vazia_ok` false, zeros or blanks fail as a
        // non-digit or an impossible date.
        const QByteArray t = l.campo(de, de + 5);
        // Only all-zero or all-blank values count as empty; a partly blank value such as "  0324"
        // falls through to `digitos` and fails.
        if (vazia_ok && (t == "000000" || t.trimmed().isEmpty())) {
            d = QDate();
            return true;
        }
        if (!digitos(l, de, de + 5, campo)) return false;
        const int dia = t.left(2).toInt(), mes = t.mid(2, 2).toInt(), aa = t.mid(4, 2).toInt();
        // Two-digit years below 80 map to 20xx, the rest to 19xx: "150324" becomes 2024-03-15 and
        // "311299" becomes 1999-12-31. A value such as "310224" (31 February) or month "00" gives
        // an invalid `QDate` and the error below.
        d = QDate(aa < 80 ? 2000 + aa : 1900 + aa, mes, dia);
        if (!d.isValid())
            return erro(l, campo + " (" + QString::number(de) + "-" + QString::number(de + 5) + ")",
                        QStringLiteral("data impossível ") + QString::fromLatin1(t));
        return true;
    }

    // Data do header só para mostrar: "dd/mm/aa", ou o texto como está quando vazio.
    bool data_texto(const Linha& l, int de, const QString& campo, QString& texto) {
        // Validates through `data` but formats the raw characters rather than the `QDate`, so
        // "150324" becomes "15/03/24". An empty date yields an empty string.
        QDate d;
        if (!data(l, de, campo, true, d)) return false;
        const QByteArray t = l.campo(de, de + 5);
        texto =
            d.isValid() ? QString::fromLatin1(t.left(2) + "/" + t.mid(2, 2) + "/" + t.mid(4, 2)) : QString();
        return true;
    }

    bool header(const Linha& l) {
        if (l.em(1) != '0' || l.em(2) != '2')
            return erro(l, QStringLiteral("tipo de registro (1-2)"),
                        QStringLiteral("falta o header do retorno"));
        CabecalhoRetorno& c = r_.cabecalho;
        if (!digitos(l, 77, 79, QStringLiteral("código do banco"))) return false;
        c.banco = QString::fromLatin1(l.campo(77, 79));
        if (c.banco != QLatin1String("341") && c.banco != QLatin1String("237"))
            return erro(l, QStringLiteral("código do banco (77-79)"),
                        QStringLiteral("banco desconhecido ") + c.banco);
        c.nome_banco = QString::fromLatin1(l.campo(80, 94)).trimmed();
        c.empresa = QString::fromLatin1(l.campo(47, 76)).trimmed();
        if (!data_texto(l, 95, QStringLiteral("data de gravação"), c.data_pagamento)) return false;
        if (c.banco == QLatin1String("341")) {
            c.agencia = QString::fromLatin1(l.campo(27, 30));
            c.conta = QString::fromLatin1(l.campo(31, 38));
            return data_texto(l, 114, QStringLiteral("data do crédito"), c.data_movimento);
        }
        return data_texto(l, 380, QStringLiteral("data do crédito"), c.data_movimento);
    }

    // Any record that is not the header or a trailer must start with '1'. The detail is appended
    // only after every field has passed, so `detalhes` holds just the lines read before an error.
    bool detalhe(const Linha& l) {
        if (l.em(1) != '1')
            return erro(l, QStringLiteral("tipo de registro (1)"),
                        QStringLiteral("registro desconhecido \"") + QChar::fromLatin1(l.em(1)) + "\"");
        DetalheRetorno d;
        d.linha = static_cast<int>(l.numero);
        d.banco = r_.cabecalho.banco;
        if (d.banco == QLatin1String("341")) {
            if (!digitos(l, 83, 94, QStringLiteral("nosso número"))) return false;
            // 341 positions 83-94 become "ccc-nnnnnnnn-d", e.g. "175-18030037-1".
            d.nosso_numero =
                QString::fromLatin1(l.campo(83, 85) + "-" + l.campo(86, 93) + "-" + l.campo(94, 94));
            // No header do 341 as posições 83-85 são parte do nome do banco: a carteira vem do detalhe.
            if (r_.detalhes.isEmpty()) r_.cabecalho.carteira = QString::fromLatin1(l.campo(83, 85));
        } else {
            // For 237 the carrier (22-24) and the number (71-81) must be digits. The check digit
            // at 82 may be a digit or 'P'. The result is "ccc/nn/nnnnnnnnn-d", e.g.
            // "009/00/018030037-9".
            if (!digitos(l, 22, 24, QStringLiteral("carteira")) ||
                !digitos(l, 71, 81, QStringLiteral("nosso número")))
                return false;
            const char dv = l.em(82);
            if ((dv < '0' || dv > '9') && dv != 'P')
                return erro(l, QStringLiteral("dígito do nosso número (82)"),
                            QStringLiteral("dígito inválido \"") + QChar::fromLatin1(dv) + "\"");
            d.nosso_numero = QString::fromLatin1(l.campo(22, 24) + "/" + l.campo(71, 72) + "/" +
                                                 l.campo(73, 81) + "-" + dv);
            // The header takes these only from the first detail because `detalhes` is still empty
            // then.
            if (r_.detalhes.isEmpty()) {
                r_.cabecalho.carteira = QString::fromLatin1(l.campo(22, 24));
                r_.cabecalho.agencia = QString::fromLatin1(l.campo(25, 29));
                r_.cabecalho.conta = QString::fromLatin1(l.campo(30, 37));
            }
        }
        // The occurrence date is mandatory. Due date and credit date accept zeros or blanks and
        // then stay an invalid `QDate`.
        if (!digitos(l, 109, 110, QStringLiteral("ocorrência"))) return false;
        d.ocorrencia = QString::fromLatin1(l.campo(109, 110));
        if (!data(l, 111, QStringLiteral("data da ocorrência"), false, d.data_ocorrencia) ||
            !data(l, 147, QStringLiteral("vencimento"), true, d.vencimento) ||
            !valor(l, 153, 165, QStringLiteral("valor do título"), d.valor_titulo) ||
            !valor(l, 176, 188, QStringLiteral("tarifa"), d.tarifa) ||
            !valor(l, 254, 266, QStringLiteral("valor pago"), d.valor_pago) ||
            !data(l, 296, QStringLiteral("data do crédito"), true, d.data_credito))
            return false;
        // Motivos de uma entrada rejeitada: 341 378-385 (erros), 237 319-328.
        d.motivo =
            QString::fromLatin1(d.banco == QLatin1String("341") ? l.campo(378, 385) : l.campo(319, 328))
                .trimmed();
        r_.detalhes.push_back(std::move(d));
        return true;
    }

    // Lê uma linha de cada vez: uma linha com mais de 400 caracteres para a leitura no 401º.
    bool le(QIODevice& d) {
        // `texto` is reused for every line and `l.dados` points into it, so a `Linha` is valid
        // only until the next `f_resto_da_linha` call.
        QByteArray texto;
        texto.reserve(TAMANHO_LINHA);
        Linha l;
        bool trailer = false;
        char c = 0;
        // `getChar` takes the first character of each line. The loop ends when the device has no
        // more bytes, so a trailing line end does not produce an extra empty line.
        while (d.getChar(&c)) {
            // The line number is advanced before any skip, so it counts every physical line,
            // matching the sequence check in 395-400.
            const bool fim_do_arquivo = f_resto_da_linha(d, c, texto, TAMANHO_LINHA, &l.longa);
            l.dados = texto.constData();
            l.tamanho = texto.size();
            l.numero += 1;
            // Fim de arquivo do DOS (Ctrl-Z) depois do trailer.
            if (trailer && fim_do_arquivo && texto == "\x1a") break;
            // Linhas vazias depois do trailer não contam.
            if (trailer && l.tamanho == 0 && !l.longa) continue;
            if (!linha(l, trailer)) return false;
        }
        if (l.numero == 0) {
            l.numero = 1;
            return erro(l, QString(), QStringLiteral("arquivo vazio"));
        }
        if (!trailer) {
            l.numero += 1;
            return erro(l, QString(), QStringLiteral("falta o trailer (registro \"9\") no fim do arquivo"));
        }
        return true;
    }

    // The order matters: the post-trailer check comes first, and then control bytes over what was
    // read. Next come the over-long flag and the exact length, which must precede every positional
    // read. Last comes the sequence number. Bytes of 0x80 and above pass because of the unsigned
    // cast, while tab and Ctrl-Z fail. CR and LF never reach here because `f_resto_da_linha`
    // strips them.
    bool linha(const Linha& l, bool& trailer) {
        if (trailer) return erro(l, QString(), QStringLiteral("linha depois do trailer"));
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
                QStringLiteral("a linha tem 401 caracteres ou mais, deveriam ser 400 (leitura parada)"));
        if (l.tamanho != TAMANHO_LINHA)
            return erro(l, QString(),
                        QStringLiteral("a linha tem ") + QString::number(l.tamanho) +
                            QStringLiteral(" caracteres, deveriam ser 400"));
        if (!digitos(l, 395, 400, QStringLiteral("número da linha"))) return false;
        if (l.campo(395, 400).toInt() != l.numero) {
            r_.fora_de_sequencia = true;
            return erro(l, QStringLiteral("número da linha (395-400)"),
                        QStringLiteral("arquivo fora de sequência (") +
                            QString::fromLatin1(l.campo(395, 400)) + ")");
        }
        if (l.numero == 1) return header(l);
        if (l.em(1) == '9') {
            trailer = true;
            return true;
        }
        return detalhe(l);
    }

  private:
    RetornoCnab400& r_;
};

// Pairs an occurrence code with its meaning; the arrays below are turned into hashes by `tabela`.
struct Ocorrencia {
    const char* codigo;
    const char* texto;
};

const Ocorrencia OCORRENCIAS_341[] = {{"02", "entrada confirmada"},
                                      {"03", "entrada rejeitada"},
                                      {"04", "alteração de dados"},
                                      {"05", "alteração de dados - baixa"},
                                      {"06", "liquidação normal"},
                                      {"07", "liquidação parcial"},
                                      {"08", "liquidação em cartório"},
                                      {"09", "baixa simples"},
                                      {"10", "baixa por ter sido liquidado"},
                                      {"11", "em ser"},
                                      {"12", "abatimento concedido"},
                                      {"13", "abatimento cancelado"},
                                      {"14", "vencimento alterado"},
                                      {"15", "baixas rejeitadas"},
                                      {"16", "instruções rejeitadas"},
                                      {"17", "alteração de dados rejeitada"},
                                      {"18", "cobrança contratual - instrução rejeitada"},
                                      {"19", "confirma instrução de protesto"},
                                      {"20", "confirma sustação de protesto"},
                                      {"21", "confirma instrução de não protestar"},
                                      {"23", "título enviado a cartório"},
                                      {"24", "instrução de protesto rejeitada"},
                                      {"25", "alegações do pagador"},
                                      {"26", "tarifa de aviso de cobrança"},
                                      {"27", "tarifa de extrato posição"},
                                      {"28", "tarifa de relação das liquidações"},
                                      {"29", "tarifa de manutenção de títulos vencidos"},
                                      {"30", "débito mensal de tarifas"},
                                      {"32", "baixa por ter sido protestado"},
                                      {"33", "custas de protesto"},
                                      {"34", "custas de sustação"},
                                      {"35", "custas de cartório distribuidor"},
                                      {"36", "custas de edital"},
                                      {"37", "tarifa de emissão de boleto"},
                                      {"38", "tarifa de instrução"},
                                      {"39", "tarifa de ocorrências"},
                                      {"40", "tarifa mensal de emissão de boleto"},
                                      {"47", "baixa com transferência para desconto"},
                                      {"48", "custas de sustação judicial"},
                                      {"56", "custas de irregularidade"},
                                      {"57", "instrução cancelada"},
                                      {"59", "baixa por crédito em c/c (sispag)"},
                                      {"60", "entrada rejeitada carnê"},
                                      {"63", "título sustado judicialmente"},
                                      {"64", "entrada confirmada com rateio de crédito"},
                                      {"65", "pagamento com cheque - aguardando compensação"},
                                      {"69", "cheque devolvido"},
                                      {"71", "entrada registrada, aguardando avaliação"},
                                      {"72", "baixa por crédito em c/c (sispag) sem título"},
                                      {"73", "entrada não aceita na cobrança contratual"},
                                      {"76", "cheque compensado"}};

const Ocorrencia OCORRENCIAS_237[] = {{"02", "entrada confirmada"},
                                      {"03", "entrada rejeitada"},
                                      {"06", "liquidação normal"},
                                      {"09", "baixado automaticamente via arquivo"},
                                      {"10", "baixado conforme instruções da agência"},
                                      {"11", "em ser"},
                                      {"12", "abatimento concedido"},
                                      {"13", "abatimento cancelado"},
                                      {"14", "vencimento alterado"},
                                      {"15", "liquidação em cartório"},
                                      {"16", "título pago em cheque - vinculado"},
                                      {"17", "liquidação após baixa ou título não registrado"},
                                      {"18", "acerto de depositária"},
                                      {"19", "confirmação de instrução de protesto"},
                                      {"20", "confirmação de sustação de protesto"},
                                      {"21", "acerto do controle do participante"},
                                      {"22", "título com pagamento cancelado"},
                                      {"23", "entrada do título em cartório"},
                                      {"24", "entrada rejeitada por CEP irregular"},
                                      {"25", "confirmação de protesto falimentar"},
                                      {"27", "baixa rejeitada"},
                                      {"28", "débito de tarifas/custas"},
                                      {"29", "ocorrências do pagador"},
                                      {"30", "alteração de outros dados rejeitada"},
                                      {"32", "instrução rejeitada"},
                                      {"33", "confirmação de alteração de outros dados"},
                                      {"34", "retirado de cartório e manutenção carteira"},
                                      {"35", "desagendamento do débito automático"},
                                      {"40", "estorno de pagamento"},
                                      {"55", "sustado judicial"},
                                      {"68", "acerto dos dados do rateio de crédito"},
                                      {"69", "cancelamento dos dados do rateio"},
                                      {"73", "confirmação de pedido de negativação"},
                                      {"74", "confirmação de exclusão de negativação"}};

// Texts are decoded as UTF-8 because the literals contain accented characters. `QHash::insert`
// keeps the last entry for a repeated code.
template <size_t N> QHash<QString, QString> tabela(const Ocorrencia (&lista)[N]) {
    QHash<QString, QString> h;
    for (const Ocorrencia& o : lista)
        h.insert(QString::fromLatin1(o.codigo), QString::fromUtf8(o.texto));
    return h;
}
} // namespace

// Wraps the bytes in a `QBuffer` so in-memory content follows the same path as a device, including
// the 240-layout detection.
RetornoCnab400 le_retorno_cnab400(const QByteArray& conteudo) {
    QBuffer b;
    b.setData(conteudo);
    b.open(QIODevice::ReadOnly);
    return le_retorno_cnab400(b);
}

namespace {
// Retorno CNAB 240: a primeira linha tem 240 caracteres (olhada sem ler).
bool primeira_linha_240(QIODevice& d) {
    // `peek` does not consume, so whichever reader is chosen starts at byte 0. 402 bytes are
    // enough to see the end of a 400-character line.
    const QByteArray inicio = d.peek(TAMANHO_LINHA + 2);
    const qsizetype cr = inicio.indexOf('\r'), lf = inicio.indexOf('\n');
    // Takes the earlier of CR and LF, or whichever exists. A line "…240 chars\r\n" gives 240 and
    // the CNAB 240 reader. A 400-character line gives 400 and this reader. A file of exactly 240
    // bytes with no line end also counts as 240.
    const qsizetype fim = cr < 0 ? lf : lf < 0 ? cr : std::min(cr, lf);
    return fim == 240 || (fim < 0 && inicio.size() == 240);
}
} // namespace

RetornoCnab400 le_retorno_cnab400(QIODevice& dispositivo) {
    if (primeira_linha_240(dispositivo)) return le_retorno_cnab240(dispositivo);
    RetornoCnab400 r;
    // The boolean result is not needed because any failure is already recorded in `r`.
    Leitor(r).le(dispositivo);
    return r;
}

RetornoCnab400 le_arquivo_retorno(const QString& caminho) {
    RetornoCnab400 r;
    QFile f(caminho);
    // Neither early error touches `linha_erro`, so it stays 0 to mark a file-level failure.
    if (!f.open(QIODevice::ReadOnly)) {
        r.erro = QStringLiteral("Não foi possível ler o arquivo ") + caminho + QStringLiteral(": ") +
                 f.errorString();
        return r;
    }
    if (f.size() > TAMANHO_MAXIMO_RETORNO) {
        // The megabyte figure truncates: a file of 104857601 bytes is refused but shows "(100
        // MB)".
        r.erro = QStringLiteral("O arquivo ") + caminho + QStringLiteral(" tem ") +
                 QString::number(f.size()) + QStringLiteral(" bytes (") +
                 QString::number(f.size() / (1024 * 1024)) +
                 QStringLiteral(" MB): um retorno do banco não passa de 100 MB; nada foi lido.");
        return r;
    }
    return le_retorno_cnab400(f);
}

// Codes are compared as two-character text, so "6" does not match "06". An unknown bank never
// counts as a liquidation.
bool f_ocorrencia_liquidacao(const QString& banco, const QString& ocorrencia) {
    if (banco == QLatin1String("341"))
        return ocorrencia == QLatin1String("06") || ocorrencia == QLatin1String("08");
    if (banco == QLatin1String("237"))
        return ocorrencia == QLatin1String("06") || ocorrencia == QLatin1String("15") ||
               ocorrencia == QLatin1String("17");
    return false;
}

QString f_significado_ocorrencia(const QString& banco, const QString& ocorrencia) {
    // Both hashes are built once, on the first call, and shared by later calls. `value` yields an
    // empty string for an unknown code.
    static const QHash<QString, QString> itau = tabela(OCORRENCIAS_341), bradesco = tabela(OCORRENCIAS_237);
    if (banco == QLatin1String("341")) return itau.value(ocorrencia);
    if (banco == QLatin1String("237")) return bradesco.value(ocorrencia);
    return {};
}

// "cb123456.ret" matches; "retorno.ret" and "CN123.TXT" do not.
bool f_nome_arquivo_retorno(const QString& nome) {
    return (nome.startsWith(QLatin1String("CN"), Qt::CaseInsensitive) ||
            nome.startsWith(QLatin1String("CB"), Qt::CaseInsensitive)) &&
           nome.endsWith(QLatin1String(".RET"), Qt::CaseInsensitive);
}

// `c` is the character already taken by the caller. Line-end checks come before the size check, so
// exactly 400 characters followed by LF end normally, without `longa`. A 401st non-terminator
// character is consumed, `longa` is set and the rest of the line stays unread. "AB" at end of data
// returns true; "AB\n" returns false.
bool f_resto_da_linha(QIODevice& d, char c, QByteArray& texto, int maximo, bool* longa) {
    texto.clear();
    *longa = false;
    for (;;) {
        if (c == '\n') return false;
        if (c == '\r') {
            char n = 0;
            // After a CR, the LF of a CR LF pair is consumed so it does not start an empty line; a
            // lone CR also ends the line.
            if (d.peek(&n, 1) == 1 && n == '\n') d.getChar(&n);
            return false;
        }
        if (texto.size() == maximo) {
            *longa = true;
            return false;
        }
        texto.append(c);
        if (!d.getChar(&c)) return true;
    }
}
