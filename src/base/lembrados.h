#pragma once
// Posições dos valores que as telas lembram de uma abertura para a outra (gravadas com os
// parâmetros do usuário: Lembrados e lembra, em db/parametros.h), pelo nome.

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
// Envio de e-mails: período, lista e funcionário que o programa de ponto deixa nas primeiras
// posições do usuário (a tela só os lê).
inline constexpr int EMAIL_INICIO = 0;
inline constexpr int EMAIL_FIM = 1;
inline constexpr int EMAIL_LISTA = 2;
inline constexpr int EMAIL_FUNCIONARIO = 3;
// Verificação dos clientes Torvik: "início|fim|status|verificado|enviar e-mail|" de cada cliente
// configurado, a partir desta posição.
inline constexpr int TORVIK_CLIENTE = 10;
inline constexpr int torvik_cliente(int i) {
    return TORVIK_CLIENTE + i;
}
} // namespace lembrado
