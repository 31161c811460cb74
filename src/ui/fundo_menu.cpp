#include "ui/fundo_menu.h"

#include <QImageReader>

namespace {
std::function<void(const QString&)>& troca_instalada() {
    static std::function<void(const QString&)> f;
    return f;
}
} // namespace

bool define_fundo_menu(const QString& caminho) {
    if (caminho.trimmed().isEmpty()) return false;
    QImageReader leitor(caminho);
    if (!leitor.canRead()) return false;
    if (troca_instalada()) troca_instalada()(caminho);
    return true;
}

void instala_fundo_menu(std::function<void(const QString&)> troca) {
    troca_instalada() = std::move(troca);
}

namespace {
std::function<void(bool)>& aplica_instalada() {
    static std::function<void(bool)> f;
    return f;
}
} // namespace

void aplica_configuracoes_menu(bool sem_fundo) {
    if (aplica_instalada()) aplica_instalada()(sem_fundo);
}

void instala_aplica_menu(std::function<void(bool)> aplica) {
    aplica_instalada() = std::move(aplica);
}
