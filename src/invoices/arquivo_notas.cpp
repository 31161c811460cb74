#include "invoices/arquivo_notas.h"

#include "base/globais.h"
#include "base/relogio.h"
#include "documentos/documentos.h"
#include "base/arquivo_saida.h"
#include "db/executa_sql.h"
#include "db/datas.h"
#include "db/rotinas_sql.h"
#include "base/rotinas_texto.h"
#include "base/validacao.h"
#include "base/andamento.h"
#include "base/dialogo.h"

#include <QFile>
#include <QHash>

namespace {
const QString ROTINA = QStringLiteral("Calcular trimestre");
const QString QUEBRA = QStringLiteral("\r\n");
const QString SAO_PAULO = QStringLiteral("SÃO PAULO");

// O ISS-POA é o ISS de Porto Alegre: só uma empresa de lá o recolhe.
bool f_empresa_porto_alegre() {
    const RecordSet rs =
        executa_sql(QStringLiteral("select tb01_municipio from tb01_empresa where tb01_codigo = ?"), ROTINA,
                    {sessao().empresa.toInt()});
    if (rs.eof()) return false;
    const QString m = rs.texto(0).normalized(QString::NormalizationForm_D).toUpper().simplified();
    QString sem_acento;
    for (const QChar c : m)
        if (c.category() != QChar::Mark_NonSpacing) sem_acento += c;
    return sem_acento == QLatin1String("PORTO ALEGRE") || sem_acento == QLatin1String("POA");
}

// Tabela compartilhada: Sg_vem_cadastro_nf deixa o lançamento como registro 0.
QVector<RegistroNf>& tabela_compartilhada() {
    static QVector<RegistroNf> t;
    return t;
}

struct ClienteNf {
    QString nome, cnpj, estado, municipio;
    qint64 valor_fixo = 0;
};

// Nota lida da seleção do trimestre (ausente para um lançamento).
struct NotaLida {
    QString numero, emissao, totalb, totalc, status;
};

QString mes_ano(const QDate& d) {
    return d.toString(QStringLiteral("MM/yy"));
}

QString texto_campo(const QString& valor, int i) {
    const FormatoCampoNf f = f_formato_campos_nf()[i];
    return f_alinha(valor, f.largura, f.modo);
}

QString preenchido(const QString& primeiro, const QString& segundo) {
    return primeiro.trimmed().isEmpty() ? segundo : primeiro;
}

// Monta um registro; a mensagem de falha fica em erro().
class Montador {
  public:
    explicit Montador(QuadroNotas& q) : q_(q), porto_alegre_(f_empresa_porto_alegre()) {}
    int sequencia = 1;

    bool registro(const QDate& vencimento, int seq, int conta, const QString& valor, const NotaLida* nota,
                  const QString& mes_ref, RegistroNf& r) {
        const QString numero = nota ? nota->numero : QStringLiteral("0");
        ClienteNf c;
        if (!cliente(conta, c)) {
            falha(QStringLiteral("Não encontrado o cliente da Nota Fiscal :  "), numero, vencimento, seq,
                  conta);
            return false;
        }
        RecordSet lanc;
        if (!lancamento(vencimento, seq, conta, lanc)) return false;
        if (lanc.eof()) {
            falha(QStringLiteral("Não encontrado o lançamento da Nota Fiscal :  "), numero, vencimento, seq,
                  conta);
            return false;
        }
        QString emissao, bruto_txt, liquido_txt;
        qint64 bruto = 0, liquido = 0;
        if (nota) {
            emissao = nota->emissao;
            bruto = f_centavos(nota->totalb);
            liquido = f_centavos(nota->totalc);
            r.cancelada = nota->status.trimmed() == QLatin1String("3");
        } else {
            emissao = f_formata_data(vencimento);
            bruto = valor.trimmed().isEmpty() ? c.valor_fixo : f_centavos(valor);
            liquido = bruto;
        }
        if (r.cancelada) bruto = liquido = 0;
        const QDate d_emissao = QDate::fromString(emissao.left(10), QStringLiteral("dd/MM/yyyy"));
        r.mes_emissao = mes_ano(d_emissao);
        r.bruto = bruto;
        const bool sp = c.municipio == SAO_PAULO;
        ImpostosNf i = f_calcula_impostos_nf(bruto, sp);
        if (!porto_alegre_) i.iss_poa = 0;
        r.impostos = i;
        // Líquido: o que o tomador paga depois das retenções. A tela grava como total da nota o
        // bruto; um líquido acima de bruto menos retido não desconta a retenção.
        const qint64 sem_retido = bruto - (i.retido + 50) / 100;
        if (liquido > sem_retido) liquido = sem_retido;

        auto& v = r.valor;
        v[0] = QString::number(sequencia);
        v[1] = emissao.left(10);
        v[2] = lanc.texto(0).trimmed().isEmpty() ? QString() : f_formata_data(vencimento);
        v[3] = numero;
        v[4] = f_reais_cc(bruto * 100);
        v[5] = i.ir_abaixo ? f_reais_cc(i.ir) : QString();
        v[6] = i.ir_abaixo ? QString() : f_reais_cc(i.ir);
        v[7] = sp ? f_reais_cc(i.iss_sp) : QString();
        v[8] = i.retido == 0 ? QString() : f_reais_cc(i.retido);
        v[9] = f_reais_cc(liquido * 100);
        v[10] = (c.nome + QString(30, ' ')).left(35);
        v[11] = f_mostra_documento(c.cnpj);
        v[12] = c.estado;
        v[13] = c.municipio;
        v[14] = f_reais_cc(i.cofins);
        v[15] = f_reais_cc(i.pis);
        v[16] = porto_alegre_ ? f_reais_cc(i.iss_poa) : QString();
        for (int k = 0; k < CAMPOS_REGISTRO_NF; ++k)
            r.texto[k] = texto_campo(v[k], k);

        if (r.mes_emissao == mes_ref) {
            auto& t = q_.totais;
            t[0] += bruto * 100;
            t[1] += i.ir_abaixo ? i.ir : 0;
            t[2] += i.ir_abaixo ? 0 : i.ir;
            t[3] += i.iss_sp;
            t[4] += i.retido;
            t[5] += liquido * 100;
            t[6] += i.cofins;
            t[7] += i.pis;
            t[8] += i.iss_poa;
            ++sequencia;
        }
        if (r.cancelada) {
            v[2] = QStringLiteral("Cancelada");
            r.texto[2] = texto_campo(v[2], 2);
            for (int k : {4, 5, 6, 7, 8, 9, 14, 15, 16}) {
                v[k].clear();
                r.texto[k] = texto_campo(QString(), k);
            }
        }
        return true;
    }

    bool porto_alegre() const { return porto_alegre_; }
    const QString& erro() const { return erro_; }

  private:
    bool cliente(int conta, ClienteNf& c) {
        if (auto it = clientes_.constFind(conta); it != clientes_.constEnd()) {
            c = *it;
            return true;
        }
        const RecordSet rs = executa_sql(
            QStringLiteral(
                "select c.tb_cliente_nome, c.tb_cliente_cnpj, c.tb_cliente_municipio, c.tb_cliente_estado, "
                "c.tb_cliente_cnpj_nf, c.tb_cliente_municipio_nf, c.tb_cliente_estado_nf, t.tb03_valor_fixo "
                "from tb_cliente c inner join tb03_conta t on t.tb03_cliente = c.tb_cliente_codigo "
                "where t.tb01_codigo = ? and t.tb03_codigo = ?"),
            ROTINA, {sessao().empresa.toInt(), conta});
        if (rs.eof()) return false;
        c.nome = rs.texto(0);
        c.cnpj = preenchido(rs.texto(4), rs.texto(1));
        c.estado = preenchido(rs.texto(6), rs.texto(3)).trimmed();
        c.municipio = preenchido(rs.texto(5), rs.texto(2)).trimmed();
        if (c.municipio == QLatin1String("SP") || c.municipio == QLatin1String("SAO PAULO"))
            c.municipio = SAO_PAULO;
        c.valor_fixo = qRound64(rs.numero(7));
        clientes_.insert(conta, c);
        return true;
    }

    bool lancamento(const QDate& vencimento, int seq, int conta, RecordSet& rs) {
        rs = executa_sql(
            QStringLiteral("select tb06_pago_cliente from tb06_lancamento where tb01_codigo = ? "
                           "and tb06_data_vencimento = ? and tb06_sequencia = ? and tb03_codigo = ?"),
            ROTINA, {sessao().empresa.toInt(), vencimento, seq, conta});
        return true;
    }

    void falha(const QString& msg, const QString& numero, const QDate& vencimento, int seq, int conta) {
        erro_ = msg + numero + QUEBRA + QStringLiteral("Data do lançamento: ") + f_formata_data(vencimento) +
                QUEBRA + QStringLiteral("Sequência: ") + QString::number(seq) + QUEBRA +
                QStringLiteral("Código do Conta: ") + QString::number(conta) + QUEBRA;
        andamento_fim();
    }

    QuadroNotas& q_;
    bool porto_alegre_;
    QHash<int, ClienteNf> clientes_;
    QString erro_;
};

QString cabecalho_linha() {
    const QStringList t{
        QStringLiteral("Seq."),        QStringLiteral("Data Emissão"),    QStringLiteral("Dt.Pagamento"),
        QStringLiteral("Nro da Nota"), QStringLiteral("Valor Bruto"),     QStringLiteral("I R < 10"),
        QStringLiteral("IRRF>=10"),    QStringLiteral("ISSSP-RF"),        QStringLiteral("Tot. Retido"),
        QStringLiteral("Tot.Liquido"), QStringLiteral("Nome do Tomador"), QStringLiteral("CNPJ do Tomador"),
        QStringLiteral("Estado"),      QStringLiteral("Municipio"),       QStringLiteral("2172-COFINS"),
        QStringLiteral("  8109-PIS"),  QStringLiteral(" ISS-POA")};
    const char modos[] = "ccccddddddeceeddd";
    QString l;
    for (int k = 0; k < CAMPOS_REGISTRO_NF; ++k)
        l += f_alinha(t[k], f_formato_campos_nf()[k].largura, modos[k]) + "|";
    return l;
}

QString total_ou_branco(qint64 cc, int largura) {
    const QString t = f_reais_cc(cc);
    return t == QLatin1String("0,00") ? QString(largura, ' ') : f_alinha(t, largura, 'd');
}

QString celula(qint64 cc) {
    return cc == 0 ? QString(11, ' ') : f_alinha(f_reais_cc(cc), 11, 'd');
}
} // namespace

const std::array<FormatoCampoNf, CAMPOS_REGISTRO_NF>& f_formato_campos_nf() {
    static const std::array<FormatoCampoNf, CAMPOS_REGISTRO_NF> f{{{4, 'e'},
                                                                   {12, 'c'},
                                                                   {12, 'c'},
                                                                   {11, 'c'},
                                                                   {11, 'd'},
                                                                   {8, 'd'},
                                                                   {8, 'd'},
                                                                   {8, 'd'},
                                                                   {11, 'd'},
                                                                   {11, 'd'},
                                                                   {35, 'e'},
                                                                   {18, 'c'},
                                                                   {6, 'c'},
                                                                   {20, 'e'},
                                                                   {11, 'd'},
                                                                   {11, 'd'},
                                                                   {11, 'd'}}};
    return f;
}

QString Sg_vem_cadastro_nf(const QString& vencimento, const QString& sequencia, const QString& conta,
                           const QString& valor, QString* erro) {
    if (erro) erro->clear();
    auto& tabela = tabela_compartilhada();
    tabela.clear();
    QuadroNotas q;
    Montador m(q);
    const QDate venc = f_le_data(vencimento);
    RegistroNf r;
    if (!m.registro(venc, sequencia.toInt(), conta.toInt(), valor, nullptr, mes_ano(venc), r)) {
        if (erro) *erro = m.erro();
        return {};
    }
    tabela.push_back(r);
    QString t;
    for (const QString& c : r.texto)
        t += c + "|";
    return t;
}

RegistroNf f_registro_nf(int i) {
    return tabela_compartilhada().value(i);
}

QString monta_quadro_notas(const QDate& inicio, const QDate& fim, QuadroNotas& q) {
    q = QuadroNotas();
    const int mes = inicio.month();
    const int primeiro = (mes - 1) / 3 * 3 + 1;
    static const char* const rotulos[] = {"1   mes : ", "2   mes : ", "3   mes : ", "4   mes : "};
    q.titulo_trimestre =
        QString::fromLatin1(rotulos[(mes - 1) / 3]) + QStringLiteral("%1").arg(mes, 2, 10, QChar('0'));
    for (int k = 0; k < 3; ++k)
        q.meses[k] = mes_ano(QDate(inicio.year(), primeiro + k, 1));
    q.mes_referencia = mes_ano(inicio);
    q.terceiro_mes = mes == primeiro + 2;
    const QDate de(inicio.year(), primeiro, 1);
    QDate ate = QDate(inicio.year(), primeiro + 2, 1).addMonths(1).addDays(-1);
    if (fim.isValid() && fim < ate) ate = fim;

    RecordSet rs = executa_sql(
        QStringLiteral(
            "select tb10_dt_emissao, tb10_numero, tb10_valor_totalb, tb10_valor_totalc, tb03_codigo, "
            "tb06_data_vencimento, tb06_sequencia, tb10_status from tb10_nota "
            "where tb_empresa_codigo = ? and tb10_dt_emissao >= ? and tb10_dt_emissao <= ? "
            "order by tb10_dt_emissao, tb10_numero"),
        ROTINA, {sessao().empresa.toInt(), de, ate});
    if (rs.eof()) return QStringLiteral("Não encontrada nenhuma Nota Fiscal para o processamento!");
    andamento_inicio(rs.record_count(), QStringLiteral("Pesquisando Notas Fiscais"));
    Montador m(q);
    q.porto_alegre = m.porto_alegre();
    q.registros.reserve(rs.record_count());
    int n = 0;
    for (; !rs.eof(); rs.move_next()) {
        andamento_passo(++n);
        NotaLida nota{QString::number(qRound64(rs.numero(1))), rs.data(0).left(10), rs.texto(2), rs.texto(3),
                      rs.texto(7)};
        RegistroNf r;
        if (!m.registro(f_data_banco(rs.valor(5)), static_cast<int>(rs.numero(6)),
                        static_cast<int>(rs.numero(4)), QString(), &nota, q.mes_referencia, r))
            return m.erro();
        if (r.mes_emissao == q.mes_referencia) ++q.linhas_mes;
        const ImpostosNf& i = r.impostos;
        const std::array<qint64, 4> partes{i.ir_tri_abaixo, i.ir_tri_acima, i.ir_tri_abaixo + i.ir_tri_acima,
                                           i.csll};
        for (int k = 0; k < 3; ++k)
            if (q.meses[k] == r.mes_emissao)
                for (int t = 0; t < 4; ++t)
                    q.trimestre[t][k] += partes[t];
        for (int t = 0; t < 4; ++t)
            q.trimestre[t][3] += partes[t];
        q.registros.push_back(std::move(r));
    }
    andamento_fim();
    return {};
}

QStringList f_linhas_arquivo_notas(const QuadroNotas& q) {
    QStringList l;
    l << cabecalho_linha();
    for (const RegistroNf& r : q.registros) {
        if (r.mes_emissao != q.mes_referencia) continue;
        QString t;
        for (const QString& c : r.texto)
            t += c + "|";
        l << t;
    }
    const QString b42(42, ' ');
    const QString tr11(11, '-'), tr8(8, '-');
    l << b42 + "|" + tr11 + "|" + tr8 + "|" + tr8 + "|" + tr8 + "|" + tr11 + "|" + tr11 + "|" +
             QString(82, ' ') + "|" + tr11 + "|" + tr11 + "|" + tr11 + "|";
    const auto& t = q.totais;
    l << f_alinha(QStringLiteral("Total"), 42, 'c') + "|" + total_ou_branco(t[0], 11) + "|" +
             QString(8, ' ') + "|" + total_ou_branco(t[2], 8) + "|" + total_ou_branco(t[3], 8) + "|" +
             total_ou_branco(t[4], 11) + "|" + total_ou_branco(t[5], 11) + "|" + QString(82, ' ') + "|" +
             total_ou_branco(t[6], 11) + "|" + total_ou_branco(t[7], 11) + "|" + total_ou_branco(t[8], 11) +
             "|";
    l << QString() << QString();
    l << f_alinha(QStringLiteral("  Trimestre : ") + q.titulo_trimestre + QStringLiteral("   "), 42, 'c') +
             "|" + f_alinha(QStringLiteral("2089-IR <10"), 11, 'e') + "|" +
             f_alinha(QStringLiteral("2089-IR>=10"), 11, 'e') + "|" +
             f_alinha(QStringLiteral(" Total 2089"), 11, 'e') + "|" +
             f_alinha(QStringLiteral(" 2372-CSLL "), 11, 'e') + "|";
    static const char* const nomes[] = {"Primeiro mes (", "Segundo mes (", "Terceiro mes ("};
    for (int k = 0; k < 3; ++k) {
        QString linha = f_alinha(QString::fromLatin1(nomes[k]) + q.meses[k] + ")", 42, 'c') + "|";
        for (int i = 0; i < 4; ++i)
            linha += celula(q.trimestre[i][k]) + "|";
        l << linha;
    }
    l << b42 + "|" + tr11 + "|" + tr11 + "|" + tr11 + "|" + tr11 + "|";
    QString total = f_alinha(QStringLiteral("Total do Trimestre "), 42, 'c') + "|";
    for (int i = 0; i < 4; ++i)
        total += celula(q.trimestre[i][3]) + "|";
    l << total;
    l << QString() << QString();
    l << f_alinha(QStringLiteral("  EFETUAR OS PAGAMENTOS  "), 42, 'c');
    l << f_alinha(QStringLiteral("-------------------------"), 42, 'c');
    const QString b9(9, ' ');
    l << b9 + QStringLiteral("2172-COFINS : ") + f_alinha(f_reais_cc(t[6]), 11, 'd') + "|";
    l << b9 + QStringLiteral("8109-PIS    : ") + f_alinha(f_reais_cc(t[7]), 11, 'd') + "|";
    if (q.porto_alegre)
        l << b9 + QStringLiteral("ISS-POA     : ") + f_alinha(f_reais_cc(t[8]), 11, 'd') + "|";
    if (q.terceiro_mes) {
        l << b9 + QStringLiteral("2089-IR     : ") + celula(q.trimestre[2][3]) + "|";
        l << b9 + QStringLiteral("2372-CSLL   : ") + celula(q.trimestre[3][3]) + "|";
    }
    return l;
}

void f_periodo_mes_nf(int mes, int ano, QDate& inicio, QDate& fim) {
    inicio = QDate(ano == 0 ? f_hoje().year() : ano, mes, 1);
    const QDate d = inicio.addDays(45);
    fim = d.addDays(-d.day());
}

ResultadoArquivoNotas gera_arquivo_notas(const PedidoArquivoNotas& p) {
    ResultadoArquivoNotas r;
    QString inicio = p.inicio.trimmed(), fim = p.fim.trimmed();
    if (p.mes == 0 && (inicio.isEmpty() || fim.isEmpty())) {
        msg_info(QStringLiteral("Informe o mês ou a faixa de data de vencimento!"));
        return r;
    }
    if (p.mes != 0 && inicio.isEmpty()) {
        QDate a, b;
        f_periodo_mes_nf(p.mes, p.ano, a, b);
        inicio = f_formata_data(a);
        fim = f_formata_data(b);
    }
    const QString ini_ok = f_data_valida(inicio), fim_ok = f_data_valida(fim);
    if (!f_valida_periodo(QStringLiteral("110"), inicio, fim).isEmpty()) return r;
    const QDate di = QDate::fromString(ini_ok.left(10), QStringLiteral("dd/MM/yyyy"));
    const QDate df = QDate::fromString(fim_ok.left(10), QStringLiteral("dd/MM/yyyy"));

    aguarde_inicio();
    QuadroNotas q;
    if (const QString e = monta_quadro_notas(di, df, q); !e.isEmpty()) {
        aguarde_fim();
        msg_info(e);
        r.fim = FimArquivoNotas::Erro;
        return r;
    }
    r.caminho = sessao().pasta_programa + QStringLiteral("Arq_notas_emitidas_ano_mes_") +
                di.toString(QStringLiteral("yy")) +
                (p.mes == 0 ? QString() : QStringLiteral("%1").arg(p.mes, 2, 10, QChar('0'))) +
                QStringLiteral(".txt");
    QByteArray dados;
    for (const QString& linha : f_linhas_arquivo_notas(q))
        dados += (linha + QUEBRA).toUtf8();
    if (const QString e = grava_arquivo_inteiro(r.caminho, dados); !e.isEmpty()) {
        aguarde_fim();
        msg_info(QStringLiteral("Não foi possível gravar o arquivo ") + r.caminho + QUEBRA + e);
        r.fim = FimArquivoNotas::Erro;
        return r;
    }
    r.linhas = q.linhas_mes;
    aguarde_fim();
    if (q.linhas_mes == 0) {
        msg_info(QStringLiteral("Não encontrado dados para o processamento!"));
        r.fim = FimArquivoNotas::SemDados;
        return r;
    }
    r.fim = FimArquivoNotas::Gravado;
    return r;
}
