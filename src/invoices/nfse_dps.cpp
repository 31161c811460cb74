/*
 * Builds the national-standard DPS XML for one service note of the current company. It reads and
 * checks the provider from tb01_empresa, the taker from tb_cliente and the service codes from the
 * note's account, and each check stops at the first failing field. calcula_valores then fills
 * ValoresDps from the rate tables. f_monta_dps takes or reuses the DPS series and number inside a
 * transaction, writes the XML with xml_dps and validates it against the XSD before committing.
 * Every failure comes back as a DpsMontada carrying the message and the DPS element name, built by
 * falha.
 */
#include "invoices/nfse_dps.h"

#include "base/configuracao.h"

#include "base/globais.h"
#include "base/rotinas_texto.h"
#include "db/conexao.h"
#include "db/datas.h"
#include "db/execucao_rapida.h"
#include "db/executa_sql.h"
#include "documentos/documentos.h"
#include "invoices/aliquotas_nfse.h"
#include "invoices/nota_servico.h"

#include <QRegularExpression>
#include <QXmlStreamWriter>

namespace {
// Namespace given to every element xml_dps writes, both as the default namespace and on each
// element.
const QString NS_NFSE = QStringLiteral("http://www.sped.fazenda.gov.br/nfse");

// Falha com o campo: a mensagem para quem emite e o nome do campo da DPS.
struct Falha {
    // campo is a DPS element name such as cMun or nDPS, and falha copies it into
    // DpsMontada::campo.
    QString texto, campo;
};

// Provider data read by le_prestador; le_servico may later overwrite the three service codes with
// those of the note's account.
struct Prestador {
    QString inscricao; // só dígitos (CNPJ ou CPF)
    // Trimmed text from tb01_empresa; simples must be 1, 2 or 3, and a blank serie defaults to 1.
    QString im, simples, especial, municipio, serie;
    QString ctribnac, ctribmun, cnbs;
};

// Taker data from tb_cliente, already cut to the maximum lengths used by le_tomador.
struct Tomador {
    QString inscricao, nome, municipio, cep, logradouro, numero, complemento, bairro, email;
    // True only when the stored flag is exactly 1; it becomes tpRetISSQN 2 in the XML.
    bool retem_iss = false;
};

// Texto aceito pelos campos de texto do leiaute: só Latin-1, sem controles, espaços simples, sem
// branco nas pontas; letras de fora do Latin-1 perdem o acento ou viram "?".
QString texto_nfse(const QString& t, int maximo, bool quebras = false) {
    QString r;
    for (QChar c : t) {
        // With quebras, line feeds survive so the description keeps its lines; every other control
        // character is turned into a space by the next check.
        if (c == '\n' && quebras) {
            r += c;
            continue;
        }
        // The C0 and C1 control ranges become spaces, which simplified later collapses.
        if (c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() < 0xA0)) c = ' ';
        if (c.unicode() > 0xFF) {
            // Characters beyond Latin-1 are decomposed and the first part is kept if it fits, so ő
            // becomes o; when even that part is outside Latin-1, as with €, the character becomes
            // ?.
            const QString d = QString(c).normalized(QString::NormalizationForm_D);
            c = !d.isEmpty() && d[0].unicode() <= 0xFF ? d[0] : QChar('?');
        }
        r += c;
    }
    if (quebras) {
        // Each line is simplified on its own and lines left empty are dropped, so blank lines
        // between paragraphs vanish.
        QStringList linhas = r.split('\n');
        for (QString& l : linhas)
            l = l.simplified();
        linhas.removeAll(QString());
        r = linhas.join('\n');
    } else {
        r = r.simplified();
    }
    // Trimmed again after the cut because left can stop right after a space: "ab cd" cut at 3
    // gives "ab " and then "ab".
    return r.left(maximo).trimmed();
}

// Formats cents with two decimals: 12345 gives 123.45 and 5 gives 0.05. It is also used for rates
// in hundredths of a percent, where 500 gives 5.00.
QString decimal(qint64 centavos) {
    return QString::number(centavos / 100) + '.' +
           QStringLiteral("%1").arg(centavos % 100, 2, 10, QChar('0'));
}

// Applies a rate in hundredths of a percent to cents, rounding half up: 100000 at 150 gives
// (15000000 + 5000) / 10000 = 1500 cents, and 333 at 500 gives 171500 / 10000 = 17.
qint64 imposto(qint64 centavos, int aliquota) {
    return (centavos * aliquota + 5000) / 10000;
}

// CPF ou CNPJ sem máscara; o alfanumérico fica com as letras em maiúsculas.
QString inscricao_federal(const QString& t) {
    QString r;
    // Keeps only letters and digits, so the dots, slashes and dashes of a mask are dropped before
    // the length checks.
    for (QChar c : t.toUpper())
        if (c.isLetterOrNumber()) r += c;
    return r;
}

// "" quando vale; senão a falha do documento de quem ("do prestador", "do tomador").
QString critica_inscricao(const QString& doc, const QString& quem) {
    if (doc.isEmpty()) return QStringLiteral("Falta o CPF ou CNPJ ") + quem;
    static const QRegularExpression so_digitos(QStringLiteral("^[0-9]+$"));
    const bool numerico = so_digitos.match(doc).hasMatch();
    // Eleven digits are treated as a CPF. Anything else, including 11 characters with letters,
    // falls through to the CNPJ checks.
    if (doc.size() == 11 && numerico)
        return f_cpf_valido(doc) ? QString() : QStringLiteral("CPF ") + quem + QStringLiteral(" inválido");
    // A CNPJ must have 14 characters and pass f_cnpj_valido. The digit-only rule is applied only
    // after that, so a valid alphanumeric CNPJ gets its own message.
    if (doc.size() != 14 || !f_cnpj_valido(doc))
        return QStringLiteral("CNPJ ") + quem + QStringLiteral(" inválido");
    // O leiaute 1.01 só aceita CNPJ de dígitos (e o Id da DPS também).
    if (!numerico)
        return QStringLiteral("CNPJ alfanumérico ") + quem +
               QStringLiteral(" não é aceito pelo leiaute 1.01 da NFS-e (só CNPJ numérico)");
    return {};
}

// Field name for a failure; it uses the same length rule xml_dps uses to choose the element.
QString campo_inscricao(const QString& doc) {
    return doc.size() == 11 ? QStringLiteral("CPF") : QStringLiteral("CNPJ");
}

// Prefers the note-specific value and falls back to the common one, both trimmed: (" ", "SP")
// gives SP.
QString primeiro(const QString& da_nota, const QString& comum) {
    return da_nota.trimmed().isEmpty() ? comum.trimmed() : da_nota.trimmed();
}

// Nome para comparar municípios: maiúsculas, sem acentos, espaços simples.
QString chave_nome(const QString& nome) {
    QString r;
    // Decomposes, upper-cases and collapses spaces, then drops non-spacing marks, so "São  paulo"
    // becomes SAO PAULO.
    for (const QChar c : nome.normalized(QString::NormalizationForm_D).toUpper().simplified())
        if (c.category() != QChar::Mark_NonSpacing) r += c;
    return r;
}

// Reads the current company row and checks it in a fixed order. The first failing check fills f
// and returns false, so only one field is reported per call.
bool le_prestador(Prestador& p, Falha& f) {
    RecordSet rs;
    const QString e = f_consulta_direta(
        QStringLiteral(
            "select tb01_cnpj, tb01_insc_municipal, tb01_simples, tb01_reg_especial, tb01_codigo_ibge, "
            "tb01_municipio, tb01_estado, tb01_serie_dps, tb01_ctribnac, tb01_ctribmun, tb01_cnbs "
            "from tb01_empresa where tb01_codigo = ?"),
        {f_empresa_atual()}, rs);
    // A database error and a missing company row both end here; the field prest marks the whole
    // provider group.
    if (!e.isEmpty() || rs.eof()) {
        f = {e.isEmpty() ? QStringLiteral("Empresa não encontrada.") : e, QStringLiteral("prest")};
        return false;
    }
    p.inscricao = inscricao_federal(rs.texto(0));
    p.im = texto_nfse(rs.texto(1), 15);
    p.simples = rs.texto(2).trimmed();
    p.especial = rs.texto(3).trimmed();
    p.municipio = rs.texto(4).trimmed();
    // Without a stored IBGE code, the code is looked up by the company's city name and state.
    if (p.municipio.isEmpty()) p.municipio = f_codigo_ibge_municipio(rs.texto(5), rs.texto(6));
    p.serie = rs.texto(7).trimmed();
    // A blank series defaults to 1, which then passes the check for 1 to 5 digits and not zero.
    if (p.serie.isEmpty()) p.serie = QStringLiteral("1");
    p.ctribnac = rs.texto(8).trimmed();
    p.ctribmun = rs.texto(9).trimmed();
    p.cnbs = rs.texto(10).trimmed();
    static const QRegularExpression ibge(QStringLiteral("^[0-9]{7}$"));
    static const QRegularExpression serie(QStringLiteral("^[0-9]{1,5}$"));
    if (const QString c = critica_inscricao(p.inscricao, QStringLiteral("do prestador")); !c.isEmpty())
        f = {c, campo_inscricao(p.inscricao)};
    else if (!ibge.match(p.municipio).hasMatch())
        f = {QStringLiteral("Falta o código do município do prestador (IBGE)"), QStringLiteral("cLocEmi")};
    else if (p.simples != "1" && p.simples != "2" && p.simples != "3")
        f = {QStringLiteral("Falta o regime tributário do prestador (Simples Nacional ou não)"),
             QStringLiteral("opSimpNac")};
    else if (!p.especial.isEmpty() && !QStringLiteral("0123456789").contains(p.especial))
        f = {QStringLiteral("Regime especial de tributação do prestador inválido"),
             QStringLiteral("regEspTrib")};
    else if (!serie.match(p.serie).hasMatch() || p.serie.toInt() == 0)
        f = {QStringLiteral("Série da DPS inválida"), QStringLiteral("serie")};
    else
        return true;
    return false;
}

// Reads the client by code and checks it in the order below, reporting only the first failure;
// qRound64 prints the code without decimals in the not-found message.
bool le_tomador(double cliente, Tomador& t, Falha& f) {
    RecordSet rs;
    const QString e = f_consulta_direta(
        QStringLiteral(
            "select tb_cliente_nome, tb_cliente_cnpj, tb_cliente_cnpj_nf, tb_cliente_endereco, "
            "tb_cliente_endereco_nf, tb_cliente_numero, tb_cliente_numero_nf, tb_cliente_complemento, "
            "tb_cliente_complemento_nf, tb_cliente_bairro, tb_cliente_bairro_nf, tb_cliente_cep, "
            "tb_cliente_cep_nf, "
            "tb_cliente_municipio, tb_cliente_municipio_nf, tb_cliente_estado, tb_cliente_estado_nf, "
            "tb_cliente_email, tb_cliente_codigo_ibge, tb_cliente_retem_iss from tb_cliente "
            "where tb_cliente_codigo = ?"),
        {cliente}, rs);
    if (!e.isEmpty() || rs.eof()) {
        f = {e.isEmpty() ? QStringLiteral("Cliente nao encontrado : ") + QString::number(qRound64(cliente))
                         : e,
             QStringLiteral("toma")};
        return false;
    }
    t.nome = texto_nfse(rs.texto(0), 300);
    // The note-side inscription wins when it is filled, and its mask is then stripped.
    t.inscricao = inscricao_federal(primeiro(rs.texto(2), rs.texto(1)));
    // Endereço da nota quando preenchido (como a nota impressa).
    const bool da_nota = !rs.texto(4).trimmed().isEmpty();
    // Street, number, complement and district come from the note columns only when the note street
    // is filled, so the two address sets are never mixed. CEP, city and state instead each fall
    // back separately through primeiro.
    auto campo = [&](int comum, int nota) { return (da_nota ? rs.texto(nota) : rs.texto(comum)).trimmed(); };
    t.logradouro = texto_nfse(campo(3, 4), 255);
    t.numero = texto_nfse(campo(5, 6), 60);
    t.complemento = texto_nfse(campo(7, 8), 156);
    t.bairro = texto_nfse(campo(9, 10), 60);
    // Only the digits of the CEP are kept, and the check below needs exactly 8.
    t.cep = f_so_digitos(primeiro(rs.texto(12), rs.texto(11)));
    const QString municipio = primeiro(rs.texto(14), rs.texto(13));
    const QString uf = primeiro(rs.texto(16), rs.texto(15));
    t.email = texto_nfse(rs.texto(17), 80);
    t.municipio = rs.texto(18).trimmed();
    // As for the provider, a stored IBGE code wins over the name lookup.
    if (t.municipio.isEmpty()) t.municipio = f_codigo_ibge_municipio(municipio, uf);
    t.retem_iss = rs.texto(19).trimmed() == QLatin1String("1");
    static const QRegularExpression ibge(QStringLiteral("^[0-9]{7}$"));
    if (const QString c = critica_inscricao(t.inscricao, QStringLiteral("do tomador")); !c.isEmpty())
        f = {c, campo_inscricao(t.inscricao)};
    else if (t.nome.isEmpty())
        f = {QStringLiteral("Falta o nome do tomador"), QStringLiteral("xNome")};
    else if (!ibge.match(t.municipio).hasMatch())
        f = {QStringLiteral("Falta o código do município do tomador (IBGE)"), QStringLiteral("cMun")};
    else if (t.cep.size() != 8)
        f = {QStringLiteral("Falta o CEP do tomador"), QStringLiteral("CEP")};
    else if (t.logradouro.isEmpty())
        f = {QStringLiteral("Falta o endereço do tomador"), QStringLiteral("xLgr")};
    else if (t.bairro.isEmpty())
        f = {QStringLiteral("Falta o bairro do tomador"), QStringLiteral("xBairro")};
    else
        return true;
    return false;
}

// Códigos do serviço: os da conta da nota, e na falta deles os da empresa.
bool le_servico(int conta, Prestador& p, Falha& f) {
    RecordSet rs;
    f_consulta_direta(QStringLiteral("select tb03_ctribnac, tb03_ctribmun, tb03_cnbs from tb03_conta "
                                     "where tb01_codigo = ? and tb03_codigo = ?"),
                      {f_empresa_atual(), conta}, rs);
    // The account's codes replace the company's only when the account's national code is filled.
    // All three are then replaced together, even a blank municipal or NBS code.
    if (!rs.eof() && !rs.texto(0).trimmed().isEmpty()) {
        p.ctribnac = rs.texto(0).trimmed();
        p.ctribmun = rs.texto(1).trimmed();
        p.cnbs = rs.texto(2).trimmed();
    }
    static const QRegularExpression nac(QStringLiteral("^[0-9]{6}$"));
    // The municipal and NBS codes are optional: the patterns accept an empty string or exactly 3
    // and 9 digits.
    static const QRegularExpression mun(QStringLiteral("^([0-9]{3})?$"));
    static const QRegularExpression nbs(QStringLiteral("^([0-9]{9})?$"));
    if (p.ctribnac.isEmpty())
        f = {QStringLiteral("Falta o código de tributação nacional do serviço (conta ou empresa)"),
             QStringLiteral("cTribNac")};
    else if (!nac.match(p.ctribnac).hasMatch())
        f = {QStringLiteral("Código de tributação nacional do serviço inválido (6 dígitos)"),
             QStringLiteral("cTribNac")};
    else if (!mun.match(p.ctribmun).hasMatch())
        f = {QStringLiteral("Código de tributação municipal do serviço inválido (3 dígitos)"),
             QStringLiteral("cTribMun")};
    else if (!nbs.match(p.cnbs).hasMatch())
        f = {QStringLiteral("Código NBS do serviço inválido (9 dígitos)"), QStringLiteral("cNBS")};
    else
        return true;
    return false;
}

// Descrição: as linhas da nota, sem as de imposto retido (a DPS leva os valores nos seus campos).
QString descricao(const NotaServico& n) {
    QStringList l;
    for (const QString& linha : n.linhas) {
        const QString t = linha.trimmed();
        // Blank lines are dropped too; the two prefixes must match exactly, spaces included.
        if (t.isEmpty() || t.startsWith(QLatin1String("IRRF   =")) || t.startsWith(QLatin1String("ISS-SP =")))
            continue;
        l << t;
    }
    // Joined with line feeds and passed with quebras, so the description of up to 2000 characters
    // keeps one line per note line.
    return texto_nfse(l.join('\n'), 2000, true);
}

// Looks up a rate in hundredths of a percent by tributo, date, municipality and national service
// code. It returns -1 when the table has none, and in that case minimo is left untouched.
int aliquota(const QString& tributo, const QDate& data, const QString& municipio, const QString& servico,
             qint64* minimo = nullptr) {
    AliquotaNfse a;
    if (!f_aliquota_nfse(tributo, data, municipio, servico, a)) return -1;
    if (minimo) *minimo = a.minimo;
    return a.aliquota;
}

// Retenções federais: só de tomador pessoa jurídica, e nunca de prestador do Simples Nacional.
void calcula_valores(const Prestador& p, const Tomador& t, const QDate& competencia, ValoresDps& v) {
    // Stays -1 when the rate is missing, which makes xml_dps omit pAliq.
    v.aliquota_iss = aliquota(QStringLiteral("ISS"), competencia, p.municipio, p.ctribnac);
    v.iss_retido = t.retem_iss;
    // Federal withholdings are computed only when opSimpNac is 1 and the taker has a 14-character
    // CNPJ; otherwise irrf, pis, cofins and csll stay 0.
    if (p.simples == QLatin1String("1") && t.inscricao.size() == 14) {
        qint64 minimo = 0;
        if (const int a = aliquota(QStringLiteral("IRRF"), competencia, p.municipio, p.ctribnac, &minimo);
            a > 0) {
            const qint64 ir = imposto(v.servico, a);
            // IRRF is retained only when the amount reaches the table's minimum: with a minimum of
            // 1000 cents, 1500 is retained and 900 is not.
            if (ir >= minimo) v.irrf = ir;
        }
        // Only the PIS lookup passes minimo, so the PIS minimum is the threshold for the sum of
        // the three. If PIS has no rate, minimo keeps the value set by the IRRF lookup.
        const int pis = aliquota(QStringLiteral("PIS"), competencia, p.municipio, p.ctribnac, &minimo);
        const int cofins = aliquota(QStringLiteral("COFINS"), competencia, p.municipio, p.ctribnac);
        const int csll = aliquota(QStringLiteral("CSLL"), competencia, p.municipio, p.ctribnac);
        const qint64 vp = pis > 0 ? imposto(v.servico, pis) : 0;
        const qint64 vc = cofins > 0 ? imposto(v.servico, cofins) : 0;
        const qint64 vl = csll > 0 ? imposto(v.servico, csll) : 0;
        // As três contribuições são retidas juntas, a partir do mínimo da soma.
        if (vp + vc + vl > 0 && vp + vc + vl >= minimo) {
            v.pis = vp;
            v.cofins = vc;
            v.csll = vl;
        }
    }
    // qMax turns a missing rate (-1) into 0, so the CBS and IBS estimates come out as 0 rather
    // than negative.
    v.aliquota_cbs = qMax(0, aliquota(QStringLiteral("CBS"), competencia, p.municipio, p.ctribnac));
    v.aliquota_ibs_uf = qMax(0, aliquota(QStringLiteral("IBSUF"), competencia, p.municipio, p.ctribnac));
    v.aliquota_ibs_mun = qMax(0, aliquota(QStringLiteral("IBSMUN"), competencia, p.municipio, p.ctribnac));
    v.cbs = imposto(v.servico, v.aliquota_cbs);
    // IBS is rounded in parts: the state and municipal shares are computed separately and then
    // summed, so 100000 cents at 10 and 5 gives 100 + 50 = 150.
    v.ibs = imposto(v.servico, v.aliquota_ibs_uf) + imposto(v.servico, v.aliquota_ibs_mun);
}

// Local time followed by the UTC offset as ±hh:mm: an offset of -10800 seconds is -180 minutes and
// gives -03:00, and zero gives +00:00.
QString data_hora_offset(const QDateTime& agora) {
    const int offset = agora.offsetFromUtc() / 60;
    const QString sinal = offset < 0 ? QStringLiteral("-") : QStringLiteral("+");
    const int a = qAbs(offset);
    return agora.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) + sinal +
           QStringLiteral("%1:%2").arg(a / 60, 2, 10, QChar('0')).arg(a % 60, 2, 10, QChar('0'));
}

// Everything xml_dps needs, filled by f_monta_dps; ambiente defaults to 2, and id is set only once
// the series and number are known.
struct Dados {
    QString id, serie, descricao;
    qint64 numero = 0;
    int ambiente = 2;
    QDateTime agora;
    QDate competencia;
    Prestador p;
    Tomador t;
    ValoresDps v;
};

// Writes the elements in the sequence the schema expects. el writes a text element, abre opens one
// that a later writeEndElement closes, and each abre is paired in the order shown. A change in
// order or nesting is caught only by the later f_valida_esquema_nfse.
QByteArray xml_dps(const Dados& d) {
    QByteArray xml;
    QXmlStreamWriter w(&xml);
    w.writeStartDocument(QStringLiteral("1.0"));
    w.writeDefaultNamespace(NS_NFSE);
    w.writeStartElement(NS_NFSE, QStringLiteral("DPS"));
    w.writeAttribute(QStringLiteral("versao"), QStringLiteral("1.01"));
    w.writeStartElement(NS_NFSE, QStringLiteral("infDPS"));
    w.writeAttribute(QStringLiteral("Id"), d.id);
    auto el = [&w](const char* nome, const QString& valor) {
        w.writeTextElement(NS_NFSE, QString::fromLatin1(nome), valor);
    };
    auto abre = [&w](const char* nome) { w.writeStartElement(NS_NFSE, QString::fromLatin1(nome)); };
    el("tpAmb", QString::number(d.ambiente));
    el("dhEmi", data_hora_offset(d.agora));
    // After the fixed label, at most 11 characters of the build version are written.
    el("verAplic", QStringLiteral("QUANTARA ") + QStringLiteral(QUANTARA_VERSAO).left(11));
    el("serie", d.serie);
    el("nDPS", QString::number(d.numero));
    el("dCompet", d.competencia.toString(Qt::ISODate));
    el("tpEmit", QStringLiteral("1"));
    el("cLocEmi", d.p.municipio);

    abre("prest");
    // CPF or CNPJ is chosen by length, the same rule campo_inscricao and f_id_dps use.
    el(d.p.inscricao.size() == 11 ? "CPF" : "CNPJ", d.p.inscricao);
    if (!d.p.im.isEmpty()) el("IM", d.p.im);
    abre("regTrib");
    el("opSimpNac", d.p.simples);
    // regApTribSN is written only for opSimpNac 3.
    if (d.p.simples == QLatin1String("3")) el("regApTribSN", QStringLiteral("1"));
    // A blank special regime is sent as 0.
    el("regEspTrib", d.p.especial.isEmpty() ? QStringLiteral("0") : d.p.especial);
    w.writeEndElement(); // regTrib
    w.writeEndElement(); // prest

    abre("toma");
    el(d.t.inscricao.size() == 11 ? "CPF" : "CNPJ", d.t.inscricao);
    el("xNome", d.t.nome);
    abre("end");
    abre("endNac");
    el("cMun", d.t.municipio);
    el("CEP", d.t.cep);
    w.writeEndElement(); // endNac
    el("xLgr", d.t.logradouro);
    // nro is always written, so a blank street number is sent as S/N.
    el("nro", d.t.numero.isEmpty() ? QStringLiteral("S/N") : d.t.numero);
    if (!d.t.complemento.isEmpty()) el("xCpl", d.t.complemento);
    el("xBairro", d.t.bairro);
    w.writeEndElement(); // end
    if (!d.t.email.isEmpty()) el("email", d.t.email);
    w.writeEndElement(); // toma

    abre("serv");
    abre("locPrest");
    el("cLocPrestacao", d.p.municipio);
    w.writeEndElement();
    abre("cServ");
    el("cTribNac", d.p.ctribnac);
    if (!d.p.ctribmun.isEmpty()) el("cTribMun", d.p.ctribmun);
    el("xDescServ", d.descricao);
    if (!d.p.cnbs.isEmpty()) el("cNBS", d.p.cnbs);
    w.writeEndElement(); // cServ
    w.writeEndElement(); // serv

    const ValoresDps& v = d.v;
    abre("valores");
    abre("vServPrest");
    el("vServ", decimal(v.servico));
    w.writeEndElement();
    abre("trib");
    abre("tribMun");
    el("tribISSQN", QStringLiteral("1"));
    // tpRetISSQN is 2 when the taker retains ISS and 1 otherwise.
    el("tpRetISSQN", v.iss_retido ? QStringLiteral("2") : QStringLiteral("1"));
    // pAliq is omitted when no ISS rate was found (-1); a rate of 200 is written as 2.00.
    if (v.aliquota_iss >= 0) el("pAliq", decimal(v.aliquota_iss));
    w.writeEndElement(); // tribMun
    // tribFed appears only when something federal is retained.
    if (v.irrf > 0 || v.pis + v.cofins + v.csll > 0) {
        abre("tribFed");
        if (v.pis + v.cofins > 0) {
            abre("piscofins");
            el("CST", QStringLiteral("01"));
            el("vBCPisCofins", decimal(v.servico));
            // The PIS and COFINS rates are looked up again here, since ValoresDps keeps only
            // amounts and not these rates.
            el("pAliqPis",
               decimal(aliquota(QStringLiteral("PIS"), d.competencia, d.p.municipio, d.p.ctribnac)));
            el("pAliqCofins",
               decimal(aliquota(QStringLiteral("COFINS"), d.competencia, d.p.municipio, d.p.ctribnac)));
            el("vPis", decimal(v.pis));
            el("vCofins", decimal(v.cofins));
            // tpRetPisCofins is 3 when CSLL is also retained and 4 otherwise.
            el("tpRetPisCofins", v.csll > 0 ? QStringLiteral("3") : QStringLiteral("4"));
            w.writeEndElement(); // piscofins
        }
        if (v.irrf > 0) el("vRetIRRF", decimal(v.irrf));
        if (v.csll > 0) el("vRetCSLL", decimal(v.csll));
        w.writeEndElement(); // tribFed
    }
    abre("totTrib");
    el("indTotTrib", QStringLiteral("0"));
    w.writeEndElement(); // totTrib
    w.writeEndElement(); // trib
    w.writeEndElement(); // valores

    // IBS e CBS: a DPS declara a operação e a classificação; o sistema nacional aplica as alíquotas.
    // Os códigos vêm do quantara.conf (nfse/ibscbs_*), com os de serviço comum quando faltam.
    const auto codigo = [](const char* chave, const char* padrao) {
        const QString v = f_configuracao(QString::fromLatin1(chave)).trimmed();
        return v.isEmpty() ? QString::fromLatin1(padrao) : v;
    };
    // Only operation and classification codes are sent; the CBS and IBS amounts in ValoresDps are
    // not written to the XML.
    abre("IBSCBS");
    el("finNFSe", QStringLiteral("0"));
    el("cIndOp", codigo("nfse/ibscbs_cindop", "100301"));
    el("indDest", QStringLiteral("0"));
    abre("valores");
    abre("trib");
    abre("gIBSCBS");
    el("CST", codigo("nfse/ibscbs_cst", "000"));
    el("cClassTrib", codigo("nfse/ibscbs_cclasstrib", "000001"));
    w.writeEndElement(); // gIBSCBS
    w.writeEndElement(); // trib
    w.writeEndElement(); // valores
    w.writeEndElement(); // IBSCBS

    w.writeEndElement(); // infDPS
    w.writeEndElement(); // DPS
    w.writeEndDocument();
    return xml;
}

// Wraps a Falha in a DpsMontada with a non-empty erro, so ok() is false and xml stays empty.
DpsMontada falha(const Falha& f) {
    DpsMontada d;
    d.erro = f.texto;
    d.campo = f.campo;
    return d;
}
} // namespace

// Joins fixed-width parts, 45 characters in all for a 7-digit municipality. Series 1 and number 42
// become 00001 and 000000000000042, and an 11-digit CPF gets type 1 and is padded to 14.
QString f_id_dps(const QString& municipio, const QString& inscricao, const QString& serie, qint64 numero) {
    const bool cpf = inscricao.size() == 11;
    return QStringLiteral("DPS") + municipio + (cpf ? '1' : '2') + inscricao.rightJustified(14, '0') +
           serie.rightJustified(5, '0') + QString::number(numero).rightJustified(15, '0');
}

// Both sides go through chave_nome, so the comparison is done in memory over all municipalities of
// the state rather than in SQL. It returns the first match, or empty when there is none or the
// name is blank.
QString f_codigo_ibge_municipio(const QString& municipio, const QString& uf) {
    const QString chave = chave_nome(municipio);
    if (chave.isEmpty()) return {};
    RecordSet rs;
    f_consulta_direta(QStringLiteral("select tb11_municipio, tb11_codigo_ibge from tb11_unidade_federativa "
                                     "where tb11_estado = ? and tb11_codigo_ibge is not null"),
                      {uf.trimmed().toUpper()}, rs);
    for (; !rs.eof(); rs.move_next())
        if (chave_nome(rs.texto(0)) == chave) return rs.texto(1).trimmed();
    return {};
}

// Note, provider, taker, service codes, description, value and taxes are all checked before the
// transaction opens, so a failure among them takes no DPS number. Numbering, the XML and schema
// validation then happen inside the transaction.
DpsMontada f_monta_dps(const QString& numero, int ambiente, const QDateTime& agora) {
    Dados d;
    // Any value other than 1 is treated as 2.
    d.ambiente = ambiente == 1 ? 1 : 2;
    d.agora = agora;
    NotaServico n;
    QString erro;
    if (!f_le_nota_servico(numero, n, &erro))
        return falha({erro.isEmpty() ? QStringLiteral("Nota fiscal não encontrada: ") + numero : erro,
                      QStringLiteral("nDPS")});
    // A note with status 3 is refused as cancelled.
    if (n.status == QLatin1String("3"))
        return falha(
            {QStringLiteral("A nota ") + numero + QStringLiteral(" está cancelada"), QStringLiteral("nDPS")});
    Falha f;
    if (!le_prestador(d.p, f) || !le_tomador(n.cliente, d.t, f) || !le_servico(n.conta, d.p, f))
        return falha(f);
    d.descricao = descricao(n);
    if (d.descricao.isEmpty())
        return falha(
            {QStringLiteral("Falta a descrição do serviço (linhas da nota)"), QStringLiteral("xDescServ")});
    // Uses the note total first and the line-1 total as fallback; the value must come out above
    // zero.
    d.v.servico = f_centavos(primeiro(n.total_nota, n.total_linha1)); // gravado com dois decimais
    if (d.v.servico <= 0)
        return falha({QStringLiteral("Falta o valor do serviço da nota"), QStringLiteral("vServ")});
    const QDate emissao = f_le_data(n.emissao);
    // A competência nunca passa da emissão da DPS.
    d.competencia = emissao.isValid() && emissao <= agora.date() ? emissao : agora.date();
    calcula_valores(d.p, d.t, d.competencia, d.v);

    // Série e número: os da nota, ou o próximo da empresa, na mesma transação que os grava nela.
    auto t = f_transacao_com_espera(erro);
    // A failure to open the transaction is reported on nDPS.
    if (!t) return falha({erro, QStringLiteral("nDPS")});
    RecordSet rs;
    erro = f_consulta_direta(QStringLiteral("select tb10_dps_serie, tb10_dps_numero from tb10_nota "
                                            "where tb_empresa_codigo = ? and tb10_numero = ?"),
                             {f_empresa_atual(), numero.trimmed().toDouble()}, rs);
    if (!erro.isEmpty()) return falha({erro, QStringLiteral("nDPS")});
    // A stored, non-null number above zero means this note was assembled before, and reusing its
    // series and number keeps the same Id.
    if (!rs.eof() && !rs.nulo(1) && rs.numero(1) > 0) {
        d.serie = rs.texto(0).trimmed();
        d.numero = qRound64(rs.numero(1));
    } else {
        // The counter is incremented before it is read, both in this transaction, so the value
        // read is the one this update wrote; a null counter starts at 1.
        erro = f_executa_direto(QStringLiteral("update tb01_empresa set tb01_numero_dps = "
                                               "coalesce(tb01_numero_dps, 0) + 1 where tb01_codigo = ?"),
                                {f_empresa_atual()});
        if (erro.isEmpty())
            erro = f_consulta_direta(
                QStringLiteral("select tb01_numero_dps from tb01_empresa where tb01_codigo = ?"),
                {f_empresa_atual()}, rs);
        if (erro.isEmpty() && rs.eof()) erro = QStringLiteral("Empresa não encontrada.");
        if (!erro.isEmpty()) return falha({erro, QStringLiteral("nDPS")});
        // A new number always takes the company's current series. Both are written to the note, so
        // later calls take the branch above.
        d.serie = d.p.serie;
        d.numero = qRound64(rs.numero(0));
        erro = f_executa_direto(
            QStringLiteral("update tb10_nota set tb10_dps_serie = ?, tb10_dps_numero = ? "
                           "where tb_empresa_codigo = ? and tb10_numero = ?"),
            {d.serie, static_cast<double>(d.numero), f_empresa_atual(), numero.trimmed().toDouble()});
        if (!erro.isEmpty()) return falha({erro, QStringLiteral("nDPS")});
    }
    d.id = f_id_dps(d.p.municipio, d.p.inscricao, d.serie, d.numero);
    DpsMontada r;
    r.xml = xml_dps(d);
    // Validation runs before confirma, which is reached only for a DPS that passed the schema; the
    // failing field is taken from the error text.
    if (const QString e = f_valida_esquema_nfse(r.xml, QStringLiteral("DPS_v1.01.xsd")); !e.isEmpty())
        return falha({QStringLiteral("DPS recusada pelo esquema: ") + e, f_campo_do_erro_nfse(e)});
    // The result fields are filled only after a successful commit.
    if (!t->confirma()) return falha({t->erro(), QStringLiteral("nDPS")});
    r.id = d.id;
    r.serie = d.serie;
    r.numero = d.numero;
    r.valores = d.v;
    return r;
}
