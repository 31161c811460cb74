// Cópia de segurança: montagem dos controles (sem ligações nem dados).
#include "tools/telas/QXFCopiaSeguranca.h"

#include "ui/kit_tela.h"
#include "ui/twips.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

void QXFCopiaSeguranca::monta() {
    setObjectName(QStringLiteral("QXFCopiaSeguranca"));
    setWindowTitle(QStringLiteral("Cópia de segurança"));
    // Sizes here are given as arguments to f_twips_px, not raw pixels. 9600 by 7200 is only the
    // starting size, because the main layout below still sets how the parts grow.
    resize(f_twips_px(9600), f_twips_px(7200));

    // The path box gets stretch factor 1, so it takes all the spare width. The browse and copy
    // buttons keep their natural size.
    QGroupBox* fra_copia =
        quadro(this, QStringLiteral("fra_copia"), QStringLiteral("Fazer uma cópia da base"));
    txt_arquivo_copia_ = caixa_texto(fra_copia, QStringLiteral("txt_arquivo_copia"));
    cmd_procura_copia_ = botao(fra_copia, QStringLiteral("cmd_procura_copia"), QStringLiteral("..."),
                               QStringLiteral("escolher o arquivo da cópia"));
    cmd_copiar_ = botao(fra_copia, QStringLiteral("cmd_copiar"), QStringLiteral("Fazer cópia"));
    auto* l_copia = new QHBoxLayout(fra_copia);
    l_copia->addWidget(new QLabel(QStringLiteral("Arquivo :"), fra_copia));
    l_copia->addWidget(txt_arquivo_copia_, 1);
    l_copia->addWidget(cmd_procura_copia_);
    l_copia->addWidget(cmd_copiar_);

    QGroupBox* fra_restaura =
        quadro(this, QStringLiteral("fra_restaura"), QStringLiteral("Restaurar a base de uma cópia"));
    txt_arquivo_restaura_ = caixa_texto(fra_restaura, QStringLiteral("txt_arquivo_restaura"));
    cmd_procura_restaura_ = botao(fra_restaura, QStringLiteral("cmd_procura_restaura"), QStringLiteral("..."),
                                  QStringLiteral("escolher a cópia a restaurar"));
    cmd_restaurar_ = botao(fra_restaura, QStringLiteral("cmd_restaurar"), QStringLiteral("Restaurar"));
    auto* l_restaura = new QHBoxLayout(fra_restaura);
    l_restaura->addWidget(new QLabel(QStringLiteral("Arquivo :"), fra_restaura));
    l_restaura->addWidget(txt_arquivo_restaura_, 1);
    l_restaura->addWidget(cmd_procura_restaura_);
    l_restaura->addWidget(cmd_restaurar_);

    // This group uses a four-column grid. Row 0 puts the path in columns 1–2 and browse in column
    // 3. Rows 1 and 2 put a label across columns 0–1 and a short field in column 2. Row 3 gives
    // lab_ultima all four columns.
    QGroupBox* fra_config =
        quadro(this, QStringLiteral("fra_config"), QStringLiteral("Cópia oferecida ao sair do programa"));
    txt_pasta_ = caixa_texto(fra_config, QStringLiteral("txt_pasta"), 200);
    cmd_procura_pasta_ = botao(fra_config, QStringLiteral("cmd_procura_pasta"), QStringLiteral("..."),
                               QStringLiteral("escolher a pasta das cópias"));
    txt_dias_ = caixa_texto(fra_config, QStringLiteral("txt_dias"), 3);
    txt_manter_ = caixa_texto(fra_config, QStringLiteral("txt_manter"), 3);
    // Column 2 is shared with the path box from row 0. Without this cap, the days and keep fields
    // would stretch to the path's width.
    for (QLineEdit* e : {txt_dias_, txt_manter_})
        e->setMaximumWidth(f_twips_px(700));
    lab_ultima_ = rotulo(fra_config, QStringLiteral("lab_ultima"));
    auto* l_config = new QGridLayout(fra_config);
    l_config->addWidget(new QLabel(QStringLiteral("Pasta das cópias :"), fra_config), 0, 0);
    l_config->addWidget(txt_pasta_, 0, 1, 1, 2);
    l_config->addWidget(cmd_procura_pasta_, 0, 3);
    // The user is told here that 0 days means never offering the copy. Nothing on this screen
    // enforces that rule.
    l_config->addWidget(
        new QLabel(QStringLiteral("Oferecer a cópia quando a última tiver mais de (dias, 0 = nunca) :"),
                   fra_config),
        1, 0, 1, 2);
    l_config->addWidget(txt_dias_, 1, 2);
    l_config->addWidget(new QLabel(QStringLiteral("Cópias guardadas na pasta :"), fra_config), 2, 0, 1, 2);
    l_config->addWidget(txt_manter_, 2, 2);
    l_config->addWidget(lab_ultima_, 3, 0, 1, 4);

    // The result pane is only for output, so it is read-only. It is added with stretch 1 further
    // down, so it absorbs any extra height.
    lis_resultado_ = nomeia(new QPlainTextEdit(this), QStringLiteral("lis_resultado"));
    lis_resultado_->setReadOnly(true);

    // The tooltip mentions Ctrl+S, but no shortcut is bound in this method.
    cmd_salvar_ = botao(this, QStringLiteral("cmd_salvar"), QStringLiteral("salvar"),
                        QStringLiteral("grava a configuração da cópia ao sair (Ctrl+S)"));
    cmd_sair_ = botao(this, QStringLiteral("cmd_sair"), QStringLiteral("sair"));
    // This row is created without a parent. It becomes owned by principal when addLayout adds it
    // at the end.
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(cmd_salvar_);
    botoes->addWidget(cmd_sair_);

    // Every member pointer is assigned before this point, so code that uses them needs monta to
    // have run first. The order of the add calls sets the top-to-bottom order of the groups.
    auto* principal = new QVBoxLayout(this);
    principal->addWidget(fra_copia);
    principal->addWidget(fra_restaura);
    principal->addWidget(fra_config);
    principal->addWidget(lis_resultado_, 1);
    principal->addLayout(botoes);
}
