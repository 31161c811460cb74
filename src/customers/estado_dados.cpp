#include "customers/estado_dados.h"

#include "db/conexao.h"
#include "db/executa_sql.h"

#include <QSet>

namespace {
QString codigo_texto(double c) {
    return QString::number(static_cast<qint64>(c));
}
} // namespace

QStringList f_unidades_federativas(const QString& titulo) {
    RecordSet rs = executa_sql(QStringLiteral("select tb11_estado from tb11_unidade_federativa"),
                               titulo + QStringLiteral(" carregar cbo_tb11_estado"));
    QStringList unidades;
    QSet<QString> vistas;
    for (; !rs.eof(); rs.move_next()) {
        const QString u = rs.texto(0);
        if (vistas.contains(u)) continue;
        vistas.insert(u);
        unidades << u;
    }
    return unidades;
}

QString le_municipios(const QString& unidade, QVector<MunicipioUnidade>& municipios) {
    municipios.clear();
    RecordSet rs;
    const QString e = f_consulta_direta(
        QStringLiteral("select tb11_estado, tb11_municipio, tb11_primeiro_cliente from "
                       "tb11_unidade_federativa where tb11_estado = ? order by tb11_municipio"),
        {unidade}, rs);
    QSet<QString> vistos;
    for (; !rs.eof(); rs.move_next()) {
        const QString m = rs.texto(1);
        if (vistos.contains(m)) continue;
        vistos.insert(m);
        municipios.append({m, rs.nulo(2) ? QString() : codigo_texto(rs.numero(2))});
    }
    return e;
}

QString grava_municipios(const QString& unidade, const QStringList& municipios) {
    Transacao t;
    if (!t.ativa()) return t.erro();
    RecordSet rs;
    QString e = f_consulta_direta(
        QStringLiteral("select tb11_municipio from tb11_unidade_federativa where tb11_estado = ?"), {unidade},
        rs);
    if (!e.isEmpty()) return e;
    QSet<QString> gravados;
    for (; !rs.eof(); rs.move_next()) {
        const QString m = rs.texto(0);
        gravados.insert(m);
        if (municipios.contains(m)) continue;
        e = f_executa_direto(
            QStringLiteral(
                "delete from tb11_unidade_federativa where tb11_estado = ? and tb11_municipio = ?"),
            {unidade, m});
        if (!e.isEmpty()) return e;
    }
    for (const QString& m : municipios) {
        if (gravados.contains(m)) continue;
        gravados.insert(m);
        e = f_executa_direto(
            QStringLiteral("insert into tb11_unidade_federativa (tb11_estado, tb11_municipio) values (?, ?)"),
            {unidade, m});
        if (!e.isEmpty()) return e;
    }
    return t.confirma() ? QString() : t.erro();
}

int exclui_municipios(const QString& unidade, const QStringList& municipios, const QString& titulo) {
    int n = 0;
    for (const QString& m : municipios) {
        executa_sql(QStringLiteral(
                        "delete from tb11_unidade_federativa where tb11_estado = ? and tb11_municipio = ?"),
                    titulo + QStringLiteral(" exluir selecionados ") + unidade, {unidade, m});
        ++n;
    }
    return n;
}

QString reconstroi_unidades(const QString& titulo) {
    Transacao t;
    if (!t.ativa()) return t.erro();
    // Os municípios do IBGE (com código) ficam: a nota eletrônica precisa deles. Saem só as linhas
    // de fora da lista, e o primeiro cliente é apurado de novo.
    executa_sql(QStringLiteral("delete from tb11_unidade_federativa where tb11_codigo_ibge is null or "
                               "tb11_codigo_ibge = ''"),
                titulo + QStringLiteral(" limpar tabela unidade_federativa"));
    executa_sql(QStringLiteral("update tb11_unidade_federativa set tb11_primeiro_cliente = null"),
                titulo + QStringLiteral(" limpar tabela unidade_federativa"));
    QSet<QPair<QString, QString>> existentes;
    for (RecordSet e =
             executa_sql(QStringLiteral("select tb11_estado, tb11_municipio from "
                                        "tb11_unidade_federativa"),
                         titulo + QStringLiteral(" selecionar estado e municipio unidade_federativa"));
         !e.eof(); e.move_next())
        existentes.insert({e.texto(0), e.texto(1)});
    // O código desempata: o primeiro cliente de cada par é o de menor código.
    RecordSet rs = executa_sql(
        QStringLiteral("select tb_cliente_estado, tb_cliente_municipio, tb_cliente_estado_nf, "
                       "tb_cliente_municipio_nf, tb_cliente_codigo from tb_cliente where "
                       "tb_cliente_estado <> '' order by tb_cliente_estado, tb_cliente_municipio, "
                       "tb_cliente_codigo"),
        titulo + QStringLiteral(" selecionar unidade_federativa"));
    QSet<QPair<QString, QString>> incluidos;
    for (; !rs.eof(); rs.move_next()) {
        const double codigo = rs.numero(4);
        for (int nf = 0; nf < 2; ++nf) {
            const QString estado = rs.texto(nf * 2), municipio = rs.texto(nf * 2 + 1);
            if (estado.isEmpty() || incluidos.contains({estado, municipio})) continue;
            incluidos.insert({estado, municipio});
            const QString rotina = titulo + (nf ? QStringLiteral(" inserir estado e municipio da nf")
                                                : QStringLiteral(" inserir estado e municipio"));
            if (existentes.contains({estado, municipio}))
                executa_sql(QStringLiteral("update tb11_unidade_federativa set tb11_primeiro_cliente = ? "
                                           "where tb11_estado = ? and tb11_municipio = ?"),
                            rotina, {codigo, estado, municipio});
            else
                executa_sql(
                    QStringLiteral("insert into tb11_unidade_federativa (tb11_estado, tb11_municipio, "
                                   "tb11_primeiro_cliente) values (?, ?, ?)"),
                    rotina, {estado, municipio, codigo});
        }
    }
    return t.confirma() ? QString() : t.erro();
}

QString troca_unidade_municipio(const QString& estado_atual, const QString& estado_novo,
                                const QString& municipio_atual, const QString& municipio_novo,
                                const QString& titulo) {
    Transacao t;
    if (!t.ativa()) return t.erro();
    struct Troca {
        const char* tabela;
        const char* coluna;
        const char* rotina;
    };
    const auto troca = [&titulo](const QString& atual, const QString& novo,
                                 std::initializer_list<Troca> trocas) {
        if (atual.isEmpty()) return;
        for (const Troca& x : trocas)
            executa_sql(QStringLiteral("update ") + QLatin1String(x.tabela) + QStringLiteral(" set ") +
                            QLatin1String(x.coluna) + QStringLiteral(" = ? where ") +
                            QLatin1String(x.coluna) + QStringLiteral(" = ?"),
                        titulo + QLatin1String(x.rotina), {novo.left(30), atual});
    };
    troca(estado_atual, estado_novo,
          {{"tb_cliente", "tb_cliente_estado", " trocar estado"},
           {"tb_cliente", "tb_cliente_estado_nf", " trocar estado nf"},
           {"tb11_unidade_federativa", "tb11_estado", " trocar estado"}});
    troca(municipio_atual, municipio_novo,
          {{"tb_cliente", "tb_cliente_municipio", " trocar municipio"},
           {"tb_cliente", "tb_cliente_municipio_nf", " trocar municipio nf"},
           {"tb11_unidade_federativa", "tb11_municipio", " trocar municipio"}});
    return t.confirma() ? QString() : t.erro();
}

QString f_unidade_da_consulta(const QString& resposta) {
    const int i = resposta.indexOf(QLatin1Char('\t'));
    return (i < 0 ? resposta : resposta.left(i)).trimmed();
}
