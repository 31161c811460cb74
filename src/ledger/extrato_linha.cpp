/*
 * Runs the bank statement reconciliation from the command line. It checks ARQUIVO and --empresa,
 * opens the database, loads the statement against the company's entries with carrega_conciliacao,
 * prints one line per transaction and the totals per proposal, and with --aplica settles the
 * choices from f_escolhas_certas through baixa_conciliacao. Exit code 2 means bad arguments; 1
 * means a missing file, no database, a rejected statement or a failed settlement; 0 means success.
 * The encerrou flag set by abre_base_terminal turns an otherwise successful run into 1.
 */
#include "ledger/extrato_linha.h"

#include "base/globais.h"
#include "base/relogio.h"
#include "base/rotinas_texto.h"
#include "base/terminal.h"
#include "db/conexao.h"
#include "db/rotinas_sql.h"
#include "ledger/conciliacao_dados.h"
#include "schema/inicio.h"

#include <QFileInfo>

namespace {
using terminal::erro;
using terminal::saida;

// Prints the usage to the error stream and returns the same code as a failed argument parse.
int uso() {
    erro() << "Uso: quantara --extrato ARQUIVO [--empresa N] [--aplica]" << Qt::endl;
    return 2;
}

// Builds one fixed-width line: the date, the fitid cut or padded to 24, the value right-aligned in
// 14, and the proposal padded to 16. Then comes the first candidate entry with a count of the
// others, or the baixado text when there is no candidate, and finally the name and memo.
QString linha(const CargaConciliacao& c, const LinhaConciliacao& l) {
    const TransacaoExtrato& t = l.transacao;
    QString s = f_formata_data(t.data) + QStringLiteral("  ") + t.fitid.left(24).leftJustified(24) +
                QStringLiteral("  ") + f_formata_valor(double(t.centavos)).rightJustified(14) +
                QStringLiteral("  ") + f_texto_proposta(l.proposta).leftJustified(16);
    if (!l.candidatos.isEmpty()) {
        // Candidates hold positions into c.lancamentos, and only the first one is described.
        s += QStringLiteral("  ") + f_texto_lancamento(c.lancamentos[l.candidatos.first().lancamento]);
        if (l.candidatos.size() > 1)
            s += QStringLiteral(" (+") + QString::number(l.candidatos.size() - 1) +
                 QStringLiteral(" candidato(s))");
    } else if (!l.baixado.isEmpty()) {
        s += QStringLiteral("  ") + l.baixado;
    }
    // An empty name and memo leave a single space, which simplified removes, so no "|" column is
    // added.
    const QString historico = (t.nome + QLatin1Char(' ') + t.memo).simplified();
    if (!historico.isEmpty()) s += QStringLiteral("  | ") + historico;
    return s;
}
} // namespace

int executa_extrato_linha(const QStringList& a) {
    terminal::ArquivoEmpresaChave args;
    if (!terminal::le_arquivo_empresa_chave(a, QStringLiteral("--aplica"), args)) return 2;
    const QString &arquivo = args.arquivo, &empresa = args.empresa;
    const bool aplica = args.chave;
    // An empty file name or a non-numeric company gives the usage message and code 2.
    if (arquivo.trimmed().isEmpty() || !terminal::numero_argumento(empresa)) return uso();
    if (!QFileInfo(arquivo).isFile()) {
        erro() << "Extrato não encontrado: " << arquivo << Qt::endl;
        return 1;
    }
    bool encerrou = false;
    if (!abre_base_terminal(&encerrou)) return 1;
    sessao().empresa = empresa;

    const CargaConciliacao c =
        carrega_conciliacao(QFileInfo(arquivo).absoluteFilePath(), f_janela_conciliacao(), f_agora());
    if (!c.ok()) {
        erro() << "Extrato recusado (nada foi gravado nem baixado): " << c.erro << Qt::endl;
        fecha_conexao();
        return 1;
    }
    saida() << c.extrato.formato << "  conta " << c.extrato.conta << "  " << c.extrato.transacoes.size()
            << " transação(ões): " << c.novas << " nova(s), " << c.repetidas << " já importada(s)\n";
    for (const LinhaConciliacao& l : c.linhas)
        saida() << linha(c, l) << "\n";
    saida() << "certo " << c.contagem(Proposta::Certo) << ", provável " << c.contagem(Proposta::Provavel)
            << ", sem par " << c.contagem(Proposta::SemPar) << ", não é lançamento "
            << c.contagem(Proposta::NaoLancamento) << ", conciliado " << c.contagem(Proposta::Conciliado)
            << Qt::endl;
    // Without --aplica nothing is written; the run only lists.
    if (!aplica) {
        fecha_conexao();
        return encerrou ? 1 : 0;
    }
    const QVector<EscolhaBaixa> escolhas = f_escolhas_certas(c);
    const QString diferencas = f_diferencas_valor(c, escolhas);
    if (!diferencas.isEmpty())
        saida() << "Valores diferentes dos lançamentos (baixados com o valor do extrato):\n"
                << diferencas << "\n";
    const int total = escolhas.size();
    // Progress is printed about every twentieth of the choices. For example, 45 choices give
    // a_cada 2, and any total under 40 gives 1. The n < total test leaves the last count to the
    // final message.
    const int a_cada = std::max(1, total / 20);
    const ResultadoConciliacao r = baixa_conciliacao(c, escolhas, f_agora(), [&](int n) {
        if (n % a_cada == 0 && n < total) saida() << "Baixando " << n << " de " << total << Qt::endl;
    });
    // The connection is closed before the result is checked, so both exits below leave it closed.
    fecha_conexao();
    if (!r.erro.isEmpty()) {
        erro() << "Falha na baixa (nenhum lançamento foi baixado): " << r.erro << Qt::endl;
        return 1;
    }
    saida() << "Foram baixados " << r.baixados << " lançamento(s) do extrato." << Qt::endl;
    return encerrou ? 1 : 0;
}
