// Imprimir Manual: montagem da lista de páginas e do quadro "Montar"; ligações e ações em
// QXFSuporte1.cpp.
#include "tools/telas/QXFSuporte1.h"

#include "tools/manual.h"
#include "ui/kit_tela.h"
#include "ui/twips.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

void QXFSuporte1::monta() {
    setObjectName(QStringLiteral("QXFSuporte1"));
    setWindowTitle(QStringLiteral("Imprimir Manual"));
    resize(f_twips_px(7200), f_twips_px(7000));

    auto* fra_folhas =
        quadro(this, QStringLiteral("fra_folhas"), QStringLiteral("Imprimir folhas separadas"));
    lis_opcoes_ = nomeia(new QListWidget(fra_folhas), QStringLiteral("lis_opcoes"));
    lis_opcoes_->setToolTip(QStringLiteral("Nome das opções do Menu"));
    for (const PaginaManual& p : f_paginas_manual()) {
        auto* item = new QListWidgetItem(p.rotulo, lis_opcoes_);
        item->setData(Qt::UserRole, f_entrada_manual(p));
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
    }
    chk_todos_ = marca(fra_folhas, QStringLiteral("chk_todos"),
                       QStringLiteral("Selecionar/ tirar a seleção de  Todos"));
    cmd_imprimir_ = botao(fra_folhas, QStringLiteral("cmd_imprimir"), QStringLiteral("Imprimir"));
    cmd_cancelar_ = botao(fra_folhas, QStringLiteral("cmd_cancelar"), QStringLiteral("Cancelar"));
    auto* lf = new QVBoxLayout(fra_folhas);
    lf->addWidget(new QLabel(QStringLiteral("Nome das opções do Menu"), fra_folhas));
    lf->addWidget(lis_opcoes_, 1);
    lf->addWidget(chk_todos_);
    auto* bf = new QHBoxLayout;
    bf->addStretch();
    bf->addWidget(cmd_imprimir_);
    bf->addWidget(cmd_cancelar_);
    lf->addLayout(bf);

    auto* fra_montar =
        quadro(this, QStringLiteral("fra_montar"), QStringLiteral("Montar manual no navegador"));
    cmd_montar_ = botao(fra_montar, QStringLiteral("cmd_montar"), QStringLiteral("Montar"));
    chk_telas_ = marca(fra_montar, QStringLiteral("chk_telas"), QStringLiteral("Montar também as telas"));
    auto* nota = new QLabel(
        QStringLiteral("Para levar o manual a um editor de textos: no navegador, selecione tudo (Ctrl+A), "
                       "copie (Ctrl+C), cole no editor e converta as tabelas em texto."),
        fra_montar);
    nota->setWordWrap(true);
    auto* lm = new QVBoxLayout(fra_montar);
    auto* bm = new QHBoxLayout;
    bm->addWidget(cmd_montar_);
    bm->addWidget(chk_telas_);
    bm->addStretch();
    lm->addLayout(bm);
    lm->addWidget(nota);

    auto* principal = new QVBoxLayout(this);
    principal->addWidget(fra_folhas, 1);
    principal->addWidget(fra_montar);
}
