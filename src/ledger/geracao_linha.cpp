/*
 * Runs the "gerar" command-line mode. It reads the arguments into a month/year period, a group, an
 * account and a company, then opens the database for the terminal and installs a terminal progress
 * hook. It then passes a PedidoGeracao to executa_geracao. The hook is removed and the connection
 * closed before the result is turned into an exit code: 2 for bad usage, 0 for Concluida or
 * Parada, and 1 for everything else.
 */
#include "ledger/geracao_linha.h"

#include "base/encerramento.h"
#include "base/globais.h"
#include "schema/inicio.h"
#include "base/relogio.h"
#include "base/arquivos.h"
#include "db/conexao.h"
#include "db/rotinas_sql.h"
#include "ledger/geracao.h"
#include "base/andamento.h"
#include "base/dialogo.h"
#include "base/terminal.h"

#include <QRegularExpression>
#include <QTextStream>
#include <memory>

namespace {
using terminal::erro;
using terminal::saida;

// Andamento no terminal: uma linha a cada vigésimo das contas.
void instala_andamento_terminal() {
    // Starts at 1 so the step division in passo has a value before inicio sets the real count.
    // Both lambdas share it.
    auto total = std::make_shared<int>(1);
    GanchoAndamento g;
    g.inicio = [total](int n, const QString&) {
        *total = n;
        saida() << "Aguarde o processamento... " << (n - 1) << " conta(s)" << Qt::endl;
    };
    g.passo = [total](int n) {
        // Example: with n = 41, the step is max(1, 41/20) = 2, so lines print at 2, 4 … 40, each
        // "of 40".
        const int passo = std::max(1, *total / 20);
        if (n < *total && n % passo == 0)
            saida() << "Processando " << n << " de " << (*total - 1) << Qt::endl;
    };
    g.fim = [] {};
    instala_andamento(g);
}
} // namespace

int executa_gerar_linha(const QStringList& a) {
    QString periodo, grupo = QStringLiteral("Todos"), conta, empresa = QStringLiteral("1");
    bool sim = false, vazio = false;
    for (int i = 0; i < a.size(); ++i) {
        const QString& x = a[i];
        // An option given as the last argument has no value, so it falls through to the
        // unknown-argument branch.
        if ((x == QLatin1String("--grupo") || x == QLatin1String("--conta") ||
             x == QLatin1String("--empresa")) &&
            i + 1 < a.size()) {
            (x == QLatin1String("--grupo")   ? grupo
             : x == QLatin1String("--conta") ? conta
                                             : empresa) = a[++i];
            // Uma variável vazia num script não pode virar "todas as contas".
            if (a[i].trimmed().isEmpty()) vazio = true;
        } else if (x == QLatin1String("--sim")) {
            sim = true;
        } else if (periodo.isEmpty() && !x.startsWith(QLatin1String("--"))) {
            periodo = x;
        } else {
            erro() << "Argumento desconhecido: " << x << Qt::endl;
            return 2;
        }
    }
    static const QRegularExpression mes_ano(QStringLiteral("^(\\d{1,2})/(\\d{4})$"));
    const auto m = mes_ano.match(periodo);
    const int mes = m.hasMatch() ? m.captured(1).toInt() : 0;
    // "3/2024" gives month 3, while "13/2024" or a missing period gives usage exit 2. Both conta
    // and empresa must be numbers.
    if (vazio || mes < 1 || mes > 12 || (!conta.isEmpty() && !terminal::numero_argumento(conta)) ||
        !terminal::numero_argumento(empresa)) {
        erro() << "Uso: quantara --gerar MM/AAAA [--grupo NOME] [--conta CODIGO] [--empresa N] [--sim]"
               << Qt::endl;
        return 2;
    }
    // Um "não" a uma falha de banco termina com erro, não com sucesso.
    bool encerrou = false;
    if (!abre_base_terminal(&encerrou, sim ? Resposta::Sim : Resposta::Nao)) return 1;
    sessao().empresa = empresa;
    instala_andamento_terminal();
    PedidoGeracao p;
    p.mes = mes;
    p.ano = m.captured(2).toInt();
    p.grupo = grupo;
    p.conta = conta;
    // A terminal run writes no remembered screen values.
    p.lembrar = false;
    p.abertura = f_agora();
    const ResultadoGeracao r = executa_geracao(p);
    instala_andamento({});
    fecha_conexao();
    if (r.fim == FimGeracao::Erro) {
        erro() << "Falha na geração (nada foi gravado): " << r.erro << Qt::endl;
        return 1;
    }
    // A "no" answer during the session still ends with 1, even after the generation has run.
    if (encerrou) return 1;
    return r.fim == FimGeracao::Concluida || r.fim == FimGeracao::Parada ? 0 : 1;
}
