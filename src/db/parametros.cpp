#include "db/parametros.h"

#include "base/globais.h"
#include "db/executa_sql.h"
#include "db/rotinas_sql.h"
#include "base/rotinas_texto.h"
#include "base/dialogo.h"

#include <QDate>

namespace {
const QString SQL_OPCAO = QStringLiteral(
    "select tb_parametro_opcao from tb_parametro where tb_ccustog_nome = ? and tb_parametro_nome = ? and "
    "tb_parametro_tipo = ? and tb_parametro_seq = ?");
const QString SQL_INSERE = QStringLiteral(
    "insert into tb_parametro (tb_ccustog_nome, tb_parametro_nome, tb_parametro_tipo, tb_parametro_seq, "
    "tb_parametro_opcao) values (?, ?, ?, ?, ?)");
const QString SQL_TROCA = QStringLiteral(
    "update tb_parametro set tb_parametro_opcao = ? where tb_ccustog_nome = ? and tb_parametro_nome = ? and "
    "tb_parametro_tipo = ? and tb_parametro_seq = ?");

// A opção é "not null": um texto nulo vai como vazio.
QString nao_nulo(const QString& t) {
    return t.isNull() ? QStringLiteral("") : t;
}

void caixas_erro(const QString& texto) {
    for (int i = 0; i <= 5; ++i)
        msg_caixa(texto + QString::number(i));
}

// Falha de uma leitura direta na conexão: a caixa de erro do programa.
void mostra_falha(const QString& flag) {
    msg_erro_banco(dialogo().titulo_tela_ativa(), flag);
}

QString sg_tipo(int lista, const QString& codigo, const QString& aviso) {
    const QStringList l = sg_tabelas(lista);
    if (codigo.isEmpty()) return l.value(0);
    bool ok = false;
    const int posicao = codigo.toInt(&ok) - 1;
    // Código fora da lista (0, negativo, não numérico) conta como posição vazia.
    if (!ok || posicao < 0 || posicao >= l.size()) {
        msg_caixa(aviso);
        return l.value(0);
    }
    return l[posicao];
}

const QString AVISO_CONTRATO =
    QStringLiteral(" Atenção!!! inconsistência na  tabela de tipo de contato (funcao-sg_tipo_contrato");
const QString AVISO_PAGAMENTO =
    QStringLiteral(" Atenção!!! inconsistência na  tabela de tipo de pagamento (funcao-sg_tipo_pagamento");
} // namespace

QString um_parm_rec(int tipo, int seq, const QString& funcionario, const QString& grupo,
                    const QString& nome) {
    const QString func = nulo_vazio(funcionario);
    QString g = grupo;
    QString n = nome;
    if (func.isEmpty() && g.isEmpty() && n.isEmpty()) {
        caixas_erro(QStringLiteral("Erro na funcão do sistema um_parm_rec(funcionário) msg:"));
        return {};
    }
    if (func.isEmpty() && (g.isEmpty() || n.isEmpty())) {
        caixas_erro(QStringLiteral("Erro na funcão do sistema um_parm_rec(grupo) msg:"));
        return {};
    }
    if (g.isEmpty() && n.isEmpty()) {
        RecordSet f =
            executa_sql(QStringLiteral("select tb_ccustog_nome, tb_parametro_nome from tb_funcionario "
                                       "where tb_funcionario_codigo = ?"),
                        "modulo1:  um_parm_rec func=" + func, {func});
        if (f.eof()) {
            msg_caixa("Erro na funcão do sistema um_parm_rec recupera funcionário=" + func);
            return {};
        }
        g = f.texto(0);
        n = f.texto(1);
    }
    const QString rotina = func == QLatin1String(SO_PARA_MAIN)
                               ? func + " select um_parm_rec"
                               : dialogo().titulo_tela_ativa() + " form load parametro";
    RecordSet rs = executa_sql(SQL_OPCAO, rotina, {nao_nulo(g), nao_nulo(n), tipo, seq});
    return rs.eof() ? QString() : rs.texto(0);
}

QString um_parm_set(int tipo, int seq, const QString& grupo, const QString& nome, const QString& opcao) {
    const QVariantList chaves{nao_nulo(grupo), nao_nulo(nome), tipo, seq};
    RecordSet rs = executa_sql(
        QStringLiteral(
            "select tb_ccustog_nome, tb_parametro_nome, tb_parametro_tipo, tb_parametro_seq, "
            "tb_parametro_opcao, tb_parametro_ativo from tb_parametro where tb_ccustog_nome = ? and "
            "tb_parametro_nome = ? and tb_parametro_tipo = ? and tb_parametro_seq = ?"),
        QStringLiteral("Modulo 1 : select um_parm_set"), chaves);
    if (rs.eof())
        executa_sql(SQL_INSERE, QStringLiteral("Modulo 1 : inset um_parm_set"),
                    chaves + QVariantList{nao_nulo(opcao)});
    else
        executa_sql(SQL_TROCA, QStringLiteral("Modulo 1 : update um_parm_set"),
                    QVariantList{nao_nulo(opcao)} + chaves);
    return {};
}

namespace parametros {
namespace {
enum Seq { IMPRESSAO = 9, CALENDARIO = 11, BANCO_BOLETO = 18, ESPECIE = 19 };
const QString PARM = QStringLiteral("_parm");
const QString CONFIGURACOES = QStringLiteral("_configuracoes");
} // namespace

QString banco_boleto() {
    return um_parm_rec(0, BANCO_BOLETO, QString(), PARM, CONFIGURACOES);
}

QString especie_titulo() {
    return um_parm_rec(0, ESPECIE, QString(), PARM, CONFIGURACOES);
}

QString margem_esquerda_boleto(const QString& usuario) {
    return f_campo(um_parm_rec(0, IMPRESSAO, QString(), PARM, CONFIGURACOES + usuario), 4);
}

bool mostra_calendario(const QString& usuario) {
    return um_parm_rec(0, CALENDARIO, QString::fromLatin1(SO_PARA_MAIN), PARM, CONFIGURACOES + usuario) !=
           QLatin1String("0");
}
} // namespace parametros

Lembrados Lembrados::le() {
    Lembrados l;
    for (int i = 0; i < POSICOES_TELA; ++i) {
        RecordSet rs;
        const QString flag =
            f_consulta_direta(SQL_OPCAO, {QStringLiteral("_parm"), nao_nulo(sessao().usuario), 0, i}, rs);
        if (!flag.isEmpty()) {
            mostra_falha(flag);
            l.valores_.clear();
            return l;
        }
        l.valores_ << (rs.eof() ? QString() : rs.texto(0));
    }
    return l;
}

QString Lembrados::numero(int posicao) const {
    const QString v = valor(posicao).trimmed();
    bool ok = false;
    v.toLongLong(&ok);
    return ok ? v : QString();
}

QString Lembrados::data(int posicao) const {
    const QString v = valor(posicao).trimmed();
    return QDate::fromString(v, QStringLiteral("dd/MM/yyyy")).isValid() ? v : QString();
}

void lembra(const QMap<int, QString>& valores) {
    for (auto it = valores.constBegin(); it != valores.constEnd(); ++it) {
        const int i = it.key();
        if (i < 0 || i >= POSICOES_TELA) continue;
        const QVariantList chaves{QStringLiteral("_parm"), nao_nulo(sessao().usuario), 0, i};
        RecordSet rs;
        QString flag = f_consulta_direta(SQL_OPCAO, chaves, rs);
        if (flag.isEmpty()) {
            RecordSet nada;
            if (rs.eof())
                flag = f_consulta_direta(
                    QStringLiteral(
                        "insert into tb_parametro (tb_ccustog_nome, tb_parametro_nome, tb_parametro_tipo, "
                        "tb_parametro_seq, tb_parametro_opcao, tb_parametro_ativo) "
                        "values (?, ?, ?, ?, ?, '1')"),
                    chaves + QVariantList{nao_nulo(it.value())}, nada);
            else
                flag = f_consulta_direta(
                    QStringLiteral(
                        "update tb_parametro set tb_parametro_opcao = ?, tb_parametro_ativo = '1' "
                        "where tb_ccustog_nome = ? and tb_parametro_nome = ? and tb_parametro_tipo = ? "
                        "and tb_parametro_seq = ?"),
                    QVariantList{nao_nulo(it.value())} + chaves, nada);
        }
        if (!flag.isEmpty()) {
            mostra_falha(flag);
            return;
        }
    }
}

QStringList sg_tabelas(int lista) {
    RecordSet rs = executa_sql(
        QStringLiteral(
            "select tb_parametro_opcao, tb_parametro_seq from tb_parametro where tb_ccustog_nome = '_parm' "
            "and tb_parametro_nome = '_tabelas' and tb_parametro_tipo = ? order by tb_parametro_seq"),
        dialogo().titulo_tela_ativa() + " sg_tabelas ", {lista});
    QStringList l;
    for (; !rs.eof(); rs.move_next()) {
        const QString opcao = rs.texto(0);
        if (f_campo(opcao, 3) == QLatin1String("1")) l << f_campo(opcao, 1) + "-" + f_campo(opcao, 2);
    }
    return l;
}

QString sg_nome_tabela(int lista) {
    return f_campo(um_parm_rec(lista, 0, QString(), QStringLiteral("_parm"), QStringLiteral("_tabelas")), 1);
}

QStringList sg_tipos_contrato() {
    return sg_tabelas(5);
}

QStringList sg_tipos_pagamento() {
    return sg_tabelas(6);
}

QString sg_tipo_contrato(const QString& codigo) {
    return sg_tipo(5, codigo, AVISO_CONTRATO);
}

QString sg_tipo_pagamento(const QString& codigo) {
    return sg_tipo(6, codigo, AVISO_PAGAMENTO);
}

QString sg_email_parm() {
    RecordSet rs;
    // Em ordem de tipo e seq: endereço, descrição e servidor ficam sempre nas peças 1, 2 e 3.
    const QString flag = f_consulta_direta(
        QStringLiteral("select tb_parametro_opcao from tb_parametro where tb_ccustog_nome = '_parm' and "
                       "tb_parametro_nome = 'email' order by tb_parametro_tipo, tb_parametro_seq"),
        {}, rs);
    if (!flag.isEmpty()) {
        mostra_falha(flag);
        return {};
    }
    QString r;
    for (int i = 0; i < 3 && !rs.eof(); ++i, rs.move_next())
        r += rs.texto(0) + "|";
    return r;
}
