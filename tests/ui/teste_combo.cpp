#include "base/globais.h"
#include "suporte/ambiente_teste.h"
#include "ui/combo.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>

namespace {
class Combo : public AmbienteTeste {
  protected:
    void SetUp() override {
        AmbienteTeste::SetUp();
        abre_sqlite_vazio();
        sql("create table t (nome varchar(20), num smallint)");
        sql("insert into t values ('Alfa', 10)");
        sql("insert into t values ('Beta', 20)");
        sql("insert into t values ('Gama', 30)");
        caixa.setObjectName("cbo_teste");
    }
    QStringList itens() const {
        QStringList l;
        for (int i = 0; i < caixa.count(); ++i)
            l << caixa.itemText(i);
        return l;
    }
    QComboBox caixa;
};

TEST_F(Combo, CarregaComPrimeiraEntradaESelecao) {
    // Cada troca de item emitida durante o preenchimento vê a lista marcada; outra lista não.
    QComboBox outra;
    QList<bool> durante, outra_durante;
    QObject::connect(&caixa, &QComboBox::currentIndexChanged, [&] {
        durante << f_lista_carregando(&caixa);
        outra_durante << f_lista_carregando(&outra);
    });
    EXPECT_EQ(carrega_combo("select nome, num from t order by nome", &caixa, 2, "Todos", "Beta"), "");
    EXPECT_EQ(itens(), (QStringList{"Todos", "Alfa", "Beta", "Gama"}));
    EXPECT_EQ(caixa.currentIndex(), 2);
    EXPECT_EQ(caixa.itemData(3).toInt(), 30);
    ASSERT_FALSE(durante.isEmpty());
    EXPECT_FALSE(durante.contains(false));
    EXPECT_FALSE(outra_durante.contains(true));
    EXPECT_FALSE(f_lista_carregando(&caixa));
    // Depois do preenchimento a troca é do usuário.
    caixa.setCurrentIndex(1);
    EXPECT_FALSE(durante.last());
}

TEST_F(Combo, ResultadosDeNaoEncontradoEVazio) {
    EXPECT_EQ(carrega_combo("select nome from t order by nome", &caixa, 0, "", "Zeta"),
              "nao encontrado selecionado");
    EXPECT_EQ(caixa.currentIndex(), 0);
    EXPECT_EQ(carrega_combo("select nome from t order by nome", &caixa, 1), "");
    EXPECT_EQ(itens(), (QStringList{"lfa", "eta", "ama"}));
    EXPECT_EQ(carrega_combo("select nome from t where 1 = 0", &caixa, 0, "Todas"), "eof");
    EXPECT_EQ(itens(), (QStringList{"Todas"}));
}

TEST_F(Combo, Posiciona) {
    carrega_combo("select nome from t order by nome", &caixa);
    posiciona_combo(&caixa, "Gama");
    EXPECT_EQ(caixa.currentIndex(), 2);
    posiciona_combo(&caixa, "");
    EXPECT_EQ(caixa.currentIndex(), 0);
    posiciona_combo(&caixa, "Nenhum");
    EXPECT_EQ(caixa.currentIndex(), 2); // fica na última
    QComboBox vazia;
    posiciona_combo(&vazia, "");
    EXPECT_EQ(vazia.currentIndex(), -1);
    QListWidget lista;
    carrega_combo("select nome from t order by nome", &lista, 0, "", "Beta");
    EXPECT_EQ(lista.currentRow(), 1);
}

TEST_F(Combo, CaixasDeDataEValor) {
    QLineEdit data;
    data.setText("5/3");
    EXPECT_EQ(valida_data_campo(&data), "");
    EXPECT_EQ(data.text(), "05/03/2006");
    data.setText("31/02/2006");
    EXPECT_EQ(valida_data_campo(&data), "**Data inválida**");
    EXPECT_EQ(dialogo_->ultimo_texto(), "Data inválida!");
    QLineEdit valor;
    valor.setText("1234");
    EXPECT_EQ(f_valida_valor(&valor), "");
    EXPECT_EQ(valor.text(), "12,34");
}
} // namespace
