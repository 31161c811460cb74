// Visualização de impressão: montagem da barra e da folha; ligações e ações em QXRPrintClip.cpp.
#include "reports/telas/QXRPrintClip.h"

#include "base/globais.h"
#include "reports/telas/folha_pagina.h"
#include "ui/impressora.h"
#include "ui/kit_tela.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {
// Botão da barra: não toma o foco nem responde ao Enter.
QPushButton* botao_barra(QWidget* pai, const QString& nome, const QString& texto) {
    // Without autoDefault the button does not react to Enter, and with NoFocus keyboard focus
    // stays on the window.
    auto* b = botao(pai, nome, texto);
    b->setAutoDefault(false);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

} // namespace

// Reads fonte_ and pintada(), so the font and any painted pages must already be set when it runs.
void QXRPrintClip::monta() {
    cmd_lista_ = botao_barra(this, QStringLiteral("cmd_lista"), QStringLiteral("Listar/grava font"));
    cmd_exit_ = botao_barra(this, QStringLiteral("cmd_Exit"), QStringLiteral("Sair"));
    cmd_maior_ = botao_barra(this, QStringLiteral("cmd_maior"), QStringLiteral("/\\"));
    cmd_menor_ = botao_barra(this, QStringLiteral("cmd_menor"), QStringLiteral("\\/"));
    cmd_voltar_ = botao_barra(this, QStringLiteral("cmd_voltar"), QStringLiteral("Voltar"));
    cmd_avancar_ = botao_barra(this, QStringLiteral("cmd_avancar"), QStringLiteral("Avançar"));
    cmd_copiar_ = botao_barra(this, QStringLiteral("cmd_copiar"), QStringLiteral("Copiar"));
    cmd_imprimir_ = botao_barra(this, QStringLiteral("cmd_imprimir"), QStringLiteral("Imprimir"));
    cmd_pdf_ = botao_barra(this, QStringLiteral("cmd_pdf"), QStringLiteral("Salvar PDF"));
    cmd_html_ = botao_barra(this, QStringLiteral("cmd_html"), QStringLiteral("Salvar HTML"));
    cmd_maior_->setFixedWidth(28);
    cmd_menor_->setFixedWidth(28);
    cbo_font_ = combo(this, QStringLiteral("cbo_font"));
    cbo_font_->setFocusPolicy(Qt::ClickFocus);
    // Blank family names are skipped; a saved font that is not installed is still added so
    // setCurrentText can select it.
    for (const QString& f : QFontDatabase::families())
        if (!f.trimmed().isEmpty()) cbo_font_->addItem(f);
    if (cbo_font_->findText(fonte_.nome) < 0) cbo_font_->addItem(fonte_.nome);
    cbo_font_->setCurrentText(fonte_.nome);
    txt_font_tam_ = caixa_texto(this, QStringLiteral("txt_font_tam"));
    // The size is only shown here: read-only, fixed narrow and never focused.
    txt_font_tam_->setReadOnly(true);
    txt_font_tam_->setFixedWidth(50);
    txt_font_tam_->setFocusPolicy(Qt::NoFocus);
    chk_negrito_ = marca(this, QStringLiteral("chk_negrito"), QStringLiteral("Negrito"));
    chk_negrito_->setChecked(fonte_.negrito);
    chk_italico_ = marca(this, QStringLiteral("chk_italico"), QStringLiteral("Italico"));
    chk_italico_->setChecked(fonte_.italico);
    for (QCheckBox* c : {chk_negrito_, chk_italico_})
        c->setFocusPolicy(Qt::NoFocus);
    lab_pagina_ = rotulo(this, QStringLiteral("lab_pagina"));
    lab_fonte_ = rotulo(this, QStringLiteral("lab_fonte"));
    QFont pequena = lab_fonte_->font();
    // The font label under the page uses a small 6-point font.
    pequena.setPointSize(6);
    lab_fonte_->setFont(pequena);

    auto* barra = new QHBoxLayout;
    barra->setSpacing(4);
    for (QWidget* w : std::initializer_list<QWidget*>{cmd_lista_, cmd_exit_, cmd_maior_, cmd_menor_,
                                                      cmd_voltar_, cmd_avancar_, cbo_font_})
        barra->addWidget(w);
    // lab_tam_ is kept as a member so painted mode can hide it with the font controls.
    lab_tam_ = rotulo(this, QStringLiteral("lab_tam"), QStringLiteral("Tam:"));
    barra->addWidget(lab_tam_);
    for (QWidget* w : std::initializer_list<QWidget*>{txt_font_tam_, chk_negrito_, chk_italico_, cmd_copiar_,
                                                      cmd_imprimir_, cmd_pdf_, cmd_html_, lab_pagina_})
        barra->addWidget(w);
    barra->addStretch();

    rolagem_ = nomeia(new QScrollArea(this), QStringLiteral("rolagem"));
    rolagem_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    rolagem_->setFocusPolicy(Qt::NoFocus);
    folha_ = new FolhaPagina(this, rolagem_);
    rolagem_->setWidget(folha_);
    // Not resizable: the sheet keeps its own size and a larger page scrolls instead of being
    // squeezed.
    rolagem_->setWidgetResizable(false);

    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(4, 4, 4, 4);
    v->addLayout(barra);
    // An 8-pixel gap is added only when f_twips_disp gives more than 40 for the configured top
    // margin at the window's vertical logical DPI.
    v->addSpacing(qBound(0, f_twips_disp(g_margem_sup.toDouble(), logicalDpiY()) > 40 ? 8 : 0, 8));
    // Stretch factor 1 gives all spare height to the scroll area.
    v->addWidget(rolagem_, 1);
    v->addWidget(lab_fonte_);
    setFocusPolicy(Qt::StrongFocus);
    // For painted pages the font, copy and HTML controls are hidden, and the up and down buttons
    // get zoom tooltips.
    if (pintada()) {
        // Páginas pintadas: sem fonte, cópia nem HTML; as setas ampliam e reduzem.
        for (QWidget* w :
             std::initializer_list<QWidget*>{cmd_lista_, cmd_copiar_, cmd_html_, cbo_font_, txt_font_tam_,
                                             chk_negrito_, chk_italico_, lab_tam_})
            w->hide();
        cmd_maior_->setToolTip(QStringLiteral("ampliar"));
        cmd_menor_->setToolTip(QStringLiteral("reduzir"));
    }
}
