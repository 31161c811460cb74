#include "ui/telas.h"

#include "base/globais.h"
#include "ui/ajuda.h"

#include <QEvent>
#include <QHash>
#include <QKeyEvent>
#include <QWidget>

namespace {
QHash<QString, FabricaTela>& registro() {
    static QHash<QString, FabricaTela> r;
    return r;
}
// F1 das telas de ajuda pela zona do mouse: abre a página da tela.
class FiltroAjuda : public QObject {
  public:
    FiltroAjuda(QObject* pai, QString pagina) : QObject(pai), pagina_(std::move(pagina)) {}
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (evento->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(evento)->key() == Qt::Key_F1) {
            abre_ajuda(pagina_);
            return true;
        }
        return QObject::eventFilter(objeto, evento);
    }

  private:
    QString pagina_;
};
} // namespace

void registra_tela(const QString& nome, FabricaTela fabrica) {
    registro().insert(nome, std::move(fabrica));
}

QWidget* f_cria_tela(const QString& nome) {
    const auto it = registro().constFind(nome);
    if (it == registro().constEnd()) return nullptr;
    QWidget* tela = (*it)();
    const QString pagina = f_pagina_ajuda_tela(nome, g_opcao_menu);
    if (tela && !pagina.isEmpty()) tela->installEventFilter(new FiltroAjuda(tela, pagina));
    return tela;
}

bool f_tela_registrada(const QString& nome) {
    return registro().contains(nome);
}

QStringList telas_registradas() {
    return registro().keys();
}
