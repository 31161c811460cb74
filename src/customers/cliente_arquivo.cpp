#include "customers/cliente_arquivo.h"

#include "base/globais.h"
#include "base/lancador.h"
#include "customers/cliente_dados.h"
#include "base/arquivos.h"
#include "db/conexao.h"
#include "db/dialeto.h"
#include "db/execucao_rapida.h"
#include "db/executa_sql.h"
#include "db/datas.h"
#include "db/rotinas_sql.h"
#include "base/rotinas_texto.h"
#include "base/andamento.h"
#include "base/dialogo.h"

#include <QFileInfo>
#include <QHash>
#include <algorithm>
#include <map>
#include <memory>
#include <optional>

namespace {
// Números de arquivo das rotinas de arquivo.
constexpr int ARQ_DADOS = 41;
constexpr int ARQ_LOG = 42;
const QString CODIGO = QStringLiteral("tb_cliente_codigo");

QString texto_codigo(double c) {
    return QString::number(static_cast<qint64>(c));
}

// Valor de uma coluna lida do banco como texto do arquivo.
QString valor_banco(const RecordSet& rs, const QString& coluna) {
    if (rs.nulo(coluna)) return {};
    if (coluna == CODIGO) return texto_codigo(rs.numero(coluna));
    if (f_coluna_data_cliente(coluna)) return rs.data(coluna);
    return rs.texto(coluna);
}

// Valor do arquivo para o comando: código como número, datas como data (o texto ISO no arquivo
// local), textos como estão. nullopt quando o texto não serve para a coluna.
std::optional<QVariant> valor_comando(const CampoArquivoCliente& c, const QString& valor, bool maiusculas) {
    if (c.coluna == CODIGO) {
        bool ok = false;
        const double n = valor.trimmed().toDouble(&ok);
        if (!ok) return std::nullopt;
        return QVariant(n);
    }
    if (f_coluna_data_cliente(c.coluna)) {
        if (valor.trimmed().isEmpty()) return QVariant(QMetaType(QMetaType::QDateTime));
        const DataHoraTexto l = f_le_data_texto(valor);
        if (!l.data.isValid()) return std::nullopt;
        return dialeto_sql().valor(l.tem_hora ? QVariant(QDateTime(l.data, l.hora)) : QVariant(l.data));
    }
    return QVariant(maiusculas ? valor.toUpper() : valor);
}

// Os valores de data de um arquivo se repetem (o padrão fixo da data de cadastro em cada linha):
// cada texto distinto é lido uma vez.
class ValoresLidos {
  public:
    std::optional<QVariant> valor(const CampoArquivoCliente& c, const QString& texto, bool maiusculas) {
        if (!f_coluna_data_cliente(c.coluna)) return valor_comando(c, texto, maiusculas);
        auto& porColuna = lidos_[c.coluna];
        auto it = porColuna.constFind(texto);
        if (it != porColuna.constEnd()) return *it;
        const auto v = valor_comando(c, texto, maiusculas);
        porColuna.insert(texto, v);
        return v;
    }

  private:
    QHash<QString, QHash<QString, std::optional<QVariant>>> lidos_;
};

// Erro de valor que não serve para a coluna, no formato "número - descrição".
QString erro_valor(const CampoArquivoCliente& c, const QString& valor) {
    return QStringLiteral("0 - valor inválido para ") + c.legenda + QStringLiteral(" (") + c.coluna +
           QStringLiteral("): ") + valor;
}

bool grava_log(const QString& linha, int& linhas_log) {
    ++linhas_log;
    return grava_linha(ARQ_LOG, linha);
}
} // namespace

const QVector<CampoArquivoCliente>& f_campos_arquivo_cliente() {
    static const QVector<CampoArquivoCliente> c = {
        {QStringLiteral("Código"), CODIGO, {}, {}, {}},
        {QStringLiteral("Nome"),
         QStringLiteral("tb_cliente_nome"),
         QStringLiteral("'"),
         QStringLiteral("2"),
         {}},
        {QStringLiteral("Endereço"),
         QStringLiteral("tb_cliente_endereco"),
         QStringLiteral("'"),
         QStringLiteral("3"),
         {}},
        {QStringLiteral("Bairro"),
         QStringLiteral("tb_cliente_bairro"),
         QStringLiteral("'"),
         QStringLiteral("4"),
         {}},
        {QStringLiteral("Município"),
         QStringLiteral("tb_cliente_municipio"),
         QStringLiteral("'"),
         QStringLiteral("5"),
         {}},
        {QStringLiteral("Estado"),
         QStringLiteral("tb_cliente_estado"),
         QStringLiteral("'"),
         QStringLiteral("6"),
         {}},
        {QStringLiteral("CEP"),
         QStringLiteral("tb_cliente_cep"),
         QStringLiteral("'"),
         QStringLiteral("7"),
         {}},
        {QStringLiteral("Ramo de Atividade"),
         QStringLiteral("tb_cliente_ramo_ativ"),
         QStringLiteral("'"),
         QStringLiteral("8"),
         {}},
        {QStringLiteral("CNPJ"),
         QStringLiteral("tb_cliente_cnpj"),
         QStringLiteral("'"),
         QStringLiteral("9"),
         {}},
        {QStringLiteral("Inscrição Estadual"),
         QStringLiteral("tb_cliente_inscricao"),
         QStringLiteral("'"),
         {},
         {}},
        {QStringLiteral("Contado"), QStringLiteral("tb_cliente_contato"), QStringLiteral("'"), {}, {}},
        {QStringLiteral("Telefone 1"),
         QStringLiteral("tb_cliente_telefone1"),
         QStringLiteral("'"),
         QStringLiteral("12"),
         {}},
        {QStringLiteral("ramal 1"), QStringLiteral("tb_cliente_ramal1"), QStringLiteral("'"), {}, {}},
        {QStringLiteral("Telefone 2"), QStringLiteral("tb_cliente_telefone2"), QStringLiteral("'"), {}, {}},
        {QStringLiteral("ramal 2"), QStringLiteral("tb_cliente_ramal2"), QStringLiteral("'"), {}, {}},
        {QStringLiteral("E-mail"), QStringLiteral("tb_cliente_email"), QStringLiteral("'"), {}, {}},
        {QStringLiteral("Data do Cadastramento"),
         QStringLiteral("tb_cliente_dt_cad"),
         {},
         {},
         QStringLiteral("27/07/2004 11:00")},
        {QStringLiteral("Data da Alteração"), QStringLiteral("tb_cliente_dt_alt"), {}, {}, {}},
        {QStringLiteral("Máquina"), QStringLiteral("tb_cliente_maquina"), QStringLiteral("'"), {}, {}},
        {QStringLiteral("Observações"),
         QStringLiteral("tb_cliente_obs"),
         QStringLiteral("'"),
         QStringLiteral("20"),
         {}},
        {QStringLiteral("Valor do Contrato"),
         QStringLiteral("tb_cliente_vl_contrato"),
         QStringLiteral("'"),
         {},
         {}},
        {QStringLiteral("Dia do Pagamento (no mês)"),
         QStringLiteral("tb_cliente_dia_pagamento"),
         QStringLiteral("'"),
         {},
         {}},
        {QStringLiteral("Data do último pagamento"), QStringLiteral("tb_cliente_dt_ult_pagto"), {}, {}, {}},
        {QStringLiteral("Modelo do Relógio"),
         QStringLiteral("tb_cliente_relogio"),
         QStringLiteral("'"),
         {},
         {}},
        {QStringLiteral("Nome do Sistema"),
         QStringLiteral("tb_cliente_sistema"),
         QStringLiteral("'"),
         {},
         {}},
        {QStringLiteral("Ativo"),
         QStringLiteral("tb_cliente_ativo"),
         QStringLiteral("'"),
         {},
         QStringLiteral("1")},
        {QStringLiteral("Indicado por"),
         QStringLiteral("tb_cliente_indicacao"),
         QStringLiteral("'"),
         {},
         QStringLiteral("bd1.mdb")},
        {QStringLiteral("Ligar para o cliente no dia"), QStringLiteral("tb_cliente_ligardia"), {}, {}, {}},
        {QStringLiteral("Tipo do Cliente"),
         QStringLiteral("tb_cliente_tipo_cli"),
         QStringLiteral("'"),
         {},
         {}},
        {QStringLiteral("Fax"),
         QStringLiteral("tb_cliente_fax"),
         QStringLiteral("'"),
         QStringLiteral("30"),
         {}}};
    return c;
}

QVector<RegraCampo> f_regras_padrao_cliente() {
    QVector<RegraCampo> r;
    for (const CampoArquivoCliente& c : f_campos_arquivo_cliente())
        r.append({c.posicao_padrao, c.fixo_padrao});
    return r;
}

QString f_pasta_arquivo_cliente() {
    return f_pasta_da_base();
}

QString f_arquivo_cliente() {
    return f_pasta_arquivo_cliente() + QStringLiteral("quantara_cliente.txt");
}

QString f_arquivo_log_cliente(const QDateTime& agora) {
    return f_pasta_arquivo_cliente() + QStringLiteral("quantara_cliente") +
           agora.toString(QStringLiteral("yyMMdd")) + QLatin1Char('_') +
           agora.toString(QStringLiteral("hhmmss")) + QStringLiteral(".log");
}

QString f_arquivo_log_cliente_modelo() {
    return f_pasta_arquivo_cliente() + QStringLiteral("quantara_clienteDATA_HORA.log");
}

ResultadoArquivoCliente exporta_clientes(const OpcoesArquivoCliente& o) {
    ResultadoArquivoCliente r;
    const auto& campos = f_campos_arquivo_cliente();
    if (!f_existe_arquivo(o.arquivo).isEmpty() &&
        msg_pergunta(QStringLiteral("O arquivo ") + o.arquivo +
                     QStringLiteral(" já existe deseja sobrepor ? ")) != Resposta::Sim)
        return r;
    const QString erro = f_abre_arquivo(QStringLiteral("Output"), o.arquivo, ARQ_DADOS);
    if (!erro.isEmpty()) {
        r.erro = f_campo(erro, 2) + QStringLiteral(" - ") + f_campo(erro, 3);
        return r;
    }
    r.executado = true;
    RecordSet rs = executa_sql(QStringLiteral("select * from tb_cliente order by tb_cliente_codigo"),
                               dialogo().titulo_tela_ativa() + QStringLiteral(" exportar clientes"));
    andamento_inicio(rs.record_count() + 1);
    int passo = 0;
    for (; !rs.eof(); rs.move_next()) {
        andamento_passo(++passo);
        QString linha;
        bool pula = false;
        for (int i = 0; i < campos.size() && i < o.regras.size(); ++i) {
            const RegraCampo& g = o.regras[i];
            if (!g.participa()) continue;
            const QString do_banco = valor_banco(rs, campos[i].coluna);
            const QString valor = f_limpa_texto(g.fixo.isEmpty() ? do_banco : g.fixo);
            // "forem iguais" com conteúdo fixo escolhe os clientes que têm esse valor.
            if (g.iguais && !g.fixo.isEmpty() && do_banco != valor) {
                pula = true;
                break;
            }
            const int pos = g.posicao.trimmed().toInt();
            if (pos > 0) linha = f_campo_troca(linha, valor, pos, o.separador);
        }
        if (pula || linha.isEmpty()) continue;
        grava_linha(ARQ_DADOS, linha);
        ++r.processados;
    }
    fecha_arquivo(ARQ_DADOS);
    return r;
}

namespace {
// Uma linha do arquivo lida pelas regras.
struct LinhaImportada {
    bool pula = false;
    bool identificado = false; // um campo "forem iguais" achou o cliente a alterar
    double codigo_identificado = 0;
    QString codigo_arquivo;
    QStringList colunas;
    QString log; // os valores do registro, cada um seguido do separador
    QVariantList valores;
    QString erro;
};

// Cada campo "forem iguais" ou " diferente" é procurado uma vez por linha: um índice na coluna
// evita ler o cadastro inteiro a cada linha. Os nomes de coluna são os da lista fixa de campos.
QString garante_indices(const OpcoesArquivoCliente& o) {
    const auto& campos = f_campos_arquivo_cliente();
    for (int i = 0; i < campos.size() && i < o.regras.size(); ++i) {
        const RegraCampo& g = o.regras[i];
        if (!g.participa() || !(g.iguais || g.diferente)) continue;
        const QString coluna = campos[i].coluna;
        const QString e = f_executa_direto(QStringLiteral("create index if not exists ix_") + coluna +
                                           QStringLiteral(" on tb_cliente (") + coluna + QStringLiteral(")"));
        if (!e.isEmpty()) return e;
    }
    return {};
}

// Comandos preparados uma vez por importação, pelo caminho rápido das execuções grandes: as
// milhares de linhas repetem os mesmos textos.
std::map<QString, std::unique_ptr<ComandoRapido>>& preparados() {
    static std::map<QString, std::unique_ptr<ComandoRapido>> h;
    return h;
}

// O comando preparado do texto (criado na primeira vez); nullptr com o erro.
ComandoRapido* preparado(const QString& sql, QString& erro) {
    auto it = preparados().find(sql);
    if (it == preparados().end()) {
        auto c = std::make_unique<ComandoRapido>(sql, erro);
        if (!erro.isEmpty()) return nullptr;
        it = preparados().emplace(sql, std::move(c)).first;
    }
    return it->second.get();
}

// Executa o comando; com primeiro, guarda nele a primeira coluna da primeira linha (nulo sem
// linhas). "" ou o erro.
QString executa_preparado(const QString& sql, const QVariantList& valores, QVariant* primeiro = nullptr) {
    QString erro;
    ComandoRapido* c = preparado(sql, erro);
    if (!c) return erro;
    if (!primeiro) return c->executa(valores);
    *primeiro = QVariant();
    bool achou = false;
    return c->le(valores, [&](const auto& coluna) {
        if (!achou) *primeiro = coluna(0);
        achou = true;
    });
}

// Consulta de um campo com "forem iguais" ou " diferente"; "" ou o erro.
QString procura_cliente(const QString& sql, const QString& coluna, const QVariant& valor,
                        QVariant& primeiro) {
    return executa_preparado(sql + coluna + QStringLiteral(" = ?"), {valor}, &primeiro);
}

// Texto sem controles nem aspas (f_limpa_texto): só copia quando há o que trocar.
QString limpa(QStringView t) {
    const auto troca = [](QChar c) { return c.unicode() < 32 || c == '\'' || c == '"'; };
    if (std::none_of(t.begin(), t.end(), troca)) return t.toString();
    QString r = t.toString();
    for (QChar& c : r)
        if (troca(c)) c = ' ';
    return r;
}

// A posição de cada campo que participa (0 sem posição), lida uma vez por importação.
QVector<int> posicoes_campos(const OpcoesArquivoCliente& o) {
    const auto& campos = f_campos_arquivo_cliente();
    QVector<int> r;
    for (int i = 0; i < campos.size() && i < o.regras.size(); ++i)
        r << (o.regras[i].participa() ? o.regras[i].posicao.trimmed().toInt() : -1);
    return r;
}

LinhaImportada analisa_linha(const QString& linha, const OpcoesArquivoCliente& o,
                             const QVector<int>& posicoes, ValoresLidos& lidos) {
    const auto& campos = f_campos_arquivo_cliente();
    const QList<QStringView> pecas = QStringView(linha).split(o.separador);
    LinhaImportada l;
    l.log.reserve(linha.size() + 8 * posicoes.size());
    for (int i = 0; i < posicoes.size(); ++i) {
        const int pos = posicoes[i];
        if (pos < 0) continue;
        const RegraCampo& g = o.regras[i];
        const CampoArquivoCliente& c = campos[i];
        const QString valor = !g.fixo.isEmpty()                ? limpa(g.fixo)
                              : pos > 0 && pos <= pecas.size() ? limpa(pecas[pos - 1])
                                                               : QString();
        const bool e_codigo = c.coluna == CODIGO;
        if ((g.iguais || g.diferente) && !(e_codigo && valor.isEmpty())) {
            const auto procura = lidos.valor(c, valor, true);
            if (!procura) {
                l.erro = erro_valor(c, valor);
                return l;
            }
            QVariant achado;
            if (g.iguais && !l.identificado) {
                // O primeiro campo "forem iguais" escolhe o cliente a alterar; sem cliente a linha fica.
                l.erro = procura_cliente(QStringLiteral("select tb_cliente_codigo from tb_cliente where "),
                                         c.coluna, *procura, achado);
                l.pula = achado.isNull();
                if (!l.erro.isEmpty() || l.pula) return l;
                l.identificado = true;
                l.codigo_identificado = achado.toDouble();
            }
            if (g.diferente) {
                l.erro = procura_cliente(QStringLiteral("select count(*) from tb_cliente where "), c.coluna,
                                         *procura, achado);
                l.pula = achado.toDouble() > 0;
                if (!l.erro.isEmpty() || l.pula) return l;
            }
        }
        if (e_codigo) {
            l.log += valor;
            l.codigo_arquivo = valor;
        } else if (valor.isEmpty() && c.aspas.isEmpty()) {
            l.log += QLatin1String("Null");
        } else {
            l.log += QLatin1Char('\'');
            l.log += valor;
            l.log += QLatin1Char('\'');
        }
        l.log += o.separador;
        if (e_codigo && valor.isEmpty()) continue;
        const auto v = lidos.valor(c, valor, false);
        if (!v) {
            l.erro = erro_valor(c, valor);
            return l;
        }
        l.colunas << c.coluna;
        l.valores << *v;
    }
    return l;
}

// O comando da linha anterior: serve à seguinte com as mesmas colunas (o caso comum).
struct UltimoComando {
    bool identificado = false;
    QStringList colunas;
    ComandoRapido* comando = nullptr;
};

// Altera o cliente identificado ou inclui um novo; "" ou o erro.
QString grava_linha_cliente(LinhaImportada& l, UltimoComando& ultimo) {
    if (l.colunas.isEmpty()) return {};
    if (l.identificado) l.valores << l.codigo_identificado;
    if (ultimo.comando && ultimo.identificado == l.identificado && ultimo.colunas == l.colunas)
        return ultimo.comando->executa(l.valores);
    QString sql;
    if (l.identificado) {
        QStringList sets;
        for (const QString& c : l.colunas)
            sets << c + QStringLiteral(" = ?");
        sql = QStringLiteral("update tb_cliente set ") + sets.join(QStringLiteral(", ")) +
              QStringLiteral(" where tb_cliente_codigo = ?");
    } else {
        sql = QStringLiteral("insert into tb_cliente (") + l.colunas.join(QStringLiteral(", ")) +
              QStringLiteral(") values (") +
              QStringList(l.colunas.size(), QStringLiteral("?")).join(QStringLiteral(", ")) +
              QStringLiteral(")");
    }
    QString erro;
    ultimo = {l.identificado, l.colunas, preparado(sql, erro)};
    return ultimo.comando ? ultimo.comando->executa(l.valores) : erro;
}
} // namespace

ResultadoArquivoCliente importa_clientes(const OpcoesArquivoCliente& o) {
    ResultadoArquivoCliente r;
    if (f_existe_arquivo(o.arquivo).isEmpty()) {
        msg_info(QStringLiteral("O arquivo ") + o.arquivo + QStringLiteral(" não existe"));
        return r;
    }
    if (!f_existe_arquivo(o.arquivo_log).isEmpty() &&
        msg_pergunta(QStringLiteral("O arquivo LOG ") + o.arquivo_log +
                     QStringLiteral(" já existe deseja sobrepor ? ")) != Resposta::Sim)
        return r;
    QString erro = f_abre_arquivo(QStringLiteral("Input"), o.arquivo, ARQ_DADOS);
    if (erro.isEmpty()) erro = f_abre_arquivo(QStringLiteral("Output"), o.arquivo_log, ARQ_LOG);
    if (!erro.isEmpty()) {
        fecha_arquivo(ARQ_DADOS);
        r.erro = f_campo(erro, 2) + QStringLiteral(" - ") + f_campo(erro, 3);
        return r;
    }
    r.executado = true;
    const qint64 tamanho = QFileInfo(o.arquivo).size();
    andamento_inicio(static_cast<int>(qMin<qint64>(tamanho + 1, INT_MAX)));

    // A importação inteira numa transação: uma falha deixa o cadastro como estava.
    std::optional<Transacao> t;
    if (!o.simulacao) {
        t.emplace();
        if (!t->ativa()) r.erro = t->erro();
    }
    preparados().clear();
    if (r.erro.isEmpty()) r.erro = garante_indices(o);
    // Códigos novos: o maior do cadastro (e desta importação) mais 1, também na simulação.
    double maior = 0;
    if (r.erro.isEmpty()) maior = f_ultimo_codigo_cliente(&r.erro);

    qint64 posicao = 0;
    int numero_linha = 0;
    int gravados = 0;
    QString linha;
    ValoresLidos lidos;
    const QVector<int> posicoes = posicoes_campos(o);
    UltimoComando ultimo;
    while (r.erro.isEmpty() && le_linha(ARQ_DADOS, linha)) {
        ++numero_linha;
        posicao += linha.size() + 2;
        andamento_passo(static_cast<int>(qMin<qint64>(posicao, INT_MAX)));
        // A barra de status a cada 100 linhas: o texto montado a cada linha pesava na importação.
        if (numero_linha % 100 == 1)
            dialogo().texto_status(1, QStringLiteral("Processando : ") + QString::number(posicao + 1) +
                                          QStringLiteral(" de ") + QString::number(tamanho));
        LinhaImportada l = analisa_linha(linha, o, posicoes, lidos);
        r.erro = l.erro;
        if (!r.erro.isEmpty()) break;
        if (l.pula) continue;
        // Um código do arquivo que já é de outro cliente não entra: seriam dois clientes com o mesmo código.
        if (!l.identificado && !l.codigo_arquivo.isEmpty()) {
            QVariant existe;
            r.erro = procura_cliente(QStringLiteral("select count(*) from tb_cliente where "), CODIGO,
                                     l.codigo_arquivo.toDouble(), existe);
            if (!r.erro.isEmpty()) break;
            if (existe.toDouble() > 0) {
                grava_log(QStringLiteral("Linha ") + QString::number(numero_linha) +
                              QStringLiteral(": o código ") + l.codigo_arquivo +
                              QStringLiteral(" já existe no cadastro; linha não importada."),
                          r.linhas_log);
                continue;
            }
        }
        QString log = QStringLiteral("(");
        if (!l.identificado && l.codigo_arquivo.isEmpty()) {
            maior += 1;
            l.colunas.prepend(CODIGO);
            l.valores.prepend(maior);
            log += texto_codigo(maior) + o.separador;
        } else if (!l.codigo_arquivo.isEmpty()) {
            maior = qMax(maior, l.codigo_arquivo.toDouble());
        }
        log += l.log + QLatin1Char(')');
        if (!o.simulacao) {
            r.erro = grava_linha_cliente(l, ultimo);
            if (!r.erro.isEmpty()) break;
            ++gravados;
        }
        grava_log(log, r.linhas_log);
    }
    if (r.erro.isEmpty() && t && !t->confirma()) r.erro = t->erro();
    if (!r.erro.isEmpty()) {
        if (t) t->desfaz();
        gravados = 0;
        grava_log(QStringLiteral("Importação interrompida na linha ") + QString::number(numero_linha) +
                      QStringLiteral(" (") + r.erro +
                      QStringLiteral("): nenhum cliente do arquivo foi gravado."),
                  r.linhas_log);
    }
    r.processados = gravados;
    preparados().clear();
    fecha_arquivo(ARQ_DADOS);
    fecha_arquivo(ARQ_LOG);
    return r;
}

ResultadoArquivoCliente executa_arquivo_cliente(bool exportar, const OpcoesArquivoCliente& o,
                                                const QString& titulo) {
    dialogo().cursor_espera(true);
    const ResultadoArquivoCliente r = exportar ? exporta_clientes(o) : importa_clientes(o);
    andamento_fim();
    dialogo().cursor_espera(false);
    if (!r.erro.isEmpty()) {
        msg_erro_banco(titulo, r.erro);
    }
    if (!r.executado) return r;
    if (!o.simulacao) {
        if (r.processados == 1)
            msg_info(QStringLiteral("Foi processado 1 cliente"));
        else if (r.processados == 0)
            msg_info(QStringLiteral("Não foi processado nenhum cliente"));
        else
            msg_info(QStringLiteral("Foram processados ") + QString::number(r.processados) +
                     QStringLiteral(" clientes"));
    }
    if (r.linhas_log == 0) {
        msg_info(QStringLiteral("Não foi processado nenhum cliente no arquivo de LOG"));
    } else if (msg_pergunta(QStringLiteral("Existem ") + QString::number(r.linhas_log) +
                            QStringLiteral(" ocorrências no arquivo ") + o.arquivo_log +
                            QStringLiteral("!  Deseja consultar arquivo de log ? ")) == Resposta::Sim) {
        lancador().abre_documento(o.arquivo_log);
    }
    return r;
}
