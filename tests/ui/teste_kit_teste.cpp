// O kit dos testes de tela: digitar por teclas chega como o usuário digitaria (o que havia
// na caixa sai, o validador filtra, a saída do foco termina a edição).
#include "suporte/ambiente_teste.h"
#include "suporte/kit_teste.h"

#include <QApplication>
#include <QKeyEvent>
#include <gtest/gtest-spi.h>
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

// Caixa de dígitos como as das telas: um filtro que come toda tecla imprimível que não é dígito.
class SoDigitos : public QObject {
  protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::KeyPress) return false;
        const QString t = static_cast<QKeyEvent*>(e)->text();
        return !t.isEmpty() && t.at(0).isPrint() && !t.at(0).isDigit();
    }
};

TEST(KitTeste, DigitaApagaOQueHaviaMesmoNaCaixaQueSoAceitaDigitos) {
    QLineEdit caixa;
    SoDigitos filtro;
    caixa.installEventFilter(&filtro);
    caixa.setText(QStringLiteral("150,00"));
    caixa.show();
    digita(&caixa, QStringLiteral("12a3"));
    EXPECT_EQ(caixa.text(), QStringLiteral("123"));
}

TEST(KitTeste, LancadorGravadoGuardaProgramasEDocumentos) {
    LancadorGravado l(QStringLiteral("|"), 7);
    EXPECT_EQ(l.inicia(QStringLiteral("firefox"), {QStringLiteral("a.htm")}), 7);
    EXPECT_TRUE(l.abre_documento(QStringLiteral("/tmp/b.pdf")));
    EXPECT_EQ(l.chamadas, (QStringList{"firefox|a.htm", "documento|/tmp/b.pdf"}));
    EXPECT_EQ(l.abertos, QStringList{"/tmp/b.pdf"});
}
// Consultas do kit: valores ligados como parâmetros (aspas não quebram o comando), nulo e
// "sem linha" distinguíveis, e um comando que falha falha o teste com o SQL.
class KitConsultas : public AmbienteTeste {};

TEST_F(KitConsultas, ValoresComoParametrosNulosEFalhaComOSql) {
    abre_sqlite_vazio();
    sql("create table t (a integer, b text)");
    comando_sql("insert into t values (?, ?)", {1, QStringLiteral("d'água")});
    comando_sql("insert into t values (?, ?)", {2, QVariant()});
    EXPECT_EQ(conta_sql("select count(*) from t where b = ?", {QStringLiteral("d'água")}), 1);
    EXPECT_EQ(texto_sql("select b from t where a = ?", {1}), QStringLiteral("d'água"));
    EXPECT_EQ(texto_sql("select b from t where a = 2"), "");
    EXPECT_TRUE(valor_sql("select b from t where a = 2").isNull());
    EXPECT_FALSE(valor_sql("select b from t where a = 3").isValid());
    const QList<QVariantList> linhas = linhas_sql("select a, b from t order by a");
    ASSERT_EQ(linhas.size(), 2);
    EXPECT_EQ(linhas[0].value(0).toInt(), 1);
    EXPECT_EQ(linhas[0].value(1).toString(), QStringLiteral("d'água"));
    EXPECT_TRUE(linhas[1].value(1).isNull());
    EXPECT_NONFATAL_FAILURE(conta_sql("select c from t"), "select c from t");
    EXPECT_NONFATAL_FAILURE(comando_sql("insert into nada values (1)"), "insert into nada");
}
} // namespace
