#pragma once
// Barra de menus comum (com teclado e atalhos Alt) feita das mesmas tabelas e direitos da
// tela menu: as figuras continuam; a barra alcança toda tela com janelas abertas.
#include "access/menu_modelo.h"

#include <QStringList>
#include <functional>

class QMenuBar;
class QMdiArea;

// Põe "&" antes da primeira letra ainda não usada (os "&" do texto viram "&&").
QString f_legenda_mnemonica(const QString& legenda, QString& usadas);

// Monta na barra um menu por figura (menos "em execução", que vira "Janelas" com as telas
// abertas), só com as entradas concedidas; a escolha chama abre. legendas: as das figuras.
void monta_barra_menu(QMenuBar* barra, const TabelasMenu& menu, const QStringList& legendas, QMdiArea* area,
                      const std::function<void(const EscolhaMenu&)>& abre, const std::function<void()>& sair);
