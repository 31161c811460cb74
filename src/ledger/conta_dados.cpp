/*
 * Keeps the accounts of the current company in tb03_conta: reading one, stepping to the next or
 * previous code, saving it together with its single group row in tb04_gconta, deleting it, and
 * checking the form fields before saving. Installments in tb05_tabela_pagto are read, synced with
 * an edited list inside one transaction, deleted, or generated by splitting totals over a list of
 * day offsets. Almost every query is scoped by f_empresa_atual(), and saves stamp the user from
 * sessao(). For a client account, the client's data can be written out as a text file of SQL
 * statements, which is then passed to an external installer program.
 */
#include "ledger/conta_dados.h"

#include "base/globais.h"
#include "base/lancador.h"
#include "base/relogio.h"
#include "base/arquivos.h"
#include "db/conexao.h"
#include "base/configuracao.h"
#include "db/executa_sql.h"
#include "db/rotinas_sql.h"
#include "base/rotinas_texto.h"
#include "ledger/comissao.h"
#include "ledger/vencimento.h"
#include "base/dialogo.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTextStream>
#include <cmath>

namespace {
// Invalid dates become a typed null, so the bound parameter still has the date type.
QVariant data_ou_nulo(const QDate& d) {
    return d.isValid() ? QVariant(d) : QVariant(QMetaType::fromType<QDate>());
}
// Null values become a typed double null. Any other value is passed through unchanged.
QVariant numero_ou_nulo(const QVariant& v) {
    return v.isNull() ? QVariant(QMetaType::fromType<double>()) : v;
}

// These are the columns f_le_conta reads by name. Every column it asks for must be listed here.
const QString COLUNAS = QStringLiteral(
    "tb01_codigo, tb03_codigo, tb03_nome, tb03_nome_completo, tb03_credito_debito, tb03_data_vencimento, "
    "tb03_inicio_vigencia, tb03_fim_vigencia, tb03_vencimento, tb03_valor_fixo, tb03_valor_custo, "
    "tb03_gera_automatico, tb03_gera_pendente, tb03_cliente, tb03_tipo_contrato, tb03_tipo_conta, "
    "tb03_comissao_conta, tb03_comissao_valor, tb03_valor_venda, tb03_ativo, tb03_data_cad, tb03_usuario, "
    "tb03_usuario_alt, tb03_data_alt, tb03_tipo_pagamento, tb03_conta_cobranca");

// A null column stays an empty QVariant, so "no value" stays distinct from zero. Any other value
// is rounded to a whole number, for example 1234.6 becomes 1235.
QVariant centavos_ou_nulo(const RecordSet& rs, const QString& coluna) {
    if (rs.nulo(coluna)) return {};
    return static_cast<qint64>(std::llround(rs.numero(coluna)));
}

// Descrição do tipo de contrato: texto depois do primeiro "-".
QString descricao_lista(const QString& item) {
    // For example, "7-Suporte" gives "Suporte" and "2-Venda-X" gives "Venda-X". A text with no
    // dash gives an empty string.
    const int i = item.indexOf('-');
    return i < 0 ? QString() : item.mid(i + 1);
}

// Literal SQL para o arquivo do portal: apóstrofos dobrados.
QString literal(const QString& t) {
    // For example, O'Brien becomes 'O''Brien', so the name can be embedded in the SQL lines of the
    // export file.
    return "'" + QString(t).replace('\'', QStringLiteral("''")) + "'";
}
} // namespace

// The error text is written to *erro on success as well, where it is empty. Returns false on a
// query error or when the current company has no account with this code. c is reset first, so no
// field keeps a value from an earlier read. Amounts are rounded with llround. valor_venda and
// comissao_valor keep null apart from zero. conta_cobranca is truncated rather than rounded.
bool f_le_conta(int codigo, DadosConta& c, QString* erro) {
    RecordSet rs;
    const QString e =
        f_consulta_direta("select " + COLUNAS + " from tb03_conta where tb01_codigo = ? and tb03_codigo = ?",
                          {f_empresa_atual(), codigo}, rs);
    if (erro) *erro = e;
    if (!e.isEmpty() || rs.eof()) return false;
    c = DadosConta();
    c.codigo = codigo;
    c.nome = rs.texto("tb03_nome");
    c.nome_completo = rs.texto("tb03_nome_completo");
    c.credito_debito = rs.texto("tb03_credito_debito");
    c.data_vencimento = f_data_banco(rs.valor("tb03_data_vencimento"));
    c.inicio_vigencia = f_data_banco(rs.valor("tb03_inicio_vigencia"));
    c.fim_vigencia = f_data_banco(rs.valor("tb03_fim_vigencia"));
    c.vencimento = rs.texto("tb03_vencimento");
    c.valor_fixo = std::llround(rs.numero("tb03_valor_fixo"));
    c.valor_custo = std::llround(rs.numero("tb03_valor_custo"));
    c.gera_automatico = rs.texto("tb03_gera_automatico");
    c.gera_pendente = rs.texto("tb03_gera_pendente");
    c.ativo = rs.texto("tb03_ativo");
    c.cliente = std::llround(rs.numero("tb03_cliente"));
    c.tipo_contrato = rs.valor("tb03_tipo_contrato");
    c.tipo_pagamento = rs.valor("tb03_tipo_pagamento");
    c.tipo_conta = rs.texto("tb03_tipo_conta");
    c.comissao_conta = std::llround(rs.numero("tb03_comissao_conta"));
    c.valor_venda = centavos_ou_nulo(rs, QStringLiteral("tb03_valor_venda"));
    c.comissao_valor = centavos_ou_nulo(rs, QStringLiteral("tb03_comissao_valor"));
    c.data_cad = rs.data("tb03_data_cad");
    c.usuario = rs.texto("tb03_usuario");
    c.data_alt = rs.data("tb03_data_alt");
    c.usuario_alt = rs.texto("tb03_usuario_alt");
    c.conta_cobranca = int(rs.numero("tb03_conta_cobranca"));
    return true;
}

// Returns the next higher code, or the next lower one when proxima is false, and wraps around at
// the ends. For example, with codes 3, 5 and 9, the next after 9 is 3 and the previous before 3 is
// 9. With a single account, the neighbour is that account itself. Returns 0 on error or when the
// company has no accounts.
int f_conta_vizinha(int codigo, bool proxima, QString* erro) {
    RecordSet rs;
    const QString sql =
        proxima ? QStringLiteral("select min(tb03_codigo) from tb03_conta where tb01_codigo = ? and "
                                 "tb03_codigo > ?")
                : QStringLiteral("select max(tb03_codigo) from tb03_conta where tb01_codigo = ? and "
                                 "tb03_codigo < ?");
    QString e = f_consulta_direta(sql, {f_empresa_atual(), codigo}, rs);
    // min/max over no rows still returns one row holding null, so the null test is needed as well
    // as the eof test.
    if (e.isEmpty() && (rs.eof() || rs.nulo(0))) {
        // Sem vizinha: dá a volta para a menor (ou a maior) da empresa.
        e = f_consulta_direta(
            proxima ? QStringLiteral("select min(tb03_codigo) from tb03_conta where tb01_codigo = ?")
                    : QStringLiteral("select max(tb03_codigo) from tb03_conta where tb01_codigo = ?"),
            {f_empresa_atual()}, rs);
    }
    if (erro) *erro = e;
    // A query error from the wrap-around lookup lands here too, because e was reassigned.
    if (!e.isEmpty() || rs.eof() || rs.nulo(0)) return 0;
    return static_cast<int>(rs.numero(0));
}

// The query error is not checked. When the account has several group rows, the first row returned
// is used.
QString f_grupo_da_conta(int codigo) {
    RecordSet rs;
    f_consulta_direta(
        QStringLiteral("select tb04_nome from tb04_gconta where tb01_codigo = ? and tb03_codigo = ?"),
        {f_empresa_atual(), codigo}, rs);
    return rs.texto(0);
}

// The lookup is not restricted to the current company. nome is filled from the second column even
// when the call fails, and the code is bound as a double.
bool f_nome_cliente(qint64 codigo, QString& nome, QString* erro) {
    RecordSet rs;
    const QString e = f_consulta_direta(
        QStringLiteral(
            "select tb_cliente_ativo, tb_cliente_nome from tb_cliente where tb_cliente_codigo = ?"),
        {static_cast<double>(codigo)}, rs);
    if (erro) *erro = e;
    nome = rs.texto(1);
    return e.isEmpty() && !rs.eof();
}

// One transaction covers the account row and its group rows, and nothing is confirmed before the
// last step. When the code already belongs to another company, the function returns an empty
// string with *de_outra set and writes nothing. Callers must check that flag, because an empty
// return alone does not mean the account was saved. *nova and *no_grupo are set only after a
// successful confirm.
QString grava_conta(const DadosConta& c, const QString& grupo, bool* nova, bool* no_grupo, bool* de_outra) {
    if (nova) *nova = false;
    if (no_grupo) *no_grupo = false;
    if (de_outra) *de_outra = false;
    Transacao t;
    if (!t.ativa()) return t.erro();
    RecordSet rs;
    // This lookup deliberately ignores the company, because codes are unique across companies.
    QString e = f_consulta_direta(QStringLiteral("select tb01_codigo from tb03_conta where tb03_codigo = ?"),
                                  {c.codigo}, rs);
    if (!e.isEmpty()) return e;
    const bool existe = !rs.eof();
    // O código é único entre as empresas: gravar por cima apagaria a conta da outra empresa.
    if (existe && static_cast<int>(rs.numero(0)) != f_empresa_atual()) {
        if (de_outra) *de_outra = true;
        return {};
    }
    // The order here must match the first twenty placeholders of both the insert and the update.
    // Each statement appends its own trailing parameters.
    const QVariantList dados{
        f_sem_aspas(c.nome),
        f_sem_aspas(c.nome_completo),
        c.credito_debito,
        data_ou_nulo(c.data_vencimento),
        data_ou_nulo(c.inicio_vigencia),
        data_ou_nulo(c.fim_vigencia),
        c.vencimento.isNull() ? QStringLiteral("") : c.vencimento,
        static_cast<double>(c.valor_fixo),
        static_cast<double>(c.valor_custo),
        c.gera_automatico,
        c.gera_pendente,
        static_cast<double>(c.cliente),
        numero_ou_nulo(c.tipo_contrato),
        c.tipo_conta,
        static_cast<double>(c.comissao_conta),
        numero_ou_nulo(c.valor_venda.isNull() ? QVariant() : c.valor_venda.toDouble()),
        numero_ou_nulo(c.comissao_valor.isNull() ? QVariant() : c.comissao_valor.toDouble()),
        c.ativo,
        numero_ou_nulo(c.tipo_pagamento),
        c.conta_cobranca > 0 ? QVariant(c.conta_cobranca) : QVariant(QMetaType::fromType<int>())};
    // A null session user is stored as an empty string.
    const QString usuario = sessao().usuario.isNull() ? QStringLiteral("") : sessao().usuario;
    RecordSet nada;
    // A new row gets a creation date and user, a null change date and an empty change user. An
    // update only stamps the change date and user.
    if (!existe) {
        e = f_consulta_direta(
            QStringLiteral(
                "insert into tb03_conta (tb03_nome, tb03_nome_completo, tb03_credito_debito, "
                "tb03_data_vencimento, tb03_inicio_vigencia, tb03_fim_vigencia, tb03_vencimento, "
                "tb03_valor_fixo, tb03_valor_custo, tb03_gera_automatico, tb03_gera_pendente, "
                "tb03_cliente, tb03_tipo_contrato, tb03_tipo_conta, tb03_comissao_conta, "
                "tb03_valor_venda, tb03_comissao_valor, tb03_ativo, tb03_tipo_pagamento, "
                "tb03_conta_cobranca, tb01_codigo, tb03_codigo, tb03_data_cad, tb03_usuario, "
                "tb03_data_alt, tb03_usuario_alt) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, null, '')"),
            dados + QVariantList{f_empresa_atual(), c.codigo, f_agora(), usuario}, nada);
    } else {
        e = f_consulta_direta(
            QStringLiteral(
                "update tb03_conta set tb03_nome = ?, tb03_nome_completo = ?, "
                "tb03_credito_debito = ?, tb03_data_vencimento = ?, tb03_inicio_vigencia = ?, "
                "tb03_fim_vigencia = ?, tb03_vencimento = ?, tb03_valor_fixo = ?, "
                "tb03_valor_custo = ?, tb03_gera_automatico = ?, tb03_gera_pendente = ?, "
                "tb03_cliente = ?, tb03_tipo_contrato = ?, tb03_tipo_conta = ?, "
                "tb03_comissao_conta = ?, tb03_valor_venda = ?, tb03_comissao_valor = ?, "
                "tb03_ativo = ?, tb03_tipo_pagamento = ?, tb03_conta_cobranca = ?, tb03_data_alt = ?, "
                "tb03_usuario_alt = ? where tb01_codigo = ? and tb03_codigo = ?"),
            dados + QVariantList{f_agora(), usuario, f_empresa_atual(), c.codigo}, nada);
    }
    if (!e.isEmpty()) return e;
    // A conta fica só no grupo escolhido; sem grupo, em nenhum.
    const QString g = grupo.isNull() ? QStringLiteral("") : grupo;
    const bool sem_grupo = g.trimmed().isEmpty();
    // When a group is given, this removes the account's rows for every other group. When no group
    // is given, it removes all of them. For example, with rows "A" and "B" and g = "A", only "B"
    // is deleted. Group names that are NULL compare as empty strings.
    e = f_consulta_direta(
        QStringLiteral("delete from tb04_gconta where tb01_codigo = ? and tb03_codigo = ? and "
                       "(coalesce(tb04_nome, '') <> ? or ? = 1)"),
        {f_empresa_atual(), c.codigo, g, sem_grupo ? 1 : 0}, nada);
    if (!e.isEmpty()) return e;
    // With no group there is nothing to insert, so the transaction is confirmed here and *no_grupo
    // stays false.
    if (sem_grupo) {
        if (!t.confirma()) return t.erro();
        if (nova) *nova = !existe;
        return {};
    }
    e = f_consulta_direta(
        QStringLiteral("select 1 from tb04_gconta where tb01_codigo = ? and coalesce(tb04_nome, '') = ? and "
                       "tb03_codigo = ?"),
        {f_empresa_atual(), g, c.codigo}, rs);
    if (!e.isEmpty()) return e;
    // *no_grupo becomes true only when a new membership row is actually inserted, not when the
    // account was already in this group.
    const bool incluir = rs.eof();
    if (incluir) {
        e = f_consulta_direta(
            QStringLiteral("insert into tb04_gconta (tb01_codigo, tb04_nome, tb03_codigo) values (?, ?, ?)"),
            {f_empresa_atual(), g, c.codigo}, nada);
        if (!e.isEmpty()) return e;
    }
    if (!t.confirma()) return t.erro();
    if (nova) *nova = !existe;
    if (no_grupo) *no_grupo = incluir;
    return {};
}

// Only the account row is deleted, with no transaction. Installments and group rows are not
// touched here.
QString exclui_conta(int codigo) {
    RecordSet nada;
    return f_consulta_direta(
        QStringLiteral("delete from tb03_conta where tb01_codigo = ? and tb03_codigo = ?"),
        {f_empresa_atual(), codigo}, nada);
}

// The checks run in a fixed order, and the first failure wins. The function returns the message
// and stores the name of the offending widget in *campo. "Suporte" counts as a client type. A
// client code of "0" counts as no client. For example, a "Pagamento" account with an empty value
// stops at the total-payment check.
QString f_critica_conta(const CamposConta& c, QString* campo) {
    auto falha = [&](const QString& msg, const char* nome) {
        if (campo) *campo = QString::fromLatin1(nome);
        return msg;
    };
    // Both "Cliente" and "Suporte" go through the client rules below.
    const bool cliente = c.tipo_conta == QLatin1String("Cliente") || c.tipo_conta == QLatin1String("Suporte");
    const bool pagamento = c.tipo_conta == QLatin1String("Pagamento");
    const bool tem_cliente = !c.cliente.trimmed().isEmpty() && c.cliente.trimmed() != QLatin1String("0");
    if (c.nome.trimmed().isEmpty())
        return falha(QStringLiteral("Informe o Mnemônico da Conta"), "txt_tb03_nome");
    if (c.vencimento.trimmed().isEmpty())
        return falha(QStringLiteral("Informe o tipo do vencimento"), "cbo_tb03_vencimento");
    if (cliente && !tem_cliente)
        return falha(
            QStringLiteral("Para tipo de conta Cliente , selecione o Cliente no Campo 'Cód. da Empresa'"),
            "cmd_consulta");
    if (cliente && c.valor_fixo.trimmed().isEmpty())
        return falha(QStringLiteral("Para tipo de conta Cliente, informe o Valor"), "txt_tb03_valor_fixo");
    if (pagamento && c.valor_fixo.trimmed().isEmpty())
        return falha(QStringLiteral("Por favor, informe o valor total do pagamento"), "txt_tb03_valor_fixo");
    // Accounts that are neither client nor payment must not carry a payment type or a contract
    // type.
    if (!cliente && !pagamento) {
        if (!c.tipo_pagamento.isEmpty())
            return falha(QStringLiteral(" Informe o código do cliente para esse tipo de pagamento !"),
                         "cmd_consulta");
        if (!c.tipo_contrato.isEmpty())
            return falha(QStringLiteral(" Informe o código do cliente para esse tipo de contrato !"),
                         "cmd_consulta");
    }
    if (cliente) {
        if (c.tipo_contrato.isEmpty())
            return falha(QStringLiteral(" A conta de cliente deve ter um tipo de contrato !"),
                         "cbo_tb03_tipo_contrato");
        if (c.tipo_pagamento.isEmpty())
            return falha(QStringLiteral(" Por favor, informe o tipo de pagamento!"),
                         "cbo_tb03_tipo_pagamento");
        if (c.gera_automatico != QLatin1String("sim"))
            return falha(QStringLiteral(" Toda conta de cliente deve ter geração automática !"),
                         "cbo_tb03_gera_automatico");
    }
    // This one contract description requires the "sup-" name prefix and forbids a vendor, a
    // commission and a sale value.
    if (descricao_lista(c.tipo_contrato) == QLatin1String("Suporte Torvik")) {
        if (!c.nome.startsWith(QLatin1String("sup-")))
            return falha(
                QStringLiteral("Atenção! Para contrato de suporte o Mnemonico deve iniciar com sup-"),
                "txt_tb03_nome");
        if (!c.vendedor.trimmed().isEmpty() && c.vendedor.trimmed() != QLatin1String("0"))
            return falha(QStringLiteral("Atenção! Para contrato de suporte não informe o Vendedor"),
                         "txt_comissao_cliente");
        if (!c.comissao.trimmed().isEmpty())
            return falha(QStringLiteral("Atenção! Para contrato de suporte não informe o valor da comissão"),
                         "txt_tb03_valor_comissao");
        if (!c.valor_venda.trimmed().isEmpty())
            return falha(QStringLiteral("Atenção! Para contrato de suporte não informe o valor de venda"),
                         "txt_tb03_valor_venda");
    }
    // The contract code is the part before the first dash. For example, "2-Venda" gives "2", and
    // that code requires the "ven-" name prefix.
    if (c.tipo_contrato.section('-', 0, 0).trimmed() == QLatin1String("2") &&
        !c.nome.startsWith(QLatin1String("ven-")))
        return falha(QStringLiteral("Atenção! Para contrato de venda o Mnemonico deve iniciar com ven-"),
                     "txt_tb03_nome");
    if (c.data_vencimento.trimmed().isEmpty())
        return falha(
            QStringLiteral("Atenção! Todas as contas devem ter um vencimento, informe a 'Primeira Data'"),
            "txt_tb03_data_vencimento");
    // On success *campo is cleared, so it never points to a field from an earlier failure.
    if (campo) campo->clear();
    return {};
}

// ---------------------------------------------------------------------------------------------
QString le_parcelas(int conta, QVector<Parcela>& parcelas, bool ativas) {
    // The list is cleared first, so on a query error the caller gets an empty list.
    parcelas.clear();
    RecordSet rs;
    QString sql =
        QStringLiteral("select tb05_seq_parcela, tb05_data_vencimento, tb05_valor, tb05_valor_venda, "
                       "tb05_valor_comissao, tb05_ativo from tb05_tabela_pagto where tb01_codigo = ? and "
                       "tb03_codigo = ?");
    // Active installments (tb05_ativo = '1') are ordered by sequence and then due date. Without
    // the filter, rows are ordered by sequence only.
    if (ativas)
        sql += QStringLiteral(" and tb05_ativo = '1' order by tb05_seq_parcela, tb05_data_vencimento");
    else
        sql += QStringLiteral(" order by tb05_seq_parcela");
    const QString e = f_consulta_direta(sql, {f_empresa_atual(), conta}, rs);
    if (!e.isEmpty()) return e;
    for (; !rs.eof(); rs.move_next()) {
        Parcela p;
        p.sequencia = static_cast<int>(rs.numero(0));
        p.vencimento = f_data_banco(rs.valor(1));
        p.valor = std::llround(rs.numero(2));
        // venda stays null when the column is null, so it is not read as zero.
        if (!rs.nulo(3)) p.venda = static_cast<qint64>(std::llround(rs.numero(3)));
        p.comissao = std::llround(rs.numero(4));
        p.ativo = rs.texto(5);
        parcelas.append(p);
    }
    return {};
}

// Makes the stored installments match the list inside one transaction. Stored sequences missing
// from the list are deleted, existing ones are updated, and the rest are inserted. For example,
// stored 1, 2, 3 and a list of 2, 3, 4 give: delete 1, update 2 and 3, insert 4. When a stored
// sequence appears twice in the list, both updates run and the later one wins.
QString grava_parcelas(int conta, const QVector<Parcela>& parcelas) {
    Transacao t;
    if (!t.ativa()) return t.erro();
    QVector<Parcela> gravadas;
    QString e = le_parcelas(conta, gravadas);
    if (!e.isEmpty()) return e;
    QSet<int> novas, velhas;
    for (const Parcela& p : parcelas)
        novas.insert(p.sequencia);
    RecordSet nada;
    // Sequences are collected into velhas before any update, so the second loop can tell updates
    // from inserts.
    for (const Parcela& g : gravadas) {
        velhas.insert(g.sequencia);
        if (novas.contains(g.sequencia)) continue;
        e = f_consulta_direta(
            QStringLiteral("delete from tb05_tabela_pagto where tb01_codigo = ? and tb03_codigo = ? and "
                           "tb05_seq_parcela = ?"),
            {f_empresa_atual(), conta, g.sequencia}, nada);
        if (!e.isEmpty()) return e;
    }
    for (const Parcela& p : parcelas) {
        // The key fields come last, so the same list fits both the update's where clause and the
        // insert's trailing columns. A null venda is written as 0, so after a reload it reads back
        // as 0, not as null.
        const QVariantList valores{data_ou_nulo(p.vencimento),
                                   static_cast<double>(p.valor),
                                   p.venda.isNull() ? 0.0 : p.venda.toDouble(),
                                   static_cast<double>(p.comissao),
                                   p.ativo,
                                   f_empresa_atual(),
                                   conta,
                                   p.sequencia};
        if (velhas.contains(p.sequencia))
            e = f_consulta_direta(
                QStringLiteral("update tb05_tabela_pagto set tb05_data_vencimento = ?, tb05_valor = ?, "
                               "tb05_valor_venda = ?, tb05_valor_comissao = ?, tb05_ativo = ? where "
                               "tb01_codigo = ? and tb03_codigo = ? and tb05_seq_parcela = ?"),
                valores, nada);
        else
            e = f_consulta_direta(
                QStringLiteral("insert into tb05_tabela_pagto (tb05_data_vencimento, tb05_valor, "
                               "tb05_valor_venda, tb05_valor_comissao, tb05_ativo, tb01_codigo, "
                               "tb03_codigo, tb05_seq_parcela) values (?, ?, ?, ?, ?, ?, ?, ?)"),
                valores, nada);
        if (!e.isEmpty()) return e;
    }
    return t.confirma() ? QString() : t.erro();
}

// Every installment of the account in the current company is removed.
QString exclui_parcelas(int conta) {
    RecordSet nada;
    return f_consulta_direta(
        QStringLiteral("delete from tb05_tabela_pagto where tb01_codigo = ? and tb03_codigo = ?"),
        {f_empresa_atual(), conta}, nada);
}

// Returns one "sequence|due date|value|active|" string per active installment, with the value
// printed as the stored integer. A blank account shows a message box and returns an empty list.
// Read errors are ignored, and non-numeric text is converted by toInt to 0.
QStringList sg_tb05(const QString& conta) {
    if (conta.trimmed().isEmpty()) {
        msg_caixa(QStringLiteral(" Atenção!!! erro!! informe o número da conta -> 'sub sg_tb05(sconta)' "));
        return {};
    }
    QVector<Parcela> parcelas;
    le_parcelas(conta.trimmed().toInt(), parcelas, true);
    QStringList l;
    for (const Parcela& p : parcelas)
        l << QString::number(p.sequencia) + "|" + f_formata_data(p.vencimento) + "|" +
                 QString::number(p.valor) + "|" + p.ativo + "|";
    return l;
}

// Each amount is split evenly with rounding, and the last installment absorbs the difference. For
// example, a total of 10000 over 3 gives 3333, 3333 and 3334, while 200 over 3 gives 67, 67 and
// 66. Each due date is computed from primeira plus its own offset, not from the previous
// installment. The commission is computed once from venda and spread by f_comissao_parcela.
QVector<LinhaParcela> f_gera_parcelas(const QDate& primeira, const QVector<int>& dias, qint64 total,
                                      qint64 venda) {
    QVector<LinhaParcela> r;
    const int k = dias.size();
    // An empty offset list returns early. This avoids dividing by zero and calling last() on an
    // empty vector.
    if (k == 0) return r;
    const qint64 parte_total = std::llround(static_cast<double>(total) / k);
    const qint64 parte_venda = std::llround(static_cast<double>(venda) / k);
    const qint64 comissao = f_comissao_centavos(venda);
    for (int i = 1; i <= k; ++i) {
        LinhaParcela l;
        l.sequencia = i;
        l.vencimento = f_formata_data(f_calcula_vencimento(primeira, dias[i - 1], RegraVencimento::Somar));
        l.valor = parte_total;
        l.venda = parte_venda;
        l.comissao = f_comissao_parcela(comissao, k, i);
        r.append(l);
    }
    // A última parcela acerta a soma.
    r.last().valor += total - parte_total * k;
    r.last().venda += venda - parte_venda * k;
    return r;
}

// ---------------------------------------------------------------------------------------------
QString grava_arquivo_velmora(const DadosConta& conta, QString* erro) {
    const QString interrompe = QStringLiteral("Não é possível continuar, o processo será interrompido!");
    auto falha = [&](const QString& motivo, const QString& e) {
        if (erro) *erro = interrompe + "\r\n" + motivo + "\r\nErro: " + f_campo(e, 2) + " - " + f_campo(e, 3);
        return QString();
    };
    const QString pasta = sessao().pasta_programa + QStringLiteral("Enviar_para_velmora/");
    QString e = f_cria_pasta(pasta);
    if (!e.isEmpty())
        return falha(
            QStringLiteral("Motivo: Não foi possível criar a pasta com o nome 'Enviar_para_velmora'"), e);
    const QDateTime agora = f_agora();
    // The name is SQL_yyyyMMdd_hhmmss.txt, so two exports in the same second get the same name.
    const QString caminho = pasta + "SQL_" + agora.toString(QStringLiteral("yyyyMMdd")) + "_" +
                            agora.toString(QStringLiteral("hhmmss")) + ".txt";
    RecordSet rs;
    // The error of this client query is not checked.
    f_consulta_direta(
        QStringLiteral("select tb_cliente_nome, tb_cliente_endereco, tb_cliente_cep, tb_cliente_bairro, "
                       "tb_cliente_municipio, tb_cliente_estado, tb_cliente_cnpj, tb_cliente_inscricao from "
                       "tb_cliente where tb_cliente_codigo = ?"),
        {static_cast<double>(conta.cliente)}, rs);
    // The thirteen values match the thirteen columns of the insert. The code goes in unquoted,
    // then the eight client fields quoted, then an empty logo, valor_fixo formatted as the normal
    // value, and two empty fields.
    const QString codigo = QString::number(conta.cliente);
    QStringList valores{codigo};
    for (int i = 0; i < 8; ++i)
        valores << literal(rs.texto(i));
    valores << literal(QString()) << literal(f_formata_valor(static_cast<double>(conta.valor_fixo)))
            << literal(QString()) << literal(QString());
    const int n = 31;
    e = f_abre_arquivo(QStringLiteral("Output"), caminho, n);
    if (!e.isEmpty())
        return falha("Motivo: Não foi possível abrir o aquivo com endereço e nome: " + caminho, e);
    // The delete comes before the insert, so running the file again replaces the client's row
    // instead of adding a second one.
    grava_linha(n, "delete from tb_empresa " + QStringLiteral(" where tb_empresa_codigo = ") + codigo + " ");
    grava_linha(
        n, QStringLiteral("insert into tb_empresa (tb_empresa_codigo, tb_empresa_nome, tb_empresa_endereco, "
                          "tb_empresa_cep, tb_empresa_bairro, tb_empresa_municipio, tb_empresa_estado, "
                          "tb_empresa_cnpj, tb_empresa_inscricao, tb_empresa_logo, tb_empresa_valor_normal, "
                          "tb_empresa_valor_combinado, tb_empresa_prazo_combinado) values (") +
               valores.join(QStringLiteral(", ")) + ")");
    // This marker line closes the file after the statements. The results of grava_linha are not
    // checked.
    grava_linha(n, QStringLiteral("*FIM*"));
    fecha_arquivo(n);
    if (erro) erro->clear();
    return caminho;
}

QString le_contas_da_lista(const QString& grupo, bool ativas_com_valor, QVector<ItemConta>& contas) {
    contas.clear();
    QString sql =
        QStringLiteral("select a.tb03_nome, a.tb03_codigo from tb03_conta a where a.tb01_codigo = ?");
    QVariantList valores{f_empresa_atual()};
    if (ativas_com_valor) sql += QStringLiteral(" and a.tb03_ativo = '1' and a.tb03_valor_fixo > 0");
    sql += QStringLiteral(" and exists (select 1 from tb04_gconta b where b.tb01_codigo = a.tb01_codigo and "
                          "b.tb03_codigo = a.tb03_codigo");
    if (!grupo.isEmpty() && grupo != QLatin1String("Todos")) {
        sql += QStringLiteral(" and b.tb04_nome = ?");
        valores << grupo;
    }
    // The closing parenthesis here ends the exists subquery opened above.
    sql += ativas_com_valor ? QStringLiteral(") order by a.tb03_nome, a.tb03_codigo")
                            : QStringLiteral(") order by a.tb03_codigo");
    RecordSet rs;
    const QString e = f_consulta_direta(sql, valores, rs);
    if (!e.isEmpty()) return e;
    for (; !rs.eof(); rs.move_next())
        contas.append({rs.texto(0), static_cast<int>(rs.numero(1))});
    return {};
}

// Because of the join with tb04_gconta, an account with no group row is not found. When there are
// several matches, the first row supplies the code and the group.
bool f_conta_do_mnemonico(const QString& nome, int* codigo, QString* grupo) {
    RecordSet rs;
    f_consulta_direta(
        QStringLiteral("select a.tb03_codigo, b.tb04_nome from tb03_conta a, tb04_gconta b where "
                       "a.tb03_codigo = b.tb03_codigo and b.tb01_codigo = ? and a.tb01_codigo = ? and "
                       "a.tb03_nome = ?"),
        {f_empresa_atual(), f_empresa_atual(), nome}, rs);
    if (rs.eof()) return false;
    if (codigo) *codigo = static_cast<int>(rs.numero(0));
    if (grupo) *grupo = rs.texto(1);
    return true;
}

// The client and the stored account are checked first. The export, however, is built from the
// passed conta, not from the copy read back. The file stays on disk even when the launch step
// fails.
QString envia_velmora(const DadosConta& conta) {
    if (conta.cliente == 0) return QStringLiteral("Esse conta não possui número de cliente !!");
    DadosConta gravada;
    if (conta.codigo <= 0 || !f_le_conta(conta.codigo, gravada))
        return QStringLiteral("Esse conta não está cadastrada !!");
    QString erro;
    const QString arquivo = grava_arquivo_velmora(conta, &erro);
    if (arquivo.isEmpty()) return erro;
    QString logo =
        sessao().pasta_programa + "logo/tvk_logo_empresa_" + QString::number(conta.cliente) + ".gif";
    // The logo path is kept only when f_existe_arquivo returns non-empty for it. Otherwise an
    // empty logo is passed to the installer.
    if (f_existe_arquivo(logo).isEmpty()) logo.clear();
    QString produto = f_configuracao(QStringLiteral("velmora/produto"));
    if (produto.isEmpty()) produto = QStringLiteral("QUANTARA");
    const QString instalador = sessao().pasta_programa + QStringLiteral("Instalador.exe");
    // The installer gets one argument, "product|file|logo". An empty string is returned only when
    // the installer check is non-empty and inicia returns a non-zero value. Any other outcome
    // falls through to the message naming the installer.
    if (!f_existe_arquivo(instalador).isEmpty() &&
        lancador().inicia(instalador, {produto + "|" + arquivo + "|" + logo}) != 0)
        return {};
    return "Motivo: Não encontrada a rotina Enviar arquivos do Quantara para Velmora\r\nErro: 53 - Arquivo "
           "não "
           "encontrado: " +
           instalador;
}
