/*
 * Builds a QMenuBar from the menu tables. It adds one menu per figure group in order, a "Janelas"
 * menu in the running-screens slot and a closing "Sair" action. preenche adds the visible entries
 * of a first-level list. An entry whose second column holds a group number in range becomes a
 * submenu, filled from that second-level list. Other entries call abre with the choice found by
 * caption. f_legenda_mnemonica gives each caption an Alt letter not yet taken on the same menu
 * level, tracked in a string shared across that level.
 */
#include "access/telas/barra_menu.h"

#include "base/rotinas_texto.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>

namespace {
QString sem_seta(QString legenda) {
    // Every "»" is removed and spaces trimmed, for both the visible text and the action's object
    // name.
    legenda.remove(QStringLiteral("»"));
    return legenda.trimmed();
}

// Entradas visíveis de uma lista no menu; a entrada com segunda coluna vira submenu.
void preenche(QMenu* m, const TabelasMenu& menu, const ListaMenu& lista, bool primeira,
              const std::function<void(const EscolhaMenu&)>& abre) {
    // Letters are unique within one menu; each recursive call for a submenu starts its own string.
    QString usadas;
    for (int i : f_entradas_visiveis(lista)) {
        const QString legenda = f_legenda_menu(lista[i]);
        const QString texto = f_legenda_mnemonica(sem_seta(legenda), usadas);
        const QString segunda = primeira ? f_campo(lista[i], 2) : QString();
        // Only first-level entries read a second column. The recursion passes primeira as false,
        // so nesting stops at two levels.
        const int n = segunda.isEmpty() ? -1 : segunda.toInt();
        if (n >= 0 && n < GRUPOS_MENU) {
            QMenu* sub = m->addMenu(texto);
            preenche(sub, menu, menu.segunda[n], false, abre);
            continue;
        }
        QAction* a = m->addAction(texto);
        a->setObjectName(QStringLiteral("menu_") + sem_seta(legenda));
        // The lambda keeps a reference to menu, so the tables must outlive the bar. It keeps the
        // caption with its arrow, not the mnemonic text.
        QObject::connect(a, &QAction::triggered, m, [&menu, legenda, primeira, abre] {
            abre(primeira ? f_escolha_primeira(menu, legenda) : f_escolha_segunda(menu, legenda));
        });
    }
}
} // namespace

QString f_legenda_mnemonica(const QString& legenda, QString& usadas) {
    QString t = legenda;
    // Literal ampersands are doubled first, and the check below skips any character that follows
    // an "&". With usadas "a", "Arquivo" becomes "A&rquivo" and usadas becomes "ar".
    t.replace(QLatin1Char('&'), QStringLiteral("&&"));
    for (int i = 0; i < t.size(); ++i) {
        const QChar c = t[i].toLower();
        if (!c.isLetterOrNumber() || (i > 0 && t[i - 1] == QLatin1Char('&')) || usadas.contains(c)) continue;
        usadas += c;
        t.insert(i, QLatin1Char('&'));
        return t;
    }
    // No free letter: the text returns with no mnemonic.
    return t;
}

void monta_barra_menu(QMenuBar* barra, const TabelasMenu& menu, const QStringList& legendas, QMdiArea* area,
                      const std::function<void(const EscolhaMenu&)>& abre,
                      const std::function<void()>& sair) {
    barra->clear();
    QString usadas;
    // Stops at whichever is shorter, FIGURAS_MENU or the caption list.
    for (int g = 0; g < FIGURAS_MENU && g < legendas.size(); ++g) {
        if (g == GRUPO_EM_EXECUCAO) {
            // As telas abertas, lidas cada vez que o menu abre.
            QMenu* janelas = barra->addMenu(f_legenda_mnemonica(QStringLiteral("Janelas"), usadas));
            janelas->setObjectName(QStringLiteral("menu_janelas"));
            // Rebuilt on each aboutToShow, listing the current subwindows in creation order with
            // fresh letters.
            QObject::connect(janelas, &QMenu::aboutToShow, janelas, [janelas, area] {
                janelas->clear();
                if (!area) return;
                QString letras;
                for (QMdiSubWindow* s : area->subWindowList(QMdiArea::CreationOrder)) {
                    QAction* a = janelas->addAction(f_legenda_mnemonica(s->windowTitle(), letras));
                    QObject::connect(a, &QAction::triggered, s, [area, s] {
                        // Restored from minimized or maximized before being made active.
                        s->showNormal();
                        area->setActiveSubWindow(s);
                    });
                }
            });
            continue;
        }
        QMenu* m = barra->addMenu(f_legenda_mnemonica(legendas[g], usadas));
        m->setObjectName(QStringLiteral("menu_grupo_") + QString::number(g));
        preenche(m, menu, menu.primeira[g], true, abre);
        // A group with no granted entries is hidden, but its letter stays taken.
        if (m->isEmpty()) m->menuAction()->setVisible(false);
    }
    QAction* s = barra->addAction(f_legenda_mnemonica(QStringLiteral("Sair"), usadas));
    s->setObjectName(QStringLiteral("menu_sair"));
    // Sair only calls the given function; closing anything is left to it.
    QObject::connect(s, &QAction::triggered, barra, sair);
}
