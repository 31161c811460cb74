/*
 * Generates automatic entries in tb06_lancamento from the accounts in tb03_conta for a period, and
 * lists or deletes the generated ones. executa_geracao checks the period and counts the selected
 * accounts. Inside a TransacaoGeracao it streams each account through percorre_contas to
 * Geracao::gerar_critica, which turns the account's rule or its tb05 installments into due dates
 * and calls gerar_lanc for each. Geracao caches, per due date, the next sequence and the accounts
 * already holding *auto* rows, so a repeated date-account pair is logged in tb07_log instead of
 * inserted. Inserts are buffered in blocks and must be flushed with termina before the transaction
 * is confirmed.
 */
#include "ledger/geracao.h"

#include "base/globais.h"
#include "base/relogio.h"
#include "db/conexao.h"
#include "db/dialeto.h"
#include "db/execucao_rapida.h"
#include "db/executa_sql.h"
#include "db/parametros.h"
#include "db/rotinas_sql.h"
#include "base/validacao.h"
#include "ledger/vencimento.h"
#include "base/andamento.h"
#include "base/dialogo.h"
#include "base/lembrados.h"

#include <QSqlDriver>
#include <QSqlError>
#include <functional>

namespace {
// Marker stored in tb06_usuario on generated rows. le_dia, le_periodo, the listing and the delete
// all recognise generated entries by it.
const QString AUTO = QStringLiteral("*auto*");
const QString QUEBRA = QStringLiteral("\r\n");
// Largest value of the smallint tb07_sequencia column; registra_duplicidade wraps to 0 past it.
constexpr int MAIOR_SMALLINT = 32767;

// Prepares on the shared connection. On failure it fills erro and returns null, so callers test
// the pointer before use.
std::unique_ptr<QSqlQuery> prepara(const QString& sql, QString& erro) {
    auto q = std::make_unique<QSqlQuery>(conexao());
    if (!q->prepare(sql)) {
        erro = f_texto_erro(q->lastError());
        return nullptr;
    }
    return q;
}

// Binds by position after converting each value with the dialect. Returns the driver's error text,
// or an empty string on success.
QString executa(QSqlQuery& q, const QVariantList& valores, const DialetoSql& dialeto) {
    for (int i = 0; i < valores.size(); ++i)
        q.bindValue(i, dialeto.valor(valores[i]));
    if (!q.exec()) return f_texto_erro(q.lastError());
    return {};
}

// Data do banco; o texto ISO "aaaa-mm-dd" do SQLite é lido sem expressão regular.
QDate data_banco(const QVariant& v) {
    if (v.typeId() == QMetaType::QString) {
        const QString t = v.toString();
        // The fast path takes only exactly ten characters with dashes at positions 4 and 7.
        // Anything else, including text with a time, goes to f_data_banco.
        if (t.size() == 10 && t[4] == QLatin1Char('-') && t[7] == QLatin1Char('-'))
            return QDate(t.left(4).toInt(), t.mid(5, 2).toInt(), t.mid(8, 2).toInt());
    }
    return f_data_banco(v);
}

// Número nulo ou texto vazio fica nulo; o resto vai como número.
QVariant numero_ou_nulo(const QVariant& v) {
    if (v.isNull()) return QVariant();
    if (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty()) return QVariant();
    return v.toDouble();
}

// Advances one month, rolling from 12 to month 1 of the next year.
void mes_seguinte(int& mes, int& ano) {
    if (++mes > 12) {
        mes = 1;
        ++ano;
    }
}

// Counts months from year 0, so consecutive months differ by 1 across a year change. Month 12 of
// year Y gives 12Y+11, and month 1 of Y+1 gives 12Y+12.
int indice_mes(int mes, int ano) {
    return ano * 12 + mes - 1;
}

// The account types that get the boleto and invoice request dates in gerar_lanc.
bool tipo_cliente(const QString& tipo) {
    return tipo == QLatin1String("Cliente") || tipo == QLatin1String("Suporte");
}

// A null tipo_pagamento counts as 0, which matches none of the payment codes tested in gerar_lanc.
int numero_tipo(const QVariant& v) {
    return v.isNull() ? 0 : v.toInt();
}
} // namespace

// Column list in the fixed order that monta_conta reads by position. p is an alias prefix such as
// "a." and is glued to every name. Adding or reordering a column here needs the same change in
// monta_conta.
QString f_colunas_conta_geracao(const QString& p) {
    QStringList c{"tb03_codigo",          "tb03_nome",
                  "tb03_nome_completo",   "tb03_credito_debito",
                  "tb03_data_vencimento", "tb03_inicio_vigencia",
                  "tb03_fim_vigencia",    "tb03_vencimento",
                  "tb03_valor_fixo",      "tb03_valor_venda",
                  "tb03_comissao_valor",  "tb03_gera_automatico",
                  "tb03_gera_pendente",   "tb03_cliente",
                  "tb03_tipo_contrato",   "tb03_ativo",
                  "tb03_tipo_conta",      "tb03_tipo_pagamento"};
    for (QString& s : c)
        s = p + s;
    return c.join(QStringLiteral(", "));
}

namespace {
// Conta a partir das colunas na ordem de f_colunas_conta_geracao, lidas pela posição.
template <class Valor> ContaGeracao monta_conta(Valor valor) {
    // Text columns go through nulo_vazio and dates through data_banco. valor_venda,
    // comissao_valor, cliente, tipo_contrato and tipo_pagamento stay as raw variants, so
    // gerar_lanc and numero_ou_nulo can still tell null from zero.
    ContaGeracao c;
    c.codigo = valor(0).toInt();
    c.nome = nulo_vazio(valor(1));
    c.nome_completo = nulo_vazio(valor(2));
    c.credito_debito = nulo_vazio(valor(3));
    c.data_vencimento = data_banco(valor(4));
    c.inicio_vigencia = data_banco(valor(5));
    c.fim_vigencia = data_banco(valor(6));
    c.vencimento = nulo_vazio(valor(7));
    c.valor_fixo = valor(8).toDouble();
    c.valor_venda = valor(9);
    c.comissao_valor = valor(10);
    c.gera_automatico = nulo_vazio(valor(11));
    c.gera_pendente = nulo_vazio(valor(12));
    c.cliente = valor(13);
    c.tipo_contrato = valor(14);
    c.ativo = nulo_vazio(valor(15));
    c.tipo_conta = nulo_vazio(valor(16));
    c.tipo_pagamento = valor(17);
    return c;
}
} // namespace

// Builds the account from the current row of a RecordSet selected with f_colunas_conta_geracao.
ContaGeracao f_conta_geracao(const RecordSet& rs) {
    return monta_conta([&rs](int i) { return rs.valor(i); });
}

// Step in months for the multi-month rules; 0 for any other text, which sends f_vencimentos_regra
// on to the "Anual" test.
int f_passo_meses(const QString& regra) {
    if (regra == QLatin1String("Bimestral")) return 2;
    if (regra == QLatin1String("Trimestral")) return 3;
    if (regra == QLatin1String("Quadrimestral")) return 4;
    if (regra == QLatin1String("Semestral")) return 6;
    return 0;
}

// An invalid bound means no limit on that side; both bounds are inclusive.
bool f_dentro_vigencia(const ContaGeracao& conta, const QDate& data) {
    if (conta.inicio_vigencia.isValid() && data < conta.inicio_vigencia) return false;
    if (conta.fim_vigencia.isValid() && data > conta.fim_vigencia) return false;
    return true;
}

// Returns the due dates of the account's rule within inicio..fim inclusive, counted from the
// reference date data_vencimento. Every candidate passes through soma, which keeps only valid
// dates inside both the period and the account's validity. An invalid date, a reversed period or
// an unknown rule gives an empty list.
QVector<QDate> f_vencimentos_regra(const ContaGeracao& conta, const QDate& inicio, const QDate& fim) {
    QVector<QDate> r;
    const QDate f = conta.data_vencimento;
    if (!f.isValid() || !inicio.isValid() || !fim.isValid() || inicio > fim) return r;
    auto soma = [&](const QDate& d) {
        if (d.isValid() && d >= inicio && d <= fim && f_dentro_vigencia(conta, d)) r.append(d);
    };
    const QString& regra = conta.vencimento;
    if (regra == QLatin1String("A vista")) {
        soma(f);
    } else if (regra == QLatin1String("Diario")) {
        // Keeps every day of the period that f_data_correta leaves unchanged.
        for (QDate d = inicio; d <= fim; d = d.addDays(1))
            if (f_data_correta(d) == d) soma(d);
    } else if (regra == QLatin1String("Semanal")) {
        // Keeps days with the same weekday as the reference date; they are not moved to a business
        // day.
        for (QDate d = inicio; d <= fim; d = d.addDays(1))
            if (d.dayOfWeek() == f.dayOfWeek()) soma(d);
    } else if (regra == QLatin1String("Quinzenal")) {
        // De 15 em 15 dias a partir da primeira data, cada uma levada ao dia útil como na
        // "Mensal"; a conta segue pela data de 15 em 15 (sem deriva). Começa um passo antes do
        // período: a data de antes pode cair, em dia útil, dentro dele.
        QDate d = f;
        // Jumps to a multiple of 15 days from f, one step before the period starts. For example,
        // inicio 40 days after f gives (40+14)/15 - 1 = 2, so d starts at f+30, one step before
        // f+45, the first date inside the period. The max keeps the jump from going negative.
        if (d < inicio) d = f.addDays(std::max<qint64>(0, (f.daysTo(inicio) + 14) / 15 - 1) * 15);
        for (; d <= fim; d = d.addDays(15))
            soma(f_data_correta(d));
    } else if (regra == QLatin1String("Mensal")) {
        // O dia da primeira data em cada mês, levado ao dia útil. Começa no mês anterior ao
        // período: um vencimento do fim daquele mês pode cair, em dia útil, dentro dele.
        int mes = inicio.month(), ano = inicio.year();
        // January rolls back to December of the previous year.
        if (--mes < 1) {
            mes = 12;
            --ano;
        }
        // Month indices let the loop cross year ends; it runs through the month of fim inclusive.
        for (; indice_mes(mes, ano) <= indice_mes(fim.month(), fim.year()); mes_seguinte(mes, ano))
            soma(f_data_correta(f_data_existente(f.day(), mes, ano)));
    } else if (const int passo = f_passo_meses(regra); passo > 0) {
        // Unlike Mensal, this starts in the period's own month, and its dates are not moved by
        // f_data_correta.
        int mes = inicio.month(), ano = inicio.year();
        const int base = indice_mes(f.month(), f.year());
        for (; indice_mes(mes, ano) <= indice_mes(fim.month(), fim.year()); mes_seguinte(mes, ano)) {
            const int dif = indice_mes(mes, ano) - base;
            // Keeps months whose distance from the reference month is a multiple of passo,
            // normalised for months before it. With passo 3, dif -3 gives 0 and is kept, while dif
            // -1 gives 2 and is skipped.
            if (((dif % passo) + passo) % passo == 0) soma(f_data_existente(f.day(), mes, ano));
        }
    } else if (regra == QLatin1String("Anual")) {
        // One date per year with the reference day and month, built by f_data_existente.
        for (int ano = inicio.year(); ano <= fim.year(); ++ano)
            soma(f_data_existente(f.day(), f.month(), ano));
    }
    return r;
}

// ---------------------------------------------------------------------------------------------
TransacaoGeracao::TransacaoGeracao() {
    // Outra cópia do programa gravando: espera a vez como executa_sql espera um comando.
    t_ = f_transacao_com_espera(erro_, {.reserva = QStringLiteral("tb06_lancamento")});
    // Without a transaction the dialect statement is not run, and erro() reports erro_.
    if (!t_) return;
    // The dialect may return a statement to run before a large write; its result is not checked.
    if (const QString sql = dialeto_sql().prepara_execucao_grande(); !sql.isEmpty())
        QSqlQuery(conexao()).exec(sql);
}

TransacaoGeracao::~TransacaoGeracao() = default;

bool TransacaoGeracao::ativa() const {
    return t_ && t_->ativa();
}

QString TransacaoGeracao::erro() const {
    // The open transaction's error takes precedence; otherwise the error from opening it is
    // returned.
    return t_ && !t_->erro().isEmpty() ? t_->erro() : erro_;
}

bool TransacaoGeracao::confirma() {
    return t_ && t_->confirma();
}

// ---------------------------------------------------------------------------------------------
Geracao::Geracao(const QDateTime& abertura)
    : abertura_(abertura), dialeto_(dialeto_sql()), empresa_(sessao().empresa.toInt()),
      v_abertura_(dialeto_.valor(abertura)) {}

Geracao::~Geracao() = default;

// Sets the period and marks it unread, so the next le_dia inside it loads the period again for
// days not yet cached. da_conta lets gera_parcelas ignore the period for the first installment.
void Geracao::define_periodo(const QDate& inicio, const QDate& fim, bool da_conta) {
    inicio_ = inicio;
    fim_ = fim;
    da_conta_ = da_conta;
    periodo_lido_ = false;
}

// Timestamp bound to tb06_data_cad on every row of the run. gerar_lanc sets it on first use if
// this was not called.
void Geracao::marca_inicio() {
    momento_ = f_agora();
    v_momento_ = dialeto_.valor(momento_);
}

// Returns the cached Dia of a due date through *dia, loading it on first use. A date inside the
// period triggers one le_periodo for the whole period. Dates outside it are read one by one with
// the statement kept in le_dia_.
QString Geracao::le_dia(const QDate& vencimento, Dia** dia) {
    auto it = dias_.find(vencimento);
    if (it != dias_.end()) {
        *dia = &it.value();
        return {};
    }
    // Dia do período: o período inteiro vem numa leitura só, em vez de uma ida ao banco (e a
    // gravação do que estava guardado) por dia.
    if (!periodo_lido_ && inicio_.isValid() && fim_.isValid() && vencimento >= inicio_ &&
        vencimento <= fim_) {
        // Set before reading, so a failed call does not load the period a second time.
        periodo_lido_ = true;
        if (const QString erro = le_periodo(); !erro.isEmpty()) return erro;
        if (it = dias_.find(vencimento); it != dias_.end()) {
            *dia = &it.value();
            return {};
        }
    }
    // Os lançamentos guardados para o bloco entram antes de ler o dia.
    QString erro = termina();
    if (!erro.isEmpty()) return erro;
    if (!le_dia_) {
        le_dia_ =
            prepara(QStringLiteral("select tb06_sequencia, tb03_codigo, tb06_usuario from tb06_lancamento "
                                   "where tb01_codigo = ? and tb06_data_vencimento = ?"),
                    erro);
        if (!le_dia_) return erro;
    }
    erro = executa(*le_dia_, {empresa_, vencimento}, dialeto_);
    if (!erro.isEmpty()) return erro;
    Dia d;
    // Dialect form of the date; gerar_lanc binds it as the due date of every insert for that day.
    d.data_banco = dialeto_.valor(vencimento);
    while (le_dia_->next()) {
        // The next sequence is one past the highest stored on that day, so new rows don't collide
        // with existing ones.
        d.proxima_sequencia = std::max(d.proxima_sequencia, le_dia_->value(0).toInt() + 1);
        if (le_dia_->value(2).toString() == AUTO) d.contas_auto.insert(le_dia_->value(1).toInt());
    }
    // Releases the result so the prepared statement can run again for the next date.
    le_dia_->finish();
    *dia = &dias_.insert(vencimento, d).value();
    return {};
}

// Loads every day of inicio_..fim_ in one query. Each uncached day gets an empty Dia first, so
// days with no stored rows are also answered from memory afterwards.
QString Geracao::le_periodo() {
    // Os lançamentos guardados para o bloco entram antes da leitura.
    QString erro = termina();
    if (!erro.isEmpty()) return erro;
    // Só os dias ainda não lidos: os já lidos têm na memória o que esta execução gravou neles.
    QSet<QDate> novos;
    for (QDate d = inicio_; d <= fim_; d = d.addDays(1))
        if (!dias_.contains(d)) {
            Dia dia;
            dia.data_banco = dialeto_.valor(d);
            dias_.insert(d, dia);
            novos.insert(d);
        }
    QSqlQuery q(conexao());
    q.setForwardOnly(true);
    if (!q.prepare(
            QStringLiteral("select tb06_data_vencimento, tb06_sequencia, tb03_codigo, tb06_usuario from "
                           "tb06_lancamento where tb01_codigo = ? and tb06_data_vencimento >= ? and "
                           "tb06_data_vencimento <= ?")))
        return f_texto_erro(q.lastError());
    erro = executa(q, {empresa_, inicio_, fim_}, dialeto_);
    if (!erro.isEmpty()) return erro;
    while (q.next()) {
        const QDate d = data_banco(q.value(0));
        // Rows for days cached before this call are ignored, since their Dia already counts what
        // this run inserted.
        if (!novos.contains(d)) continue;
        Dia& dia = dias_[d];
        // Como a leitura de um dia: só o vencimento guardado igual ao do dia (sem hora).
        if (q.value(0) != dia.data_banco) continue;
        dia.proxima_sequencia = std::max(dia.proxima_sequencia, q.value(1).toInt() + 1);
        if (q.value(3).toString() == AUTO) dia.contas_auto.insert(q.value(2).toInt());
    }
    q.finish();
    return {};
}

// Records a repeated date-account pair in tb07_log instead of inserting it, and sets duplicado_
// for the final summary. The next log sequence is read once as max(tb07_sequencia)+1, or 0 on an
// empty table, and is then counted in memory.
QString Geracao::registra_duplicidade(const ContaGeracao& conta, const QDate& vencimento) {
    duplicado_ = true;
    QString erro;
    if (proxima_linha_log_ < 0) {
        RecordSet rs;
        erro = f_consulta_direta(QStringLiteral("select max(tb07_sequencia) from tb07_log"), {}, rs);
        if (!erro.isEmpty()) return erro;
        proxima_linha_log_ = rs.nulo(0) ? 0 : static_cast<int>(rs.numero(0)) + 1;
    }
    // A coluna é smallint: passado o maior valor, a numeração recomeça.
    if (proxima_linha_log_ > MAIOR_SMALLINT) proxima_linha_log_ = 0;
    if (!insere_log_) {
        insere_log_ =
            prepara(QStringLiteral("insert into tb07_log (tb01_codigo, tb07_data, tb07_sequencia, tb07_obs) "
                                   "values (?, ?, ?, ?)"),
                    erro);
        if (!insere_log_) return erro;
    }
    const QString obs = "erro: tentando gerar lancamento novamente gerar_lanc" +
                        QStringLiteral(" tb03_data_vencimento = ") + f_formata_data(conta.data_vencimento) +
                        " tb03_vencimento = " + conta.vencimento +
                        " data calculada = " + f_formata_data(vencimento) +
                        " tb03_codigo = " + QString::number(conta.codigo) + " tb06_usuario = *auto*";
    // The post-increment gives each log row the next number; the text is cut to 250 characters.
    return executa(*insere_log_, {empresa_, f_hoje(), proxima_linha_log_++, obs.left(250)}, dialeto_);
}

// Inserts one generated entry for the account on the due date, unless that date already has an
// *auto* entry for it.
QString Geracao::gerar_lanc(const ContaGeracao& conta, const QDate& vencimento, double valor,
                            const QVariant& venda, const QVariant& comissao) {
    Dia* dia = nullptr;
    QString erro = le_dia(vencimento, &dia);
    if (!erro.isEmpty()) return erro;
    // Lançamentos feitos à mão não impedem a geração.
    if (dia->contas_auto.contains(conta.codigo)) return registra_duplicidade(conta, vencimento);
    if (!momento_.isValid()) marca_inicio();
    // The block insert is created on first use. If it can't be prepared it is dropped, so a later
    // call tries again.
    if (!insere_) {
        insere_ = std::make_unique<InsercaoEmBlocos>(
            QStringLiteral("insert into tb06_lancamento (tb01_codigo, tb06_data_vencimento, "
                           "tb06_sequencia, tb03_codigo, tb06_cliente, tb06_comentario, "
                           "tb06_credito_debito, tb06_valor, tb06_valor_venda, tb06_valor_comissao, "
                           "tb06_pendente, tb06_ativo, tb06_data_cad, tb06_ped_boleto, tb06_ped_nf, "
                           "tb06_ped_pagamento, tb06_usuario) "
                           "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '1', ?, ?, ?, ?, ?)"),
            erro);
        if (!insere_->valido()) {
            insere_.reset();
            return erro;
        }
    }
    const bool cliente = tipo_cliente(conta.tipo_conta);
    const int pagamento = numero_tipo(conta.tipo_pagamento);
    const QVariant sem_data(QMetaType::fromType<QDateTime>());
    // Request dates follow the payment code for client accounts. Code 2 and code 4 set only the
    // boleto date, 5 sets only the invoice date, and 1 and 3 set both. Other codes and non-client
    // accounts get a null of date-time type.
    const QVariant boleto = cliente && pagamento >= 1 && pagamento <= 4 ? v_abertura_ : sem_data;
    const QVariant nf =
        cliente && (pagamento == 1 || pagamento == 3 || pagamento == 5) ? v_abertura_ : sem_data;
    // Payment accounts get the payment request date whatever their tipo_pagamento.
    const QVariant pedido_pagamento = conta.tipo_conta == QLatin1String("Pagamento") ? v_abertura_ : sem_data;
    const QVariant pendente = conta.gera_pendente.isNull() ? QVariant(QMetaType::fromType<QString>())
                                                           : QVariant(conta.gera_pendente);
    // Values follow the column order of the insert; tb06_ativo is fixed to '1' in the SQL, between
    // pendente and tb06_data_cad.
    erro = insere_->insere({empresa_, dia->data_banco, dia->proxima_sequencia, conta.codigo,
                            conta.cliente.isNull() ? 0.0 : conta.cliente.toDouble(), conta.nome_completo,
                            conta.credito_debito, valor, numero_ou_nulo(venda), numero_ou_nulo(comissao),
                            pendente, v_momento_, boleto, nf, pedido_pagamento, AUTO});
    if (!erro.isEmpty()) return erro;
    // These are updated only after a successful insert. The next row of the day then takes the
    // following sequence, and the same account on this date is caught as a duplicate.
    ++dia->proxima_sequencia;
    dia->contas_auto.insert(conta.codigo);
    ++gravados_;
    return {};
}

// Flushes the rows still buffered; both callers run it before confirming the transaction.
QString Geracao::termina() {
    return insere_ ? insere_->descarrega() : QString();
}

// Generates from the installment table tb05, in sequence order.
QString Geracao::gera_parcelas(const ContaGeracao& conta) {
    RecordSet rs;
    QString erro = f_consulta_direta(
        QStringLiteral("select tb05_seq_parcela, tb05_data_vencimento, tb05_valor, tb05_valor_venda, "
                       "tb05_valor_comissao, tb05_ativo from tb05_tabela_pagto where tb01_codigo = ? and "
                       "tb03_codigo = ? order by tb05_seq_parcela"),
        {sessao().empresa.toInt(), conta.codigo}, rs);
    if (!erro.isEmpty()) return erro;
    // A primeira parcela no período leva todas; as seguintes saem qualquer que seja a data.
    for (bool primeira = true; !rs.eof(); rs.move_next(), primeira = false) {
        const QDate d = f_data_banco(rs.valor(1));
        // When the period came from the screen and the first installment's date is outside it, the
        // whole account is skipped. With da_conta_ set, this check is off.
        if (primeira && !da_conta_ && !(d.isValid() && d >= inicio_ && d <= fim_)) return {};
        // Invalid dates and dates outside the account's validity are skipped without stopping the
        // loop.
        if (!d.isValid() || !f_dentro_vigencia(conta, d)) continue;
        erro = gerar_lanc(conta, d, rs.numero(2), rs.valor(3), rs.valor(4));
        if (!erro.isEmpty()) return erro;
    }
    return {};
}

QString Geracao::gerar_critica(const ContaGeracao& conta) {
    // Rule "Outros" uses the installments; every other rule goes through f_vencimentos_regra with
    // the account's fixed value.
    if (conta.vencimento == QLatin1String("Outros")) return gera_parcelas(conta);
    for (const QDate& d : f_vencimentos_regra(conta, inicio_, fim_)) {
        const QString erro = gerar_lanc(conta, d, conta.valor_fixo, conta.valor_venda, conta.comissao_valor);
        if (!erro.isEmpty()) return erro;
    }
    return {};
}

// ---------------------------------------------------------------------------------------------
void f_periodo_mes(int mes, int ano, QDate& inicio, QDate& fim) {
    // An invalid month or year gives an invalid inicio and fim. For example, mes 2 of a non-leap
    // year gives days 1 to 28.
    inicio = QDate(ano, mes, 1);
    fim = inicio.isValid() ? QDate(ano, mes, inicio.daysInMonth()) : QDate();
}

namespace {
// Contas candidatas: uma linha por grupo da conta; conta sem grupo nunca é gerada.
// "from ... where ..." da seleção e os valores dela. A conta vem por fora ("cross join" fixa a
// ordem no arquivo local): a leitura segue o índice do código e acha os grupos de cada conta
// num índice feito uma vez, sem ordenar a seleção inteira.
QString origem_contas(const PedidoGeracao& p, QVariantList& valores) {
    // An account row appears once per group it belongs to, so the count and the iteration work
    // over account-group pairs.
    QString sql = QStringLiteral(" from tb03_conta a cross join tb04_gconta b where a.tb03_codigo = "
                                 "b.tb03_codigo and a.tb01_codigo = ?");
    valores = {sessao().empresa.toInt()};
    const bool todos = p.grupo.isEmpty() || p.grupo == QLatin1String("Todos");
    if (!todos) {
        sql += QStringLiteral(" and b.tb04_nome = ?");
        valores << p.grupo;
    }
    // Ativo e "gera automático" nulos valem '1'.
    sql += QStringLiteral(
        " and coalesce(a.tb03_ativo, '1') <> '0' and coalesce(a.tb03_gera_automatico, '1') <> '0' "
        "and a.tb03_valor_fixo > 0");
    if (!p.conta.trimmed().isEmpty()) {
        sql += QStringLiteral(" and a.tb03_codigo = ?");
        // Non-numeric account text converts to 0.
        valores << p.conta.trimmed().toInt();
    }
    return sql;
}

// Quantas linhas a seleção tem e o tipo da primeira conta (na ordem do código).
QString resumo_contas(const PedidoGeracao& p, int& linhas, QString& tipo_primeira) {
    QVariantList valores;
    const QString origem = origem_contas(p, valores);
    RecordSet rs;
    // A primeira conta sai da mesma junção que a contagem; o tipo dela, pela chave.
    QString erro = f_consulta_direta("select count(*), min(a.tb03_codigo)" + origem, valores, rs);
    if (!erro.isEmpty()) return erro;
    // linhas counts join rows, one per account-group pair, and sizes the progress bar.
    linhas = static_cast<int>(rs.numero(0));
    tipo_primeira.clear();
    if (linhas == 0) return {};
    // The minimum code is the first account in the order that percorre_contas uses.
    const int primeira = static_cast<int>(rs.numero(1));
    erro = f_consulta_direta(QStringLiteral("select tb03_tipo_conta from tb03_conta where tb03_codigo = ?"),
                             {primeira}, rs);
    tipo_primeira = rs.texto(0);
    return erro;
}

// Lê as contas numa consulta só, aos poucos e em ordem de código, e passa cada linha a
// por_conta: a memória fica num bloco de contas, qualquer que seja o cadastro. por_conta devolve
// "" ou o erro que para.
QString percorre_contas(const PedidoGeracao& p,
                        const std::function<QString(const ContaGeracao&)>& por_conta) {
    QVariantList valores;
    QString erro;
    LeituraContinua contas("select " + f_colunas_conta_geracao(QStringLiteral("a.")) +
                               origem_contas(p, valores) + QStringLiteral(" order by a.tb03_codigo"),
                           erro);
    if (!erro.isEmpty()) return erro;
    erro = contas.abre(valores);
    // Stops at the first error, either from reading the next row or from por_conta; each account
    // is built from the row by column position.
    while (erro.isEmpty() && contas.proxima(erro))
        erro = por_conta(monta_conta([&contas](int i) { return contas.valor(i); }));
    return erro;
}

// Resumo do fim: o texto e, quando há, as contas que ficaram de fora por não ter grupo.
void resumo(const QString& texto, const QVector<int>& sem_grupo) {
    const QString aviso = f_aviso_sem_grupo(sem_grupo);
    msg_info(aviso.isEmpty() ? texto : texto + QUEBRA + QUEBRA + aviso);
}

// Com mês, o período fica nas posições 16 e 17; conta e grupo sempre (18 e 4).
void lembra(const PedidoGeracao& p, const QString& inicio, const QString& fim) {
    QMap<int, QString> valores{{lembrado::GERACAO_CONTA, p.conta_nome}, {lembrado::GRUPO, p.grupo}};
    if (p.mes > 0) {
        valores.insert(lembrado::GERACAO_INICIO, inicio);
        valores.insert(lembrado::GERACAO_FIM, fim);
    }
    ::lembra(valores);
}

// Closes the progress and wait indicators and returns r with the end state and the error.
ResultadoGeracao termina(ResultadoGeracao r, FimGeracao fim, const QString& erro = QString()) {
    r.fim = fim;
    r.erro = erro;
    andamento_fim();
    aguarde_fim();
    return r;
}
} // namespace

// Collects the codes of active automatic accounts with a positive fixed value and no group row, in
// code order; these are the accounts that origem_contas leaves out. codigos is cleared first, so
// it is empty after an error.
QString le_contas_sem_grupo(const QString& conta, QVector<int>& codigos) {
    codigos.clear();
    // Junção à esquerda e não "not exists": no arquivo local a subconsulta percorria os grupos
    // inteiros para cada conta.
    QString sql = QStringLiteral(
        "select a.tb03_codigo from tb03_conta a left join tb04_gconta b on b.tb03_codigo = a.tb03_codigo "
        "where a.tb01_codigo = ? and coalesce(a.tb03_ativo, '1') <> '0' and "
        "coalesce(a.tb03_gera_automatico, '1') <> '0' and a.tb03_valor_fixo > 0 and b.tb03_codigo is null");
    QVariantList valores{sessao().empresa.toInt()};
    if (!conta.trimmed().isEmpty()) {
        sql += QStringLiteral(" and a.tb03_codigo = ?");
        valores << conta.trimmed().toInt();
    }
    sql += QStringLiteral(" order by a.tb03_codigo");
    RecordSet rs;
    const QString erro = f_consulta_direta(sql, valores, rs);
    if (!erro.isEmpty()) return erro;
    for (; !rs.eof(); rs.move_next())
        codigos << rs.valor(0).toInt();
    return {};
}

QString f_aviso_sem_grupo(const QVector<int>& codigos) {
    // An empty list gives empty text, so resumo shows only the main message.
    if (codigos.isEmpty()) return {};
    QStringList lista;
    for (int c : codigos)
        lista << QString::number(c);
    const QString quantas = codigos.size() == 1
                                ? QStringLiteral("1 conta ativa de geração automática ficou")
                                : QString::number(codigos.size()) +
                                      QStringLiteral(" contas ativas de geração automática ficaram");
    return quantas + QStringLiteral(" de fora por não ter grupo: ") + lista.join(QStringLiteral(", ")) +
           QStringLiteral(". Inclua a conta num grupo (Grupo de Contas) para que ela entre na geração.");
}

// Runs the screen's generation. It works out the period, counts the accounts, may ask for
// confirmation, then generates inside one transaction and shows a summary. It returns early,
// leaving r mostly at its defaults, when the period is missing or invalid or the user declines.
ResultadoGeracao executa_geracao(const PedidoGeracao& p) {
    ResultadoGeracao r;
    QString ini = p.inicio.trimmed(), fim = p.fim.trimmed();
    if (p.mes == 0 && (ini.isEmpty() || fim.isEmpty())) {
        msg_info(QStringLiteral("Informe o mês ou a faixa de data de vencimento!"));
        r.fim = FimGeracao::SemPeriodo;
        return r;
    }
    if (p.mes > 0) {
        // O mês vale sobre as caixas de data.
        QDate s, e;
        f_periodo_mes(p.mes, p.ano, s, e);
        ini = f_formata_data(s);
        fim = f_formata_data(e);
    }
    // When f_data_valida returns empty, the typed text is kept for f_valida_periodo to judge.
    const QString ini_n = f_data_valida(ini), fim_n = f_data_valida(fim);
    if (!ini_n.isEmpty()) ini = ini_n;
    if (!fim_n.isEmpty()) fim = fim_n;
    // A non-empty result from f_valida_periodo ends the run without generating.
    if (!f_valida_periodo(QStringLiteral("110"), ini, fim).isEmpty()) return r;
    r.inicio = ini;
    r.fim_periodo = fim;
    const QDate s = QDate::fromString(ini, QStringLiteral("dd/MM/yyyy"));
    const QDate e = QDate::fromString(fim, QStringLiteral("dd/MM/yyyy"));

    int linhas = 0;
    QString tipo_primeira;
    QString erro = resumo_contas(p, linhas, tipo_primeira);
    // Com todos os grupos, as contas sem grupo ficaram de fora sem ninguém pedir: o resumo diz quais.
    if (erro.isEmpty() && (p.grupo.isEmpty() || p.grupo == QLatin1String("Todos")))
        erro = le_contas_sem_grupo(p.conta, r.sem_grupo);
    if (!erro.isEmpty()) {
        r.fim = FimGeracao::Erro;
        r.erro = erro;
        return r;
    }
    // Periods over 31 days need confirmation unless nothing is selected or the first account by
    // code is a client. Any reply other than Sim stops before anything is written.
    if (s.daysTo(e) > 31 && linhas > 0 && tipo_primeira != QLatin1String("Cliente") &&
        msg_pergunta("Atencao! faixa de data é maior que 30 dias !" + QUEBRA +
                     "Deseja gerar assim mesmo ? ") != Resposta::Sim)
        return r;
    if (p.lembrar) lembra(p, ini, fim);

    aguarde_inicio();
    invalida_feriados();
    Geracao g(p.abertura);
    g.define_periodo(s, e);
    g.marca_inicio();
    // One step per account-group row, plus a final step set after the commit.
    andamento_inicio(linhas + 1);
    {
        TransacaoGeracao t;
        if (!t.ativa()) return termina(r, FimGeracao::Erro, t.erro());
        int passo = 0;
        erro = percorre_contas(p, [&](const ContaGeracao& conta) {
            // Clamped at linhas in case more rows arrive than were counted.
            andamento_passo(std::min(++passo, linhas));
            const QString e = g.gerar_critica(conta);
            if (!e.isEmpty()) return e;
            // Um "Não" à falha de leitura (feriados...) desiste de tudo: nada é gravado.
            return g_encerrando == QLatin1String("sim") ? f_erro_acesso() : QString();
        });
        if (!erro.isEmpty()) return termina(r, FimGeracao::Erro, erro);
        erro = g.termina();
        if (!erro.isEmpty()) return termina(r, FimGeracao::Erro, erro);
        if (!t.confirma()) return termina(r, FimGeracao::Erro, t.erro());
    }
    andamento_passo(linhas + 1);
    r.gravados = g.gravados();
    const QString n = QString::number(g.gravados());
    const bool uma_conta = !p.conta.trimmed().isEmpty();
    // Summary cases: one account with nothing written because of duplicates, or several accounts
    // with some rows written and some duplicated, end as Parada. Everything else ends as Concluida
    // with the count, including a single account with some rows written and some duplicated.
    if (g.duplicado() && uma_conta && g.gravados() == 0) {
        resumo("Atenção! Não foi gerado nenhum lançamento." + QUEBRA +
                   "Motivo:  já existem lançamentos para essa data-conta!",
               r.sem_grupo);
        return termina(r, FimGeracao::Parada);
    }
    if (g.duplicado() && !uma_conta && g.gravados() > 0) {
        resumo("Atenção! Foram gerados " + n + " lançamentos e outros já existiam!", r.sem_grupo);
        return termina(r, FimGeracao::Parada);
    }
    if (g.gravados() == 0)
        resumo(QStringLiteral("Não foi gerado nenhum lançamento automático !!"), r.sem_grupo);
    else
        resumo("Foram gerados " + n + " lançamentos automáticos!!", r.sem_grupo);
    return termina(r, FimGeracao::Concluida);
}

// Generates for one account using its own reference date as a one-day period. da_conta is set, so
// installments are not held to that day. A missing, inactive or non-automatic account returns
// empty with *gravados at 0.
QString gera_lancamentos_da_conta(int codigo, const QDateTime& abertura, int* gravados) {
    if (gravados) *gravados = 0;
    RecordSet rs;
    QString erro =
        f_consulta_direta("select " + f_colunas_conta_geracao() +
                              " from tb03_conta where tb01_codigo = ? and tb03_codigo = ? and "
                              "tb03_ativo <> '0' and tb03_gera_automatico <> '0' and tb03_valor_fixo>0",
                          {sessao().empresa.toInt(), codigo}, rs);
    if (!erro.isEmpty()) return erro;
    if (rs.eof()) return {};
    const ContaGeracao conta = f_conta_geracao(rs);
    invalida_feriados();
    Geracao g(abertura);
    g.define_periodo(conta.data_vencimento, conta.data_vencimento, true);
    g.marca_inicio();
    TransacaoGeracao t;
    if (!t.ativa()) return t.erro();
    erro = g.gerar_critica(conta);
    if (erro.isEmpty()) erro = g.termina();
    if (!erro.isEmpty()) return erro;
    if (!t.confirma()) return t.erro();
    // Set only after the commit succeeds.
    if (gravados) *gravados = g.gravados();
    return {};
}

// ---------------------------------------------------------------------------------------------
QString le_lancamentos_gerados(const QDate& inicio, const QDate& fim, const QString& grupo,
                               const QString& conta, QVector<LancamentoGerado>& lista) {
    // Lists *auto* entries due in inicio..fim, optionally for one account and one group. The
    // strict bounds are moved one day out so both ends are included. Entries that already have a
    // boleto in tb08 are flagged.
    lista.clear();
    QString sql = QStringLiteral(
        "select c.tb06_data_vencimento, c.tb06_sequencia, c.tb03_codigo, a.tb03_nome, "
        "case when exists (select 1 from tb08_boleto b where b.tb01_codigo = c.tb01_codigo and "
        "b.tb06_data_vencimento = c.tb06_data_vencimento and b.tb06_sequencia = c.tb06_sequencia) then 1 "
        "else 0 end "
        "from tb06_lancamento c, tb03_conta a where a.tb03_codigo = c.tb03_codigo and c.tb01_codigo = ? and "
        "c.tb06_data_vencimento > ? and c.tb06_data_vencimento < ? and c.tb06_usuario = '*auto*'");
    QVariantList valores{sessao().empresa.toInt(), inicio.addDays(-1), fim.addDays(1)};
    // The account filter is optional. The group filter uses exists, so an entry is listed once
    // however its account is grouped.
    if (!conta.trimmed().isEmpty()) {
        sql += QStringLiteral(" and c.tb03_codigo = ?");
        valores << conta.trimmed().toInt();
    }
    if (!grupo.isEmpty() && grupo != QLatin1String("Todos")) {
        sql +=
            QStringLiteral(" and exists (select 1 from tb04_gconta g where g.tb01_codigo = c.tb01_codigo and "
                           "g.tb03_codigo = c.tb03_codigo and g.tb04_nome = ?)");
        valores << grupo;
    }
    sql += QStringLiteral(" order by c.tb06_data_vencimento, c.tb06_sequencia, c.tb03_codigo");
    RecordSet rs;
    const QString r = f_consulta_direta(sql, valores, rs);
    if (!r.isEmpty()) return r;
    for (; !rs.eof(); rs.move_next()) {
        LancamentoGerado l;
        l.vencimento = f_data_banco(rs.valor(0));
        l.sequencia = static_cast<int>(rs.numero(1));
        l.conta = static_cast<int>(rs.numero(2));
        l.nome = rs.texto(3);
        l.tem_boleto = rs.numero(4) != 0;
        lista.append(l);
    }
    return {};
}

// Deletes the listed generated entries in one transaction, skipping those flagged with a boleto.
// Any failure returns before the commit and leaves *excluidos at 0.
QString exclui_lancamentos_gerados(const QVector<LancamentoGerado>& lista, int* excluidos) {
    if (excluidos) *excluidos = 0;
    TransacaoGeracao t;
    if (!t.ativa()) return t.erro();
    QString erro;
    // Um boleto emitido depois da lista protege o lançamento.
    auto q = prepara(
        QStringLiteral("delete from tb06_lancamento where tb01_codigo = ? and tb06_data_vencimento = ? "
                       "and tb06_sequencia = ? and tb03_codigo = ? and tb06_usuario = '*auto*' and "
                       "not exists (select 1 from tb08_boleto b where b.tb01_codigo = ? and "
                       "b.tb06_data_vencimento = ? and b.tb06_sequencia = ?)"),
        erro);
    if (!q) return erro;
    int n = 0;
    for (const LancamentoGerado& l : lista) {
        if (l.tem_boleto) continue;
        const int empresa = sessao().empresa.toInt();
        // The company, date and sequence are bound twice: once for the entry and once for the
        // boleto check.
        erro = executa(*q, {empresa, l.vencimento, l.sequencia, l.conta, empresa, l.vencimento, l.sequencia},
                       dialeto_sql());
        if (!erro.isEmpty()) return erro;
        // Counts only rows actually deleted, so an entry already gone or now protected by a boleto
        // adds 0.
        n += q->numRowsAffected();
    }
    if (!t.confirma()) return t.erro();
    if (excluidos) *excluidos = n;
    return {};
}
