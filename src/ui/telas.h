#pragma once
// Registro das telas por nome: o menu abre uma tela pelo nome sem conhecer sua classe.
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

using FabricaTela = std::function<QWidget*()>;

void registra_tela(const QString& nome, FabricaTela fabrica);
// Cria a tela registrada com esse nome; nullptr quando não há.
QWidget* f_cria_tela(const QString& nome);
bool f_tela_registrada(const QString& nome);
QStringList telas_registradas();
