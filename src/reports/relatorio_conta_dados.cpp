/*
 * Turns the account report filter into a parameterized query and a DefinicaoRelatorio for the
 * three report kinds: extrato, boleto and comissões. It also holds the lookups the filter screen
 * needs. Each query is built with Condicoes, whose text and values grow together so the values
 * bind to the "?" marks in order. The definitions give MotorRelatorio the title cells, the per-row
 * cell builders and the break and group setup, chosen by the totalization text. le_relatorio_conta
 * must run before f_definicao_relatorio, because it sets conta_pagamento, which changes both the
 * extrato query and whether the account value is shown.
 */
#include "reports/relatorio_conta_dados.h"

#include "base/globais.h"
#include "db/datas.h"
#include "db/executa_sql.h"
#include "db/rotinas_sql.h"
#include "base/rotinas_texto.h"

#include <QHash>

#include <array>
#include <iterator>
#include <memory>

namespace {
// Fixed choice texts that the filter fields are compared against.
const QString TODOS = QStringLiteral("Todos");
const QString JA_PAGO = QStringLiteral("Já pago");
const QString NAO_PAGO = QStringLiteral("Não pago");

// The totalization text carries the mode: containing "conta" groups by account, and starting with
// "Sub-Total" makes the total accumulate.
bool por_conta(const QString& totalizacao) {
    return totalizacao.contains(QLatin1String("conta"));
}
bool sub_total(const QString& totalizacao) {
    return totalizacao.startsWith(QLatin1String("Sub-Total"));
}

// Número antes do "-" da entrada da lista ("3-Boleto" -> 3).
int numero_da_lista(const QString& entrada) {
    return entrada.section(QLatin1Char('-'), 0, 0).trimmed().toInt();
}

// Reads the column by name on each call; the extrato instead looks its columns up once through
// Campos.
QString sem_nulo(const RecordSet& rs, const char* campo) {
    return rs.texto(QLatin1String(campo));
}

// An empty column gives an empty cell rather than a formatted zero.
QString valor_formatado(const RecordSet& rs, const char* campo) {
    if (rs.texto(QLatin1String(campo)).isEmpty()) return {};
    return f_formata_valor(rs.numero(QLatin1String(campo)));
}

QDate data_de(const RecordSet& rs, const char* campo) {
    return f_data_banco(rs.valor(QLatin1String(campo)));
}

// Montagem de uma cláusula where com os valores na mesma ordem dos "?".
struct Condicoes {
    QStringList partes;
    QVariantList valores;
    // Keeps text and values in step: a condition with two "?" marks must pass two values, and a
    // condition with none passes nothing.
    void add(const QString& condicao, const QVariantList& v = {}) {
        partes << condicao;
        valores += v;
    }
    QString texto() const { return partes.join(QStringLiteral(" and ")); }
};

// "Já pago" / "Não pago" sobre o campo de pagamento.
void filtro_pago(Condicoes& c, const QString& escolha, const QString& campo) {
    if (escolha == JA_PAGO)
        c.add(campo + QStringLiteral(" <> ''"));
    else if (escolha == NAO_PAGO)
        c.add(QStringLiteral("(") + campo + QStringLiteral(" = '' or ") + campo +
              QStringLiteral(" is null)"));
}

// Both the entry and its account must match: "sim" binds "1" twice and "nao" binds "0" twice. Any
// other choice leaves both unfiltered.
void filtro_ativos(Condicoes& c, const QString& escolha, const QString& lancamento, const QString& conta) {
    if (escolha == QLatin1String("sim") || escolha == QLatin1String("nao")) {
        const QString v = escolha == QLatin1String("sim") ? QStringLiteral("1") : QStringLiteral("0");
        c.add(lancamento + QStringLiteral(".tb06_ativo = ? and ") + conta + QStringLiteral(".tb03_ativo = ?"),
              {v, v});
    }
}

// Codes come from the list text through numero_da_lista. Commissions pass contrato = false, so the
// contract type is never filtered there.
void filtro_tipos(Condicoes& c, const FiltroRelatorioConta& f, const QString& conta, bool contrato = true) {
    if (f.tipo_pagamento != TODOS && !f.tipo_pagamento.isEmpty())
        c.add(conta + QStringLiteral(".tb03_tipo_pagamento = ?"), {numero_da_lista(f.tipo_pagamento)});
    if (contrato && f.tipo_contrato != TODOS && !f.tipo_contrato.isEmpty())
        c.add(conta + QStringLiteral(".tb03_tipo_contrato = ?"), {numero_da_lista(f.tipo_contrato)});
}

// Período com os dois dias: "> início - 1" e "< fim + 1" como datas.
void filtro_periodo(Condicoes& c, const FiltroRelatorioConta& f, const QString& campo) {
    // For a period from day D1 to D2 the bounds are D1-1 and D2+1, so rows dated D1 and D2 both
    // pass.
    c.add(campo + QStringLiteral(" > ? and ") + campo + QStringLiteral(" < ?"),
          {f.inicio.addDays(-1), f.fim.addDays(1)});
}

// The group test is an exists on tb04_gconta for this company, so an account in several groups
// still gives one row per entry. A positive account code narrows the result to that account.
void filtro_grupo_conta(Condicoes& c, const FiltroRelatorioConta& f, const QString& conta) {
    if (f.grupo != TODOS && !f.grupo.isEmpty())
        c.add(QStringLiteral(
                  "exists (select 1 from tb04_gconta c where c.tb01_codigo = ? and c.tb03_codigo = ") +
                  conta + QStringLiteral(".tb03_codigo and c.tb04_nome = ?)"),
              {sessao().empresa.toInt(), f.grupo});
    if (f.conta > 0) c.add(conta + QStringLiteral(".tb03_codigo = ?"), {f.conta});
}

bool tem_codigo(const QString& codigo) {
    return !codigo.isEmpty() && codigo != TODOS;
}

// Non-numeric text gives 0.
qlonglong codigo(const QString& texto) {
    return texto.trimmed().toLongLong();
}

// Parte do extrato: período (anterior = false) ou lançamentos pagos antes do início.
QString parte_extrato(const FiltroRelatorioConta& f, bool simples, bool anterior, QVariantList& valores) {
    Condicoes c;
    c.add(QStringLiteral("a.tb01_codigo = ?"), {sessao().empresa.toInt()});
    c.add(QStringLiteral("a.tb03_codigo = b.tb03_codigo"));
    if (!simples) c.add(QStringLiteral("d.tb_cliente_codigo = b.tb06_cliente"));
    filtro_ativos(c, f.ativos, QStringLiteral("b"), QStringLiteral("a"));
    filtro_tipos(c, f, QStringLiteral("a"));
    // The earlier part takes paid entries due strictly before the start day, which the period
    // part, starting at that day, does not include.
    if (anterior)
        c.add(QStringLiteral("b.tb06_data_vencimento < ? and b.tb06_pago_cliente <> ''"), {f.inicio});
    else
        filtro_periodo(c, f, QStringLiteral("b.tb06_data_vencimento"));
    filtro_grupo_conta(c, f, QStringLiteral("a"));
    if (tem_codigo(f.cliente))
        c.add(QStringLiteral("(a.tb03_cliente = ? or b.tb06_cliente = ?)"),
              {codigo(f.cliente), codigo(f.cliente)});
    // "Credito" binds "c" and "Debito" binds "d"; any other choice adds nothing.
    if (f.credito_debito == QLatin1String("Credito") || f.credito_debito == QLatin1String("Debito"))
        c.add(QStringLiteral("b.tb06_credito_debito = ?"),
              {f.credito_debito == QLatin1String("Credito") ? QStringLiteral("c") : QStringLiteral("d")});
    // Pendente "sim" binds "1" and "nao" binds "0"; other choices leave it unfiltered.
    if (f.pendente == QLatin1String("sim") || f.pendente == QLatin1String("nao"))
        c.add(QStringLiteral("b.tb06_pendente = ?"),
              {f.pendente == QLatin1String("sim") ? QStringLiteral("1") : QStringLiteral("0")});
    if (anterior) {
        // Antes do início só entram pagos: "Não pago" não traz nada.
        if (f.pago == JA_PAGO) c.add(QStringLiteral("b.tb06_pago_cliente <> ''"));
        if (f.pago == NAO_PAGO) c.add(QStringLiteral("b.tb06_pago_cliente = ''"));
    } else {
        filtro_pago(c, f.pago, QStringLiteral("b.tb06_pago_cliente"));
    }
    valores += c.valores;
    QString s = QStringLiteral(
        "select b.tb06_data_vencimento, a.tb03_codigo, a.tb03_nome, a.tb03_valor_fixo, b.tb06_cliente, "
        "b.tb06_sequencia, b.tb06_comentario, b.tb06_credito_debito, b.tb06_valor, b.tb06_pago_cliente, "
        "b.tb06_pago_vendedor, b.tb06_pendente, b.tb06_ativo, b.tb06_data_cad, b.tb06_usuario");
    if (simples)
        s += QStringLiteral(" from tb03_conta a, tb06_lancamento b where ");
    else
        s += QStringLiteral(", d.tb_cliente_nome from tb03_conta a, tb06_lancamento b, tb_cliente d where ");
    return s + c.texto();
}

// An account of payment type (set by le_relatorio_conta) or the group "Pagamentos" reads entries
// without the client join, and then the earlier part is never added.
ConsultaRelatorio consulta_extrato(const FiltroRelatorioConta& f) {
    ConsultaRelatorio r;
    const bool simples = f.conta_pagamento || f.grupo == QLatin1String("Pagamentos");
    QString s;
    // Lançamentos pagos vencidos antes do início. Com "Não pago" essa parte não traz nada e fica
    // de fora; as duas partes não se cruzam (datas), então "union all" não perde nem repete linhas.
    if (!simples && f.anterior == QLatin1String("sim") && f.pago != NAO_PAGO)
        s = parte_extrato(f, simples, true, r.valores) + QStringLiteral(" union all ");
    // The period part always comes last, so its values follow those of the earlier part.
    s += parte_extrato(f, simples, false, r.valores);
    // Nomes das colunas do resultado: servem também à união.
    s += por_conta(f.totalizacao)
             ? QStringLiteral(" order by tb03_nome, tb06_data_vencimento, tb06_sequencia")
             : QStringLiteral(" order by tb06_data_vencimento, tb06_sequencia, tb03_nome");
    r.sql = s;
    return r;
}

// Each boleto row joins its account b, client d and entry e. The entry is matched on due date,
// sequence and account, so the paid and active filters read the entry's and account's columns. A
// paid filter also drops rows whose user is "*".
ConsultaRelatorio consulta_boleto(const FiltroRelatorioConta& f) {
    Condicoes c;
    c.add(QStringLiteral("a.tb01_codigo = ?"), {sessao().empresa.toInt()});
    c.add(QStringLiteral(
        "a.tb03_codigo = b.tb03_codigo and d.tb_cliente_codigo = a.tb06_cliente and "
        "e.tb06_data_vencimento = a.tb06_data_vencimento and e.tb06_sequencia = a.tb06_sequencia "
        "and e.tb03_codigo = a.tb03_codigo"));
    filtro_ativos(c, f.ativos, QStringLiteral("e"), QStringLiteral("b"));
    filtro_tipos(c, f, QStringLiteral("b"));
    filtro_periodo(c, f, QStringLiteral("a.tb06_data_vencimento"));
    filtro_grupo_conta(c, f, QStringLiteral("a"));
    if (tem_codigo(f.cliente)) c.add(QStringLiteral("a.tb06_cliente = ?"), {codigo(f.cliente)});
    if (f.pago == JA_PAGO || f.pago == NAO_PAGO) {
        filtro_pago(c, f.pago, QStringLiteral("e.tb06_pago_cliente"));
        c.add(QStringLiteral("a.tb08_usuario <> '*'"));
    }
    // Uma reserva de número que não virou boleto impresso (sem nosso número) nunca aparece.
    c.add(
        QStringLiteral("not (coalesce(a.tb08_usuario, '') = '*' and coalesce(a.tb08_nosso_numero_boleto, '') "
                       "= '')"));
    ConsultaRelatorio r;
    r.valores = c.valores;
    r.sql = QStringLiteral("select a.tb08_nosso_numero, a.tb06_data_vencimento, a.tb06_sequencia, "
                           "a.tb03_codigo, b.tb03_nome, "
                           "a.tb06_cliente, d.tb_cliente_nome, a.tb08_vezes_emitido, e.tb06_pago_cliente, "
                           "e.tb06_pago_vendedor, "
                           "a.tb08_lin_digitavel, a.tb08_obs, a.tb08_nosso_numero_boleto, a.tb08_usuario, "
                           "a.tb08_rotina from "
                           "tb08_boleto a, tb03_conta b, tb_cliente d, tb06_lancamento e where ") +
            c.texto();
    // The sort follows the totalization; "Nosso Numero" and any unknown text sort by boleto
    // number.
    if (f.totalizacao == QLatin1String("Data de Vencimento"))
        r.sql += QStringLiteral(" order by a.tb06_data_vencimento, a.tb06_sequencia");
    else if (f.totalizacao == QLatin1String("Cliente"))
        r.sql += QStringLiteral(" order by a.tb06_cliente, a.tb08_nosso_numero");
    else
        r.sql += QStringLiteral(" order by a.tb08_nosso_numero");
    return r;
}

// d is the account owner and e is the vendor named by tb03_comissao_conta; both must be active,
// and only entries with a nonzero commission appear. The account must be active whatever
// comissao_ativos says; that choice then filters the entry and the account again. nosso_boleto
// takes the printed number of the entry's boleto with the highest nosso número, or null when none
// was printed.
ConsultaRelatorio consulta_comissoes(const FiltroRelatorioConta& f) {
    Condicoes c;
    c.add(QStringLiteral("a.tb01_codigo = ?"), {sessao().empresa.toInt()});
    c.add(QStringLiteral(
        "d.tb_cliente_ativo = '1' and e.tb_cliente_ativo = '1' and a.tb03_codigo = b.tb03_codigo "
        "and a.tb03_cliente = d.tb_cliente_codigo and a.tb03_comissao_conta = e.tb_cliente_codigo "
        "and b.tb06_valor_comissao <> 0"));
    if (tem_codigo(f.cliente)) c.add(QStringLiteral("d.tb_cliente_codigo = ?"), {codigo(f.cliente)});
    filtro_periodo(c, f, QStringLiteral("b.tb06_data_vencimento"));
    filtro_ativos(c, f.comissao_ativos, QStringLiteral("b"), QStringLiteral("a"));
    c.add(QStringLiteral("a.tb03_ativo = '1'"));
    filtro_tipos(c, f, QStringLiteral("a"), false);
    filtro_grupo_conta(c, f, QStringLiteral("a"));
    if (tem_codigo(f.vendedor)) c.add(QStringLiteral("a.tb03_comissao_conta = ?"), {codigo(f.vendedor)});
    filtro_pago(c, f.cliente_pagou, QStringLiteral("b.tb06_pago_cliente"));
    filtro_pago(c, f.vendedor_pago, QStringLiteral("b.tb06_pago_vendedor"));
    ConsultaRelatorio r;
    r.valores = c.valores;
    r.sql =
        QStringLiteral(
            "select b.tb06_data_vencimento, a.tb03_codigo, a.tb03_nome, a.tb03_cliente, "
            "a.tb03_comissao_conta, "
            "a.tb03_comissao_valor, e.tb_cliente_nome as tb03_comissao_nome, b.tb06_cliente, "
            "d.tb_cliente_nome, "
            "b.tb06_sequencia, b.tb06_comentario, b.tb06_credito_debito, b.tb06_valor, b.tb06_valor_venda, "
            "b.tb06_valor_comissao, b.tb06_pago_cliente, b.tb06_pago_vendedor, b.tb06_pendente, "
            "b.tb06_ativo, "
            "b.tb06_data_cad, b.tb06_usuario, "
            "(select f.tb08_nosso_numero_boleto from tb08_boleto f where f.tb06_data_vencimento = "
            "b.tb06_data_vencimento and f.tb06_sequencia = b.tb06_sequencia and f.tb03_codigo = "
            "b.tb03_codigo "
            "and f.tb08_nosso_numero_boleto <> '' and f.tb08_nosso_numero_boleto is not null order by "
            "f.tb08_nosso_numero desc limit 1) as nosso_boleto "
            "from tb03_conta a, tb06_lancamento b, tb_cliente d, tb_cliente e where ") +
        c.texto();
    // The sort keeps each group together for the break in definicao_comissoes; the sub-total by
    // date falls to the last, date-first order.
    const QString& t = f.totalizacao;
    if (t == QLatin1String("Total por vendedor"))
        r.sql += QStringLiteral(" order by a.tb03_comissao_conta, b.tb06_data_vencimento, b.tb06_sequencia");
    else if (t == QLatin1String("Total por cliente"))
        r.sql += QStringLiteral(" order by d.tb_cliente_codigo, b.tb06_data_vencimento, b.tb06_sequencia");
    else if (t == QLatin1String("Sub-Total por conta e Total no final"))
        r.sql +=
            QStringLiteral(" order by a.tb03_nome, a.tb03_codigo, b.tb06_data_vencimento, b.tb06_sequencia");
    else
        r.sql += QStringLiteral(" order by b.tb06_data_vencimento, b.tb06_sequencia, a.tb03_comissao_conta");
    return r;
}

// Parses a title cell literal written in the same form as the page text.
TituloColuna titulo(const char* celula) {
    return f_le_titulo(QString::fromUtf8(celula));
}

QString ddmm(const QDate& d) {
    return d.toString(QStringLiteral("dd/MM"));
}

QString ddmmaaaa(const QDate& d) {
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

// Colunas lidas a cada linha: achadas pelo nome uma vez (prepara, com as linhas do relatório) e
// depois só pela posição.
template <class Chave, std::size_t N> class Campos {
  public:
    // Holds a reference to the names array, which must outlive the object; COLUNAS_EXTRATO is a
    // namespace-level array. Chave values index the array, so the enum order must match the name
    // order.
    explicit Campos(const char* const (&nomes)[N]) : nomes_(nomes) {}
    void prepara(const RecordSet& rs) {
        for (std::size_t k = 0; k < N; ++k)
            indices_[k] = rs.indice(QString::fromLatin1(nomes_[k]));
        de_ = &rs;
    }
    // A lookup with a different RecordSet than the one last prepared first re-resolves every name,
    // so a copy of the rows still reads the right columns.
    int indice(const RecordSet& rs, Chave k) {
        if (de_ != &rs) prepara(rs);
        return indices_[static_cast<std::size_t>(k)];
    }

  private:
    const char* const (&nomes_)[N];
    std::array<int, N> indices_{};
    const RecordSet* de_ = nullptr;
};

// The order must match COLUNAS_EXTRATO: both have 15 entries, from VENCIMENTO to USUARIO.
enum ColunaExtrato {
    VENCIMENTO,
    SEQUENCIA,
    CODIGO_CONTA,
    NOME_CONTA,
    COMENTARIO,
    CLIENTE,
    NOME_CLIENTE,
    VALOR_FIXO,
    CREDITO_DEBITO,
    VALOR,
    PAGO_CLIENTE,
    PENDENTE,
    ATIVO,
    DATA_CADASTRO,
    USUARIO
};
const char* const COLUNAS_EXTRATO[] = {
    "tb06_data_vencimento", "tb06_sequencia",  "tb03_codigo",     "tb03_nome",           "tb06_comentario",
    "tb06_cliente",         "tb_cliente_nome", "tb03_valor_fixo", "tb06_credito_debito", "tb06_valor",
    "tb06_pago_cliente",    "tb06_pendente",   "tb06_ativo",      "tb06_data_cad",       "tb06_usuario"};

// Textos do extrato que se repetem de linha para linha (data, conta, cliente, data do lançamento):
// montados uma vez por valor. A conta e o cliente são lembrados pelo código e conferidos pelo nome.
struct TextosRepetidos {
    // The due date is compared by type as well as value, so a change of stored type also rebuilds
    // its texts.
    QVariant vencimento; // como lido do banco
    bool tem_vencimento = false;
    QString data, dica;
    QVariant cadastro_lido;
    QString cadastro_texto;
    bool tem_cadastro = false;
    struct Nome {
        QString nome, texto;
        bool pronto = false;
    };
    // Códigos inteiros (o caso comum) lembrados pelo número, sem passar a texto.
    struct Lembrados {
        QHash<qlonglong, Nome> por_numero;
        QHash<QString, Nome> por_texto;
        // Integer codes are keyed by number and other codes by their nulo_vazio text. A cached
        // entry is rebuilt when the name read with the code differs, so a renamed account shows
        // its new name.
        template <class Monta>
        const QString& texto(const QVariant& codigo, const QString& nome, Monta monta) {
            const int tipo = codigo.typeId();
            const bool inteiro = !codigo.isNull() && (tipo == QMetaType::LongLong || tipo == QMetaType::Int);
            Nome& n = inteiro ? por_numero[codigo.toLongLong()] : por_texto[nulo_vazio(codigo)];
            if (!n.pronto || n.nome != nome) n = {nome, monta(nulo_vazio(codigo)), true};
            return n.texto;
        }
    };
    Lembrados contas, clientes;

    // Pads the code on the left to four characters: code "12" with name "Aluguel" gives "  12
    // -Aluguel". Longer codes are not cut.
    const QString& conta(const QVariant& codigo, const QString& nome) {
        return contas.texto(codigo, nome, [&nome](const QString& cod) {
            QString t;
            t.reserve(8 + cod.size() + nome.size());
            t.fill(QLatin1Char(' '), qMax<qsizetype>(0, 4 - cod.size()));
            t += cod + QStringLiteral(" -") + nome;
            return t;
        });
    }
    // Code "7" with name "Nome" gives " 7-Nome".
    const QString& cliente(const QVariant& codigo, const QString& nome) {
        return clientes.texto(codigo, nome, [&nome](const QString& cod) {
            return QStringLiteral(" ") + cod + QStringLiteral("-") + nome;
        });
    }
    // Texto de um número inteiro (a sequência), lembrado pelo valor.
    QHash<qlonglong, QString> numeros;
    // Non-integer values go through nulo_vazio on every call. A null string in the hash marks a
    // number that has not been converted yet.
    QString numero(const QVariant& v) {
        const int tipo = v.typeId();
        if (v.isNull() || (tipo != QMetaType::LongLong && tipo != QMetaType::Int)) return nulo_vazio(v);
        QString& t = numeros[v.toLongLong()];
        if (t.isNull()) t = v.toString();
        return t;
    }
    // The registration date text is rebuilt only when the value or its type changes from the
    // previous row.
    const QString& cadastro(const QVariant& v) {
        if (!tem_cadastro || v.typeId() != cadastro_lido.typeId() || v != cadastro_lido) {
            cadastro_texto = f_data_br(v);
            cadastro_lido = v;
            tem_cadastro = true;
        }
        return cadastro_texto;
    }
};

// Lançamento sem cliente: código vazio ou "0".
bool sem_cliente(const QVariant& v) {
    if (v.isNull()) return true;
    const int tipo = v.typeId();
    if (tipo == QMetaType::LongLong || tipo == QMetaType::Int) return v.toLongLong() == 0;
    const QString t = v.toString();
    return t.isEmpty() || t == QLatin1String("0");
}

// Usuário e rotina gravados pela linha de comando aparecem como tal.
QString quem_emitiu(const QString& valor) {
    if (valor == QLatin1String("*linha*") || valor.startsWith(QLatin1String("--")))
        return QStringLiteral("linha de comando");
    return valor;
}

// Eleven title cells and eleven values per row, one per column, since no boleto column carries a
// hint. With espaco_linhas off, the line count is written with no leading space.
DefinicaoRelatorio definicao_boleto() {
    DefinicaoRelatorio d;
    d.titulo = QStringLiteral(" Relatório de Boleto");
    d.espaco_linhas = false;
    for (const char* c :
         {"7| Nosso Numero ||2|1", "7| Dt.Vencimento ||2|1", "7| Seq. ||2|1",
          "7|  Código/Nome da Conta   ||0|1", "7|                  Cliente                    ||0|1",
          "7| Qtd.emissão ||2|1", "7|     Dt.Pag.Cliente     ||2|1", "7|      Data da Emissão       ||2|1",
          "7| Nosso nº impresso ||2|1", "7| Usuário ||2|1", "7|     Emissão      ||2|1"})
        d.colunas << titulo(c);
    d.celulas = [](const RecordSet& rs) {
        QString rotina = sem_nulo(rs, "tb08_rotina");
        // The emission request routine is shown as "*local auto*", and quem_emitiu then maps
        // command-line values.
        if (rotina == QStringLiteral("Solicitacao de Emissão")) rotina = QStringLiteral("*local auto*");
        return QStringList{sem_nulo(rs, "tb08_nosso_numero"),
                           f_formata_data(data_de(rs, "tb06_data_vencimento")),
                           sem_nulo(rs, "tb06_sequencia"),
                           QStringLiteral(" ") + sem_nulo(rs, "tb03_codigo") + QStringLiteral("-") +
                               sem_nulo(rs, "tb03_nome"),
                           QStringLiteral(" ") + sem_nulo(rs, "tb06_cliente") + QStringLiteral("-") +
                               sem_nulo(rs, "tb_cliente_nome"),
                           sem_nulo(rs, "tb08_vezes_emitido"),
                           sem_nulo(rs, "tb06_pago_cliente"),
                           sem_nulo(rs, "tb08_obs"),
                           sem_nulo(rs, "tb08_nosso_numero_boleto"),
                           quem_emitiu(sem_nulo(rs, "tb08_usuario")),
                           quem_emitiu(rotina)};
    };
    return d;
}

// The column order depends on totalizing by account. In that mode the account comes first and the
// date is short; otherwise the order is date, sequence, then account. The date, comment and client
// titles carry a hint, so each of them takes two values per row.
DefinicaoRelatorio definicao_extrato(const FiltroRelatorioConta& f) {
    DefinicaoRelatorio d;
    d.titulo = QStringLiteral("Extrato");
    const bool conta = por_conta(f.totalizacao);
    const TituloColuna c_conta = titulo("7|                 Conta                 ||0|1");
    if (conta)
        d.colunas << c_conta << titulo("7|  Data  ||2|1|1") << titulo("7| seq ||2|1");
    else
        d.colunas << titulo("7|     Data     ||2|1|1") << titulo("7| seq ||2|1") << c_conta;
    for (const char* c : {"7|                           Comentário                    ||0|1|1",
                          "7|                           Cliente                    ||0|1|1", "7| C/D ||2|1",
                          "7|        Valor        ||1|1", "7|   Dt.Pag.Cliente   ||2|1", "7|Alt.Valor||2|1",
                          "7|Ativo||2|1", "7| Data do Lançamento ||2|1", "7|Usuario||2|1"})
        d.colunas << titulo(c);
    const bool mostra_valor_conta = f.conta_pagamento && f.conta > 0;
    // State is shared through shared_ptr, so every copy of the std::function sees the same caches
    // and the same last account.
    auto ultima_conta = std::make_shared<QVariant>();
    auto c = std::make_shared<Campos<ColunaExtrato, std::size(COLUNAS_EXTRATO)>>(COLUNAS_EXTRATO);
    auto memo = std::make_shared<TextosRepetidos>();
    // Resets the text caches for each run, so a reused definition does not carry texts from
    // earlier rows.
    d.prepara = [c, memo](const RecordSet& rs) {
        c->prepara(rs);
        *memo = TextosRepetidos();
    };
    d.celulas = [conta, mostra_valor_conta, ultima_conta, c, memo](const RecordSet& rs) {
        auto campo = [&](ColunaExtrato k) { return rs.texto(c->indice(rs, k)); };
        TextosRepetidos& m = *memo;
        // Linhas vizinhas repetem a data: os textos dela são montados só quando ela muda.
        const QVariant venc = rs.valor(c->indice(rs, VENCIMENTO));
        if (!m.tem_vencimento || venc.typeId() != m.vencimento.typeId() || venc != m.vencimento) {
            const QDate v = f_data_banco(venc);
            const QString dia = f_formata_data(v); // dd/mm/aaaa
            m.dica = f_data_iso(v);
            // From "dd/mm/aaaa", the by-account mode keeps "dd/mm". Otherwise it keeps "dd/mm/"
            // plus the last two year digits, giving "dd/mm/aa". The hint gets the ISO date.
            m.data = conta ? dia.left(5) : dia.left(6) + dia.mid(8);
            m.vencimento = venc;
            m.tem_vencimento = true;
        }
        const QVariant cod_conta = rs.valor(c->indice(rs, CODIGO_CONTA));
        const QString& nome_conta = m.conta(cod_conta, campo(NOME_CONTA));
        QStringList s;
        s.reserve(16);
        // Four values fill three columns, because the date is followed by its hint.
        if (conta)
            s << nome_conta << m.data << m.dica << m.numero(rs.valor(c->indice(rs, SEQUENCIA)));
        else
            s << m.data << m.dica << m.numero(rs.valor(c->indice(rs, SEQUENCIA))) << nome_conta;
        const QString com = campo(COMENTARIO);
        // The shown text and the hint of the comment column; both are empty when there is no
        // comment.
        s << (com.isEmpty() ? QString() : QStringLiteral(" com: ") + com)
          << (com.isEmpty() ? QString() : QStringLiteral(" ") + com);
        const QVariant cli = rs.valor(c->indice(rs, CLIENTE));
        QString texto_cli;
        // An entry without a client shows the account's fixed value only when a single
        // payment-type account was chosen, and only on the first row of each run of the same
        // account. ultima_conta is updated on every row.
        if (sem_cliente(cli)) {
            if (mostra_valor_conta && *ultima_conta != cod_conta)
                texto_cli = QStringLiteral(" Valor da conta: R$ ") +
                            f_formata_centavos(rs.numero(c->indice(rs, VALOR_FIXO)));
        } else {
            texto_cli = m.cliente(cli, campo(NOME_CLIENTE));
        }
        *ultima_conta = cod_conta;
        s << texto_cli << texto_cli;
        const QVariant valor = rs.valor(c->indice(rs, VALOR));
        // C/D shows "C" only for "c"; any other code shows "D". Pending and active show "não" only
        // for "0".
        s << (campo(CREDITO_DEBITO) == QLatin1String("c") ? QStringLiteral("C") : QStringLiteral("D"))
          << (f_sem_texto(valor) ? QString() : f_formata_centavos(f_numero(valor))) << campo(PAGO_CLIENTE)
          << (campo(PENDENTE) == QLatin1String("0") ? QStringLiteral("não") : QStringLiteral("sim"))
          << (campo(ATIVO) == QLatin1String("0") ? QStringLiteral("não") : QStringLiteral("sim"))
          << m.cadastro(rs.valor(c->indice(rs, DATA_CADASTRO))) << campo(USUARIO);
        return s;
    };
    // A single break sums tb06_valor, the same column the Valor cell shows. It changes on the
    // account code or the due date, matching the sort in consulta_extrato.
    QuebraRelatorio q;
    q.campo_valor = QStringLiteral("tb06_valor");
    q.campo_quebra = conta ? QStringLiteral("tb03_codigo") : QStringLiteral("tb06_data_vencimento");
    q.coluna = 7;
    // Accumulates when the totalization starts with "Sub-Total", so the printed total runs from
    // the first row.
    q.acumula = sub_total(f.totalizacao);
    q.legenda =
        conta ? (q.acumula ? QStringLiteral(" Sub-Total da Conta ") : QStringLiteral(" Total da Conta "))
              : (q.acumula ? QStringLiteral(" Sub-Total na Data ") : QStringLiteral(" Total na Data "));
    d.quebras << q;
    // Inactive entries are left out of the totals only when ativa is "nao", and they still appear
    // as rows.
    d.exclui_inativos = f.ativa == QLatin1String("nao");
    return d;
}

// The person column shows the client when totals are by vendor and the vendor otherwise. It
// carries a hint, so pessoa is written twice.
DefinicaoRelatorio definicao_comissoes(const FiltroRelatorioConta& f) {
    DefinicaoRelatorio d;
    d.titulo = QStringLiteral("Comissões");
    const QString& t = f.totalizacao;
    const bool vendedor = t == QLatin1String("Total por vendedor");
    d.colunas << titulo("7|  Data  ||2|1|") << titulo("7| seq ||2|1")
              << titulo("7| Nosso número (nro.boleto) ||2|1")
              << (vendedor ? titulo("7|                           Cliente                    ||0|1|1")
                           : titulo("7|                           Vendedor                    ||0|1|1"));
    for (const char* c : {"7| Valor de Venda ||1|1", "7|       Dt.Pag.Cliente       ||2|1",
                          "7| Valor Comissão ||1|1", "7|     Dt.Pag.Vendedor    ||2|1"})
        d.colunas << titulo(c);
    // Empty when the entry has no client or its client is "0".
    auto texto_cliente = [](const RecordSet& rs) {
        const QString cli = sem_nulo(rs, "tb06_cliente");
        if (cli.isEmpty() || cli == QLatin1String("0")) return QString();
        return QStringLiteral(" (conta:") + sem_nulo(rs, "tb03_codigo") + QStringLiteral(") ") + cli +
               QStringLiteral("-") + sem_nulo(rs, "tb_cliente_nome");
    };
    auto texto_vendedor = [](const RecordSet& rs) {
        return sem_nulo(rs, "tb03_comissao_conta") + QStringLiteral(" - ") +
               sem_nulo(rs, "tb03_comissao_nome");
    };
    d.celulas = [vendedor, texto_cliente, texto_vendedor](const RecordSet& rs) {
        const QString pessoa = vendedor ? texto_cliente(rs) : QStringLiteral(" ") + texto_vendedor(rs);
        return QStringList{ddmm(data_de(rs, "tb06_data_vencimento")),
                           sem_nulo(rs, "tb06_sequencia"),
                           sem_nulo(rs, "nosso_boleto"),
                           pessoa,
                           pessoa,
                           valor_formatado(rs, "tb06_valor_venda"),
                           sem_nulo(rs, "tb06_pago_cliente"),
                           valor_formatado(rs, "tb06_valor_comissao"),
                           sem_nulo(rs, "tb06_pago_vendedor")};
    };
    // The group title and the break follow the same column, set below, so the title and the total
    // change together.
    GrupoRelatorio g;
    QuebraRelatorio q;
    q.campo_valor = QStringLiteral("tb06_valor_comissao");
    q.coluna = 7;
    q.acumula = sub_total(t);
    if (vendedor) {
        g.legenda = QStringLiteral(" Vendedor : ");
        g.campo_quebra = QStringLiteral("tb03_comissao_conta");
        g.texto = texto_vendedor;
        q.legenda = QStringLiteral(" Total do Vendedor ");
    } else if (t == QLatin1String("Total por cliente")) {
        g.legenda = QStringLiteral(" Cliente : ");
        g.campo_quebra = QStringLiteral("tb03_cliente");
        g.texto = [](const RecordSet& rs) {
            return QStringLiteral(" (conta:") + sem_nulo(rs, "tb03_codigo") + QStringLiteral(") ") +
                   sem_nulo(rs, "tb03_cliente") + QStringLiteral(" - ") + sem_nulo(rs, "tb_cliente_nome");
        };
        q.legenda = QStringLiteral(" Total do Cliente ");
    } else if (por_conta(t)) {
        g.legenda = QStringLiteral(" Conta : ");
        g.campo_quebra = QStringLiteral("tb03_codigo");
        g.texto = [](const RecordSet& rs) {
            return sem_nulo(rs, "tb03_codigo") + QStringLiteral(" - ") + sem_nulo(rs, "tb03_nome");
        };
        q.legenda = QStringLiteral(" Sub-Total da Conta ");
    } else {
        g.legenda = QStringLiteral(" Data : ");
        g.campo_quebra = QStringLiteral("tb06_data_vencimento");
        g.texto = [](const RecordSet& rs) { return f_formata_data(data_de(rs, "tb06_data_vencimento")); };
        q.legenda = q.acumula ? QStringLiteral(" Sub-Total na Data ") : QStringLiteral(" Total na Data ");
    }
    q.campo_quebra = g.campo_quebra;
    d.grupos << g;
    d.quebras << q;
    d.exclui_inativos = f.comissao_ativos == QLatin1String("nao");
    return d;
}
} // namespace

// Any type other than boleto and comissões is named as extrato.
QString f_nome_relatorio_conta(TipoRelatorioConta tipo) {
    switch (tipo) {
    case TipoRelatorioConta::Boleto:
        return QStringLiteral("Boleto");
    case TipoRelatorioConta::Comissoes:
        return QStringLiteral("Comissões");
    default:
        return QStringLiteral("Extrato");
    }
}

// Matching ignores case and outer spaces and accepts "comissões" with or without the accent. On
// false, *tipo is left as it was.
bool f_tipo_relatorio_conta(const QString& texto, TipoRelatorioConta* tipo) {
    const QString t = texto.trimmed().toLower();
    if (t == QLatin1String("extrato"))
        *tipo = TipoRelatorioConta::Extrato;
    else if (t == QLatin1String("boleto"))
        *tipo = TipoRelatorioConta::Boleto;
    else if (t == QStringLiteral("comissões") || t == QLatin1String("comissoes"))
        *tipo = TipoRelatorioConta::Comissoes;
    else
        return false;
    return true;
}

// The default is the third item for extrato ("Sub-Total por data e Total no final") and for
// comissões ("Total por vendedor"), and the first for boleto. inicial may be null.
QStringList f_totalizacoes(TipoRelatorioConta tipo, QString* inicial) {
    QStringList l;
    QString i;
    switch (tipo) {
    case TipoRelatorioConta::Boleto:
        l = {QStringLiteral("Nosso Numero"), QStringLiteral("Data de Vencimento"), QStringLiteral("Cliente")};
        i = l[0];
        break;
    case TipoRelatorioConta::Extrato:
        l = {QStringLiteral("Total por data"), QStringLiteral("Total por conta"),
             QStringLiteral("Sub-Total por data e Total no final"),
             QStringLiteral("Sub-Total por conta e Total no final")};
        i = l[2];
        break;
    case TipoRelatorioConta::Comissoes:
        l = {QStringLiteral("Total por data"), QStringLiteral("Total por cliente"),
             QStringLiteral("Total por vendedor"), QStringLiteral("Sub-Total por data e Total no final"),
             QStringLiteral("Sub-Total por conta e Total no final")};
        i = l[2];
        break;
    }
    if (inicial) *inicial = i;
    return l;
}

// Boleto starts with credit selected; every other field keeps the default from
// FiltroRelatorioConta.
FiltroRelatorioConta f_filtro_inicial(TipoRelatorioConta tipo) {
    FiltroRelatorioConta f;
    f.tipo = tipo;
    f_totalizacoes(tipo, &f.totalizacao);
    if (tipo == TipoRelatorioConta::Boleto) f.credito_debito = QStringLiteral("Credito");
    return f;
}

// Extrato is also the fallback for any other type.
ConsultaRelatorio f_consulta_relatorio(const FiltroRelatorioConta& f) {
    switch (f.tipo) {
    case TipoRelatorioConta::Boleto:
        return consulta_boleto(f);
    case TipoRelatorioConta::Comissoes:
        return consulta_comissoes(f);
    default:
        return consulta_extrato(f);
    }
}

// Boleto has no summary. The account shows its name when known and its code otherwise. Client,
// payment type and contract type appear only for extrato, and the vendor only for comissões.
QString f_resumo_filtro(const FiltroRelatorioConta& f) {
    if (f.tipo == TipoRelatorioConta::Boleto) return {};
    const bool extrato = f.tipo == TipoRelatorioConta::Extrato;
    QString s = (extrato ? QStringLiteral("Data do Vencimento: ") : QStringLiteral("Dt: ")) +
                ddmmaaaa(f.inicio) + QStringLiteral(" - ") + ddmmaaaa(f.fim) + QStringLiteral("   ");
    if (f.grupo != TODOS && !f.grupo.isEmpty())
        s += QStringLiteral("G.Contas: ") + f.grupo + QStringLiteral("  ");
    if (f.conta > 0)
        s += QStringLiteral("Conta: ") + (f.conta_nome.isEmpty() ? QString::number(f.conta) : f.conta_nome) +
             QStringLiteral("  ");
    if (extrato) {
        if (tem_codigo(f.cliente)) s += QStringLiteral("Cliente: ") + f.cliente + QStringLiteral("   ");
        if (f.tipo_pagamento != TODOS && !f.tipo_pagamento.isEmpty())
            s += QStringLiteral("Tipo de Pagamento: ") + f.tipo_pagamento + QStringLiteral("   ");
        if (f.tipo_contrato != TODOS && !f.tipo_contrato.isEmpty())
            s += QStringLiteral("Tipo de Contrato: ") + f.tipo_contrato + QStringLiteral("   ");
    } else if (tem_codigo(f.vendedor)) {
        s += QStringLiteral("Vendedor : ") + f.vendedor + QStringLiteral(" - ") + f.vendedor_nome;
    }
    return s;
}

// nome and resumo_filtro are set after the kind-specific definition, so they apply to every kind.
DefinicaoRelatorio f_definicao_relatorio(const FiltroRelatorioConta& f) {
    DefinicaoRelatorio d;
    switch (f.tipo) {
    case TipoRelatorioConta::Boleto:
        d = definicao_boleto();
        break;
    case TipoRelatorioConta::Comissoes:
        d = definicao_comissoes(f);
        break;
    default:
        d = definicao_extrato(f);
        break;
    }
    d.nome = f_nome_relatorio_conta(f.tipo);
    d.resumo_filtro = f_resumo_filtro(f);
    return d;
}

// conta_pagamento is reset and then set from the account type: "Pagamento" or "Conta Corrente"
// make it true, and an account with no row leaves it false. The report query runs only afterwards,
// because it reads that flag. Returns "" or the error text.
QString le_relatorio_conta(FiltroRelatorioConta& f, RecordSet& linhas) {
    f.conta_pagamento = false;
    if (f.conta > 0) {
        RecordSet rs;
        const QString e = f_consulta_direta(
            QStringLiteral("select tb03_tipo_conta from tb03_conta where tb03_codigo = ?"), {f.conta}, rs);
        if (!e.isEmpty()) return e;
        const QString tipo = rs.eof() ? QString() : rs.texto(0).trimmed();
        f.conta_pagamento = tipo == QLatin1String("Pagamento") || tipo == QLatin1String("Conta Corrente");
    }
    const ConsultaRelatorio c = f_consulta_relatorio(f);
    return f_consulta_direta(c.sql, c.valores, linhas);
}

// Explains an empty commission report in three steps: no account has a vendor, no commission entry
// falls due in the period (both days included), or else the chosen filters removed everything. A
// query error is returned as is.
QString f_motivo_sem_comissoes(const FiltroRelatorioConta& f) {
    RecordSet rs;
    QString e = f_consulta_direta(
        QStringLiteral("select count(*) from tb03_conta where tb01_codigo = ? and tb03_comissao_conta > 0"),
        {sessao().empresa.toInt()}, rs);
    if (!e.isEmpty()) return e;
    if (rs.numero(0) == 0)
        return QStringLiteral("Nenhuma conta tem vendedor: informe o código do vendedor e a comissão no "
                              "cadastro da conta.");
    e = f_consulta_direta(
        QStringLiteral("select count(*) from tb03_conta a, tb06_lancamento b where a.tb01_codigo = ? and "
                       "b.tb01_codigo = a.tb01_codigo and a.tb03_codigo = b.tb03_codigo and "
                       "a.tb03_comissao_conta > 0 and b.tb06_valor_comissao <> 0 and "
                       "b.tb06_data_vencimento >= ? and b.tb06_data_vencimento <= ?"),
        {sessao().empresa.toInt(), f.inicio, f.fim}, rs);
    if (!e.isEmpty()) return e;
    if (rs.numero(0) == 0)
        return QStringLiteral("Nenhum lançamento com comissão vence de ") + ddmmaaaa(f.inicio) +
               QStringLiteral(" a ") + ddmmaaaa(f.fim) + QStringLiteral(".");
    return QStringLiteral("Há lançamentos com comissão no período, mas os filtros escolhidos (vendedor, "
                          "cliente, pagamentos, ativos) deixaram todos de fora.");
}

int f_posicao_lembrada(TipoRelatorioConta tipo) {
    switch (tipo) {
    case TipoRelatorioConta::Boleto:
        return 20;
    case TipoRelatorioConta::Comissoes:
        return 24;
    default:
        return 22;
    }
}

// Builds two "|"-separated texts, with each field followed by "|". The client appears twice in the
// first, and "Todas" stands for no account.
QStringList f_textos_lembrados(const FiltroRelatorioConta& f, const QString& linhas) {
    const QString b = QStringLiteral("|");
    const QString conta = f.conta > 0 ? f.conta_nome : QStringLiteral("Todas");
    const QString primeira = f.grupo + b + f.cliente + b + f_formata_data(f.inicio) + b +
                             f_formata_data(f.fim) + b + conta + b + f.cliente + b;
    const QString segunda = f.tipo_pagamento + b + f.pendente + b + f.pago + b + f.anterior + b + linhas + b +
                            f.totalizacao + b + f.vendedor + b + f.cliente_pagou + b + f.vendedor_pago + b +
                            f.tipo_contrato + b;
    return {primeira, segunda};
}

// Empty when the query fails or finds no row; otherwise the logo text, trimmed.
QString f_logo_relatorio() {
    RecordSet rs;
    const QString e = f_consulta_direta(
        QStringLiteral(
            "select tb_empresa_logo from tb_empresa where tb_empresa_codigo = ? and tb_empresa_tipo = 'e'"),
        {sessao().empresa.toInt()}, rs);
    return e.isEmpty() && !rs.eof() ? rs.texto(0).trimmed() : QString();
}

// Group names come from every row of tb04_gconta, sorted and without repeats. The list is cleared
// first, so it stays empty on a query error.
QString le_grupos_relatorio(QStringList& grupos) {
    grupos.clear();
    RecordSet rs;
    const QString e = f_consulta_direta(
        QStringLiteral("select distinct tb04_nome from tb04_gconta order by tb04_nome"), {}, rs);
    for (; e.isEmpty() && !rs.eof(); rs.move_next())
        grupos << rs.texto(0);
    return e;
}

// A chosen group delegates to le_contas_da_lista. Otherwise the list holds active accounts with a
// positive fixed value, sorted by name, and for boleto only "Cliente" accounts.
QString le_contas_relatorio(TipoRelatorioConta tipo, const QString& grupo, QVector<ItemConta>& contas) {
    if (!grupo.isEmpty() && grupo != QLatin1String("Todos")) return le_contas_da_lista(grupo, true, contas);
    contas.clear();
    QString sql = QStringLiteral(
        "select tb03_nome, tb03_codigo from tb03_conta where tb01_codigo = ? and tb03_ativo = '1' and "
        "tb03_valor_fixo > 0");
    if (tipo == TipoRelatorioConta::Boleto) sql += QStringLiteral(" and tb03_tipo_conta = 'Cliente'");
    RecordSet rs;
    const QString e =
        f_consulta_direta(sql + QStringLiteral(" order by tb03_nome"), {sessao().empresa.toInt()}, rs);
    for (; e.isEmpty() && !rs.eof(); rs.move_next())
        contas.append({rs.texto(0), static_cast<int>(rs.numero(1))});
    return e;
}

// Finds the account by exact name among those in a group of this company, then takes its first
// group name in alphabetical order. Both queries must find a row for true, and codigo is set from
// the first query before the group is read.
bool f_conta_grupo_relatorio(const QString& nome, int& codigo, QString& grupo) {
    RecordSet rs;
    if (!f_consulta_direta(
             QStringLiteral("select a.tb03_codigo from tb03_conta a, tb04_gconta b where "
                            "a.tb03_codigo = b.tb03_codigo and b.tb01_codigo = ? and a.tb03_nome = ?"),
             {sessao().empresa.toInt(), nome}, rs)
             .isEmpty() ||
        rs.eof())
        return false;
    codigo = static_cast<int>(rs.numero(0));
    RecordSet g;
    if (!f_consulta_direta(QStringLiteral("select tb04_nome from tb04_gconta where tb01_codigo = ? and "
                                          "tb03_codigo = ? order by tb04_nome"),
                           {sessao().empresa.toInt(), codigo}, g)
             .isEmpty() ||
        g.eof())
        return false;
    grupo = g.texto(0);
    return true;
}

void preenche_nomes_filtro(FiltroRelatorioConta& f) {
    const auto nome = [](const QString& sql, const QVariant& codigo) {
        RecordSet rs;
        if (!f_consulta_direta(sql, {codigo}, rs).isEmpty() || rs.eof()) return QString();
        return rs.texto(0);
    };
    if (f.conta > 0)
        f.conta_nome =
            nome(QStringLiteral("select tb03_nome from tb03_conta where tb03_codigo = ?"), f.conta);
    if (f.tipo == TipoRelatorioConta::Comissoes && f.vendedor != QLatin1String("Todos"))
        f.vendedor_nome =
            nome(QStringLiteral("select tb_cliente_nome from tb_cliente where tb_cliente_codigo = ?"),
                 f.vendedor.toLongLong());
}
