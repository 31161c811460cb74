#include "ledger/lancamento_dados.h"

#include "base/globais.h"
#include "base/relogio.h"
#include "db/conexao.h"
#include "db/executa_sql.h"
#include "db/rotinas_sql.h"
#include "base/rotinas_texto.h"

#include <cmath>

namespace {
QVariant centavos(const RecordSet& rs, const QString& coluna) {
    if (rs.nulo(coluna)) return {};
    return static_cast<qint64>(std::llround(rs.numero(coluna)));
}

QVariant numero(const QVariant& v, bool nulo_quando_vazio) {
    if (v.isNull() || v.toString().isEmpty())
        return nulo_quando_vazio ? QVariant(QMetaType::fromType<double>()) : QVariant(0.0);
    return v.toDouble();
}

QVariant data_hora_ou_nulo(bool marcado, const QDateTime& r) {
    return marcado ? QVariant(r) : QVariant(QMetaType::fromType<QDateTime>());
}

const QString NAO_ASTERISCO = QStringLiteral("coalesce(tb08_usuario, '') <> '*'");
} // namespace

bool f_le_lancamento(const QDate& vencimento, int sequencia, int conta, DadosLancamento& l, QString* erro) {
    RecordSet rs;
    const QString e = f_consulta_direta(
        QStringLiteral(
            "select tb06_cliente, tb06_comentario, tb06_credito_debito, tb06_valor, tb06_pendente, "
            "tb06_ativo, tb06_valor_venda, tb06_valor_comissao, tb06_pago_cliente, tb06_pago_vendedor, "
            "tb06_data_cad, tb06_usuario, tb06_data_alt, tb06_usuario_alt, tb06_ped_boleto, tb06_ped_nf, "
            "tb06_ped_pagamento, tb06_ate_boleto, tb06_ate_nf, tb06_ate_pagamento from tb06_lancamento "
            "where tb01_codigo = ? and tb06_data_vencimento = ? and tb06_sequencia = ? and tb03_codigo = ?"),
        {f_empresa_atual(), vencimento, sequencia, conta}, rs);
    if (erro) *erro = e;
    if (!e.isEmpty() || rs.eof()) return false;
    l = DadosLancamento();
    l.vencimento = vencimento;
    l.sequencia = sequencia;
    l.conta = conta;
    l.cliente =
        rs.nulo("tb06_cliente") ? QString() : QString::number(std::llround(rs.numero("tb06_cliente")));
    l.comentario = rs.texto("tb06_comentario");
    l.credito_debito = rs.texto("tb06_credito_debito");
    l.valor = centavos(rs, QStringLiteral("tb06_valor"));
    l.pendente = rs.texto("tb06_pendente");
    l.ativo = rs.texto("tb06_ativo");
    l.valor_venda = centavos(rs, QStringLiteral("tb06_valor_venda"));
    l.valor_comissao = centavos(rs, QStringLiteral("tb06_valor_comissao"));
    l.pago_cliente = rs.texto("tb06_pago_cliente");
    l.pago_vendedor = rs.texto("tb06_pago_vendedor");
    l.data_cad = rs.data("tb06_data_cad");
    l.usuario = rs.texto("tb06_usuario");
    l.data_alt = rs.data("tb06_data_alt");
    l.usuario_alt = rs.texto("tb06_usuario_alt");
    l.ped_boleto = rs.data("tb06_ped_boleto");
    l.ped_nf = rs.data("tb06_ped_nf");
    l.ped_pagamento = rs.data("tb06_ped_pagamento");
    l.ate_boleto = rs.data("tb06_ate_boleto");
    l.ate_nf = rs.data("tb06_ate_nf");
    l.ate_pagamento = rs.data("tb06_ate_pagamento");
    return true;
}

int f_nova_sequencia(const QDate& vencimento, QString* erro) {
    RecordSet rs;
    const QString e = f_consulta_direta(
        QStringLiteral("select max(tb06_sequencia) from tb06_lancamento where tb01_codigo = ? "
                       "and tb06_data_vencimento = ?"),
        {f_empresa_atual(), vencimento}, rs);
    if (erro) *erro = e;
    if (!e.isEmpty() || rs.eof() || rs.nulo(0)) return 0;
    return static_cast<int>(rs.numero(0)) + 1;
}

bool f_le_conta_lancamento(int conta, ContaLancamento& c, QString* erro) {
    RecordSet rs;
    const QString e = f_consulta_direta(
        QStringLiteral(
            "select tb03_nome, tb03_credito_debito, tb03_cliente, tb03_valor_fixo, tb03_valor_venda, "
            "tb03_comissao_valor, tb03_comissao_conta, tb03_nome_completo, tb03_tipo_conta from "
            "tb03_conta where tb01_codigo = ? and tb03_codigo = ?"),
        {f_empresa_atual(), conta}, rs);
    if (erro) *erro = e;
    if (!e.isEmpty() || rs.eof()) return false;
    c = ContaLancamento();
    c.nome = rs.texto("tb03_nome");
    c.credito_debito = rs.texto("tb03_credito_debito");
    c.cliente = std::llround(rs.numero("tb03_cliente"));
    c.valor_fixo = std::llround(rs.numero("tb03_valor_fixo"));
    c.valor_venda = centavos(rs, QStringLiteral("tb03_valor_venda"));
    c.comissao_valor = centavos(rs, QStringLiteral("tb03_comissao_valor"));
    c.comissao_conta = std::llround(rs.numero("tb03_comissao_conta"));
    c.nome_completo = rs.texto("tb03_nome_completo");
    c.tipo_conta = rs.texto("tb03_tipo_conta");
    return true;
}

bool f_nome_conta(int conta, QString& nome, QString* erro) {
    RecordSet rs;
    const QString e = f_consulta_direta(
        QStringLiteral("select tb03_nome,tb03_cliente  from tb03_conta where tb03_codigo=?"), {conta}, rs);
    if (erro) *erro = e;
    nome = rs.texto(0);
    return e.isEmpty() && !rs.eof();
}

bool f_lancamento_tem_boleto(const QDate& vencimento, int sequencia, int conta) {
    RecordSet rs;
    f_consulta_direta(
        "select 1 from tb08_boleto where tb01_codigo = ? and tb06_data_vencimento = ? and tb06_sequencia = ? "
        "and tb03_codigo = ? and " +
            NAO_ASTERISCO,
        {f_empresa_atual(), vencimento, sequencia, conta}, rs);
    return !rs.eof();
}

bool f_boleto_da_sequencia(const QDate& vencimento, int sequencia, int* conta, QString* cliente) {
    RecordSet rs;
    f_consulta_direta(
        QStringLiteral("select tb03_codigo, tb06_cliente from tb08_boleto where tb01_codigo = ? and "
                       "tb06_data_vencimento = ? and tb06_sequencia = ?"),
        {f_empresa_atual(), vencimento, sequencia}, rs);
    if (rs.eof()) return false;
    if (conta) *conta = static_cast<int>(rs.numero(0));
    if (cliente) *cliente = rs.nulo(1) ? QString() : QString::number(std::llround(rs.numero(1)));
    return true;
}

QString le_boletos_sem_lancamento(int conta, QStringList& linhas) {
    linhas.clear();
    RecordSet rs;
    const QString e =
        f_consulta_direta("select b.tb06_data_vencimento, b.tb06_sequencia, b.tb03_codigo, "
                          "b.tb08_nosso_numero_boleto from tb08_boleto b "
                          "where b.tb01_codigo = ? and b.tb03_codigo = ? and coalesce(b.tb08_usuario, "
                          "'') <> '*' and not exists "
                          "(select 1 from tb06_lancamento c where c.tb01_codigo = ? and "
                          "c.tb06_data_vencimento = b.tb06_data_vencimento "
                          "and c.tb06_sequencia = b.tb06_sequencia and c.tb03_codigo = b.tb03_codigo) "
                          "order by b.tb06_data_vencimento, b.tb06_sequencia",
                          {f_empresa_atual(), conta, f_empresa_atual()}, rs);
    if (!e.isEmpty()) return e;
    for (; !rs.eof(); rs.move_next()) {
        const QString linha = QStringLiteral("    ") + rs.data(0) + QString(7, ' ') + rs.texto(1) +
                              QString(7, ' ') + rs.texto(2) + QString(9, ' ') + rs.texto(3);
        if (!linhas.isEmpty() && linhas.last() == linha) continue;
        linhas << linha;
    }
    return {};
}

QString associa_boleto(int conta, const QString& nosso_numero, const QDate& vencimento, int sequencia) {
    Transacao t;
    if (!t.ativa()) return t.erro();
    RecordSet nada;
    QString e = f_consulta_direta(
        "update tb08_boleto set tb06_data_vencimento = ?, tb06_sequencia = ? where tb01_codigo = ? "
        "and tb03_codigo = ? and tb08_nosso_numero_boleto = ? and " +
            NAO_ASTERISCO,
        {vencimento, sequencia, f_empresa_atual(), conta, nosso_numero}, nada);
    if (!e.isEmpty()) return e;
    e = f_consulta_direta(
        QStringLiteral("update tb06_lancamento set tb06_ate_boleto = ? where tb01_codigo = ? and "
                       "tb06_data_vencimento = ? and tb06_sequencia = ? and tb03_codigo = ?"),
        {f_agora(), f_empresa_atual(), vencimento, sequencia, conta}, nada);
    if (!e.isEmpty()) return e;
    return t.confirma() ? QString() : t.erro();
}

QString grava_lancamento(const DadosLancamento& l, bool boleto, bool nf, bool pagamento) {
    Transacao t;
    if (!t.ativa()) return t.erro();
    const QDateTime agora = f_agora();
    // R: data e hora atuais, sem os milissegundos.
    const QDateTime r(agora.date(), QTime(agora.time().hour(), agora.time().minute(), agora.time().second()));
    const QString usuario = sessao().usuario.isNull() ? QStringLiteral("") : sessao().usuario;
    const QString cliente = f_sem_aspas(l.cliente).trimmed();
    const QVariant v_cliente =
        cliente.isEmpty() ? QVariant(QMetaType::fromType<double>()) : QVariant(cliente.toDouble());
    const QVariantList chave{f_empresa_atual(), l.vencimento, l.sequencia, l.conta};
    RecordSet rs, nada;
    QString e = f_consulta_direta(
        QStringLiteral("select 1 from tb06_lancamento where tb01_codigo = ? and "
                       "tb06_data_vencimento = ? and tb06_sequencia = ? and tb03_codigo = ?"),
        chave, rs);
    if (!e.isEmpty()) return e;
    const QVariantList dados{v_cliente,
                             f_sem_aspas(l.comentario),
                             l.credito_debito,
                             numero(l.valor, false),
                             numero(l.valor_venda, false),
                             numero(l.valor_comissao, true),
                             l.pago_cliente.left(17),
                             l.pago_vendedor.left(17),
                             l.pendente,
                             l.ativo,
                             data_hora_ou_nulo(boleto, r),
                             data_hora_ou_nulo(nf, r),
                             data_hora_ou_nulo(pagamento, r)};
    if (rs.eof()) {
        e = f_consulta_direta(
            QStringLiteral("insert into tb06_lancamento (tb06_cliente, tb06_comentario, tb06_credito_debito, "
                           "tb06_valor, tb06_valor_venda, tb06_valor_comissao, tb06_pago_cliente, "
                           "tb06_pago_vendedor, tb06_pendente, tb06_ativo, tb06_ped_boleto, tb06_ped_nf, "
                           "tb06_ped_pagamento, tb06_data_cad, tb06_usuario, tb06_data_alt, "
                           "tb06_usuario_alt, tb01_codigo, tb06_data_vencimento, tb06_sequencia, "
                           "tb03_codigo) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, null, '', ?, "
                           "?, ?, ?)"),
            dados + QVariantList{agora, usuario} + chave, nada);
        if (!e.isEmpty()) return e;
    } else {
        e = f_consulta_direta(
            QStringLiteral("update tb06_lancamento set tb06_cliente = ?, tb06_comentario = ?, "
                           "tb06_credito_debito = ?, tb06_valor = ?, tb06_valor_venda = ?, "
                           "tb06_valor_comissao = ?, tb06_pago_cliente = ?, tb06_pago_vendedor = ?, "
                           "tb06_pendente = ?, tb06_ativo = ?, tb06_ped_boleto = ?, tb06_ped_nf = ?, "
                           "tb06_ped_pagamento = ?, tb06_data_alt = ?, tb06_usuario_alt = ? where "
                           "tb01_codigo = ? and tb06_data_vencimento = ? and tb06_sequencia = ? and "
                           "tb03_codigo = ?"),
            dados + QVariantList{agora, usuario} + chave, nada);
        if (!e.isEmpty()) return e;
        // Pedido marcado de novo: o atendimento volta a ficar em aberto.
        QStringList abertos;
        if (boleto) abertos << QStringLiteral("tb06_ate_boleto = null");
        if (nf) abertos << QStringLiteral("tb06_ate_nf = null");
        if (pagamento) abertos << QStringLiteral("tb06_ate_pagamento = null");
        if (!abertos.isEmpty()) {
            e = f_consulta_direta(
                "update tb06_lancamento set " + abertos.join(QStringLiteral(", ")) +
                    " where tb01_codigo = ? and tb06_data_vencimento = ? and tb06_sequencia = ? and "
                    "tb03_codigo = ?",
                chave, nada);
            if (!e.isEmpty()) return e;
        }
    }
    return t.confirma() ? QString() : t.erro();
}

QString exclui_lancamento(const QDate& vencimento, int sequencia, int conta) {
    RecordSet nada;
    return f_consulta_direta(
        QStringLiteral("delete from tb06_lancamento where tb01_codigo = ? and tb06_data_vencimento = ? "
                       "and tb06_sequencia = ? and tb03_codigo = ?"),
        {f_empresa_atual(), vencimento, sequencia, conta}, nada);
}
