// Telas de usuários: cadastro, grupos de acesso e troca de senha.
#include "ui/atalhos.h"
#include "access/telas/QXFUsuario.h"
#include "access/telas/QXFUsuarioCentroCusto.h"
#include "access/telas/QXFUsuarioMenu.h"
#include "access/base_acesso.h"
#include "access/usuario_dados.h"
#include "base/globais.h"
#include "base/senha.h"
#include "ui/atalhos.h"
#include "ui/consulta_hook.h"
#include "ui/dica_grid.h"
#include "ui/tabulex.h"
#include "suporte/kit_teste.h"

#include <QCheckBox>
#include <QApplication>
#include <QComboBox>
#include <QTest>
#include <QLineEdit>
#include <QToolButton>
#include <memory>

namespace {
// The refusal expected when kelvadm leaves the grid while it still belongs to cost-center group
// 'geral'; \r starts the second line.
const QString RECUSA_SUPERVISOR = "Não é possível excluir o usuário 'kelvadm' !  Ele está usando ;\r"
                                  "  Grupo centro de custo: 'geral' no grupo de centro de custo para usuário";

// Drives QXFUsuario. usuario(), direitos() and resumo_de() come from BaseAcessoTeste, and kelvadm
// is the only stored user when a test starts.
class TelaUsuario : public BaseAcessoTeste {
  protected:
    void SetUp() override {
        BaseAcessoTeste::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        dialogo_->tela_ativa = "Cadastro de Usuário";
        // With g_sair_botao true a save keeps the screen open; tests that clear it expect the
        // screen to close.
        g_sair_botao = true;
    }
    void TearDown() override {
        // Destroys the screen before the base teardown so no widget outlives the fixture's data.
        tela.reset();
        BaseAcessoTeste::TearDown();
    }
    void abre() {
        tela = std::make_unique<QXFUsuario>();
        grade = acha<tabulex>(*tela, "tabulex1");
        ASSERT_NE(grade, nullptr);
    }
    void salvar() { acha<QToolButton>(*tela, "cmd_salvar")->click(); }
    int linha_de(const QString& codigo) const {
        // Searches rows 1 to rows()-1 and returns -1 when no row holds the code.
        for (int r = 1; r < grade->rows(); ++r)
            if (grade->texto(r, COL_USUARIO) == codigo) return r;
        return -1;
    }
    QString coluna(const QString& codigo, const QString& nome) {
        // The column name is pasted into the SQL text, so callers pass only fixed column names;
        // the user code is bound as a parameter.
        return texto("select " + nome + " from tb_usuario where tb_usuario_usuario = ?", {codigo});
    }

    std::unique_ptr<QXFUsuario> tela;
    tabulex* grade = nullptr;
};

TEST_P(TelaUsuario, CarregaOsUsuariosPorCodigoComASenhaOculta) {
    usuario("ana", "segredo", "vendas", "2", "Ana Souza");
    // zeca has an empty password, which the grid shows as an empty cell instead of six asterisks.
    comando_sql("insert into tb_usuario (tb_usuario_usuario, tb_usuario_senha) values ('zeca', '')");
    direitos("vendas", {"Conta"});
    abre();
    EXPECT_TRUE(f_dica_grid_visivel());
    // Three users still get a 15-row grid; the grid grows only past fourteen users, as the next
    // test shows.
    EXPECT_EQ(grade->rows(), 15);
    EXPECT_EQ(grade->cols(), 12);
    EXPECT_EQ(grade->texto(1, COL_USUARIO), "ana");
    EXPECT_EQ(grade->texto(1, COL_SENHA), "******");
    EXPECT_EQ(grade->texto(1, 2), "Ana Souza");
    EXPECT_EQ(grade->texto(1, 3), "vendas");
    EXPECT_EQ(grade->texto(1, COL_EMPRESA), "2");
    EXPECT_EQ(grade->texto(2, COL_USUARIO), "kelvadm");
    EXPECT_EQ(grade->texto(2, COL_SENHA), "******");
    EXPECT_EQ(grade->texto(2, COL_GRUPO), "Supervisor");
    EXPECT_EQ(grade->texto(3, COL_USUARIO), "zeca");
    EXPECT_EQ(grade->texto(3, COL_SENHA), "");
    // The choices offered in column 3 are the access groups kelvadm and vendas, in that order.
    EXPECT_EQ(grade->escolhas(3), (QStringList{"kelvadm", "vendas"}));
    grade->set_col(12);
    EXPECT_EQ(grade->colwidth(), 3000);
    EXPECT_EQ(grade->maxlength(), 30);
}

TEST_P(TelaUsuario, MaisDeQuatorzeUsuariosAGradeCresceComUmaLinhaLivre) {
    for (int i = 0; i < 15; ++i)
        usuario("u" + QString::number(i).rightJustified(2, '0'), "x");
    abre();
    // Sixteen users fill rows 1 to 16; with free row 17 and row 0 that makes 18 rows.
    EXPECT_EQ(grade->rows(), 18);
    EXPECT_EQ(grade->texto(1, COL_USUARIO), "kelvadm");
    EXPECT_EQ(grade->texto(16, COL_USUARIO), "u14");
    EXPECT_EQ(grade->texto(17, COL_USUARIO), "");
}

TEST_P(TelaUsuario, NovoUsuarioComValoresPadraoSemAspasESenhaEmResumo) {
    abre();
    // Row 1 holds kelvadm, so row 2 is the first free row.
    const int r = 2;
    grade->define_texto(r, COL_USUARIO, "bia");
    grade->define_texto(r, COL_SENHA, "abc 1");
    // Apostrophe, comma and double quotes are stripped, so the name is stored as "Bia ONeil Jr".
    grade->define_texto(r, 2, "Bia O'Neil, \"Jr\"");
    grade->define_texto(r, 3, "kelvadm");
    g_sair_botao = false;
    salvar();
    EXPECT_TRUE(dialogo_->textos().isEmpty());
    EXPECT_EQ(coluna("bia", "tb_usuario_nome"), "Bia ONeil Jr");
    // Fields left unfilled take defaults: company "1", supervisor "1" and group "Supervisor";
    // acesso takes the group chosen in column 3.
    EXPECT_EQ(coluna("bia", "tb_usuario_empresa"), "1");
    EXPECT_EQ(coluna("bia", "tb_usuario_supervisor"), "1");
    EXPECT_EQ(coluna("bia", "tb_usuario_grupo"), "Supervisor");
    EXPECT_EQ(coluna("bia", "tb_usuario_acesso"), "kelvadm");
    const QString resumo = resumo_de("bia");
    // The password is stored as a summary that f_confere_senha verifies, not as the text typed.
    EXPECT_NE(resumo, "abc 1");
    EXPECT_TRUE(f_confere_senha("abc 1", resumo));
    // Gravou e fechou (a dica da grade some com a tela).
    EXPECT_FALSE(f_dica_grid_visivel());
}

TEST_P(TelaUsuario, SenhaDigitadaSobreUsuarioGuardadoNaoMudaOsOutrosCamposSim) {
    abre();
    const int r = linha_de("kelvadm");
    // A password typed over a stored user leaves the stored password unchanged, while the new name
    // is saved and the cleared company ends as "1".
    grade->define_texto(r, COL_SENHA, "nova");
    grade->define_texto(r, 2, "Supervisor Geral");
    grade->define_texto(r, COL_EMPRESA, "");
    salvar();
    EXPECT_TRUE(f_confere_senha("vrqmtzl", resumo_de("kelvadm")));
    EXPECT_EQ(coluna("kelvadm", "tb_usuario_nome"), "Supervisor Geral");
    EXPECT_EQ(coluna("kelvadm", "tb_usuario_empresa"), "1");
    // The edit updated kelvadm's row instead of adding a new one.
    EXPECT_EQ(conta("select count(*) from tb_usuario"), 1);
    // Com "Sair somente com o botão" a tela fica aberta.
    EXPECT_TRUE(f_dica_grid_visivel());
    EXPECT_EQ(dialogo_->status[1], "Concluído");
}

TEST_P(TelaUsuario, RecusasNaoGravamNadaERecarregamAGrade) {
    const struct {
        // In the second case tb_usuarioccusto is emptied and both users leave the grid, which
        // would leave no user at all.
        bool sem_centro_de_custo;
        QString msg;
    } casos[] = {{false, RECUSA_SUPERVISOR}, {true, "É necessário existir pelo menos Usuário!"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.msg.toStdString());
        // Each case starts from kelvadm and ana only.
        comando_sql("delete from tb_usuario where tb_usuario_usuario <> 'kelvadm'");
        usuario("ana", "segredo", "kelvadm", "1", "Ana");
        if (c.sem_centro_de_custo) comando_sql("delete from tb_usuarioccusto");
        abre();
        // Cleared after abre so that only the save's messages are compared.
        dialogo_->limpa();
        // Sai o supervisor (com centro de custo); a outra linha muda ou sai também.
        grade->define_texto(linha_de("kelvadm"), COL_USUARIO, "");
        if (c.sem_centro_de_custo)
            grade->define_texto(linha_de("ana"), COL_USUARIO, "");
        else
            grade->define_texto(linha_de("ana"), 2, "Ana Nova");
        salvar();
        EXPECT_EQ(dialogo_->textos(), QStringList{c.msg});
        // Both refusals keep both users stored and ana's rename unsaved, and the grid is reloaded
        // from the database.
        EXPECT_EQ(conta("select count(*) from tb_usuario"), 2);
        EXPECT_EQ(coluna("ana", "tb_usuario_nome"), "Ana");
        EXPECT_EQ(grade->texto(linha_de("ana"), 2), "Ana");
        EXPECT_GT(linha_de("kelvadm"), 0);
    }
}

TEST_P(TelaUsuario, UsuarioSemCentroDeCustoQueSaiDaGradeEExcluido) {
    usuario("ana", "segredo");
    usuario("bia", "segredo");
    abre();
    // ana has no cost-center row, so removing her line deletes her with no message, and bia's
    // password is untouched.
    grade->remove_linha(linha_de("ana"));
    salvar();
    EXPECT_TRUE(dialogo_->textos().isEmpty());
    EXPECT_EQ(texto("select count(*) from tb_usuario where tb_usuario_usuario = 'ana'"), "0");
    EXPECT_TRUE(f_confere_senha("segredo", resumo_de("bia")));
}

INSTANCIA_DIALETOS(TelaUsuario);

// Drives QXFUsuarioMenu: the combo names the access group, each grid row is one menu entry, and
// "1" in COL_ATIVO marks an entry the group may use.
class TelaGrupoAcesso : public BaseAcessoTeste {
  protected:
    void SetUp() override {
        BaseAcessoTeste::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        dialogo_->tela_ativa = "Grupo de Acesso ao Sistema :";
        g_sair_botao = true;
        sessao().usuario = "kelvadm";
    }
    void TearDown() override {
        instala_consulta({});
        tela.reset();
        BaseAcessoTeste::TearDown();
    }
    void abre() {
        tela = std::make_unique<QXFUsuarioMenu>();
        grade = acha<tabulex>(*tela, "tabulex1");
        grupo = acha<QComboBox>(*tela, "cbo_tb_usuario_usuario");
        ASSERT_NE(grade, nullptr);
        ASSERT_NE(grupo, nullptr);
    }
    void carrega(const QString& nome) {
        // Typing the name only sets the combo text; carregar then reads that group's rights into
        // the grid.
        grupo->setEditText(nome);
        tela->carregar();
    }
    int linha_de(const QString& descricao) const {
        for (int r = 1; r < grade->rows(); ++r)
            if (grade->texto(r, QXFUsuarioMenu::COL_DESCRICAO) == descricao) return r;
        return -1;
    }
    QStringList marcadas() const {
        // Returns the descriptions of rows marked "1", sorted so that comparisons do not depend on
        // menu order.
        QStringList l;
        for (int r = 1; r < grade->rows(); ++r)
            if (grade->texto(r, QXFUsuarioMenu::COL_ATIVO) == "1")
                l << grade->texto(r, QXFUsuarioMenu::COL_DESCRICAO);
        l.sort();
        return l;
    }

    std::unique_ptr<QXFUsuarioMenu> tela;
    tabulex* grade = nullptr;
    QComboBox* grupo = nullptr;
};

TEST_P(TelaGrupoAcesso, AbreNoPrimeiroGrupoComAsEntradasDoMenuMarcadas) {
    direitos("aaa", {"Conta", "Extrato", "Usuário"});
    abre();
    // Two groups are offered, aaa and kelvadm; aaa is selected and loaded without any message.
    EXPECT_EQ(grupo->count(), 2);
    EXPECT_EQ(grupo->currentText(), "aaa");
    EXPECT_TRUE(dialogo_->textos().isEmpty());
    EXPECT_EQ(grade->rows(), 37);
    const auto linha = [this](int r) {
        QStringList l;
        // Joins columns 0 to 3 of row r with "|", for example "1|Relógio|0|Conta".
        for (int c = 0; c < 4; ++c)
            l << grade->texto(r, c);
        return l.join('|');
    };
    EXPECT_EQ(linha(1), "1|Relógio|0|Conta");
    // Row 8 is a submenu entry whose padded description ends in "»"; the "Usuário" right given to
    // aaa does not appear among the marked rows.
    EXPECT_EQ(linha(8), "|Relógio|7|    Usuário    »");
    EXPECT_EQ(linha(34), "1|sub Opções »|0|Extrato");
    EXPECT_EQ(marcadas(), (QStringList{"Conta", "Extrato"}));
    carrega("kelvadm");
    // kelvadm has 35 entries marked, with Suporte Base de Dados left off and Imprimir Manual on.
    EXPECT_EQ(marcadas().size(), 35);
    EXPECT_EQ(grade->texto(linha_de("Suporte Base de Dados"), QXFUsuarioMenu::COL_ATIVO), "");
    EXPECT_EQ(grade->texto(linha_de("Imprimir Manual"), QXFUsuarioMenu::COL_ATIVO), "1");
}

TEST_P(TelaGrupoAcesso, GrupoNovoEAnunciadoESalvarDeixaSoAsMarcadas) {
    abre();
    dialogo_->limpa();
    carrega("vendas");
    // A group with no stored rights is announced as new and opens with nothing marked.
    EXPECT_EQ(dialogo_->textos(), QStringList{"Incluindo novo Grupo de acesso de usuário: vendas"});
    EXPECT_TRUE(marcadas().isEmpty());
    grade->define_texto(linha_de("Conta"), QXFUsuarioMenu::COL_ATIVO, "1");
    grade->define_texto(linha_de("Cadastro do Usuário"), QXFUsuarioMenu::COL_ATIVO, "1");
    // Ctrl+S salva pela moldura (o botão da tela é de figura).
    instala_atalhos_telas();
    // The shortcut needs a shown, active window with focus in the grid; processEvents lets
    // activation settle before the key is sent.
    tela->show();
    tela->activateWindow();
    grade->setFocus();
    QApplication::processEvents();
    QTest::keyClick(grade, Qt::Key_S, Qt::ControlModifier);
    // Ctrl+S stored only the two marked entries and added vendas to the combo.
    EXPECT_EQ(direitos_de("vendas"), (QStringList{"Cadastro do Usuário", "Conta"}));
    EXPECT_NE(grupo->findText("vendas"), -1);
    EXPECT_EQ(grupo->currentText(), "vendas");

    dialogo_->limpa();
    // Reloading the group, now stored, gives no "new group" notice.
    carrega("vendas");
    EXPECT_TRUE(dialogo_->textos().isEmpty());
    grade->define_texto(linha_de("Conta"), QXFUsuarioMenu::COL_ATIVO, "");
    grade->define_texto(linha_de("Extrato"), QXFUsuarioMenu::COL_ATIVO, "1");
    // Saving replaces the group's rights: Conta is dropped and Extrato is added.
    ASSERT_TRUE(tela->salvar());
    EXPECT_EQ(direitos_de("vendas"), (QStringList{"Cadastro do Usuário", "Extrato"}));
    // Os outros grupos ficam como estavam.
    EXPECT_EQ(conta("select count(*) from tb_usuariomenu where tb_usuario_usuario = 'kelvadm'"), 40);
}

TEST_P(TelaGrupoAcesso, SelecionarTodosMarcaEDesmarcaTodasAsEntradas) {
    abre();
    carrega("vendas");
    auto* todos = acha<QCheckBox>(*tela, "chk_seleciona_todos");
    todos->click();
    // 37 rows minus row 0 leave 36 entries; the first click marks them all and the second clears
    // them.
    EXPECT_EQ(marcadas().size(), 36);
    todos->click();
    EXPECT_TRUE(marcadas().isEmpty());
    todos->click();
    // Carregar pergunta pelas marcas não salvas; "Não" desmarca a caixa e volta às guardadas.
    dialogo_->respostas = {Resposta::Nao};
    // The third click left unsaved marks, so reloading asks first.
    carrega("vendas");
    EXPECT_TRUE(dialogo_->textos().contains("Salvar as alterações?"));
    EXPECT_FALSE(todos->isChecked());
    // "Não" discards the marks: the box is unchecked and vendas, which has no stored rights, shows
    // none.
    EXPECT_TRUE(marcadas().isEmpty());
}

TEST_P(TelaGrupoAcesso, ExclusaoRecusadaOuConfirmada) {
    direitos("vendas", {"Conta"});
    direitos("livre", {"Conta", "Extrato"});
    usuario("ana", "segredo", "vendas", "1", "Ana Souza");
    usuario("bia", "segredo", "vendas", "1", "Bia");
    const struct {
        QString grupo;
        Resposta resposta;
        QString msg;
        bool excluido;
    } casos[] = {
        {"", Resposta::Sim, "Selecione o Grupo de acesso que deseja excluir! ", false},
        {"kelvadm", Resposta::Sim, "Atenção! o Grupo de acesso de usuário: kelvadm não pode ser excluído ",
         false},
        {"vendas", Resposta::Sim,
         "Não é possível excluir esse Grupo de acesso de usuário!  Ele está sendo usado pelo ;\r"
         "  Usuário: 'ana - Ana Souza'",
         false},
        {"livre", Resposta::Nao, "Confirma exclusão do Grupo de Acesso ? ", false},
        {"livre", Resposta::Sim, "Confirma exclusão do Grupo de Acesso ? ", true},
    };
    abre();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.grupo.toStdString());
        const int antes = conta("select count(*) from tb_usuariomenu");
        dialogo_->limpa();
        dialogo_->respostas = {c.resposta};
        // The group to delete is taken from the combo's edit text; no load happens first.
        grupo->setEditText(c.grupo);
        EXPECT_EQ(tela->excluir(), c.excluido);
        EXPECT_EQ(dialogo_->textos(), QStringList{c.msg});
        // Only the confirmed case deletes anything, removing livre's two rights rows.
        EXPECT_EQ(conta("select count(*) from tb_usuariomenu"), antes - (c.excluido ? 2 : 0));
    }
    // The deleted group also leaves the combo.
    EXPECT_EQ(grupo->findText("livre"), -1);
}

TEST_P(TelaGrupoAcesso, ConsultaEscolheOGrupoECarrega) {
    direitos("vendas", {"Extrato"});
    QString pedido;
    // The answer "vendas\t" should select vendas and load its rights; the request sent is checked
    // to be "grupo usuario".
    instala_consulta([&pedido](const QString& p) {
        pedido = p;
        return QStringLiteral("vendas\t");
    });
    abre();
    tela->consulta_grupo();
    EXPECT_EQ(pedido, "grupo usuario");
    EXPECT_EQ(grupo->currentText(), "vendas");
    EXPECT_EQ(marcadas(), QStringList{"Extrato"});
}

INSTANCIA_DIALETOS(TelaGrupoAcesso);

// Drives QXFUsuarioCentroCusto, which edits the logged-in user's password, reminder and contact.
class TelaMudaSenha : public BaseAcessoTeste {
  protected:
    void SetUp() override {
        BaseAcessoTeste::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        dialogo_->tela_ativa = "Alterar senha / contato";
        g_sair_botao = true;
        // ana starts with password "antiga", reminder "gato" and a null e-mail.
        usuario("ana", "antiga");
        comando_sql("update tb_usuario set tb_usuario_lembrete = 'gato', tb_usuario_email = null where "
                    "tb_usuario_usuario = 'ana'");
        sessao().usuario = "ana";
    }
    void TearDown() override {
        tela.reset();
        BaseAcessoTeste::TearDown();
    }
    void abre() { tela = std::make_unique<QXFUsuarioCentroCusto>(); }
    QLineEdit* caixa(const char* nome) const { return acha<QLineEdit>(*tela, nome); }
    void preenche(const QString& s1, const QString& s2, const QString& lembrete, const QString& contato) {
        caixa("txt_senha1")->setText(s1);
        caixa("txt_senha2")->setText(s2);
        caixa("txt_lembrete")->setText(lembrete);
        caixa("txt_contato")->setText(contato);
    }
    QString campo(const QString& nome) {
        return texto("select " + nome + " from tb_usuario where tb_usuario_usuario = 'ana'");
    }

    std::unique_ptr<QXFUsuarioCentroCusto> tela;
};

TEST_P(TelaMudaSenha, AbreComLembreteEContatoDoUsuarioLogado) {
    abre();
    EXPECT_EQ(tela->windowTitle(), "Alterar senha / contato");
    EXPECT_EQ(caixa("txt_usuario")->text(), "ana");
    EXPECT_TRUE(caixa("txt_usuario")->isReadOnly());
    EXPECT_EQ(caixa("txt_lembrete")->text(), "gato");
    // The null e-mail shows as an empty contact.
    EXPECT_EQ(caixa("txt_contato")->text(), "");
    EXPECT_EQ(caixa("txt_senha1")->echoMode(), QLineEdit::Password);
    EXPECT_EQ(caixa("txt_senha2")->maxLength(), 50);
}

TEST_P(TelaMudaSenha, RecusasNaoGravamEEsvaziamAsSenhasQuandoPedem) {
    const struct {
        QString s1, s2, lembrete, contato, msg;
        // Every refusal keeps the stored password and reminder; esvazia marks the cases that also
        // clear the password boxes.
        bool esvazia;
    } casos[] = {
        {"", "x", "", "", "A Senha não contém nenhum dado!", false},
        {"a,b", "a,b", "", "",
         "A senha somente pode conter letras e números! Por favor digite a senha novamente.", true},
        {"Nova", "nova", "", "", "As senhas  estão diferentes! Por favor digite novamente.", true},
        {"", "", "o'gato", "",
         "O lembrete somente pode conter letras e números! Por favor digite o lembrete novamente.", false},
        {"", "", "", "a\"b",
         "O contato não pode conter aspa nem vírgula! Por favor digite o contato novamente.", false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.msg.toStdString());
        abre();
        dialogo_->limpa();
        preenche(c.s1, c.s2, c.lembrete, c.contato);
        EXPECT_FALSE(tela->salvar());
        EXPECT_EQ(dialogo_->textos(), QStringList{c.msg});
        // An empty first password stays empty whether or not the boxes were cleared.
        EXPECT_EQ(caixa("txt_senha1")->text().isEmpty(), c.esvazia || c.s1.isEmpty());
        EXPECT_TRUE(f_confere_senha("antiga", campo("tb_usuario_senha")));
        EXPECT_EQ(campo("tb_usuario_lembrete"), "gato");
    }
}

TEST_P(TelaMudaSenha, GravaASenhaEmResumoOuSoLembreteEContato) {
    abre();
    // Accented letters and a space pass the letters-and-numbers rule.
    preenche("ação nova", "ação nova", "minha frase", "ana@empresa.com.br");
    EXPECT_TRUE(tela->salvar());
    EXPECT_TRUE(dialogo_->textos().isEmpty());
    EXPECT_TRUE(f_confere_senha("ação nova", campo("tb_usuario_senha")));
    EXPECT_EQ(campo("tb_usuario_lembrete"), "minha frase");
    EXPECT_EQ(campo("tb_usuario_email"), "ana@empresa.com.br");
    EXPECT_EQ(dialogo_->status[1], "Concluído");

    abre();
    // With empty password boxes only the reminder and contact change, and an empty contact reads
    // back as an empty e-mail.
    preenche("", "", "outra frase", "");
    EXPECT_TRUE(tela->salvar());
    EXPECT_TRUE(f_confere_senha("ação nova", campo("tb_usuario_senha")));
    EXPECT_EQ(campo("tb_usuario_lembrete"), "outra frase");
    EXPECT_EQ(campo("tb_usuario_email"), "");
    // Só a linha do usuário logado muda.
    EXPECT_TRUE(f_confere_senha("vrqmtzl", resumo_de("kelvadm")));
}

INSTANCIA_DIALETOS(TelaMudaSenha);

// Raw UTF-8 inputs for one case, converted with QString::fromUtf8, plus the expected message,
// focus and whether the passwords are cleared.
struct CasoSenha {
    const char *senha1, *senha2, *lembrete, *contato;
    const char* msg;
    CriticaMudaSenha::Foco foco;
    bool limpa;
};

TEST(MudaSenha, CriticasNaOrdemComFocoELimpeza) {
    using F = CriticaMudaSenha::Foco;
    // Covers a password present only in the second box, invalid characters, a mismatch that
    // differs only in case ("Abc" vs "abc"), then reminder and contact; with empty passwords the
    // contact is still checked.
    const CasoSenha casos[] = {
        {"", "", "", "", "", F::Nenhum, false},
        {"", "abc", "", "", "A Senha não contém nenhum dado!", F::Nenhum, false},
        {"ab,c", "ab,c", "", "",
         "A senha somente pode conter letras e números! Por favor digite a senha novamente.", F::Senha, true},
        {"ab'c", "ab'c", "", "",
         "A senha somente pode conter letras e números! Por favor digite a senha novamente.", F::Senha, true},
        {"Abc", "abc", "", "", "As senhas  estão diferentes! Por favor digite novamente.", F::Senha, true},
        {"ação 1", "ação 1", "", "", "", F::Nenhum, false},
        {"abc", "abc", "meu \"gato\"", "",
         "O lembrete somente pode conter letras e números! Por favor digite o lembrete novamente.",
         F::Lembrete, false},
        {"", "", "", "a,b",
         "O contato não pode conter aspa nem vírgula! Por favor digite o contato novamente.", F::Contato,
         false},
        {"", "", "lembra", "ana@x.com", "", F::Nenhum, false},
    };
    for (const CasoSenha& c : casos) {
        const CriticaMudaSenha r =
            f_critica_muda_senha(QString::fromUtf8(c.senha1), QString::fromUtf8(c.senha2),
                                 QString::fromUtf8(c.lembrete), QString::fromUtf8(c.contato));
        EXPECT_EQ(r.msg, QString::fromUtf8(c.msg)) << c.senha1 << "/" << c.senha2;
        EXPECT_EQ(r.foco, c.foco) << c.senha1;
        EXPECT_EQ(r.limpa_senhas, c.limpa) << c.senha1;
    }
}
} // namespace
