/*
 * Prepares and writes the remittance file of open boletos. carrega_remessa chooses a collection
 * account (or, in a base with none, the bank option read by f_cedente_remessa), reads the
 * company's open boletos, keeps those owned by that account and printed within the period, and
 * marks each to send or not with a reason. grava_remessa takes a write transaction reserving
 * tb08_boleto, in which grava_na_transacao marks rows, builds CNAB 240 or 400 content, saves the
 * sequence and writes the file before committing. registra_respostas_remessa records bank answers
 * 02 and 03 on the marked rows.
 */
#include "collection/remessa.h"

#include "collection/bancos.h"
#include "collection/boleto_codigo.h"
#include "collection/cnab240.h"
#include "collection/pix_brcode.h"
#include "collection/titulo_cobranca.h"

#include "base/globais.h"
#include "base/relogio.h"
#include "collection/retorno_cnab400.h"
#include "base/configuracao.h"
#include "db/executa_sql.h"
#include "base/arquivo_saida.h"
#include "db/conexao.h"
#include "db/execucao_rapida.h"
#include "db/parametros.h"
#include "db/datas.h"
#include "db/rotinas_sql.h"

#include <QFile>
#include <QHash>
#include <QSqlError>
#include <QSqlQuery>

namespace {
QString so_digitos(const QString& t) {
    QString r;
    for (QChar c : t)
        if (c.isDigit()) r += c;
    return r;
}

QString texto_erro(const QSqlError& e) {
    return e.nativeErrorCode() + " - " + e.text();
}

// UF de duas letras; um nome por extenso fica como está (o banco corta em duas posições).
QString uf(const QString& estado) {
    // The first two characters upper-cased: " sp" gives "SP", a full state name gives its first
    // two letters.
    return estado.trimmed().left(2).toUpper();
}

// ("Rua A", "10", "fundos") gives "Rua A, 10 fundos"; blank number and complement leave the street
// alone.
QString endereco(const QString& rua, const QString& numero, const QString& complemento) {
    QString r = rua.trimmed();
    if (!numero.trimmed().isEmpty()) r += ", " + numero.trimmed();
    if (!complemento.trimmed().isEmpty()) r += " " + complemento.trimmed();
    return r;
}

// Números impressos em mais de um boleto da empresa (base antiga): cada um com os boletos
// que o têm ("conta 10 seq. 3 venc. 10/03/2026"). O banco não aceita o mesmo número duas vezes.
QString boletos_repetidos(QHash<QString, QStringList>& repetidos) {
    // Keys are trimmed numbers, like t.nosso_numero in carrega_remessa, so the lookup there
    // matches. Boletos with user '*' and blank numbers are not counted; returns "" or the driver
    // error.
    QSqlQuery q(conexao());
    q.setForwardOnly(true);
    q.prepare("select a.tb08_nosso_numero_boleto, a.tb03_codigo, a.tb06_sequencia, a.tb06_data_vencimento "
              "from tb08_boleto a where a.tb01_codigo = ? and a.tb08_usuario <> '*' and "
              "a.tb08_nosso_numero_boleto in (select b.tb08_nosso_numero_boleto from tb08_boleto b where "
              "b.tb01_codigo = ? and b.tb08_usuario <> '*' and b.tb08_nosso_numero_boleto <> '' "
              "group by b.tb08_nosso_numero_boleto having count(*) > 1) "
              "order by a.tb08_nosso_numero_boleto, a.tb06_data_vencimento, a.tb06_sequencia, a.tb03_codigo");
    q.addBindValue(sessao().empresa.toInt());
    q.addBindValue(sessao().empresa.toInt());
    if (!q.exec()) return texto_erro(q.lastError());
    while (q.next())
        repetidos[q.value(0).toString().trimmed()]
            << QStringLiteral("conta ") + QString::number(q.value(1).toInt()) + QStringLiteral(" seq. ") +
                   QString::number(q.value(2).toInt()) + QStringLiteral(" venc. ") +
                   f_formata_data(f_data_banco(q.value(3)));
    return {};
}

// Parameter group and name that hold the last sequence per bank number when the base has no
// collection accounts.
const char* const GRUPO_SEQUENCIA = "_parm";
const char* const NOME_SEQUENCIA = "_remessa";
} // namespace

int CargaRemessa::a_enviar() const {
    int n = 0;
    for (const auto& b : boletos)
        n += b.enviar ? 1 : 0;
    return n;
}

// Only a 47-digit line is accepted; its last ten digits are taken as cents, e.g. ending
// "0000012345" gives 12345. Anything else gives -1, which carrega_remessa reports as no amount.
qint64 f_valor_da_linha(const QString& linha) {
    const QString d = so_digitos(linha);
    if (d.size() != 47) return -1;
    return d.right(10).toLongLong();
}

CedenteRemessa f_cedente_remessa(const QString& banco_pedido, QString* erro) {
    CedenteRemessa c;
    const QString opcao = parametros::banco_boleto();
    // O banco pedido escolhe a conta como o banco do cliente escolhe a do boleto.
    QString e;
    // Only 237 and 341 map to a client bank name; any other request passes an empty name.
    const QString cliente = banco_pedido == QLatin1String("237")   ? QStringLiteral("Bradesco")
                            : banco_pedido == QLatin1String("341") ? QStringLiteral("Itau")
                                                                   : QString();
    const ContaBancaria cb = f_conta_bancaria(opcao, cliente, &e);
    // Without a bank in the configured account the requested one is used; both empty leave the
    // bank empty and the message says "padrão".
    c.banco = cb.banco.isEmpty() ? banco_pedido : cb.banco;
    c.carteira = cb.carteira;
    const QString& ac = cb.agencia_conta;
    // The agency/account string is split only at these lengths (341: 4+5+1, 237: 4+1+7+1); any
    // other leaves agencia empty and raises the not-found message.
    if (c.banco == QLatin1String("341") && ac.size() == 10) {
        c.agencia = ac.left(4);
        c.conta = ac.mid(4, 5);
        c.conta_dv = ac.right(1);
    } else if (c.banco == QLatin1String("237") && ac.size() == 13) {
        c.agencia = ac.left(4);
        c.agencia_dv = ac.mid(4, 1);
        c.conta = ac.mid(5, 7);
        c.conta_dv = ac.right(1);
    }
    if (c.banco == QLatin1String("237"))
        c.codigo_empresa = f_configuracao(QStringLiteral("remessa/codigo_empresa_237"));
    c.especie = f_especie_titulo();
    if (!e.isEmpty() || c.agencia.isEmpty())
        e = "Atenção!! Não encontrado o número da conta bancária do banco " +
            (c.banco.isEmpty() ? QStringLiteral("padrão") : c.banco) + " nas configurações!";
    else if (c.banco == QLatin1String("237") && so_digitos(c.codigo_empresa).isEmpty())
        e = QStringLiteral("Atenção!! Falta o código da empresa no Bradesco (remessa/codigo_empresa_237 no "
                           "quantara.conf)!");
    RecordSet rs =
        executa_sql(QStringLiteral("select tb01_nome, tb01_cnpj from tb01_empresa where tb01_codigo = ?"),
                    QStringLiteral("remessa"), {sessao().empresa.toInt()});
    if (!rs.eof()) {
        c.nome = rs.texto(0).trimmed();
        c.cnpj = rs.texto(1).trimmed();
    }
    // CNPJ is required only for 341 and checked only when no earlier error was set; c is returned
    // filled even with an error.
    if (e.isEmpty() && f_documento_remessa(c.cnpj).size() != 14 && c.banco == QLatin1String("341"))
        e = QStringLiteral("Atenção!! O CNPJ da empresa não está cadastrado!");
    if (erro) *erro = e;
    return c;
}

namespace {
// Cedente do CNAB 400 a partir da conta de cobrança, com as mesmas recusas da opção antiga.
CedenteRemessa cedente_da_conta(const ContaCobranca& conta, QString* erro) {
    // convenio serves as the 237 company code, with the configuration as fallback; unlike
    // f_cedente_remessa, its absence is an error only for layout 400.
    CedenteRemessa c;
    c.banco = conta.banco;
    c.carteira = conta.carteira;
    c.agencia = conta.agencia;
    c.agencia_dv = conta.agencia_dv;
    c.conta = conta.conta;
    c.conta_dv = conta.conta_dv;
    c.codigo_empresa = conta.convenio;
    if (c.banco == QLatin1String("237") && so_digitos(c.codigo_empresa).isEmpty())
        c.codigo_empresa = f_configuracao(QStringLiteral("remessa/codigo_empresa_237"));
    c.especie = f_especie_titulo();
    c.nome = conta.nome;
    c.cnpj = conta.cnpj;
    QString e;
    if (conta.layout == QLatin1String("400") && c.banco == QLatin1String("237") &&
        so_digitos(c.codigo_empresa).isEmpty())
        e = QStringLiteral(
            "Atenção!! Falta o código da empresa no Bradesco (convênio da conta de cobrança)!");
    else if (f_documento_remessa(c.cnpj).size() != 14 && c.banco == QLatin1String("341"))
        e = QStringLiteral("Atenção!! O CNPJ da empresa não está cadastrado!");
    if (erro) *erro = e;
    return c;
}

// Conta de cobrança de cada conta de cliente que escolheu uma (as outras ficam com a primeira).
QHash<int, int> escolhas_das_contas() {
    // A failed query leaves the map empty, so every boleto falls to the first account.
    QHash<int, int> r;
    RecordSet rs;
    f_consulta_direta(
        QStringLiteral("select tb03_codigo, tb03_conta_cobranca from tb03_conta where tb01_codigo = ? "
                       "and tb03_conta_cobranca is not null"),
        {sessao().empresa.toInt()}, rs);
    for (; !rs.eof(); rs.move_next())
        r.insert(int(rs.numero(0)), int(rs.numero(1)));
    return r;
}
} // namespace

CargaRemessa carrega_remessa(const QDate& de, const QDate& ate, const QString& banco, int conta_cobranca) {
    CargaRemessa c;
    const int empresa = sessao().empresa.toInt();
    // The accounts of the session company; a read failure ends the load with that error.
    const QVector<ContaCobranca> contas = f_contas_cobranca(empresa, &c.erro);
    if (!c.ok()) return c;
    // Primeira conta de cobrança de cada banco: a dos boletos cuja conta escolheu outro banco.
    QHash<QString, int> primeira_do_banco;
    QHash<int, QString> banco_da_conta;
    for (const ContaCobranca& k : contas) {
        if (!primeira_do_banco.contains(k.banco)) primeira_do_banco.insert(k.banco, k.codigo);
        banco_da_conta.insert(k.codigo, k.banco);
        // conta_cobranca > 0 selects by code; otherwise the first account of the requested bank,
        // or the first overall when banco is empty. Only the first match is loaded, through
        // f_conta_cobranca so it carries name and CNPJ.
        if (c.conta.codigo == 0 &&
            (conta_cobranca > 0 ? k.codigo == conta_cobranca : banco.isEmpty() || k.banco == banco))
            c.conta = f_conta_cobranca(empresa, k.codigo);
    }
    if (!contas.isEmpty()) {
        // An account chosen by code but of a bank other than the one requested also fails, e.g.
        // account 2 of bank 756 with banco "341".
        if (c.conta.codigo == 0 || (!banco.isEmpty() && c.conta.banco != banco)) {
            c.erro =
                QStringLiteral("Atenção!! Não encontrada a conta de cobrança ") +
                (conta_cobranca > 0 ? QString::number(conta_cobranca) : QStringLiteral("do banco ") + banco) +
                QStringLiteral(" nas configurações!");
            return c;
        }
        c.cedente = cedente_da_conta(c.conta, &c.erro);
    } else if (!banco.isEmpty() && banco != QLatin1String("341") && banco != QLatin1String("237")) {
        // A opção antiga só conhece o 341 e o 237: outro banco pedido não vira arquivo de um deles.
        c.erro = QStringLiteral("Atenção!! Não encontrada a conta de cobrança do banco ") + banco +
                 QStringLiteral(" nas configurações!");
        return c;
    } else {
        // Empty, 341 or 237 request in a base without accounts: the older bank option.
        c.cedente = f_cedente_remessa(banco, &c.erro);
    }
    c.banco = c.cedente.banco;
    if (!c.ok()) return c;
    // escolhas and primeira only matter with accounts; without them only the bank filter below
    // applies.
    const QHash<int, int> escolhas = contas.isEmpty() ? QHash<int, int>() : escolhas_das_contas();
    const int primeira = contas.isEmpty() ? 0 : contas.first().codigo;
    // Base sem contas de cobrança: a conta do banco montada com os dados do cedente.
    ContaCobranca cc = c.conta;
    // cc only rebuilds the file's nosso número field: the selected account, or the cedente's
    // fields in a base without accounts.
    if (cc.codigo == 0) {
        cc.banco = c.cedente.banco;
        cc.carteira = c.cedente.carteira;
        cc.agencia = c.cedente.agencia;
        cc.agencia_dv = c.cedente.agencia_dv;
        cc.conta = c.cedente.conta;
        cc.conta_dv = c.cedente.conta_dv;
    }
    // Os boletos ainda em aberto da empresa; o período (data da impressão, em tb08_obs, um
    // texto) é conferido aqui.
    QHash<QString, QStringList> repetidos;
    c.erro = boletos_repetidos(repetidos);
    if (!c.ok()) return c;
    QSqlQuery q(conexao());
    q.setForwardOnly(true);
    q.prepare(
        "select a.tb08_nosso_numero_boleto, a.tb06_data_vencimento, a.tb08_lin_digitavel, a.tb08_obs, "
        "a.tb08_remessa, a.tb08_remessa_linha, a.tb08_retorno, d.tb_cliente_nome, d.tb_cliente_cnpj, "
        "d.tb_cliente_endereco, d.tb_cliente_numero, d.tb_cliente_complemento, d.tb_cliente_bairro, "
        "d.tb_cliente_cep, d.tb_cliente_municipio, d.tb_cliente_estado, a.tb06_sequencia, a.tb03_codigo "
        "from tb08_boleto a left join tb_cliente d on d.tb_cliente_codigo = a.tb06_cliente "
        "where a.tb01_codigo = ? and a.tb08_usuario <> '*' and a.tb08_pago = 'nao' "
        "order by a.tb08_nosso_numero_boleto");
    q.addBindValue(sessao().empresa.toInt());
    if (!q.exec()) {
        c.erro = texto_erro(q.lastError());
        return c;
    }
    while (q.next()) {
        BoletoRemessa b;
        TituloRemessa& t = b.titulo;
        t.nosso_numero = q.value(0).toString().trimmed();
        b.banco = f_banco_do_nosso_numero(t.nosso_numero);
        if (c.conta.codigo > 0) {
            // O boleto é da conta de cobrança que a conta dele escolheu; se ela é de outro banco
            // (escolha mudada depois da impressão), da primeira do banco do número.
            const int escolhida = escolhas.value(q.value(17).toInt(), primeira);
            // A chosen code that no longer exists falls back to the first account's bank.
            const QString banco_escolhido = banco_da_conta.value(escolhida, banco_da_conta.value(primeira));
            // Número de outro banco: o da conta de cobrança em que ele se refaz igual.
            for (int k = 0; b.banco.isEmpty() && k < contas.size(); ++k) {
                QString base;
                int n = 0;
                if (f_base_do_impresso(contas[k], t.nosso_numero, &base, &n) &&
                    f_nosso_numero_banco(contas[k], base, f_data_banco(q.value(1)), nullptr).impresso ==
                        t.nosso_numero)
                    b.banco = contas[k].banco;
            }
            if (b.banco.isEmpty()) b.banco = banco_escolhido;
            // Owner: the chosen account when the number is of its bank (the first account when the
            // chosen code is gone), else the first account of the number's bank; a bank without an
            // account gives 0, which matches no selected account.
            const int dona = b.banco == banco_escolhido
                                 ? (banco_da_conta.contains(escolhida) ? escolhida : primeira)
                                 : primeira_do_banco.value(b.banco);
            if (dona != c.conta.codigo) continue;
        }
        if (b.banco != c.banco) continue;
        b.impresso = q.value(3).toString().trimmed();
        const QDate impresso = f_le_data(b.impresso);
        // Print date comes from the tb08_obs text; unparsable or outside de..ate inclusive skips
        // the boleto.
        if (!impresso.isValid() || impresso < de || impresso > ate) continue;
        t.vencimento = f_data_banco(q.value(1));
        t.emissao = impresso;
        b.linha = q.value(2).toString().trimmed();
        t.centavos = f_valor_da_linha(b.linha);
        b.remessa = q.value(4).toInt();
        b.retorno = q.value(6).toString().trimmed();
        t.pagador_nome = q.value(7).toString().trimmed();
        t.pagador_documento = q.value(8).toString().trimmed();
        t.endereco = endereco(q.value(9).toString(), q.value(10).toString(), q.value(11).toString());
        t.bairro = q.value(12).toString().trimmed();
        t.cep = q.value(13).toString().trimmed();
        t.cidade = q.value(14).toString().trimmed();
        t.uf = uf(q.value(15).toString());
        // Campo do nosso número no arquivo e número do documento (a base do nosso número).
        QString base;
        int n = 0;
        // When the printed number rebuilds identically, the file field is the bank's form;
        // otherwise its digits. If no base is found, nosso_numero_arquivo is not set here and
        // documento gets an empty base.
        if (f_base_do_impresso(cc, t.nosso_numero, &base, &n)) {
            const NossoNumeroBanco nb = f_nosso_numero_banco(cc, base, t.vencimento, nullptr);
            t.nosso_numero_arquivo = nb.impresso == t.nosso_numero ? nb.arquivo : so_digitos(t.nosso_numero);
        }
        // PIX key and txid are filled only from a collection account, never from the older option.
        if (!c.conta.chave_pix.isEmpty()) {
            t.pix_chave = c.conta.chave_pix;
            t.pix_txid = f_pix_txid(t.nosso_numero);
        }
        // 341 takes eight characters from index 4 of the printed number, 237 from index 8; other
        // banks use the base.
        if (c.banco == QLatin1String("341") || c.banco == QLatin1String("237"))
            t.documento = t.nosso_numero.mid(c.banco == QLatin1String("341") ? 4 : 8, 8);
        else
            t.documento = base;
        t.controle = t.nosso_numero;
        // Multa de 2% e juros de 1% ao mês, as taxas do cálculo de multa dos boletos.
        t.multa_bp = MULTA_BP;
        t.juros_mes_bp = JUROS_MES_BP;
        // Typeable line stored at the last remittance; a different current line means the boleto
        // changed since it was sent.
        const QString enviada = q.value(5).toString().trimmed();
        const auto mesmo_numero = repetidos.constFind(t.nosso_numero);
        // Checks run in this order and the first failure sets the reason; only the last three
        // branches decide sending: never sent, sent with another line (resent as an alteration),
        // or sent with the same line (kept out).
        if (mesmo_numero != repetidos.cend())
            b.observacao =
                QStringLiteral("nosso número repetido em ") + mesmo_numero->join(QStringLiteral("; "));
        else if (t.centavos <= 0)
            b.observacao = QStringLiteral("sem linha digitável com valor");
        else if (t.pagador_nome.isEmpty())
            b.observacao = QStringLiteral("sem cliente cadastrado");
        else if (f_documento_remessa(t.pagador_documento).isEmpty())
            b.observacao = QStringLiteral("cliente sem CPF/CNPJ");
        else if (so_digitos(t.cep).size() != 8)
            b.observacao = QStringLiteral("cliente sem CEP");
        else if (b.remessa == 0)
            b.enviar = true;
        else if (enviada != b.linha) {
            b.enviar = true;
            t.alteracao = true;
            b.observacao = QStringLiteral("alteração");
        } else {
            b.observacao = QStringLiteral("já enviado");
        }
        c.boletos.push_back(std::move(b));
    }
    return c;
}

// Keyed by banco.toInt(), so "0341" and "341" share one sequence; an empty stored value gives 1.
int f_proxima_sequencia_remessa(const QString& banco) {
    return um_parm_rec(0, banco.toInt(), QString(), QString::fromLatin1(GRUPO_SEQUENCIA),
                       QString::fromLatin1(NOME_SEQUENCIA))
               .toInt() +
           1;
}

int f_proxima_sequencia_remessa(const CargaRemessa& carga) {
    if (carga.conta.codigo <= 0) return f_proxima_sequencia_remessa(carga.banco);
    // Re-read from the database rather than taken from carga.conta, so a remittance committed
    // since the load is counted.
    return f_conta_cobranca(sessao().empresa.toInt(), carga.conta.codigo).sequencia_arquivo + 1;
}

namespace {
// Na transação de escrita aberta (com tb08_boleto reservada contra outra remessa) lê a sequência, marca os
// boletos que ainda estão como a carga os viu (um boleto marcado por outra remessa nesse meio tempo fica de
// fora), grava o arquivo e confirma.
ResultadoRemessa grava_na_transacao(const CargaRemessa& carga, const QString& arquivo, const QDateTime& agora,
                                    Transacao& t) {
    ResultadoRemessa r;
    QSqlQuery q(conexao());
    // Read after the reservation, inside the transaction, so it follows any remittance committed
    // before it.
    r.sequencia = f_proxima_sequencia_remessa(carga);
    q.prepare(
        "update tb08_boleto set tb08_remessa = ?, tb08_remessa_banco = ?, tb08_remessa_data = ?, "
        "tb08_remessa_linha = ?, tb08_retorno = '' where tb01_codigo = ? and tb08_nosso_numero_boleto = ? "
        "and tb08_usuario <> '*' and coalesce(tb08_remessa, 0) = ?");
    QVector<TituloRemessa> titulos;
    for (const auto& b : carga.boletos) {
        if (!b.enviar) continue;
        q.addBindValue(r.sequencia);
        q.addBindValue(carga.banco);
        // The date is stored as text in dd/MM/yyyy HH:mm.
        q.addBindValue(agora.toString(QStringLiteral("dd/MM/yyyy HH:mm")));
        q.addBindValue(b.linha);
        q.addBindValue(sessao().empresa.toInt());
        q.addBindValue(b.titulo.nosso_numero);
        q.addBindValue(b.remessa);
        if (!q.exec()) {
            r.erro = texto_erro(q.lastError());
            return r;
        }
        const int n = q.numRowsAffected();
        // Two rows mean the number repeats in the company; the whole remittance returns before the
        // commit.
        if (n > 1) {
            r.erro = "Nosso número repetido: " + b.titulo.nosso_numero;
            return r;
        }
        if (n == 1) titulos.push_back(b.titulo);
    }
    // Every boleto to send was taken by another run since the load.
    if (titulos.isEmpty()) {
        r.erro = QStringLiteral("Nenhum boleto a enviar no período.");
        r.nenhum = true;
        return r;
    }
    // O leiaute é o da conta de cobrança; base sem contas de cobrança: CNAB 400.
    const QByteArray conteudo =
        carga.conta.codigo > 0 && carga.conta.layout == QLatin1String("240")
            ? f_remessa_cnab240(carga.conta, titulos, agora.date(), r.sequencia, &r.erro)
            : f_remessa_cnab400(carga.cedente, titulos, agora.date(), r.sequencia, &r.erro);
    if (conteudo.isEmpty()) {
        if (r.erro.isEmpty()) r.erro = QStringLiteral("Arquivo de remessa vazio.");
        return r;
    }
    // The sequence goes back where it was read from: the account row, or the per-bank parameter.
    const QString s =
        carga.conta.codigo > 0
            ? f_grava_sequencia_cobranca(sessao().empresa.toInt(), carga.conta.codigo, r.sequencia)
            : um_parm_set(0, carga.banco.toInt(), QString::fromLatin1(GRUPO_SEQUENCIA),
                          QString::fromLatin1(NOME_SEQUENCIA), QString::number(r.sequencia));
    if (!s.isEmpty()) {
        r.erro = s;
        return r;
    }
    // O arquivo inteiro aparece (só se o nome ainda não existe) antes da confirmação das marcas;
    // se a confirmação falha, ele sai: nunca marcas sem arquivo nem arquivo por cima de outro.
    ArquivoSaida f(arquivo);
    QString e = f.abre();
    if (e.isEmpty()) {
        f.dispositivo()->write(conteudo);
        e = f.troca_nova();
    }
    if (!e.isEmpty()) {
        r.erro = e;
        return r;
    }
    if (!t.confirma()) {
        QFile::remove(arquivo);
        r.erro = t.erro();
        return r;
    }
    // enviados counts rows actually marked, which can be fewer than a_enviar().
    r.enviados = titulos.size();
    r.arquivo = arquivo;
    return r;
}
} // namespace

ResultadoRemessa grava_remessa(const CargaRemessa& carga, const QString& arquivo, const QDateTime& agora) {
    ResultadoRemessa r;
    // A failed load or nothing to send returns before any transaction is taken.
    if (!carga.ok()) {
        r.erro = carga.erro;
        return r;
    }
    if (carga.a_enviar() == 0) {
        r.erro = QStringLiteral("Nenhum boleto a enviar no período.");
        r.nenhum = true;
        return r;
    }
    // Base ocupada por outra escrita: nova tentativa, como executa_sql faz com um comando.
    const auto t = f_transacao_com_espera(r.erro, {.reserva = QStringLiteral("tb08_boleto"), .pausa_ms = 50});
    if (!t) return r;
    return grava_na_transacao(carga, arquivo, agora, *t);
}

// Records only occurrences 02 and 03 as code, meaning and, for 03, the motive, cut to 80
// characters. Matches by number and by the bank stored at remittance, so boletos sent through
// another bank stay untouched; returns how many details updated a row, with failed updates not
// counted.
int registra_respostas_remessa(const QString& banco, const QVector<DetalheRetorno>& detalhes) {
    int n = 0;
    QSqlQuery q(conexao());
    q.prepare(
        "update tb08_boleto set tb08_retorno = ? where tb01_codigo = ? and tb08_nosso_numero_boleto = ? and "
        "tb08_remessa_banco = ?");
    for (const DetalheRetorno& d : detalhes) {
        if (d.ocorrencia != QLatin1String("02") && d.ocorrencia != QLatin1String("03")) continue;
        // O significado pela tabela do leiaute do arquivo (400 ou 240).
        DetalheRetorno no_banco = d;
        // The argument's bank replaces the detail's, so the meaning comes from that bank's table
        // for the detail's layout.
        no_banco.banco = banco;
        QString texto = d.ocorrencia + " " + f_significado_retorno(no_banco);
        if (d.ocorrencia == QLatin1String("03") && !d.motivo.isEmpty()) texto += ": " + d.motivo;
        q.addBindValue(texto.left(80));
        q.addBindValue(sessao().empresa.toInt());
        q.addBindValue(d.nosso_numero);
        q.addBindValue(banco);
        if (q.exec()) n += q.numRowsAffected() > 0 ? 1 : 0;
    }
    return n;
}
