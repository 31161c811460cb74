/*
 * Reads, numbers and writes service invoices in tb10_nota for the current company, and checks them
 * against the account (tb03_conta), the client (tb_cliente) and the entry (tb06_lancamento) they
 * come from. Small query helpers return 0 or an empty value on failure, so a missing row and a
 * zero look the same to callers. The fixed invoice texts and the per-account message are kept as
 * '|'-separated parameter strings, with a read and a write function for each. so_imprime_nf
 * validates a request step by step, fills a new NotaServico from those texts and the computed
 * values, then saves it through grava_nota_servico, which also marks the entry as served.
 * instala_emissor_notas_fiscais registers that path as the invoice emitter.
 */
#include "invoices/nota_servico.h"

#include "base/globais.h"
#include "base/relogio.h"
#include "collection/solicitacao_dados.h"
#include "documentos/documentos.h"
#include "db/conexao.h"
#include "db/execucao_rapida.h"
#include "db/executa_sql.h"
#include "db/parametros.h"
#include "db/datas.h"
#include "db/rotinas_sql.h"
#include "base/rotinas_texto.h"
#include "invoices/arquivo_notas.h"
#include "base/dialogo.h"

#include <QSqlError>
#include <QSqlQuery>
#include <memory>

namespace {
// Invoice numbers are bound as doubles. The text is trimmed first, and text that does not parse
// becomes 0.
QVariant numero_nf(const QString& numero) {
    return numero.trimmed().toDouble();
}

// An unreadable or empty timestamp gives an empty string rather than a formatted date, so blank
// database columns show as blank.
QString data_hora_curta(const QVariant& v) {
    const QDateTime dh = f_le_data_hora(f_data_br(v));
    return dh.isValid() ? dh.toString(QStringLiteral("dd/MM/yy hh:mm:ss")) : QString();
}

// Returns 0 on a query error, on no row or on a null first column. For example, max() over a
// company with no invoices is null, so f_maior_numero_nf()+1 gives 1.
qint64 um_numero(const QString& sql, const QVariantList& valores) {
    RecordSet rs;
    if (!f_consulta_direta(sql, valores, rs).isEmpty() || rs.eof() || rs.nulo(0)) return 0;
    return qRound64(rs.numero(0));
}

// Texto com o tamanho da coluna (o banco do servidor recusa textos maiores).
QString cabe(const QString& t, int n) {
    // Text shorter than n is returned unchanged. Longer text is cut to its first n characters.
    return t.left(n);
}
} // namespace

// erro receives the query result even when it is empty. n is reset only when a row is found, so on
// false it keeps its previous content.
bool f_le_nota_servico(const QString& numero, NotaServico& n, QString* erro) {
    RecordSet rs;
    const QString e = f_consulta_direta(
        QStringLiteral(
            "select tb10_numero, tb03_codigo, tb06_data_vencimento, tb06_sequencia, tb_cliente_codigo, "
            "tb10_natureza_op, tb10_prest_serv, tb10_dt_emissao, tb10_condicao_pag, tb10_status, "
            "tb10_linha1, tb10_linha2, tb10_linha3, tb10_linha4, tb10_linha5, tb10_linha6, tb10_linha7, "
            "tb10_valor_totalb, tb10_valor_totalc, tb10_data_cadastramento, tb10_data_alteracao "
            "from tb10_nota where tb_empresa_codigo = ? and tb10_numero = ?"),
        {f_empresa_atual(), numero_nf(numero)}, rs);
    if (erro) *erro = e;
    if (!e.isEmpty() || rs.eof()) return false;
    n = NotaServico();
    // The stored number is rounded back to text, so a stored 42.0 reads as "42".
    n.numero = QString::number(qRound64(rs.numero(0)));
    n.conta = static_cast<int>(rs.numero(1));
    n.vencimento = f_data_banco(rs.valor(2));
    n.sequencia = static_cast<int>(rs.numero(3));
    n.cliente = rs.numero(4);
    n.natureza = rs.texto(5);
    n.servico = rs.texto(6);
    // Only the first 10 characters of the emission date are kept, which drops any time part.
    n.emissao = rs.data(7).left(10);
    n.condicao = rs.texto(8);
    n.status = rs.texto(9).trimmed();
    // Only tb10_linha1 to tb10_linha7 are read. The save code writes linha8 and linha9 as empty.
    for (int i = 0; i < 7; ++i)
        n.linhas[i] = rs.texto(10 + i);
    n.total_linha1 = rs.texto(17);
    n.total_nota = rs.texto(18);
    n.cadastramento = data_hora_curta(rs.valor(19));
    n.alteracao = data_hora_curta(rs.valor(20));
    return true;
}

// Highest invoice number of the company, or 0 when it has none.
qint64 f_maior_numero_nf() {
    return um_numero(QStringLiteral("select max(tb10_numero) from tb10_nota where tb_empresa_codigo = ?"),
                     {f_empresa_atual()});
}

// Nearest lower number, or 0 when no invoice has a lower one.
qint64 f_numero_nf_anterior(qint64 numero) {
    return um_numero(
        QStringLiteral(
            "select max(tb10_numero) from tb10_nota where tb_empresa_codigo = ? and tb10_numero < ?"),
        {f_empresa_atual(), static_cast<double>(numero)});
}

// Nearest higher number, or 0 when no invoice has a higher one.
qint64 f_numero_nf_seguinte(qint64 numero) {
    return um_numero(
        QStringLiteral(
            "select min(tb10_numero) from tb10_nota where tb_empresa_codigo = ? and tb10_numero > ?"),
        {f_empresa_atual(), static_cast<double>(numero)});
}

// Returns false on a query error or when the account is missing. In both cases c is left
// untouched.
bool f_le_conta_nf(int conta, ContaNotaServico& c) {
    RecordSet rs;
    if (!f_consulta_direta(
             QStringLiteral("select tb03_codigo, tb03_nome, tb03_nome_completo, tb03_numeronota, "
                            "tb03_valor_fixo, tb03_cliente, tb03_tipo_contrato, tb03_tipo_pagamento "
                            "from tb03_conta where tb01_codigo = ? and tb03_codigo = ?"),
             {f_empresa_atual(), conta}, rs)
             .isEmpty() ||
        rs.eof())
        return false;
    c.codigo = static_cast<int>(rs.numero(0));
    c.nome = rs.texto(1);
    c.nome_completo = rs.texto(2);
    c.numeronota = rs.texto(3);
    c.valor_fixo = qRound64(rs.numero(4));
    c.cliente = rs.numero(5);
    c.tipo_contrato = static_cast<int>(rs.numero(6));
    c.tipo_pagamento = static_cast<int>(rs.numero(7));
    return true;
}

// A query error is not checked, only the absence of a row. erro is dereferenced on both paths, so
// it must not be null.
bool f_cliente_nota_servico(double codigo, ClienteNotaServico& c, QString* erro) {
    RecordSet rs;
    f_consulta_direta(
        QStringLiteral(
            "select tb_cliente_nome, tb_cliente_endereco, tb_cliente_complemento, tb_cliente_numero, "
            "tb_cliente_cep, tb_cliente_municipio, tb_cliente_estado, tb_cliente_cnpj, "
            "tb_cliente_inscricao, tb_cliente_endereco_nf, tb_cliente_complemento_nf, "
            "tb_cliente_numero_nf, tb_cliente_cep_nf, tb_cliente_municipio_nf, tb_cliente_estado_nf, "
            "tb_cliente_cnpj_nf, tb_cliente_inscricao_nf from tb_cliente where tb_cliente_codigo = ?"),
        {codigo}, rs);
    if (rs.eof()) {
        *erro = QStringLiteral("Cliente nao encontrado : ") + QString::number(qRound64(codigo));
        return false;
    }
    erro->clear();
    // The invoice-specific column wins when it is non-blank, otherwise the general one is used.
    // For example, a blank tb_cliente_cep_nf falls back to tb_cliente_cep.
    auto nf = [&rs](int comum, int da_nota) {
        return rs.texto(da_nota).trimmed().isEmpty() ? rs.texto(comum) : rs.texto(da_nota);
    };
    c = ClienteNotaServico();
    c.codigo = codigo;
    c.nome = rs.texto(0);
    // The address pair is chosen as a whole by endereco_nf. When it is non-blank, complemento_nf
    // is used even if it is blank.
    c.endereco = rs.texto(9).trimmed().isEmpty() ? rs.texto(1) + "  " + rs.texto(2)
                                                 : rs.texto(9) + "  " + rs.texto(10);
    c.numero = nf(3, 11);
    c.cep = f_mostra_cep_cliente(nf(4, 12));
    c.municipio = nf(5, 13);
    c.estado = nf(6, 14);
    c.cnpj = f_mostra_documento(nf(7, 15));
    c.inscricao = nf(8, 16);
    return true;
}

// 0 means no entry matches that date and sequence, and so_imprime_nf treats it that way.
int f_conta_do_lancamento_nf(const QDate& vencimento, int sequencia) {
    return static_cast<int>(
        um_numero(QStringLiteral("select tb03_codigo from tb06_lancamento where tb01_codigo = ? "
                                 "and tb06_data_vencimento = ? and tb06_sequencia = ?"),
                  {f_empresa_atual(), vencimento, sequencia}));
}

// status is filled from the first column whatever the result. The return value tells whether a row
// was found.
bool f_status_nf(const QString& numero, const QString& rotina, QString& status) {
    const RecordSet rs = executa_sql(
        QStringLiteral("select tb10_status from tb10_nota where tb_empresa_codigo = ? and tb10_numero = ?"),
        rotina, {f_empresa_atual(), numero_nf(numero)});
    status = rs.texto(0).trimmed();
    return !rs.eof();
}

// Errors and a missing company row are not checked. The fields are returned in query order.
EmitenteNf f_emitente_nf() {
    RecordSet rs;
    f_consulta_direta(
        QStringLiteral("select tb01_nome, tb01_endereco, tb01_bairro, tb01_cep, tb01_municipio, "
                       "tb01_estado, tb01_cnpj, tb01_inscricao from tb01_empresa where tb01_codigo = ?"),
        {f_empresa_atual()}, rs);
    return {rs.texto(0), rs.texto(1), rs.texto(2), rs.texto(3),
            rs.texto(4), rs.texto(5), rs.texto(6), rs.texto(7)};
}

QString f_linha_status_nf(const NotaServico& n) {
    // Only "1" and "2" have their own labels. Any other value, including "" and "3", is shown as
    // cancelled.
    const QString s = n.status == QLatin1String("1")   ? QStringLiteral("1-Normal (não impressa)")
                      : n.status == QLatin1String("2") ? QStringLiteral("2-Normal(já impressa)")
                                                       : QStringLiteral("3-Cancelada");
    // Fixed padding, 23 for the status and 20 for each date, keeps the labels aligned in the line.
    return QStringLiteral("Status NF: ") + s.leftJustified(23) + QStringLiteral("     Dt.cadastramento: ") +
           n.cadastramento.leftJustified(20) + QStringLiteral("     Dt.últ.alteração: ") +
           n.alteracao.leftJustified(20);
}

// Same layout as f_linha_status_nf, with 15 spaces in place of each value for an invoice not yet
// saved.
QString f_linha_status_nova_nf() {
    const QString b(15, ' ');
    return QStringLiteral("Status da nota : ") + b + QStringLiteral("     Data do cadastramento : ") + b +
           QStringLiteral("     Data da última alteração : ") + b;
}

bool f_valores_nf(const QDate& vencimento, int sequencia, int conta, const QString& valor, ValoresNf& v,
                  QString* erro) {
    const QString r = Sg_vem_cadastro_nf(f_formata_data(vencimento), QString::number(sequencia),
                                         QString::number(conta), valor, erro);
    // An empty record from Sg_vem_cadastro_nf means failure, and v is left as it was. Fields 5, 7
    // and 8 of the record give gross, IRRF and ISS-SP.
    if (r.isEmpty()) return false;
    v.bruto = f_campo(r, 5);
    v.irrf = f_campo(r, 7);
    v.iss_sp = f_campo(r, 8);
    return true;
}

QString f_linha_irrf(const QString& irrf) {
    return QStringLiteral("IRRF   = R$ ") + irrf;
}

QString f_linha_iss_sp(const QString& iss) {
    return QStringLiteral("ISS-SP = R$ ") + iss;
}

std::array<QString, 4> f_mensagem_conta_nf(int conta) {
    // The account's invoice message is stored as four '|'-separated fields. f_campo is indexed
    // from 1.
    const QString t =
        um_parm_rec(conta, 0, QString(), QStringLiteral("_empresa"), QStringLiteral("_obsnota"));
    std::array<QString, 4> r;
    for (int i = 0; i < 4; ++i)
        r[i] = f_campo(t, i + 1);
    return r;
}

QString grava_mensagem_conta_nf(int conta, const std::array<QString, 4>& textos) {
    QString t;
    // Each '|' is removed from a text so it cannot shift the fields. For example,
    // {"a","b|c","",""} is stored as "a|bc|||".
    for (const QString& x : textos)
        t += QString(x).remove('|') + "|";
    return um_parm_set(conta, 0, QStringLiteral("_empresa"), QStringLiteral("_obsnota"), t);
}

TextosNf f_textos_nf() {
    // Keyed by the session's company. When the parameter is empty, all four texts stay empty.
    const QString t = um_parm_rec(sessao().empresa.toInt(), 0, QString(), QStringLiteral("_empresa"),
                                  QStringLiteral("_textosnf"));
    TextosNf r;
    if (t.isEmpty()) return r;
    // The pointer table maps fields 1 to 4 onto the struct in the same order grava_textos_nf
    // writes them.
    QString* campos[4] = {&r.natureza, &r.servico, &r.linha1, &r.linha2};
    for (int i = 0; i < 4; ++i)
        *campos[i] = f_campo(t, i + 1);
    return r;
}

QString grava_textos_nf(const TextosNf& t) {
    QString o;
    // Same '|' format as grava_mensagem_conta_nf, in the order natureza, servico, linha1, linha2.
    for (const QString& x : {t.natureza, t.servico, t.linha1, t.linha2})
        o += QString(x).remove('|') + "|";
    return um_parm_set(sessao().empresa.toInt(), 0, QStringLiteral("_empresa"), QStringLiteral("_textosnf"),
                       o);
}

QString grava_nota_servico(NotaServico& n, bool nova, const QDateTime& atendido) {
    // Outro programa com a base travada para escrita: tenta de novo por alguns segundos. Número
    // da nota: uma gravação por vez entre a leitura do maior e a inclusão.
    QString e;
    // Reserving tb10_nota means reading the highest number and inserting the new invoice happen as
    // one step relative to other saves.
    const auto t = f_transacao_com_espera(e, {.reserva = QStringLiteral("tb10_nota")});
    if (!t) return e;
    RecordSet nada;
    const QDateTime agora = f_agora();
    // The timestamp is cut to whole seconds before it is stored.
    const QDateTime marca(agora.date(),
                          QTime(agora.time().hour(), agora.time().minute(), agora.time().second()));
    // Texts are cut to their column widths: 30 for natureza, servico and condicao, 50 per line, 10
    // per total.
    const QVariantList textos{cabe(n.natureza, 30), cabe(n.servico, 30), f_le_data(n.emissao),
                              cabe(n.condicao, 30)};
    QVariantList linhas;
    for (const QString& l : n.linhas)
        linhas << cabe(l, 50);
    const QVariantList totais{cabe(n.total_linha1.trimmed(), 10), cabe(n.total_nota.trimmed(), 10)};
    if (nova) {
        // A blank number, or one already in the table, is replaced by max+1. For example, if 118
        // already exists and the highest number is 120, the invoice becomes 121.
        const bool tomado =
            n.numero.trimmed().isEmpty() ||
            um_numero(QStringLiteral(
                          "select count(*) from tb10_nota where tb_empresa_codigo = ? and tb10_numero = ?"),
                      {f_empresa_atual(), numero_nf(n.numero)}) > 0;
        if (tomado) n.numero = QString::number(f_maior_numero_nf() + 1);
        // A new invoice is inserted with status '1' and only a registration timestamp. linha8,
        // linha9, ISS-SP and IRRF are written empty.
        e = f_consulta_direta(
            QStringLiteral(
                "insert into tb10_nota (tb_empresa_codigo, tb10_numero, tb03_codigo, tb06_data_vencimento, "
                "tb06_sequencia, tb_cliente_codigo, tb10_natureza_op, tb10_prest_serv, tb10_dt_emissao, "
                "tb10_condicao_pag, tb10_status, tb10_linha1, tb10_linha2, tb10_linha3, tb10_linha4, "
                "tb10_linha5, tb10_linha6, tb10_linha7, tb10_linha8, tb10_linha9, tb10_valor_totalb, "
                "tb10_valor_iss_sp, tb10_valor_irrf, tb10_valor_totalc, tb10_data_cadastramento) "
                "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '1', ?, ?, ?, ?, ?, ?, ?, '', '', ?, '', '', ?, ?)"),
            QVariantList{f_empresa_atual(), numero_nf(n.numero), n.conta, n.vencimento, n.sequencia,
                         n.cliente} +
                textos + linhas + totais + QVariantList{marca},
            nada);
        n.status = QStringLiteral("1");
    } else {
        // An update keeps the current status and sets only the alteration timestamp.
        e = f_consulta_direta(
            QStringLiteral(
                "update tb10_nota set tb03_codigo = ?, tb06_data_vencimento = ?, tb06_sequencia = ?, "
                "tb_cliente_codigo = ?, tb10_natureza_op = ?, tb10_prest_serv = ?, tb10_dt_emissao = ?, "
                "tb10_condicao_pag = ?, tb10_linha1 = ?, tb10_linha2 = ?, tb10_linha3 = ?, "
                "tb10_linha4 = ?, tb10_linha5 = ?, tb10_linha6 = ?, tb10_linha7 = ?, tb10_linha8 = '', "
                "tb10_linha9 = '', tb10_valor_totalb = ?, tb10_valor_iss_sp = '', tb10_valor_irrf = '', "
                "tb10_valor_totalc = ?, tb10_data_alteracao = ? "
                "where tb_empresa_codigo = ? and tb10_numero = ?"),
            QVariantList{n.conta, n.vencimento, n.sequencia, n.cliente} + textos + linhas + totais +
                QVariantList{marca, f_empresa_atual(), numero_nf(n.numero)},
            nada);
    }
    if (!e.isEmpty()) return e;
    // The entry is marked as served by this invoice inside the same transaction, before the
    // commit.
    e = f_consulta_direta(
        QStringLiteral("update tb06_lancamento set tb06_ate_nf = ? where tb01_codigo = ? and "
                       "tb06_data_vencimento = ? and tb06_sequencia = ? and tb03_codigo = ?"),
        {atendido, f_empresa_atual(), n.vencimento, n.sequencia, n.conta}, nada);
    if (!e.isEmpty()) return e;
    // When the commit fails, the transaction's own error is returned.
    if (!t->confirma()) return t->erro();
    NotaServico gravada;
    // The saved row is reread only to refresh the displayed timestamps. A failed reread does not
    // change the result.
    if (f_le_nota_servico(n.numero, gravada)) {
        n.cadastramento = gravada.cadastramento;
        n.alteracao = gravada.alteracao;
    }
    return {};
}

QString grava_status_nf(const QString& numero, const QString& status) {
    // The executa_sql result is discarded, so this always returns an empty string.
    executa_sql(QStringLiteral(
                    "update tb10_nota set tb10_status = ? where tb_empresa_codigo = ? and tb10_numero = ?"),
                QStringLiteral("atualizar status nf"), {status, f_empresa_atual(), numero_nf(numero)});
    return {};
}

// The checks run in order. Failures reported with msg_info return an empty string, while client
// and value failures return their error text.
QString so_imprime_nf(const PedidoNf& pedido) {
    const QDate vencimento = pedido.lancamento.vencimento;
    const QDateTime& atendido = pedido.rodada;
    const QString comparacao = pedido.data_emissao.trimmed().left(10);

    NotaServico n;
    // With a blank comparison date the emission becomes today's date. That no longer equals the
    // blank comparison, so the check further down always stops such a request.
    n.emissao = comparacao.isEmpty() ? f_formata_data(f_hoje()) : comparacao;
    const TextosNf textos = f_textos_nf();
    n.natureza = textos.natureza;
    n.servico = textos.servico;
    ContaNotaServico conta;
    if (!f_le_conta_nf(pedido.lancamento.conta, conta)) {
        msg_info(QStringLiteral("Desculpe!, Mas esse número de conta não existe"));
        return {};
    }
    ClienteNotaServico cliente;
    QString erro;
    if (!f_cliente_nota_servico(conta.cliente, cliente, &erro)) return erro;
    if (!vencimento.isValid()) {
        msg_info(
            QStringLiteral("Por favor, informe a data de vencimento do lançamento (o Lançamento deve estar "
                           "cadastrado)!!"));
        return {};
    }
    if (!pedido.lancamento.sequencia) {
        msg_info(QStringLiteral(
            "Por favor, informe a sequência do lançamento (o Lançamento deve estar cadastrado)!!"));
        return {};
    }
    const int seq = *pedido.lancamento.sequencia;
    const int conta_lanc = f_conta_do_lancamento_nf(vencimento, seq);
    if (conta_lanc == 0) {
        msg_info(QStringLiteral("Atenção! O lançamento para essa data e sequência não foi encontrado!"));
        return {};
    }
    // The entry must belong to the same account whose client will appear on the invoice.
    if (conta_lanc != conta.codigo) {
        msg_info(QStringLiteral("Atenção! A Conta selecionada não é a mesma Conta do lançamento!"));
        return {};
    }
    ValoresNf v;
    if (!f_valores_nf(vencimento, seq, conta.codigo, QString(), v, &erro)) return erro;
    n.conta = conta.codigo;
    n.vencimento = vencimento;
    n.sequencia = seq;
    n.cliente = conta.cliente;
    n.linhas[0] = textos.linha1;
    n.linhas[1] = textos.linha2;
    // IRRF and ISS-SP lines are added only when Sg_vem_cadastro_nf returned a non-blank value for
    // them.
    if (!v.irrf.trimmed().isEmpty()) n.linhas[2] = f_linha_irrf(v.irrf);
    if (!v.iss_sp.trimmed().isEmpty()) n.linhas[3] = f_linha_iss_sp(v.iss_sp);
    n.total_linha1 = v.bruto;
    n.total_nota = v.bruto;
    // This check comes after the values are fetched. A non-blank comparison date always passes,
    // because the emission was copied from it.
    if (n.emissao != comparacao) {
        msg_info(QStringLiteral(
            "Atenção! Na inclusão de uma Nota Fiscal digite também no campo comparação a Data de "
            "Emissão!"));
        return {};
    }
    // An invalid rodada time falls back to the current time for the entry's served mark.
    const QString e = grava_nota_servico(n, true, atendido.isValid() ? atendido : f_agora());
    return e.isEmpty() ? QString() : QStringLiteral("Erro ao gravar a Nota Fiscal: ") + e;
}

void instala_emissor_notas_fiscais() {
    // The lambda forwards each request to so_imprime_nf and returns its message.
    instala_emissor_nota([](const PedidoNf& pedido) { return so_imprime_nf(pedido); });
}
