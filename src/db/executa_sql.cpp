/*
 * Runs SQL on the current connection and retries when access fails. f_abre_consulta prepares and
 * executes a command, binds the values in list order (SQLite gets dates as ISO text), and returns
 * "sim" or the error text. executa_sql repeats attempts 100 ms apart until JANELA_TENTATIVAS_MS
 * has passed. It then writes the error file and asks the user whether to keep trying. If the user
 * refuses, the program ends, and the first error of the run is kept for f_erro_acesso.
 */
#include "db/executa_sql.h"

#include "base/encerramento.h"
#include "base/globais.h"
#include "base/relogio.h"
#include "db/conexao.h"
#include "db/datas.h"
#include "db/rotinas_sql.h"
#include "base/dialogo.h"

#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextStream>

namespace {
// O SQLite guarda datas como texto ISO: QDate e QDateTime viram esse texto.
QVariant prepara_valor(const QVariant& v, bool sqlite) {
    // Only SQLite converts anything; nulls and non-date values pass through unchanged.
    if (!sqlite || v.isNull()) return v;
    if (v.typeId() == QMetaType::QDate) return f_data_iso(v.toDate());
    if (v.typeId() == QMetaType::QDateTime) return f_data_iso(v.toDateTime());
    return v;
}

// Texto de versão do registro de erros: uma leitura direta, sem repetir
// (um banco com defeito não pode fazer o registro chamar o registro).
QString versao_para_log() {
    QSqlQuery q(conexao());
    q.prepare(QStringLiteral("select tb_parametro_opcao from tb_parametro where tb_ccustog_nome = ? and "
                             "tb_parametro_nome = ? and tb_parametro_tipo = ? and tb_parametro_seq = ?"));
    q.addBindValue(QStringLiteral("_parm"));
    q.addBindValue(QStringLiteral("_cartao"));
    q.addBindValue(0);
    q.addBindValue(0);
    // A failed query or a missing row leaves the version field of the log empty.
    if (!q.exec() || !q.next()) return {};
    return nulo_vazio(q.value(0));
}

void grava_log(const QString& erro, int tentativas, const QString& comando, const QString& rotina) {
    QFile f(f_arquivo_log_erro());
    // If the log file cannot be opened for appending, nothing is recorded and the caller is not
    // told.
    if (!f.open(QIODevice::Append)) return;
    const QDateTime agora = f_agora();
    QTextStream s(&f);
    const char* fim = "\r\n";
    s << "-- inicio: " << f_formata_data(agora.date()) << " " << agora.toString(QStringLiteral("hh:mm:ss"))
      << " --" << fim;
    s << "Erro:<" << erro << ">" << fim;
    s << "g_base:<" << sessao().base << ">" << fim;
    s << "g_ender_nome_db:<" << f_mascara_senha(sessao().ender_nome_db) << ">" << fim;
    s << "versao:<" << versao_para_log() << ">" << fim;
    s << "g_usuario:<" << sessao().usuario << ">" << fim;
    s << "tentativa de acesso:<" << tentativas << ">" << fim;
    s << "comando:<" << comando << ">" << fim;
    s << "rotina (ActiveForm & s_codigo):<" << rotina << ">" << fim;
    s << "-- fim " << fim;
}
// A function-local static holding the first error of the last run that gave up; f_erro_acesso
// returns a copy of it.
QString& erro_acesso() {
    static QString e;
    return e;
}

// Uma tentativa. Dentro de uma transação do PostgreSQL, sob um ponto de salvamento: o comando
// que falha não aborta a transação, e a nova tentativa pode dar certo.
QString tentativa(const QString& comando, const QVariantList& valores, RecordSet& rs) {
    QSqlDatabase db = conexao();
    // Savepoints are used only with the QPSQL driver inside an open transaction; in every other
    // case the attempt runs bare.
    const bool salva = db.driverName() == QLatin1String("QPSQL") && f_em_transacao(db);
    // If the savepoint itself cannot be created, the attempt still runs once, without protection.
    if (salva && !QSqlQuery(db).exec(QStringLiteral("SAVEPOINT qx_tentativa")))
        return f_abre_consulta(comando, valores, rs);
    const QString flag = f_abre_consulta(comando, valores, rs);
    // Success releases the savepoint; failure rolls back to it, so the surrounding transaction
    // stays usable for the next attempt.
    if (salva)
        QSqlQuery(db).exec(flag == QLatin1String("sim")
                               ? QStringLiteral("RELEASE SAVEPOINT qx_tentativa")
                               : QStringLiteral("ROLLBACK TO SAVEPOINT qx_tentativa"));
    return flag;
}
} // namespace

QString f_erro_acesso() {
    return erro_acesso();
}

QString f_abre_consulta(const QString& comando, const QVariantList& valores, RecordSet& resultado,
                        QSqlDatabase db) {
    // The result is cleared first, so a failure or a non-SELECT command leaves it empty.
    resultado = RecordSet();
    if (!db.isOpen()) return QStringLiteral("0 - conexão fechada");
    const bool sqlite = db.driverName() == QLatin1String("QSQLITE");
    QSqlQuery q(db);
    // Only commands whose first six non-blank characters spell SELECT, in any case, fill the
    // result; a command starting with "with" runs but returns no rows.
    const bool consulta = comando.trimmed().left(6).toUpper() == QLatin1String("SELECT");
    q.setForwardOnly(true);
    bool ok;
    if (valores.isEmpty()) {
        ok = q.exec(comando);
    } else {
        ok = q.prepare(comando);
        if (ok) {
            for (const QVariant& v : valores)
                q.addBindValue(prepara_valor(v, sqlite));
            ok = q.exec();
        }
    }
    if (!ok) return f_texto_erro(q.lastError());
    if (consulta) resultado = RecordSet::de_consulta(q);
    return QStringLiteral("sim");
}

QString f_abre_consulta(const QString& comando, const QVariantList& valores, RecordSet& resultado) {
    return f_abre_consulta(comando, valores, resultado, conexao());
}

QString f_consulta_direta(const QString& comando, const QVariantList& valores, RecordSet& resultado) {
    const QString r = f_abre_consulta(comando, valores, resultado);
    // Turns the "sim" convention into an empty string for success; any other text is the error.
    return r == QLatin1String("sim") ? QString() : r;
}

QString f_executa_direto(const QString& comando, const QVariantList& valores) {
    RecordSet rs;
    return f_consulta_direta(comando, valores, rs);
}

RecordSet executa_sql(const QString& comando, const QString& rotina, const QVariantList& valores) {
    RecordSet rs;
    QDateTime inicio = f_agora();
    int tentativas = 0;
    QString primeiro, ultimo;
    for (;;) {
        const QString flag = tentativa(comando, valores, rs);
        ++tentativas;
        if (flag == QLatin1String("sim")) return rs;
        // The first failure is kept apart from the latest one, because erro_acesso receives the
        // first.
        if (primeiro.isEmpty()) primeiro = flag;
        ultimo = flag;
        // Depois de um "Não" (lote, testes) o programa termina: sem novas esperas.
        if (g_encerrando == QLatin1String("sim")) {
            erro_acesso() = primeiro;
            return RecordSet();
        }
        // The window is measured from inicio, so the attempt count depends on how long each
        // attempt takes, not only on the 100 ms pause.
        if (inicio.msecsTo(f_agora()) <= JANELA_TENTATIVAS_MS) {
            f_pausa(100);
            continue;
        }
        // O registro leva o erro da última tentativa da janela: o que está acontecendo agora.
        grava_log(ultimo, tentativas, comando, rotina);
        const QString lf_cr = QStringLiteral("\n\r");
        const QString texto =
            sessao().usuario + ", " +
            "Problemas no ACESSO aos dados (tempo: 5 segundos, tentativas: " + QString::number(tentativas) +
            ")" + lf_cr + "Deseja continuar tentando ? clique em Sim " + lf_cr +
            "ou envie o arquivo de erro localizado em: " + f_arquivo_log_erro() + lf_cr +
            "para o responsável " + g_suporte + lf_cr;
        if (dialogo().pergunta_nova_tentativa(texto) != Resposta::Sim) {
            erro_acesso() = primeiro;
            encerra_programa(0);
            return RecordSet();
        }
        // Answering Yes restarts the window, while tentativas keeps counting across windows, so
        // the next log shows the total.
        inicio = f_agora();
    }
}
