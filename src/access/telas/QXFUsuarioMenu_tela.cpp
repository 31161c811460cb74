// Tela "Grupo de Acesso ao Sistema :": montagem do grupo, da grade e dos botões; ligações e
// ações em QXFUsuarioMenu.cpp.
#include "access/telas/QXFUsuarioMenu.h"

#include "access/telas/figuras_menu.h"
#include "ui/ajuda.h"
#include "ui/kit_tela.h"
#include "ui/tabulex.h"
#include "ui/twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

void QXFUsuarioMenu::monta() {
    setObjectName(QStringLiteral("QXFUsuarioMenu"));
    setWindowTitle(QStringLiteral("Grupo de Acesso ao Sistema :"));

    cbo_grupo_ = combo(this, QStringLiteral("cbo_tb_usuario_usuario"));
    // The group name can be typed, but NoInsert keeps typed text from becoming a new combo item,
    // and the line edit caps its length at MAXIMO_GRUPO.
    cbo_grupo_->setEditable(true);
    cbo_grupo_->setInsertPolicy(QComboBox::NoInsert);
    cbo_grupo_->lineEdit()->setMaxLength(MAXIMO_GRUPO);
    cbo_grupo_->setMinimumWidth(f_twips_px(2400));
    cmd_con_grupo_ = botao(this, QStringLiteral("cmd_con_grupo"), QStringLiteral("S"));
    cmd_con_grupo_->setMaximumWidth(32);
    cmd_carregar_ = botao(this, QStringLiteral("cmd_carregar"), QStringLiteral("carregar"));
    // Being the default button, Enter anywhere on the screen triggers "carregar".
    cmd_carregar_->setDefault(true);
    chk_todos_ = marca(this, QStringLiteral("chk_seleciona_todos"), QStringLiteral("Selecionar todos"));
    grade_ = new tabulex(this);
    grade_->setMinimumSize(f_twips_px(7850), f_twips_px(3000));
    // Column widths are in twips, 700 + 1800 + 1000 + 3935 = 7435, which fits inside the grid's
    // 7850-twip minimum width. Only "Ativo" is declared as a mark (check) column.
    grade_->prepara(LINHAS_INICIAIS, {{QStringLiteral("Ativo"), 700, 0, TipoColuna::Marca},
                                      {QStringLiteral("Menu Principal"), 1800},
                                      {QStringLiteral("Sequência"), 1000},
                                      {QStringLiteral("Descrição da Rotina"), 3935}});
    // Every column from COL_MENU through COL_DESCRICAO is read-only, so only columns outside that
    // range accept edits.
    for (int c = COL_MENU; c <= COL_DESCRICAO; ++c)
        grade_->set_somente_leitura(c, true);
    cmd_salvar_ = nomeia(new BotaoFigura(QStringLiteral("salvar"), QStringLiteral("salvar"), this),
                         QStringLiteral("cmd_salvar"));
    cmd_excluir_ = nomeia(new BotaoFigura(QStringLiteral("excluir"), QStringLiteral("excluir"), this),
                          QStringLiteral("cmd_excluir"));

    auto* topo = new QHBoxLayout;
    topo->addWidget(new QLabel(QStringLiteral("Nome do Grupo de Acesso :"), this));
    topo->addWidget(cbo_grupo_);
    topo->addWidget(cmd_con_grupo_);
    topo->addWidget(cmd_carregar_);
    topo->addStretch();
    topo->addWidget(botao_ajuda(this, QStringLiteral("QXFCadacad_Grupo de Acesso ao Sistema.htm")));
    auto* baixo = new QHBoxLayout;
    baixo->addWidget(chk_todos_);
    baixo->addStretch();
    baixo->addWidget(cmd_excluir_);
    baixo->addWidget(cmd_salvar_);
    // The vertical layout is installed on this widget and takes ownership of the two rows and the
    // grid.
    auto* v = new QVBoxLayout(this);
    v->addLayout(topo);
    v->addWidget(grade_);
    v->addLayout(baixo);
}
