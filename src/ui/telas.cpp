/*
 * Keeps a table from names to factories so the menu can open a screen by name. The hash is a
 * function-local static, built on first use, so it can be filled before main runs. f_cria_tela
 * calls the factory stored for the name.
 */
#include "ui/telas.h"

#include <QHash>
#include <QWidget>

namespace {
QHash<QString, FabricaTela>& registro() {
    static QHash<QString, FabricaTela> r;
    return r;
}
} // namespace

void registra_tela(const QString& nome, FabricaTela fabrica) {
    // insert replaces any factory already stored under the same name, so the last registration
    // wins.
    registro().insert(nome, std::move(fabrica));
}

QWidget* f_cria_tela(const QString& nome) {
    const auto it = registro().constFind(nome);
    if (it == registro().constEnd()) return nullptr;
    return (*it)();
}

bool f_tela_registrada(const QString& nome) {
    return registro().contains(nome);
}

QStringList telas_registradas() {
    return registro().keys();
}
