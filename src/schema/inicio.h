#pragma once
// Rotina de início: instância única, formato de data, quantra.ini, base, conexão,
// atualização do esquema e configurações do primeiro usuário.
#include "base/dialogo.h"

#include <QString>

class QTextStream;

enum class ResultadoInicio {
    Encerrar,      // mensagem mostrada; o programa termina sem janela
    JanelaSimples, // janela principal sem o quadro de acesso (falha de conexão ou mensagem pendente)
    JanelaAcesso   // janela de acesso; a principal, com o menu, depois do login
};

// Pasta do programa: QUANTARA_PASTA quando definida, senão a pasta do executável.
void define_pasta_programa(const QString& pasta_executavel);
// Passos 1 a 11 do início (os passos 12 e 13, mostrar a janela, ficam com a tela).
ResultadoInicio inicia_sistema();
// Passo 4: cria ou lê quantra.ini e define sessao().base e sessao().ender_nome_db.
// Devolve "" ou a mensagem de um arquivo que não é texto (nada é definido).
QString le_arquivo_ini();
// "" ou a mensagem de uma base local vazia (0 bytes): não é aberta, o arquivo fica como está.
QString f_base_vazia();
// Comandos de linha: lê o quantra.ini e abre a base com as mesmas recusas do início (arquivo de
// início que não é texto, base ausente ou vazia). Devolve false depois de escrever o motivo em erro
// (a falha da conexão já avisou pelo diálogo); nenhum arquivo é alterado numa recusa.
bool abre_base_linha(QTextStream& erro);
// Comandos de linha: diálogo do terminal (a resposta dada vale para toda pergunta), encerramento
// que só marca *encerrou, e a base aberta com abre_base_linha. Falso quando a base não abriu ou
// um "não" a uma falha de banco pediu o fim.
bool abre_base_terminal(bool* encerrou, Resposta resposta = Resposta::Nao);
// Passo 10: configurações de tela e impressão do primeiro usuário.
void carrega_configuracoes_iniciais();
// Libera a trava de instância única (fim do programa e testes).
void libera_instancia();
