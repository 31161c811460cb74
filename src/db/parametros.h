#pragma once
// Tabela de parâmetros (tb_parametro): opções avulsas, valores lembrados por usuário
// e as listas de códigos ('_parm' / '_tabelas').
#include <QString>

// Marcador de quem chama sem tela ativa (início e janela principal).
inline constexpr const char* SO_PARA_MAIN = "so para *main*";

// Opção da linha (grupo, nome, tipo, seq); "" quando não há linha ou é nula.
// grupo e nome vazios com funcionario dado: grupo e nome vêm da linha do funcionário.
QString um_parm_rec(int tipo, int seq, const QString& funcionario = QString(),
                    const QString& grupo = QString(), const QString& nome = QString());
// Insere a linha ou troca a opção da linha existente. Devolve "".
QString um_parm_set(int tipo, int seq, const QString& grupo, const QString& nome, const QString& opcao);
// Valores lembrados do usuário logado, posições 0 a 26 ('_parm' / g_usuario / 0 / posição).
// "r": g_tab(i) = opção de cada posição. "w": grava g_tab(i) nas posições citadas em g_retorno (",1,2,").
void um_parm_tela(const QString& modo);
// g_tab = entradas ativas da lista (código, "-", descrição), em ordem de seq, e um texto vazio.
void sg_tabelas(int lista);
// Listas 5 (tipos de contrato) e 6 (tipos de pagamento); com código, g_tab(0) = entrada da posição código
// - 1.
void sg_tipo_contrato(const QString& codigo = QString());
void sg_tipo_pagamento(const QString& codigo = QString());
// Opções das três primeiras linhas '_parm' / 'email', cada uma seguida de "|"; "" sem linhas.
QString sg_email_parm();

// Número de posições dos valores lembrados (0 a 26).
inline constexpr int POSICOES_TELA = 27;
