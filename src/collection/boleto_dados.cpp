/*
 * Builds everything a boleto needs for one ledger entry and records each printed boleto in
 * tb08_boleto. f_prepara_boleto resolves the bank account and reads the amount from the entry or
 * from typed text. It fills Boleto and DadosCliente through preenche_boleto, picks or reads the
 * nosso número and builds the code with f_codigo_boleto. For printer output it also reserves the
 * number with a placeholder row. f_emite_boleto then prints and calls grava_boleto, which turns
 * that row into the real record. Numbering and recording run through em_transacao, which holds the
 * tb08_boleto reservation, and numbers are unique within the due-date year range from ano_de.
 */
#include "collection/boleto_dados.h"

#include "collection/pix_boleto.h"

#include "collection/bancos.h"
#include "collection/conta_cobranca.h"

#include "base/globais.h"
#include "base/relogio.h"
#include "collection/boleto_mensagem.h"
#include "collection/titulo_cobranca.h"
#include "db/conexao.h"
#include "db/execucao_rapida.h"
#include "db/executa_sql.h"
#include "base/largura_texto.h"
#include "db/parametros.h"
#include "db/rotinas_sql.h"
#include "base/rotinas_texto.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlError>
#include <QSet>
#include <QSqlQuery>
#include <memory>

namespace {
// Six-space separator placed after the CEP, district, city and state in sacado_cep.
const QString SEIS = QStringLiteral("      ");

QDate le_data(const QString& t) {
    // Expects dd/MM/yyyy; any other form yields an invalid QDate, which callers check with
    // isValid.
    return QDate::fromString(t.trimmed(), QStringLiteral("dd/MM/yyyy"));
}

// Intervalo do ano do vencimento: depois de 31/12 do ano anterior e até 31/12 do ano.
QVariantList ano_de(const QDate& v) {
    // Used as "> first and <= second" in SQL: for any due date in year Y the pair is 31/12 of Y-1
    // and 31/12 of Y, covering exactly year Y.
    return {QDate(v.year() - 1, 12, 31), QDate(v.year(), 12, 31)};
}

// Caminho de figura do usuário: "\" ou "/", relativo à pasta do programa.
QString caminho_figura(QString caminho) {
    // Backslashes become slashes first so the relative test and leading-slash stripping see one
    // separator; a path missing on disk comes back empty, letting callers try the next candidate.
    caminho = caminho.trimmed().replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (caminho.isEmpty()) return {};
    if (QFileInfo(caminho).isRelative()) {
        while (caminho.startsWith(QLatin1Char('/')))
            caminho.remove(0, 1);
        caminho = sessao().pasta_programa + caminho;
    }
    return QFileInfo::exists(caminho) ? caminho : QString();
}

// A vez de numerar: tb08_boleto fica reservada contra outra numeração até o fim da transação.
EsperaEscrita espera_boletos(int janela_ms = JANELA_TENTATIVAS_MS) {
    return {.reserva = QStringLiteral("tb08_boleto"), .janela_ms = janela_ms};
}

// Transação de escrita sobre tb08_boleto, esperando a vez como executa_sql espera um comando.
QString em_transacao(const std::function<QString()>& trabalho) {
    // Dentro da transação de uma execução (que já tem a trava): o trabalho vale com ela.
    if (f_em_transacao(conexao())) return trabalho();
    QString erro;
    const auto t = f_transacao_com_espera(erro, espera_boletos());
    // Failing to get the reservation within the waiting window returns its message without running
    // the work.
    if (!t) return erro;
    erro = trabalho();
    // An error from the work returns before confirma, so failed work is never confirmed here.
    if (!erro.isEmpty()) return erro;
    return t->confirma() ? QString() : t->erro();
}

// Banco e local de pagamento: boleto registrado, pago em qualquer banco também depois do vencimento.
void textos_do_banco(Boleto& b) {
    const BancoCobranca* banco = f_banco_cobranca(b.banco);
    // An unknown bank code falls back to the 341 entry for the name, printed code and
    // payment-place texts.
    if (!banco) banco = f_banco_cobranca(QStringLiteral("341"));
    b.banco_nome = banco->nome;
    b.banco_codigo = banco->codigo_impresso();
    // Both payment-place lines go to the upper and the lower part of the boleto.
    for (int i = 0; i < 2; ++i)
        b.local_sup[i] = b.local_inf[i] = banco->local[i];
}

// Documento do beneficiário com ou sem pontuação (CNPJ numérico ou alfanumérico, CPF).
QString documento_beneficiario(const QString& documento) {
    QString tipo;
    // Uppercasing and removing spaces before masking makes typed variants of one document give the
    // same result: the type, ": " and the masked document, or empty when the length fits neither
    // mask.
    const QString d = f_documento_impresso(documento.toUpper().remove(QLatin1Char(' ')), &tipo);
    return d.isEmpty() ? QString() : tipo + QStringLiteral(": ") + d;
}

QString junta(const QStringList& partes, const QString& separador) {
    QStringList l;
    // Parts are trimmed and blank ones dropped, so missing fields leave no doubled separators: "
    // Recife ", "" and "PE" joined by "/" give "Recife/PE".
    for (const QString& p : partes)
        if (!p.trimmed().isEmpty()) l << p.trimmed();
    return l.join(separador);
}

// Bloco de mensagem do boleto: a mensagem escolhida ou, sem linha, pendências/agradecimento.
void bloco_mensagem(int conta, const QDate& v, bool nao_listar, bool da_solicitacao, Boleto& b,
                    DadosCliente& d) {
    bool cobre = false;
    // cobre says whether the message carries its own amount; only then does valor_mensagem take
    // m.valor, which f_prepara_boleto uses in place of the entry amount.
    const MensagemBoleto m = f_mensagem_do_boleto(conta, v, &cobre);
    d.mensagem_cobre = cobre;
    d.valor_mensagem = cobre ? m.valor : 0;
    if (m.existe) {
        // Message instructions replace the upper ones only when their first line is filled, and
        // then instrucoes_mensagem stops f_prepara_boleto from rewriting them.
        if (!m.boleto[0].isEmpty()) {
            for (int i = 0; i < 3; ++i)
                b.instrucao_sup[i] = m.boleto[i];
            d.instrucoes_mensagem = true;
        }
        for (int i = 0; i < 6; ++i)
            b.mensagem[i] = m.cliente[i];
    }
    // A chosen message takes precedence over the pending-items block; nao_listar only suppresses
    // its header.
    if (!b.mensagem[0].trimmed().isEmpty()) {
        if (!nao_listar) b.cabecalho_mensagem = QString::fromUtf8(CABECALHO_MENSAGEM);
        return;
    }
    // nao_listar and da_solicitacao are passed on before the early return, so pending items are
    // queried in both cases.
    const Pendencias p = sg_pendencias(conta, f_hoje(), nao_listar, da_solicitacao);
    if (nao_listar) return;
    // With no pending items the block shows only the thank-you text, and nothing when that is
    // empty too.
    if (p.lista.isEmpty()) {
        if (p.agradecimento.isEmpty()) return;
        b.cabecalho_mensagem = QString::fromUtf8(CABECALHO_MENSAGEM);
        b.mensagem[0] = p.agradecimento;
        return;
    }
    b.cabecalho_mensagem = QString::fromUtf8(CABECALHO_MENSAGEM);
    b.mensagem[0] = QString::fromUtf8(LINHA_DEMONSTRATIVO);
    b.mensagem[1] = QString::fromUtf8(LINHA_DATA_VALOR);
    for (int i = 0; i < 4 && i < p.lista.size(); ++i)
        b.mensagem[2 + i] =
            f_formata_data(p.lista[i].vencimento) +
            f_ajusta_largura(f_formata_valor(double(p.lista[i].valor)), 12, QStringLiteral("d"));
}

// Valor digitado: "1.234,56" em centavos; sem vírgula, reais inteiros. -1 quando não é valor.
qint64 valor_digitado(const QString& texto) {
    const QString t = texto.trimmed();
    // Accepts dot-grouped thousands or plain digits and up to two decimals after a comma:
    // "1.234,56", "1234" and "12,5" match, "1,234" and "1.23" do not.
    static const QRegularExpression forma(QStringLiteral("^(\\d{1,3}(\\.\\d{3})*|\\d+)(,\\d{1,2})?$"));
    if (!forma.match(t).hasMatch()) return -1;
    const int virgula = t.indexOf(QLatin1Char(','));
    // The result is scaled by 100 without a comma, by 10 with one decimal and left as is with two,
    // so every form ends in centavos.
    if (virgula < 0) return f_centavos(t) * 100;
    const int casas = int(t.size()) - virgula - 1;
    return f_centavos(t) * (casas == 1 ? 10 : 1);
}
} // namespace

ChaveLancamento f_le_chave_lancamento(const QString& texto) {
    ChaveLancamento c;
    c.vencimento = le_data(f_campo(texto, 1));
    bool ok = false;
    // sequencia stays unset when field 2 is not a number; a non-numeric conta becomes 0, which
    // f_prepara_boleto rejects.
    const int seq = f_campo(texto, 2).trimmed().toInt(&ok);
    if (ok) c.sequencia = seq;
    c.conta = f_campo(texto, 3).trimmed().toInt();
    c.nosso_numero = f_campo(texto, 4).trimmed();
    return c;
}

QString f_banco_boleto(int conta) {
    QString erro;
    const ContaBancaria c = f_conta_bancaria_da_conta(conta, &erro);
    // Any failure to resolve the account falls back to "341".
    return erro.isEmpty() ? c.banco : QStringLiteral("341");
}

ContaBancaria f_conta_bancaria_da_conta(int conta, QString* erro) {
    // A conta de cobrança que a conta escolheu (ou a primeira da empresa); base sem contas de
    // cobrança: a opção antiga com o banco do cliente.
    const ContaCobranca cc = f_conta_cobranca_da_conta(sessao().empresa.toInt(), conta);
    // A positive codigo means a ContaCobranca was found. Otherwise the legacy option is
    // interpreted together with the client's bank name from tb_cliente.
    if (cc.codigo > 0) {
        erro->clear();
        return f_conta_bancaria_de(cc);
    }
    const RecordSet rs = executa_sql(
        QStringLiteral(
            "select c.tb_cliente_banco from tb03_conta a, tb_cliente c where a.tb01_codigo = ? and "
            "a.tb03_codigo = ? and c.tb_cliente_codigo = a.tb03_cliente"),
        QStringLiteral("conta_bancaria"), {sessao().empresa.toInt(), conta});
    return f_conta_bancaria(parametros::banco_boleto(), rs.texto(0), erro);
}

QString preenche_boleto(int conta, const QDate& vencimento, const QString& sequencia, qint64 valor_lancamento,
                        bool nao_listar, bool da_solicitacao, Boleto& b, DadosCliente& d) {
    // The bank is read before b is reset, so a caller-set b.banco survives the reset; otherwise it
    // is resolved from the account.
    const QString banco = b.banco.isEmpty() ? f_banco_boleto(conta) : b.banco;
    b = Boleto{};
    d = DadosCliente{};
    b.banco = banco;
    const RecordSet c = executa_sql(
        QStringLiteral("select tb03_codigo, tb03_nome, tb03_nome_completo, tb03_valor_fixo, tb03_cliente, "
                       "tb03_tipo_contrato, tb03_tipo_pagamento, tb03_tipo_conta from tb03_conta where "
                       "tb01_codigo = ? and tb03_codigo = ?"),
        QStringLiteral("preenche_boleto"), {sessao().empresa.toInt(), conta});
    if (c.eof()) return QStringLiteral("Numero da Conta do cliente não encontrada");
    // Columns by index: 3 is the fixed value, 4 the client code, 6 the payment type.
    d.cliente = c.numero(4);
    // A negative valor_lancamento (typed boleto) proposes the account's fixed value, rounded,
    // instead.
    d.valor_proposto = valor_lancamento >= 0 ? valor_lancamento : qRound64(c.numero(3));
    const int pagamento = int(c.numero(6));
    // Payment types 1, 3 and 5 append "-EN" to the account label.
    const QString sufixo =
        pagamento == 1 || pagamento == 3 || pagamento == 5 ? QStringLiteral("-EN") : QString();

    // General instructions go first so that bloco_mensagem can overwrite the upper ones with a
    // message's own.
    instrucoes_cobranca_gerais(b.instrucao_sup);
    instrucoes_cobranca_gerais(b.instrucao_inf);
    bloco_mensagem(conta, vencimento, nao_listar, da_solicitacao, b, d);

    const RecordSet cli = executa_sql(
        QStringLiteral(
            "select tb_cliente_nome, tb_cliente_endereco, tb_cliente_numero, tb_cliente_complemento, "
            "tb_cliente_cep, tb_cliente_bairro, tb_cliente_municipio, tb_cliente_estado, "
            "tb_cliente_cnpj, tb_cliente_banco, tb_cliente_contato from tb_cliente where "
            "tb_cliente_codigo = ?"),
        QStringLiteral("preenche_boleto"), {d.cliente});
    // Suffix identifying the entry in every error message from here on.
    const QString sufixo_erro = f_formata_data(vencimento) + QStringLiteral(" seq: ") + sequencia +
                                QStringLiteral(" conta: ") + QString::number(conta);
    if (cli.eof())
        return QStringLiteral("Cliente não está ativo ou não cadastrado !!  lancamento ->  data: ") +
               sufixo_erro;
    const QString numero = cli.texto(2).trimmed();
    d.nome = cli.texto(0);
    d.endereco = cli.texto(1) + "  " + numero + "  " + cli.texto(3);
    d.cep = cli.texto(4);
    d.bairro = cli.texto(5);
    d.municipio = cli.texto(6);
    d.estado = cli.texto(7);
    d.cnpj = cli.texto(8);
    d.banco = cli.texto(9);
    // The sequence is re-parsed, so "007" prints as 7 and an empty one as 0: for example "CTA-12
    // SEQ-7-EN".
    b.etiqueta_conta = QStringLiteral("CTA-") + QString::number(conta) + QStringLiteral(" SEQ-") +
                       QString::number(sequencia.trimmed().toInt()) + sufixo;
    b.sacado_ac = QStringLiteral("A/C ") + cli.texto(10);
    b.sacado_nome = d.nome;
    b.sacado_endereco = d.endereco;
    b.sacado_cep = d.cep + SEIS + d.bairro + SEIS + d.municipio + SEIS + d.estado + SEIS;
    QString tipo;
    b.documento_sup = f_documento_impresso(d.cnpj, &tipo);
    if (!b.documento_sup.isEmpty()) b.documento_inf = tipo + QStringLiteral("- ") + b.documento_sup;
    // Optional per-user left margin for the address; a blank setting leaves the default.
    const QString esquerda = parametros::margem_esquerda_boleto(sessao().usuario);
    if (!esquerda.trimmed().isEmpty()) b.esquerda_endereco = esquerda.trimmed().toInt();

    // These checks run after the sacado fields are filled, so on error b already holds the client
    // data.
    if (cli.texto(1).trimmed().isEmpty())
        return QStringLiteral("O endereco do Cliente está em branco!!   lancamento ->  data: ") + sufixo_erro;
    if (numero.isEmpty())
        return QStringLiteral("O número do endereco do Cliente está em branco!!   lancamento ->  data: ") +
               sufixo_erro;
    if (d.cep.trimmed().isEmpty())
        return QStringLiteral("O CEP do Cliente está em branco!!  lancamento ->  data: ") + sufixo_erro;

    textos_do_banco(b);
    const QString codigo = QString::number(qint64(d.cliente));
    // Logo search order is the client-specific gif, then bmp, then the generic file; the first
    // that exists wins, and logo_cliente stays empty when none does.
    for (const QString& f :
         {QStringLiteral("logo/tvk_logo_empresa_") + codigo + ".gif",
          QStringLiteral("logo/tvk_logo_empresa_") + codigo + ".bmp", QStringLiteral("logo/tvk.gif")}) {
        b.logo_cliente = caminho_figura(f);
        if (!b.logo_cliente.isEmpty()) break;
    }
    const RecordSet e = executa_sql(
        QStringLiteral("select tb01_nome, tb01_homepage, tb01_cnpj, tb01_logo, tb01_endereco, tb01_bairro, "
                       "tb01_cep, tb01_municipio, tb01_estado from tb01_empresa where tb01_codigo = ?"),
        QStringLiteral("preenche_boleto"), {sessao().empresa.toInt()});
    // Beneficiário nas duas partes: nome, CPF/CNPJ (digitado com ou sem pontuação) e endereço.
    b.cedente = junta({e.texto(0), documento_beneficiario(e.texto(2))}, QStringLiteral("   "));
    // City and state are joined by "/", and the CEP is prefixed only when present, so blank parts
    // vanish from the address line.
    const QString cidade = junta({e.texto(7), e.texto(8)}, QStringLiteral("/"));
    const QString cep =
        e.texto(6).trimmed().isEmpty() ? QString() : QStringLiteral("CEP ") + e.texto(6).trimmed();
    b.cedente_endereco = junta({e.texto(4), e.texto(5), cidade, cep}, QStringLiteral(" - "));
    b.especie = f_especie_titulo();
    b.homepage = e.texto(1);
    b.logo_empresa = caminho_figura(e.texto(3));
    return {};
}

QString f_numero_livre(const QDate& vencimento, const QDate& impressao, const ContaBancaria& banco,
                       int* numero) {
    *numero = -1;
    RecordSet rs;
    QString e = f_consulta_direta(
        QStringLiteral(
            "select max(tb08_nosso_numero) as anterior_codigo from tb08_boleto where tb01_codigo = ? and "
            "tb06_data_vencimento > ? and tb06_data_vencimento <= ?"),
        QVariantList{sessao().empresa.toInt()} + ano_de(vencimento), rs);
    if (!e.isEmpty()) return e;
    // The candidate is one past the highest number among boletos due in the same year.
    int n = int(rs.numero(0)) + 1;
    // O nosso número impresso não se repete na empresa, banco e carteira: os quatro dígitos já
    // impressos no mês da impressão (de qualquer ano de vencimento, e dez anos antes, que têm
    // o mesmo dígito do ano) e os das reservas em andamento ficam de fora.
    const QString prefixo =
        f_prefixo_nosso_numero(banco, f_base_nosso_numero(impressao, 0).left(4), vencimento);
    e = f_consulta_direta(
        QStringLiteral("select tb08_nosso_numero_boleto, tb08_nosso_numero, tb08_usuario from tb08_boleto "
                       "where tb01_codigo = ? and (tb08_nosso_numero_boleto like ? or tb08_usuario = '*')"),
        {sessao().empresa.toInt(), prefixo + QLatin1Char('%')}, rs);
    if (!e.isEmpty()) return e;
    QSet<int> usados;
    // Placeholder rows marked '*' count by their stored number whatever their prefix; printed rows
    // count by the four digits right after the prefix.
    for (; !rs.eof(); rs.move_next()) {
        const QString impresso = rs.texto(0).trimmed();
        if (rs.texto(2) == QLatin1String("*"))
            usados.insert(int(rs.numero(1)));
        else if (impresso.startsWith(prefixo))
            usados.insert(impresso.mid(prefixo.size(), 4).toInt());
    }
    // Skips used numbers: with a maximum of 41 and 42 and 43 taken, n becomes 44.
    while (usados.contains(n))
        ++n;
    // Beyond NUMERO_MAXIMO_ANO the four-digit N would not fit, so the call fails and *numero stays
    // -1.
    if (n > NUMERO_MAXIMO_ANO)
        return QStringLiteral("Atenção!! Já existem 9999 boletos com vencimento em ") +
               QString::number(vencimento.year()) +
               QStringLiteral(": não há número para outro boleto no ano!");
    *numero = n;
    return {};
}

int f_reserva_numero(const QDate& vencimento, const QDate& impressao, const ContaBancaria& banco,
                     int sequencia, int conta, double cliente, QString* erro) {
    int n = -1;
    *erro = em_transacao([&]() -> QString {
        QString e = f_numero_livre(vencimento, impressao, banco, &n);
        if (!e.isEmpty()) return e;
        RecordSet rs;
        // The placeholder row has '*' in tb08_lin_digitavel, tb08_obs and tb08_usuario, which
        // marks it as a reservation that f_numero_livre counts and grava_boleto later overwrites.
        return f_consulta_direta(
            QStringLiteral(
                "insert into tb08_boleto (tb01_codigo, tb08_nosso_numero, tb06_data_vencimento, "
                "tb06_sequencia, tb03_codigo, tb06_cliente, tb08_vezes_emitido, tb08_pago, "
                "tb08_lin_digitavel, tb08_obs, tb08_nosso_numero_boleto, tb08_usuario, tb08_rotina) "
                "values (?, ?, ?, ?, ?, ?, 0, '', '*', '*', '', '*', '')"),
            {sessao().empresa.toInt(), n, vencimento, sequencia, conta, cliente}, rs);
    });
    // Returns -1 whenever the transaction reports an error, even if n was already chosen.
    return erro->isEmpty() ? n : -1;
}

QString grava_boleto(int numero, const QDate& vencimento, int sequencia, int conta, double cliente,
                     const QString& linha_digitavel, const QString& nosso_numero_impresso,
                     const QString& rotina) {
    // A boleto's key is the company, the number and the due-date year range.
    const QVariantList chave = QVariantList{sessao().empresa.toInt(), numero} + ano_de(vencimento);
    const QString quando =
        f_formata_data(f_hoje()) + " " + f_hora_atual().toString(QStringLiteral("hh:mm:ss"));
    const QVariantList dados{
        vencimento,       sequencia, conta, cliente, linha_digitavel, quando, nosso_numero_impresso,
        sessao().usuario, rotina};
    return em_transacao([&]() -> QString {
        RecordSet rs;
        QString e = f_consulta_direta(
            QStringLiteral(
                "select count(*) from tb08_boleto where tb01_codigo = ? and tb08_nosso_numero = ? and "
                "tb06_data_vencimento > ? and tb06_data_vencimento <= ?"),
            chave, rs);
        if (!e.isEmpty()) return e;
        // An existing row (the reservation or an earlier printing) is updated, with its emission
        // count incremented and paid reset to 'nao'. dados + chave matches the nine SET
        // placeholders followed by the four WHERE ones.
        if (rs.numero(0) > 0)
            return f_consulta_direta(
                QStringLiteral(
                    "update tb08_boleto set tb06_data_vencimento = ?, tb06_sequencia = ?, tb03_codigo = ?, "
                    "tb06_cliente = ?, tb08_vezes_emitido = tb08_vezes_emitido + 1, tb08_pago = 'nao', "
                    "tb08_lin_digitavel = ?, tb08_obs = ?, tb08_nosso_numero_boleto = ?, tb08_usuario = ?, "
                    "tb08_rotina = ? where tb01_codigo = ? and tb08_nosso_numero = ? and "
                    "tb06_data_vencimento > ? and tb06_data_vencimento <= ?"),
                dados + chave, rs);
        // Otherwise a new row is inserted; the nine data values come first, then only company and
        // number from the key, matching the column list.
        return f_consulta_direta(
            QStringLiteral(
                "insert into tb08_boleto (tb06_data_vencimento, tb06_sequencia, tb03_codigo, tb06_cliente, "
                "tb08_lin_digitavel, tb08_obs, tb08_nosso_numero_boleto, tb08_usuario, tb08_rotina, "
                "tb01_codigo, tb08_nosso_numero, tb08_vezes_emitido, tb08_pago) "
                "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 'nao')"),
            dados + chave.mid(0, 2), rs);
    });
}

ResultadoBoleto f_prepara_boleto(const PedidoBoleto& p) {
    ResultadoBoleto r;
    const ChaveLancamento& chave = p.lancamento;
    // seq is empty when the key has no sequence; it only feeds labels and messages.
    const QString seq = chave.sequencia ? QString::number(*chave.sequencia) : QString(),
                  nosso = chave.nosso_numero.trimmed();
    r.conta = chave.conta;
    if (r.conta <= 0) {
        r.erro = QStringLiteral("Numero da Conta do cliente não encontrada");
        return r;
    }
    QString erro;
    const ContaBancaria banco = f_conta_bancaria_da_conta(r.conta, &erro);
    if (!erro.isEmpty()) {
        r.erro = erro;
        return r;
    }
    // Legacy accounts are checked by agencia_conta, those with a ContaCobranca by its own check,
    // before anything else is read.
    erro = banco.cobranca.banco.isEmpty() ? f_confere_conta_bancaria(banco.banco, banco.agencia_conta)
                                          : f_confere_conta_cobranca(banco.cobranca);
    if (!erro.isEmpty()) {
        r.erro = QStringLiteral("Atenção!! ") + erro;
        return r;
    }
    const bool a_mao = chave.a_mao();
    qint64 valor = -1;
    // When chave.a_mao() holds, the due date and amount come from the request; otherwise both come
    // from tb06_lancamento for the key, and only that branch sets r.sequencia.
    if (a_mao) {
        if (p.vencimento.trimmed().isEmpty()) {
            r.erro = QStringLiteral("Por favor digite a data de vencimento!");
            return r;
        }
        valor = valor_digitado(p.valor);
        // Blank text and text that is not a valid amount give the same message.
        if (p.valor.trimmed().isEmpty() || valor < 0) {
            r.erro = QStringLiteral("Por favor digite corretamente o valor");
            return r;
        }
        r.vencimento = le_data(p.vencimento);
        if (!r.vencimento.isValid()) {
            r.erro = QStringLiteral("Erro na data vencimento; ") + p.vencimento;
            return r;
        }
    } else {
        r.vencimento = chave.vencimento;
        r.sequencia = chave.sequencia.value_or(0);
        const RecordSet l = executa_sql(
            QStringLiteral(
                "select tb06_valor from tb06_lancamento where tb01_codigo = ? and tb06_data_vencimento = ? "
                "and tb06_sequencia = ? and tb03_codigo = ?"),
            QStringLiteral("so_imprime"), {sessao().empresa.toInt(), r.vencimento, r.sequencia, r.conta});
        if (!r.vencimento.isValid() || l.eof()) {
            r.erro = QStringLiteral("lancamento nao encontrado & data: ") + f_formata_data(r.vencimento) +
                     QStringLiteral(" seq: ") + seq + QStringLiteral(" conta: ") + QString::number(r.conta);
            return r;
        }
        valor = qRound64(l.numero(0));
    }
    // Preenche e confere o código antes de tomar um número: uma recusa não gasta número.
    r.boleto.banco = banco.banco;
    // Typed boletos pass -1 so the proposed value falls back to the account's fixed value.
    erro = preenche_boleto(r.conta, r.vencimento, seq, a_mao ? -1 : valor, p.nao_listar_mensagens,
                           p.da_solicitacao, r.boleto, r.dados);
    if (!erro.isEmpty()) {
        r.erro = erro;
        return r;
    }
    // A message with its own amount replaces the entry amount in the instructions, the code and
    // the PIX data.
    if (r.dados.valor_mensagem != 0) valor = r.dados.valor_mensagem;
    const QDate impressao = f_hoje();
    // Instruções com a multa e os juros que a remessa registra, sobre o valor do boleto.
    instrucoes_cobranca(valor, r.boleto.instrucao_inf);
    // Upper instructions are rewritten only when no message supplied them.
    if (!r.dados.instrucoes_mensagem) instrucoes_cobranca(valor, r.boleto.instrucao_sup);
    QString base;
    // A given nosso número (reprint) supplies both base and N; otherwise a free N is chosen
    // provisionally, without reserving it.
    if (!nosso.isEmpty()) {
        if (!f_le_nosso_numero(banco, nosso, &base, &r.numero)) {
            r.erro = QStringLiteral("Nosso número inválido: ") + nosso;
            return r;
        }
    } else {
        erro = f_numero_livre(r.vencimento, impressao, banco, &r.numero);
        if (!erro.isEmpty()) {
            r.erro = erro;
            return r;
        }
        base = f_base_nosso_numero(impressao, r.numero);
    }
    // The code is built before reserving, so an invalid account, date or amount fails without
    // leaving a reservation row.
    CodigoBoleto cod = f_codigo_boleto(banco, base, r.vencimento, valor, &erro);
    if (!erro.isEmpty()) {
        r.erro = erro;
        return r;
    }
    // Printer output without a given number reserves one now. It may differ from the provisional N
    // if another session took that number meanwhile, so the code is rebuilt with the reserved
    // number.
    if (nosso.isEmpty() && p.saida == SaidaBoleto::Impressora) {
        r.numero =
            f_reserva_numero(r.vencimento, impressao, banco, r.sequencia, r.conta, r.dados.cliente, &erro);
        if (r.numero < 0) {
            r.erro = erro;
            return r;
        }
        cod = f_codigo_boleto(banco, f_base_nosso_numero(impressao, r.numero), r.vencimento, valor, &erro);
    }
    // Only printer output is recorded later by f_emite_boleto.
    r.gravar = p.saida == SaidaBoleto::Impressora;
    Boleto& b = r.boleto;
    b.carteira = banco.carteira;
    b.data_documento = f_formata_data(f_hoje());
    b.vencimento = f_formata_data(r.vencimento);
    b.agencia_conta = cod.agencia_conta_impressa;
    b.nosso_numero = cod.nosso_numero_impresso;
    b.valor = f_formata_valor(double(valor));
    b.linha_digitavel = cod.linha_impressa;
    b.barras = cod.barras;
    // PIX data uses the printed nosso número and the cobranca's PIX key, which is empty for legacy
    // accounts.
    b.pix = f_pix_do_boleto(valor, b.nosso_numero, banco.cobranca.chave_pix);
    return r;
}

std::unique_ptr<Transacao> f_transacao_execucao_boletos(QString* erro, int janela_ms) {
    // Lets a batch hold the tb08_boleto reservation for its whole run; em_transacao then runs each
    // boleto's numbering and recording inside it.
    return f_transacao_com_espera(*erro, espera_boletos(janela_ms));
}

QString f_emite_boleto(const ResultadoBoleto& r, const PedidoBoleto& p, const ImpressoraBoleto& imprime) {
    if (!r.gravar) return {};
    // so_grava records without printing; a print error, or no printing function, stops before
    // recording.
    if (!p.so_grava) {
        const QString e = imprime ? imprime(r.boleto) : QStringLiteral("Nenhuma impressora disponível.");
        if (!e.isEmpty()) return e;
    }
    return grava_boleto(r.numero, r.vencimento, r.sequencia, r.conta, r.dados.cliente,
                        r.boleto.linha_digitavel, r.boleto.nosso_numero, p.rotina);
}

QString so_imprime_boleto(PedidoBoleto p, const ImpressoraBoleto& imprime) {
    // The request is taken by value, so forcing printer output leaves the caller's copy unchanged.
    p.saida = SaidaBoleto::Impressora;
    const ResultadoBoleto r = f_prepara_boleto(p);
    return r.erro.isEmpty() ? f_emite_boleto(r, p, imprime) : r.erro;
}
