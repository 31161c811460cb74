#include "tools/copia_seguranca_linha.h"

#include "base/dialogo.h"
#include "base/encerramento.h"
#include "base/globais.h"
#include "base/registro_comandos.h"
#include "base/terminal.h"
#include "db/conexao.h"
#include "schema/inicio.h"
#include "tools/copia_seguranca.h"

#include <QStringList>
#include <QTextStream>

namespace {
using terminal::erro;
using terminal::saida;

// Um argumento só, não vazio e que não é opção.
bool arquivo_argumento(const QStringList& a, const char* uso) {
    if (a.size() == 1 && !a[0].trimmed().isEmpty() && !a[0].startsWith(QLatin1String("--"))) return true;
    erro() << "Uso: quantara " << uso << Qt::endl;
    return false;
}
} // namespace

int executa_backup_linha(const QStringList& a) {
    if (!arquivo_argumento(a, "--backup ARQUIVO")) return 2;
    bool encerrou = false;
    if (!abre_base_terminal(&encerrou)) return 1;
    const ResultadoCopia r = faz_copia_seguranca(a[0]);
    fecha_conexao();
    if (!r.erro.isEmpty()) {
        erro() << r.erro << Qt::endl;
        return 1;
    }
    for (const QString& l : f_resumo_copia(r))
        saida() << l << Qt::endl;
    return 0;
}

int executa_restaura_linha(const QStringList& a) {
    if (!arquivo_argumento(a, "--restaura ARQUIVO")) return 2;
    // A base não é aberta: uma base danificada ou vazia também se restaura.
    bool encerrou = false;
    instala_dialogo(std::make_shared<DialogoTerminal>(Resposta::Nao));
    instala_encerramento([&encerrou](int) { encerrou = true; });
    sessao().nome_mdb = QStringLiteral("quantra.mdb");
    sessao().arquivo_ini = sessao().pasta_programa + QStringLiteral("quantra.ini");
    sessao().ender_nome_db = sessao().pasta_programa + sessao().nome_mdb;
    if (const QString ini = le_arquivo_ini(); !ini.isEmpty()) {
        erro() << ini << Qt::endl;
        return 1;
    }
    const ResultadoRestauracao r = restaura_copia_seguranca(a[0]);
    if (!r.erro.isEmpty()) {
        erro() << r.erro << Qt::endl;
        return 1;
    }
    saida() << "Base restaurada da cópia " << a[0] << " (versão do esquema " << r.versao << ")." << Qt::endl;
    if (!r.anterior.isEmpty()) saida() << "A base anterior foi guardada em " << r.anterior << Qt::endl;
    return 0;
}

void registra_comandos_copia() {
    registra_comando_linha(ComandoLinha{
        QStringLiteral("--backup"), QStringLiteral("--backup ARQUIVO"),
        QStringLiteral("grava uma cópia de segurança da base (também com o programa em uso), confere a cópia "
                       "e mostra o tamanho e as linhas das tabelas principais"),
        executa_backup_linha});
    registra_comando_linha(ComandoLinha{
        QStringLiteral("--restaura"), QStringLiteral("--restaura ARQUIVO"),
        QStringLiteral("troca a base pela cópia de segurança do arquivo (a base anterior fica numa cópia "
                       "datada); recusa um arquivo danificado e a base aberta em outra cópia do programa"),
        executa_restaura_linha});
}
