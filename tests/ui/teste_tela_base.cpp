// Moldura das telas: a marca de alteração vem só do que o usuário faz, e o Esc, o fechar da
// janela e o fim do programa perguntam "Salvar as alterações?" só quando há alterações.
#include "suporte/ambiente_teste.h"
#include "suporte/kit_teste.h"
#include "ui/atalhos.h"
#include "ui/kit_tela.h"
#include "ui/tela_base.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

namespace {
const QString PERGUNTA = QStringLiteral("Salvar as alterações?");

// Tela de cadastro mínima: código de busca (fora da marca), dados, salvar e sair. O salvar dá
// certo ou não conforme salva_ok; dando certo, limpa a marca e fecha a tela, como as telas.
class TelaCadastro : public TelaBase {
  public:
    explicit TelaCadastro(const QString& titulo) {
        setWindowTitle(titulo);
        auto* v = new QVBoxLayout(this);
        codigo = caixa_texto(this, "txt_codigo");
        nome = caixa_texto(this, "txt_nome");
        ativo = marca(this, "chk_ativo", "ativo");
        tipo = combo(this, "cbo_tipo", {"Cliente", "Fornecedor"});
        obs = nomeia(new QPlainTextEdit(this), "txt_obs");
        auto* salvar = botao(this, "cmd_salvar", "salvar");
        auto* sair = botao(this, "cmd_sair", "sair");
        for (QWidget* w : std::initializer_list<QWidget*>{codigo, nome, ativo, tipo, obs, salvar, sair})
            v->addWidget(w);
        connect(salvar, &QPushButton::clicked, this, [this] {
            ++salvos;
            codigo_salvo = codigo->text();
            if (!salva_ok) return;
            limpa_alteracoes();
            fecha_tela(this);
        });
        connect(sair, &QPushButton::clicked, this, [this] { fecha_tela(this); });
        chaves_do_registro({codigo});
        vigia_alteracoes();
    }
    QLineEdit *codigo, *nome;
    QCheckBox* ativo;
    QComboBox* tipo;
    QPlainTextEdit* obs;
    int salvos = 0;
    QString codigo_salvo; // o código na hora do salvar
    bool salva_ok = true;
};

class Moldura : public AmbienteTeste {
  protected:
    void SetUp() override {
        AmbienteTeste::SetUp();
        instala_atalhos_telas();
    }
    int perguntas() const {
        int n = 0;
        for (const QString& t : dialogo_->textos())
            n += t.startsWith(PERGUNTA);
        return n;
    }
};

TEST_F(Moldura, SoOQueOUsuarioFazMarcaATela) {
    TelaCadastro t("Cadastro");
    t.show();
    // O programa carregando o registro não altera a tela.
    t.nome->setText("CARREGADO");
    t.ativo->setChecked(true);
    t.tipo->setCurrentIndex(1);
    t.obs->setPlainText("texto lido");
    EXPECT_FALSE(t.f_alterada());
    // O código de busca não é dado do registro.
    digita(t.codigo, "12");
    EXPECT_FALSE(t.f_alterada());

    const std::function<void()> acoes[] = {
        [&] { digita(t.nome, "OUTRO"); },
        [&] {
            t.ativo->setFocus();
            QTest::keyClick(t.ativo, Qt::Key_Space);
        },
        [&] {
            t.tipo->setFocus();
            QTest::keyClick(t.tipo, Qt::Key_Up);
        },
        [&] {
            t.obs->setFocus();
            QTest::keyClicks(t.obs, "x");
        },
    };
    for (size_t i = 0; i < std::size(acoes); ++i) {
        t.limpa_alteracoes();
        acoes[i]();
        EXPECT_TRUE(t.f_alterada()) << "ação " << i;
    }
}

TEST_F(Moldura, EscPerguntaSoComAlteracoesECancelarFica) {
    struct Caso {
        const char* nome;
        bool altera;
        Resposta resposta;
        bool salva_ok;
        int perguntas, salvos;
        bool aberta;
    } casos[] = {
        {"sem alteração fecha calada", false, Resposta::Sim, true, 0, 0, false},
        {"Cancelar fica", true, Resposta::Cancelar, true, 1, 0, true},
        {"Não fecha sem salvar", true, Resposta::Nao, true, 1, 0, false},
        {"Sim salva e fecha", true, Resposta::Sim, true, 1, 1, false},
        {"Sim com o salvar recusado fica", true, Resposta::Sim, false, 1, 1, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        dialogo_->limpa();
        dialogo_->respostas = {c.resposta};
        TelaCadastro t("Cadastro de Teste");
        t.salva_ok = c.salva_ok;
        t.show();
        if (c.altera) digita(t.nome, "NOVO NOME");
        t.nome->setFocus();
        QTest::keyClick(t.nome, Qt::Key_Escape);
        EXPECT_EQ(perguntas(), c.perguntas);
        EXPECT_EQ(t.salvos, c.salvos);
        EXPECT_EQ(t.isVisible(), c.aberta);
        if (c.perguntas) {
            EXPECT_EQ(dialogo_->chamadas.first().botoes, Botoes::SimNaoCancelar);
        }
    }
}

TEST_F(Moldura, FecharASubjanelaPerguntaECancelarMantemAJanela) {
    QMdiArea area;
    area.resize(800, 600);
    area.show();
    auto* t = new TelaCadastro("Conta");
    QPointer<QMdiSubWindow> sub = area.addSubWindow(t);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->show();
    digita(t->nome, "ALTERADO");
    dialogo_->respostas = {Resposta::Cancelar, Resposta::Nao};
    sub->close();
    QApplication::processEvents();
    ASSERT_TRUE(sub);
    EXPECT_TRUE(sub->isVisible());
    EXPECT_EQ(perguntas(), 1);
    sub->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(sub.isNull());
    EXPECT_EQ(perguntas(), 2);
}

TEST_F(Moldura, FimDoProgramaPerguntaUmaVezComAsTelasAlteradas) {
    TelaCadastro a("Cadastro de Cliente"), b("Cadastro de Contas"), c("Feriados");
    for (TelaCadastro* t : {&a, &b, &c})
        t->show();
    EXPECT_TRUE(f_confirma_saida_programa()); // nada alterado: sem pergunta
    EXPECT_EQ(perguntas(), 0);
    digita(a.nome, "X");
    digita(c.nome, "Y");

    dialogo_->respostas = {Resposta::Cancelar};
    EXPECT_FALSE(f_confirma_saida_programa());
    ASSERT_EQ(perguntas(), 1);
    const QString texto = dialogo_->ultimo_texto();
    EXPECT_TRUE(texto.contains("Cadastro de Cliente")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Feriados")) << texto.toStdString();
    EXPECT_FALSE(texto.contains("Cadastro de Contas")) << texto.toStdString();

    // Sim salva cada uma; uma que não salva segura o fim.
    c.salva_ok = false;
    dialogo_->respostas = {Resposta::Sim};
    EXPECT_FALSE(f_confirma_saida_programa());
    EXPECT_EQ(a.salvos, 1);
    EXPECT_FALSE(a.f_alterada());
    EXPECT_TRUE(c.f_alterada());

    // Não descarta: as telas fecham depois sem perguntar de novo.
    dialogo_->limpa();
    dialogo_->respostas = {Resposta::Nao};
    EXPECT_TRUE(f_confirma_saida_programa());
    c.close();
    EXPECT_FALSE(c.isVisible());
    EXPECT_EQ(perguntas(), 1);
}

TEST_F(Moldura, TrocaDeRegistroComSimSalvaSemFecharATela) {
    TelaCadastro t("Cadastro");
    t.show();
    digita(t.nome, "ALTERADO");
    dialogo_->respostas = {Resposta::Sim};
    EXPECT_TRUE(t.f_confirma_alteracoes(true));
    EXPECT_EQ(t.salvos, 1);
    EXPECT_TRUE(t.isVisible()); // o salvar pedido pela troca não fecha a tela
    EXPECT_FALSE(t.f_alterada());
}

// O código já digitado e não carregado não recebe as alterações do registro em tela: o Sim da
// troca e o do Esc gravam com o código do registro alterado (a troca depois mostra o pedido);
// Cancelar na troca volta ao registro alterado.
TEST_F(Moldura, SimGravaComOCodigoDoRegistroAlterado) {
    struct Caso {
        const char* nome;
        bool esc; // a pergunta vem do Esc, não da troca de registro
        Resposta resposta;
        const char* salvo;
        const char* codigo_depois;
    } casos[] = {
        {"troca, Sim", false, Resposta::Sim, "10", "20"},
        {"troca, Cancelar", false, Resposta::Cancelar, "", "10"},
        {"troca, Não", false, Resposta::Nao, "", "20"},
        {"Esc, Sim", true, Resposta::Sim, "10", "10"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TelaCadastro t("Cadastro");
        t.show();
        t.codigo->setText("10"); // carregado
        t.limpa_alteracoes();
        digita(t.nome, "ALTERADO");
        digita(t.codigo, "20"); // o usuário pede outro registro
        ASSERT_EQ(t.codigo->text(), "20");
        dialogo_->respostas = {c.resposta};
        if (c.esc) {
            t.codigo->setFocus();
            QTest::keyClick(t.codigo, Qt::Key_Escape);
            EXPECT_FALSE(t.isVisible());
        } else {
            EXPECT_EQ(t.f_confirma_alteracoes(true), c.resposta != Resposta::Cancelar);
        }
        EXPECT_EQ(t.codigo_salvo, c.salvo);
        EXPECT_EQ(t.codigo->text(), c.codigo_depois);
    }
}
} // namespace
