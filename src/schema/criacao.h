#pragma once
// Criação de uma base nova: todas as tabelas, índices do arquivo local e linhas iniciais.
#include <QString>

// Cria a base na conexão aberta. "" em sucesso, senão o texto do erro.
// mostra_mensagem: avisa o usuário do dialeto antes de criar (a tela de instalação).
QString cria_base(bool mostra_mensagem = true);
