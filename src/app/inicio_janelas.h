#pragma once
// Início do programa com janelas: a rotina de início, a janela de acesso e, depois do login, a
// janela principal.
class QWidget;

// Roda o início e mostra a primeira janela (a de acesso, ou a principal no modo de manutenção);
// nullptr quando o programa deve terminar.
QWidget* Main();
