// Base de comparação da partida: uma janela Qt vazia que sai ao ser pintada.
#include "app/sai_ao_mostrar.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget janela;
    janela.setWindowTitle(QStringLiteral("Quantara"));
    janela.resize(800, 600);
    janela.show();
    partida::sai_ao_mostrar_se_pedido();
    return app.exec();
}
