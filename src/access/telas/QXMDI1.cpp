/*
 * Builds the main window: a QMdiArea as central widget, a two-label status bar, and either the
 * menu screen laid under the subwindows or, when g_opcao_menu is "compactar-abrir", a maintenance
 * mode with a pale yellow background and no menu. In maintenance mode the first showEvent queues
 * abre_manutencao. When that screen signals sistema_iniciado with JanelaAcesso, inicio_refeito
 * leaves maintenance mode, builds the menu and shows the login. calcula_area_util keeps the
 * globals g_area_altura and g_area_largura, in twips, in step with the window size before each
 * access or login step. closeEvent asks for confirmation, may offer a copy, sets g_encerrando and
 * closes the connection.
 */
#include "access/telas/QXMDI1.h"

#include "access/telas/QXFrmMenu.h"
#include "access/telas/figuras_menu.h"
#include "base/oferta_copia.h"
#include "base/globais.h"
#include "schema/inicio.h"
#include "db/conexao.h"
#include "schema/telas/QXFManuMenu.h"
#include "base/dialogo.h"
#include "ui/atalhos.h"
#include "ui/tela_base.h"
#include "ui/telas.h"
#include "ui/twips.h"
#include "ui/kit_tela.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>

QXMDI1::QXMDI1(QWidget* pai) : QMainWindow(pai) {
    setObjectName(QStringLiteral("QXMDI1"));
    instala_atalhos_telas(); // Esc e Ctrl+S em todas as telas
    setWindowTitle(QStringLiteral("QUANTARA - Gestão Financeira - www.quantara.com.br"));
    area_ = new QMdiArea(this);
    area_->setObjectName(QStringLiteral("mdi"));
    area_->setOption(QMdiArea::DontMaximizeSubWindowOnActivation);
    setCentralWidget(area_);
    painel1_ = rotulo(this, QStringLiteral("painel1"));
    painel2_ = rotulo(this, QStringLiteral("painel2"));
    statusBar()->addWidget(painel1_, 3);
    statusBar()->addPermanentWidget(painel2_, 2);
    // Janela do tamanho da tela.
    if (const QScreen* s = QGuiApplication::primaryScreen()) resize(s->availableGeometry().size());

    // Only the global menu option picks maintenance mode. It decides whether menu_ is built here
    // or later in inicio_refeito.
    manutencao_ = g_opcao_menu == QLatin1String("compactar-abrir");
    if (manutencao_) {
        area_->setBackground(QColor(0xFF, 0xFF, 0xC0));
        // Sem tela menu: o mouse sobre a janela vazia a fecha.
        area_->viewport()->setMouseTracking(true);
    } else {
        cria_menu();
    }
    // The viewport filter keeps the menu sized to the viewport. In maintenance mode it also closes
    // the window on mouse move once no subwindow is left.
    area_->viewport()->installEventFilter(this);
    // Run now so the globals hold values before the first show; showEvent and resizeEvent run it
    // again.
    calcula_area_util();
}

void QXMDI1::cria_menu() {
    // A tela menu fica no fundo da área, sob as telas.
    menu_ = new QXFrmMenu(area_, area_->viewport());
    // The menu is a plain child of the viewport, not a subwindow, so eventFilter must resize it on
    // every viewport Resize.
    menu_->setGeometry(area_->viewport()->rect());
    menu_->lower();
    menu_->show();
    // Every screen the menu opens passes through acompanha_manutencao, so a maintenance screen
    // opened from the menu also reaches inicio_refeito.
    connect(menu_, &QXFrmMenu::tela_aberta, this, &QXMDI1::acompanha_manutencao);
}

void QXMDI1::acompanha_manutencao(QWidget* tela) {
    // qobject_cast yields null for any other screen, which is then ignored.
    if (auto* manutencao = qobject_cast<QXFManuMenu*>(tela))
        connect(manutencao, &QXFManuMenu::sistema_iniciado, this, &QXMDI1::inicio_refeito);
}

void QXMDI1::inicio_refeito(int resultado) {
    // The signal carries an int, cast back here. Only Encerrar and JanelaAcesso act; any other
    // result leaves the window unchanged.
    const auto r = static_cast<ResultadoInicio>(resultado);
    if (r == ResultadoInicio::Encerrar) {
        close();
        return;
    }
    if (r != ResultadoInicio::JanelaAcesso) return;
    // Leaving maintenance turns mouse tracking off, so moving over the empty area no longer closes
    // the window. The menu is built only this once.
    if (manutencao_) {
        manutencao_ = false;
        area_->viewport()->setMouseTracking(false);
        cria_menu();
    }
    mostra_acesso();
}

const ListaImagens& QXMDI1::imagens() {
    return lista_imagens();
}

void QXMDI1::texto_status(int painel, const QString& texto) {
    (painel == 2 ? painel2_ : painel1_)->setText(texto);
}

// Any panel number other than 2 means the first panel; for example, 0 or 3 read painel1_.
QString QXMDI1::texto_painel(int painel) const {
    return (painel == 2 ? painel2_ : painel1_)->text();
}

void QXMDI1::mostra_acesso() {
    calcula_area_util();
    if (menu_) menu_->mostra_acesso();
}

void QXMDI1::entra(const QString& grupo_acesso) {
    calcula_area_util();
    if (menu_) menu_->login_aceito(grupo_acesso);
}

void QXMDI1::calcula_area_util() {
    // Uses the window size, not the viewport. A height converting to 9000 twips gives
    // g_area_altura 8190.
    g_area_altura = f_px_twips(height()) - 810;
    g_area_largura = f_px_twips(width()) - 180;
}

void QXMDI1::abre_manutencao() {
    QWidget* tela = f_cria_tela(QStringLiteral("QXFManuMenu"));
    // A null screen means it could not be built: a message box is shown and nothing opens.
    if (!tela) {
        msg_caixa(QStringLiteral(
            "A base de dados não pôde ser aberta e a tela de manutenção não está disponível."));
        return;
    }
    // Hooked before display so its sistema_iniciado reaches inicio_refeito.
    acompanha_manutencao(tela);
    QMdiSubWindow* sub = area_->addSubWindow(tela);
    // Deleting on close lets subWindowList become empty, which the mouse-move rule in eventFilter
    // waits for.
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->adjustSize();
    // Centred in the usable area, in twips. With g_area_altura 8190 and a subwindow 3000 twips
    // high, top is 2595. Top is clamped at 0; left is not.
    const int topo = qMax(0, (g_area_altura - f_px_twips(sub->height())) / 2);
    const int esquerda = (g_area_largura - f_px_twips(sub->width())) / 2;
    sub->move(f_twips_px(esquerda), f_twips_px(topo));
    sub->show();
}

bool QXMDI1::eventFilter(QObject* o, QEvent* e) {
    if (o == area_->viewport()) {
        if (e->type() == QEvent::Resize && menu_) menu_->setGeometry(area_->viewport()->rect());
        // Closes only in maintenance mode, after the first show, with every subwindow gone. The
        // close still passes through closeEvent's confirmation.
        if (e->type() == QEvent::MouseMove && manutencao_ && carregada_ && area_->subWindowList().isEmpty())
            close();
    }
    // Nothing is consumed here; every event goes on to the base filter.
    return QMainWindow::eventFilter(o, e);
}

void QXMDI1::resizeEvent(QResizeEvent* e) {
    QMainWindow::resizeEvent(e);
    calcula_area_util();
}

void QXMDI1::showEvent(QShowEvent* e) {
    QMainWindow::showEvent(e);
    // Later shows, such as a restore after minimizing, return here without repeating the setup.
    if (carregada_) return;
    carregada_ = true;
    calcula_area_util();
    // A zero timer defers opening until the event loop runs after the window is shown.
    if (manutencao_) QTimer::singleShot(0, this, &QXMDI1::abre_manutencao);
}

void QXMDI1::closeEvent(QCloseEvent* e) {
    // A refusal keeps the window open, including closes started by eventFilter or inicio_refeito.
    if (!f_confirma_saida_programa()) {
        e->ignore();
        return;
    }
    // Needs a menu with a logged-in user, so this never runs in maintenance mode before login.
    if (menu_ && menu_->logado()) oferece_copia_ao_sair();
    g_encerrando = QStringLiteral("sim");
    // The connection is closed only while the session flag reads "sim".
    if (sessao().conectado == QLatin1String("sim")) fecha_conexao();
    e->accept();
}
