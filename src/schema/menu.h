#pragma once
// Linhas do menu principal, permissões do supervisor e listas de códigos iniciais.
#include <QString>
#include <QStringList>
#include <vector>

struct LinhaMenu {
    const char* principal;
    int sequencia;
    const char* descricao;
    const char* descricao_sub;
};

// As 29 linhas de tb_menu, na ordem em que a reconstrução as grava.
const std::vector<LinhaMenu>& linhas_menu();
// Permissões do supervisor além das linhas do menu (itens da tabela de telas).
const QStringList& permissoes_extra_supervisor();
// Apaga e regrava tb_menu e as permissões de "kelvadm" (uma por linha do menu).
void reconstroi_menu();
// Garante ao supervisor as permissões extras que faltarem.
void completa_permissoes_supervisor();
// Grava a lista de códigos n (1 a 6): cabeçalho seq 0 e entradas seq 1, 2, ...
// Com substitui, apaga a lista antes; sem, grava só as linhas que faltam.
void grava_lista_codigos(int lista, bool substitui);
