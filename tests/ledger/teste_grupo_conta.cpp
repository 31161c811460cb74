#include "base/globais.h"
#include "db/executa_sql.h"
#include "ledger/telas/FINGrupoConta.h"
#include "ledger/base_ledger.h"
#include "ui/consulta_hook.h"
#include "ui/dica_grid.h"
#include "ui/tabulex.h"
#include "suporte/kit_teste.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QTest>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace {
class TelaGrupo : public BaseLedgerTeste {
  protected:
    void SetUp() override {
        BaseLedgerTeste::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        conta_(1, 10, "Alfa");
        conta_(1, 20, "Beta");
        conta_(1, 30, "Gama");
        conta_(2, 40, "Outra");
        grupo(1, "Clientes", 10);
        grupo(1, "Clientes", 30);
        grupo(1, "Mensais", 30);
        grupo(2, "Alheio", 40);
        instala_consulta_modal([this](const QString& p) {
            pedidos_ << p;
            return resposta_;
        });
    }
    void TearDown() override {
        instala_consulta_modal({});
        BaseLedgerTeste::TearDown();
    }
    void conta_(int empresa, int codigo, const QString& nome) {
        comando_sql("insert into tb03_conta (tb01_codigo, tb03_codigo, tb03_nome, tb03_ativo) "
                    "values (?, ?, ?, '1')",
                    {empresa, codigo, nome});
    }
    void grupo(int empresa, const QString& nome, int conta) {
        comando_sql("insert into tb04_gconta values (?, ?, ?)", {empresa, nome, conta});
    }
    // Contas do grupo na base, em ordem.
    QString contas(const QString& nome, int empresa = 1) {
        RecordSet rs =
            consulta_sql("select tb03_codigo from tb04_gconta where tb01_codigo = ? and tb04_nome = ? "
                         "order by tb03_codigo",
                         {empresa, nome});
        QStringList l;
        for (; !rs.eof(); rs.move_next())
            l << rs.texto(0);
        return l.join(',');
    }
    // Marcas, códigos e nomes da grade até a primeira linha vazia.
    QString grade(FINGrupoConta& t) {
        const tabulex* g = acha<tabulex>(t, "tabulex1");
        QStringList l;
        for (int i = 1; i < g->rows() && !g->texto(i, 1).isEmpty(); ++i)
            l << g->texto(i, 0) + ":" + g->texto(i, 1) + ":" + g->texto(i, 2);
        return l.join(' ');
    }
    void marca(FINGrupoConta& t, int linha, const QString& valor) {
        acha<tabulex>(t, "tabulex1")->define_texto(linha, 0, valor);
    }
    QComboBox* nome(FINGrupoConta& t) { return acha<QComboBox>(t, "cbo_tb04_nome"); }
    void carrega(FINGrupoConta& t, const QString& grupo) {
        nome(t)->setEditText(grupo);
        clica(t, "cmd_carregar");
    }
    QStringList itens(FINGrupoConta& t) {
        QStringList l;
        for (int i = 0; i < nome(t)->count(); ++i)
            l << nome(t)->itemText(i);
        l.sort();
        return l;
    }
    QStringList pedidos_;
    QString resposta_;
};

TEST_P(TelaGrupo, AberturaListaOsGruposDaEmpresaECarregaOPrimeiro) {
    FINGrupoConta t;
    EXPECT_EQ(t.windowTitle(), "Grupo de Conta");
    EXPECT_EQ(itens(t), (QStringList{"Clientes", "Mensais"}));
    const tabulex* g = acha<tabulex>(t, "tabulex1");
    EXPECT_EQ(g->rows(), 100);
    EXPECT_EQ(g->cols(), 2);
    EXPECT_EQ(g->texto(0, 1), QString::fromUtf8("Código"));
    EXPECT_EQ(g->tipo(0), TipoColuna::Marca);
    EXPECT_TRUE(f_dica_grid_visivel());
    const QString primeiro = nome(t)->currentText();
    EXPECT_EQ(grade(t),
              primeiro == "Clientes" ? "1:10:Alfa :20:Beta 1:30:Gama" : ":10:Alfa :20:Beta 1:30:Gama");
    EXPECT_TRUE(acha<QPushButton>(t, "cmd_salvar")->isEnabled());
    EXPECT_TRUE(acha<QCheckBox>(t, "chk_seleciona_todos")->isEnabled());
    EXPECT_TRUE(pedidos_.isEmpty());

    sql("delete from tb04_gconta");
    FINGrupoConta vazia;
    EXPECT_EQ(nome(vazia)->count(), 0);
    EXPECT_FALSE(acha<QPushButton>(vazia, "cmd_salvar")->isEnabled());
    EXPECT_FALSE(acha<QPushButton>(vazia, "cmd_excluir")->isEnabled());
    EXPECT_EQ(grade(vazia), "");
}

TEST_P(TelaGrupo, ContaEmDoisGruposMarcadaNosDois) {
    FINGrupoConta t;
    carrega(t, "Clientes");
    EXPECT_EQ(grade(t), "1:10:Alfa :20:Beta 1:30:Gama");
    carrega(t, "Mensais");
    EXPECT_EQ(grade(t), ":10:Alfa :20:Beta 1:30:Gama");
    // Enter na caixa do nome carrega o grupo digitado.
    nome(t)->setEditText("Clientes");
    QTest::keyClick(nome(t)->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(grade(t), "1:10:Alfa :20:Beta 1:30:Gama");
}

TEST_P(TelaGrupo, DesmarcarESalvarTiraSoAContaDesteGrupo) {
    g_sair_botao = false;
    FINGrupoConta t;
    t.show();
    carrega(t, "Clientes");
    marca(t, 1, "");
    marca(t, 2, "1");
    clica(t, "cmd_salvar");
    EXPECT_EQ(contas("Clientes"), "20,30");
    EXPECT_EQ(contas("Mensais"), "30");
    EXPECT_EQ(contas("Alheio", 2), "40");
    EXPECT_EQ(
        conta_sql(
            "select count(*) from tb_parametro where tb_parametro_nome = 'ana' and tb_parametro_seq = 4 "
            "and tb_parametro_opcao = 'Clientes'"),
        1);
    EXPECT_FALSE(t.isVisible());
}

TEST_P(TelaGrupo, SemContaMarcadaNadaMuda) {
    FINGrupoConta t;
    carrega(t, "Mensais");
    marca(t, 3, "");
    clica(t, "cmd_salvar");
    EXPECT_EQ(dialogo_->textos(), QStringList{"O Grupo deve ter pelo menos uma conta ativa!\r\n"});
    EXPECT_EQ(contas("Mensais"), "30");
}

TEST_P(TelaGrupo, NomesRecusados) {
    FINGrupoConta t;
    for (const char* n : {"1grupo", "_x", "Gru'po", "Gru,po"}) {
        dialogo_->limpa();
        nome(t)->setEditText(n);
        clica(t, "cmd_carregar");
        EXPECT_EQ(dialogo_->textos(), QStringList{"Digite o grupo de centro de custo corretamente"}) << n;
        dialogo_->limpa();
        clica(t, "cmd_excluir");
        EXPECT_EQ(dialogo_->textos(), QStringList{"Digite o grupo de centro de custo corretamente"}) << n;
    }
    carrega(t, "Clientes");
    dialogo_->limpa();
    nome(t)->setEditText("_Clientes");
    clica(t, "cmd_salvar");
    EXPECT_EQ(dialogo_->textos(),
              QStringList{QString::fromUtf8("O nome do grupo de contas deve começar por uma letra!")});
    EXPECT_EQ(conta_sql("select count(*) from tb04_gconta"), 4);
}

TEST_P(TelaGrupo, GrupoNovoComSelecionarTodos) {
    g_sair_botao = true;
    FINGrupoConta t;
    carrega(t, "Novo");
    EXPECT_EQ(grade(t), ":10:Alfa :20:Beta :30:Gama");
    auto* todos = acha<QCheckBox>(t, "chk_seleciona_todos");
    todos->click();
    EXPECT_EQ(grade(t), "1:10:Alfa 1:20:Beta 1:30:Gama");
    todos->click();
    EXPECT_EQ(grade(t), ":10:Alfa :20:Beta :30:Gama");
    todos->click();
    clica(t, "cmd_salvar");
    EXPECT_EQ(contas("Novo"), "10,20,30");
    EXPECT_EQ(itens(t), (QStringList{"Clientes", "Mensais", "Novo"}));
    EXPECT_EQ(nome(t)->currentText(), "Novo");
}

TEST_P(TelaGrupo, ExcluirTiraOGrupoDasListasEAGradeSegueAListaMostrada) {
    g_sair_botao = true;
    FINGrupoConta t;
    carrega(t, "Clientes");
    dialogo_->respostas << Resposta::Nao;
    clica(t, "cmd_excluir");
    EXPECT_EQ(dialogo_->ultimo_texto(), QString::fromUtf8("ana, Confirma exclusão do grupo de contas ? "));
    EXPECT_EQ(contas("Clientes"), "10,30");
    EXPECT_EQ(nome(t)->currentText(), "Clientes");
    dialogo_->respostas << Resposta::Sim;
    clica(t, "cmd_excluir");
    EXPECT_EQ(contas("Clientes"), "");
    EXPECT_EQ(conta_sql("select count(*) from tb03_conta"), 4);
    EXPECT_EQ(itens(t), QStringList{"Mensais"});
    // A lista mostra outro grupo: a grade mostra as marcas dele, não as do excluído.
    EXPECT_EQ(nome(t)->currentText(), "Mensais");
    EXPECT_EQ(grade(t), ":10:Alfa :20:Beta 1:30:Gama");
    dialogo_->respostas << Resposta::Sim;
    clica(t, "cmd_excluir");
    EXPECT_EQ(nome(t)->count(), 0);
    EXPECT_EQ(grade(t), "");
    EXPECT_FALSE(acha<QPushButton>(t, "cmd_salvar")->isEnabled());
}

TEST_P(TelaGrupo, ExcluirFechaATelaSemSairSomenteComOBotao) {
    g_sair_botao = false;
    FINGrupoConta t;
    t.show();
    carrega(t, "Mensais");
    dialogo_->respostas << Resposta::Sim;
    clica(t, "cmd_excluir");
    EXPECT_EQ(contas("Mensais"), "");
    EXPECT_FALSE(t.isVisible());
    EXPECT_FALSE(f_dica_grid_visivel());
}

TEST_P(TelaGrupo, NomeVazioPedeOsGruposAConsulta) {
    FINGrupoConta t;
    nome(t)->setEditText("");
    resposta_ = "";
    clica(t, "cmd_carregar");
    EXPECT_EQ(pedidos_, QStringList{"grupoconta"});
    EXPECT_TRUE(dialogo_->chamadas.isEmpty());
    resposta_ = "Mensais";
    nome(t)->setEditText("");
    clica(t, "cmd_carregar");
    EXPECT_EQ(nome(t)->currentText(), "Mensais");
    EXPECT_EQ(grade(t), ":10:Alfa :20:Beta 1:30:Gama");
    resposta_ = "Clientes";
    clica(t, "cmd_con_grupoconta");
    EXPECT_EQ(grade(t), "1:10:Alfa :20:Beta 1:30:Gama");
    resposta_ = "";
    clica(t, "cmd_con_grupoconta");
    EXPECT_EQ(nome(t)->currentText(), "Clientes");
}

TEST_P(TelaGrupo, ComVinteCaracteresTeclasSaoRecusadas) {
    FINGrupoConta t;
    QLineEdit* caixa = nome(t)->lineEdit();
    caixa->setText(QString(19, 'a'));
    auto tecla = [&](Qt::Key k, const QString& texto) {
        QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier, texto);
        QApplication::sendEvent(caixa, &e);
    };
    tecla(Qt::Key_B, "b");
    EXPECT_EQ(caixa->text(), QString(19, 'a') + "b");
    tecla(Qt::Key_C, "c");
    tecla(Qt::Key_Backspace, "\b");
    EXPECT_EQ(caixa->text(), QString(19, 'a') + "b");
    caixa->setText("abc");
    tecla(Qt::Key_Backspace, "\b");
    EXPECT_EQ(caixa->text(), "ab");
}

INSTANCIA_DIALETOS(TelaGrupo);
} // namespace
