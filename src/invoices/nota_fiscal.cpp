/*
 * Reads and writes fiscal notes, keyed by current company, number and sai_entra, together with
 * their product lines, their payment installments and the customer or carrier rows they refer to.
 * It also holds pure helpers for line totals, the halved ICMS base, installment splitting and
 * display text. grava_nota_fiscal saves the people first so their codes are known, then the note
 * row, then replaces the product and installment rows, all inside one transaction.
 * f_le_nota_fiscal rebuilds the same structure from those tables, and marca_nota_impressa only
 * changes the status.
 */
#include "invoices/nota_fiscal.h"

#include "base/globais.h"
#include "base/relogio.h"
#include "db/conexao.h"
#include "db/execucao_rapida.h"
#include "db/executa_sql.h"
#include "db/datas.h"
#include "db/rotinas_sql.h"
#include "base/rotinas_texto.h"

#include <QLocale>
#include <QSqlError>
#include <QSqlQuery>
#include <memory>

namespace {
// Keeps only the digits of the text, so "1.234,56" becomes 123456. Empty text, text without digits
// and a value of zero all give nullopt.
std::optional<qint64> digitos(const QString& t) {
    QString d;
    for (QChar c : t)
        if (c.isDigit()) d += c;
    if (d.isEmpty() || d.toLongLong() == 0) return std::nullopt;
    return d.toLongLong();
}

// Halves with rounding up for odd values: 3001 gives 1501, and 3000 gives 1500.
qint64 metade_arredondada(qint64 v) {
    return (v + 1) / 2;
}

// The empty case becomes a null double, so the database column is written as NULL with a numeric
// type.
QVariant valor_ou_nulo(const std::optional<qint64>& v) {
    return v ? QVariant(static_cast<double>(*v)) : QVariant(QMetaType::fromType<double>());
}

// NULL and a value that rounds to 0 both read back as empty. An empty value is written back as
// NULL.
std::optional<qint64> le_valor(const RecordSet& rs, const QString& nome) {
    if (rs.nulo(nome) || qRound64(rs.numero(nome)) == 0) return std::nullopt;
    return qRound64(rs.numero(nome));
}

// The order matches NotaFiscal::valores and the ten value columns in grava_nota_fiscal's column
// list. Both rely on it.
const char* const COLUNAS_VALOR[10] = {"tb_nota_base_icms",       "tb_nota_valor_icms",
                                       "tb_nota_base_icms_subst", "tb_nota_valor_icms_subst",
                                       "tb_nota_valor_tot_prod",  "tb_nota_valor_frete",
                                       "tb_nota_valor_seguro",    "tb_nota_outras_desp_acesso",
                                       "tb_nota_valor_tot_ipi",   "tb_nota_valor_tot_nota"};

QVariant data_ou_nulo(const QString& t) {
    const QDate d = f_le_data(t);
    return d.isValid() ? QVariant(d) : QVariant(QMetaType::fromType<QDate>());
}

QVariant texto_ou_nulo(const QString& t) {
    return t.trimmed().isEmpty() ? QVariant(QMetaType::fromType<double>()) : QVariant(t.toDouble());
}

// Cliente novo (código livre) ou existente atualizado; devolve o erro do banco.
QString grava_pessoa(PessoaNf& p, const QString& tipo, bool transportador) {
    RecordSet nada;
    if (p.codigo == 0) {
        RecordSet rs;
        QString e =
            f_consulta_direta(QStringLiteral("select max(tb_cliente_codigo) from tb_cliente"), {}, rs);
        if (!e.isEmpty()) return e;
        p.codigo = qRound64(rs.numero(0)) + 1;
        return f_consulta_direta(
            QStringLiteral(
                "insert into tb_cliente (tb_cliente_codigo, tb_cliente_nome, tb_cliente_endereco, "
                "tb_cliente_bairro, tb_cliente_municipio, tb_cliente_estado, tb_cliente_cep, "
                "tb_cliente_cnpj, tb_cliente_inscricao, tb_cliente_telefone1, tb_cliente_ativo, "
                "tb_cliente_tipo_cli, tb_cliente_dt_cad) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '1', ?, ?)"),
            {p.codigo, p.nome.left(60), p.endereco.left(60), transportador ? QString() : p.bairro.left(60),
             p.municipio.left(30), p.estado.left(30), transportador ? QString() : p.cep.left(10),
             p.cnpj.left(20), p.inscricao.left(20), transportador ? QString() : p.telefone.left(20), tipo,
             f_hoje()},
            nada);
    }
    if (transportador)
        return f_consulta_direta(
            QStringLiteral("update tb_cliente set tb_cliente_nome = ?, tb_cliente_endereco = ?, "
                           "tb_cliente_municipio = ?, tb_cliente_estado = ?, tb_cliente_cnpj = ?, "
                           "tb_cliente_inscricao = ?, tb_cliente_ativo = '1', tb_cliente_tipo_cli = ?, "
                           "tb_cliente_dt_alt = ? where tb_cliente_codigo = ?"),
            {p.nome.left(60), p.endereco.left(60), p.municipio.left(30), p.estado.left(30), p.cnpj.left(20),
             p.inscricao.left(20), tipo, f_hoje(), p.codigo},
            nada);
    return f_consulta_direta(
        QStringLiteral(
            "update tb_cliente set tb_cliente_nome = ?, tb_cliente_endereco = ?, tb_cliente_bairro = ?, "
            "tb_cliente_municipio = ?, tb_cliente_estado = ?, tb_cliente_cep = ?, tb_cliente_cnpj = ?, "
            "tb_cliente_inscricao = ?, tb_cliente_telefone1 = ?, tb_cliente_ativo = '1', "
            "tb_cliente_tipo_cli = ?, tb_cliente_dt_alt = ? where tb_cliente_codigo = ?"),
        {p.nome.left(60), p.endereco.left(60), p.bairro.left(60), p.municipio.left(30), p.estado.left(30),
         p.cep.left(10), p.cnpj.left(20), p.inscricao.left(20), p.telefone.left(20), tipo, f_hoje(),
         p.codigo},
        nada);
}
} // namespace

// Only rows whose quantity and price both have non-zero digits count, and total_linha stays unset
// for the rest. For example, quantity "2" and price "1.500" give 2 × 1500 = 3000. The half base is
// then 1500, and ICMS is that base times ALIQUOTA_ICMS_NF over 100, rounded half up.
TotaisNf f_totais_nf(const std::array<QString, LINHAS_PRODUTO_NF>& q,
                     const std::array<QString, LINHAS_PRODUTO_NF>& u) {
    TotaisNf t;
    qint64 soma = 0;
    bool algum = false;
    for (int r = 0; r < LINHAS_PRODUTO_NF; ++r) {
        const auto qt = digitos(q[r]), pr = digitos(u[r]);
        if (!qt || !pr) continue;
        t.total_linha[r] = *qt * *pr;
        soma += *qt * *pr;
        algum = true;
    }
    if (!algum || soma == 0) return t;
    t.produtos = soma;
    t.metade = metade_arredondada(soma);
    t.icms = (*t.metade * ALIQUOTA_ICMS_NF + 50) / 100;
    return t;
}

// Option 0 excludes the other three. Marking 0 clears 1 to 3, and marking any of 1 to 3 clears 0.
// An out-of-range or unchecked mark leaves o as it is.
std::array<bool, 4> f_opcoes_desdobramento(std::array<bool, 4> o, int marcada) {
    if (marcada >= 0 && marcada < 4 && o[marcada]) {
        if (marcada == 0)
            o[1] = o[2] = o[3] = false;
        else
            o[0] = false;
    }
    return o;
}

// Option 0 gives a single installment on the emission date. Otherwise each checked option k from 1
// to 3 gives one installment due PRAZOS_NF[k] days later, numbered from 1. The last one takes the
// rounding difference: 1000 over 3 gives parte = (1000 + 1) / 3 = 333, so the installments are
// 333, 333 and 1000 − 666 = 334.
QVector<ParcelaNf> f_parcelas_nf(qint64 total, const QDate& emissao, const std::array<bool, 4>& o) {
    QVector<ParcelaNf> p;
    if (total <= 0) return p;
    if (o[0]) {
        p.push_back({1, total, emissao, 0});
        return p;
    }
    const int n = int(o[1]) + int(o[2]) + int(o[3]);
    if (n == 0) return p;
    const qint64 parte = (total + n / 2) / n; // P / n arredondado no centavo
    qint64 soma = 0;
    for (int k = 1; k < 4; ++k) {
        if (!o[k]) continue;
        ParcelaNf x{static_cast<int>(p.size()) + 1, parte, emissao.addDays(PRAZOS_NF[k]), k};
        p.push_back(x);
        soma += parte;
    }
    p.last().valor = total - (soma - parte);
    return p;
}

QString f_mostra_quantidade_nf(qint64 quantidade) {
    // Zero shows as an empty cell. Other values use Brazilian grouping, so 1234 shows as "1.234".
    if (quantidade == 0) return {};
    static const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    return br.toString(quantidade);
}

QString f_texto_status_nota(const QString& s) {
    if (s == QLatin1String("0")) return QStringLiteral("Cadastrada");
    if (s == QLatin1String("1")) return QStringLiteral("Alterada");
    if (s == QLatin1String("2")) return QStringLiteral("Impressão");
    if (s == QLatin1String("3")) return QStringLiteral("Cancelada");
    // Any other code, including an empty one, is shown as "Digitação".
    return QStringLiteral("Digitação");
}

// Returns false and leaves p untouched when there is no customer with that code.
bool f_le_pessoa_nf(double codigo, PessoaNf& p) {
    RecordSet rs;
    f_consulta_direta(
        QStringLiteral("select tb_cliente_nome, tb_cliente_cnpj, tb_cliente_endereco, tb_cliente_bairro, "
                       "tb_cliente_cep, tb_cliente_municipio, tb_cliente_telefone1, tb_cliente_estado, "
                       "tb_cliente_inscricao from tb_cliente where tb_cliente_codigo = ?"),
        {codigo}, rs);
    if (rs.eof()) return false;
    p = PessoaNf{codigo,      rs.texto(0), rs.texto(1), rs.texto(2), rs.texto(3),
                 rs.texto(4), rs.texto(5), rs.texto(6), rs.texto(7), rs.texto(8)};
    return true;
}

double f_cliente_por_cnpj(const QString& cnpj) {
    RecordSet rs;
    f_consulta_direta(
        QStringLiteral("select min(tb_cliente_codigo) from tb_cliente where tb_cliente_cnpj = ?"),
        {cnpj.trimmed()}, rs);
    // The lowest code with that CNPJ, or 0 when there is none.
    return rs.eof() || rs.nulo(0) ? 0 : rs.numero(0);
}

qint64 f_maior_numero_nota(const QString& sai_entra) {
    RecordSet rs;
    f_consulta_direta(
        QStringLiteral("select max(tb_nota_numero) from tb_nota where tb_empresa_codigo = ? and "
                       "tb_nota_sai_entra = ?"),
        {f_empresa_atual(), sai_entra}, rs);
    // The highest number for the current company and direction, or 0 when there are none. New
    // notes use this value plus 1.
    return rs.eof() || rs.nulo(0) ? 0 : qRound64(rs.numero(0));
}

bool f_le_nota_fiscal(const QString& numero, const QString& sai_entra, NotaFiscal& n) {
    RecordSet rs;
    f_consulta_direta(
        QStringLiteral("select * from tb_nota where tb_empresa_codigo = ? and tb_nota_numero = ? and "
                       "tb_nota_sai_entra = ?"),
        {f_empresa_atual(), numero.toDouble(), sai_entra}, rs);
    if (rs.eof()) return false;
    // Reset first, so fields missing in the database do not keep values from an earlier note.
    n = NotaFiscal();
    n.numero = QString::number(qRound64(rs.numero("tb_nota_numero")));
    n.sai_entra = rs.texto("tb_nota_sai_entra");
    n.status = rs.texto("tb_nota_status").trimmed();
    n.natureza = rs.texto("tb_nota_natureza");
    n.cfop = rs.texto("tb_nota_cfop");
    n.insc_subst = rs.texto("tb_nota_insc_subst");
    n.emissao = rs.data("tb_nota_dt_emissao").left(10);
    n.data_sai_entra = rs.data("tb_nota_dt_sai_entra").left(10);
    n.hora = rs.texto("tb_nota_hora_saida");
    for (int i = 0; i < 10; ++i)
        n.valores[i] = le_valor(rs, QString::fromLatin1(COLUNAS_VALOR[i]));
    n.frete_por_conta = rs.texto("tb_nota_frete_por_conta").trimmed();
    // An empty freight field reads as "2".
    if (n.frete_por_conta.isEmpty()) n.frete_por_conta = QStringLiteral("2");
    n.placa = rs.texto("tb_nota_placa");
    n.placa_uf = rs.texto("tb_nota_placa_uf");
    n.trans_qtde = rs.texto("tb_nota_trans_qtde");
    n.especie = rs.texto("tb_nota_trans_especia");
    n.marca = rs.texto("tb_nota_trans_marca");
    n.trans_numero = rs.texto("tb_nota_trans_numero");
    n.peso_bruto = rs.texto("tb_nota_trans_peso_bruto");
    n.peso_liquido = rs.texto("tb_nota_trans_peso_liquido");
    for (int i = 0; i < 4; ++i)
        n.adicionais[i] = rs.texto(QStringLiteral("tb_nota_adicionais_") + QChar('a' + i));
    for (int i = 0; i < 5; ++i)
        n.observacoes[i] = rs.texto(QStringLiteral("tb_nota_observacao%1").arg(i + 1));
    n.maoobra = le_valor(rs, QStringLiteral("tb_nota_maoobra"));
    n.materiaprima = le_valor(rs, QStringLiteral("tb_nota_materiaprima"));
    f_le_pessoa_nf(rs.numero("tb_cliente_codigo"), n.destinatario);
    const double trans = rs.numero("tb_nota_trans");
    // A carrier code of 0 means the note has no carrier, so n.transportador stays empty.
    if (trans != 0) f_le_pessoa_nf(trans, n.transportador);

    RecordSet p;
    f_consulta_direta(
        QStringLiteral("select * from tb_nota_prod where tb_empresa_codigo = ? and tb_nota_numero = ? and "
                       "tb_nota_sai_entra = ? order by tb_nota_prod_codigo"),
        {f_empresa_atual(), numero.toDouble(), sai_entra}, p);
    // At most LINHAS_PRODUTO_NF product rows are read, in product-code order.
    for (; !p.eof() && n.produtos.size() < LINHAS_PRODUTO_NF; p.move_next()) {
        ProdutoNf x;
        x.descricao = p.texto("tb_nota_prod_descricao");
        x.classe = p.texto("tb_nota_prod_classe_fiscal");
        x.situacao = p.texto("tb_nota_prod_sit_tributo");
        x.unidade = p.texto("tb_nota_prod_unidade");
        x.quantidade = qRound64(p.numero("tb_nota_prod_quantidade"));
        x.unitario = qRound64(p.numero("tb_nota_prod_valor_unitario"));
        x.total = qRound64(p.numero("tb_nota_prod_valor_total"));
        x.icms = p.nulo("tb_nota_prod_icms") ? QString() : QString::number(p.numero("tb_nota_prod_icms"));
        x.ipi = p.nulo("tb_nota_prod_ipi") ? QString() : QString::number(p.numero("tb_nota_prod_ipi"));
        x.valor_ipi = p.nulo("tb_nota_prod_valor_ipi") ? QString()
                                                       : QString::number(p.numero("tb_nota_prod_valor_ipi"));
        n.produtos.push_back(x);
    }
    RecordSet d;
    f_consulta_direta(
        QStringLiteral("select tb_nota_desd_tipo, tb_nota_desd_codigo, tb_nota_desd_valor, "
                       "tb_nota_desd_data from tb_nota_desd where tb_empresa_codigo = ? and "
                       "tb_nota_numero = ? and tb_nota_sai_entra = ? order by tb_nota_desd_codigo"),
        {f_empresa_atual(), numero.toDouble(), sai_entra}, d);
    for (; !d.eof(); d.move_next()) {
        const int tipo = static_cast<int>(d.numero(0));
        // Every installment row marks its option, but only the first three rows become parcelas.
        if (tipo >= 0 && tipo < 4) n.opcoes[tipo] = true;
        if (n.parcelas.size() < 3)
            n.parcelas.push_back(
                {static_cast<int>(d.numero(1)), qRound64(d.numero(2)), f_data_banco(d.valor(3)), tipo});
    }
    return true;
}

QString grava_nota_fiscal(NotaFiscal& n, bool nova) {
    // Número da nota: uma gravação por vez entre a leitura do maior e a inclusão.
    QString e;
    // The transaction reserves tb_nota, so reading the highest number and inserting with it cannot
    // interleave with another save.
    const auto t = f_transacao_com_espera(e, {.reserva = QStringLiteral("tb_nota")});
    if (!t) return e;
    e = grava_pessoa(n.destinatario, QStringLiteral("0"), false);
    if (!e.isEmpty()) return e;
    // Transportador sem CNPJ: a nota fica sem transportador.
    if (n.transportador.cnpj.trimmed().isEmpty()) {
        n.transportador = PessoaNf();
    } else {
        e = grava_pessoa(n.transportador, QStringLiteral("2"), true);
        if (!e.isEmpty()) return e;
    }
    RecordSet rs, nada;
    const QVariantList chave{f_empresa_atual(), n.numero.toDouble(), n.sai_entra};
    e = f_consulta_direta(
        QStringLiteral("select count(*) from tb_nota where tb_empresa_codigo = ? and tb_nota_numero = "
                       "? and tb_nota_sai_entra = ?"),
        chave, rs);
    if (!e.isEmpty()) return e;
    bool existe = qRound64(rs.numero(0)) > 0;
    // A new note whose number is already taken is renumbered to the next free number, and the
    // caller's n.numero is changed.
    if (existe && nova) {
        n.numero = QString::number(f_maior_numero_nota(n.sai_entra) + 1);
        existe = false;
    }
    // An inserted note gets status 0 (Cadastrada); an updated one gets status 1 (Alterada).
    n.status = existe ? QStringLiteral("1") : QStringLiteral("0");
    // v must follow the order of colunas exactly: the same list serves both the update and the
    // insert.
    QVariantList v{n.status,
                   n.emissao.isEmpty() ? QVariant(QMetaType::fromType<QDate>()) : data_ou_nulo(n.emissao),
                   n.destinatario.codigo,
                   n.natureza.left(10),
                   n.cfop.left(10),
                   n.insc_subst.left(20),
                   data_ou_nulo(n.data_sai_entra),
                   n.hora.left(4)};
    for (const auto& x : n.valores)
        v << valor_ou_nulo(x);
    v << n.transportador.codigo << n.frete_por_conta.left(2) << n.placa.left(10) << n.placa_uf.left(2)
      << texto_ou_nulo(n.trans_qtde) << n.especie << n.marca << n.trans_numero << n.peso_bruto
      << n.peso_liquido;
    for (const QString& a : n.adicionais)
        v << a;
    for (const QString& o : n.observacoes)
        v << o;
    v << valor_ou_nulo(n.maoobra) << valor_ou_nulo(n.materiaprima);
    const QString colunas = QStringLiteral(
        "tb_nota_status, tb_nota_dt_emissao, tb_cliente_codigo, tb_nota_natureza, tb_nota_cfop, "
        "tb_nota_insc_subst, "
        "tb_nota_dt_sai_entra, tb_nota_hora_saida, tb_nota_base_icms, tb_nota_valor_icms, "
        "tb_nota_base_icms_subst, "
        "tb_nota_valor_icms_subst, tb_nota_valor_tot_prod, tb_nota_valor_frete, tb_nota_valor_seguro, "
        "tb_nota_outras_desp_acesso, tb_nota_valor_tot_ipi, tb_nota_valor_tot_nota, tb_nota_trans, "
        "tb_nota_frete_por_conta, tb_nota_placa, tb_nota_placa_uf, tb_nota_trans_qtde, "
        "tb_nota_trans_especia, "
        "tb_nota_trans_marca, tb_nota_trans_numero, tb_nota_trans_peso_bruto, tb_nota_trans_peso_liquido, "
        "tb_nota_adicionais_a, tb_nota_adicionais_b, tb_nota_adicionais_c, tb_nota_adicionais_d, "
        "tb_nota_observacao1, "
        "tb_nota_observacao2, tb_nota_observacao3, tb_nota_observacao4, tb_nota_observacao5, "
        "tb_nota_maoobra, "
        "tb_nota_materiaprima");
    const QVariantList chave_nova{f_empresa_atual(), n.numero.toDouble(), n.sai_entra};
    if (existe) {
        QStringList sets;
        // The SET clause comes from splitting colunas on ", ", so the list must keep exactly that
        // separator.
        for (const QString& c : colunas.split(QStringLiteral(", ")))
            sets << c + " = ?";
        e = f_consulta_direta(
            "update tb_nota set " + sets.join(QStringLiteral(", ")) +
                " where tb_empresa_codigo = ? and tb_nota_numero = ? and tb_nota_sai_entra = ?",
            v + chave_nova, nada);
    } else {
        // v.size() + 2 placeholders followed by "?, " plus one final "?" give v.size() + 3
        // placeholders, matching v plus the three key values.
        e = f_consulta_direta("insert into tb_nota (" + colunas +
                                  ", tb_empresa_codigo, tb_nota_numero, tb_nota_sai_entra) values (" +
                                  QString("?, ").repeated(v.size() + 2) + "?)",
                              v + chave_nova, nada);
    }
    if (!e.isEmpty()) return e;
    // Products and installments are fully replaced: old rows are deleted, then the current ones
    // are inserted.
    for (const char* tabela : {"tb_nota_prod", "tb_nota_desd"}) {
        e = f_consulta_direta(QStringLiteral("delete from ") + QString::fromLatin1(tabela) +
                                  QStringLiteral(" where tb_empresa_codigo = ? and tb_nota_numero = ? and "
                                                 "tb_nota_sai_entra = ?"),
                              chave_nova, nada);
        if (!e.isEmpty()) return e;
    }
    for (int r = 0; r < n.produtos.size(); ++r) {
        const ProdutoNf& p = n.produtos[r];
        // The first blank description ends the product list, and any later rows are not saved.
        if (p.descricao.trimmed().isEmpty()) break;
        // A line without its own code gets its 1-based position.
        const QString codigo = p.codigo.trimmed().isEmpty() ? QString::number(r + 1) : p.codigo.trimmed();
        e = f_consulta_direta(
            QStringLiteral(
                "insert into tb_nota_prod (tb_empresa_codigo, tb_nota_numero, tb_nota_sai_entra, "
                "tb_nota_dt_emissao, tb_nota_prod_codigo, tb_nota_prod_descricao, "
                "tb_nota_prod_classe_fiscal, "
                "tb_nota_prod_sit_tributo, tb_nota_prod_unidade, tb_nota_prod_quantidade, "
                "tb_nota_prod_valor_unitario, tb_nota_prod_valor_total, tb_nota_prod_icms, tb_nota_prod_ipi, "
                "tb_nota_prod_valor_ipi) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            chave_nova + QVariantList{data_ou_nulo(n.emissao), codigo.toDouble(), p.descricao.left(50),
                                      p.classe.left(4), p.situacao.left(4), p.unidade.left(4),
                                      static_cast<double>(p.quantidade), static_cast<double>(p.unitario),
                                      static_cast<double>(p.total), texto_ou_nulo(p.icms),
                                      texto_ou_nulo(p.ipi), texto_ou_nulo(p.valor_ipi)},
            nada);
        if (!e.isEmpty()) return e;
    }
    for (const ParcelaNf& p : n.parcelas) {
        e = f_consulta_direta(
            QStringLiteral(
                "insert into tb_nota_desd (tb_empresa_codigo, tb_nota_numero, tb_nota_sai_entra, "
                "tb_nota_dt_emissao, tb_nota_desd_tipo, tb_nota_desd_tipo_seq, tb_nota_desd_codigo, "
                "tb_nota_desd_valor, tb_nota_desd_data) values (?, ?, ?, ?, ?, 0, ?, ?, ?)"),
            chave_nova + QVariantList{data_ou_nulo(n.emissao), p.tipo, p.numero, static_cast<double>(p.valor),
                                      p.vencimento},
            nada);
        if (!e.isEmpty()) return e;
    }
    // The save counts only when the commit succeeds; otherwise the transaction's error is
    // returned.
    return t->confirma() ? QString() : t->erro();
}

// Sets status 2, shown as "Impressão". It runs on its own, outside grava_nota_fiscal's
// transaction.
QString marca_nota_impressa(const NotaFiscal& n) {
    RecordSet nada;
    return f_consulta_direta(
        QStringLiteral("update tb_nota set tb_nota_status = '2' where tb_empresa_codigo = ? and "
                       "tb_nota_numero = ? and tb_nota_sai_entra = ?"),
        {f_empresa_atual(), n.numero.toDouble(), n.sai_entra}, nada);
}
