#include "customers/cliente_dados.h"

#include "base/relogio.h"
#include "db/conexao.h"
#include "db/executa_sql.h"
#include "db/rotinas_sql.h"
#include "schema/tabelas.h"

namespace {
QVariant texto_nulo() {
    return QVariant(QMetaType(QMetaType::QString));
}

QString codigo_texto(double codigo) {
    return QString::number(static_cast<qint64>(codigo));
}

// Condição do filtro de ativos na navegação.
QString condicao_ativo(FiltroAtivo f) {
    switch (f) {
    case FiltroAtivo::Ativos:
        return QStringLiteral(" and tb_cliente_ativo <> '0'");
    case FiltroAtivo::NaoAtivos:
        return QStringLiteral(" and tb_cliente_ativo = '0'");
    case FiltroAtivo::Todos:
        break;
    }
    return {};
}

// Valor de uma coluna para o comando: datas como QDateTime/QDate, código como número, textos como texto.
QVariant valor_coluna(const LinhaCliente& linha, const QString& coluna) {
    const QVariant v = linha.value(coluna);
    if (coluna == QLatin1String("tb_cliente_codigo")) return v.toDouble();
    if (f_coluna_data_cliente(coluna)) return v.isNull() ? QVariant(QMetaType(QMetaType::QDateTime)) : v;
    if (v.isNull()) return texto_nulo();
    return v.toString();
}

bool dois_digitos(const QString& t, int i) {
    return t[i].isDigit() && t[i + 1].isDigit();
}
} // namespace

QStringList f_colunas_cliente() {
    static const QStringList colunas = [] {
        QStringList l;
        for (const Coluna& c : f_tabela(QStringLiteral("tb_cliente"))->colunas)
            l << QString::fromLatin1(c.nome);
        return l;
    }();
    return colunas;
}

bool f_coluna_data_cliente(const QString& coluna) {
    return coluna == QLatin1String("tb_cliente_dt_cad") || coluna == QLatin1String("tb_cliente_dt_alt") ||
           coluna == QLatin1String("tb_cliente_dt_ult_pagto") ||
           coluna == QLatin1String("tb_cliente_ligardia");
}

double f_ultimo_codigo_cliente(QString* erro) {
    RecordSet rs;
    const QString e = f_consulta_direta(
        QStringLiteral("select max(tb_cliente_codigo) as ultimo_codigo from tb_cliente"), {}, rs);
    if (erro) *erro = e;
    return rs.numero(0);
}

QString le_cliente(double codigo, QHash<QString, QString>& linha, bool& achado) {
    linha.clear();
    achado = false;
    RecordSet rs;
    const QString e = f_consulta_direta(
        QStringLiteral("select * from tb_cliente where tb_cliente_codigo = ?"), {codigo}, rs);
    if (!e.isEmpty() || rs.eof()) return e;
    achado = true;
    for (const QString& c : f_colunas_cliente()) {
        if (c == QLatin1String("tb_cliente_codigo"))
            linha.insert(c, codigo_texto(rs.numero(c)));
        else if (f_coluna_data_cliente(c))
            linha.insert(c, rs.data(c));
        else
            linha.insert(c, rs.texto(c));
    }
    return {};
}

QString grava_cliente(const LinhaCliente& linha) {
    const QStringList colunas = f_colunas_cliente();
    const double codigo = linha.value(QStringLiteral("tb_cliente_codigo")).toDouble();
    Transacao t;
    if (!t.ativa()) return t.erro();
    RecordSet rs;
    QString e = f_consulta_direta(
        QStringLiteral("select count(*) from tb_cliente where tb_cliente_codigo = ?"), {codigo}, rs);
    if (!e.isEmpty()) return e;
    QVariantList valores;
    if (rs.numero(0) > 0) {
        QStringList sets;
        for (const QString& c : colunas) {
            if (c == QLatin1String("tb_cliente_codigo")) continue;
            sets << c + QStringLiteral(" = ?");
            valores << valor_coluna(linha, c);
        }
        valores << codigo;
        e = f_executa_direto("update tb_cliente set " + sets.join(QStringLiteral(", ")) +
                                 " where tb_cliente_codigo = ?",
                             valores);
    } else {
        for (const QString& c : colunas)
            valores << valor_coluna(linha, c);
        e = f_executa_direto("insert into tb_cliente (" + colunas.join(QStringLiteral(", ")) + ") values (" +
                                 QStringList(colunas.size(), QStringLiteral("?")).join(QStringLiteral(", ")) +
                                 ")",
                             valores);
    }
    if (!e.isEmpty()) return e;
    return t.confirma() ? QString() : t.erro();
}

QString exclui_cliente(double codigo) {
    Transacao t;
    if (!t.ativa()) return t.erro();
    for (const char* tabela : {"tb_cliente", "tb_contato", "tb_contato_tab"}) {
        const QString e = f_executa_direto(QStringLiteral("delete from ") + QLatin1String(tabela) +
                                               QStringLiteral(" where tb_cliente_codigo = ?"),
                                           {codigo});
        if (!e.isEmpty()) return e;
    }
    return t.confirma() ? QString() : t.erro();
}

QString f_codigo_vizinho(double codigo, bool anterior, FiltroAtivo filtro, double& vizinho, bool& achado) {
    achado = false;
    vizinho = 0;
    RecordSet rs;
    const QString sql =
        anterior
            ? QStringLiteral("select max(tb_cliente_codigo) from tb_cliente where tb_cliente_codigo < ?")
            : QStringLiteral("select min(tb_cliente_codigo) from tb_cliente where tb_cliente_codigo > ?");
    const QString e = f_consulta_direta(sql + condicao_ativo(filtro), {codigo}, rs);
    if (!e.isEmpty()) return e;
    if (!rs.eof() && !rs.nulo(0)) {
        achado = true;
        vizinho = rs.numero(0);
    }
    return {};
}

QString f_conta_contatos(double cliente, int& quantos) {
    RecordSet rs;
    const QString e = f_consulta_direta(
        QStringLiteral("select count(*) from tb_contato where tb_cliente_codigo = ?"), {cliente}, rs);
    quantos = static_cast<int>(rs.numero(0));
    return e;
}

QDateTime f_data_hora_banco(const QVariant& valor) {
    if (valor.isNull() || !valor.isValid()) return {};
    if (valor.typeId() == QMetaType::QDateTime) return valor.toDateTime();
    if (valor.typeId() == QMetaType::QDate) return valor.toDate().startOfDay();
    return f_le_data_hora(valor.toString());
}

QString le_contato_vizinho(double cliente, const QDateTime& referencia, bool anterior, Contato& c,
                           bool& achado) {
    achado = false;
    c = Contato();
    const QDateTime ref = referencia.isValid() ? referencia : QDateTime(QDate(2999, 1, 1), QTime(0, 0));
    RecordSet rs;
    const QString sql = anterior ? QStringLiteral("select * from tb_contato where tb_cliente_codigo = ? and "
                                                  "tb_contato_dthorai < ? order by tb_contato_dthorai desc")
                                 : QStringLiteral("select * from tb_contato where tb_cliente_codigo = ? and "
                                                  "tb_contato_dthorai > ? order by tb_contato_dthorai");
    const QString e = f_consulta_direta(sql, {cliente, ref}, rs);
    if (!e.isEmpty() || rs.eof()) return e;
    achado = true;
    c.cliente = cliente;
    c.inicio = f_data_hora_banco(rs.valor(QStringLiteral("tb_contato_dthorai")));
    c.fim = f_data_hora_banco(rs.valor(QStringLiteral("tb_contato_dthoraf")));
    c.contato = rs.texto(QStringLiteral("tb_contato_contato"));
    c.obs1 = rs.texto(QStringLiteral("tb_contato_obs1"));
    c.obs2 = rs.texto(QStringLiteral("tb_contato_obs2"));
    c.status = rs.texto(QStringLiteral("tb_contato_status"));
    c.atendente = rs.texto(QStringLiteral("tb_contato_atendente"));
    return {};
}

QString le_tipos_contato(double cliente, const QDateTime& inicio, QStringList& tipos) {
    tipos.clear();
    RecordSet rs;
    const QString e = f_consulta_direta(
        QStringLiteral("select tb_contato_tab from tb_contato_tab where tb_cliente_codigo = ? and "
                       "tb_contato_dthorai = ? order by tb_contato_tab"),
        {cliente, inicio}, rs);
    for (; !rs.eof(); rs.move_next())
        tipos << rs.texto(0);
    return e;
}

QString grava_contato(Contato& c, const QStringList& tipos, bool& novo) {
    novo = false;
    Transacao t;
    if (!t.ativa()) return t.erro();
    RecordSet rs;
    QString e =
        f_consulta_direta(QStringLiteral("select count(*) from tb_contato where tb_cliente_codigo = ? and "
                                         "tb_contato_dthorai = ?"),
                          {c.cliente, c.inicio}, rs);
    if (!e.isEmpty()) return e;
    const auto fim = [&c] {
        return c.fim.isValid() ? QVariant(c.fim) : QVariant(QMetaType(QMetaType::QDateTime));
    };
    if (rs.numero(0) == 0) {
        // Contato novo termina agora, seja qual for o fim digitado.
        const QTime agora = f_hora_atual();
        c.fim = QDateTime(c.inicio.date(), QTime(agora.hour(), agora.minute(), agora.second()));
        novo = true;
        e = f_executa_direto(
            QStringLiteral(
                "insert into tb_contato (tb_cliente_codigo, tb_contato_dthorai, tb_contato_dthoraf, "
                "tb_contato_contato, tb_contato_obs1, tb_contato_obs2, tb_contato_status, "
                "tb_contato_atendente) values (?, ?, ?, ?, ?, ?, ?, ?)"),
            {c.cliente, c.inicio, fim(), c.contato, c.obs1, c.obs2, c.status, c.atendente});
    } else {
        e = f_executa_direto(
            QStringLiteral("update tb_contato set tb_contato_dthorai = ?, tb_contato_dthoraf = ?, "
                           "tb_contato_contato = ?, tb_contato_obs1 = ?, tb_contato_obs2 = ?, "
                           "tb_contato_status = ?, tb_contato_atendente = ? where tb_cliente_codigo = ? and "
                           "tb_contato_dthorai = ?"),
            {c.inicio, fim(), c.contato, c.obs1, c.obs2, c.status, c.atendente, c.cliente, c.inicio});
    }
    if (!e.isEmpty()) return e;
    e = f_executa_direto(
        QStringLiteral("delete from tb_contato_tab where tb_cliente_codigo = ? and tb_contato_dthorai = ?"),
        {c.cliente, c.inicio});
    if (!e.isEmpty()) return e;
    QStringList gravados;
    for (const QString& tipo : tipos) {
        if (gravados.contains(tipo)) continue;
        gravados << tipo;
        e = f_executa_direto(
            QStringLiteral(
                "insert into tb_contato_tab (tb_cliente_codigo, tb_contato_dthorai, tb_contato_tab) "
                "values (?, ?, ?)"),
            {c.cliente, c.inicio, tipo});
        if (!e.isEmpty()) return e;
    }
    return t.confirma() ? QString() : t.erro();
}

bool f_hora_contato_valida(const QString& hora, int hora_maxima) {
    if (hora.size() != 8 || hora[2] != QLatin1Char(':') || hora[5] != QLatin1Char(':')) return false;
    if (!dois_digitos(hora, 0) || !dois_digitos(hora, 3) || !dois_digitos(hora, 6)) return false;
    return hora.left(2).toInt() <= hora_maxima && hora.mid(3, 2).toInt() <= 59 &&
           hora.mid(6, 2).toInt() <= 59;
}

QDateTime f_data_hora_contato(const QString& data, const QString& hora) {
    const QStringList p = data.trimmed().split(QLatin1Char('/'));
    if (p.size() != 3) return {};
    int ano = p[2].toInt();
    // Ano de dois dígitos: de 1930 a 2029.
    if (p[2].size() <= 2) ano += ano < 30 ? 2000 : 1900;
    const QDate d(ano, p[1].toInt(), p[0].toInt());
    if (!d.isValid() || !f_hora_contato_valida(hora, 24)) return {};
    const int h = hora.left(2).toInt();
    const QTime t(h % 24, hora.mid(3, 2).toInt(), hora.mid(6, 2).toInt());
    return QDateTime(h == 24 ? d.addDays(1) : d, t);
}

QString f_duracao_contato(const QDateTime& inicio, const QDateTime& fim) {
    if (!inicio.isValid() || !fim.isValid()) return {};
    return QString::number(inicio.secsTo(fim) / 60);
}

QString f_linhas_pendencia(const QDate& hoje, QStringList& linhas) {
    linhas.clear();
    RecordSet rs;
    const QString e = f_consulta_direta(
        QStringLiteral("select tb_cliente_codigo, tb_cliente_ligardia, tb_cliente_nome from "
                       "tb_cliente where tb_cliente_ligardia < ? order by tb_cliente_ligardia, "
                       "tb_cliente_codigo"),
        {QDateTime(hoje.addDays(5), QTime(23, 59))}, rs);
    linhas << QStringLiteral(" ***   Relação de cliente com pendência de ligação  ***");
    const bool alguma = !rs.eof();
    for (; !rs.eof(); rs.move_next())
        linhas << codigo_texto(rs.numero(0)).leftJustified(7) +
                      f_data_hora_banco(rs.valor(1)).toString(QStringLiteral("dd/MM/yy hh:mm")) +
                      QStringLiteral("   ") + rs.texto(2);
    linhas << (alguma ? QString::fromLatin1(LINHA_ESTRELAS)
                      : QStringLiteral(" ***  Nenhum cliente com pendência de ligação  ***"));
    linhas << QStringLiteral(" ");
    return e;
}

QString f_padrao_consulta(const QString& texto, bool contem) {
    return contem ? QStringLiteral("%") + texto + QStringLiteral("%") : texto + QStringLiteral("%");
}

namespace {
// Filtros de nome, contato e telefone do cliente (a.) comuns às duas listas.
void filtros_cliente(const FiltroConsulta& f, QString& sql, QVariantList& v) {
    const std::pair<const QString*, const char*> campos[] = {{&f.nome, "a.tb_cliente_nome"},
                                                             {&f.contato_cli, "a.tb_cliente_contato"},
                                                             {&f.telefone, "a.tb_cliente_telefone1"}};
    for (const auto& [texto, coluna] : campos) {
        if (texto->isEmpty()) continue;
        sql += QStringLiteral(" and sem_acento(") + QLatin1String(coluna) +
               QStringLiteral(") like sem_acento(?)");
        v << f_padrao_consulta(*texto, f.contem);
    }
}
} // namespace

QString le_lista_clientes(const FiltroConsulta& f, QVector<LinhaListaCliente>& linhas) {
    linhas.clear();
    QString sql = QStringLiteral(
        "select distinct a.tb_cliente_codigo, b.tb03_codigo, a.tb_cliente_nome, b.tb03_cliente, "
        "b.tb03_tipo_contrato from tb_cliente a left join tb03_conta b on "
        "a.tb_cliente_codigo = b.tb03_cliente where ");
    switch (f.ativo) {
    case FiltroAtivo::Todos:
        sql += QStringLiteral("a.tb_cliente_ativo <> 'xx'");
        break;
    case FiltroAtivo::Ativos:
        sql += QStringLiteral("a.tb_cliente_ativo = '1'");
        break;
    case FiltroAtivo::NaoAtivos:
        sql += QStringLiteral("a.tb_cliente_ativo = '0'");
        break;
    }
    QVariantList v;
    filtros_cliente(f, sql, v);
    if (f.tipo_contrato == QLatin1String("Todos")) {
        sql += QStringLiteral(" and b.tb03_tipo_contrato > 0");
    } else if (!f.tipo_contrato.isEmpty()) {
        sql += QStringLiteral(" and b.tb03_tipo_contrato = ?");
        v << f.tipo_contrato.toInt();
    }
    sql += f.ordem_nome ? QStringLiteral(" order by a.tb_cliente_nome")
                        : QStringLiteral(" order by a.tb_cliente_codigo");
    RecordSet rs;
    const QString e = f_consulta_direta(sql, v, rs);
    for (; !rs.eof(); rs.move_next())
        linhas.append({codigo_texto(rs.numero(0)), rs.nulo(1) ? QString() : codigo_texto(rs.numero(1)),
                       rs.texto(2), rs.nulo(4) ? QString() : codigo_texto(rs.numero(4))});
    return e;
}

QString le_lista_contatos(const FiltroConsulta& f, QVector<LinhaListaContato>& linhas) {
    linhas.clear();
    QString sql =
        QStringLiteral("select distinct a.tb_cliente_codigo, a.tb_cliente_nome, b.tb_contato_dthorai from "
                       "tb_cliente a, tb_contato b");
    if (!f.tipos.isEmpty()) sql += QStringLiteral(", tb_contato_tab c");
    sql += QStringLiteral(" where a.tb_cliente_codigo = b.tb_cliente_codigo and a.tb_cliente_ativo <> '0'");
    QVariantList v;
    filtros_cliente(f, sql, v);
    const std::pair<const QString*, const char*> campos[] = {{&f.contato_con, "b.tb_contato_contato"},
                                                             {&f.obs1_con, "b.tb_contato_obs1"},
                                                             {&f.obs2_con, "b.tb_contato_obs2"}};
    for (const auto& [texto, coluna] : campos) {
        if (texto->isEmpty()) continue;
        sql += QStringLiteral(" and sem_acento(") + QLatin1String(coluna) +
               QStringLiteral(") like sem_acento(?)");
        v << f_padrao_consulta(*texto, f.contem);
    }
    if (f.concluido != f.pendente) {
        sql += QStringLiteral(" and b.tb_contato_status = ?");
        v << (f.concluido ? QStringLiteral("Concluído") : QStringLiteral("Pendente"));
    }
    if (!f.tipos.isEmpty()) {
        sql += QStringLiteral(" and c.tb_cliente_codigo = b.tb_cliente_codigo and c.tb_contato_dthorai = "
                              "b.tb_contato_dthorai and c.tb_contato_tab in (") +
               QStringList(f.tipos.size(), QStringLiteral("?")).join(QStringLiteral(", ")) +
               QStringLiteral(")");
        for (const QString& t : f.tipos)
            v << t;
    }
    sql += QStringLiteral(" order by b.tb_contato_dthorai, a.tb_cliente_codigo");
    RecordSet rs;
    const QString e = f_consulta_direta(sql, v, rs);
    for (; !rs.eof(); rs.move_next())
        linhas.append({codigo_texto(rs.numero(0)), rs.texto(1), f_data_hora_banco(rs.valor(2))});
    return e;
}

QStringList f_linhas_lista_contatos(const QVector<LinhaListaContato>& linhas) {
    if (linhas.isEmpty()) return {QString::fromLatin1(NADA_A_LISTAR)};
    QStringList r;
    for (const LinhaListaContato& l : linhas)
        r << l.codigo.leftJustified(10) + l.inicio.toString(QStringLiteral("dd/MM/yy hh:mm")) +
                 QStringLiteral("  ") + l.nome;
    r << QString::fromLatin1(LINHA_ESTRELAS) << QStringLiteral(" ");
    return r;
}

QString f_critica_cliente(const CamposCliente& c, QString* campo, int* aba) {
    auto falha = [&](const QString& coluna, int na_aba, const QString& texto) {
        if (campo) *campo = coluna;
        if (aba) *aba = na_aba;
        return texto;
    };
    if (c.nome.trimmed().isEmpty())
        return falha(QStringLiteral("tb_cliente_nome"), -1,
                     QStringLiteral("Por favor, digite o nome do cliente!"));
    const QString sufixo[2] = {QString(), QStringLiteral("_nf")};
    for (int i = 0; i < 2; ++i) {
        if (c.municipio[i].isEmpty() || !c.estado[i].isEmpty()) continue;
        return falha("tb_cliente_estado" + sufixo[i], 1,
                     i == 0 ? QStringLiteral("Atenção! Informe o Estado para correspondência e boleto!")
                            : QStringLiteral("Atenção! Informe o Estado para emissão da Nota Fiscal!"));
    }
    for (int i = 0; i < 2; ++i) {
        if (c.endereco[i].trimmed().isEmpty() || !c.numero[i].trimmed().isEmpty()) continue;
        return falha("tb_cliente_numero" + sufixo[i], 1,
                     QStringLiteral("Por favor, digite o número do endereço do cliente!"));
    }
    if (campo) campo->clear();
    if (aba) *aba = -1;
    return {};
}
