/*
 * Matches bank statement transactions against open ledger entries. IndiceConciliacao builds hash
 * lookups by identifier key, document and amount once. For each transaction, propoe then tries
 * three signals in decreasing strength and stops at the first that yields candidates: identifiers
 * in the text, a valid CPF/CNPJ, and exact amount within the date window plus a similar name.
 * f_propoe_todas runs propoe over a batch and demotes "certo" proposals that land on the same
 * entry. The index keeps a reference to the entry vector, so that vector must outlive it.
 */
#include "ledger/conciliacao.h"

#include "base/configuracao.h"
#include "base/sem_acento.h"
#include "documentos/documentos.h"

#include <QSet>
#include <algorithm>

namespace {
// Números e códigos do histórico: cada sequência de letras e dígitos, e as sequências unidas
// por "/", "-" e "." ("109/00000123-4" também vira "109000001234").
QStringList pedacos(const QString& texto) {
    // ASCII letters and digits extend both the current and the joined token. "/", "-" and "."
    // close only the current token, and any other character, including non-ASCII letters, closes
    // both. Example: "109/00000123-4 X" yields "109", "00000123", "4", "109000001234", "X". The
    // trailing joined "X" is skipped because it is already present.
    QStringList r;
    QString atual, unido;
    const auto fecha_atual = [&] {
        if (!atual.isEmpty()) r << atual;
        atual.clear();
    };
    const auto fecha_unido = [&] {
        if (!unido.isEmpty() && !r.contains(unido)) r << unido;
        unido.clear();
    };
    for (const QChar c : texto) {
        if (c.isLetterOrNumber() && c.unicode() < 0x80) {
            atual += c.toUpper();
            unido += c.toUpper();
        } else if (c == QLatin1Char('/') || c == QLatin1Char('-') || c == QLatin1Char('.')) {
            fecha_atual();
        } else {
            fecha_atual();
            fecha_unido();
        }
    }
    fecha_atual();
    fecha_unido();
    return r;
}

// CPF e CNPJ válidos no texto (com ou sem máscara), só dígitos.
QStringList documentos(const QString& texto) {
    QStringList r;
    for (const QString& p : pedacos(texto)) {
        // A token counts only if it is nonempty and all digits. Eleven digits are then checked as
        // a CPF and fourteen as a CNPJ, and repeats are dropped.
        bool digitos = !p.isEmpty();
        for (const QChar c : p)
            digitos = digitos && c.isDigit();
        if (!digitos) continue;
        if ((p.size() == 11 && f_cpf_valido(p)) || (p.size() == 14 && f_cnpj_valido(p)))
            if (!r.contains(p)) r << p;
    }
    return r;
}

// Palavras que não distinguem ninguém.
const QSet<QString>& palavras_vazias() {
    static const QSet<QString> s = {"LTDA",     "EIRELI", "DAS",           "DOS",       "COM",
                                    "PIX",      "TED",    "DOC",           "CIA",       "RECEBIDO",
                                    "RECEBIDA", "TRANSF", "TRANSFERENCIA", "PAGAMENTO", "PAG"};
    return s;
}

QStringList palavras(const QString& texto) {
    QStringList r;
    QString atual;
    const QString t = f_forma_nome(texto);
    // The extra pass at i == size acts as a trailing space, so the last word is flushed. Words
    // under 3 letters and the listed stop words are dropped.
    for (qsizetype i = 0; i <= t.size(); ++i) {
        const QChar c = i < t.size() ? t[i] : QChar(' ');
        if (c.isLetter()) {
            atual += c;
            continue;
        }
        if (atual.size() >= 3 && !palavras_vazias().contains(atual)) r << atual;
        atual.clear();
    }
    return r;
}
} // namespace

QString f_texto_proposta(Proposta p) {
    switch (p) {
    case Proposta::Certo:
        return QStringLiteral("certo");
    case Proposta::Provavel:
        return QStringLiteral("provável");
    case Proposta::SemPar:
        return QStringLiteral("sem par");
    case Proposta::NaoLancamento:
        return QStringLiteral("não é lançamento");
    case Proposta::Conciliado:
        return QStringLiteral("conciliado");
    }
    // Reached only for a value outside the listed enumerators.
    return {};
}

JanelaConciliacao f_janela_conciliacao() {
    JanelaConciliacao j;
    bool ok = false;
    // Each setting replaces the JanelaConciliacao default only when it parses as an integer from 0
    // to 365.
    const int antes = f_configuracao(QStringLiteral("conciliacao/dias_antes")).toInt(&ok);
    if (ok && antes >= 0 && antes <= 365) j.dias_antes = antes;
    const int depois = f_configuracao(QStringLiteral("conciliacao/dias_depois")).toInt(&ok);
    if (ok && depois >= 0 && depois <= 365) j.dias_depois = depois;
    return j;
}

QString f_chave_identificador(const QString& nosso_numero) {
    QString r;
    for (const QChar c : nosso_numero)
        if (c.isLetterOrNumber() && c.unicode() < 0x80) r += c.toUpper();
    return r;
}

QString f_forma_nome(const QString& nome) {
    return f_sem_acento(nome).toUpper();
}

bool f_nome_parecido(const QString& cliente, const QString& texto_extrato) {
    const QStringList c = palavras(cliente);
    if (c.isEmpty()) return false;
    const QStringList e = palavras(texto_extrato);
    int comuns = 0;
    for (const QString& p : c)
        comuns += e.contains(p) ? 1 : 0;
    // Requires at least two of the client's significant words in the statement text, or one if the
    // client has only one. A client with no significant words never matches.
    return comuns >= std::min<qsizetype>(2, c.size());
}

IndiceConciliacao::IndiceConciliacao(const QVector<LancamentoAberto>& lancamentos,
                                     const JanelaConciliacao& janela)
    : l_(lancamentos), janela_(janela) {
    por_valor_.reserve(lancamentos.size());
    for (int i = 0; i < lancamentos.size(); ++i) {
        const LancamentoAberto& l = lancamentos[i];
        // Números curtos demais casariam com qualquer valor ou data do histórico.
        for (const QString& n : l.nossos_numeros) {
            const QString id = f_chave_identificador(n);
            if (id.size() >= 6) por_identificador_[id].push_back(i);
        }
        // Entries without a document are reachable only by identifier or amount.
        if (!l.documento.isEmpty()) por_documento_[l.documento].push_back(i);
        por_valor_[l.centavos].push_back(i);
    }
}

PropostaTransacao IndiceConciliacao::propoe(const TransacaoExtrato& t) const {
    PropostaTransacao p;
    // Debits (negative amounts) are matched only with "Pagamento" entries and credits with the
    // others, comparing magnitudes in cents.
    const bool debito = t.centavos < 0;
    const qint64 valor = debito ? -t.centavos : t.centavos;
    const auto do_lado = [&](int i) { return l_[i].pagamento == debito; };
    // The window is inclusive. With a due date of the 20th and the defaults 10 and 30,
    // transactions from the 10th through 30 days after the 20th qualify. Invalid due dates never
    // qualify.
    const auto na_janela = [&](int i) {
        const QDate& v = l_[i].vencimento;
        return v.isValid() && t.data >= v.addDays(-janela_.dias_antes) &&
               t.data <= v.addDays(janela_.dias_depois);
    };
    const auto perto = [&](int a, int b) {
        return std::abs(l_[a].vencimento.daysTo(t.data)) < std::abs(l_[b].vencimento.daysTo(t.data));
    };
    // Candidates are ordered by absolute day distance from the due date, with ties kept in the
    // order found. The result is Certo only for a strong signal with exactly one candidate.
    const auto fecha = [&](QVector<int> v, Sinal s, bool forte) {
        std::stable_sort(v.begin(), v.end(), perto);
        for (int i : v)
            p.candidatos.push_back({i, s});
        p.proposta = forte && v.size() == 1 ? Proposta::Certo : Proposta::Provavel;
        return p;
    };
    // Memo, name and document are searched together.
    const QString texto = t.memo + QLatin1Char(' ') + t.nome + QLatin1Char(' ') + t.documento;

    // 1. Nosso número do boleto ou txid do PIX no histórico.
    QVector<int> ids;
    for (const QString& pedaco : pedacos(texto))
        for (int i : por_identificador_.value(pedaco))
            if (do_lado(i) && !ids.contains(i)) ids.push_back(i);
    if (!ids.isEmpty()) return fecha(ids, Sinal::Identificador, true);

    // 2. CPF/CNPJ do pagador: o valor exato e a janela escolhem entre os lançamentos dele.
    QVector<int> docs;
    for (const QString& d : documentos(texto))
        for (int i : por_documento_.value(d))
            if (do_lado(i) && !docs.contains(i)) docs.push_back(i);
    if (!docs.isEmpty()) {
        QVector<int> mesmo_valor, na_data;
        for (int i : docs)
            if (l_[i].centavos == valor) mesmo_valor.push_back(i);
        for (int i : mesmo_valor)
            if (na_janela(i)) na_data.push_back(i);
        // Prefers the document's entries with the exact amount and a due date in the window, then
        // exact amount at any date, then all of its entries. For example, three entries for one
        // CPF with only one at the exact amount give Certo even outside the window.
        return fecha(!na_data.isEmpty()       ? na_data
                     : !mesmo_valor.isEmpty() ? mesmo_valor
                                              : docs,
                     Sinal::Documento, true);
    }

    // 3. Valor exato, vencimento na janela e nome parecido: só provável.
    QVector<int> fracos;
    // The weakest signal never yields Certo, even with one candidate.
    for (int i : por_valor_.value(valor))
        if (do_lado(i) && na_janela(i) && f_nome_parecido(l_[i].nome, texto)) fracos.push_back(i);
    if (!fracos.isEmpty()) return fecha(fracos, Sinal::ValorNome, false);
    // Returns SemPar with no candidates when no signal matched.
    return p;
}

QVector<PropostaTransacao> f_propoe_todas(const QVector<TransacaoExtrato>& transacoes,
                                          const QVector<LancamentoAberto>& lancamentos,
                                          const JanelaConciliacao& janela) {
    const IndiceConciliacao indice(lancamentos, janela);
    QVector<PropostaTransacao> r;
    r.reserve(transacoes.size());
    QHash<int, int> certos; // lançamento -> transações que o dão como certo
    for (const TransacaoExtrato& t : transacoes) {
        r.push_back(indice.propoe(t));
        // Certo implies exactly one candidate, so first() is the proposed entry.
        if (r.last().proposta == Proposta::Certo) ++certos[r.last().candidatos.first().lancamento];
    }
    // O mesmo lançamento certo para duas transações: nenhuma das duas é certa.
    for (PropostaTransacao& p : r)
        if (p.proposta == Proposta::Certo && certos.value(p.candidatos.first().lancamento) > 1)
            p.proposta = Proposta::Provavel;
    return r;
}
