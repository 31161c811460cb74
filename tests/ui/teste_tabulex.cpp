#include "base/globais.h"
#include "suporte/ambiente_teste.h"
#include "suporte/kit_teste.h"
#include "ui/consulta_hook.h"
#include "ui/dica_grid.h"
#include "ui/tabulex.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTableView>
#include <QValidator>

namespace {
class Tabulex : public AmbienteTeste {
  protected:
    void SetUp() override {
        AmbienteTeste::SetUp();
        grade.resize(600, 400);
    }

    // Preparação como as telas a fazem, pelas propriedades da célula atual.
    void prepara_pelas_propriedades() {
        grade.setProperty("redraw", false);
        grade.setProperty("rows", 100);
        grade.setProperty("cols", 3);
        grade.setProperty("fixedrows", 1);
        const QStringList titulos{"Selec", "Código", "Descrição", "Ativo"};
        const int larguras[] = {600, 1000, 4220, 1000};
        const int maximos[] = {0, 10, 20, 0};
        for (int c = 0; c <= 3; ++c) {
            grade.setProperty("col", c);
            grade.setProperty("colwidth", larguras[c]);
            grade.setProperty("row", 0);
            grade.setProperty("text", titulos[c]);
            grade.setProperty("maxlength", maximos[c]);
        }
        grade.setProperty("redraw", true);
    }

    void preenche(int coluna, const QStringList& textos) {
        for (int i = 0; i < textos.size(); ++i)
            grade.define_texto(grade.fixedrows() + i, coluna, textos[i]);
    }

    QStringList coluna(int c, int linhas) const {
        QStringList l;
        for (int r = grade.fixedrows(); r < grade.fixedrows() + linhas; ++r)
            l << grade.texto(r, c);
        return l;
    }

    QPoint centro(int r, int c) const { return grade.visualRect(grade.model()->index(r, c)).center(); }

    void mouse(QEvent::Type tipo, const QPoint& p) {
        QMouseEvent e(tipo, p, grade.viewport()->mapToGlobal(p), Qt::LeftButton,
                      tipo == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(grade.viewport(), &e);
    }

    void clique(int r, int c) {
        mouse(QEvent::MouseButtonPress, centro(r, c));
        mouse(QEvent::MouseButtonRelease, centro(r, c));
    }

    void clique_duplo(int r, int c) {
        const QPoint p = centro(r, c);
        mouse(QEvent::MouseButtonPress, p);
        mouse(QEvent::MouseButtonRelease, p);
        mouse(QEvent::MouseButtonDblClick, p);
        mouse(QEvent::MouseButtonRelease, p);
    }

    void tecla(int r, int c, int k, const QString& texto) {
        grade.setCurrentCell(r, c);
        QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier, texto);
        QApplication::sendEvent(&grade, &e);
    }

    tabulex grade;
};

TEST_F(Tabulex, PropriedadesDaCelulaAtual) {
    prepara_pelas_propriedades();
    EXPECT_EQ(grade.objectName(), "tabulex1");
    EXPECT_EQ(grade.rows(), 100);
    EXPECT_EQ(grade.cols(), 3);
    EXPECT_EQ(grade.columnCount(), 4);
    grade.set_col(2);
    EXPECT_EQ(grade.property("colwidth").toInt(), 4220);
    EXPECT_EQ(grade.columnWidth(2), qRound(4220 * grade.logicalDpiX() / 1440.0));
    EXPECT_EQ(grade.property("maxlength").toInt(), 20);
    grade.setProperty("row", 5);
    grade.setProperty("text", "Dimep");
    EXPECT_EQ(grade.texto(5, 2), "Dimep");
    EXPECT_EQ(grade.property("text").toString(), "Dimep");
    // Os títulos ficam na vista fixa; no corpo a linha 0 não aparece.
    EXPECT_TRUE(grade.isRowHidden(0));
    EXPECT_FALSE(grade.isRowHidden(1));
    ASSERT_EQ(grade.titulos()->model()->rowCount(), 1);
    EXPECT_EQ(grade.titulos()->model()->index(0, 1).data().toString(), "Código");
    EXPECT_EQ(grade.titulos()->columnWidth(2), grade.columnWidth(2));
    // Fora da grade: lê vazio e não grava.
    grade.define_texto(100, 0, "x");
    grade.define_texto(1, 4, "x");
    EXPECT_EQ(grade.texto(100, 0), "");
    EXPECT_EQ(grade.rows(), 100);
}

TEST_F(Tabulex, DuasLinhasDeTituloComCelulasQueCobremColunas) {
    grade.prepara(14,
                  {{"Nosso Númerox", 1752},
                   {"Pagamento", 1002},
                   {"Valor", 825},
                   {"Seq.", 600},
                   {"Vencimento", 1000},
                   {"Valor", 800},
                   {"Conta", 1900},
                   {"Multa", 800},
                   {"Observação", 1980}},
                  2);
    grade.set_row(0);
    grade.set_col(0);
    grade.set_text("Arquivo de Baixa");
    grade.set_cellconcat(3);
    grade.set_col(3);
    grade.set_text("Sistema Quantara");
    grade.set_cellconcat(5);
    EXPECT_EQ(grade.cellconcat(), 5);
    EXPECT_EQ(grade.titulos()->columnSpan(0, 0), 3);
    EXPECT_EQ(grade.titulos()->columnSpan(0, 3), 5);
    ASSERT_EQ(grade.titulos()->model()->rowCount(), 2);
    EXPECT_EQ(grade.titulos()->model()->index(1, 8).data().toString(), "Observação");
    EXPECT_TRUE(grade.isRowHidden(1));
    EXPECT_FALSE(grade.isRowHidden(2));
    EXPECT_EQ(grade.row(), 0);
    grade.set_row(2);
    EXPECT_EQ(grade.cellconcat(), 1);
    // Limpar esvazia o corpo e guarda os títulos.
    grade.define_texto(2, 0, "123");
    grade.limpa();
    EXPECT_EQ(grade.texto(2, 0), "");
    EXPECT_EQ(grade.texto(0, 0), "Arquivo de Baixa");
}

TEST_F(Tabulex, CliqueDuploRemoveALinhaEAsDeBaixoSobem) {
    prepara_pelas_propriedades();
    preenche(1, {"1", "2", "3"});
    grade.show();
    QList<int> removidas;
    QObject::connect(&grade, &tabulex::linha_removida, [&](int r) { removidas << r; });
    clique_duplo(2, 1);
    EXPECT_EQ(coluna(1, 3), (QStringList{"1", "3", ""}));
    EXPECT_EQ(removidas, QList<int>{2});
    EXPECT_EQ(grade.rows(), 100);
    // Títulos não saem; sem a opção o clique duplo não remove.
    grade.remove_linha(0);
    EXPECT_EQ(grade.texto(0, 1), "Código");
    grade.set_remove_com_duplo_clique(false);
    clique_duplo(1, 1);
    EXPECT_EQ(coluna(1, 2), (QStringList{"1", "3"}));
}

TEST_F(Tabulex, RemoveAsLinhasMarcadas) {
    prepara_pelas_propriedades();
    preenche(1, {"1", "2", "3", "4"});
    preenche(0, {"1", "", "1", "0"});
    EXPECT_EQ(grade.remove_marcadas(0), 2);
    EXPECT_EQ(coluna(1, 3), (QStringList{"2", "4", ""}));
    EXPECT_EQ(grade.linhas_preenchidas(1), (QVector<int>{1, 2}));
}

TEST_F(Tabulex, ColunaDeMarcaTrocaPorTeclaECliqueEGuardaOutrosTextos) {
    grade.prepara(10, {{"Selec", 600, 0, TipoColuna::Marca}, {"Nome", 2000}});
    grade.show();
    tecla(1, 0, Qt::Key_Space, " ");
    EXPECT_EQ(grade.texto(1, 0), "1");
    tecla(1, 0, Qt::Key_Space, " ");
    EXPECT_EQ(grade.texto(1, 0), "");
    tecla(1, 0, Qt::Key_1, "1");
    tecla(1, 0, Qt::Key_1, "1");
    EXPECT_EQ(grade.texto(1, 0), "1");
    tecla(1, 0, Qt::Key_0, "0");
    EXPECT_EQ(grade.texto(1, 0), "");
    clique(2, 0);
    EXPECT_EQ(grade.texto(2, 0), "1");
    clique(2, 0);
    EXPECT_EQ(grade.texto(2, 0), "");
    // Texto gravado pelo programa fica como está até o usuário trocar a marca.
    grade.define_texto(3, 0, "0");
    EXPECT_EQ(grade.texto(3, 0), "0");
    clique(3, 0);
    EXPECT_EQ(grade.texto(3, 0), "1");
    // Sem editor de texto numa coluna de marca.
    grade.setCurrentCell(3, 0);
    grade.editItem(grade.item(3, 0));
    EXPECT_EQ(procura<QLineEdit>(*grade.viewport()), nullptr);
}

TEST_F(Tabulex, EditoresConformeOTipoDaColuna) {
    grade.prepara(10, {{"Sequencia", 900, 4, TipoColuna::Numero},
                       {"Descrição", 3000, 10},
                       {"Grupo de Acesso", 1600, 0, TipoColuna::Lista, {"kelvadm", "vendas"}}});
    grade.show();
    struct Caso {
        int coluna;
        QString digitado, esperado;
    };
    for (const Caso& c :
         {Caso{0, "12a", "12"}, Caso{0, "123456", "1234"}, Caso{1, "Telemática e Dimep", "Telemática"}}) {
        grade.define_texto(1, c.coluna, "");
        grade.setCurrentCell(1, c.coluna);
        grade.editItem(grade.item(1, c.coluna));
        auto* ed = acha<QLineEdit>(*grade.viewport());
        ASSERT_NE(ed, nullptr) << c.coluna;
        ed->clear();
        for (const QChar ch : c.digitado) {
            QKeyEvent k(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(ed, &k);
        }
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(ed, &enter);
        QApplication::processEvents(); // o delegado grava na fila de eventos
        EXPECT_EQ(grade.texto(1, c.coluna), c.esperado) << c.digitado.toStdString();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    grade.define_texto(1, 2, "kelvadm");
    grade.setCurrentCell(1, 2);
    grade.editItem(grade.item(1, 2));
    auto* lista = acha<QComboBox>(*grade.viewport());
    ASSERT_NE(lista, nullptr);
    EXPECT_EQ(lista->count(), 2);
    EXPECT_EQ(lista->currentText(), "kelvadm");
    EXPECT_FALSE(lista->isEditable());
    lista->setCurrentIndex(1);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(lista, &enter);
    QApplication::processEvents();
    EXPECT_EQ(grade.texto(1, 2), "vendas");
}

TEST_F(Tabulex, GaranteLinhasSoCresce) {
    grade.prepara(12, {{"Nome do Município", 4550}});
    grade.garante_linhas(20);
    EXPECT_EQ(grade.rows(), 20);
    grade.garante_linhas(5);
    EXPECT_EQ(grade.rows(), 20);
    EXPECT_TRUE(grade.isRowHidden(0));
    EXPECT_FALSE(grade.isRowHidden(19));
}

TEST_F(Tabulex, DicaDaGradeGuardaOTextoEChamaAJanela) {
    QStringList vistos;
    dialogo_->status[1] = "algo";
    mostra_dica_grid();
    EXPECT_TRUE(f_dica_grid_visivel());
    EXPECT_EQ(f_dica_grid(), "Para remover linhas da grade, clique duas vezes com o mouse");
    EXPECT_EQ(dialogo_->status[1], "");
    instala_dica_grid(
        [&](bool visivel, const QString& t) { vistos << (visivel ? "mostra:" : "esconde:") + t; });
    mostra_dica_grid("outra");
    dialogo_->status[1] = "algo";
    esconde_dica_grid();
    instala_dica_grid({});
    EXPECT_FALSE(f_dica_grid_visivel());
    EXPECT_EQ(f_dica_grid(), "");
    EXPECT_EQ(dialogo_->status[1], "");
    EXPECT_EQ(vistos, (QStringList{"mostra:outra", "esconde:"}));
}

TEST_F(Tabulex, ConsultaSemJanelaNaoEscolheNada) {
    EXPECT_EQ(abre_consulta_modal("tabela|"), "");
    QString pedido;
    instala_consulta([&](const QString& p) {
        pedido = p;
        return QStringLiteral("Tabela: 5 - Tipo do Contrato");
    });
    EXPECT_EQ(abre_consulta_modal("tabela|"), "Tabela: 5 - Tipo do Contrato");
    instala_consulta({});
    EXPECT_EQ(pedido, "tabela|");
}
} // namespace
