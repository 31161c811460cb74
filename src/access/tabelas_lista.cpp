#include "access/tabelas_lista.h"

#include "base/globais.h"
#include "base/relogio.h"
#include "db/conexao.h"
#include "db/execucao_rapida.h"
#include "db/executa_sql.h"
#include "base/rotinas_texto.h"
#include "base/dialogo.h"

#include <QSet>
#include <algorithm>
#include <memory>

namespace {
const QString CR = QStringLiteral("\r");

bool so_digitos(const QString& t) {
    for (const QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

// Sem aspas, vírgulas nem a barra que separa as peças.
QString limpa_peca(const QString& t) {
    return f_sem_aspas(t).remove('|');
}

void mostra_falha(const QString& flag) {
    msg_erro_banco(dialogo().titulo_tela_ativa(), flag);
}

// Quem usa o código (primeira linha achada); rs vazio quando ninguém.
QString consulta_uso(int lista, const QString& codigo, RecordSet& rs) {
    static const char* const colunas_cliente[] = {"tb_cliente_relogio", "tb_cliente_sistema",
                                                  "tb_cliente_tipo_cli"};
    if (lista >= 1 && lista <= 3)
        return f_consulta_direta(
            QStringLiteral("select tb_cliente_codigo, tb_cliente_nome from tb_cliente where ") +
                QLatin1String(colunas_cliente[lista - 1]) + QStringLiteral(" = ? order by tb_cliente_codigo"),
            {codigo}, rs);
    if (lista == 4)
        return f_consulta_direta(
            QStringLiteral(
                "select t.tb_cliente_codigo, c.tb_cliente_nome, t.tb_contato_dthorai from tb_contato_tab t "
                "left join tb_cliente c on c.tb_cliente_codigo = t.tb_cliente_codigo "
                "where t.tb_contato_tab = ? order by t.tb_cliente_codigo, t.tb_contato_dthorai"),
            {codigo}, rs);
    if (lista == 5 || lista == 6) {
        // Código não numérico conta como 0.
        bool ok = false;
        const qlonglong numero = codigo.toLongLong(&ok);
        const QString coluna =
            lista == 5 ? QStringLiteral("tb03_tipo_contrato") : QStringLiteral("tb03_tipo_pagamento");
        return f_consulta_direta("select tb03_codigo, tb03_nome, tb03_nome_completo from tb03_conta where " +
                                     coluna + " = ? order by tb03_codigo",
                                 {ok ? numero : 0}, rs);
    }
    return {};
}

QString texto_uso(int lista, const QString& nome, const QString& descricao, const RecordSet& rs) {
    QString t = "Não é possível excluir o  '" + nome + "' :    '" + descricao + "' !  Ele está sendo usado " +
                (lista <= 4 ? QStringLiteral("pelo ;") : QStringLiteral("pela ;")) + CR;
    if (lista <= 3) return t + "  Cliente : '" + rs.texto(0) + "-" + rs.texto(1);
    if (lista == 4)
        return t + "        Cliente : '" + rs.texto(0) + "-" + rs.texto(1) + CR + "Data do Contato : '" +
               rs.data(2);
    return t + "     pela Conta : '" + rs.texto(0) + "-" + rs.texto(1) + CR + "Nome completo : '" +
           rs.texto(2);
}

CriticaLista recusa(const QString& msg, bool recarrega = false) {
    return CriticaLista{false, msg, recarrega};
}
} // namespace

QVector<LinhaLista> f_linhas_lista(int lista, const QString& rotina) {
    RecordSet rs = executa_sql(
        QStringLiteral(
            "select tb_parametro_seq, tb_parametro_opcao from tb_parametro where tb_ccustog_nome = "
            "'_parm' and tb_parametro_nome = '_tabelas' and tb_parametro_tipo = ? "
            "order by tb_parametro_seq"),
        rotina, {lista});
    QVector<LinhaLista> linhas;
    for (; !rs.eof(); rs.move_next())
        linhas.append({static_cast<int>(rs.numero(0)), rs.texto(1)});
    return linhas;
}

CriticaLista f_critica_lista(int lista, const QString& nome, const QVector<EntradaLista>& entradas) {
    QSet<QString> codigos;
    for (const EntradaLista& e : entradas)
        if (!so_digitos(e.codigo))
            return recusa("Por gentiliza, Digite somente números no Código do Centro de Custo! <" + e.codigo +
                          ">");
    for (const EntradaLista& e : entradas) {
        const QString codigo = limpa_peca(e.codigo);
        if (codigos.contains(codigo))
            return recusa("Por favor, verifique o codigo " + codigo + " está duplicado! ", true);
        codigos.insert(codigo);
    }
    if (lista == 4) {
        if (entradas.isEmpty()) return recusa("É necessário existir pelo menos um " + nome + "!");
        const bool algum_ativo = std::any_of(entradas.begin(), entradas.end(),
                                             [](const EntradaLista& e) { return !e.ativo.isEmpty(); });
        if (!algum_ativo) return recusa("É necessário pelo menos um " + nome + " ativo!");
    }
    if (lista < 1 || lista > 6) return {};
    RecordSet gravadas;
    QString flag = f_consulta_direta(
        QStringLiteral("select tb_parametro_opcao from tb_parametro where tb_ccustog_nome = '_parm' and "
                       "tb_parametro_nome = '_tabelas' and tb_parametro_tipo = ? and tb_parametro_seq > 0 "
                       "order by tb_parametro_seq"),
        {lista}, gravadas);
    for (; flag.isEmpty() && !gravadas.eof(); gravadas.move_next()) {
        const QString opcao = gravadas.texto(0);
        const QString codigo = f_campo(opcao, 1);
        if (codigo.isEmpty() || codigos.contains(codigo)) continue;
        RecordSet uso;
        flag = consulta_uso(lista, codigo, uso);
        if (flag.isEmpty() && !uso.eof()) return recusa(texto_uso(lista, nome, f_campo(opcao, 2), uso), true);
    }
    if (!flag.isEmpty()) {
        // Sem saber quem usa as entradas, nada é apagado.
        mostra_falha(flag);
        return recusa(QString());
    }
    return {};
}

QStringList f_opcoes_lista(const QString& nome, const QVector<EntradaLista>& entradas) {
    QStringList opcoes{f_sem_aspas(nome) + "||"};
    for (const EntradaLista& e : entradas)
        opcoes << limpa_peca(e.codigo) + "|" + limpa_peca(e.descricao) + "|" + e.ativo;
    return opcoes;
}

bool grava_lista(int lista, const QStringList& opcoes) {
    // Começa a transação de escrita, tentando de novo enquanto a base estiver ocupada.
    QString erro;
    const auto t = f_transacao_com_espera(erro);
    if (!t) {
        mostra_falha(erro);
        return false;
    }
    // executa_sql só volta sem sucesso quando o programa está terminando.
    const auto terminando = [] { return g_encerrando == QLatin1String("sim"); };
    executa_sql(
        QStringLiteral("delete from tb_parametro where tb_ccustog_nome = '_parm' and tb_parametro_nome = "
                       "'_tabelas' and tb_parametro_tipo = ?"),
        QStringLiteral(" delete funcao relogio "), {lista});
    if (terminando()) return false;
    for (int k = 0; k < opcoes.size(); ++k) {
        executa_sql(
            QStringLiteral("insert into tb_parametro (tb_ccustog_nome, tb_parametro_nome, tb_parametro_tipo, "
                           "tb_parametro_seq, tb_parametro_opcao, tb_parametro_ativo) "
                           "values ('_parm', '_tabelas', ?, ?, ?, '1')"),
            QStringLiteral(" insert tabelas "), {lista, k, opcoes[k]});
        if (terminando()) return false;
    }
    if (!t->confirma()) {
        mostra_falha(t->erro());
        return false;
    }
    return true;
}
