#include "base/globais.h"

QString g_opcao_menu;
QString g_encerrando;
bool g_sair_botao = false;
QString g_navegador;
QString g_cor_fundo;
QString g_impressora;
QString g_imp_qualidade;
QString g_imp_windows;
QString g_margem_sup;
QString g_margem_esq;
QString g_imp_qualidade_nf;
QString g_margem_sup_nf;
QString g_margem_esq_nf;
QString g_altura_pagina;
QString g_suporte;
QString g_filtro_consulta;
QString g_formato_data = QStringLiteral("dd/MM/yyyy");
int g_area_altura = 0;
int g_area_largura = 0;

const char* const SUPORTE_PADRAO =
    "QUANTARA - Gestão Financeira. Suporte: (11) 3333-4444, www.quantara.com.br";
const char* const CONTATO_SUPORTE = "Suporte QUANTARA: (11) 3333-4444 - www.quantara.com.br";

void reinicia_globais() {
    sessao() = Sessao{};
    g_opcao_menu.clear();
    g_encerrando.clear();
    g_sair_botao = false;
    g_navegador.clear();
    g_cor_fundo.clear();
    g_impressora.clear();
    g_imp_qualidade.clear();
    g_imp_windows.clear();
    g_margem_sup.clear();
    g_margem_esq.clear();
    g_imp_qualidade_nf.clear();
    g_margem_sup_nf.clear();
    g_margem_esq_nf.clear();
    g_altura_pagina.clear();
    g_suporte.clear();
    g_filtro_consulta.clear();
    g_formato_data = QStringLiteral("dd/MM/yyyy");
    g_area_altura = 0;
    g_area_largura = 0;
}
