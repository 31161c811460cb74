/*
 * Command-line automatic settlement. It checks the arguments and the file, opens the database and
 * sets the session company, then loads and cross-checks the return file and prints the header and
 * one line per detail record. A file error or a query failure stops with nothing written. With
 * --sim only the settleable lines are counted; otherwise executa_baixa writes them and reports
 * progress. Exit codes are 2 for usage, 1 for any failure and 0 otherwise, and the connection is
 * closed on each path once it is open.
 */
#include "collection/baixa_linha.h"

#include "base/encerramento.h"
#include "base/globais.h"
#include "schema/inicio.h"
#include "base/relogio.h"
#include "collection/baixa.h"
#include "base/arquivos.h"
#include "db/conexao.h"
#include "db/rotinas_sql.h"
#include "base/rotinas_texto.h"
#include "base/dialogo.h"
#include "base/terminal.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QTextStream>

namespace {
using terminal::erro;
using terminal::saida;

// Returns 2 so callers can return its result directly as the usage exit code.
int uso() {
    erro() << "Uso: quantara --baixa ARQUIVO [--empresa N] [--sim]" << Qt::endl;
    return 2;
}

QString linha_detalhe(const LinhaBaixa& l) {
    const DetalheRetorno& d = l.detalhe;
    QString t = QStringLiteral("linha ") + QString::number(d.linha).rightJustified(5) + "  " +
                d.nosso_numero.leftJustified(18) + "  oc." + d.ocorrencia + "  " +
                f_data_curta(d.data_ocorrencia) + "  " + f_formata_valor(d.valor_titulo).rightJustified(12) +
                "  pago " + f_formata_valor(d.valor_pago).rightJustified(12);
    if (l.tem_boleto)
        t += "  " + f_formata_data(l.vencimento) + " seq " + QString::number(l.sequencia) + " conta " +
             QString::number(l.conta) + "-" + l.conta_nome;
    if (!l.observacao.isEmpty()) t += "  " + l.observacao;
    return t;
}
} // namespace

int executa_baixa_linha(const QStringList& a) {
    terminal::ArquivoEmpresaChave args;
    if (!terminal::le_arquivo_empresa_chave(a, QStringLiteral("--sim"), args)) return 2;
    const QString &arquivo = args.arquivo, &empresa = args.empresa;
    const bool sim = args.chave;
    if (arquivo.trimmed().isEmpty() || !terminal::numero_argumento(empresa)) return uso();
    if (!QFileInfo(arquivo).isFile()) {
        erro() << " Atenção! não encontrado o arquivo de baixa! " << arquivo << Qt::endl;
        return 1;
    }
    // Um "não" a uma falha de banco termina com erro, não com sucesso.
    bool encerrou = false;
    if (!abre_base_terminal(&encerrou)) return 1;
    // This must come before carrega_baixa, which matches the records against sessao().empresa.
    sessao().empresa = empresa;

    const CargaBaixa carga = carrega_baixa(QFileInfo(arquivo).absoluteFilePath());
    const CabecalhoRetorno& c = carga.retorno.cabecalho;
    if (!c.banco.isEmpty()) saida() << f_cabecalho_banco(c) << "\n" << f_cabecalho_empresa(c) << "\n";
    for (const LinhaBaixa& l : carga.linhas)
        saida() << linha_detalhe(l) << "\n";
    saida() << Qt::flush;
    // Lines are printed before this check so the records read before a file error are still shown.
    if (!carga.retorno.valido()) {
        erro() << "Arquivo de retorno com erro (nada foi baixado): " << carga.retorno.erro << Qt::endl;
        fecha_conexao();
        return 1;
    }
    if (!carga.erro_banco.isEmpty()) {
        erro() << "Falha ao consultar a base (nada foi baixado): " << carga.erro_banco << Qt::endl;
        fecha_conexao();
        return 1;
    }
    int baixaveis = 0;
    for (const LinhaBaixa& l : carga.linhas)
        baixaveis += l.baixavel() ? 1 : 0;
    if (sim) {
        saida() << "Simulação: " << baixaveis << " lançamento(s) seriam baixados; nada foi gravado."
                << Qt::endl;
        fecha_conexao();
        return 0;
    }
    const int total = carga.linhas.size();
    // Progress is reported about every 5%: 200 lines give a step of 10. Under 20 lines, total / 20
    // is 0, so the max prevents a modulo by zero and reports every line.
    const int a_cada = std::max(1, total / 20);
    const ResultadoBaixa r = executa_baixa(carga, f_agora(), [&](int n) {
        if (n % a_cada == 0 && n < total) saida() << "Baixando " << n << " de " << total << Qt::endl;
    });
    fecha_conexao();
    QString fim = f_texto_fim_baixa(r);
    // Any CRLF breaks in the end text become LF for the terminal.
    fim.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    (r.erro.isEmpty() && r.erro_mover.isEmpty() ? saida() : erro()) << fim << Qt::endl;
    // A declined database failure while opening (encerrou) makes the run fail even when the
    // settlement itself succeeded.
    if (encerrou || !r.erro.isEmpty() || !r.erro_mover.isEmpty()) return 1;
    return 0;
}
