/*
 * Renders the auxiliary document of an NFS-e into a one-page A4 PDF held in memory. le_nfse
 * flattens the XML into a map from slash-joined element paths to text. It rejects input that does
 * not parse or that lacks a 53-character Id starting with NFS. Danfse then reads that map through
 * v and dps and draws the sections from top to bottom; titulo, linha and aviso each draw at the
 * current y_ and advance it, so the order of calls is the order on the page. f_danfse_pdf sets up
 * a buffer, a PDF writer and a painter around that drawing, and reports failures through an
 * optional error string.
 */
#include "invoices/telas/danfse.h"

#include "base/rotinas_texto.h"
#include "collection/telas/pix_desenho.h"
#include "ui/impressora.h"

#include <QBuffer>
#include <QFont>
#include <QHash>
#include <QPainter>
#include <QPdfWriter>
#include <QXmlStreamReader>
#include <functional>

namespace {
// The access key is appended to this prefix to form the text of the QR code in the header.
const QString CONSULTA = QStringLiteral("https://www.nfse.gov.br/ConsultaPublica/?tpc=1&chave=");

// Página A4 em twips e as medidas do leiaute.
constexpr int LARGURA = 11906, ALTURA = 16838, MARGEM = 113;
// With a 113-twip margin on each side, the usable width is 11906 - 226 = 11680 twips.
constexpr int X0 = MARGEM, UTIL = LARGURA - 2 * MARGEM;
// Height of a section band, and default height of a field row.
constexpr int TITULO = 220, LINHA = 400;

// Os campos da NFS-e pelo caminho dos nomes locais ("infNFSe/emit/xNome"), sem o elemento raiz;
// atributos com "@" ("infNFSe@Id").
using Campos = QHash<QString, QString>;

// Fills c and returns true, or sets erro and returns false; c may already hold entries when it
// fails.
bool le_nfse(const QByteArray& xml, Campos& c, QString& erro) {
    QXmlStreamReader r(xml);
    QStringList caminho;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            // name() is the local name, so namespace prefixes never appear in the keys.
            caminho << r.name().toString();
            // mid(1) drops the root element, so keys start at its child.
            const QString onde = caminho.mid(1).join('/');
            // A repeated attribute path overwrites the earlier value.
            for (const QXmlStreamAttribute& a : r.attributes())
                c.insert(onde + '@' + a.name().toString(), a.value().toString());
        } else if (r.isCharacters() && !r.isWhitespace() && caminho.size() > 1) {
            // Text is appended rather than replaced, so split character chunks join up, and
            // repeated elements with the same path end up concatenated. Whitespace-only text and
            // text directly under the root are ignored.
            c[caminho.mid(1).join('/')] += r.text().toString();
        } else if (r.isEndElement()) {
            caminho.removeLast();
        }
    }
    // hasError also catches truncated input, which ends the loop early.
    if (r.hasError()) {
        erro = QStringLiteral("XML da NFS-e mal formado: ") + r.errorString();
        return false;
    }
    const QString id = c.value(QStringLiteral("infNFSe@Id"));
    // Three letters plus a 50-character key; every later use strips the prefix with mid(3).
    if (!id.startsWith(QLatin1String("NFS")) || id.size() != 53) {
        erro = QStringLiteral("O XML não é uma NFS-e emitida (falta a chave de acesso).");
        return false;
    }
    return true;
}

// Draws on a painter it does not own and reads fields it holds by reference, so both must outlive
// desenha. y_ is its only state, and it only grows.
class Danfse {
  public:
    Danfse(QPainter& p, const Campos& c) : p_(p), c_(c) {}
    void desenha();

  private:
    struct Campo {
        QString rotulo, valor;
        // Share of the row width; linha divides the usable width by the sum of all shares in the
        // row.
        int partes = 1; // largura em partes da linha
    };
    // A missing path yields an empty string, which the helpers below turn into "-".
    QString v(const QString& caminho) const { return c_.value(caminho).trimmed(); }
    QString dps(const QString& caminho) const { return v(QStringLiteral("infNFSe/DPS/infDPS/") + caminho); }
    QString ou_traco(const QString& t) const { return t.isEmpty() ? QStringLiteral("-") : t; }
    // A value without a decimal point gets ".00" before f_centavos, so "150" is read as "150.00";
    // the result is cast to double for f_formata_valor and prefixed with "R$ ".
    static QString dinheiro(const QString& t) {
        if (t.isEmpty()) return QStringLiteral("-");
        return QStringLiteral("R$ ") +
               f_formata_valor(static_cast<double>(f_centavos(t.contains('.') ? t : t + ".00")));
    }
    // Every dot becomes a comma, so "2.5" prints as "2,5%".
    static QString percentual(const QString& t) {
        return t.isEmpty() ? QStringLiteral("-") : QString(t).replace('.', ',') + QStringLiteral("%");
    }
    // A string shorter than 19 characters shows only the date, and one shorter than 10 shows "-".
    static QString data_hora(const QString& t) {
        // "2026-03-10T10:00:05-03:00" -> "10/03/2026 10:00:05"
        if (t.size() < 10) return QStringLiteral("-");
        QString r = t.mid(8, 2) + '/' + t.mid(5, 2) + '/' + t.left(4);
        if (t.size() >= 19) r += ' ' + t.mid(11, 8);
        return r;
    }
    // CNPJ takes precedence over CPF, which takes precedence over NIF. A CNPJ is formatted only
    // when it has exactly 14 characters and a CPF only with 11; otherwise the next one is tried.
    QString documento(const QString& base) const {
        const QString cnpj = v(base + QStringLiteral("/CNPJ"));
        if (cnpj.size() == 14)
            return cnpj.left(2) + '.' + cnpj.mid(2, 3) + '.' + cnpj.mid(5, 3) + '/' + cnpj.mid(8, 4) + '-' +
                   cnpj.mid(12);
        const QString cpf = v(base + QStringLiteral("/CPF"));
        if (cpf.size() == 11)
            return cpf.left(3) + '.' + cpf.mid(3, 3) + '.' + cpf.mid(6, 3) + '-' + cpf.mid(9);
        return ou_traco(v(base + QStringLiteral("/NIF")));
    }
    QString endereco(const QString& base) const {
        // Empty parts are dropped, so no stray commas appear; if every part is empty the result is
        // "-".
        QStringList l;
        for (const char* c : {"xLgr", "nro", "xCpl", "xBairro"})
            if (const QString t = v(base + '/' + QLatin1String(c)); !t.isEmpty()) l << t;
        return ou_traco(l.join(QStringLiteral(", ")));
    }

    void fonte(int pontos, bool negrito) {
        QFont f(QStringLiteral("Arial"));
        f.setStyleHint(QFont::SansSerif);
        // The layout is in twips and a point is 20 twips, so the size is set in pixels as points
        // times 20.
        f.setPixelSize(pontos * 20);
        f.setBold(negrito);
        p_.setFont(f);
    }
    // Gray band with a rule on its top edge and the title in upper case; advances y_ by 220.
    void titulo(const QString& t) {
        p_.fillRect(QRect(X0, y_, UTIL, TITULO), QColor(242, 242, 242));
        p_.setPen(QPen(Qt::black, 10));
        p_.drawLine(X0, y_, X0 + UTIL, y_);
        fonte(7, true);
        p_.drawText(QRect(X0 + 60, y_, UTIL - 120, TITULO), Qt::AlignVCenter | Qt::AlignLeft, t.toUpper());
        y_ += TITULO;
    }
    // All fields in the row share one height, with the label in bold size 6 at the top and the
    // value in size 7, word-wrapped, below it.
    void linha(const QVector<Campo>& campos, int altura = LINHA, bool sombreia_ultimo = false) {
        int partes = 0;
        for (const Campo& c : campos)
            partes += c.partes;
        int x = X0;
        for (int i = 0; i < campos.size(); ++i) {
            const Campo& c = campos[i];
            // The last field takes whatever width is left, so rounding never leaves a gap: three
            // equal fields get 3893, 3893 and 3894 twips.
            const int w = i == campos.size() - 1 ? X0 + UTIL - x : UTIL * c.partes / partes;
            if (sombreia_ultimo && i == campos.size() - 1)
                p_.fillRect(QRect(x, y_, w, altura), QColor(242, 242, 242));
            fonte(6, true);
            // Both texts are inset 60 twips on each side.
            p_.drawText(QRect(x + 60, y_ + 20, w - 120, 150), Qt::AlignLeft | Qt::AlignTop, c.rotulo);
            fonte(7, false);
            p_.drawText(QRect(x + 60, y_ + 170, w - 120, altura - 180),
                        Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, c.valor);
            x += w;
        }
        y_ += altura;
    }
    // Like titulo, but without the fill and without upper-casing.
    void aviso(const QString& t) {
        p_.setPen(QPen(Qt::black, 10));
        p_.drawLine(X0, y_, X0 + UTIL, y_);
        fonte(7, true);
        p_.drawText(QRect(X0 + 60, y_, UTIL - 120, TITULO), Qt::AlignVCenter | Qt::AlignLeft, t);
        y_ += TITULO;
    }
    void cabecalho();

    QPainter& p_;
    const Campos& c_;
    // Drawing starts at the top margin.
    int y_ = MARGEM;
};

void Danfse::cabecalho() {
    // mid(3) strips the NFS prefix, leaving the 50-character key.
    const QString chave = v(QStringLiteral("infNFSe@Id")).mid(3);
    const int altura = 1500;
    p_.fillRect(QRect(X0, y_, UTIL, altura), QColor(242, 242, 242));
    p_.setPen(Qt::black);
    fonte(16, true);
    p_.drawText(QRect(X0 + 100, y_, 2200, altura), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("NFS-e"));
    fonte(9, true);
    const QRect centro(X0 + 2300, y_ + 250, 4800, 900);
    QString texto = QStringLiteral("DANFSe v2.0\nDocumento Auxiliar da NFS-e");
    p_.drawText(centro, Qt::AlignHCenter | Qt::AlignTop, texto);
    // tpAmb 2 adds a red warning under the title.
    if (dps(QStringLiteral("tpAmb")) == QLatin1String("2")) {
        p_.setPen(QColor(255, 0, 0));
        p_.drawText(QRect(centro.x(), centro.y() + 520, centro.width(), 300), Qt::AlignHCenter | Qt::AlignTop,
                    QStringLiteral("NFS-e SEM VALIDADE JURÍDICA"));
        p_.setPen(Qt::black);
    }
    fonte(8, false);
    const QRect direita(X0 + 7200, y_ + 200, 2500, 400);
    p_.drawText(direita, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                v(QStringLiteral("infNFSe/xLocEmi")));
    fonte(6, false);
    // Any ambGer other than "1" reports the national system.
    const QString ambiente = v(QStringLiteral("infNFSe/ambGer")) == QLatin1String("1")
                                 ? QStringLiteral("Ambiente gerador: Prefeitura")
                                 : QStringLiteral("Ambiente gerador: Sistema Nacional NFS-e");
    // Any tpAmb other than "1", empty included, reads as restricted production.
    const QString tipo = dps(QStringLiteral("tpAmb")) == QLatin1String("1")
                             ? QStringLiteral("Produção")
                             : QStringLiteral("Produção restrita");
    p_.drawText(QRect(direita.x(), direita.y() + 450, 2500, 500), Qt::AlignLeft | Qt::AlignTop,
                ambiente + '\n' + QStringLiteral("Tipo de ambiente: ") + tipo);
    // QR da consulta pública (mais que o mínimo de 1,52 cm, para qualquer leitor).
    const int lado = 1200;
    // 1200 twips is 1200/1440 of an inch, about 2.1 cm; the code is placed 60 twips from the right
    // edge.
    desenha_pix(p_, CONSULTA + chave, X0 + UTIL - lado - 60, y_ + 30, lado, QRect());
    fonte(6, false);
    // The box is 11680 - 7200 - 1200 - 100 = 3180 twips wide, so the text stays left of the QR
    // code.
    p_.drawText(
        QRect(X0 + 7200, y_ + 960, UTIL - 7200 - lado - 100, 520),
        Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
        QStringLiteral("A autenticidade desta NFS-e pode ser verificada pela leitura deste código QR ou pela "
                       "consulta da chave de acesso no portal nacional da NFS-e"));
    // The header has a fixed height of 1500, and the sections below start there.
    y_ += altura;
}

void Danfse::desenha() {
    // save and restore leave the caller's pen, brush and font unchanged after drawing.
    p_.save();
    cabecalho();
    const QString chave = v(QStringLiteral("infNFSe@Id")).mid(3);
    // An unknown cStat is shown as its raw code rather than "-".
    static const QHash<QString, QString> situacoes{{"100", "NFS-e gerada"},
                                                   {"101", "NFS-e de substituição gerada"},
                                                   {"102", "NFS-e de decisão judicial"},
                                                   {"103", "NFS-e avulsa"}};
    static const QHash<QString, QString> emitentes{
        {"1", "Prestador do serviço"}, {"2", "Tomador do serviço"}, {"3", "Intermediário"}};
    titulo(QStringLiteral("Dados de identificação da NFS-e"));
    // The key is the only field, so it spans the full width.
    linha({{QStringLiteral("CHAVE DE ACESSO DA NFS-E"), chave, 1}});
    linha({{QStringLiteral("NÚMERO DA NFS-E"), ou_traco(v(QStringLiteral("infNFSe/nNFSe"))), 1},
           {QStringLiteral("COMPETÊNCIA DA NFS-E"), data_hora(dps(QStringLiteral("dCompet"))), 1},
           {QStringLiteral("DATA E HORA DA EMISSÃO DA NFS-E"), data_hora(v(QStringLiteral("infNFSe/dhProc"))),
            1},
           {QStringLiteral("NÚMERO DA DPS"), ou_traco(dps(QStringLiteral("nDPS"))), 1}});
    linha({{QStringLiteral("SÉRIE DA DPS"), ou_traco(dps(QStringLiteral("serie"))), 1},
           {QStringLiteral("DATA E HORA DA EMISSÃO DA DPS"), data_hora(dps(QStringLiteral("dhEmi"))), 1},
           {QStringLiteral("EMITENTE DA NFS-E"),
            emitentes.value(dps(QStringLiteral("tpEmit")), QStringLiteral("-")), 1},
           {QStringLiteral("SITUAÇÃO DA NFS-E"),
            situacoes.value(v(QStringLiteral("infNFSe/cStat")), v(QStringLiteral("infNFSe/cStat"))), 1}});

    static const QHash<QString, QString> simples{
        {"1", "Não optante"},
        {"2", "Optante - Microempreendedor Individual (MEI)"},
        {"3", "Optante - Microempresa ou Empresa de Pequeno Porte (ME/EPP)"}};
    titulo(QStringLiteral("Prestador / Fornecedor"));
    const QString emit = QStringLiteral("infNFSe/emit");
    linha({{QStringLiteral("CNPJ / CPF / NIF"), documento(emit), 1},
           {QStringLiteral("Inscrição municipal"), ou_traco(v(emit + QStringLiteral("/IM"))), 1},
           {QStringLiteral("Telefone"), ou_traco(v(emit + QStringLiteral("/fone"))), 1}});
    // The name takes two shares out of four, so half the row.
    linha({{QStringLiteral("Nome / Nome empresarial"), ou_traco(v(emit + QStringLiteral("/xNome"))), 2},
           {QStringLiteral("Município / UF"),
            ou_traco(v(QStringLiteral("infNFSe/xLocEmi"))) + " / " + v(emit + QStringLiteral("/enderNac/UF")),
            1},
           {QStringLiteral("Código IBGE / CEP"),
            v(emit + QStringLiteral("/enderNac/cMun")) + " / " + v(emit + QStringLiteral("/enderNac/CEP")),
            1}});
    linha({{QStringLiteral("Endereço"), endereco(emit + QStringLiteral("/enderNac")), 2},
           {QStringLiteral("E-mail"), ou_traco(v(emit + QStringLiteral("/email"))), 1}});
    linha({{QStringLiteral("Simples Nacional na data de competência"),
            simples.value(dps(QStringLiteral("prest/regTrib/opSimpNac")), QStringLiteral("-")), 2},
           {QStringLiteral("Regime de apuração tributária pelo SN"),
            ou_traco(dps(QStringLiteral("prest/regTrib/regApTribSN"))), 1}});

    const QString toma = QStringLiteral("infNFSe/DPS/infDPS/toma");
    // The taker section is replaced by a notice whenever the taker's name is empty, even if other
    // taker fields exist.
    if (v(toma + QStringLiteral("/xNome")).isEmpty()) {
        aviso(QStringLiteral("TOMADOR/ADQUIRENTE DA OPERAÇÃO NÃO IDENTIFICADO NA NFS-e"));
    } else {
        titulo(QStringLiteral("Tomador / Adquirente"));
        linha({{QStringLiteral("CNPJ / CPF / NIF"), documento(toma), 1},
               {QStringLiteral("Inscrição municipal"), ou_traco(v(toma + QStringLiteral("/IM"))), 1},
               {QStringLiteral("Telefone"), ou_traco(v(toma + QStringLiteral("/fone"))), 1}});
        linha({{QStringLiteral("Nome / Nome empresarial"), v(toma + QStringLiteral("/xNome")), 2},
               {QStringLiteral("Código IBGE / CEP"),
                ou_traco(v(toma + QStringLiteral("/end/endNac/cMun"))) + " / " +
                    v(toma + QStringLiteral("/end/endNac/CEP")),
                1}});
        linha({{QStringLiteral("Endereço"), endereco(toma + QStringLiteral("/end")), 2},
               {QStringLiteral("E-mail"), ou_traco(v(toma + QStringLiteral("/email"))), 1}});
    }
    // Always printed, whether or not a taker was found.
    aviso(QStringLiteral("O DESTINATÁRIO É O PRÓPRIO TOMADOR/ADQUIRENTE DA OPERAÇÃO"));
    // When an intermediary has a name, nothing is printed here.
    if (dps(QStringLiteral("interm/xNome")).isEmpty())
        aviso(QStringLiteral("INTERMEDIÁRIO DA OPERAÇÃO NÃO IDENTIFICADO NA NFS-e"));

    titulo(QStringLiteral("Serviço prestado"));
    linha({{QStringLiteral("Código de tributação nacional"),
            ou_traco(dps(QStringLiteral("serv/cServ/cTribNac"))), 1},
           {QStringLiteral("Código de tributação municipal"),
            ou_traco(dps(QStringLiteral("serv/cServ/cTribMun"))), 1},
           {QStringLiteral("Código da NBS"), ou_traco(dps(QStringLiteral("serv/cServ/cNBS"))), 1},
           {QStringLiteral("Local da prestação"), ou_traco(v(QStringLiteral("infNFSe/xLocPrestacao"))), 1}});
    linha({{QStringLiteral("Descrição do código de tributação nacional"),
            ou_traco(v(QStringLiteral("infNFSe/xTribNac"))), 1}});
    // 1500 twips high, so a long description can wrap over several lines.
    linha(
        {{QStringLiteral("Descrição do serviço"), ou_traco(dps(QStringLiteral("serv/cServ/xDescServ"))), 1}},
        1500);

    static const QHash<QString, QString> trib_iss{{"1", "Operação tributável"},
                                                  {"2", "Imunidade"},
                                                  {"3", "Exportação de serviço"},
                                                  {"4", "Não incidência"}};
    static const QHash<QString, QString> retencao{
        {"1", "Não retido"}, {"2", "Retido pelo tomador"}, {"3", "Retido pelo intermediário"}};
    const QString tm = QStringLiteral("valores/trib/tribMun/");
    titulo(QStringLiteral("Tributação municipal (ISSQN)"));
    linha({{QStringLiteral("Tributação do ISSQN"),
            trib_iss.value(dps(tm + QStringLiteral("tribISSQN")), QStringLiteral("-")), 1},
           {QStringLiteral("Município de incidência do ISSQN"),
            ou_traco(v(QStringLiteral("infNFSe/xLocIncid"))), 1},
           {QStringLiteral("Regime especial de tributação"),
            ou_traco(dps(QStringLiteral("prest/regTrib/regEspTrib"))), 1}});
    // The applied rate from infNFSe is preferred; the DPS rate is used only when that one is
    // empty.
    linha(
        {{QStringLiteral("Base de cálculo do ISSQN"), dinheiro(v(QStringLiteral("infNFSe/valores/vBC"))), 1},
         {QStringLiteral("Alíquota aplicada"),
          percentual(v(QStringLiteral("infNFSe/valores/pAliqAplic")).isEmpty()
                         ? dps(tm + QStringLiteral("pAliq"))
                         : v(QStringLiteral("infNFSe/valores/pAliqAplic"))),
          1},
         {QStringLiteral("Retenção do ISSQN"),
          retencao.value(dps(tm + QStringLiteral("tpRetISSQN")), QStringLiteral("-")), 1},
         {QStringLiteral("ISSQN apurado"), dinheiro(v(QStringLiteral("infNFSe/valores/vISSQN"))), 1}});

    const QString tf = QStringLiteral("valores/trib/tribFed/");
    titulo(QStringLiteral("Tributação federal (exceto CBS)"));
    linha({{QStringLiteral("IRRF"), dinheiro(dps(tf + QStringLiteral("vRetIRRF"))), 1},
           {QStringLiteral("Contribuição previdenciária retida"),
            dinheiro(dps(tf + QStringLiteral("vRetCP"))), 1},
           {QStringLiteral("CSLL retida"), dinheiro(dps(tf + QStringLiteral("vRetCSLL"))), 1},
           {QStringLiteral("PIS"), dinheiro(dps(tf + QStringLiteral("piscofins/vPis"))), 1},
           {QStringLiteral("COFINS"), dinheiro(dps(tf + QStringLiteral("piscofins/vCofins"))), 1}});

    const QString ib = QStringLiteral("infNFSe/IBSCBS/");
    titulo(QStringLiteral("Tributação IBS / CBS"));
    linha({{QStringLiteral("CST / Classificação tributária"),
            ou_traco(dps(QStringLiteral("IBSCBS/valores/trib/gIBSCBS/CST"))) + " / " +
                ou_traco(dps(QStringLiteral("IBSCBS/valores/trib/gIBSCBS/cClassTrib"))),
            1},
           {QStringLiteral("Indicador de operação"), ou_traco(dps(QStringLiteral("IBSCBS/cIndOp"))), 1},
           {QStringLiteral("Localidade de incidência"), ou_traco(v(ib + QStringLiteral("xLocalidadeIncid"))),
            1},
           {QStringLiteral("Base de cálculo IBS/CBS"), dinheiro(v(ib + QStringLiteral("valores/vBC"))), 1}});
    linha(
        {{QStringLiteral("Alíquota IBS estadual"), percentual(v(ib + QStringLiteral("valores/uf/pIBSUF"))),
          1},
         {QStringLiteral("Alíquota IBS municipal"), percentual(v(ib + QStringLiteral("valores/mun/pIBSMun"))),
          1},
         {QStringLiteral("Valor total do IBS"), dinheiro(v(ib + QStringLiteral("totCIBS/gIBS/vIBSTot"))), 1},
         {QStringLiteral("Alíquota CBS"), percentual(v(ib + QStringLiteral("valores/fed/pCBS"))), 1},
         {QStringLiteral("Alíquota efetiva CBS"),
          percentual(v(ib + QStringLiteral("valores/fed/pAliqEfetCBS"))), 1},
         {QStringLiteral("Valor total da CBS"), dinheiro(v(ib + QStringLiteral("totCIBS/gCBS/vCBS"))), 1}});

    titulo(QStringLiteral("Valor total da NFS-e"));
    const QString vs = QStringLiteral("valores/vDescCondIncond/");
    linha(
        {{QStringLiteral("Valor do serviço"), dinheiro(dps(QStringLiteral("valores/vServPrest/vServ"))), 1},
         {QStringLiteral("Desconto incondicionado"), dinheiro(dps(vs + QStringLiteral("vDescIncond"))), 1},
         {QStringLiteral("Desconto condicionado"), dinheiro(dps(vs + QStringLiteral("vDescCond"))), 1},
         {QStringLiteral("Total das retenções"), dinheiro(v(QStringLiteral("infNFSe/valores/vTotalRet"))), 1},
         {QStringLiteral("Valor líquido da NFS-e"), dinheiro(v(QStringLiteral("infNFSe/valores/vLiq"))), 1}});
    // Summed as f_centavos values and formatted here rather than through dinheiro, so this value
    // always gets the "R$ " prefix.
    const qint64 ibs_cbs = f_centavos(v(ib + QStringLiteral("totCIBS/gIBS/vIBSTot"))) +
                           f_centavos(v(ib + QStringLiteral("totCIBS/gCBS/vCBS")));
    // The last field of this row is shaded gray.
    linha({{QStringLiteral("Total do IBS/CBS"),
            QStringLiteral("R$ ") + f_formata_valor(static_cast<double>(ibs_cbs)), 1},
           {QStringLiteral("Valor líquido da NFS-e + IBS/CBS"),
            dinheiro(v(ib + QStringLiteral("totCIBS/vTotNF"))), 1}},
          LINHA, true);

    titulo(QStringLiteral("Informações complementares"));
    const QString tot = QStringLiteral("valores/trib/totTrib/vTotTrib/");
    QString aproximados = QStringLiteral("Totais Aproximados dos Tributos cfe. Lei nº 12.741/2012: ");
    // If the federal total is absent, the whole approximate-taxes text is "-", even when state or
    // municipal totals exist.
    if (dps(tot + QStringLiteral("vTotTribFed")).isEmpty())
        aproximados += QStringLiteral("-");
    else
        aproximados += QStringLiteral("Federais: ") + dinheiro(dps(tot + QStringLiteral("vTotTribFed"))) +
                       QStringLiteral("; Estaduais: ") + dinheiro(dps(tot + QStringLiteral("vTotTribEst"))) +
                       QStringLiteral("; Municipais: ") + dinheiro(dps(tot + QStringLiteral("vTotTribMun")));
    QStringList info{aproximados};
    if (const QString o = v(QStringLiteral("infNFSe/xOutInf")); !o.isEmpty()) info << o;
    // The row stretches to the bottom margin to fill the page, but is never shorter than 400 twips
    // when the page is already full.
    linha({{QString(), info.join(QStringLiteral(" | ")), 1}}, qMax(LINHA, ALTURA - MARGEM - y_));

    // The frame is drawn last so that it sits over the gray fills.
    p_.setPen(QPen(Qt::black, 20));
    p_.setBrush(Qt::NoBrush);
    p_.drawRect(QRect(X0, MARGEM, UTIL, ALTURA - 2 * MARGEM));
    p_.restore();
}
} // namespace

// Returns the PDF bytes, or an empty array with *erro set when the XML is rejected or the painter
// cannot start. erro may be null, and it is cleared on success.
QByteArray f_danfse_pdf(const QByteArray& nfse_xml, QString* erro) {
    Campos c;
    QString e;
    if (!le_nfse(nfse_xml, c, e)) {
        if (erro) *erro = e;
        return {};
    }
    QByteArray pdf;
    {
        QBuffer b(&pdf);
        b.open(QIODevice::WriteOnly);
        std::unique_ptr<QPdfWriter> w = f_pdf(&b, PedidoImpressao{});
        // The title uses the key without the NFS prefix.
        w->setTitle(QStringLiteral("DANFSe ") + c.value(QStringLiteral("infNFSe@Id")).mid(3));
        QPainter p;
        if (!p.begin(w.get())) {
            if (erro) *erro = QStringLiteral("Não foi possível criar o PDF do DANFSe.");
            return {};
        }
        // Applied before any drawing; every layout constant above is in twips.
        f_pintor_twips(p, *w);
        Danfse(p, c).desenha();
        p.end();
    }
    if (erro) erro->clear();
    return pdf;
}
