// O kit dos testes de tela: digitar por teclas chega como o usuário digitaria (o que havia
// na caixa sai, o validador filtra, a saída do foco termina a edição).
#include "suporte/kit_teste.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>
#include <QWidget>

namespace {
TEST(KitTeste, DigitaPorTeclasTrocaOTextoEPassaPelaSaidaDoFoco) {
    QWidget tela;
    auto* v = new QVBoxLayout(&tela);
    auto* caixa = new QLineEdit(&tela);
    caixa->setObjectName(QStringLiteral("txt_valor"));
    // Só dígitos: as letras digitadas não entram, como no teclado.
    caixa->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), caixa));
    caixa->setText(QStringLiteral("99"));
    auto* outro = new QPushButton(QStringLiteral("ok"), &tela);
    outro->setObjectName(QStringLiteral("cmd_ok"));
    v->addWidget(caixa);
    v->addWidget(outro);
    int terminadas = 0, cliques = 0;
    QObject::connect(caixa, &QLineEdit::editingFinished, [&] { ++terminadas; });
    QObject::connect(outro, &QPushButton::clicked, [&] { ++cliques; });
    tela.show();

    digita(acha<QLineEdit>(tela, QStringLiteral("txt_valor")), QStringLiteral("12a3"));
    EXPECT_EQ(caixa->text(), QStringLiteral("123"));
    EXPECT_EQ(terminadas, 1);
    clica(tela, QStringLiteral("cmd_ok"));
    EXPECT_EQ(cliques, 1);
}

TEST(KitTeste, LancadorGravadoGuardaProgramasEDocumentos) {
    LancadorGravado l(QStringLiteral("|"), 7);
    EXPECT_EQ(l.inicia(QStringLiteral("firefox"), {QStringLiteral("a.htm")}), 7);
    EXPECT_TRUE(l.abre_documento(QStringLiteral("/tmp/b.pdf")));
    EXPECT_EQ(l.chamadas, (QStringList{"firefox|a.htm", "documento|/tmp/b.pdf"}));
    EXPECT_EQ(l.abertos, QStringList{"/tmp/b.pdf"});
}
} // namespace
