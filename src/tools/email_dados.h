#pragma once
// Listas de e-mail ('_listaemail' / '_' + nome) e configurações de envio: endereço, descrição
// e servidor na tabela de parâmetros ('_parm' / 'email'); porta, segurança, usuário e senha
// em quantara.conf (a senha nunca vai para o banco). Comandos direto na conexão: as funções
// de gravação devolvem "" ou "número - descrição".
#include "tools/email_smtp.h"

#include <QString>
#include <QStringList>
#include <QVector>

// Linhas de uma lista gravada (endereço, descrição, ativo).
struct EnderecoLista {
    QString email;
    QString descricao;
    QString ativo; // "0" fica de fora do envio; qualquer outro texto (vazio também) recebe
};

inline constexpr int MAXIMO_ENDERECOS_LISTA = 1001;
inline constexpr int MAXIMO_NOME_LISTA = 29; // tb_parametro_nome tem 30 com o "_"

// Nomes das listas gravadas (sem o "_"), em ordem.
QString le_nomes_listas(QStringList& nomes);
// Linhas da lista na ordem do texto da opção.
QString le_lista(const QString& nome, QVector<EnderecoLista>& linhas);
// Troca as linhas da lista pelas dadas (seq 0, 1, 2 ...), numa transação.
QString grava_lista(const QString& nome, const QVector<EnderecoLista>& linhas);
QString exclui_lista(const QString& nome);
// Opção gravada de um endereço: email|descrição|ativo| em até 100 caracteres (a descrição encolhe).
QString f_opcao_lista(const EnderecoLista& e);

// Clientes com e-mail, por nome: (e-mail, nome).
QString le_emails_clientes(QVector<EnderecoLista>& linhas);
// Grupos de centro de custo do usuário, por nome.
QString le_centros_custo_usuario(const QString& usuario, QStringList& grupos);

struct ConfigEmail {
    QString remetente;
    QString descricao;
    ServidorSmtp servidor;
};
// sg_email_parm e quantara.conf ([email] porta, seguranca, usuario, senha).
ConfigEmail le_config_email();
// Grava as três linhas '_parm'/'email' e as chaves de quantara.conf.
QString grava_config_email(const ConfigEmail& c);
