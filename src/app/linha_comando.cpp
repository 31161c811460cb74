#include "app/linha_comando.h"

#include "app/comandos.h"
#include "base/terminal.h"

#include <QTextStream>
#include <cstdio>

using terminal::saida;

namespace {
int argumento_demais(const QString& a) {
    QTextStream(stderr) << "Argumento desconhecido: " << a << "\n\n" << f_texto_ajuda();
    return 2;
}
} // namespace

bool f_comando_grafico(const QStringList& argumentos) {
    for (const auto& c : comandos_registrados())
        if (c.opcao == argumentos.value(1)) return c.grafico;
    return false;
}

const QList<ComandoLinha>& comandos_linha() {
    static QList<ComandoLinha> lista;
    static const QList<ComandoLinha> base = [] {
        QList<ComandoLinha> l;
        l << ComandoLinha{QStringLiteral("--versao"), QStringLiteral("--versao"),
                          QStringLiteral("mostra a versão do programa"), [](const QStringList& a) {
                              if (!a.isEmpty()) return argumento_demais(a[0]);
                              saida() << "QUANTARA - Gestão Financeira " << QUANTARA_VERSAO << Qt::endl;
                              return 0;
                          }};
        l << ComandoLinha{QStringLiteral("--ajuda"), QStringLiteral("--ajuda"),
                          QStringLiteral("mostra esta lista de opções"), [](const QStringList& a) {
                              if (!a.isEmpty()) return argumento_demais(a[0]);
                              saida() << f_texto_ajuda() << Qt::flush;
                              return 0;
                          }};
        l << comandos_do_sistema();
        return l;
    }();
    lista = base + comandos_registrados();
    return lista;
}

bool f_e_comando_linha(const QStringList& argumentos) {
    return argumentos.size() > 1 && argumentos[1].startsWith(QLatin1String("-"));
}

QString f_texto_ajuda() {
    QString t = QStringLiteral("Uso: quantara [opção]\n\nSem opção, abre o programa.\n\nOpções:\n");
    // Sintaxes longas levam a descrição para a linha de baixo.
    const int largura = 24;
    for (const auto& c : comandos_linha()) {
        if (c.sintaxe.size() < largura)
            t += "  " + c.sintaxe.leftJustified(largura) + c.descricao + "\n";
        else
            t += "  " + c.sintaxe + "\n" + QString(largura + 2, ' ') + c.descricao + "\n";
    }
    t += QStringLiteral("\nA pasta do programa é a do executável, ou a indicada em QUANTARA_PASTA.\n");
    return t;
}

int executa_linha_comando(const QStringList& argumentos) {
    const QString opcao = argumentos.value(1);
    for (const auto& c : comandos_linha())
        if (c.opcao == opcao) return c.executa(argumentos.mid(2));
    QTextStream(stderr) << "Opção desconhecida: " << opcao << "\n\n" << f_texto_ajuda();
    return 2;
}

int f_recusa_janela(const QStringList& argumentos) {
    if (argumentos.size() > 1) return argumento_demais(argumentos[1]);
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        QTextStream(stderr) << QString::fromUtf8(SEM_TELA_GRAFICA) << "\n";
        return 1;
    }
    return -1;
}
