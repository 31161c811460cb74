// Tela "Tabelas": montagem da escolha da lista, do nome e da grade; ligações e ações em
// QXFTabelas.cpp.
#include "access/telas/QXFTabelas.h"

#include "access/tabelas_lista.h"
#include "ui/kit_tela.h"
#include "ui/tabulex.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

void QXFTabelas::monta() {
    setObjectName(QStringLiteral("QXFTabelas"));
    setWindowTitle(QStringLiteral("Tabelas"));

    cbo_tabelas_ = combo(this, QStringLiteral("cbo_tabelas"));
    cmd_cons_tabela_ = botao(this, QStringLiteral("cmd_cons_tabela"), QStringLiteral("S"));
    // This keeps the one-letter "S" button narrow next to the combo.
    cmd_cons_tabela_->setMaximumWidth(32);
    txt_descricao_ = caixa_texto(this, QStringLiteral("txt_descricao"));
    // O nome é gravado com "||" numa opção de 100 caracteres.
    txt_descricao_->setMaxLength(98);
    // The grid's columns are set later by prepara_grade, after the combo is filled.
    grade_ = new tabulex(this);
    chk_apagar_ =
        marca(this, QStringLiteral("chk_apagar"), QStringLiteral("apagar todos os eventos selecionados"));
    cmd_salvar_ = botao(this, QStringLiteral("cmd_salvar"), QStringLiteral("salvar"));

    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Nome da Tabela :"), this), 0, 0);
    layout->addWidget(cbo_tabelas_, 0, 1);
    layout->addWidget(cmd_cons_tabela_, 0, 2);
    layout->addWidget(new QLabel(QStringLiteral("Descrição Visual :"), this), 1, 0);
    layout->addWidget(txt_descricao_, 1, 1, 1, 2);
    layout->addWidget(grade_, 2, 0, 1, 3);
    auto* rodape = new QHBoxLayout;
    rodape->addWidget(chk_apagar_);
    rodape->addStretch();
    rodape->addWidget(cmd_salvar_);
    layout->addLayout(rodape, 3, 0, 1, 3);
    layout->setColumnStretch(1, 1);

    // The items are "Tipo 1" up to "Tipo LISTAS_TABELAS", in order. lista() depends on this order,
    // because it turns the index into the list number. Signals emitted here reach no handler,
    // since liga connects only after monta returns.
    for (int i = 1; i <= LISTAS_TABELAS; ++i)
        cbo_tabelas_->addItem("Tipo " + QString::number(i));
    cbo_tabelas_->setCurrentIndex(0);
    prepara_grade();
}

void QXFTabelas::prepara_grade() {
    // There are 100 rows. Selec and Ativo are tick columns. The four entries must stay in the
    // order of COL_SELEC, COL_CODIGO, COL_DESCRICAO and COL_ATIVO, because the rest of the class
    // addresses columns by those numbers.
    grade_->prepara(100, {{QStringLiteral("Selec"), 600, 0, TipoColuna::Marca},
                          {QStringLiteral("Código"), 1000, 10},
                          {QStringLiteral("Descrição"), 4220, 20},
                          {QStringLiteral("Ativo"), 1000, 0, TipoColuna::Marca}});
}
