#include "ui/ajuda.h"
#include "ui/navegador.h"

#include "base/globais.h"
#include "base/lancador.h"
#include "base/dialogo.h"
#include "base/pasta_ajuda.h"
#include "ui/kit_tela.h"

#include <QFileInfo>
#include <QKeyEvent>
#include <QProcess>
#include <QPushButton>

bool abre_no_navegador(const QString& caminho) {
    const QString navegador = g_navegador.trimmed();
    // Um caminho de programa com espaços vale inteiro; senão é uma linha de comando. Uma pasta
    // (o navegador antes de ler a empresa) vale como nenhum: o programa padrão do sistema.
    const QFileInfo info(navegador);
    QStringList partes;
    if (info.isFile())
        partes << navegador;
    else if (!info.isDir())
        partes = QProcess::splitCommand(navegador);
    if (partes.isEmpty()) return lancador().abre_documento(caminho);
    const QString programa = partes.takeFirst();
    return lancador().inicia(programa, partes << caminho) != 0;
}

void abre_ajuda(const QString& pagina) {
    dialogo().cursor_espera(true);
    // A pasta escolhida vale quando tem a página (ou as páginas); senão, a instalada.
    QString pasta = sessao().pasta_ajuda.trimmed();
    if (!pasta.isEmpty() && !pasta.endsWith(QLatin1Char('/')) && !pasta.endsWith(QLatin1Char('\\')))
        pasta += QLatin1Char('/');
    if (pasta.isEmpty() || !QFileInfo::exists(pasta + pagina)) pasta = f_pasta_ajuda();
    QString caminho = pasta + pagina;
    if (!QFileInfo::exists(caminho)) caminho = pasta + QString::fromLatin1(PAGINA_AJUDA_GERAL);
    const bool aberta = abre_no_navegador(caminho);
    dialogo().cursor_espera(false);
    if (!aberta)
        msg_caixa(QStringLiteral("Não foi possível abrir o navegador para mostrar a ajuda.\n"
                                 "Abra esta página num navegador:\n") +
                      caminho,
                  QStringLiteral("Ajuda"), Icone::Exclamacao);
}

void abre_arquivo_gravado(const QString& caminho) {
    if (lancador().abre_documento(caminho)) return;
    msg_caixa(QStringLiteral("O arquivo foi gravado, mas não há nesta máquina um programa que o abra.\n"
                             "Arquivo: ") +
                  caminho,
              QStringLiteral("Quantara"), Icone::Exclamacao);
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
