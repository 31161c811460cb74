#pragma once
// Valores do programa inteiro: definidos no início, no login ou nas configurações.
#include "base/sessao.h"

#include <QString>
#include <QStringList>

extern QString g_opcao_menu; // argumento da última opção do menu
extern QString g_encerrando; // "sim" enquanto o programa termina
extern bool g_sair_botao;    // telas fecham só pelo botão de saída
extern QString g_navegador;  // navegador da empresa
extern QString g_cor_fundo;  // cor de fundo da tela menu ("12648447" ou "&H...")
extern QString g_impressora;
extern QString g_imp_qualidade;
extern QString g_imp_windows;
extern QString g_margem_sup;
extern QString g_margem_esq;
extern QString g_imp_qualidade_nf;
extern QString g_margem_sup_nf;
extern QString g_margem_esq_nf;
extern QString g_altura_pagina;
extern QString g_suporte;
extern QString g_filtro_consulta; // filtro das consultas de lançamentos: início|fim|mnemônico|
extern QString g_formato_data;    // formato curto de data do programa
extern int g_area_altura;         // área útil da janela principal (twips)
extern int g_area_largura;

// Texto de suporte embutido e linha de contato da mensagem de base ausente.
extern const char* const SUPORTE_PADRAO;
extern const char* const CONTATO_SUPORTE;
// Cor padrão da tela menu (&H00C0FFFF, amarelo claro).
inline constexpr const char* COR_FUNDO_PADRAO = "12648447";

// Código da empresa em uso.
inline int f_empresa_atual() {
    return sessao().empresa_codigo();
}
// Volta todos os valores ao estado de um programa recém-aberto (testes e reinício).
void reinicia_globais();
