/*
 * Lists, clears and carries out boleto and invoice (NF) requests stored on `tb06_lancamento` for
 * the session's company. `f_carrega_solicitacoes` builds `LinhaSolicitacao` rows whose due date is
 * text parsed back as dd/MM/yyyy whenever a query or key needs it. `executa_solicitacoes` consumes
 * those rows. NF requests go through the emitter kept in `emissor()`, which must first be set by
 * `instala_emissor_nota`. Boleto requests go through `so_imprime_boleto`, and afterwards the
 * request's attended stamp is written.
 */
#include "collection/solicitacao_dados.h"

#include "base/globais.h"
#include "db/executa_sql.h"
#include "db/rotinas_sql.h"
#include "base/rotinas_texto.h"

namespace {
// Function-local static shared by `instala_emissor_nota` and `executa_solicitacoes`. It stays
// default-constructed, and is tested false by `!emissor()`, until one is installed.
EmissorNota& emissor() {
    static EmissorNota e;
    return e;
}

ChaveLancamento chave_de(const LinhaSolicitacao& s) {
    ChaveLancamento c;
    // A due date not in dd/MM/yyyy form gives an invalid `QDate` in the key.
    c.vencimento = QDate::fromString(s.vencimento, QStringLiteral("dd/MM/yyyy"));
    c.sequencia = s.sequencia;
    c.conta = s.conta;
    c.nosso_numero = s.nosso_numero;
    return c;
}

// Short values, up to 10 characters, get " 00:00:00" so request stamps all share one date-and-time
// shape. An empty value, meaning no request, stays empty so the `isEmpty` tests keep working.
QString data_hora(const RecordSet& rs, int i) {
    const QString t = rs.data(i);
    if (t.isEmpty() || t.size() > 10) return t;
    return t + QStringLiteral(" 00:00:00");
}
} // namespace

PedidoNf f_le_pedido_nf(const QString& texto) {
    PedidoNf p;
    p.lancamento = f_le_chave_lancamento(texto);
    // Takes fields 5 and 6 of the text as `f_campo` splits it. The emission date keeps only its
    // first 10 characters after trimming.
    p.rodada = f_le_data_hora(f_campo(texto, 5));
    p.data_emissao = f_campo(texto, 6).trimmed().left(10);
    return p;
}

QString f_dia_hora_curta(const QString& data_hora) {
    // Positions 11-15 are the hh:mm of a "dd/MM/yyyy hh:mm:ss" value: "05/03/2024 14:30:00" gives
    // "05/03 14:30". Anything shorter than 16 characters keeps only its first five.
    if (data_hora.size() < 16) return data_hora.left(5);
    return data_hora.left(5) + " " + data_hora.mid(11, 5);
}

QList<LinhaSolicitacao> f_carrega_solicitacoes(bool por_vencimento, const QDate& inicio, const QDate& fim,
                                               TipoSolicitacao tipo, bool ja_atendidas) {
    QList<LinhaSolicitacao> l;
    // `Nenhum` returns an empty list without touching the database.
    if (tipo == TipoSolicitacao::Nenhum) return l;
    const QString ped = tipo == TipoSolicitacao::Boleto ? QStringLiteral("e.tb06_ped_boleto")
                                                        : QStringLiteral("e.tb06_ped_nf");
    const QString ate = tipo == TipoSolicitacao::Boleto ? QStringLiteral("e.tb06_ate_boleto")
                                                        : QStringLiteral("e.tb06_ate_nf");
    QString filtro;
    // By due date, both request columns must be set and both attended columns null, whatever
    // `tipo` and `ja_atendidas` say. The bounds use inicio-1 and fim+1 with strict comparisons, so
    // both end days are included.
    if (por_vencimento)
        filtro = QStringLiteral("and e.tb06_data_vencimento > ? and e.tb06_data_vencimento < ? and "
                                "e.tb06_ped_boleto is not null and e.tb06_ped_nf is not null and "
                                "e.tb06_ate_boleto is null and e.tb06_ate_nf is null ");
    else
        // Data e hora do pedido: do início do primeiro dia ao fim do último.
        filtro = "and " + ped + " is not null and " + ped + " >= ? and " + ped + " < ? " +
                 (ja_atendidas ? QString() : "and " + ate + " is null ");
    // The placeholders are bound in order: company, lower bound, upper bound. `ultimo` is the
    // highest `tb08_nosso_numero` among the entry's boletos, or null when it has none.
    const RecordSet rs = executa_sql(
        QStringLiteral(
            "select e.tb06_data_vencimento, e.tb06_sequencia, e.tb03_codigo, b.tb03_nome, "
            "e.tb06_ped_boleto, e.tb06_ate_boleto, e.tb06_ped_nf, e.tb06_ate_nf, "
            "(select max(x.tb08_nosso_numero) from tb08_boleto x where x.tb01_codigo = e.tb01_codigo and "
            "x.tb06_data_vencimento = e.tb06_data_vencimento and x.tb06_sequencia = e.tb06_sequencia and "
            "x.tb03_codigo = e.tb03_codigo) as ultimo from tb06_lancamento e, tb03_conta b where "
            "b.tb03_codigo = e.tb03_codigo and e.tb01_codigo = ? and b.tb03_ativo = '1' and "
            "e.tb06_ativo = '1' ") +
            filtro +
            QStringLiteral("order by e.tb01_codigo, e.tb06_data_vencimento, e.tb06_sequencia, e.tb03_codigo"),
        QStringLiteral("carrega_solicitacoes"),
        {sessao().empresa.toInt(), por_vencimento ? inicio.addDays(-1) : inicio, fim.addDays(1)});
    for (RecordSet r = rs; !r.eof(); r.move_next()) {
        LinhaSolicitacao s;
        s.vencimento = r.data(0);
        s.sequencia = int(r.numero(1));
        s.conta = int(r.numero(2));
        s.mnemonico = r.texto(3);
        s.ped_boleto = data_hora(r, 4);
        s.ate_boleto = data_hora(r, 5);
        s.ped_nf = data_hora(r, 6);
        s.ate_nf = data_hora(r, 7);
        // Rows without a request of the chosen type are dropped.
        if ((tipo == TipoSolicitacao::Boleto ? s.ped_boleto : s.ped_nf).isEmpty()) continue;
        // Only when the entry has a boleto, the printable number of its latest boleto is read with
        // a second query.
        if (!r.nulo(8)) {
            const RecordSet n = executa_sql(
                QStringLiteral("select tb08_nosso_numero_boleto from tb08_boleto where tb01_codigo = ? and "
                               "tb06_data_vencimento = ? and tb06_sequencia = ? and tb03_codigo = ? and "
                               "tb08_nosso_numero = ?"),
                QStringLiteral("carrega_solicitacoes"),
                {sessao().empresa.toInt(), f_data_banco(r.valor(0)), s.sequencia, s.conta, r.valor(8)});
            s.nosso_numero = n.texto(0).trimmed();
        }
        l << s;
    }
    return l;
}

// Clears the boleto, NF and payment request columns of each line in order. Returns the first
// failure message at once, leaving later lines untouched, and returns an empty string when all
// updates succeed.
QString retira_solicitacoes(const QList<LinhaSolicitacao>& linhas) {
    for (const LinhaSolicitacao& s : linhas) {
        RecordSet rs;
        const QString e = f_consulta_direta(
            QStringLiteral("update tb06_lancamento set tb06_ped_boleto = null, tb06_ped_nf = null, "
                           "tb06_ped_pagamento = null where tb01_codigo = ? and tb06_data_vencimento = ? and "
                           "tb06_sequencia = ? and tb03_codigo = ?"),
            {sessao().empresa.toInt(), QDate::fromString(s.vencimento, QStringLiteral("dd/MM/yyyy")),
             s.sequencia, s.conta},
            rs);
        if (!e.isEmpty()) return e;
    }
    return {};
}

QList<LinhaSolicitacao> f_boletos_da_conta(int conta) {
    QList<LinhaSolicitacao> l;
    const RecordSet rs = executa_sql(
        QStringLiteral(
            "select tb06_data_vencimento, tb06_sequencia, tb03_codigo, tb08_nosso_numero_boleto from "
            "tb08_boleto where tb03_codigo = ? and (tb08_usuario is null or tb08_usuario <> '*') "
            "order by tb06_data_vencimento, tb08_nosso_numero"),
        QStringLiteral("boletos_da_conta"), {conta});
    for (RecordSet r = rs; !r.eof(); r.move_next()) {
        LinhaSolicitacao s;
        s.vencimento = r.data(0);
        s.sequencia = int(r.numero(1));
        s.conta = int(r.numero(2));
        s.nosso_numero = r.texto(3).trimmed();
        l << s;
    }
    return l;
}

// Replaces the emitter used by all later NF executions.
void instala_emissor_nota(EmissorNota e) {
    emissor() = std::move(e);
}

ResultadoSolicitacao executa_solicitacoes(const QList<LinhaSolicitacao>& linhas, TipoSolicitacao tipo,
                                          const QDateTime& r, const QString& data_nf, bool nao_emite,
                                          const ImpressoraBoleto& imprime) {
    ResultadoSolicitacao res;
    // NF runs in two passes. The first pass aborts before any emission if any requested entry
    // already has a note in `tb10_nota`, and the message names the entry and the note number. Only
    // then is the emitter checked and called.
    if (tipo == TipoSolicitacao::NF) {
        for (const LinhaSolicitacao& s : linhas) {
            if (s.ped_nf.isEmpty()) continue;
            const RecordSet n = executa_sql(
                QStringLiteral("select tb10_numero from tb10_nota where tb_empresa_codigo = ? and "
                               "tb06_data_vencimento = ? and tb06_sequencia = ?"),
                QStringLiteral("executa_solicitacoes"),
                {sessao().empresa.toInt(), QDate::fromString(s.vencimento, QStringLiteral("dd/MM/yyyy")),
                 s.sequencia});
            if (!n.eof()) {
                res.erro = QStringLiteral(
                               "   *****   Processamento interrompido! nenhuma NF será emitida    *****   \n"
                               "Já existe Nota Fiscal emitida para o conta: ") +
                           QString::number(s.conta) + QStringLiteral("\nData do Lançamento: ") +
                           s.vencimento + QStringLiteral("\nSequência: ") + QString::number(s.sequencia) +
                           QStringLiteral("\nNro.NF: ") + n.texto(0);
                return res;
            }
        }
        // Without an installed emitter nothing is emitted; the result carries only the
        // `NF_INDISPONIVEL` warning.
        if (!emissor()) {
            res.avisos << QString::fromUtf8(NF_INDISPONIVEL);
            return res;
        }
        for (const LinhaSolicitacao& s : linhas) {
            if (s.ped_nf.isEmpty()) continue;
            PedidoNf pedido;
            pedido.lancamento = chave_de(s);
            // Formatting and parsing back drops sub-second precision, so every note in this run
            // carries the same stamp to the second.
            pedido.rodada = f_le_data_hora(f_formata_data_hora(r)); // ao segundo
            pedido.data_emissao = data_nf.trimmed().left(10);
            const QString e = emissor()(pedido);
            // Stops at the first emitter error. `atendidas` then counts only the notes emitted
            // before it.
            if (!e.isEmpty()) {
                res.erro = e;
                return res;
            }
            ++res.atendidas;
        }
        return res;
    }
    // Any type other than NF or Boleto returns an empty result.
    if (tipo != TipoSolicitacao::Boleto) return res;
    // Every line gets its attended stamp written, not just requested ones. Requested lines are
    // printed first, or only recorded when `nao_emite` is set. They are stamped with `r`, and
    // lines without a request get NULL. The first error stops the loop.
    for (const LinhaSolicitacao& s : linhas) {
        const bool pedido = !s.ped_boleto.isEmpty();
        if (pedido) {
            PedidoBoleto p;
            p.lancamento = chave_de(s);
            p.rotina = QStringLiteral("FINSolicitacao");
            p.da_solicitacao = true;
            p.so_grava = nao_emite;
            const QString e = so_imprime_boleto(p, imprime);
            if (!e.isEmpty()) {
                res.erro = e;
                return res;
            }
        }
        RecordSet rs;
        const QString e = f_consulta_direta(
            QStringLiteral("update tb06_lancamento set tb06_ate_boleto = ? where tb01_codigo = ? and "
                           "tb06_data_vencimento = ? and tb06_sequencia = ? and tb03_codigo = ?"),
            {pedido ? QVariant(r) : QVariant(QMetaType::fromType<QDateTime>()), sessao().empresa.toInt(),
             QDate::fromString(s.vencimento, QStringLiteral("dd/MM/yyyy")), s.sequencia, s.conta},
            rs);
        if (!e.isEmpty()) {
            res.erro = e;
            return res;
        }
        if (pedido) ++res.atendidas;
    }
    return res;
}
