#include "collection/boleto_mensagem.h"

#include "collection/titulo_cobranca.h"

#include "base/globais.h"
#include "db/executa_sql.h"
#include "db/rotinas_sql.h"
#include "base/rotinas_texto.h"

const char* const CABECALHO_MENSAGEM = "Mensagem da velmora ao Cliente:";
const char* const LINHA_DEMONSTRATIVO = "Demonstrativo de lançamentos pendentes: ";
const char* const LINHA_DATA_VALOR = "       Data                             Valor";
const char* const LINHA_DATA_VALOR_MSG = "           Data                       Valor";

namespace {
const QString COLUNAS = QStringLiteral(
    "select tb03_codigo, tb09_data_inicio, tb09_data_fim, tb09_multa_valor, tb09_1boleto, tb09_2boleto, "
    "tb09_3boleto, tb09_1cliente, tb09_2cliente, tb09_3cliente, tb09_4cliente, tb09_5cliente, "
    "tb09_6cliente from tb09_boletomsg where tb01_codigo = ? and tb03_codigo = ? ");

MensagemBoleto le(const RecordSet& rs) {
    MensagemBoleto m;
    if (rs.eof()) return m;
    m.existe = true;
    m.conta = int(rs.numero(0));
    m.inicio = f_data_banco(rs.valor(1));
    m.fim = f_data_banco(rs.valor(2));
    m.valor = qRound64(rs.numero(3));
    for (int i = 0; i < 3; ++i)
        m.boleto[i] = rs.texto(4 + i);
    for (int i = 0; i < 6; ++i)
        m.cliente[i] = rs.texto(7 + i);
    return m;
}

MensagemBoleto consulta(const QString& resto, const QVariantList& valores) {
    return le(executa_sql(COLUNAS + resto, QStringLiteral("mensagem_boleto"), valores));
}
} // namespace

MensagemBoleto f_mensagem_conta(int conta) {
    return consulta(QStringLiteral("order by tb09_data_inicio desc, tb09_data_fim desc"),
                    {sessao().empresa.toInt(), conta});
}

MensagemBoleto f_mensagem_periodo(int conta, const QDate& inicio, const QDate& fim) {
    return consulta(QStringLiteral("and tb09_data_inicio = ? and tb09_data_fim = ?"),
                    {sessao().empresa.toInt(), conta, inicio, fim});
}

MensagemBoleto f_mensagem_mesmo_inicio(int conta, const QDate& inicio, const QDate& fim) {
    return consulta(QStringLiteral("and tb09_data_inicio = ? and tb09_data_fim <> ?"),
                    {sessao().empresa.toInt(), conta, inicio, fim});
}

QString grava_mensagem(const MensagemBoleto& m) {
    QVariantList linhas{m.valor};
    for (const QString& l : m.boleto)
        linhas << l;
    for (const QString& l : m.cliente)
        linhas << l;
    const QVariantList chave{sessao().empresa.toInt(), m.conta, m.inicio, m.fim};
    RecordSet rs;
    QString r;
    if (f_mensagem_periodo(m.conta, m.inicio, m.fim).existe)
        r = f_consulta_direta(
            QStringLiteral("update tb09_boletomsg set tb09_multa_valor = ?, tb09_1boleto = ?, "
                           "tb09_2boleto = ?, tb09_3boleto = ?, tb09_1cliente = ?, "
                           "tb09_2cliente = ?, tb09_3cliente = ?, tb09_4cliente = ?, "
                           "tb09_5cliente = ?, tb09_6cliente = ? where tb01_codigo = ? and "
                           "tb03_codigo = ? and tb09_data_inicio = ? and tb09_data_fim = ?"),
            linhas + chave, rs);
    else
        r = f_consulta_direta(
            QStringLiteral("insert into tb09_boletomsg (tb01_codigo, tb03_codigo, "
                           "tb09_data_inicio, tb09_data_fim, tb09_multa_valor, tb09_1boleto, "
                           "tb09_2boleto, tb09_3boleto, tb09_1cliente, tb09_2cliente, "
                           "tb09_3cliente, tb09_4cliente, tb09_5cliente, tb09_6cliente) "
                           "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            chave + linhas, rs);
    return r;
}

QString exclui_mensagem(int conta, const QDate& inicio, const QDate& fim) {
    RecordSet rs;
    return f_consulta_direta(
        QStringLiteral("delete from tb09_boletomsg where tb01_codigo = ? and tb03_codigo = ? "
                       "and tb09_data_inicio = ? and tb09_data_fim = ?"),
        {sessao().empresa.toInt(), conta, inicio, fim}, rs);
}

MensagemBoleto f_mensagem_do_boleto(int conta, const QDate& v, bool* cobre) {
    *cobre = false;
    MensagemBoleto m = f_mensagem_conta(conta);
    if (m.existe) {
        *cobre = m.inicio <= v && m.fim >= v;
        return m;
    }
    return f_mensagem_conta(0);
}

qint64 f_multa(qint64 valor, int dias_atraso) {
    if (dias_atraso <= 30) return 0;
    const qint64 pontos = 2 + dias_atraso / 30; // por cento
    return (valor * pontos + 50) / 100;
}

Pendencias sg_pendencias(int conta, const QDate& hoje, bool nao_listar, bool da_solicitacao) {
    Pendencias p;
    if (nao_listar) return p;
    const RecordSet rs = executa_sql(
        QStringLiteral("select tb06_data_vencimento, tb06_sequencia, tb06_pago_cliente, tb06_valor from "
                       "tb06_lancamento e where e.tb01_codigo = ? and e.tb03_codigo = ? and "
                       "e.tb06_data_vencimento < ? and e.tb06_data_vencimento > ? and e.tb06_ativo = '1' and "
                       "exists (select 1 from tb08_boleto b where b.tb01_codigo = e.tb01_codigo and "
                       "b.tb03_codigo = e.tb03_codigo and b.tb06_data_vencimento = e.tb06_data_vencimento "
                       "and coalesce(b.tb08_usuario, '') <> '*') order by tb06_data_vencimento, "
                       "tb06_sequencia"),
        QStringLiteral("sg_pendencias"), {sessao().empresa.toInt(), conta, hoje, hoje.addDays(-120)});
    for (RecordSet r = rs; !r.eof(); r.move_next()) {
        Pendencia e;
        e.vencimento = f_data_banco(r.valor(0));
        e.sequencia = int(r.numero(1));
        e.valor = qRound64(r.numero(3));
        if (!r.texto(2).trimmed().isEmpty()) {
            if (e.vencimento > hoje.addDays(-30))
                p.agradecimento = QStringLiteral("Obrigado pelo pagamento anterior; vencimento ") +
                                  f_formata_data(e.vencimento) + QStringLiteral(" no valor de R$ ") +
                                  f_formata_valor(double(e.valor));
            continue;
        }
        if (da_solicitacao) continue;
        const int dias = int(e.vencimento.daysTo(hoje));
        e.atrasada = dias > 30;
        e.multa = f_multa(e.valor, dias);
        e.total = e.valor + e.multa;
        p.lista << e;
    }
    return p;
}

qint64 f_total_pendencias(const Pendencias& p) {
    qint64 t = 0;
    for (const Pendencia& e : p.lista)
        t += e.total;
    return t;
}

void instrucoes_padrao(const QString& banco, QString linhas[3]) {
    // Os dois bancos registram a mesma multa e os mesmos juros (remessa): o padrão os anuncia.
    Q_UNUSED(banco);
    instrucoes_cobranca_gerais(linhas);
}
