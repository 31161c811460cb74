#include "db/parametros.h"

#include "base/globais.h"
#include "db/executa_sql.h"
#include "db/rotinas_sql.h"
#include "db/rotinas_texto.h"
#include "base/dialogo.h"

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

void sg_tipo(int lista, const QString& codigo, const QString& aviso) {
    for (QString& t : g_tab)
        t.clear();
    sg_tabelas(lista);
    if (codigo.isEmpty()) return;
    bool ok = false;
    const int posicao = codigo.toInt(&ok) - 1;
    // Código fora da lista (0, negativo, não numérico) conta como posição vazia.
    if (!ok || posicao < 0 || posicao >= g_tab.size() || g_tab[posicao].isEmpty()) {
        msg_caixa(aviso);
        return;
    }
    g_tab[0] = g_tab[posicao];
}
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

void um_parm_tela(const QString& modo) {
    const bool grava = modo == QLatin1String("w");
    g_tab_tamanho(POSICOES_TELA);
    const QString parm = QStringLiteral("_parm");
    for (int i = 0; i < POSICOES_TELA; ++i) {
        if (grava && !g_retorno.contains("," + QString::number(i) + ",")) continue;
        const QVariantList chaves{parm, nao_nulo(g_usuario), 0, i};
        RecordSet rs;
        QString flag = f_consulta_direta(SQL_OPCAO, chaves, rs);
        if (flag.isEmpty() && !grava) {
            g_tab[i] = rs.eof() ? QString() : rs.texto(0);
            continue;
        }
        if (flag.isEmpty()) {
            RecordSet nada;
            if (rs.eof())
                flag = f_consulta_direta(
                    QStringLiteral(
                        "insert into tb_parametro (tb_ccustog_nome, tb_parametro_nome, tb_parametro_tipo, "
                        "tb_parametro_seq, tb_parametro_opcao, tb_parametro_ativo) "
                        "values (?, ?, ?, ?, ?, '1')"),
                    chaves + QVariantList{nao_nulo(g_tab[i])}, nada);
            else
                flag = f_consulta_direta(
                    QStringLiteral(
                        "update tb_parametro set tb_parametro_opcao = ?, tb_parametro_ativo = '1' "
                        "where tb_ccustog_nome = ? and tb_parametro_nome = ? and tb_parametro_tipo = ? "
                        "and tb_parametro_seq = ?"),
                    QVariantList{nao_nulo(g_tab[i])} + chaves, nada);
        }
        if (!flag.isEmpty()) {
            mostra_falha(flag);
            return;
        }
    }
}

void sg_tabelas(int lista) {
    RecordSet rs = executa_sql(
        QStringLiteral(
            "select tb_parametro_opcao, tb_parametro_seq from tb_parametro where tb_ccustog_nome = '_parm' "
            "and tb_parametro_nome = '_tabelas' and tb_parametro_tipo = ? order by tb_parametro_seq"),
        dialogo().titulo_tela_ativa() + " sg_tabelas ", {lista});
    int k = 0;
    for (; !rs.eof(); rs.move_next()) {
        const QString opcao = rs.texto(0);
        if (f_campo(opcao, 3) != QLatin1String("1")) continue;
        g_tab_tamanho(k + 2);
        g_tab[k++] = f_campo(opcao, 1) + "-" + f_campo(opcao, 2);
    }
    g_tab_tamanho(k + 1);
    g_tab[k] = QString();
}

void sg_tipo_contrato(const QString& codigo) {
    sg_tipo(
        5, codigo,
        QStringLiteral(" Atenção!!! inconsistência na  tabela de tipo de contato (funcao-sg_tipo_contrato"));
}

void sg_tipo_pagamento(const QString& codigo) {
    sg_tipo(6, codigo,
            QStringLiteral(
                " Atenção!!! inconsistência na  tabela de tipo de pagamento (funcao-sg_tipo_pagamento"));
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
