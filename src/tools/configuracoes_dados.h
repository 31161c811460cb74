#pragma once
// Dados da tela de configurações: opções da empresa e do usuário em tb_parametro
// ('_parm' / '_configuracoes' e '_configuracoes' + usuário), a conferência dos dados
// bancários do boleto, a troca de plataforma e local da base (quantra.ini) e a
// aplicação imediata dos valores no programa.
#include <QString>
#include <QStringList>

struct DadosConfiguracoes {
    // Empresa.
    QString versao = QStringLiteral("001"); // seq 7
    QString suporte;                        // seq 13
    QString banco = QStringLiteral("0");    // seq 18: "0" Bradesco, "1" Itaú, e as quatro caixas
    QString carteira_bradesco, conta_bradesco, carteira_itau, conta_itau;
    QString especie = QStringLiteral("DS"); // seq 19: espécie do título (boleto e remessa)
    // quantara.conf: chave PIX (nome e cidade opcionais) e código da empresa no Bradesco.
    QString pix_chave, pix_nome, pix_cidade, codigo_empresa_237;
    // Usuário.
    bool sair_botao = false;                // seq 4
    bool cor_padrao = false;                // seq 5
    QString cor = QStringLiteral("C0FFFF"); // seq 6: cor em hexadecimal (&H00BBGGRR sem o &H)
    QString impressora;                     // seq 8
    QString qualidade = QStringLiteral("Média");
    bool rotina_windows = false;
    QString margem_sup = QStringLiteral("100"), margem_esq = QStringLiteral("100"); // seq 9
    bool grande = false;                                                            // seq 10
    bool calendario = true; // seq 11: sem linha a tela menu mostra o calendário
    QString pasta_manual;   // seq 14
    bool confirmar = false; // seq 16
    QString impressora_nf;  // seq 20
    QString qualidade_nf = QStringLiteral("Média");
    QString margem_sup_nf = QStringLiteral("0"), margem_esq_nf = QStringLiteral("0"); // seq 21
};

// Lê as linhas da empresa e do usuário sobre d (campos sem linha ficam como estão) e
// completa os vazios com os padrões.
void le_configuracoes(const QString& usuario, DadosConfiguracoes& d);
void completa_padroes(DadosConfiguracoes& d);
// Grava as linhas (apaga e insere, numa transação) e as chaves de quantara.conf que mudaram;
// "" em sucesso, senão o erro.
QString grava_configuracoes(const QString& usuario, DadosConfiguracoes& d, const QString& tela);
// Põe os valores nos valores do programa (g_impressora, g_altura_pagina ...).
void aplica_configuracoes(const DadosConfiguracoes& d);

// Pasta do Manual: vazia (vale a instalada) ou com as páginas de ajuda. "" quando certa, senão
// a mensagem.
QString f_critica_pasta_manual(const QString& pasta);

// Dados bancários do boleto: carteira de 3 dígitos; conta Bradesco de 13 caracteres (agência 4,
// dígito 1, conta 7, dígito 1; os dígitos verificadores podem ser "P"); conta Itaú de 10 dígitos
// (agência 4, conta 5, dígito 1), com os dígitos conferidos pela regra de cada banco. Caixas vazias
// são aceitas. "" quando certo, senão a mensagem.
QString f_valida_banco(const DadosConfiguracoes& d);

// Listas de escolha.
QStringList f_qualidades();
QStringList f_margens_boleto(); // "100" a "4000" de 100 em 100
QStringList f_margens_nf();     // "0" e -1000 a 1000 de 15 em 15

// quantra.ini: primeira linha a plataforma, segunda o local (só quando há).
void le_quantra_ini(QString& base, QString& local);
QString grava_quantra_ini(const QString& base, const QString& local);
// Troca de plataforma ou local: tenta a conexão nova (abre e lê o contador de atualização);
// só então reescreve quantra.ini, define sessao().base e sessao().ender_nome_db e reabre a conexão principal.
// Falha: quantra.ini e a conexão ficam como estavam; devolve o motivo.
QString troca_base(const QString& base, const QString& local);
// Cor RGB do diálogo (0xRRGGBB) no texto hexadecimal guardado (BGR) e o contrário.
QString f_cor_hex(unsigned rgb);
unsigned f_cor_rgb_hex(const QString& hex);
