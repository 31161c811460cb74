#include "collection/baixa.h"

#include "collection/bancos.h"
#include "collection/cnab240.h"
#include "collection/conta_cobranca.h"

#include "collection/remessa.h"

#include "base/globais.h"
#include "db/conexao.h"
#include "db/dialeto.h"
#include "db/rotinas_sql.h"
#include "base/rotinas_texto.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <algorithm>
#include <cmath>

namespace {
qint64 centavos(const QVariant& v) {
    return std::llround(v.toDouble());
}

QString observacao(const LinhaBaixa& l) {
    const DetalheRetorno& d = l.detalhe;
    if (!l.liquidacao) {
        const QString s = f_significado_retorno(d);
        return QStringLiteral("Oc.") + d.ocorrencia + " " +
               (s.isEmpty() ? QStringLiteral("desconhecida") : s);
    }
    if (!l.tem_boleto)
        return l.internet ? QStringLiteral("emissão internet") : QStringLiteral("nosso numero nao existe");
    if (l.repetido) return QString::fromUtf8(NOSSO_NUMERO_REPETIDO);
    if (!l.tem_lancamento) return QStringLiteral("Lançamento nao existe");
    if (!l.pago_cliente.isEmpty()) return QStringLiteral("Já : ") + l.pago_cliente;
    const QDate pago = d.data_ocorrencia;
    if (l.vencimento > pago) return QStringLiteral("Pag.Antecipado");
    // Vencimento no sábado ou no domingo conta um dia depois.
    const QDate limite = l.vencimento.addDays(l.vencimento.dayOfWeek() >= 6 ? 1 : 0);
    if (pago > limite) return QStringLiteral("Pag.Depois Vencimento");
    if (d.valor_titulo != l.valor_lancamento) return QStringLiteral("valores diferentes");
    if (l.internet) return QStringLiteral("emissão internet");
    return {};
}
// CNAB 240: o nosso número impresso sai do campo do arquivo pela tabela de bancos, com a conta de
// cobrança da empresa no banco do arquivo (a primeira em que o campo serve).
void completa_nosso_numero(RetornoCnab400& r) {
    QVector<ContaCobranca> contas;
    bool lidas = false;
    for (DetalheRetorno& d : r.detalhes) {
        if (!d.nosso_numero.trimmed().isEmpty() || d.nosso_numero_arquivo.trimmed().isEmpty()) continue;
        if (!lidas) {
            contas = f_contas_cobranca(sessao().empresa.toInt());
            lidas = true;
        }
        const QString banco = d.banco.isEmpty() ? r.cabecalho.banco : d.banco;
        for (const ContaCobranca& c : contas) {
            if (c.banco != banco) continue;
            const QString n = f_impresso_do_arquivo(c, d.nosso_numero_arquivo, d.vencimento);
            if (n.isEmpty()) continue;
            d.nosso_numero = n;
            break;
        }
    }
}
} // namespace

bool CargaBaixa::falta_lancamento() const {
    for (const LinhaBaixa& l : linhas)
        if (l.falta_lancamento()) return true;
    return false;
}

QString confere_baixa(CargaBaixa& carga) {
    completa_nosso_numero(carga.retorno);
    carga.linhas.clear();
    carga.linhas.reserve(carga.retorno.detalhes.size());
    QHash<QString, QVector<int>> por_numero;
    for (const DetalheRetorno& d : carga.retorno.detalhes) {
        LinhaBaixa l;
        l.detalhe = d;
        l.liquidacao = f_liquidacao_retorno(d);
        // Faixa de emissão pela internet: só nos nossos números do 341 e do 237.
        l.internet = (d.banco == QLatin1String("341") || d.banco == QLatin1String("237")) &&
                     d.nosso_numero.size() >= 5 && d.nosso_numero[4] == QLatin1Char('3');
        por_numero[d.nosso_numero].push_back(carga.linhas.size());
        carga.linhas.push_back(std::move(l));
    }
    // O boleto da empresa pelo nosso número impresso, com a conta e o lançamento dele. Uma
    // consulta por começo de número (carteira, ano e mês da impressão): poucas leituras da
    // tabela e poucos parâmetros, em vez de uma lista "in" com milhares de valores.
    QSet<QString> prefixos;
    for (auto it = por_numero.cbegin(); it != por_numero.cend(); ++it)
        prefixos.insert(it.key().left(std::max<int>(1, it.key().size() - 6)));
    // Leitura direta, linha a linha: milhares de linhas sem copiar para um RecordSet.
    QSqlQuery q(conexao());
    q.setForwardOnly(true);
    q.prepare("select a.tb08_nosso_numero_boleto, a.tb06_data_vencimento, a.tb06_sequencia, a.tb03_codigo, "
              "b.tb03_nome, e.tb03_codigo as lanc_conta, e.tb06_valor, e.tb06_pago_cliente "
              "from tb08_boleto a inner join tb03_conta b on b.tb03_codigo = a.tb03_codigo "
              "left join tb06_lancamento e on e.tb01_codigo = a.tb01_codigo and "
              "e.tb06_data_vencimento = a.tb06_data_vencimento and e.tb06_sequencia = a.tb06_sequencia and "
              "e.tb03_codigo = a.tb03_codigo "
              "where a.tb01_codigo = ? and a.tb08_nosso_numero_boleto like ? "
              "order by a.tb08_nosso_numero, a.tb06_data_vencimento");
    // Os boletos de cada número do arquivo (numa base antiga o mesmo número pode estar em mais
    // de um boleto).
    QHash<QString, QVector<LinhaBaixa>> boletos;
    for (const QString& prefixo : prefixos) {
        q.addBindValue(sessao().empresa.toInt());
        q.addBindValue(prefixo + QLatin1Char('%'));
        if (!q.exec()) return f_texto_erro(q.lastError());
        while (q.next()) {
            const QString n = q.value(0).toString();
            if (!por_numero.contains(n)) continue;
            LinhaBaixa b;
            b.tem_boleto = true;
            b.vencimento_banco = q.value(1);
            b.vencimento = f_data_banco(b.vencimento_banco);
            b.sequencia = q.value(2).toInt();
            b.conta = q.value(3).toInt();
            b.conta_nome = q.value(4).toString();
            b.tem_lancamento = !q.value(5).isNull();
            b.valor_banco = q.value(6);
            b.valor_lancamento = centavos(b.valor_banco);
            b.pago_cliente = q.value(7).toString().trimmed();
            QVector<LinhaBaixa>& v = boletos[n];
            const bool mesmo_lancamento = std::any_of(v.cbegin(), v.cend(), [&b](const LinhaBaixa& o) {
                return o.vencimento == b.vencimento && o.sequencia == b.sequencia && o.conta == b.conta;
            });
            if (!mesmo_lancamento) v.push_back(std::move(b));
        }
    }
    for (auto it = boletos.cbegin(); it != boletos.cend(); ++it) {
        const QVector<LinhaBaixa>& v = it.value();
        // Só um lançamento em aberto com o número dá baixa; mais de um fica para a baixa manual.
        int abertos = 0, escolhido = -1;
        for (int i = 0; i < v.size(); ++i) {
            if (v[i].tem_lancamento && v[i].pago_cliente.isEmpty()) {
                ++abertos;
                if (escolhido < 0) escolhido = i;
            }
        }
        for (int i = 0; escolhido < 0 && i < v.size(); ++i)
            if (v[i].tem_lancamento) escolhido = i;
        const LinhaBaixa& b = v[std::max(escolhido, 0)];
        for (int k : por_numero.value(it.key())) {
            LinhaBaixa& l = carga.linhas[k];
            l.tem_boleto = true;
            l.vencimento_banco = b.vencimento_banco;
            l.vencimento = b.vencimento;
            l.sequencia = b.sequencia;
            l.conta = b.conta;
            l.conta_nome = b.conta_nome;
            l.tem_lancamento = b.tem_lancamento;
            l.valor_banco = b.valor_banco;
            l.valor_lancamento = b.valor_lancamento;
            l.pago_cliente = b.pago_cliente;
            l.repetido = abertos > 1;
        }
    }
    for (LinhaBaixa& l : carga.linhas)
        l.observacao = observacao(l);
    return {};
}

namespace {
constexpr int BAIXAS_POR_BLOCO = 500;

// No servidor, um comando por bloco de linhas: "update ... from (values ...)". A mesma linha
// repetida no arquivo entra uma vez (a primeira), como na gravação linha a linha.
QString grava_baixa_em_blocos(const CargaBaixa& carga, const QDateTime& agora,
                              const std::function<void(int)>& passo, int& baixados) {
    const QString tupla = QStringLiteral("(cast(? as varchar(17)), cast(? as integer), cast(? as date), "
                                         "cast(? as integer), cast(? as integer), cast(? as float))");
    const auto comando = [&tupla](int linhas) {
        return QStringLiteral("update tb06_lancamento set tb06_pago_cliente = v.marca from (values ") +
               QStringList(linhas, tupla).join(QStringLiteral(", ")) +
               QStringLiteral(
                   ") as v(marca, empresa, venc, seq, conta, valor) where tb06_lancamento.tb01_codigo = "
                   "v.empresa and tb06_lancamento.tb06_data_vencimento = v.venc and "
                   "tb06_lancamento.tb06_sequencia = v.seq and tb06_lancamento.tb03_codigo = v.conta and "
                   "tb06_lancamento.tb06_valor = v.valor and (tb06_lancamento.tb06_pago_cliente is null or "
                   "tb06_lancamento.tb06_pago_cliente = '')");
    };
    const int empresa = sessao().empresa.toInt();
    QSqlQuery cheio(conexao());
    if (!cheio.prepare(comando(BAIXAS_POR_BLOCO))) return f_texto_erro(cheio.lastError());
    QVariantList valores;
    int linhas = 0;
    const auto manda = [&]() -> QString {
        QSqlQuery resto(conexao());
        QSqlQuery& q = linhas == BAIXAS_POR_BLOCO ? cheio : resto;
        if (&q == &resto && !resto.prepare(comando(linhas))) return f_texto_erro(resto.lastError());
        for (int i = 0; i < valores.size(); ++i)
            q.bindValue(i, valores[i]);
        if (!q.exec()) return f_texto_erro(q.lastError());
        baixados += q.numRowsAffected();
        valores.clear();
        linhas = 0;
        return {};
    };
    QSet<QString> vistas;
    int n = 0;
    for (const LinhaBaixa& l : carga.linhas) {
        if (passo) passo(++n);
        if (!l.baixavel()) continue;
        const QString chave = l.vencimento_banco.toString() + '|' + QString::number(l.sequencia) + '|' +
                              QString::number(l.conta) + '|' + l.valor_banco.toString();
        if (vistas.contains(chave)) continue;
        vistas.insert(chave);
        valores << f_marca_baixa(l.detalhe.data_ocorrencia, agora) << empresa << l.vencimento_banco
                << l.sequencia << l.conta << l.valor_banco;
        if (++linhas == BAIXAS_POR_BLOCO) {
            const QString e = manda();
            if (!e.isEmpty()) return e;
        }
    }
    return linhas > 0 ? manda() : QString();
}
} // namespace

CargaBaixa carrega_baixa(const QString& caminho) {
    CargaBaixa c;
    c.caminho = caminho;
    c.retorno = le_arquivo_retorno(caminho);
    c.erro_banco = confere_baixa(c);
    return c;
}

QString f_marca_baixa(const QDate& pagamento, const QDateTime& agora) {
    return pagamento.toString(QStringLiteral("dd/MM")) + QStringLiteral(" bx") +
           agora.toString(QStringLiteral("ddMMHHmm"));
}

ResultadoBaixa grava_baixa(const CargaBaixa& carga, const QDateTime& agora,
                           const std::function<void(int)>& passo) {
    ResultadoBaixa r;
    if (!carga.ok()) {
        r.erro = carga.erro_banco.isEmpty() ? carga.retorno.erro : carga.erro_banco;
        return r;
    }
    // Nada a baixar (o mesmo arquivo outra vez): nem abre a transação.
    if (std::none_of(carga.linhas.cbegin(), carga.linhas.cend(),
                     [](const LinhaBaixa& l) { return l.baixavel(); }))
        return r;
    Transacao t;
    if (!t.ativa()) {
        r.erro = t.erro();
        return r;
    }
    // Só grava sobre a marca vazia: a mesma baixa duas vezes (ou duas cópias ao mesmo tempo)
    // não marca nada de novo.
    const int empresa = sessao().empresa.toInt();
    if (dialeto_sql().linhas_em_blocos()) {
        r.erro = grava_baixa_em_blocos(carga, agora, passo, r.baixados);
        if (!r.erro.isEmpty()) {
            r.baixados = 0;
            return r;
        }
    } else {
        QSqlQuery q(conexao());
        q.prepare(
            "update tb06_lancamento set tb06_pago_cliente = ? where tb01_codigo = ? and "
            "tb06_data_vencimento = ? and tb06_sequencia = ? and tb03_codigo = ? and tb06_valor = ? and "
            "(tb06_pago_cliente is null or tb06_pago_cliente = '')");
        int n = 0;
        for (const LinhaBaixa& l : carga.linhas) {
            if (passo) passo(++n);
            if (!l.baixavel()) continue;
            q.addBindValue(f_marca_baixa(l.detalhe.data_ocorrencia, agora));
            q.addBindValue(empresa);
            q.addBindValue(l.vencimento_banco);
            q.addBindValue(l.sequencia);
            q.addBindValue(l.conta);
            q.addBindValue(l.valor_banco);
            if (!q.exec()) {
                r.erro = f_texto_erro(q.lastError());
                return r;
            }
            r.baixados += q.numRowsAffected() > 0 ? 1 : 0;
        }
    }
    if (!t.confirma()) {
        r.erro = t.erro();
        r.baixados = 0;
        return r;
    }
    r.mover = r.baixados > 0 && !carga.falta_lancamento();
    return r;
}

ResultadoBaixa executa_baixa(const CargaBaixa& carga, const QDateTime& agora,
                             const std::function<void(int)>& passo) {
    ResultadoBaixa r = grava_baixa(carga, agora, passo);
    // Respostas do banco à remessa (entrada confirmada ou rejeitada) ficam em cada boleto.
    if (r.erro.isEmpty() && carga.ok())
        registra_respostas_remessa(carga.retorno.cabecalho.banco, carga.retorno.detalhes);
    if (!r.erro.isEmpty() || !r.mover) return r;
    // Só depois de confirmada a baixa o arquivo sai do lugar.
    const QFileInfo f(carga.caminho);
    QDir pasta = f.absoluteDir();
    if (!pasta.mkpath(QStringLiteral("Backup"))) {
        r.erro_mover =
            QStringLiteral("não foi possível criar a pasta ") + pasta.filePath(QStringLiteral("Backup"));
        return r;
    }
    const QString destino = pasta.filePath(QStringLiteral("Backup/") + f.fileName());
    if (QFile::exists(destino)) {
        r.erro_mover = QStringLiteral("já existe ") + destino;
        return r;
    }
    QFile arquivo(carga.caminho);
    if (!arquivo.rename(destino)) {
        r.erro_mover = arquivo.errorString();
        return r;
    }
    r.movido = true;
    r.destino = destino;
    return r;
}

QString f_texto_fim_baixa(const ResultadoBaixa& r) {
    const QString quebra = QStringLiteral("\r\n");
    const QString fica =
        QStringLiteral("O arquivo **NÃO** foi transferido para a pasta Backup: ele fica onde "
                       "está para uma nova baixa.");
    if (!r.erro.isEmpty())
        return QStringLiteral("Falha na baixa (nenhum lançamento foi baixado): ") + r.erro + quebra + quebra +
               fica + quebra + QStringLiteral("Próximo passo: corrija a falha e carregue o arquivo de novo.");
    QString t = r.baixados > 0 ? QStringLiteral("Foram processados ") + QString::number(r.baixados) +
                                     QStringLiteral(" lançamentos")
                               : QStringLiteral("Nenhum Lançamento foi processado. ");
    t += quebra + quebra;
    if (r.movido)
        return t + QStringLiteral("Arquivo transferido para ") + QDir::toNativeSeparators(r.destino) +
               quebra + quebra +
               QStringLiteral("Próximo passo: confira os pagamentos no relatório Extrato "
                              "(Relatórios » Extrato).");
    t += fica;
    if (!r.erro_mover.isEmpty()) t += quebra + QStringLiteral("Falha ao mover o arquivo: ") + r.erro_mover;
    t += quebra + quebra;
    t += r.baixados > 0
             ? QStringLiteral("Próximo passo: confira na grade as linhas com observação (lançamento "
                              "que não existe) e carregue o arquivo de novo depois de acertá-las.")
             : QStringLiteral("Próximo passo: confira na grade a observação de cada linha; um "
                              "arquivo já baixado pode ser guardado fora da pasta dos retornos.");
    return t;
}

QString f_data_curta(const QDate& d) {
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yy")) : QString();
}

QString f_cabecalho_banco(const CabecalhoRetorno& c) {
    return QStringLiteral("    Banco : ") + c.banco + "-" + c.nome_banco + QStringLiteral("   Carteira : ") +
           c.carteira + QStringLiteral("   C/C : ") + c.agencia + "-" + c.conta;
}

QString f_cabecalho_empresa(const CabecalhoRetorno& c) {
    return QStringLiteral("Empresa : ") + c.empresa + QStringLiteral("     Dt.Pag. : ") + c.data_pagamento +
           QStringLiteral("     Dt.Mov. : ") + c.data_movimento;
}

QString f_pasta_retornos() {
    return f_pasta_da_base();
}

QStringList f_arquivos_retorno(const QString& pasta) {
    QStringList r;
    const QStringList nomes =
        QDir(pasta).entryList(QDir::Files | QDir::Readable, QDir::Name | QDir::IgnoreCase);
    for (const QString& n : nomes)
        if (f_nome_arquivo_retorno(n)) r << QDir(pasta).filePath(n);
    return r;
}
