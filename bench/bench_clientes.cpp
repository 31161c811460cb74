// Importação do arquivo de clientes: 10.000 linhas numa transação, com os padrões da tela
// (cada linha um cliente novo) e com "forem iguais" no nome (cada linha altera um cliente), ao
// lado da mesma importação escrita direto na biblioteca do SQLite (ler, separar, gravar, log).
#include "base/globais.h"
#include "customers/cliente_arquivo.h"
#include "db/conexao.h"
#include "db/executa_sql.h"
#include "schema/tabelas.h"
#include "base/dialogo.h"

#include <QCoreApplication>
#include <QFile>
#include <QSqlDriver>
#include <QTextStream>
#include "base_bench.h"

#include <benchmark/benchmark.h>
#include <fstream>
#include <sqlite3.h>
#include <string>
#include <vector>

namespace {
// The same count is used for the lines written to the file and for the number of lines each import
// must process.
constexpr int LINHAS = 10000;

bool prepara_base() {
    // Only the connection is prepared, without the full schema; tb_cliente alone is created from
    // its definition.
    if (!prepara_base_bench(false)) return false;
    RecordSet rs;
    if (!f_consulta_direta(f_create_table(*f_tabela(QStringLiteral("tb_cliente"))), {}, rs).isEmpty())
        return false;
    // The index result is not checked; a failure here does not stop the preparation.
    f_consulta_direta(QStringLiteral("create index ch1_tb_cliente on tb_cliente (tb_cliente_codigo)"), {},
                      rs);
    // Arquivo no formato da exportação padrão.
    QFile arq(f_arquivo_cliente());
    if (!arq.open(QIODevice::WriteOnly)) return false;
    QTextStream s(&arq);
    for (int i = 1; i <= LINHAS; ++i)
        s << ";CLIENTE " << i << ";RUA " << i << ";BAIRRO;SAO PAULO;SP;01310-100;TI;11.222.333/0001-81;;;11"
          << (33330000 + i) << ";;;;;;;;OBSERVACAO DO CLIENTE;;;;;;;;;;1144445555\r\n";
    return true;
}

OpcoesArquivoCliente opcoes(int execucao) {
    OpcoesArquivoCliente o;
    o.arquivo = f_arquivo_cliente();
    // Each run writes its own numbered log file, so logs from different runs and benchmarks do not
    // overwrite one another.
    o.arquivo_log = sessao().pasta_programa + QStringLiteral("bench_%1.log").arg(execucao);
    o.regras = f_regras_padrao_cliente();
    return o;
}

void limpa() {
    RecordSet rs;
    f_consulta_direta(QStringLiteral("delete from tb_cliente"), {}, rs);
}

void BM_importa_clientes_novos(benchmark::State& s) {
    int execucao = 0;
    for (auto _ : s) {
        // Emptying the table is kept out of the timing, so every timed import inserts 10,000 new
        // clients.
        s.PauseTiming();
        limpa();
        const OpcoesArquivoCliente o = opcoes(++execucao);
        s.ResumeTiming();
        const ResultadoArquivoCliente r = importa_clientes(o);
        if (r.processados != LINHAS) s.SkipWithError("importação incompleta");
    }
    s.counters["linhas"] = LINHAS;
    s.counters["por_linha"] =
        benchmark::Counter(static_cast<double>(LINHAS),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_importa_clientes_novos)->Unit(benchmark::kMillisecond);

void BM_importa_clientes_iguais_no_nome(benchmark::State& s) {
    // Numbering starts at 1000 to keep these log names apart from those of the benchmark above.
    int execucao = 1000;
    limpa();
    // An untimed first import fills the table, so each timed import finds every line's client by
    // name and updates it.
    importa_clientes(opcoes(++execucao));
    for (auto _ : s) {
        OpcoesArquivoCliente o = opcoes(++execucao);
        // Turns on the "forem iguais" option for rule 1, which the file header describes as the
        // name.
        o.regras[1].iguais = true;
        const ResultadoArquivoCliente r = importa_clientes(o);
        if (r.processados != LINHAS) s.SkipWithError("importação incompleta");
    }
    s.counters["linhas"] = LINHAS;
}
BENCHMARK(BM_importa_clientes_iguais_no_nome)->Unit(benchmark::kMillisecond)->Iterations(1);

// Base de comparação: as mesmas colunas dos padrões (posições 2 a 9, 12, 20 e 30 do arquivo e
// os três valores fixos) gravadas com a biblioteca pura, numa transação, com uma linha de log.
sqlite3* base_sqlite() {
    // The driver handle is a QVariant holding a sqlite3*; data() points to that pointer, which is
    // then dereferenced. This only holds while the connection uses the SQLite driver.
    const QVariant h = conexao().driver()->handle();
    return *static_cast<sqlite3* const*>(h.data());
}

// These are 1-based field positions, matched by index with COLUNAS: position 2 goes to
// tb_cliente_nome, 12 to telefone1, 20 to obs and 30 to fax, so both arrays must keep the same
// order.
const int POSICOES[] = {2, 3, 4, 5, 6, 7, 8, 9, 12, 20, 30};
const char* const COLUNAS[] = {"tb_cliente_nome",      "tb_cliente_endereco", "tb_cliente_bairro",
                               "tb_cliente_municipio", "tb_cliente_estado",   "tb_cliente_cep",
                               "tb_cliente_ramo_ativ", "tb_cliente_cnpj",     "tb_cliente_telefone1",
                               "tb_cliente_obs",       "tb_cliente_fax"};

// Splits on every ';' and keeps empty fields: n separators give n + 1 parts, so "a;;b" gives "a",
// "", "b" and an empty line gives one empty part.
std::vector<std::string> separa(const std::string& linha) {
    std::vector<std::string> p;
    size_t i = 0;
    for (;;) {
        const size_t j = linha.find(';', i);
        p.push_back(linha.substr(i, j == std::string::npos ? std::string::npos : j - i));
        if (j == std::string::npos) return p;
        i = j + 1;
    }
}

void importa_direto(bool pelo_nome, int execucao) {
    sqlite3* db = base_sqlite();
    std::string campos, marcas, sets;
    for (const char* c : COLUNAS) {
        campos += std::string(", ") + c;
        marcas += ", ?";
        sets += std::string(c) + " = ?, ";
    }
    // The insert takes 12 parameters (code plus 11 columns) followed by three fixed values; the
    // update takes 11 column parameters and then the code in its where clause.
    const std::string insere = "insert into tb_cliente (tb_cliente_codigo" + campos +
                               ", tb_cliente_dt_cad, tb_cliente_ativo, tb_cliente_indicacao) values (?" +
                               marcas + ", '2004-07-27 11:00:00', '1', 'bd1.mdb')";
    const std::string altera = "update tb_cliente set " + sets +
                               "tb_cliente_dt_cad = '2004-07-27 11:00:00', tb_cliente_ativo = '1', "
                               "tb_cliente_indicacao = 'bd1.mdb' where tb_cliente_codigo = ?";
    sqlite3_stmt *grava = nullptr, *procura = nullptr;
    // The name index lets the select by name in update mode use an index lookup instead of a scan.
    sqlite3_exec(db, "create index if not exists ix_tb_cliente_nome on tb_cliente (tb_cliente_nome)", nullptr,
                 nullptr, nullptr);
    // BEGIN IMMEDIATE and the COMMIT at the end wrap the whole file in one transaction; none of
    // the return codes are checked.
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    sqlite3_prepare_v2(db, (pelo_nome ? altera : insere).c_str(), -1, &grava, nullptr);
    sqlite3_prepare_v2(db, "select tb_cliente_codigo from tb_cliente where tb_cliente_nome = ?", -1, &procura,
                       nullptr);
    std::ifstream arq(f_arquivo_cliente().toStdString());
    std::ofstream log(
        (sessao().pasta_programa + QStringLiteral("direto_%1.log").arg(execucao)).toStdString());
    std::string linha;
    // In insert mode the codes start at 1 on every call, which is why the callers empty the table
    // first.
    double codigo = 0;
    while (std::getline(arq, linha)) {
        // getline splits only on '\n', so the '\r' of each CRLF line is removed here.
        if (!linha.empty() && linha.back() == '\r') linha.pop_back();
        const std::vector<std::string> p = separa(linha);
        int n = 1;
        if (pelo_nome) {
            const std::string& nome = p[1];
            sqlite3_bind_text(procura, 1, nome.data(), static_cast<int>(nome.size()), SQLITE_STATIC);
            // A name that is not found skips the line with no write and no log entry; reset
            // readies the lookup for the next line.
            if (sqlite3_step(procura) != SQLITE_ROW) {
                sqlite3_reset(procura);
                continue;
            }
            codigo = sqlite3_column_double(procura, 0);
            sqlite3_reset(procura);
        } else {
            // In insert mode, parameter 1 is the code and the fields go to 2–12.
            sqlite3_bind_double(grava, n++, ++codigo);
        }
        for (int pos : POSICOES) {
            const std::string& v = p[pos - 1];
            // SQLITE_STATIC binds without copying; the strings in p stay alive until after the
            // step and reset that use them.
            sqlite3_bind_text(grava, n++, v.data(), static_cast<int>(v.size()), SQLITE_STATIC);
        }
        // In update mode, the fields use 1–11, so n has reached 12 here, which is the where
        // parameter.
        if (pelo_nome) sqlite3_bind_double(grava, n, codigo);
        sqlite3_step(grava);
        sqlite3_reset(grava);
        // Each processed line is logged as "(code;original line)".
        log << '(' << codigo << ';' << linha << ")\n";
    }
    sqlite3_finalize(grava);
    sqlite3_finalize(procura);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
}

void BM_importa_direto_novos(benchmark::State& s) {
    // Log numbers start at 2000, apart from those of the other benchmarks.
    int execucao = 2000;
    for (auto _ : s) {
        s.PauseTiming();
        limpa();
        s.ResumeTiming();
        importa_direto(false, ++execucao);
    }
}
BENCHMARK(BM_importa_direto_novos)->Unit(benchmark::kMillisecond);

void BM_importa_direto_iguais_no_nome(benchmark::State& s) {
    limpa();
    // The untimed first call fills the table with codes 1 to 10,000, so each timed call finds
    // every name.
    importa_direto(false, 3000);
    int execucao = 3000;
    for (auto _ : s)
        importa_direto(true, ++execucao);
}
BENCHMARK(BM_importa_direto_iguais_no_nome)->Unit(benchmark::kMillisecond)->Iterations(1);
} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // Each Qt import is paired with the direct SQLite import of the same lines, so the printed
    // ratio shows the program's cost over the direct library cost.
    return roda_medidas(argc, argv, prepara_base,
                        {{"BM_importa_clientes_novos", "BM_importa_direto_novos"},
                         {"BM_importa_clientes_iguais_no_nome", "BM_importa_direto_iguais_no_nome"}});
}
