// Cada tela que edita dados pergunta "Salvar as alterações?" no Esc depois de uma alteração
// digitada, e fecha calada sem alteração: as telas registradas, abertas como o menu as abre,
// com teclas de verdade.
#include "app/registro_telas.h"
#include "base/globais.h"
#include "schema/telas/QXFManuMenu.h"
#include "suporte/ambiente_teste.h"
#include "suporte/kit_teste.h"
#include "ui/atalhos.h"
#include "ui/consulta_hook.h"
#include "ui/tabulex.h"
#include "ui/telas.h"

#include <QApplication>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <functional>
#include <memory>

namespace {
const QString PERGUNTA = QStringLiteral("Salvar as alterações?");

// Digita numa célula da grade: a primeira tecla abre o editor, Enter grava a célula.
void digita_na_grade(QWidget& tela, int linha, int coluna, const QString& texto) {
    auto* g = acha<tabulex>(tela, QString());
    g->setFocus();
    g->setCurrentCell(linha, coluna);
    QTest::keyClicks(g, texto.left(1));
    auto* editor = acha<QLineEdit>(*g->viewport(), QString());
    QTest::keyClicks(editor, texto.mid(1));
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents(); // o delegado grava a célula depois do Enter
}

// Espaço na caixinha de uma coluna de marca.
void troca_marca(QWidget& tela, int linha, int coluna) {
    auto* g = acha<tabulex>(tela, QString());
    g->setFocus();
    g->setCurrentCell(linha, coluna);
    QTest::keyClick(g, Qt::Key_Space);
}

void aba(QWidget& tela, const char* nome, int indice) {
    acha<QTabWidget>(tela, nome)->setCurrentIndex(indice);
}

class AlteracoesTelas : public BaseCompletaTeste {
  protected:
    void SetUp() override {
        BaseCompletaTeste::SetUp();
        registra_telas_do_sistema();
        instala_atalhos_telas();
        instala_consulta_modal([](const QString&) { return QString(); });
        sessao().usuario = "kelvadm";
        g_opcao_menu.clear();
    }
    void TearDown() override {
        instala_consulta_modal({});
        BaseCompletaTeste::TearDown();
    }
    std::unique_ptr<QWidget> abre(const char* nome) {
        std::unique_ptr<QWidget> t(f_cria_tela(nome));
        if (!t) throw std::runtime_error(std::string("tela não registrada: ") + nome);
        t->setAttribute(Qt::WA_DontShowOnScreen);
        t->show();
        QApplication::processEvents();
        return t;
    }
    // Esc como o teclado o entrega: ao controle com o foco.
    static void esc(QWidget& tela) {
        QWidget* foco = tela.window()->focusWidget();
        QTest::keyClick(foco ? foco : tela.window(), Qt::Key_Escape);
        QApplication::processEvents();
    }
    int perguntas() const {
        int n = 0;
        for (const QString& t : dialogo_->textos())
            n += t.startsWith(PERGUNTA);
        return n;
    }
};

TEST_P(AlteracoesTelas, EscPerguntaSoDepoisDeUmaAlteracaoDigitada) {
    sql("insert into tb03_conta (tb01_codigo, tb03_codigo, tb03_nome, tb03_ativo) values (1, 10, 'PAO', "
        "'1')");
    sql("insert into tb04_gconta (tb01_codigo, tb04_nome, tb03_codigo) values (1, 'MENSALIDADES', 10)");
    struct Caso {
        const char* tela;
        std::function<void(QWidget&)> altera;
    };
    const Caso casos[] = {
        {"FINGrupoConta", [](QWidget& t) { troca_marca(t, 1, 0); }},
        {"FINEstado", [](QWidget& t) { digita_na_grade(t, 1, 1, "ITU"); }},
        {"QXFUsuario", [](QWidget& t) { digita_na_grade(t, 1, 2, "OUTRO NOME"); }},
        {"QXFUsuarioMenu", [](QWidget& t) { troca_marca(t, 1, 0); }},
        {"QXFUsuarioCentroCusto", [](QWidget& t) { digita(acha<QLineEdit>(t, "txt_contato"), "ramal 22"); }},
        {"QXFTabelas", [](QWidget& t) { digita(acha<QLineEdit>(t, "txt_descricao"), "Outra"); }},
        {"FINNota",
         [](QWidget& t) {
             clica(t, "cmd_carregar");
             digita(acha<QLineEdit>(t, "cel_0"), "venda");
         }},
        {"FINNotatpa", [](QWidget& t) { digita(acha<QLineEdit>(t, "txt_descricao_0"), "SUPORTE"); }},
        {"QXFEmail",
         [](QWidget& t) {
             aba(t, "SSTab1", 2);
             digita(acha<QLineEdit>(t, "txt_smtp"), "smtp.exemplo.com.br");
         }},
        {"QXFConfiguracoes",
         [](QWidget& t) {
             aba(t, "tab_configuracoes", 1);
             digita(acha<QLineEdit>(t, "txt_pix_chave"), "financeiro@clara.com.br");
         }},
        {"QXFEtiqueta",
         [](QWidget& t) {
             aba(t, "tab_boleto", 1);
             digita(acha<QLineEdit>(t, "txt_1boleto"), "NAO RECEBER APOS O VENCIMENTO");
         }},
        {"QXFCopiaSeguranca", [](QWidget& t) { digita(acha<QLineEdit>(t, "txt_dias"), "9"); }},
        {"QXFManuMenu", [](QWidget& t) { digita_na_grade(t, 1, QXFManuMenu::COL_DESCRICAO, "Contas"); }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tela);
        {
            // Aberta e fechada sem alteração: nenhuma pergunta.
            dialogo_->limpa();
            auto t = abre(c.tela);
            esc(*t);
            EXPECT_EQ(perguntas(), 0) << dialogo_->textos().join('|').toStdString();
            EXPECT_FALSE(t->isVisible());
        }
        {
            // Alterada: Cancelar fica com a alteração, Não fecha sem gravar.
            auto t = abre(c.tela);
            c.altera(*t);
            dialogo_->limpa();
            dialogo_->respostas = {Resposta::Cancelar, Resposta::Nao};
            esc(*t);
            EXPECT_EQ(perguntas(), 1) << dialogo_->textos().join('|').toStdString();
            EXPECT_TRUE(t->isVisible());
            esc(*t);
            EXPECT_EQ(perguntas(), 2);
            EXPECT_FALSE(t->isVisible());
        }
    }
}

INSTANCIA_DIALETOS(AlteracoesTelas);
} // namespace
