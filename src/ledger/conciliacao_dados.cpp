/*
 * Imports a parsed bank statement into the database, loads open ledger entries, proposes matches
 * and later writes the chosen settlements. importa_e_propoe validates the statement and has
 * grava_extrato store new transactions and the balance in one database transaction. It then reads
 * open entries with their boleto numbers and runs f_propoe_todas only on transactions whose stored
 * situation is neither "n" nor "b". baixa_conciliacao updates each chosen entry and its statement
 * row in one transaction, with WHERE clauses requiring both to be still open. EscolhaBaixa indexes
 * point into a CargaConciliacao's linhas and lancamentos, so the same carga must be passed back.
 */
#include "ledger/conciliacao_dados.h"

#include "base/globais.h"
#include "base/rotinas_texto.h"
#include "collection/baixa.h"
#include "db/conexao.h"
#include "db/execucao_rapida.h"
#include "db/rotinas_sql.h"
#include "documentos/documentos.h"

#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <cmath>

namespace {
// Lets boleto rows from the second query in le_lancamentos_abertos find the entry read by the
// first.
QString chave_lancamento(const QDate& venc, int seq, int conta) {
    return venc.toString(Qt::ISODate) + QLatin1Char('|') + QString::number(seq) + QLatin1Char('|') +
           QString::number(conta);
}

// The same fitid in two accounts gives two distinct keys.
QString chave_transacao(const QString& conta, const QString& fitid) {
    return conta + QLatin1Char('\n') + fitid;
}

// Situation as stored, trimmed, plus a text naming the entry a settled row was matched to. Both
// are empty for rows inserted in this import.
struct Gravada {
    QString situacao;
    QString baixado;
};

// Grava as transações que a base ainda não tem; devolve o que a base sabe de cada uma.
QString grava_extrato(const ExtratoBancario& e, const QString& caminho, const QDateTime& agora,
                      QHash<QString, Gravada>& gravadas, int& novas, int& repetidas) {
    // Existing rows for every account in the file are read first, so stored transactions count as
    // repeated and keep their situation. New ones are inserted with an empty situation.
    QString erro;
    const auto t = f_transacao_com_espera(erro, {.reserva = QStringLiteral("tb_extrato"), .pausa_ms = 50});
    // On a null transaction the error text filled by f_transacao_com_espera is returned.
    if (!t) return erro;
    const int empresa = sessao().empresa.toInt();
    QSet<QString> contas;
    for (const TransacaoExtrato& x : e.transacoes)
        contas.insert(x.conta);
    QSqlQuery q(conexao());
    q.setForwardOnly(true);
    q.prepare(
        QStringLiteral("select tb_extrato_fitid, tb_extrato_situacao, tb06_data_vencimento, tb06_sequencia, "
                       "tb03_codigo from tb_extrato where tb01_codigo = ? and tb_extrato_conta = ?"));
    for (const QString& conta : contas) {
        // The same prepared query is rebound for each account.
        q.addBindValue(empresa);
        q.addBindValue(conta);
        if (!q.exec()) return f_texto_erro(q.lastError());
        while (q.next()) {
            Gravada g;
            g.situacao = q.value(1).toString().trimmed();
            // Only rows that carry a due date get the baixado text: date, sequence and account.
            if (!q.value(2).isNull())
                g.baixado = f_formata_data(f_data_banco(q.value(2))) + QStringLiteral(" seq ") +
                            q.value(3).toString() + QStringLiteral(" conta ") + q.value(4).toString();
            gravadas.insert(chave_transacao(conta, q.value(0).toString()), g);
        }
    }
    InsercaoEmBlocos ins(
        QStringLiteral(
            "insert into tb_extrato (tb01_codigo, tb_extrato_conta, tb_extrato_fitid, tb_extrato_data, "
            "tb_extrato_valor, tb_extrato_memo, tb_extrato_nome, tb_extrato_documento, "
            "tb_extrato_situacao, tb_extrato_arquivo, tb_extrato_data_cad, tb_extrato_usuario) values "
            "(?, ?, ?, ?, ?, ?, ?, ?, '', ?, ?, ?)"),
        erro);
    if (!erro.isEmpty()) return erro;
    // Values are cut to column widths. The path keeps its last 255 characters, so the file name
    // end is preserved.
    const QString arquivo = caminho.right(255);
    const QString usuario = sessao().usuario.left(20);
    for (const TransacaoExtrato& x : e.transacoes) {
        const QString k = chave_transacao(x.conta, x.fitid);
        if (gravadas.contains(k)) {
            ++repetidas;
            continue;
        }
        erro =
            ins.insere({empresa, x.conta.left(40), x.fitid.left(255), x.data, double(x.centavos),
                        x.memo.left(255), x.nome.left(100), x.documento.left(20), arquivo, agora, usuario});
        if (!erro.isEmpty()) return erro;
        // Registering the new key makes a fitid repeated within the same file count as repeated
        // instead of being inserted twice.
        gravadas.insert(k, Gravada{});
        ++novas;
    }
    erro = ins.descarrega();
    if (!erro.isEmpty()) return erro;
    // Delete then insert leaves a single balance row per account and date when the same file is
    // imported again.
    if (e.tem_saldo && e.data_saldo.isValid()) {
        QSqlQuery s(conexao());
        s.prepare(
            QStringLiteral("delete from tb_extrato_saldo where tb01_codigo = ? and tb_extrato_conta = ? and "
                           "tb_extrato_data = ?"));
        s.addBindValue(empresa);
        s.addBindValue(e.conta.left(40));
        s.addBindValue(e.data_saldo);
        if (!s.exec()) return f_texto_erro(s.lastError());
        s.prepare(
            QStringLiteral("insert into tb_extrato_saldo (tb01_codigo, tb_extrato_conta, tb_extrato_data, "
                           "tb_extrato_saldo) values (?, ?, ?, ?)"));
        s.addBindValue(empresa);
        s.addBindValue(e.conta.left(40));
        s.addBindValue(e.data_saldo);
        s.addBindValue(double(e.saldo));
        if (!s.exec()) return f_texto_erro(s.lastError());
    }
    // Nothing is reported as written unless confirma succeeds.
    if (!t->confirma()) return t->erro();
    return {};
}
} // namespace

int CargaConciliacao::contagem(Proposta p) const {
    int n = 0;
    for (const LinhaConciliacao& l : linhas)
        n += l.proposta == p ? 1 : 0;
    return n;
}

// Reads only entries of the session company that are unpaid, not inactive, and in "Cliente" or
// "Pagamento" accounts. por_chave maps each entry's key to its index for attaching boleto numbers.
QString le_lancamentos_abertos(QVector<LancamentoAberto>& lancamentos) {
    lancamentos.clear();
    const int empresa = sessao().empresa.toInt();
    QSqlQuery q(conexao());
    q.setForwardOnly(true);
    q.prepare(QStringLiteral(
        "select e.tb06_data_vencimento, e.tb06_sequencia, e.tb03_codigo, e.tb06_valor, b.tb03_nome, "
        "b.tb03_tipo_conta, e.tb06_cliente, c.tb_cliente_nome, c.tb_cliente_cnpj, d.tb_cliente_nome, "
        "d.tb_cliente_cnpj from tb06_lancamento e inner join tb03_conta b on b.tb03_codigo = e.tb03_codigo "
        "left join tb_cliente c on c.tb_cliente_codigo = b.tb03_cliente "
        "left join tb_cliente d on d.tb_cliente_codigo = e.tb06_cliente "
        "where e.tb01_codigo = ? and (e.tb06_pago_cliente is null or e.tb06_pago_cliente = '') and "
        "(e.tb06_ativo is null or e.tb06_ativo <> '0') and b.tb03_tipo_conta in ('Cliente', 'Pagamento')"));
    q.addBindValue(empresa);
    if (!q.exec()) return f_texto_erro(q.lastError());
    QHash<QString, int> por_chave;
    while (q.next()) {
        LancamentoAberto l;
        l.vencimento_banco = q.value(0);
        l.vencimento = f_data_banco(l.vencimento_banco);
        l.sequencia = q.value(1).toInt();
        l.conta = q.value(2).toInt();
        l.valor_banco = q.value(3);
        // The stored amount is rounded to a whole number and compared as cents with statement
        // amounts. valor_banco keeps the raw value for the WHERE check in baixa_conciliacao.
        l.centavos = std::llround(l.valor_banco.toDouble());
        l.conta_nome = q.value(4).toString().trimmed();
        l.pagamento = q.value(5).toString().trimmed() == QLatin1String("Pagamento");
        // O cliente do lançamento quando há; senão o da conta (o pagador do boleto).
        const bool proprio = q.value(6).toDouble() > 0 && !q.value(9).isNull();
        l.nome = q.value(proprio ? 9 : 7).toString().trimmed();
        l.documento = f_so_digitos(q.value(proprio ? 10 : 8).toString());
        por_chave.insert(chave_lancamento(l.vencimento, l.sequencia, l.conta), lancamentos.size());
        lancamentos.push_back(std::move(l));
    }
    // This query filters only on payment, not on account type or activity, so some boleto rows
    // find no loaded entry and get -1.
    q.prepare(QStringLiteral(
        "select a.tb06_data_vencimento, a.tb06_sequencia, a.tb03_codigo, a.tb08_nosso_numero_boleto from "
        "tb08_boleto a inner join tb06_lancamento e on e.tb01_codigo = a.tb01_codigo and "
        "e.tb06_data_vencimento = a.tb06_data_vencimento and e.tb06_sequencia = a.tb06_sequencia and "
        "e.tb03_codigo = a.tb03_codigo where a.tb01_codigo = ? and (e.tb06_pago_cliente is null or "
        "e.tb06_pago_cliente = '') and a.tb08_nosso_numero_boleto <> ''"));
    q.addBindValue(empresa);
    if (!q.exec()) return f_texto_erro(q.lastError());
    while (q.next()) {
        const int i = por_chave.value(
            chave_lancamento(f_data_banco(q.value(0)), q.value(1).toInt(), q.value(2).toInt()), -1);
        const QString n = q.value(3).toString().trimmed();
        // Empty and repeated numbers are skipped.
        if (i >= 0 && !n.isEmpty() && !lancamentos[i].nossos_numeros.contains(n))
            lancamentos[i].nossos_numeros << n;
    }
    return {};
}

CargaConciliacao importa_e_propoe(ExtratoBancario extrato, const QString& caminho,
                                  const JanelaConciliacao& janela, const QDateTime& agora) {
    CargaConciliacao c;
    c.caminho = caminho;
    c.extrato = std::move(extrato);
    if (!c.extrato.valido()) {
        c.erro = c.extrato.erro;
        return c;
    }
    QHash<QString, Gravada> gravadas;
    c.erro = grava_extrato(c.extrato, caminho, agora, gravadas, c.novas, c.repetidas);
    if (!c.erro.isEmpty()) {
        // The counts are zeroed so a failed write reports nothing imported.
        c.novas = c.repetidas = 0;
        return c;
    }
    c.erro = le_lancamentos_abertos(c.lancamentos);
    // A failure reading entries returns the counts but no lines.
    if (!c.erro.isEmpty()) return c;
    // Só as transações em aberto procuram lançamento.
    QVector<TransacaoExtrato> abertas;
    QVector<int> onde;
    c.linhas.reserve(c.extrato.transacoes.size());
    for (const TransacaoExtrato& t : c.extrato.transacoes) {
        LinhaConciliacao l;
        l.transacao = t;
        const Gravada g = gravadas.value(chave_transacao(t.conta, t.fitid));
        // "n" becomes NaoLancamento, and "b" becomes Conciliado with its baixado text. Any other
        // situation, including rows inserted just now, goes to matching.
        if (g.situacao == QLatin1String("n")) {
            l.proposta = Proposta::NaoLancamento;
        } else if (g.situacao == QLatin1String("b")) {
            l.proposta = Proposta::Conciliado;
            l.baixado = g.baixado;
        } else {
            abertas.push_back(t);
            // onde maps each proposal back to its line, since p follows the order of abertas.
            onde.push_back(c.linhas.size());
        }
        c.linhas.push_back(std::move(l));
    }
    const QVector<PropostaTransacao> p = f_propoe_todas(abertas, c.lancamentos, janela);
    for (int i = 0; i < p.size(); ++i) {
        c.linhas[onde[i]].proposta = p[i].proposta;
        c.linhas[onde[i]].candidatos = p[i].candidatos;
    }
    return c;
}

CargaConciliacao carrega_conciliacao(const QString& caminho, const JanelaConciliacao& janela,
                                     const QDateTime& agora) {
    return importa_e_propoe(le_extrato(caminho), caminho, janela, agora);
}

QVector<EscolhaBaixa> f_escolhas_certas(const CargaConciliacao& carga) {
    QVector<EscolhaBaixa> r;
    // Each Certo line paired with its single candidate.
    for (int i = 0; i < carga.linhas.size(); ++i)
        if (carga.linhas[i].proposta == Proposta::Certo)
            r.push_back({i, carga.linhas[i].candidatos.first().lancamento});
    return r;
}

QString f_texto_lancamento(const LancamentoAberto& l) {
    QString t = f_formata_data(l.vencimento) + QStringLiteral(" seq ") + QString::number(l.sequencia) +
                QStringLiteral(" conta ") + QString::number(l.conta) + QLatin1Char('-') + l.conta_nome;
    if (!l.nome.isEmpty()) t += QLatin1Char(' ') + l.nome;
    return t + QStringLiteral(" R$ ") + f_formata_valor(double(l.centavos));
}

QString f_diferencas_valor(const CargaConciliacao& carga, const QVector<EscolhaBaixa>& escolhas) {
    QStringList r;
    for (const EscolhaBaixa& e : escolhas) {
        const TransacaoExtrato& t = carga.linhas[e.linha].transacao;
        const LancamentoAberto& l = carga.lancamentos[e.lancamento];
        const qint64 pago = std::llabs(t.centavos);
        // Only mismatched amounts are listed. Example: paid 10500 against an entry of 10000 gives
        // a difference of 500, positive when the statement pays more.
        if (pago == l.centavos) continue;
        r << f_formata_data(t.data) + QStringLiteral(" extrato R$ ") + f_formata_valor(double(pago)) +
                 QStringLiteral(", lançamento ") + f_texto_lancamento(l) + QStringLiteral(": diferença R$ ") +
                 f_formata_valor(double(pago - l.centavos));
    }
    return r.join(QLatin1Char('\n'));
}

// Every choice is validated before the database is touched: indexes must be in range, and each
// entry may be used once. Any violation returns an error with nothing written. An empty list
// returns a default result.
ResultadoConciliacao baixa_conciliacao(const CargaConciliacao& carga, const QVector<EscolhaBaixa>& escolhas,
                                       const QDateTime& agora, const std::function<void(int)>& passo) {
    ResultadoConciliacao r;
    if (!carga.ok()) {
        r.erro = carga.erro;
        return r;
    }
    if (escolhas.isEmpty()) return r;
    // Um lançamento só recebe uma transação.
    QSet<int> usados;
    for (const EscolhaBaixa& e : escolhas) {
        if (e.linha < 0 || e.linha >= carga.linhas.size() || e.lancamento < 0 ||
            e.lancamento >= carga.lancamentos.size()) {
            r.erro = QStringLiteral("Escolha inválida na conciliação.");
            return r;
        }
        if (usados.contains(e.lancamento)) {
            r.erro = QStringLiteral("O lançamento ") + f_texto_lancamento(carga.lancamentos[e.lancamento]) +
                     QStringLiteral(" foi escolhido para mais de uma transação do extrato.");
            return r;
        }
        usados.insert(e.lancamento);
    }
    const auto t = f_transacao_com_espera(r.erro, {.reserva = QStringLiteral("tb_extrato"), .pausa_ms = 50});
    if (!t) return r;
    const int empresa = sessao().empresa.toInt();
    QSqlQuery l(conexao()), x(conexao());
    // The entry update sets the paid marker, the value (to the statement magnitude) and the fitid.
    // It matches on the original key and valor_banco and requires the entry to be still unpaid, so
    // an entry changed or settled since the load updates no rows.
    if (!l.prepare(QStringLiteral("update tb06_lancamento set tb06_pago_cliente = ?, tb06_valor = ?, "
                                  "tb06_fitid = ?, tb06_data_alt = ?, "
                                  "tb06_usuario_alt = ? where tb01_codigo = ? and tb06_data_vencimento = ? "
                                  "and tb06_sequencia = ? and "
                                  "tb03_codigo = ? and tb06_valor = ? and (tb06_pago_cliente is null or "
                                  "tb06_pago_cliente = '')")) ||
        !x.prepare(QStringLiteral(
            "update tb_extrato set tb_extrato_situacao = 'b', tb06_data_vencimento = ?, tb06_sequencia = ?, "
            "tb03_codigo = ? where tb01_codigo = ? and tb_extrato_conta = ? and tb_extrato_fitid = ? and "
            "(tb_extrato_situacao is null or tb_extrato_situacao = '')"))) {
        // Reports the error of the first prepare that failed.
        r.erro = f_texto_erro(l.lastError().isValid() ? l.lastError() : x.lastError());
        return r;
    }
    const QString usuario = sessao().usuario.left(20);
    // Qualquer falha desfaz a transação inteira: nada baixado.
    const auto falha = [&r](const QString& erro) {
        r.erro = erro;
        r.baixados = 0;
        return r;
    };
    int n = 0;
    for (const EscolhaBaixa& e : escolhas) {
        // passo receives a 1-based count before each choice is written.
        if (passo) passo(++n);
        const TransacaoExtrato& tr = carga.linhas[e.linha].transacao;
        const LancamentoAberto& la = carga.lancamentos[e.lancamento];
        l.addBindValue(f_marca_baixa(tr.data, agora));
        l.addBindValue(double(std::llabs(tr.centavos)));
        l.addBindValue(tr.fitid.left(255));
        l.addBindValue(agora.date());
        l.addBindValue(usuario);
        l.addBindValue(empresa);
        // The raw vencimento_banco and valor_banco are bound so the WHERE clause compares exactly
        // what was read.
        l.addBindValue(la.vencimento_banco);
        l.addBindValue(la.sequencia);
        l.addBindValue(la.conta);
        l.addBindValue(la.valor_banco);
        if (!l.exec()) return falha(f_texto_erro(l.lastError()));
        if (l.numRowsAffected() != 1)
            return falha(QStringLiteral("O lançamento ") + f_texto_lancamento(la) +
                         QStringLiteral(" não está mais em aberto (baixado ou alterado depois da carga)."));
        // Marks the statement row "b" and records the entry's key, only while its situation is
        // still empty.
        x.addBindValue(la.vencimento_banco);
        x.addBindValue(la.sequencia);
        x.addBindValue(la.conta);
        x.addBindValue(empresa);
        x.addBindValue(tr.conta.left(40));
        x.addBindValue(tr.fitid.left(255));
        if (!x.exec()) return falha(f_texto_erro(x.lastError()));
        if (x.numRowsAffected() != 1)
            return falha(QStringLiteral("A transação ") + tr.fitid + QStringLiteral(" de ") +
                         f_formata_data(tr.data) +
                         QStringLiteral(" já foi conciliada ou marcada como \"não é lançamento\"."));
        ++r.baixados;
    }
    // On a failed confirma, baixados is zeroed as for any other failure.
    if (!t->confirma()) return falha(t->erro());
    return r;
}

// With marca, sets "n" only on a row whose situation is null or empty. Without it, clears only a
// row that is currently "n". Either way exactly one row must change, otherwise a message is
// returned. The carga's own lines are not updated.
QString marca_nao_lancamento(const CargaConciliacao& carga, int linha, bool marca) {
    if (linha < 0 || linha >= carga.linhas.size()) return QStringLiteral("Linha inválida.");
    const TransacaoExtrato& tr = carga.linhas[linha].transacao;
    QSqlQuery q(conexao());
    q.prepare(
        marca
            ? QStringLiteral("update tb_extrato set tb_extrato_situacao = 'n' where tb01_codigo = ? and "
                             "tb_extrato_conta = ? and tb_extrato_fitid = ? and (tb_extrato_situacao is "
                             "null or tb_extrato_situacao = '')")
            : QStringLiteral("update tb_extrato set tb_extrato_situacao = '' where tb01_codigo = ? and "
                             "tb_extrato_conta = ? and tb_extrato_fitid = ? and tb_extrato_situacao = 'n'"));
    q.addBindValue(sessao().empresa.toInt());
    q.addBindValue(tr.conta.left(40));
    q.addBindValue(tr.fitid.left(255));
    if (!q.exec()) return f_texto_erro(q.lastError());
    if (q.numRowsAffected() != 1)
        return QStringLiteral("A transação ") + tr.fitid +
               QStringLiteral(" já foi conciliada ou mudou de situação.");
    return {};
}
