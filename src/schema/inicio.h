#pragma once
// Rotina de início: instância única, formato de data, quantra.ini, base, conexão,
// atualização do esquema e configurações do primeiro usuário.
#include <QString>

enum class ResultadoInicio {
    Encerrar,      // mensagem mostrada; o programa termina sem janela
    JanelaSimples, // janela principal sem o quadro de acesso (falha de conexão ou mensagem pendente)
    JanelaAcesso   // janela principal com o quadro de acesso centrado
};

// Pasta do programa: QUANTARA_PASTA quando definida, senão a pasta do executável.
void define_pasta_programa(const QString& pasta_executavel);
// Passos 1 a 11 do início (os passos 12 e 13, mostrar a janela, ficam com a tela).
ResultadoInicio inicia_sistema();
// Passo 4: cria ou lê quantra.ini e define g_base e g_ender_nome_db.
void le_arquivo_ini();
// Passo 10: configurações de tela e impressão do primeiro usuário.
void carrega_configuracoes_iniciais();
// Libera a trava de instância única (fim do programa e testes).
void libera_instancia();
