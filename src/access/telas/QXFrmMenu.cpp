// Tela menu: ligações, login, colunas do menu, abertura das telas; a montagem fica em
// QXFrmMenu_tela.cpp.
#include "access/telas/QXFrmMenu.h"

#include "access/telas/QXFrmMenu_medidas.h"
#include "access/telas/QuadroAcesso.h"
#include "access/telas/QXMDI1.h"
#include "access/telas/barra_menu.h"

#include "access/telas/calendario_tela.h"
#include "access/telas/figuras_menu.h"
#include "access/login_dados.h"
#include "access/pendencias.h"
#include "base/oferta_copia.h"
#include "base/encerramento.h"
#include "base/globais.h"
#include "base/relogio.h"
#include "db/conexao.h"
#include "base/rotinas_texto.h"
#include "ui/ajuda.h"
#include "base/andamento.h"
#include "base/barra_impressao.h"
#include "base/dialogo.h"
#include "ui/avisos.h"
#include "ui/dica_grid.h"
#include "ui/fundo_menu.h"
#include "base/oferta_retorno.h"
#include "ui/tela_base.h"
#include "ui/telas.h"

#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

using namespace medida_menu;

namespace {
// Largura da coluna em twips: a da tabela, ou mais quando a legenda não cabe na fonte da tela.
int f_largura_que_cabe(const QWidget* botao, const QStringList& legendas, int largura) {
    int maior = 0;
    for (const QString& l : legendas)
        maior = qMax(maior, botao->fontMetrics().horizontalAdvance(l) + 14);
    // The widest legend is converted back to twips. The result is never narrower than the table
    // width: a 1800-twip column stays 1800 unless some legend needs more.
    return qMax(largura, f_px_twips(maior));
}
} // namespace

// menu_ starts from the initial tables before any login. The order matters: liga needs the widgets
// that monta creates, and carrega uses both.
QXFrmMenu::QXFrmMenu(QMdiArea* area, QWidget* pai) : QWidget(pai), area_(area), menu_(f_menu_inicial()) {
    monta();
    liga();
    carrega();
}

void QXFrmMenu::liga() {
    // The access frame reports OK, exit, and focus on the code field. The last one repositions the
    // bottom widgets.
    connect(frm_fundo_acesso_, &QuadroAcesso::entrar, this, &QXFrmMenu::entrar);
    connect(frm_fundo_acesso_, &QuadroAcesso::sair, this, &QXFrmMenu::fecha);
    connect(frm_fundo_acesso_, &QuadroAcesso::codigo_com_foco, this, &QXFrmMenu::posiciona_rodape);

    // Figuras e colunas: o mouse em cima mostra (filtro de eventos), o clique escolhe.
    for (int g = 0; g < FIGURAS_MENU; ++g) {
        // Hovering is caught by eventFilter and opens the column. The click handler opens the same
        // column without a hover.
        figuras_[g]->installEventFilter(this);
        connect(figuras_[g], &QToolButton::clicked, this, [this, g] { mostra_coluna(g); });
    }
    picturesair_->installEventFilter(this);
    connect(picturesair_, &QToolButton::clicked, this, &QXFrmMenu::mostra_sair);
    connect(cmd_sair_, &QPushButton::clicked, this, &QXFrmMenu::fecha);
    for (int i = 0; i < ENTRADAS_MENU; ++i) {
        b_[i]->installEventFilter(this);
        // The lambda captures the button's slot index i, not the menu entry. eventFilter matches
        // the same widgets for highlighting.
        connect(b_[i], &QPushButton::clicked, this, [this, i] { escolhe_primeira(i); });
    }
    // Loops over all 15 second-column buttons that s_ holds.
    for (int j = 0; j < static_cast<int>(s_.size()); ++j) {
        s_[j]->installEventFilter(this);
        connect(s_[j], &QPushButton::clicked, this, [this, j] { escolhe_segunda(j); });
    }

    // Empresa ou feriado gravados noutra tela: a barra de status e o calendário acompanham.
    connect(&avisos(), &Avisos::feriados_alterados, calendario_, [this] {
        // The calendar is redrawn for today only while it is visible. A hidden calendar is redrawn
        // when it is shown.
        if (!calendario_->isHidden()) calendario_->mostra(f_hoje());
    });
    connect(&avisos(), &Avisos::empresa_alterada, this, [](int codigo) {
        // A change to any other company than the session's one leaves the status bar alone.
        if (codigo != sessao().empresa.toInt()) return;
        const EmpresaLogin empresa = f_le_empresa_login(sessao().empresa);
        // If the company no longer reads back, panel 2 keeps its previous text.
        if (empresa.existe)
            dialogo().texto_status(2, QStringLiteral("Empresa: ") + sessao().empresa + QStringLiteral(" - ") +
                                          empresa.nome);
    });
    // Mouse presses on a QListWidget arrive at its viewport, so the filter goes there. Each press
    // cycles the height of the occurrences list.
    lis_ocorrencias_->viewport()->installEventFilter(this);
    // Each X button hides its list and then itself. They reappear only when preenche_pendencias
    // finds lines again.
    auto esconde = [this](QPushButton* x, QListWidget* l) {
        connect(x, &QPushButton::clicked, this, [x, l] {
            l->hide();
            x->hide();
        });
    };
    esconde(x_sem_boleto_, lis_sem_boleto_);
    esconde(x_ocorrencias_, lis_ocorrencias_);
    esconde(x_solicitacoes_, lis_solicitacoes_);

    // Portas do programa que a tela menu atende: dica da grade, andamento, impressão, fundo, menu.
    instala_dica_grid([this](bool visivel, const QString& texto) {
        // Handler for the grid hint. The label is resized to the new text and raised above the
        // other widgets when shown.
        lab_click_grid_->setText(texto);
        lab_click_grid_->adjustSize();
        lab_click_grid_->setVisible(visivel);
        if (visivel) lab_click_grid_->raise();
    });
    instala_andamento({[this](int total, const QString& texto) {
                           // Start of a progress run: the total is stored for the step handler,
                           // and the bar restarts at zero width. repaint is used instead of update
                           // so the frame is drawn at once, even while the caller keeps the event
                           // loop busy.
                           total_andamento_ = total;
                           lab_andamento_->setText(texto);
                           barra_andamento_->setFixedWidth(0);
                           fra_andamento_->show();
                           fra_andamento_->raise();
                           fra_andamento_->repaint();
                       },
                       [this](int n) {
                           const int largura = fra_andamento_->width();
                           // Proportional width, capped 50 twips short of the frame. For example,
                           // with a 400 px frame, total 10 and n 5 the width is 200. At n 10 it
                           // stops at 400 minus px(50). qMax(1, ...) avoids dividing by zero when
                           // the total is 0.
                           const int w = qMin(largura * n / qMax(1, total_andamento_), largura - px(50));
                           barra_andamento_->setFixedWidth(qMax(0, w));
                           fra_andamento_->repaint();
                       },
                       [this] {
                           // The finish handler draws the bar full once, hides the frame, and
                           // resets the width so the next run starts empty.
                           barra_andamento_->setFixedWidth(fra_andamento_->width());
                           fra_andamento_->repaint();
                           fra_andamento_->hide();
                           barra_andamento_->setFixedWidth(0);
                       }});
    instala_barra_impressao({[this](int maximo) {
                                 // The print progress bar ranges from 0 to the given maximum and
                                 // starts at 0 each time the frame is shown.
                                 prg_impressao_->setRange(0, maximo);
                                 prg_impressao_->setValue(0);
                                 fra_impressao_->show();
                                 fra_impressao_->raise();
                             },
                             [this](int n) { prg_impressao_->setValue(n); },
                             [this] {
                                 // The bar is jumped to its maximum before the frame is hidden,
                                 // whatever the last step reported.
                                 prg_impressao_->setValue(prg_impressao_->maximum());
                                 fra_impressao_->hide();
                             }});
    instala_fundo_menu([this](const QString& caminho) {
        const QPixmap p(caminho);
        // A path that does not load leaves the current background in place.
        if (p.isNull()) return;
        fundo_ = p;
        update();
    });
    instala_aplica_menu([this](bool sem_fundo) {
        // When sem_fundo is set the background image is dropped. Otherwise the one already set is
        // kept.
        if (sem_fundo) {
            fundo_ = QPixmap();
            update();
        }
        aplica_cor();
        // The calendar shows only after a login and when f_mostra_calendario allows it for that
        // user.
        if (!sessao().usuario.isEmpty() && f_mostra_calendario(sessao().usuario)) {
            calendario_->mostra(f_hoje());
            calendario_->show();
        } else {
            calendario_->hide();
        }
        posiciona_rodape();
    });
}

// Replaces every port installed in liga with an empty handler, so no handler that captures this
// stays installed once the screen is gone.
QXFrmMenu::~QXFrmMenu() {
    instala_aplica_menu({});
    instala_dica_grid({});
    instala_andamento({});
    instala_barra_impressao({});
    instala_fundo_menu({});
}

void QXFrmMenu::carrega() {
    esconde_colunas();
    // A connection is opened only before any login and while not yet connected.
    if (sessao().usuario.isEmpty() && sessao().conectado != QLatin1String("sim")) abre_conexao();
    aplica_cor();
    if (sessao().conectado == QLatin1String("sim"))
        preenche_pendencias();
    else {
        // Without a connection there is nothing to list, so both pending lists and their X buttons
        // are hidden.
        for (QWidget* w : std::initializer_list<QWidget*>{lis_sem_boleto_, x_sem_boleto_, lis_ocorrencias_,
                                                          x_ocorrencias_})
            w->hide();
    }
}

void QXFrmMenu::aplica_cor() {
    // cor_ is left unchanged when g_cor_fundo cannot be parsed. If cor_ is still invalid (no color
    // ever parsed), the palette is not touched at all.
    unsigned rgb = 0;
    // Cor que não se entende é ignorada: fica a anterior (ou a do sistema).
    if (f_cor_rgb(g_cor_fundo, rgb)) cor_ = QColor::fromRgb(rgb);
    if (!cor_.isValid()) return;
    QPalette pal = palette();
    pal.setColor(QPalette::Window, cor_);
    setPalette(pal);
    // The figure legends fill their own background, so each needs the same Window color or it
    // would show the old one.
    for (QLabel* l : labpic_) {
        QPalette p = l->palette();
        p.setColor(QPalette::Window, cor_);
        l->setPalette(p);
    }
}

void QXFrmMenu::preenche_pendencias() {
    // This is taken before the lists are refilled, to tell whether the occurrences list goes from
    // empty to filled.
    const bool sem_ocorrencias = lis_ocorrencias_->count() == 0;
    auto preenche = [](QListWidget* l, QPushButton* x, const QStringList& titulos,
                       const QStringList& linhas) {
        l->clear();
        // Titles are added only when there are data lines. An empty result hides the list and its
        // X button.
        const bool vazio = linhas.isEmpty();
        if (!vazio) {
            l->addItems(titulos);
            l->addItems(linhas);
        }
        l->setVisible(!vazio);
        x->setVisible(!vazio);
    };
    preenche(lis_sem_boleto_, x_sem_boleto_, f_titulos_sem_boleto(), f_linhas_sem_boleto());
    preenche(lis_ocorrencias_, x_ocorrencias_, f_titulos_ocorrencias(), f_linhas_ocorrencias());
    // A lista que aparece abre na altura que mostra as linhas, não só a primeira do título.
    if (sem_ocorrencias && lis_ocorrencias_->count() > 0) passo_ocorrencias_ = 1;
    posiciona_rodape();
}

void QXFrmMenu::ciclo_ocorrencias() {
    passo_ocorrencias_ = (passo_ocorrencias_ + 1) % 4;
    posiciona_rodape();
}

// A barra de menus da janela principal, com os mesmos direitos das figuras.
void QXFrmMenu::monta_barra() {
    // The bar exists only when this screen sits inside a QMainWindow. Otherwise nothing is built.
    auto* janela = qobject_cast<QMainWindow*>(window());
    if (!janela) return;
    QStringList legendas;
    // Only the first FIGURAS_MENU legends are used, so the trailing "Sair" legend is left out.
    for (int g = 0; g < FIGURAS_MENU; ++g)
        legendas << QString::fromUtf8(LEGENDAS[g]);
    // A chosen entry runs through executa. For the exit item, when no screen has changes, a Yes/No
    // box must be answered Yes before fecha runs; with changed screens fecha is called directly.
    monta_barra_menu(
        janela->menuBar(), menu_, legendas, area_, [this](const EscolhaMenu& e) { executa(e); },
        [this] {
            // Pela barra (Alt+S) o programa nunca termina sem uma pergunta.
            if (telas_alteradas().isEmpty() &&
                dialogo().caixa(f_titulo_caixa(), QStringLiteral("Deseja sair do QUANTARA?"), Icone::Pergunta,
                                Botoes::SimNao) != Resposta::Sim)
                return;
            fecha();
        });
}

void QXFrmMenu::executa(const EscolhaMenu& e) {
    // Only the Ajuda and Tela actions do anything. Any other action is ignored.
    if (e.acao == EscolhaMenu::Acao::Ajuda) {
        // A coluna do menu sai antes: as caixas que a ajuda mostrar não ficam sob ela.
        esconde_colunas();
        abre_ajuda(e.pagina);
    } else if (e.acao == EscolhaMenu::Acao::Tela) {
        abre_tela(e.tela, e.argumento, e.legenda);
    }
}

void QXFrmMenu::mostra_acesso() {
    // Antes do login a barra fica vazia.
    if (auto* janela = qobject_cast<QMainWindow*>(window()); janela && janela->menuWidget())
        janela->menuBar()->clear();
    // Centering is done in twips: the area size is in twips, the frame's pixel size is converted
    // to twips, half the difference is taken, and the result goes back to pixels.
    frm_fundo_acesso_->move(px((g_area_largura - f_px_twips(frm_fundo_acesso_->width())) / 2),
                            px((g_area_altura - f_px_twips(frm_fundo_acesso_->height())) / 2));
    frm_fundo_acesso_->show();
    frm_fundo_acesso_->raise();
    frm_fundo_acesso_->foca_codigo();
    lab_click_grid_->adjustSize();
    // The hint label is centered horizontally, with its bottom 700 twips above the bottom of the
    // area.
    lab_click_grid_->move((width() - lab_click_grid_->width()) / 2,
                          px(g_area_altura - (f_px_twips(lab_click_grid_->height()) + 700)));
    if (lab_log_->isVisibleTo(this)) lab_log_->move((width() - lab_log_->width()) / 2, lab_log_->y());
}

void QXFrmMenu::entrar() {
    // Encerra closes the program, Aceita completes the login, and Fica leaves the access frame
    // open for another try.
    switch (frm_fundo_acesso_->confere()) {
    case EntradaAcesso::Encerra:
        fecha();
        break;
    case EntradaAcesso::Aceita:
        login_aceito(frm_fundo_acesso_->grupo_acesso());
        break;
    case EntradaAcesso::Fica:
        break;
    }
}

int QXFrmMenu::tentativas() const {
    return frm_fundo_acesso_->tentativas();
}

void QXFrmMenu::login_aceito(const QString& grupo_acesso) {
    // fecha reads logado_ to decide whether to offer the backup copy.
    logado_ = true;
    dialogo().texto_status(2, QStringLiteral("Empresa: ") + sessao().empresa);
    // The program folder is the default browser path. It is replaced by the company's own when the
    // company reads back.
    g_navegador = sessao().pasta_programa;
    const EmpresaLogin empresa = f_le_empresa_login(sessao().empresa);
    for (const QString& aviso : f_avisos_empresa(sessao().empresa, empresa))
        msg_info(aviso);
    if (empresa.existe) {
        dialogo().texto_status(2, QStringLiteral("Empresa: ") + sessao().empresa + QStringLiteral(" - ") +
                                      empresa.nome);
        define_fundo_menu(empresa.panofundo);
        g_navegador = empresa.navegador;
    }
    aplica_cor();
    frm_fundo_acesso_->hide();
    frm_fundo_acesso_->limpa_senha();

    grupo_acesso_ = grupo_acesso;
    // The rights are read into a fresh initial table. On an error the message is shown and the
    // login goes on with whatever le_direitos_menu left in menu_.
    menu_ = f_menu_inicial();
    const QString erro = le_direitos_menu(grupo_acesso, menu_);
    if (!erro.isEmpty()) {
        msg_erro_banco(windowTitle(), erro);
    }
    // This forces the next hover over any figure to rebuild its column under the new rights.
    grupo_mostrado_ = -1;
    figuras_[0]->setFocus();
    monta_barra();

    if (f_mostra_calendario(sessao().usuario)) {
        calendario_->mostra(f_hoje());
        calendario_->show();
        posiciona_rodape();
    } else {
        calendario_->hide();
    }
    // Each pending return is opened using its name as both the screen name and the argument.
    oferece_retornos_pendentes([this](const QString& nome) { return abre_tela(nome, nome); });
    posiciona_rodape();
    ativa();
}

void QXFrmMenu::ativa() {
    esconde_dica_grid();
    // This runs only after a login, meaning a user is set and the access frame is hidden.
    if (!sessao().usuario.isEmpty() && frm_fundo_acesso_->isHidden()) {
        TabelasMenu novo = f_menu_inicial();
        // A failed read keeps the current menu. The columns and the bar are rebuilt only when the
        // first or second tables actually changed.
        if (le_direitos_menu(grupo_acesso_, novo).isEmpty() &&
            (novo.primeira != menu_.primeira || novo.segunda != menu_.segunda)) {
            menu_ = novo;
            esconde_colunas();
            monta_barra();
        }
        lab_log_->setVisible(f_existe_log_erros(sessao().empresa));
        lab_log_->move((width() - lab_log_->width()) / 2, lab_log_->y());
    }
    // Status panel 1 is cleared each time the menu becomes active again.
    dialogo().texto_status(1, QString());
}

QList<QMdiSubWindow*> QXFrmMenu::telas_abertas() const {
    QList<QMdiSubWindow*> r;
    if (!area_) return r;
    for (QMdiSubWindow* s : area_->subWindowList(QMdiArea::CreationOrder))
        if (s->windowTitle() != QLatin1String(LEGENDA_CONSULTA)) r << s;
    return r;
}

void QXFrmMenu::mostra_coluna(int grupo) {
    // Out-of-range groups are ignored.
    if (grupo < 0 || grupo >= FIGURAS_MENU) return;
    // Any group hover hides the "Sair" button, even when the column is already shown.
    cmd_sair_->hide();
    // Hovering again over the group already shown does not rebuild its buttons.
    if (grupo == grupo_mostrado_) return;
    grupo_mostrado_ = grupo;
    int largura = f_largura_coluna(grupo);
    ListaMenu lista = menu_.primeira[grupo];
    if (grupo == GRUPO_EM_EXECUCAO) {
        // The running-windows column is rebuilt from the open sub-windows at each showing.
        // QPointer entries become null if a window closes in the meantime.
        janelas_em_execucao_.clear();
        QStringList legendas;
        for (QMdiSubWindow* s : telas_abertas()) {
            janelas_em_execucao_ << s;
            legendas << s->windowTitle();
        }
        lista = em_execucao_ = f_lista_em_execucao(legendas, largura);
    }
    const QVector<int> visiveis = f_entradas_visiveis(lista);
    QStringList legendas;
    for (int i : visiveis)
        legendas << f_legenda_menu(lista[i]);
    largura = f_largura_que_cabe(b_[0], legendas, largura);
    const QRect figura = figuras_[grupo]->geometry();
    // The column starts just under the figure's legend, at figure top + 900 + 255 twips. It is
    // centered on the figure: with a center at 1500 twips and a width of 1800, the left edge is
    // 600.
    const int topo = f_px_twips(figura.y()) + FIGURA + ALTURA_LEGENDA;
    const int esquerda = f_px_twips(figura.center().x()) - largura / 2;
    int k = 0;
    for (int i : visiveis) {
        QPushButton* b = b_[k];
        b->setText(legendas[k]);
        // The index into the full list is stored, not the visible position. mostra_segunda and
        // escolhe_primeira read it back.
        b->setProperty("entrada", i);
        // Each button sits one row of 255 twips below the previous one.
        b->setGeometry(px(esquerda), px(topo + k * ALTURA_BOTAO), px(largura), px(ALTURA_BOTAO));
        b->setStyleSheet(QString::fromLatin1(NORMAL));
        b->show();
        b->raise();
        ++k;
    }
    // Leftover buttons from a longer previous column are hidden, and so is any second column.
    for (; k < ENTRADAS_MENU; ++k)
        b_[k]->hide();
    for (QPushButton* s : s_)
        s->hide();
    botao_segunda_ = -1;
}

void QXFrmMenu::mostra_segunda(int i) {
    // The running-windows group never has a second column.
    if (grupo_mostrado_ < 0 || grupo_mostrado_ == GRUPO_EM_EXECUCAO || i < 0 || i >= ENTRADAS_MENU) return;
    // Nothing is done for a hidden button or for the button whose second column is already open.
    if (b_[i]->isHidden() || i == botao_segunda_) return;
    const QString entrada = menu_.primeira[grupo_mostrado_][b_[i]->property("entrada").toInt()];
    for (QPushButton* s : s_)
        s->hide();
    botao_segunda_ = -1;
    // Field 2 of the entry, read by f_campo, gives the index of the second list. Field 3 gives its
    // width. Without field 2 the second column stays closed.
    const QString lista_texto = f_campo(entrada, 2);
    if (lista_texto.isEmpty()) return;
    const int lista = lista_texto.toInt();
    if (lista < 0 || lista >= GRUPOS_MENU) return;
    botao_segunda_ = i;
    const QVector<int> visiveis = f_entradas_visiveis(menu_.segunda[lista]);
    QStringList legendas;
    for (int e : visiveis)
        legendas << f_legenda_menu(menu_.segunda[lista][e]);
    const int largura = f_largura_que_cabe(s_[0], legendas, f_campo(entrada, 3).toInt());
    const QRect botao = b_[i]->geometry();
    // At most 15 buttons exist for the second column, so legends beyond that are not shown.
    for (int j = 0; j < legendas.size() && j < static_cast<int>(s_.size()); ++j) {
        QPushButton* s = s_[j];
        s->setText(legendas[j]);
        // The second column opens flush against the right edge of button i, with its first row
        // level with it.
        s->setGeometry(botao.x() + botao.width(), botao.y() + px(j * ALTURA_BOTAO), px(largura),
                       px(ALTURA_BOTAO));
        s->setStyleSheet(QString::fromLatin1(NORMAL));
        s->show();
        s->raise();
    }
}

QStringList QXFrmMenu::legendas_primeira() const {
    QStringList l;
    for (QPushButton* b : b_)
        if (!b->isHidden()) l << b->text();
    return l;
}

QStringList QXFrmMenu::legendas_segunda() const {
    QStringList l;
    for (QPushButton* s : s_)
        if (!s->isHidden()) l << s->text();
    return l;
}

void QXFrmMenu::escolhe_primeira(int i) {
    if (i < 0 || i >= ENTRADAS_MENU || b_[i]->isHidden()) return;
    if (grupo_mostrado_ == GRUPO_EM_EXECUCAO) {
        const int e = b_[i]->property("entrada").toInt();
        // Returns early when the stored index is past the list, or when the window was destroyed
        // after the column was built.
        QMdiSubWindow* s = e < janelas_em_execucao_.size() ? janelas_em_execucao_[e].data() : nullptr;
        if (!s || !area_) return;
        s->showNormal();
        area_->setActiveSubWindow(s);
        s->raise();
        esconde_colunas();
        return;
    }
    // Other groups resolve the choice from the button's text through f_escolha_primeira.
    executa(f_escolha_primeira(menu_, b_[i]->text()));
}

void QXFrmMenu::escolhe_segunda(int j) {
    if (j < 0 || j >= static_cast<int>(s_.size()) || s_[j]->isHidden()) return;
    executa(f_escolha_segunda(menu_, s_[j]->text()));
}

void QXFrmMenu::esconde_colunas() {
    for (QPushButton* b : b_) {
        b->hide();
        b->setStyleSheet(QString::fromLatin1(NORMAL));
    }
    for (QPushButton* s : s_) {
        s->hide();
        s->setStyleSheet(QString::fromLatin1(NORMAL));
    }
    cmd_sair_->hide();
    // Both markers go back to -1, so the next hover rebuilds the columns from scratch.
    grupo_mostrado_ = -1;
    botao_segunda_ = -1;
}

void QXFrmMenu::mostra_sair() {
    // mostra_coluna and esconde_colunas hide this button again.
    cmd_sair_->show();
    cmd_sair_->raise();
}

QWidget* QXFrmMenu::abre_tela(const QString& nome, const QString& argumento, const QString& legenda) {
    if (!area_) return nullptr;
    // The argument is published before either branch, so a screen that is reused also sees the new
    // option.
    g_opcao_menu = argumento;
    for (QMdiSubWindow* s : area_->subWindowList())
        if (s->property("tela_menu").toString() == nome) {
            s->showNormal();
            area_->setActiveSubWindow(s);
            s->raise();
            esconde_colunas();
            return s->widget();
        }
    QWidget* tela = f_cria_tela(nome);
    if (!tela) {
        // Tela ainda não construída: janela simples com a legenda do menu.
        tela = monta_tela_indisponivel(nome, legenda);
    }
    QMdiSubWindow* sub = area_->addSubWindow(tela);
    // Closing the sub-window deletes it, which fires the destroyed connection below.
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setProperty("tela_menu", nome);
    sub->adjustSize();
    // The top is clamped at 0 so a tall screen keeps its title bar visible. The left edge is not
    // clamped.
    const int topo = qMax(0, (g_area_altura - f_px_twips(sub->height())) / 2);
    const int esquerda = (g_area_largura - f_px_twips(sub->width())) / 2;
    sub->move(px(esquerda), px(topo));
    // Fechada uma tela, as pendências refletem o que ela gravou e o texto dela sai da barra de
    // status; fechada a última tela ativa, a tela menu volta a ser a ativa.
    connect(sub, &QObject::destroyed, this, [this] {
        // The handler is deferred to the event loop, so the active-window check runs after the
        // closing window has gone.
        QTimer::singleShot(0, this, [this] {
            // While the program is shutting down, closed screens trigger no reload.
            if (g_encerrando == QLatin1String("sim")) return;
            dialogo().texto_status(1, QString());
            if (!sessao().usuario.isEmpty() && sessao().conectado == QLatin1String("sim"))
                preenche_pendencias();
            if (area_ && !area_->activeSubWindow()) ativa();
        });
    });
    sub->show();
    sub->raise();
    area_->setActiveSubWindow(sub);
    esconde_colunas();
    Q_EMIT tela_aberta(tela);
    return tela;
}

void QXFrmMenu::fecha() {
    // When the exit is not confirmed, nothing happens.
    if (!f_confirma_saida_programa()) return;
    // Só quem entrou no programa é perguntado sobre a cópia de segurança.
    if (logado_) oferece_copia_ao_sair();
    // Set before the connection closes, so the deferred handlers of screens destroyed during
    // shutdown skip their reload.
    g_encerrando = QStringLiteral("sim");
    if (sessao().conectado == QLatin1String("sim")) fecha_conexao();
    encerra_programa(0);
}

bool QXFrmMenu::eventFilter(QObject* o, QEvent* e) {
    const QEvent::Type t = e->type();
    if (t == QEvent::Enter) {
        // Entering a figure opens its column. Entering a first-column button highlights it and may
        // open its second column. Leaving restores the normal style.
        for (int g = 0; g < FIGURAS_MENU; ++g)
            if (o == figuras_[g]) mostra_coluna(g);
        if (o == picturesair_) mostra_sair();
        for (int i = 0; i < ENTRADAS_MENU; ++i)
            if (o == b_[i]) {
                b_[i]->setStyleSheet(QString::fromLatin1(REALCE));
                mostra_segunda(i);
            }
        for (QPushButton* s : s_)
            if (o == s) s->setStyleSheet(QString::fromLatin1(REALCE));
    } else if (t == QEvent::Leave) {
        for (QPushButton* b : b_)
            if (o == b) b->setStyleSheet(QString::fromLatin1(NORMAL));
        for (QPushButton* s : s_)
            if (o == s) s->setStyleSheet(QString::fromLatin1(NORMAL));
    } else if (t == QEvent::MouseButtonPress && o == lis_ocorrencias_->viewport()) {
        ciclo_ocorrencias();
    }
    // The result of QWidget::eventFilter is returned, so the watched widgets still handle their
    // own events.
    return QWidget::eventFilter(o, e);
}

void QXFrmMenu::mousePressEvent(QMouseEvent* e) {
    // Only clicks that reach this widget itself, the background, close the columns.
    esconde_colunas();
    QWidget::mousePressEvent(e);
}

void QXFrmMenu::paintEvent(QPaintEvent* e) {
    QWidget::paintEvent(e);
    if (fundo_.isNull()) return;
    QPainter p(this);
    // The image is rescaled to the current size at each paint, keeping its aspect ratio, and
    // centered.
    const QPixmap f = fundo_.scaled(size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    p.drawPixmap((width() - f.width()) / 2, (height() - f.height()) / 2, f);
}

void QXFrmMenu::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    // The figures and the bottom widgets are laid out again for the new size.
    posiciona_figuras();
    posiciona_rodape();
}
