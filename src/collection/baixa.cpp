#include "collection/baixa.h"

#include "collection/remessa.h"

#include "base/globais.h"
#include "db/conexao.h"
#include "db/rotinas_sql.h"
#include "db/rotinas_texto.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <cmath>

namespace {
qint64 centavos(const QVariant& v) {
    return std::llround(v.toDouble());
}

QString observacao(const LinhaBaixa& l) {
    const DetalheRetorno& d = l.detalhe;
    if (!l.liquidacao) {
        const QString s = f_significado_ocorrencia(d.banco, d.ocorrencia);
        return QStringLiteral("Oc.") + d.ocorrencia + " " +
               (s.isEmpty() ? QStringLiteral("desconhecida") : s);
    }
    if (!l.tem_boleto)
        return l.internet ? QStringLiteral("emissão internet") : QStringLiteral("nosso numero nao existe");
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
} // namespace

bool CargaBaixa::falta_lancamento() const {
    for (const LinhaBaixa& l : linhas)
        if (l.falta_lancamento()) return true;
    return false;
}

QString confere_baixa(CargaBaixa& carga) {
    carga.linhas.clear();
    carga.linhas.reserve(carga.retorno.detalhes.size());
    QHash<QString, QVector<int>> por_numero;
    for (const DetalheRetorno& d : carga.retorno.detalhes) {
        LinhaBaixa l;
        l.detalhe = d;
        l.liquidacao = f_ocorrencia_liquidacao(d.banco, d.ocorrencia);
        l.internet = d.nosso_numero.size() >= 5 && d.nosso_numero[4] == QLatin1Char('3');
        por_numero[d.nosso_numero].push_back(carga.linhas.size());
        carga.linhas.push_back(std::move(l));
    }
    // O boleto da empresa pelo nosso número impresso, com a conta e o lançamento dele. Uma
    // consulta por começo de número (carteira, ano e mês da impressão): poucas leituras da
    // tabela e poucos parâmetros, em vez de uma lista "in" com milhares de valores.
    QSet<QString> prefixos;
    for (auto it = por_numero.cbegin(); it != por_numero.cend(); ++it)
        prefixos.insert(it.key().left(std::max<int>(1, it.key().size() - 6)));
    QSet<QString> vistos;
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
    for (const QString& prefixo : prefixos) {
        q.addBindValue(g_empresa.toInt());
        q.addBindValue(prefixo + QLatin1Char('%'));
        if (!q.exec()) return f_texto_erro(q.lastError());
        while (q.next()) {
            const QString n = q.value(0).toString();
            const auto linhas = por_numero.constFind(n);
            // Só os números do arquivo; o primeiro boleto de cada número vale.
            if (linhas == por_numero.cend() || vistos.contains(n)) continue;
            vistos.insert(n);
            for (int k : *linhas) {
                LinhaBaixa& l = carga.linhas[k];
                l.tem_boleto = true;
                l.vencimento_banco = q.value(1);
                l.vencimento = f_data_banco(l.vencimento_banco);
                l.sequencia = q.value(2).toInt();
                l.conta = q.value(3).toInt();
                l.conta_nome = q.value(4).toString();
                l.tem_lancamento = !q.value(5).isNull();
                l.valor_banco = q.value(6);
                l.valor_lancamento = centavos(l.valor_banco);
                l.pago_cliente = q.value(7).toString().trimmed();
            }
        }
    }
    for (LinhaBaixa& l : carga.linhas)
        l.observacao = observacao(l);
    return {};
}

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
    QSqlQuery q(conexao());
    q.prepare("update tb06_lancamento set tb06_pago_cliente = ? where tb01_codigo = ? and "
              "tb06_data_vencimento = ? and tb06_sequencia = ? and tb03_codigo = ? and tb06_valor = ? and "
              "(tb06_pago_cliente is null or tb06_pago_cliente = '')");
    const int empresa = g_empresa.toInt();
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
    if (f_dialeto() != Dialeto::Access) return g_pasta_programa;
    return QFileInfo(g_ender_nome_db).absolutePath() + "/";
}

QStringList f_arquivos_retorno(const QString& pasta) {
    QStringList r;
    const QStringList nomes =
        QDir(pasta).entryList(QDir::Files | QDir::Readable, QDir::Name | QDir::IgnoreCase);
    for (const QString& n : nomes)
        if (f_nome_arquivo_retorno(n)) r << QDir(pasta).filePath(n);
    return r;
}
