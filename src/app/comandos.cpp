#include "app/comandos.h"

#include "base/globais.h"
#include "schema/inicio.h"
#include "collection/baixa_linha.h"
#include "collection/remessa_linha.h"
#include "db/conexao.h"
#include "db/rotinas_sql.h"
#include "invoices/arquivo_notas_linha.h"
#include "ledger/geracao_linha.h"
#include "schema/criacao.h"
#include "schema/ddl.h"
#include "base/terminal.h"

#include <QFile>
#include <QFileInfo>
#include <QTextStream>

namespace {
using terminal::erro;
using terminal::saida;

// Instalação: cria a base no caminho dado, ou no local do arquivo de início.
int criar_base(const QStringList& argumentos) {
    g_nome_mdb = QStringLiteral("quantra.mdb");
    g_arquivo_ini = g_pasta_programa + QStringLiteral("quantra.ini");
    g_ender_nome_db = g_pasta_programa + g_nome_mdb;
    if (argumentos.isEmpty()) {
        if (const QString ini = le_arquivo_ini(); !ini.isEmpty()) {
            erro() << ini << Qt::endl;
            return 1;
        }
    } else {
        g_base = QStringLiteral("access");
        g_ender_nome_db = QFileInfo(argumentos[0]).absoluteFilePath();
    }
    if (f_dialeto() == Dialeto::Access) {
        QFile f(g_ender_nome_db);
        if (f.exists() && f.size() > 0) {
            erro() << "A base " << g_ender_nome_db << " já existe: nada foi feito." << Qt::endl;
            return 1;
        }
        if (!f.open(QIODevice::WriteOnly)) {
            erro() << "Não foi possível criar " << g_ender_nome_db << ": " << f.errorString() << Qt::endl;
            return 1;
        }
        f.close();
    }
    abre_conexao();
    if (g_conectado != QLatin1String("sim")) return 1;
    if (f_dialeto() != Dialeto::Access && f_existe_tabela(QStringLiteral("tb_parametro"))) {
        erro() << "A base de dados já tem as tabelas do sistema: nada foi feito." << Qt::endl;
        return 1;
    }
    const QString r = cria_base(false);
    fecha_conexao();
    if (!r.isEmpty()) {
        erro() << "Falha ao criar a base: " << r << Qt::endl;
        if (f_dialeto() == Dialeto::Access) QFile::remove(g_ender_nome_db);
        return 1;
    }
    saida() << "Base criada em " << (f_dialeto() == Dialeto::Access ? g_ender_nome_db : g_base) << Qt::endl;
    return 0;
}
} // namespace

QList<ComandoLinha> comandos_do_sistema() {
    return {
        ComandoLinha{
            QStringLiteral("--criar-base"), QStringLiteral("--criar-base [caminho]"),
            QStringLiteral("cria uma base nova com todas as tabelas (instalação); sem caminho, usa o "
                           "local do quantra.ini"),
            criar_base},
        ComandoLinha{
            QStringLiteral("--gerar"),
            QStringLiteral("--gerar MM/AAAA [--grupo NOME] [--conta CODIGO] [--empresa N] [--sim]"),
            QStringLiteral("gera os lançamentos automáticos do mês, como a tela \"Gerar Lançamentos\"; "
                           "perguntas valem \"Não\" sem --sim"),
            executa_gerar_linha},
        ComandoLinha{QStringLiteral("--arquivo-notas"),
                     QStringLiteral("--arquivo-notas MM/AAAA | DD/MM/AAAA DD/MM/AAAA [--empresa N]"),
                     QStringLiteral("grava o arquivo das notas fiscais emitidas, como a tela \"Gerar Arquivo "
                                    "de Notas Fiscais Emitidas\", e mostra o caminho"),
                     executa_arquivo_notas_linha},
        ComandoLinha{QStringLiteral("--baixa"), QStringLiteral("--baixa ARQUIVO [--empresa N] [--sim]"),
                     QStringLiteral("lê o arquivo de retorno do banco e dá a baixa dos lançamentos pagos, "
                                    "como a tela \"Baixa Automática\"; com --sim só mostra"),
                     executa_baixa_linha},
        ComandoLinha{
            QStringLiteral("--remessa"),
            QStringLiteral("--remessa DD/MM/AAAA DD/MM/AAAA [--banco 341|237] [--empresa N] ARQUIVO"),
            QStringLiteral("grava o arquivo de remessa (CNAB 400) dos boletos impressos no período e "
                           "ainda não enviados ao banco, como a tela \"Remessa de Boletos\""),
            executa_remessa_linha}};
}
