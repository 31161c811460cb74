/*
 * Runs the issued-notes file from the command line. The arguments become a PedidoArquivoNotas (one
 * MM/AAAA month or two DD/MM/AAAA dates), and the base is opened for the terminal with the chosen
 * company (default 1). Then gera_arquivo_notas runs and the written path is printed. Exit codes
 * are 2 for bad arguments, 1 for a failure or an ended run, and 0 when the file is written or
 * there is no data.
 */
#include "invoices/arquivo_notas_linha.h"

#include "base/encerramento.h"
#include "base/globais.h"
#include "schema/inicio.h"
#include "base/arquivos.h"
#include "db/conexao.h"
#include "db/rotinas_sql.h"
#include "invoices/arquivo_notas.h"
#include "base/dialogo.h"
#include "base/terminal.h"

#include <QRegularExpression>
#include <QTextStream>
#include <memory>

namespace {
using terminal::erro;
using terminal::saida;

int uso() {
    erro() << "Uso: quantara --arquivo-notas MM/AAAA [--empresa N]" << Qt::endl
           << "     quantara --arquivo-notas DD/MM/AAAA DD/MM/AAAA [--empresa N]" << Qt::endl;
    return 2;
}

bool data_valida(const QString& t) {
    return QDate::fromString(t, QStringLiteral("dd/MM/yyyy")).isValid();
}
} // namespace

int executa_arquivo_notas_linha(const QStringList& a) {
    QStringList datas;
    QString empresa = QStringLiteral("1");
    // "--empresa" takes the next argument; any other "--" option, or "--empresa" given last, is a
    // usage error.
    for (int i = 0; i < a.size(); ++i) {
        if (a[i] == QLatin1String("--empresa") && i + 1 < a.size())
            empresa = a[++i];
        else if (!a[i].startsWith(QLatin1String("--")))
            datas << a[i];
        else
            return uso();
    }
    static const QRegularExpression mes_ano(QStringLiteral("^(\\d{2})/(\\d{4})$"));
    PedidoArquivoNotas p;
    if (!terminal::numero_argumento(empresa)) return uso();
    if (datas.size() == 1) {
        const auto m = mes_ano.match(datas[0]);
        // A string that does not match leaves mes at 0, which the range check rejects; "13/2024"
        // matches the pattern but fails the range check too.
        p.mes = m.hasMatch() ? m.captured(1).toInt() : 0;
        p.ano = m.hasMatch() ? m.captured(2).toInt() : 0;
        if (p.mes < 1 || p.mes > 12) return uso();
    } else if (datas.size() == 2) {
        if (!data_valida(datas[0]) || !data_valida(datas[1])) return uso();
        p.inicio = datas[0];
        p.fim = datas[1];
    } else {
        return uso();
    }
    bool encerrou = false;
    if (!abre_base_terminal(&encerrou)) return 1;
    sessao().empresa = empresa;
    const ResultadoArquivoNotas r = gera_arquivo_notas(p);
    fecha_conexao();
    // This is checked after fecha_conexao so the connection is closed first; an ended run returns
    // 1 even when the file was written.
    if (encerrou) return 1;
    if (r.fim == FimArquivoNotas::Gravado || r.fim == FimArquivoNotas::SemDados)
        saida() << r.caminho << Qt::endl;
    return r.fim == FimArquivoNotas::Gravado || r.fim == FimArquivoNotas::SemDados ? 0 : 1;
}
