#pragma once
// Valores que as telas lembram de uma abertura para a outra, nas posições de g_tab (gravadas
// com os parâmetros da tela): lidos e gravados pelo nome da posição.
#include "base/globais.h"

#include <QDate>

namespace lembrado {
inline constexpr int EMPRESA = 0;         // último código do cadastro de empresas
inline constexpr int CONTA = 1;           // conta da conta corrente e do lançamento manual
inline constexpr int DATA_LANCAMENTO = 2; // data do lançamento manual
inline constexpr int SEQUENCIA = 3;       // sequência do lançamento manual
inline constexpr int GRUPO = 4;           // grupo de centro de custo (grupos e geração)
inline constexpr int CONSULTA_INICIO = 5; // período da consulta de lançamentos
inline constexpr int CONSULTA_FIM = 6;
inline constexpr int GERACAO_INICIO = 16; // período e conta da última geração
inline constexpr int GERACAO_FIM = 17;
inline constexpr int BAIXA_ENDERECO = 15; // pasta do último arquivo de retorno da baixa
inline constexpr int GERACAO_CONTA = 18;
} // namespace lembrado

// Valor lembrado na posição ("" quando não há).
inline QString f_lembrado(int posicao) {
    return g_tab.value(posicao);
}
// Valor lembrado só quando é um número (código); senão "" (a base nova traz datas e nomes nas
// mesmas posições).
inline QString f_lembrado_numero(int posicao) {
    const QString v = g_tab.value(posicao).trimmed();
    bool ok = false;
    v.toLongLong(&ok);
    return ok ? v : QString();
}
// Valor lembrado só quando é uma data dd/mm/aaaa; senão "".
inline QString f_lembrado_data(int posicao) {
    const QString v = g_tab.value(posicao).trimmed();
    return QDate::fromString(v, QStringLiteral("dd/MM/yyyy")).isValid() ? v : QString();
}
// Guarda o valor na posição.
inline void lembra(int posicao, const QString& valor) {
    g_tab_tamanho(posicao + 1);
    g_tab[posicao] = valor;
}
