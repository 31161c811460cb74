#include "collection/telas/boleto_linha.h"

#include "base/encerramento.h"
#include "base/globais.h"
#include "schema/inicio.h"
#include "base/registro_comandos.h"
#include "base/relogio.h"
#include "collection/telas/boleto_desenho.h"
#include "collection/boleto_email.h"
#include "collection/solicitacao_dados.h"
#include "base/arquivo_saida.h"
#include "base/arquivos.h"
#include "db/conexao.h"
#include "db/executa_sql.h"
#include "db/rotinas_sql.h"
#include "base/rotinas_texto.h"
#include "ledger/conta_dados.h"
#include "ledger/vencimento.h"
#include "base/dialogo.h"
#include "base/terminal.h"
#include "ui/impressora.h"

#include <QFileInfo>
#include <QPainter>
#include <QRegularExpression>
#include <QTextStream>

namespace {
using terminal::erro;
using terminal::saida;

const char* const USO_BOLETO =
    "Uso: quantara --boleto CONTA [--vencimento DD/MM/AAAA] [--valor 1.234,56] --pdf ARQUIVO";
const char* const USO_SOLICITACOES =
    "Uso: quantara --solicitacoes DD/MM/AAAA DD/MM/AAAA [--filtro vencimento] [--nao-emite] --pdf ARQUIVO "
    "[--email]";

bool data_valida(const QString& t) {
    return terminal::data_argumento(t).isValid();
}

// Base do quantra.ini, com o diálogo do terminal ("Não" a toda pergunta).
bool abre_base(bool* encerrou) {
    if (!abre_base_terminal(encerrou)) return false;
    if (sessao().usuario.isEmpty()) sessao().usuario = QStringLiteral("*linha*");
    return true;
}

// PDF com uma página por boleto, aberto no primeiro boleto, num temporário ao lado do
// arquivo pedido (ui/impressora.h): o arquivo só aparece inteiro, na troca.
class PdfBoletos {
  public:
    explicit PdfBoletos(const QString& arquivo)
        : saida_(SaidaPaginas::pdf(arquivo, PedidoImpressao{}, QStringLiteral("Boletos"))) {}
    QString adiciona(const Boleto& b) {
        QPainter* p = saida_.pagina();
        if (!p) return saida_.erro();
        p->translate(BOLETO_MARGEM_ESQ, 0);
        desenha_boleto(*p, b);
        return {};
    }
    // Conclui o PDF no temporário (escritas conferidas e no disco); "" ou o motivo.
    QString termina() { return saida_.termina(); }
    // Põe o PDF concluído no lugar do arquivo pedido.
    QString troca() { return saida_.troca(); }
    int paginas() const { return saida_.paginas(); }

  private:
    SaidaPaginas saida_;
};

} // namespace

QString grava_pdf_boletos(const QString& arquivo, const QList<Boleto>& boletos) {
    PdfBoletos pdf(arquivo);
    for (const Boleto& b : boletos)
        if (QString e = pdf.adiciona(b); !e.isEmpty()) return e;
    if (QString e = pdf.termina(); !e.isEmpty()) return e;
    return pdf.troca();
}

namespace {
bool le_opcao(const QStringList& a, int& i, const QString& nome, QString& valor, bool& ruim) {
    if (a[i] != nome) return false;
    if (i + 1 >= a.size() || a[i + 1].trimmed().isEmpty() || !valor.isNull())
        ruim = true;
    else
        valor = a[++i];
    return true;
}
} // namespace

int executa_boleto_linha(const QStringList& a) {
    QString conta, vencimento, valor, pdf;
    bool ruim = false;
    for (int i = 0; i < a.size() && !ruim; ++i) {
        if (le_opcao(a, i, QStringLiteral("--vencimento"), vencimento, ruim) ||
            le_opcao(a, i, QStringLiteral("--valor"), valor, ruim) ||
            le_opcao(a, i, QStringLiteral("--pdf"), pdf, ruim))
            continue;
        if (conta.isNull() && !a[i].startsWith(QLatin1String("--")))
            conta = a[i];
        else
            ruim = true;
    }
    if (ruim || !terminal::numero_argumento(conta) || pdf.isEmpty() ||
        (!vencimento.isNull() && !data_valida(vencimento))) {
        erro() << USO_BOLETO << Qt::endl;
        return 2;
    }
    bool encerrou = false;
    if (!abre_base(&encerrou)) return 1;
    if (const QString recusa = f_recusa_saida(pdf); !recusa.isEmpty()) {
        erro() << recusa << Qt::endl;
        fecha_conexao();
        return 1;
    }
    PedidoBoleto p;
    p.lancamento.conta = conta.toInt();
    p.saida = SaidaBoleto::Impressora;
    p.rotina = QStringLiteral("--boleto");
    // Sem vencimento e valor: os da conta, como o "carregar" da tela.
    DadosConta c;
    if (!f_le_conta(conta.toInt(), c)) {
        erro() << "Desculpe!, Mas esse número de conta não existe" << Qt::endl;
        return 1;
    }
    if (vencimento.isNull()) {
        const QDate base = c.data_vencimento;
        const QDate proximo =
            base.isValid() ? f_calcula_vencimento(base, 0, QStringLiteral("dia da data proximo")) : QDate();
        vencimento = f_formata_data(proximo.isValid() ? proximo : f_hoje());
    }
    p.vencimento = vencimento;
    p.valor = valor.isNull() ? f_formata_numero(c.valor_fixo / 100.0) : valor;
    // Reserva e registro do boleto só valem com o PDF inteiro.
    QString e;
    auto transacao = f_transacao_execucao_boletos(&e);
    ResultadoBoleto r;
    PdfBoletos arquivo(pdf);
    if (transacao) {
        r = f_prepara_boleto(p);
        e = r.erro;
        if (e.isEmpty())
            e = f_emite_boleto(r, p, [&arquivo](const Boleto& b) { return arquivo.adiciona(b); });
        if (e.isEmpty()) e = arquivo.termina();
        if (e.isEmpty() && encerrou) e = QStringLiteral("Falha no banco de dados.");
        if (e.isEmpty() && !transacao->confirma()) e = transacao->erro();
        if (e.isEmpty()) e = arquivo.troca();
    }
    transacao.reset();
    fecha_conexao();
    if (!e.isEmpty()) {
        erro() << e << Qt::endl;
        if (r.erro.isEmpty()) erro() << "Nenhum boleto foi registrado." << Qt::endl;
        return 1;
    }
    saida() << "Boleto " << r.boleto.nosso_numero << " de " << r.boleto.vencimento << " no valor de R$ "
            << r.boleto.valor << " gravado em " << pdf << Qt::endl
            << r.boleto.linha_digitavel << Qt::endl;
    return 0;
}

int executa_solicitacoes_linha(const QStringList& a) {
    QString inicio, fim, filtro, pdf;
    bool nao_emite = false, email = false, ruim = false;
    for (int i = 0; i < a.size() && !ruim; ++i) {
        if (le_opcao(a, i, QStringLiteral("--filtro"), filtro, ruim) ||
            le_opcao(a, i, QStringLiteral("--pdf"), pdf, ruim))
            continue;
        if (a[i] == QLatin1String("--nao-emite"))
            nao_emite = true;
        else if (a[i] == QLatin1String("--email"))
            email = true;
        else if (inicio.isNull() && !a[i].startsWith(QLatin1String("--")))
            inicio = a[i];
        else if (fim.isNull() && !a[i].startsWith(QLatin1String("--")))
            fim = a[i];
        else
            ruim = true;
    }
    if (ruim || !data_valida(inicio) || !data_valida(fim) ||
        (!filtro.isNull() && filtro != QLatin1String("vencimento")) || (pdf.isEmpty() && !nao_emite) ||
        (email && (nao_emite || pdf.isEmpty()))) {
        erro() << USO_SOLICITACOES << Qt::endl;
        return 2;
    }
    const QDate di = QDate::fromString(inicio, QStringLiteral("dd/MM/yyyy")),
                df = QDate::fromString(fim, QStringLiteral("dd/MM/yyyy"));
    if (di > df) {
        erro() << "Data inicial maior que a data final!" << Qt::endl;
        return 1;
    }
    bool encerrou = false;
    if (!abre_base(&encerrou)) return 1;
    if (!nao_emite) {
        if (const QString recusa = f_recusa_saida(pdf); !recusa.isEmpty()) {
            erro() << recusa << Qt::endl;
            fecha_conexao();
            return 1;
        }
    }
    const QList<LinhaSolicitacao> linhas =
        f_carrega_solicitacoes(!filtro.isNull(), di, df, TipoSolicitacao::Boleto, false);
    if (linhas.isEmpty()) {
        erro() << "Não encontrado dados para o processamento !!" << Qt::endl;
        fecha_conexao();
        return 1;
    }
    // Boletos, reservas e pedidos atendidos numa transação só, confirmada com o PDF inteiro.
    QString e;
    auto transacao = f_transacao_execucao_boletos(&e);
    PdfBoletos arquivo(pdf);
    QList<Boleto> impressos;
    ResultadoSolicitacao r;
    if (transacao) {
        r = executa_solicitacoes(linhas, TipoSolicitacao::Boleto, f_agora(), QString(), nao_emite,
                                 [&arquivo, &impressos](const Boleto& b) {
                                     impressos << b;
                                     return arquivo.adiciona(b);
                                 });
        e = r.erro;
        if (e.isEmpty()) e = arquivo.termina();
        if (e.isEmpty() && encerrou) e = QStringLiteral("Falha no banco de dados.");
        if (e.isEmpty() && !transacao->confirma()) e = transacao->erro();
        if (e.isEmpty()) e = arquivo.troca();
    }
    transacao.reset();
    if (!e.isEmpty()) {
        fecha_conexao();
        erro() << e << Qt::endl
               << "Nenhuma solicitação foi atendida e nenhum boleto foi registrado." << Qt::endl;
        return 1;
    }
    // Só os boletos registrados vão por e-mail.
    ResultadoEmailBoletos envio;
    if (email && !impressos.isEmpty())
        envio = envia_boletos_por_email(impressos, le_config_email(), QFileInfo(pdf).absolutePath(),
                                        grava_pdf_boletos, f_agora());
    fecha_conexao();
    if (email) (envio.falhas.isEmpty() ? saida() : erro()) << f_texto_email_boletos(envio) << Qt::endl;
    saida() << "Foram atendidas " << r.atendidas << " solicitação(ões) de boleto";
    if (nao_emite)
        saida() << " (gravadas sem emitir)";
    else
        saida() << "; " << arquivo.paginas() << " página(s) em " << pdf;
    saida() << Qt::endl;
    return envio.falhas.isEmpty() ? 0 : 1;
}

void registra_comandos_boleto() {
    registra_comando_linha(ComandoLinha{
        QStringLiteral("--boleto"), QString::fromUtf8(USO_BOLETO).mid(14),
        QStringLiteral("imprime um boleto à mão da conta num PDF e o registra como a impressora"),
        executa_boleto_linha, true});
    registra_comando_linha(ComandoLinha{
        QStringLiteral("--solicitacoes"), QString::fromUtf8(USO_SOLICITACOES).mid(14),
        QStringLiteral("atende as solicitações de boleto do período (data da solicitação ou do vencimento), "
                       "todos os boletos num PDF, um por página"),
        executa_solicitacoes_linha, true});
}
