#include "schema/unidades_federativas.h"

#include "db/executa_sql.h"
#include "schema/ddl.h"

#include <QFile>
#include <QHash>
#include <QSet>
#include <algorithm>

// A lista vai numa biblioteca estática: o recurso precisa ser iniciado à mão.
static void inicia_recursos() {
    Q_INIT_RESOURCE(municipios);
}

namespace {
QStringList linhas_csv(const QString& recurso) {
    inicia_recursos();
    QFile f(recurso);
    if (!f.open(QIODevice::ReadOnly)) return {};
    QStringList l = QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
    if (!l.isEmpty()) l.removeFirst(); // cabeçalho
    return l;
}

// Nome para comparar: maiúsculas, sem acentos, espaços simples.
QString chave_nome(const QString& nome) {
    QString r;
    for (const QChar c : nome.normalized(QString::NormalizationForm_D).toUpper().simplified())
        if (c.category() != QChar::Mark_NonSpacing) r += c;
    return r;
}
} // namespace

const QVector<MunicipioIbge>& f_municipios_ibge() {
    static const QVector<MunicipioIbge> lista = [] {
        QHash<QString, QString> siglas;
        for (const QString& l : linhas_csv(QStringLiteral(":/dados/estados-ibge.csv"))) {
            const QStringList c = l.trimmed().split(',');
            if (c.size() >= 2) siglas.insert(c[0], c[1]);
        }
        QVector<MunicipioIbge> m;
        for (const QString& l : linhas_csv(QStringLiteral(":/dados/municipios-ibge.csv"))) {
            const QStringList c = l.trimmed().split(',');
            if (c.size() < 3 || !siglas.contains(c[2])) continue;
            m.push_back({siglas.value(c[2]), c[1].toUpper(), c[0]});
        }
        std::sort(m.begin(), m.end(), [](const MunicipioIbge& a, const MunicipioIbge& b) {
            return a.estado != b.estado ? a.estado < b.estado
                                        : a.municipio.localeAwareCompare(b.municipio) < 0;
        });
        return m;
    }();
    return lista;
}

void insere_unidades_iniciais() {
    // Linhas que já existem (bases antigas, cadastros à mão): o código vai para elas.
    RecordSet rs;
    const QString sel = QStringLiteral("select tb11_estado, tb11_municipio from tb11_unidade_federativa");
    const QString erro = f_consulta_direta(sel, {}, rs);
    if (!erro.isEmpty()) throw FalhaEsquema{sel, erro};
    QHash<QString, QString> existentes; // estado + chave do nome -> nome gravado
    for (; !rs.eof(); rs.move_next())
        existentes.insert(rs.texto(0).trimmed().toUpper() + '|' + chave_nome(rs.texto(1)), rs.texto(1));

    QVariantList lote;
    int linhas = 0;
    const auto grava_lote = [&] {
        if (linhas == 0) return;
        QStringList valores;
        for (int i = 0; i < linhas; ++i)
            valores << QStringLiteral("(?, ?, ?)");
        ddl_executa(QStringLiteral("insert into tb11_unidade_federativa (tb11_estado, tb11_municipio, "
                                   "tb11_codigo_ibge) values ") +
                        valores.join(QStringLiteral(", ")),
                    lote);
        lote.clear();
        linhas = 0;
    };
    for (const MunicipioIbge& m : f_municipios_ibge()) {
        const auto achado = existentes.constFind(m.estado + '|' + chave_nome(m.municipio));
        if (achado != existentes.constEnd()) {
            ddl_executa(QStringLiteral("update tb11_unidade_federativa set tb11_codigo_ibge = ? where "
                                       "tb11_estado = ? and tb11_municipio = ?"),
                        {m.codigo, m.estado, *achado});
            continue;
        }
        lote << m.estado << m.municipio << m.codigo;
        if (++linhas == 500) grava_lote();
    }
    grava_lote();
}
