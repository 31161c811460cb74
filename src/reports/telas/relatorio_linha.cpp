#include "reports/telas/relatorio_linha.h"

#include "base/encerramento.h"
#include "base/globais.h"
#include "schema/inicio.h"
#include "base/registro_comandos.h"
#include "base/relogio.h"
#include "base/arquivos.h"
#include "db/conexao.h"
#include "db/executa_sql.h"
#include "db/rotinas_sql.h"
#include "reports/telas/desenho_pagina.h"
#include "reports/layout_relatorio.h"
#include "reports/relatorio_html.h"
#include "base/dialogo.h"
#include "base/arquivo_saida.h"
#include "ui/impressora.h"
#include "base/terminal.h"

#include <QRegularExpression>
#include <QTextStream>
#include <memory>

namespace {
const char* const USO =
    "Uso: quantara --relatorio extrato|boleto|comissoes --de DD/MM/AAAA --ate DD/MM/AAAA [--grupo NOME] "
    "[--conta CODIGO] [--cliente CODIGO] [--vendedor CODIGO] [--pago sim|nao|todos] [--totalizacao TEXTO] "
    "(--html ARQUIVO | --pdf ARQUIVO)";

using terminal::erro;
using terminal::saida;

bool numero_valido(const QString& t) {
    return terminal::numero_argumento(t, 20);
}

bool abre_base(bool* encerrou) {
    if (!abre_base_terminal(encerrou)) return false;
    if (sessao().usuario.isEmpty()) sessao().usuario = QStringLiteral("*linha*");
    return true;
}

} // namespace

QString f_le_argumentos_relatorio(const QStringList& a, FiltroRelatorioConta& f, QString& html,
                                  QString& pdf) {
    if (a.isEmpty()) return QStringLiteral("falta o relatório");
    TipoRelatorioConta tipo;
    if (!f_tipo_relatorio_conta(a[0], &tipo)) return QStringLiteral("relatório desconhecido: ") + a[0];
    f = f_filtro_inicial(tipo);
    QString de, ate, grupo, conta, cliente, vendedor, pago, totalizacao;
    const QList<QPair<QString, QString*>> opcoes{
        {QStringLiteral("--de"), &de},           {QStringLiteral("--ate"), &ate},
        {QStringLiteral("--grupo"), &grupo},     {QStringLiteral("--conta"), &conta},
        {QStringLiteral("--cliente"), &cliente}, {QStringLiteral("--vendedor"), &vendedor},
        {QStringLiteral("--pago"), &pago},       {QStringLiteral("--totalizacao"), &totalizacao},
        {QStringLiteral("--html"), &html},       {QStringLiteral("--pdf"), &pdf}};
    html.clear();
    pdf.clear();
    for (int i = 1; i < a.size(); ++i) {
        QString* destino = nullptr;
        for (const auto& o : opcoes)
            if (a[i] == o.first) destino = o.second;
        if (!destino) return QStringLiteral("argumento desconhecido: ") + a[i];
        if (!destino->isNull()) return QStringLiteral("argumento repetido: ") + a[i];
        if (i + 1 >= a.size() || a[i + 1].trimmed().isEmpty())
            return QStringLiteral("falta o valor de ") + a[i];
        *destino = a[++i].trimmed();
    }
    f.inicio = terminal::data_argumento(de);
    f.fim = terminal::data_argumento(ate);
    if (!f.inicio.isValid() || !f.fim.isValid()) return QStringLiteral("datas inválidas");
    if (f.fim < f.inicio) return QStringLiteral("a data final é anterior à inicial");
    if (html.isEmpty() == pdf.isEmpty()) return QStringLiteral("escolha --html ou --pdf");
    if (!grupo.isNull()) f.grupo = grupo;
    if (!conta.isNull()) {
        if (!numero_valido(conta) || conta.toInt() <= 0 || conta.size() > 5)
            return QStringLiteral("conta inválida");
        f.conta = conta.toInt();
    }
    if (!cliente.isNull()) {
        if (!numero_valido(cliente)) return QStringLiteral("cliente inválido");
        f.cliente = cliente;
    }
    if (!vendedor.isNull()) {
        if (tipo != TipoRelatorioConta::Comissoes || !numero_valido(vendedor))
            return QStringLiteral("vendedor inválido");
        f.vendedor = vendedor;
    }
    if (!pago.isNull()) {
        const QString p = pago.toLower();
        QString escolha;
        if (p == QLatin1String("sim"))
            escolha = QStringLiteral("Já pago");
        else if (p == QLatin1String("nao") || p == QStringLiteral("não"))
            escolha = QStringLiteral("Não pago");
        else if (p == QLatin1String("todos"))
            escolha = QStringLiteral("Todos");
        else
            return QStringLiteral("--pago aceita sim, nao ou todos");
        if (tipo == TipoRelatorioConta::Comissoes)
            f.cliente_pagou = escolha;
        else
            f.pago = escolha;
    }
    if (!totalizacao.isNull()) {
        bool achou = false;
        for (const QString& t : f_totalizacoes(tipo))
            if (t.compare(totalizacao, Qt::CaseInsensitive) == 0) {
                f.totalizacao = t;
                achou = true;
            }
        if (!achou) return QStringLiteral("totalização desconhecida: ") + totalizacao;
    }
    return {};
}

int grava_relatorio_conta(FiltroRelatorioConta f, const QString& html, const QString& pdf, QString* msg) {
    // Saída recusada antes de ler a base.
    if (const QString recusa = f_recusa_saida(html.isEmpty() ? pdf : html); !recusa.isEmpty()) {
        *msg = recusa;
        return 1;
    }
    preenche_nomes_filtro(f);
    RecordSet linhas;
    const QString e = le_relatorio_conta(f, linhas);
    if (!e.isEmpty()) {
        *msg = e;
        return 1;
    }
    if (linhas.record_count() == 0) {
        *msg = QString::fromUtf8(SEM_DADOS);
        if (f.tipo == TipoRelatorioConta::Comissoes) *msg += QStringLiteral("\n") + f_motivo_sem_comissoes(f);
        return 1;
    }
    DefinicaoRelatorio d = f_definicao_relatorio(f);
    const LayoutRelatorio l = le_layout(d.nome);
    d.linhas_por_pagina = 20;
    d.retrato = l.retrato;
    d.linhas_verticais = l.linhas_verticais;
    d.linhas_horizontais = l.linhas_horizontais;
    d.carimbo = f_carimbo(f_agora());
    d.figura = f_logo_relatorio();
    FonteRelatorio padrao;
    padrao.tamanho = 8.25;
    const FonteRelatorio fonte = le_fonte_relatorio(d.nome, padrao);
    const bool paisagem = !d.retrato;
    if (!html.isEmpty()) {
        d.arquivo_html = html;
        MotorRelatorio m(std::move(d), std::move(linhas), SaidaRelatorio::Html);
        const QString r = grava_relatorio_html(m, html, fonte, f_nome_empresa());
        if (!r.isEmpty()) {
            *msg = r;
            return 1;
        }
        *msg = QString::number(m.paginas()) + QStringLiteral(" página(s) em ") + html;
        return 0;
    }
    MotorRelatorio m(std::move(d), std::move(linhas), SaidaRelatorio::Impressora);
    const QString r = grava_paginas_pdf(
        pdf, paisagem, [&m](QString& p) { return m.proxima_pagina(p); }, fonte, f_empresa_relatorio());
    if (!r.isEmpty()) {
        *msg = r == QLatin1String("tamanho")
                   ? QStringLiteral("Página maior que o papel: diminua as linhas por página")
                   : r;
        return 1;
    }
    *msg = QString::number(m.paginas()) + QStringLiteral(" página(s) em ") + pdf;
    return 0;
}

int executa_relatorio_linha(const QStringList& a) {
    FiltroRelatorioConta f;
    QString html, pdf;
    const QString ruim = f_le_argumentos_relatorio(a, f, html, pdf);
    if (!ruim.isEmpty()) {
        erro() << ruim << Qt::endl << USO << Qt::endl;
        return 2;
    }
    bool encerrou = false;
    if (!abre_base(&encerrou)) return 1;
    QString msg;
    const int r = grava_relatorio_conta(f, html, pdf, &msg);
    (r == 0 ? saida() : erro()) << msg << Qt::endl;
    return r;
}

void registra_comandos_relatorio() {
    registra_comando_linha(ComandoLinha{
        QStringLiteral("--relatorio"), QString::fromUtf8(USO).mid(14),
        QStringLiteral("grava o extrato, a lista de boletos ou as comissões do período em HTML ou PDF"),
        executa_relatorio_linha, true});
}
