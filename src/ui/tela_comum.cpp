/*
 * Shared helpers for the registration screens: a code lookup through the lookup window, the row of
 * save buttons, the four read-only audit boxes in a grid, and the end of a save. consulta_codigo
 * chains f_consulta and f_numerico, so only an all-digit answer reaches the box. encerra_gravacao
 * ends a wait that was started elsewhere. On success it clears the TelaBase change mark before
 * fecha_tela, so closing the screen does not ask "Salvar as alterações?" again.
 */
#include "ui/tela_comum.h"

#include "base/dialogo.h"
#include "base/globais.h"
#include "ui/consulta_hook.h"
#include "ui/kit_tela.h"
#include "ui/tela_base.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

QString f_consulta(const QString& pedido) {
    return abre_consulta_modal(pedido);
}

bool f_numerico(const QString& texto) {
    // An empty answer, which is what the lookup returns when nothing was chosen, is rejected here.
    if (texto.isEmpty()) return false;
    // QChar::isDigit accepts any Unicode decimal digit, not only ASCII 0-9.
    for (const QChar c : texto)
        if (!c.isDigit()) return false;
    return true;
}

bool consulta_codigo(QLineEdit* caixa, const QString& pedido) {
    // The answer is trimmed first, so " 12 " is written as "12". An answer like "12a" or ""
    // returns false and leaves the box as it was.
    const QString r = f_consulta(pedido).trimmed();
    if (!f_numerico(r)) return false;
    caixa->setText(r);
    return true;
}

void botoes_gravacao(QWidget* tela, QHBoxLayout* linha, QPushButton*& excluir, QPushButton*& salvar,
                     QPushButton*& sair) {
    // The stretch goes before the buttons so that they sit at the right end of the row.
    linha->addStretch();
    excluir = botao(tela, QStringLiteral("cmd_excluir"), QStringLiteral("excluir"));
    salvar = botao(tela, QStringLiteral("cmd_salvar"), QStringLiteral("salvar"));
    sair = botao(tela, QStringLiteral("cmd_sair"), QStringLiteral("sair"));
    // The buttons are added left to right as excluir, salvar, sair. cmd_salvar is the object name
    // that TelaBase's Ctrl+S looks for.
    for (QPushButton* b : {excluir, salvar, sair})
        linha->addWidget(b);
}

void monta_auditoria(QGridLayout* grade, int linha, const QString& tabela,
                     const std::array<QLineEdit**, 4>& caixas) {
    // Each row holds the object-name suffix and then the label text. The row order must match the
    // order of the caixas pointers.
    static const char* const campos[][2] = {{"data_cad", "Data cadastramento:"},
                                            {"usuario", "Usuário (cad):"},
                                            {"data_alt", "Data alteração:"},
                                            {"usuario_alt", "Usuário (alt):"}};
    QWidget* pai = grade->parentWidget();
    for (int i = 0; i < 4; ++i) {
        auto* t = caixa_texto(
            pai, QStringLiteral("txt_") + tabela + QLatin1Char('_') + QLatin1String(campos[i][0]), 20);
        t->setReadOnly(true);
        *caixas[i] = t;
        // Two fields go on each grid row: i / 2 picks the row and (i % 2) * 2 picks the label
        // column. For i = 3 the label lands on row linha + 1, column 2, and the box on column 3.
        grade->addWidget(new QLabel(QString::fromUtf8(campos[i][1]), pai), linha + i / 2, (i % 2) * 2);
        grade->addWidget(t, linha + i / 2, (i % 2) * 2 + 1);
    }
}

bool encerra_gravacao(QWidget* tela, const QString& erro) {
    // On error the wait ends with a one-space argument, the database error is shown, and the
    // change mark stays set. The screen stays open and false is returned.
    if (!erro.isEmpty()) {
        aguarde_fim(QStringLiteral(" "));
        mostra_erro_banco(tela, erro);
        return false;
    }
    // The mark is cleared only when the widget is a TelaBase; a plain QWidget skips this step.
    if (auto* moldura = qobject_cast<TelaBase*>(tela)) moldura->limpa_alteracoes();
    aguarde_fim();
    // When g_sair_botao is set, the screen stays open after a successful save.
    if (!g_sair_botao) fecha_tela(tela);
    return true;
}
