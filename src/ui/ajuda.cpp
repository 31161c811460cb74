#include "ui/ajuda.h"

#include "base/globais.h"
#include "base/lancador.h"
#include "base/dialogo.h"
#include "ui/kit_tela.h"

#include <QFileInfo>
#include <QKeyEvent>
#include <QProcess>
#include <QPushButton>

void abre_ajuda(const QString& pagina) {
    dialogo().cursor_espera(true);
    QString caminho = g_pasta_ajuda + pagina;
    if (!QFileInfo::exists(caminho)) caminho = g_pasta_ajuda + QString::fromLatin1(PAGINA_AJUDA_GERAL);
    const QString navegador = g_navegador.trimmed();
    // Um caminho de programa com espaços vale inteiro; senão é uma linha de comando.
    QStringList partes =
        QFileInfo(navegador).isFile() ? QStringList{navegador} : QProcess::splitCommand(navegador);
    if (partes.isEmpty()) {
        lancador().abre_documento(caminho);
    } else {
        const QString programa = partes.takeFirst();
        lancador().inicia(programa, partes << caminho);
    }
    dialogo().cursor_espera(false);
}

namespace {
// Filtro das teclas que chegam à tela (as que os controles não usam sobem até ela).
class FiltroAjuda : public QObject {
  public:
    FiltroAjuda(QObject* pai, QString pagina) : QObject(pai), pagina(std::move(pagina)) {
        setObjectName(QStringLiteral("filtro_ajuda"));
    }
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (evento->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(evento)->key() == Qt::Key_F1) {
            abre_ajuda(pagina);
            return true;
        }
        return QObject::eventFilter(objeto, evento);
    }
    QString pagina;
};
} // namespace

void liga_ajuda(QWidget* tela, const QString& pagina, QPushButton* botao) {
    auto* filtro = tela->findChild<FiltroAjuda*>(QStringLiteral("filtro_ajuda"), Qt::FindDirectChildrenOnly);
    if (filtro) {
        filtro->pagina = pagina;
    } else {
        filtro = new FiltroAjuda(tela, pagina);
        tela->installEventFilter(filtro);
    }
    if (botao)
        QObject::connect(botao, &QPushButton::clicked, filtro, [filtro] { abre_ajuda(filtro->pagina); });
}

QPushButton* botao_ajuda(QWidget* tela, const QString& pagina) {
    auto* b = botao(tela, QStringLiteral("cmd_ajuda"), QStringLiteral("?"));
    b->setFixedWidth(28);
    b->setFocusPolicy(Qt::NoFocus);
    liga_ajuda(tela, pagina, b);
    return b;
}
