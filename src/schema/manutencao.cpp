#include "schema/manutencao.h"

#include "base/globais.h"
#include "db/conexao.h"
#include "db/conexao_arquivo.h"
#include "db/executa_sql.h"
#include "db/rotinas_sql.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>
#include <filesystem>
#include <system_error>

namespace {
const QStringList TABELAS_PONTO{"tb_acesso", "tb_cartao", "tb_captura", "tb_banco"};
const char* const CONEXAO_COMPACTA = "compactacao";
const char* const CONEXAO_CONFERE = "confere_compactacao";

// Erros de arquivo ocupado do SQLite (SQLITE_BUSY, SQLITE_LOCKED).
bool ocupado(const QSqlError& e) {
    return e.nativeErrorCode() == "5" || e.nativeErrorCode() == "6";
}

QString texto_erro(const QString& descricao) {
    return QStringLiteral("0 - ") + descricao;
}

// Cópia compactada com a base só para esta conexão: sair do WAL só é possível sem outras
// conexões, e a trava exclusiva segura a base até a cópia terminar.
ResultadoCompactacao copia_compactada(const QString& caminho, const QString& trabalho, int* objetos) {
    ResultadoCompactacao r;
    QSqlDatabase db = f_abre_arquivo_sqlite(QString::fromLatin1(CONEXAO_COMPACTA), caminho);
    QSqlQuery q(db);
    auto falha = [&r](const QSqlError& e) {
        r.estado = ocupado(e) ? EstadoCompactacao::EmUso : EstadoCompactacao::Falha;
        r.erro = f_texto_erro(e);
        return r;
    };
    if (!db.isOpen()) return falha(db.lastError());
    if (!q.exec(QStringLiteral("PRAGMA journal_mode=DELETE"))) return falha(q.lastError());
    if (!q.next() || q.value(0).toString().toLower() != QLatin1String("delete")) {
        r.estado = EstadoCompactacao::EmUso;
        r.erro = texto_erro(QStringLiteral("a base está aberta em outra conexão"));
        return r;
    }
    if (!q.exec(QStringLiteral("PRAGMA locking_mode=EXCLUSIVE")) ||
        !q.exec(QStringLiteral("BEGIN EXCLUSIVE")))
        return falha(q.lastError());
    if (!q.exec(QStringLiteral("COMMIT"))) return falha(q.lastError());
    if (!q.exec(QStringLiteral("select count(*) from sqlite_master")) || !q.next())
        return falha(q.lastError());
    *objetos = q.value(0).toInt();
    q.prepare(QStringLiteral("VACUUM INTO ?"));
    q.addBindValue(trabalho);
    if (!q.exec()) return falha(q.lastError());
    return r;
}

// Confere a cópia antes de ela tomar o lugar da base.
QString confere_copia(const QString& trabalho, int objetos) {
    QString erro;
    {
        QSqlDatabase db = f_abre_arquivo_sqlite(QString::fromLatin1(CONEXAO_CONFERE), trabalho);
        QSqlQuery q(db);
        if (!db.isOpen()) {
            erro = f_texto_erro(db.lastError());
        } else if (!q.exec(QStringLiteral("PRAGMA integrity_check")) || !q.next()) {
            erro = f_texto_erro(q.lastError());
        } else if (q.value(0).toString() != QLatin1String("ok")) {
            erro = texto_erro(QStringLiteral("cópia compactada com defeito: ") + q.value(0).toString());
        } else if (!q.exec(QStringLiteral("select count(*) from sqlite_master")) || !q.next()) {
            erro = f_texto_erro(q.lastError());
        } else if (q.value(0).toInt() != objetos) {
            erro = texto_erro(QStringLiteral("a cópia compactada não tem todas as tabelas"));
        }
    }
    remove_conexao(QString::fromLatin1(CONEXAO_CONFERE));
    return erro;
}

ResultadoCompactacao compacta_arquivo(const std::function<void(int)>& andamento) {
    ResultadoCompactacao r;
    const QString caminho = QFileInfo(sessao().ender_nome_db).absoluteFilePath();
    const QString trabalho = QFileInfo(caminho).absolutePath() + "/" + QString::fromLatin1(ARQUIVO_TRABALHO);
    if (QFileInfo(trabalho) == QFileInfo(caminho)) {
        r.estado = EstadoCompactacao::Falha;
        r.erro = texto_erro(QStringLiteral("a base não pode se chamar ") + ARQUIVO_TRABALHO);
        return r;
    }
    if (QFileInfo::exists(trabalho) && !QFile::remove(trabalho)) {
        r.estado = EstadoCompactacao::Falha;
        r.erro = texto_erro(QStringLiteral("não foi possível apagar ") + trabalho);
        return r;
    }
    andamento(20);
    const bool estava_aberta = sessao().conectado == QLatin1String("sim");
    fecha_conexao();
    int objetos = 0;
    r = copia_compactada(caminho, trabalho, &objetos);
    remove_conexao(QString::fromLatin1(CONEXAO_COMPACTA));
    if (r.estado == EstadoCompactacao::Feita) {
        andamento(60);
        r.erro = confere_copia(trabalho, objetos);
        if (!r.erro.isEmpty()) r.estado = EstadoCompactacao::Falha;
    }
    if (r.estado != EstadoCompactacao::Feita) {
        QFile::remove(trabalho);
        if (estava_aberta) abre_conexao();
        return r;
    }
    // A troca apaga a base antiga e dá o nome à cópia num só passo: a base nunca falta.
    andamento(70);
    std::error_code ec;
    std::filesystem::rename(std::filesystem::path(trabalho.toStdString()),
                            std::filesystem::path(caminho.toStdString()), ec);
    if (ec) {
        r.estado = EstadoCompactacao::Falha;
        r.erro = QString::number(ec.value()) + " - " + QString::fromLocal8Bit(ec.message().c_str());
        if (estava_aberta) abre_conexao();
        return r;
    }
    andamento(80);
    abre_conexao();
    if (sessao().conectado != QLatin1String("sim")) {
        r.estado = EstadoCompactacao::Falha;
        r.erro = texto_erro(QStringLiteral("a base compactada não abriu"));
    }
    return r;
}

QString executa_em_transacao(const QVector<QPair<QString, QVariantList>>& comandos) {
    Transacao t;
    if (!t.ativa()) return t.erro();
    for (const auto& [sql, valores] : comandos) {
        RecordSet rs;
        const QString flag = f_consulta_direta(sql, valores, rs);
        if (!flag.isEmpty()) return flag;
    }
    return t.confirma() ? QString() : t.erro();
}

QVariant sequencia(const QString& texto) {
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    return ok ? QVariant(n) : QVariant(QMetaType::fromType<int>());
}
} // namespace

int f_mes_corte(const QDate& hoje) {
    int mes = hoje.month() - 3;
    if (mes <= 0) mes += 12;
    return mes;
}

QString f_nome_mes(int mes) {
    return QLocale(QLocale::Portuguese, QLocale::Brazil)
        .standaloneMonthName(mes, QLocale::LongFormat)
        .toLower();
}

QDate f_data_corte_antigo(const QDate& hoje) {
    const int mes = f_mes_corte(hoje);
    return QDate(mes > hoje.month() ? hoje.year() - 1 : hoje.year(), mes, 1);
}

QDate f_data_corte_futuro(const QDate& hoje) {
    return hoje.addDays(120);
}

ResultadoCompactacao compacta_base(const std::function<void(int)>& andamento) {
    const auto passo = [&andamento](int v) {
        if (andamento) andamento(v);
    };
    switch (f_dialeto()) {
    case Dialeto::Access:
        return compacta_arquivo(passo);
    case Dialeto::Postgres: {
        ResultadoCompactacao r;
        passo(20);
        RecordSet rs;
        const QString flag = f_consulta_direta(QStringLiteral("VACUUM"), {}, rs);
        if (!flag.isEmpty()) {
            r.estado = EstadoCompactacao::Falha;
            r.erro = flag;
            return r;
        }
        for (int v : {60, 70, 80})
            passo(v);
        return r;
    }
    case Dialeto::Oracle:
        break;
    }
    return {};
}

QStringList f_tabelas_ponto_ausentes() {
    QSet<QString> existentes;
    for (const QString& t : conexao().tables())
        existentes.insert(t.toLower());
    QStringList faltam;
    for (const QString& t : TABELAS_PONTO)
        if (!existentes.contains(t)) faltam << t;
    return faltam;
}

QString exclui_dados_antigos(int empresa, const QDate& corte) {
    const QVariantList v{empresa, corte};
    return executa_em_transacao(
        {{QStringLiteral("delete from tb_acesso where tb_empresa_codigo = ? and tb_acesso_marcacao < ?"), v},
         {QStringLiteral("delete from tb_cartao where tb_empresa_codigo = ? and tb_cartao_data < ?"), v},
         {QStringLiteral("delete from tb_captura where tb_empresa_codigo = ? and tb_captura_marcacao < ?"),
          v},
         {QStringLiteral(
              "delete from tb_banco where tb_empresa_codigo = ? and coalesce(tb_banco_extra, 0) = 0 and "
              "coalesce(tb_banco_atraso, 0) = 0 and coalesce(tb_banco_falta, 0) = 0 and "
              "coalesce(tb_banco_dsr, 0) = 0 and coalesce(tb_banco_extrac, 0) = 0 and "
              "coalesce(tb_banco_atrasoc, 0) = 0 and coalesce(tb_banco_faltac, 0) = 0 and "
              "coalesce(tb_banco_dsrc, 0) = 0 and coalesce(tb_banco_extra_ex, 0) = 0"),
          {empresa}}});
}

QString exclui_dados_futuros(int empresa, const QDate& corte) {
    const QVariantList v{empresa, corte};
    return executa_em_transacao(
        {{QStringLiteral("delete from tb_acesso where tb_empresa_codigo = ? and tb_acesso_marcacao > ?"), v},
         {QStringLiteral("delete from tb_cartao where tb_empresa_codigo = ? and tb_cartao_data > ?"), v},
         {QStringLiteral("delete from tb_captura where tb_empresa_codigo = ? and tb_captura_marcacao > ?"),
          v}});
}

QString limpa_log(const QString& empresa) {
    QString sql = QStringLiteral("delete from tb_parametro where tb_ccustog_nome = '_parm' and "
                                 "tb_parametro_nome = '_log'");
    QVariantList v;
    if (!empresa.isEmpty()) {
        sql += QStringLiteral(" and tb_parametro_tipo = ?");
        v << empresa.toInt();
    }
    RecordSet rs;
    const QString flag = f_consulta_direta(sql, v, rs);
    if (!flag.isEmpty()) return flag;
    const QString arquivo = f_arquivo_log_erro();
    if (QFileInfo::exists(arquivo) && !QFile::remove(arquivo))
        return texto_erro(QStringLiteral("não foi possível apagar ") + arquivo);
    return {};
}

QString grava_arquivo_ini(const QString& base, const QString& local) {
    QSaveFile f(sessao().arquivo_ini);
    if (!f.open(QIODevice::WriteOnly)) return texto_erro(f.errorString());
    f.write((base + "\r\n" + local + "\r\n").toUtf8());
    if (!f.commit()) return texto_erro(f.errorString());
    return {};
}

QString troca_base(const QString& caminho) {
    fecha_conexao();
    sessao().base = QStringLiteral("access");
    sessao().ender_nome_db = caminho;
    abre_conexao();
    return grava_arquivo_ini(sessao().base, caminho);
}

QString f_le_tb_menu(QVector<LinhaTbMenu>& linhas) {
    linhas.clear();
    RecordSet rs;
    const QString flag = f_consulta_direta(
        QStringLiteral("select * from tb_menu order by tb_menu_menu_principal, tb_menu_sequencia"), {}, rs);
    if (!flag.isEmpty()) return flag;
    for (; !rs.eof(); rs.move_next())
        linhas.append({rs.texto(0), rs.texto(1), rs.texto(2), rs.texto(3), rs.texto(4)});
    return {};
}

QString grava_tb_menu(const QVector<LinhaTbMenu>& linhas) {
    Transacao t;
    if (!t.ativa()) return t.erro();
    RecordSet rs;
    QString flag = f_consulta_direta(
        QStringLiteral("select tb_menu_menu_principal, tb_menu_sequencia from tb_menu"), {}, rs);
    if (!flag.isEmpty()) return flag;
    QSet<QString> na_grade;
    for (const LinhaTbMenu& l : linhas)
        na_grade.insert(l.principal + "|" + sequencia(l.sequencia).toString());
    for (; !rs.eof(); rs.move_next()) {
        if (na_grade.contains(rs.texto(0) + "|" + QString::number(static_cast<int>(rs.numero(1))))) continue;
        RecordSet nada;
        flag = f_consulta_direta(
            QStringLiteral("delete from tb_menu where tb_menu_menu_principal = ? and tb_menu_sequencia = ?"),
            {rs.texto(0), static_cast<int>(rs.numero(1))}, nada);
        if (!flag.isEmpty()) return flag;
    }
    for (const LinhaTbMenu& l : linhas) {
        const QVariant seq = sequencia(l.sequencia);
        RecordSet existe;
        flag = f_consulta_direta(
            QStringLiteral("select count(*) from tb_menu where tb_menu_menu_principal = ? and "
                           "tb_menu_sequencia = ?"),
            {l.principal, seq}, existe);
        if (!flag.isEmpty()) return flag;
        RecordSet nada;
        if (existe.numero(0) == 0)
            flag = f_consulta_direta(
                QStringLiteral(
                    "insert into tb_menu (tb_menu_menu_principal, tb_menu_sequencia, tb_menu_descricao, "
                    "tb_menu_descricao_sub, tb_menu_ativo) values (?, ?, ?, ?, ?)"),
                {l.principal, seq, l.descricao, l.descricao_sub, l.ativo}, nada);
        else
            flag = f_consulta_direta(
                QStringLiteral(
                    "update tb_menu set tb_menu_descricao = ?, tb_menu_descricao_sub = ?, tb_menu_ativo = ? "
                    "where tb_menu_menu_principal = ? and tb_menu_sequencia = ?"),
                {l.descricao, l.descricao_sub, l.ativo, l.principal, seq}, nada);
        if (!flag.isEmpty()) return flag;
    }
    return t.confirma() ? QString() : t.erro();
}
