// Janela principal e tela menu: login, colunas do menu, telas abertas, listas, calendário.
#include "access/telas/QXFrmMenu.h"
#include "access/telas/QXMDI1.h"
#include "ui/twips.h"
#include "access/base_acesso.h"
#include "access/telas/calendario_tela.h"
#include "access/telas/barra_menu.h"
#include "ui/avisos.h"
#include "access/telas/figuras_menu.h"
#include "base/globais.h"
#include "base/lancador.h"
#include "base/relogio.h"
#include "schema/inicio.h"
#include "base/senha.h"
#include "schema/telas/QXFManuMenu.h"
#include "ui/ajuda.h"
#include "base/andamento.h"
#include "base/barra_impressao.h"
#include "base/dialogo.h"
#include "ui/dica_grid.h"
#include "base/oferta_copia.h"
#include "base/oferta_retorno.h"
#include "ui/kit_tela.h"
#include "ui/tela_base.h"
#include "ui/telas.h"
#include "suporte/kit_teste.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QProgressBar>
#include <QTest>
#include <QPushButton>
#include <QToolButton>
#include <memory>

namespace {
// The group-0 captions the supervisor sees after login, in menu order, with blanks kept.
const QStringList SUPERVISOR_GRUPO0{"Conta",
                                    "Empresa",
                                    "Feriado",
                                    "Grupo de Contas",
                                    "Nota Fiscal",
                                    "Tabelas",
                                    "Unidade Federativa",
                                    "    Usuário    »"};
const QStringList SUPERVISOR_GRUPO2{"       Lançamentos   »", "           Operação    »",
                                    "           Relatórios    »", "Solicitação de Emissão", "Boleto / Multa"};
const QStringList SUPERVISOR_GRUPO3{"Cliente", "Exportar/Importar", "E-mail", "Processa Torvik"};

class TelaMenu : public BaseAcessoTeste {
  protected:
    // Returns early when the base fixture failed or skipped the test, so nothing touches a
    // database that was not prepared.
    void SetUp() override {
        BaseAcessoTeste::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        // g_cor_fundo is a global, so it is reset to the default before each test.
        g_cor_fundo = COR_FUNDO_PADRAO;
        // Sem a oferta de cópia ao sair que um teste anterior tenha deixado (registra_telas_do_sistema).
        instala_oferta_copia({});
        // Empresa completa: os avisos só aparecem onde o teste quer.
        comando_sql("update tb01_empresa set tb01_homepage = 'www.empresa.com.br', tb01_logo = 'logo.bmp' "
                    "where tb01_codigo = 1");
    }

    void TearDown() override {
        // The window is destroyed before the base fixture's teardown runs.
        janela.reset();
        BaseAcessoTeste::TearDown();
    }

    // Replaces any previous window. The fixed 1366x768 size keeps the geometry checks repeatable.
    // The dialog log is cleared so that only messages after the login frame appears are counted.
    void abre() {
        janela.reset();
        janela = std::make_unique<QXMDI1>();
        janela->resize(1366, 768);
        menu = janela->menu();
        ASSERT_NE(menu, nullptr);
        janela->mostra_acesso();
        dialogo_->limpa();
    }

    QLineEdit* caixa(const char* nome) const { return acha<QLineEdit>(*menu, nome); }
    QWidget* quadro() const { return acha<QWidget>(*menu, "frm_fundo_acesso"); }

    void entra(const QString& codigo, const QString& senha) {
        caixa("txt_codigo")->setText(codigo);
        caixa("txt_senha")->setText(senha);
        menu->entrar();
    }

    // All columns are hidden first, so each call reports only the captions of that one group.
    QStringList coluna(int grupo) {
        menu->esconde_colunas();
        menu->mostra_coluna(grupo);
        return menu->legendas_primeira();
    }

    // botao is the index of the submenu entry within the group's first column.
    QStringList segunda(int grupo, int botao) {
        coluna(grupo);
        menu->mostra_segunda(botao);
        return menu->legendas_segunda();
    }

    // Uses procura, not acha, so a widget that is missing counts as not shown.
    bool mostrando(const char* nome) const {
        const QWidget* w = procura<QWidget>(*menu, nome);
        return w && !w->isHidden();
    }

    std::unique_ptr<QXMDI1> janela;
    QXFrmMenu* menu = nullptr;
};

// The password check is case-sensitive and the code is not trimmed. While the supervisor still has
// the initial password, an empty code, even with an empty or wrong password, enters as the
// supervisor.
TEST_P(TelaMenu, LoginConfereOCodigoEOResumoDaSenha) {
    usuario("ana", "segredo", "vendas");
    const struct {
        const char* codigo;
        const char* senha;
        bool entra;
        const char* usuario;
    } casos[] = {
        {"kelvadm", "vrqmtzl", true, "kelvadm"},
        {"", "", true, "kelvadm"},
        {"", "errada", true, "kelvadm"},
        {"ana", "segredo", true, "ana"},
        {"kelvadm", "VRQMTZL", false, ""},
        {"ana", "vrqmtzl", false, ""},
        {"ninguem", "x", false, ""},
        {"ana ", "segredo", false, ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.codigo) + "/" + c.senha);
        // The session user is cleared so that every case starts logged out.
        sessao().usuario.clear();
        abre();
        entra(c.codigo, c.senha);
        EXPECT_EQ(quadro()->isHidden(), c.entra);
        if (c.entra) {
            EXPECT_TRUE(dialogo_->textos().isEmpty()) << dialogo_->textos().join("|").toStdString();
            EXPECT_EQ(sessao().usuario, c.usuario);
            // After a successful login the code box shows the user who actually entered, and the
            // password box is emptied.
            EXPECT_EQ(caixa("txt_codigo")->text(), c.usuario);
            EXPECT_EQ(dialogo_->status[2], "Empresa: 1 - MINHA EMPRESA");
            EXPECT_EQ(sessao().empresa, "1");
        } else {
            EXPECT_EQ(dialogo_->textos(), QStringList{"Código ou senha inválido"});
        }
        if (c.entra) EXPECT_TRUE(caixa("txt_senha")->text().isEmpty());
    }
}

TEST_P(TelaMenu, CodigoVazioSoEntraEnquantoOSupervisorTemASenhaInicial) {
    // With the supervisor's password changed, the empty-code shortcut is refused. The code box is
    // still filled with the supervisor code, and the password stays in its box.
    comando_sql("update tb_usuario set tb_usuario_senha = ? where tb_usuario_usuario = 'kelvadm'",
                {f_resumo_senha("outra")});
    abre();
    entra("", "outra");
    EXPECT_EQ(caixa("txt_codigo")->text(), "kelvadm");
    // A senha inicial é conferida sem passar pela caixa.
    EXPECT_EQ(caixa("txt_senha")->text(), "outra");
    EXPECT_FALSE(quadro()->isHidden());
    EXPECT_EQ(dialogo_->textos(), QStringList{"Código ou senha inválido"});
    entra("kelvadm", "outra");
    EXPECT_TRUE(quadro()->isHidden());
}

// With the supervisor removed, an empty code or an empty password still counts as an attempt, but
// no message is shown.
TEST_P(TelaMenu, CodigoOuSenhaVaziosNaoTentamNemAvisam) {
    comando_sql("delete from tb_usuario where tb_usuario_usuario = 'kelvadm'");
    usuario("ana", "segredo");
    abre();
    entra("ana", "");
    entra("", "segredo");
    EXPECT_TRUE(dialogo_->textos().isEmpty());
    EXPECT_FALSE(quadro()->isHidden());
    EXPECT_EQ(menu->tentativas(), 2);
}

// Each of the first three failures shows one message. The fourth attempt ends the program without
// checking the password.
TEST_P(TelaMenu, TresTentativasErradasEAQuartaEncerraOPrograma) {
    abre();
    for (int i = 0; i < 3; ++i)
        entra("kelvadm", "errada");
    EXPECT_EQ(dialogo_->textos().size(), 3);
    EXPECT_EQ(encerramentos_, 0);
    // A quarta, mesmo certa, encerra sem conferir.
    entra("kelvadm", "vrqmtzl");
    EXPECT_EQ(encerramentos_, 1);
    EXPECT_EQ(dialogo_->textos().size(), 3);
    EXPECT_EQ(g_encerrando, "sim");
    EXPECT_NE(sessao().conectado, "sim");
}

// With no users at all, the login ends the program without any message.
TEST_P(TelaMenu, SemNenhumUsuarioOLoginEncerraOPrograma) {
    comando_sql("delete from tb_usuario");
    abre();
    entra("kelvadm", "vrqmtzl");
    EXPECT_EQ(encerramentos_, 1);
    EXPECT_TRUE(sessao().conectado.isEmpty());
    EXPECT_TRUE(dialogo_->textos().isEmpty());
}

// Company "" falls back to 1. A code that does not exist ("2") or an inactive one ("4") gives a
// panel showing only the code, one warning, and the program folder as browser. Company 3, which
// has no name, gives two warnings and its own browser.
TEST_P(TelaMenu, EmpresaDoUsuarioNoPainelNosAvisosENoNavegador) {
    comando_sql("insert into tb01_empresa (tb01_codigo, tb01_nome, tb01_homepage, tb01_logo, tb01_navegador, "
                "tb01_ativo) "
                "values (3, '', null, null, 'firefox', '1')");
    comando_sql("insert into tb01_empresa (tb01_codigo, tb01_nome, tb01_ativo) values (4, 'Inativa', '0')");
    comando_sql("update tb01_empresa set tb01_navegador = 'chromium' where tb01_codigo = 1");
    const struct {
        const char* empresa;
        const char* empresa_sessao;
        const char* painel;
        QStringList avisos;
        const char* navegador; // "*" = pasta do programa
    } casos[] = {
        {"", "1", "Empresa: 1 - MINHA EMPRESA", {}, "chromium"},
        {"1", "1", "Empresa: 1 - MINHA EMPRESA", {}, "chromium"},
        {"2", "2", "Empresa: 2", {" Atenção! Cadastre pelo menos uma empresa! "}, "*"},
        {"4", "4", "Empresa: 4", {" Atenção! Cadastre pelo menos uma empresa! "}, "*"},
        {"3",
         "3",
         "Empresa: 3 - ",
         {" Atenção! Informe o nome da empresa  3", " Atenção! Informe o nome da Home page da empresa  3"},
         "firefox"},
    };
    int n = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.empresa);
        const QString codigo = "u" + QString::number(n++);
        usuario(codigo, "segredo", "kelvadm", c.empresa);
        sessao().usuario.clear();
        // The session company is reset to "1" before each case, so a case cannot inherit the
        // previous one's company.
        sessao().empresa = "1";
        abre();
        entra(codigo, "segredo");
        EXPECT_TRUE(quadro()->isHidden());
        EXPECT_EQ(sessao().empresa, c.empresa_sessao);
        EXPECT_EQ(dialogo_->status[2], c.painel);
        EXPECT_EQ(dialogo_->textos(), c.avisos);
        EXPECT_EQ(g_navegador, QString(c.navegador) == "*" ? sessao().pasta_programa : QString(c.navegador));
    }
}

TEST_P(TelaMenu, MenuDoSupervisorMostraAsEntradasDasLinhasIniciais) {
    abre();
    // Antes do login as colunas ficam vazias.
    EXPECT_TRUE(coluna(0).isEmpty());
    int ofertas = 0;
    // The hook counts offers only during the login and is removed right after, because the lambda
    // captures a local that goes out of scope.
    instala_oferta_retornos([&ofertas](const AbreTelaOferta&) { ++ofertas; });
    entra("kelvadm", "vrqmtzl");
    instala_oferta_retornos({});
    // Depois do login os arquivos de retorno do banco são oferecidos uma vez.
    EXPECT_EQ(ofertas, 1);
    EXPECT_EQ(coluna(0), SUPERVISOR_GRUPO0);
    EXPECT_EQ(coluna(1), QStringList{"Configurações"});
    EXPECT_EQ(coluna(2), SUPERVISOR_GRUPO2);
    EXPECT_EQ(coluna(3), SUPERVISOR_GRUPO3);
    EXPECT_EQ(coluna(5), (QStringList{"Manual", "Imprimir Manual", "Sobre", "Cópia de segurança"}));
    EXPECT_EQ(segunda(0, 7),
              (QStringList{"Cadastro do Usuário", "Grupo de Acesso", "Alterar senha/contato"}));
    EXPECT_EQ(segunda(2, 0), (QStringList{"Lançamento Manual", "Gera Lançamento Aut."}));
    EXPECT_EQ(segunda(2, 1), (QStringList{"Baixa Automática", "Remessa de Boletos", "Emissão Nota Fiscal",
                                          "Gerar Arq.Notas Emitidas", "Conciliação bancária"}));
    EXPECT_EQ(segunda(2, 2), (QStringList{"Extrato", "Boleto", "Comissões"}));
    // Entrada sem segunda coluna não mostra nenhuma.
    EXPECT_TRUE(segunda(0, 0).isEmpty());
}

TEST_P(TelaMenu, MenuMostraExatamenteAsEntradasConcedidasAoGrupo) {
    const struct {
        QStringList direitos;
        QStringList grupo0, grupo3, segunda_usuario;
    } casos[] = {
        {{"Cliente", "E-mail", "Usuário"}, {}, {"Cliente", "E-mail"}, {}},
        {{"Usuário    »", "Cadastro do Usuário"}, {}, {}, {}},
        {{"    Usuário    »", "Cadastro do Usuário", "Extrato"},
         {"    Usuário    »"},
         {},
         {"Cadastro do Usuário"}},
        {{"Tabelas", "Conta", "Processa Torvik", "cliente"}, {"Conta", "Tabelas"}, {"Processa Torvik"}, {}},
    };
    int n = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.direitos.join("|").toStdString());
        const QString grupo = "grupo" + QString::number(n);
        const QString codigo = "u" + QString::number(n++);
        direitos(grupo, c.direitos);
        usuario(codigo, "segredo", grupo);
        abre();
        entra(codigo, "segredo");
        ASSERT_TRUE(quadro()->isHidden());
        EXPECT_EQ(coluna(0), c.grupo0);
        EXPECT_TRUE(coluna(1).isEmpty());
        EXPECT_TRUE(coluna(2).isEmpty());
        EXPECT_EQ(coluna(3), c.grupo3);
        EXPECT_TRUE(coluna(5).isEmpty());
        // The second column is checked only when the group was granted the "Usuário" entry.
        const int usuario_botao = c.grupo0.indexOf("    Usuário    »");
        if (usuario_botao >= 0) EXPECT_EQ(segunda(0, usuario_botao), c.segunda_usuario);
    }
}

// Um direito dado ao grupo (ou tirado) vale quando a tela menu volta a ser a ativa, sem novo login.
TEST_P(TelaMenu, DireitoDadoAoGrupoValeSemNovoLogin) {
    direitos("vendas", {"Cliente"});
    usuario("ana", "segredo", "vendas");
    abre();
    entra("ana", "segredo");
    ASSERT_TRUE(quadro()->isHidden());
    EXPECT_TRUE(coluna(5).isEmpty());
    // This adds a right; "vendas" now has both "Cliente" and "Imprimir Manual".
    direitos("vendas", {"Imprimir Manual"});
    // ativa reads the rights again. Both the addition and the deletion below take effect without a
    // new login.
    menu->ativa();
    EXPECT_EQ(coluna(5), QStringList{"Imprimir Manual"});
    EXPECT_EQ(coluna(3), QStringList{"Cliente"});
    comando_sql(
        "delete from tb_usuariomenu where tb_usuario_usuario = 'vendas' and tb_menu_descricao = 'Cliente'");
    menu->ativa();
    EXPECT_TRUE(coluna(3).isEmpty());
}

// A user whose access group is empty gets the supervisor's menu.
TEST_P(TelaMenu, GrupoDeAcessoVazioRecebeOsDireitosDoSupervisor) {
    usuario("ana", "segredo", "");
    abre();
    entra("ana", "segredo");
    ASSERT_TRUE(quadro()->isHidden());
    EXPECT_EQ(coluna(0), SUPERVISOR_GRUPO0);
    EXPECT_EQ(coluna(2), SUPERVISOR_GRUPO2);
    EXPECT_EQ(coluna(3), SUPERVISOR_GRUPO3);
}

TEST_P(TelaMenu, EscolhaAbreATelaCentradaUmaVezEEmExecucaoAsLista) {
    registra_tela("FINContaCorrente", [] {
        auto* w = new QWidget;
        w->setObjectName("FINContaCorrente");
        w->setWindowTitle("Conta Corrente");
        w->resize(300, 200);
        return w;
    });
    abre();
    entra("kelvadm", "vrqmtzl");
    QMdiArea* area = janela->area();
    coluna(0);
    menu->escolhe_primeira(0); // Conta
    EXPECT_EQ(g_opcao_menu, "FINContaCorrente");
    ASSERT_EQ(area->subWindowList().size(), 1);
    QMdiSubWindow* conta = area->subWindowList().first();
    EXPECT_EQ(conta->windowTitle(), "Conta Corrente");
    // The expected position is the middle of the area, computed in twips and converted back to
    // pixels. The tolerance of 1 covers the rounding of the two conversions.
    EXPECT_NEAR(conta->x(), f_twips_px((g_area_largura - f_px_twips(conta->width())) / 2), 1);
    EXPECT_NEAR(conta->y(), f_twips_px(qMax(0, (g_area_altura - f_px_twips(conta->height())) / 2)), 1);
    // As colunas somem ao abrir; a mesma escolha traz a mesma tela.
    EXPECT_TRUE(menu->legendas_primeira().isEmpty());
    coluna(0);
    menu->escolhe_primeira(0);
    // Choosing the same entry again brings back the open window instead of creating a second one.
    EXPECT_EQ(area->subWindowList().size(), 1);

    // Outras escolhas levam o argumento da entrada (registradas ou não, cada uma abre uma janela).
    segunda(0, 7);
    menu->escolhe_segunda(2); // Alterar senha/contato
    EXPECT_EQ(g_opcao_menu, "Muda senha");
    coluna(2);
    menu->escolhe_primeira(4);
    EXPECT_EQ(g_opcao_menu, "Boleto / Multa");
    // Tela sem registro: janela simples com a legenda.
    QWidget* simples = menu->abre_tela("TelaQueNaoExiste", "argumento", "    Outra Tela   »");
    ASSERT_NE(simples, nullptr);
    EXPECT_EQ(simples->windowTitle(), "Outra Tela");
    EXPECT_EQ(g_opcao_menu, "argumento");
    // A consulta não entra em "em execução"; as outras telas entram na ordem em que abriram.
    auto* consulta = new QWidget;
    consulta->setWindowTitle("Torvik - Consulta");
    area->addSubWindow(consulta)->show();
    QStringList titulos;
    for (QMdiSubWindow* s : area->subWindowList(QMdiArea::CreationOrder))
        if (s->widget() != consulta) titulos << s->windowTitle();
    // Four windows: the account screen, the password screen, the boleto screen and the
    // unregistered one. The lookup window is not among them.
    ASSERT_EQ(titulos.size(), 4);
    EXPECT_EQ(titulos.first(), "Conta Corrente");
    EXPECT_EQ(coluna(GRUPO_EM_EXECUCAO), titulos);
    // In the running-screens column, choosing entry 0 activates the first window that was opened.
    menu->escolhe_primeira(0);
    ASSERT_NE(area->activeSubWindow(), nullptr);
    EXPECT_EQ(area->activeSubWindow()->windowTitle(), "Conta Corrente");
    // Entrada com segunda coluna não abre nada.
    coluna(0);
    menu->escolhe_primeira(7);
    // Five subwindows: the four above plus the lookup window.
    EXPECT_EQ(area->subWindowList().size(), 5);
}

TEST_P(TelaMenu, ManualAbreAPaginaDeAjudaOuAGeral) {
    auto lancador = std::make_shared<LancadorGravado>("|");
    instala_lancador(lancador);
    QDir().mkpath(pasta() + "ajuda");
    sessao().pasta_ajuda = pasta() + "ajuda/";
    abre();
    entra("kelvadm", "vrqmtzl");
    g_navegador = "navegador";
    coluna(5);
    menu->escolhe_primeira(0); // Manual
    QFile pagina(sessao().pasta_ajuda + "QXFMenu.htm");
    ASSERT_TRUE(pagina.open(QIODevice::WriteOnly));
    pagina.close();
    coluna(5);
    // The first choice ran before the page file existed and got the general manual from the
    // program folder. The second choice finds QXFMenu.htm in the help folder.
    menu->escolhe_primeira(0);
    // Pasta sem as páginas: a geral da pasta instalada; com a página, a da pasta escolhida.
    EXPECT_EQ(lancador->chamadas, (QStringList{"navegador|" + sessao().pasta_programa + "help/QXManual.htm",
                                               "navegador|" + sessao().pasta_ajuda + "QXFMenu.htm"}));
    EXPECT_TRUE(janela->area()->subWindowList().isEmpty());
}

TEST_P(TelaMenu, ListasDePendenciasDaEmpresa1) {
    const auto conta = [this](int codigo, const QString& nome, int contrato, int pagamento) {
        comando_sql(
            "insert into tb03_conta (tb01_codigo, tb03_codigo, tb03_nome, tb03_ativo, tb03_tipo_contrato, "
            "tb03_tipo_pagamento) values (1, ?, ?, '1', ?, ?)",
            {codigo, nome, contrato, pagamento});
    };
    const auto lancamento = [this](int empresa, const QDate& dia, int seq, int conta, int cliente,
                                   const QString& pago = QString()) {
        const QDateTime t(QDate(2006, 3, 1), QTime(0, 0));
        comando_sql(
            "insert into tb06_lancamento (tb01_codigo, tb06_data_vencimento, tb06_sequencia, tb03_codigo, "
            "tb06_cliente, tb06_ativo, tb06_pago_cliente, tb06_ped_boleto, tb06_ped_nf, tb06_ped_pagamento, "
            "tb06_ate_boleto, tb06_ate_nf, tb06_ate_pagamento) values (?, ?, ?, ?, ?, '1', ?, ?, ?, ?, ?, ?, "
            "?)",
            {empresa, dia, seq, conta, cliente,
             pago.isNull() ? QVariant(QMetaType::fromType<QString>()) : QVariant(pago), t, t, t, t, t, t});
    };
    const auto boleto = [this](const QDate& dia, int seq, int conta, int numero,
                               const QString& usuario = "ana") {
        comando_sql(
            "insert into tb08_boleto (tb01_codigo, tb08_nosso_numero, tb06_data_vencimento, tb06_sequencia, "
            "tb03_codigo, tb08_vezes_emitido, tb08_usuario) values (1, ?, ?, ?, ?, 0, ?)",
            {numero, dia, seq, conta, usuario});
    };
    conta(10, "ACME", 1, 1);
    conta(20, "DEPOSITO", 1, 5);
    conta(30, "SEMCONTRATO", 0, 1);
    lancamento(1, QDate(2006, 5, 10), 0, 10, 1);
    lancamento(1, QDate(2006, 5, 11), 0, 10, 1);
    boleto(QDate(2006, 5, 11), 0, 10, 1);
    // Dois boletos do mesmo lançamento e dois clientes no mesmo dia: uma linha só.
    lancamento(1, QDate(2006, 5, 12), 12, 10, 1);
    lancamento(1, QDate(2006, 5, 12), 12, 10, 2);
    boleto(QDate(2006, 5, 12), 12, 10, 2);
    boleto(QDate(2006, 5, 12), 12, 10, 3);
    lancamento(1, QDate(2006, 5, 13), 0, 20, 1);
    lancamento(1, QDate(2006, 5, 14), 0, 30, 1);
    lancamento(1, QDate(2006, 5, 15), 0, 10, 1, "01/06/2006");
    boleto(QDate(2006, 5, 15), 0, 10, 4);
    lancamento(2, QDate(2006, 5, 16), 0, 10, 1);
    // Boleto de antes de maio de 2004 não conta como emitido.
    lancamento(1, QDate(2004, 3, 10), 0, 10, 1);
    boleto(QDate(2004, 3, 10), 0, 10, 5);
    // Boleto com usuário "*" não conta.
    lancamento(1, QDate(2006, 5, 17), 0, 10, 1);
    // In the list without boleto: 10/05 has no boleto, the 2004 boleto is ignored, and the boleto
    // of the "*" user does not count. Left out are the 11th and 12th (they have boletos), the 13th
    // (a deposit), the 14th (a contract type of 0), the 15th (paid) and the 16th (company 2).
    boleto(QDate(2006, 5, 17), 0, 10, 6, "*");
    abre();
    const auto itens = [this](const char* nome) {
        QStringList l;
        const auto* lista = acha<QListWidget>(*menu, nome);
        for (int i = 0; i < lista->count(); ++i)
            l << lista->item(i)->text();
        return l;
    };
    // The first three items are the title lines, so mid(3) keeps only the data lines, sorted by
    // date.
    EXPECT_EQ(itens("lis_sem_boleto").mid(3),
              (QStringList{"    10/03/2004       0       10 - ACME", "    10/05/2006       0       10 - ACME",
                           "    17/05/2006       0       10 - ACME"}));
    EXPECT_EQ(itens("lis_sem_boleto").first(), "              LANÇAMENTOS SEM BOLETO");
    // The 12th appears once even though it has two clients and two boletos. The deposit account
    // gets the "(Deposito)" suffix.
    EXPECT_EQ(itens("lis_ocorrencias").mid(3),
              (QStringList{"  11/05/2006        0     10 - ACME", "  12/05/2006      12     10 - ACME",
                           "  13/05/2006        0     20 - DEPOSITO (Deposito)"}));
    EXPECT_TRUE(mostrando("lis_sem_boleto"));
    EXPECT_TRUE(mostrando("cmd_x_ocorrencias"));
    EXPECT_FALSE(mostrando("lis_solicitacoes"));
    // O "X" esconde a lista.
    acha<QPushButton>(*menu, "cmd_x_sem_boleto")->click();
    EXPECT_FALSE(mostrando("lis_sem_boleto"));
    EXPECT_FALSE(mostrando("cmd_x_sem_boleto"));
}

// As listas de pendências acompanham o que as telas gravam (não só o próximo login) e abrem
// mostrando as linhas; a tela que fecha leva junto o texto da barra de status.
TEST_P(TelaMenu, PendenciasAtualizadasAoFecharUmaTelaEAbertasComAsLinhas) {
    registra_tela("FINContaLancamento", [] {
        auto* w = new QWidget;
        w->setWindowTitle("Lançamento");
        return w;
    });
    abre();
    entra("kelvadm", "vrqmtzl");
    EXPECT_FALSE(mostrando("lis_sem_boleto"));
    EXPECT_FALSE(mostrando("lis_ocorrencias"));

    // O que uma tela gravaria: um lançamento sem boleto e outro com boleto pendente.
    comando_sql(
        "insert into tb03_conta (tb01_codigo, tb03_codigo, tb03_nome, tb03_ativo, tb03_tipo_contrato, "
        "tb03_tipo_pagamento) values (1, 10, 'ACME', '1', 1, 1)");
    const QDateTime t(QDate(2006, 3, 1), QTime(0, 0));
    for (int dia : {10, 11})
        comando_sql(
            "insert into tb06_lancamento (tb01_codigo, tb06_data_vencimento, tb06_sequencia, tb03_codigo, "
            "tb06_cliente, tb06_ativo, tb06_ped_boleto, tb06_ped_nf, tb06_ped_pagamento, tb06_ate_boleto, "
            "tb06_ate_nf, tb06_ate_pagamento) values (1, ?, 0, 10, 1, '1', ?, ?, ?, ?, ?, ?)",
            {QDate(2006, 5, dia), t, t, t, t, t, t});
    comando_sql(
        "insert into tb08_boleto (tb01_codigo, tb08_nosso_numero, tb06_data_vencimento, tb06_sequencia, "
        "tb03_codigo, tb08_vezes_emitido, tb08_usuario) values (1, 1, ?, 0, 10, 0, 'ana')",
        {QDate(2006, 5, 11)});
    QWidget* tela = menu->abre_tela("FINContaLancamento", "", "Lançamento");
    ASSERT_NE(tela, nullptr);
    dialogo().texto_status(1, "Concluído");
    janela->area()->subWindowList().first()->close();
    // Closing the subwindow deletes the screen later. Flushing DeferredDelete makes the
    // destruction and its refresh of the lists run before the checks.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();

    EXPECT_TRUE(mostrando("lis_sem_boleto"));
    EXPECT_TRUE(mostrando("lis_ocorrencias"));
    EXPECT_EQ(dialogo_->status[1], "");
    for (const char* nome : {"lis_sem_boleto", "lis_ocorrencias"}) {
        auto* lista = acha<QListWidget>(*menu, nome);
        ASSERT_EQ(lista->count(), 4) << nome; // três linhas de título e a pendência
        // The list is tall enough for every row plus both frame borders, so nothing needs
        // scrolling.
        EXPECT_GE(lista->height(), lista->sizeHintForRow(0) * lista->count() + 2 * lista->frameWidth())
            << nome;
    }
}

TEST_P(TelaMenu, ListasVaziasFicamEscondidasEOcorrenciasTrocaDeAlturaNoClique) {
    abre();
    EXPECT_FALSE(mostrando("lis_sem_boleto"));
    EXPECT_FALSE(mostrando("lis_ocorrencias"));
    EXPECT_FALSE(mostrando("cmd_x_ocorrencias"));
    auto* lista = acha<QListWidget>(*menu, "lis_ocorrencias");
    const int baixo = lista->geometry().bottom();
    QList<int> alturas;
    for (int i = 0; i < 5; ++i) {
        alturas << f_px_twips(lista->height());
        // Each click moves the list to its next height while its bottom edge stays in place, so it
        // grows and shrinks upward.
        QMouseEvent clique(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                           Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(lista->viewport(), &clique);
        EXPECT_EQ(lista->geometry().bottom(), baixo);
    }
    for (int& a : alturas)
        a = qRound(a / 10.0) * 10;
    EXPECT_EQ(alturas, (QList<int>{270, 1740, 6780, 1740, 270}));
}

TEST_P(TelaMenu, CalendarioComFeriadosEHojeConformeAConfiguracao) {
    comando_sql("insert into tb_feriado (tb_empresa_codigo, tb_feriado_tipo, tb_filial_fucionario_codigo, "
                "tb_feriado_dia) "
                "values (0, 'fi', 0, ?)",
                {QDate(2006, 3, 21)});
    // Feriado de uma empresa só não pinta o calendário geral.
    comando_sql("insert into tb_feriado (tb_empresa_codigo, tb_feriado_tipo, tb_filial_fucionario_codigo, "
                "tb_feriado_dia) "
                "values (1, 'fi', 0, ?)",
                {QDate(2006, 3, 22)});
    const auto cor = [this](int casa) {
        return acha<QLabel>(*menu, "lb0_" + QString::number(casa))->palette().color(QPalette::Window);
    };
    const struct {
        // Parameter sequence 11 of the supervisor's settings controls the calendar. With no row,
        // or with "1", it is shown; with "0" it is hidden.
        const char* opcao; // nulo: sem linha
        bool mostra;
    } casos[] = {{nullptr, true}, {"1", true}, {"0", false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.opcao ? c.opcao : "sem linha");
        comando_sql("delete from tb_parametro where tb_parametro_nome = '_configuracoeskelvadm' and "
                    "tb_parametro_seq = 11");
        if (c.opcao)
            comando_sql("insert into tb_parametro (tb_ccustog_nome, tb_parametro_nome, tb_parametro_tipo, "
                        "tb_parametro_seq, "
                        "tb_parametro_opcao) values ('_parm', '_configuracoeskelvadm', 0, 11, ?)",
                        {c.opcao});
        abre();
        entra("kelvadm", "vrqmtzl");
        EXPECT_EQ(mostrando("frm_calendario"), c.mostra);
    }
    comando_sql(
        "delete from tb_parametro where tb_parametro_nome = '_configuracoeskelvadm' and tb_parametro_seq "
        "= 11");
    abre();
    entra("kelvadm", "vrqmtzl");
    EXPECT_EQ(acha<QLabel>(*menu, "lab_mes")->text(), "MARÇO");
    EXPECT_EQ(acha<QLabel>(*menu, "lb0_22")->text(), "20");
    // Casa 22 is yellow because it is the 20th, today for the test clock. Casa 23 is the general
    // holiday on the 21st. Casa 24 stays white because the 22nd is a holiday only for company 1.
    EXPECT_EQ(cor(22), QColor(255, 255, 0));
    EXPECT_EQ(cor(23), QColor(255, 0, 0));
    EXPECT_EQ(cor(24), QColor(Qt::white));
    EXPECT_EQ(cor(7), CalendarioMenu::f_cor(CorCasa::Domingo));
    EXPECT_EQ(cor(0), QColor(Qt::white));
}

TEST_P(TelaMenu, BarraDeMenusDoMesmoModeloAbreTelasComJanelasAbertas) {
    registra_tela("FINContaCorrente", [] {
        auto* w = new QWidget;
        w->setWindowTitle("Conta Corrente");
        return w;
    });
    abre();
    EXPECT_TRUE(janela->menuBar()->actions().isEmpty()); // antes do login, nada
    entra("kelvadm", "vrqmtzl");
    QStringList titulos;
    // Only visible actions count. Groups without granted entries leave their menus hidden.
    for (QAction* a : janela->menuBar()->actions())
        if (a->isVisible()) titulos << a->text();
    EXPECT_EQ(titulos, (QStringList{"&Cadastro", "C&onfigurações", "Co&nta Corrente", "C&liente", "&Janelas",
                                    "&Ajuda", "&Sair"}));
    // As mesmas entradas (e direitos) da coluna da figura, com a tecla Alt de cada uma.
    auto* cadastro = acha<QMenu>(*janela->menuBar(), "menu_grupo_0");
    ASSERT_NE(cadastro, nullptr);
    QStringList entradas;
    for (QAction* a : cadastro->actions())
        entradas << QString(a->text()).remove('&');
    QStringList esperadas;
    for (const QString& l : SUPERVISOR_GRUPO0)
        esperadas << QString(l).remove(QStringLiteral("»")).trimmed();
    EXPECT_EQ(entradas, esperadas);
    // Com uma tela aberta por cima das figuras, a barra abre outra.
    menu->abre_tela("TelaQueNaoExiste", "x", "Outra");
    auto* conta = acha<QAction>(*cadastro, "menu_Conta");
    ASSERT_NE(conta, nullptr);
    // The menu-bar action opens a screen even while another window covers the figures.
    conta->trigger();
    EXPECT_EQ(g_opcao_menu, "FINContaCorrente");
    EXPECT_EQ(janela->area()->subWindowList().size(), 2);
    EXPECT_EQ(janela->area()->activeSubWindow()->windowTitle(), "Conta Corrente");
}

// Alt+S (o "Sair" da barra) nunca encerra de uma vez: com uma tela alterada pergunta
// "Salvar as alterações?" com a lista das telas; sem alterações, se quer sair.
TEST_P(TelaMenu, AltSComEdicaoNaoSalvaPerguntaAntesDeEncerrar) {
    struct TelaEditavel : TelaBase {
        // vigia_alteracoes is called at the end of the constructor, after the box exists, as
        // TelaBase requires.
        TelaEditavel() {
            setWindowTitle("Conta Corrente");
            nome = caixa_texto(this, "txt_nome");
            vigia_alteracoes();
        }
        QLineEdit* nome;
    };
    registra_tela("FINContaCorrente", [] { return new TelaEditavel; });
    abre();
    entra("kelvadm", "vrqmtzl");
    janela->show();
    janela->activateWindow();
    // Alt+S goes to the focused widget, so the window must be active before any keys are sent.
    ASSERT_TRUE(QTest::qWaitForWindowActive(janela.get()));
    auto* tela = static_cast<TelaEditavel*>(menu->abre_tela("FINContaCorrente", "", "Conta"));
    ASSERT_NE(tela, nullptr);
    auto alt_s = [this] {
        QWidget* foco = janela->focusWidget();
        QTest::keyClick(foco ? foco : janela.get(), Qt::Key_S, Qt::AltModifier);
    };

    // Sem alteração: pergunta se sai; "Não" fica.
    dialogo_->limpa();
    dialogo_->respostas = {Resposta::Nao};
    alt_s();
    EXPECT_EQ(dialogo_->textos(), QStringList{"Deseja sair do QUANTARA?"});
    EXPECT_EQ(encerramentos_, 0);

    // Com o nome mudado: uma pergunta com a tela; Cancelar mantém tudo.
    digita(tela->nome, "NOVO");
    // Focus goes back to the edited box, where a user would press Alt+S.
    tela->nome->setFocus();
    dialogo_->limpa();
    dialogo_->respostas = {Resposta::Cancelar};
    alt_s();
    ASSERT_EQ(dialogo_->textos().size(), 1);
    EXPECT_TRUE(dialogo_->textos().first().startsWith("Salvar as alterações?"));
    EXPECT_TRUE(dialogo_->textos().first().contains("Conta Corrente"));
    EXPECT_EQ(encerramentos_, 0);
    EXPECT_EQ(janela->area()->subWindowList().size(), 1);
    EXPECT_EQ(tela->nome->text(), "NOVO");
    // Não: descarta e encerra, sem outra pergunta.
    dialogo_->limpa();
    dialogo_->respostas = {Resposta::Nao};
    alt_s();
    // "No" discards the changes and ends the program, so the "Deseja sair" question is not asked
    // as well.
    EXPECT_EQ(dialogo_->textos().size(), 1) << dialogo_->textos().join("|").toStdString();
    EXPECT_EQ(encerramentos_, 1);
}

TEST(BarraMenu, LetraDeAtalhoUnica) {
    QString usadas;
    // The first letter not used yet is taken, without regard to case. "Cliente" skips C and takes
    // l, and "clo" skips c and l and takes o. A literal '&' is doubled, and a caption with no free
    // letter is left as it is.
    EXPECT_EQ(f_legenda_mnemonica("Conta", usadas), "&Conta");
    EXPECT_EQ(f_legenda_mnemonica("Cliente", usadas), "C&liente");
    EXPECT_EQ(f_legenda_mnemonica("P&D", usadas), "&P&&D");
    EXPECT_EQ(f_legenda_mnemonica("clo", usadas), "cl&o");
    EXPECT_EQ(f_legenda_mnemonica("lo", usadas), "lo"); // sem letra livre
}

TEST_P(TelaMenu, EmpresaEFeriadoGravadosNoutraTelaAtualizamBarraECalendario) {
    abre();
    entra("kelvadm", "vrqmtzl");
    EXPECT_EQ(dialogo_->status[2], "Empresa: 1 - MINHA EMPRESA");
    comando_sql("update tb01_empresa set tb01_nome = 'NOVO NOME' where tb01_codigo = 1");
    // Only a signal carrying the session's company refreshes the status panel.
    Q_EMIT avisos().empresa_alterada(2); // outra empresa: nada muda
    EXPECT_EQ(dialogo_->status[2], "Empresa: 1 - MINHA EMPRESA");
    Q_EMIT avisos().empresa_alterada(1);
    EXPECT_EQ(dialogo_->status[2], "Empresa: 1 - NOVO NOME");

    const auto cor = [this](int casa) {
        return acha<QLabel>(*menu, "lb0_" + QString::number(casa))->palette().color(QPalette::Window);
    };
    EXPECT_EQ(cor(24), QColor(Qt::white));
    comando_sql("insert into tb_feriado (tb_empresa_codigo, tb_feriado_tipo, tb_filial_fucionario_codigo, "
                "tb_feriado_dia) values (0, 'fi', 0, ?)",
                {QDate(2006, 3, 22)});
    // The holiday signal repaints the calendar without a new login; casa 24, the 22nd, turns red.
    Q_EMIT avisos().feriados_alterados();
    EXPECT_EQ(cor(24), QColor(255, 0, 0));
}

TEST_P(TelaMenu, MarcaDoRegistroDeErrosSoComLinhasDaEmpresa) {
    const struct {
        int tipo;
        bool marca;
    } casos[] = {{0, false}, {2, false}, {1, true}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tipo);
        comando_sql("delete from tb_parametro where tb_parametro_nome = '_log'");
        if (c.tipo)
            comando_sql("insert into tb_parametro (tb_ccustog_nome, tb_parametro_nome, tb_parametro_tipo, "
                        "tb_parametro_seq, tb_parametro_opcao) values ('_parm', '_log', ?, 0, 'x')",
                        {c.tipo});
        abre();
        EXPECT_FALSE(mostrando("lab_log"));
        entra("kelvadm", "vrqmtzl");
        EXPECT_EQ(mostrando("lab_log"), c.marca);
    }
}

TEST_P(TelaMenu, DicaFaixaDeAndamentoEBarraDeImpressaoNaTelaMenu) {
    abre();
    auto* faixa = acha<QFrame>(*menu, "fra_andamento");
    auto* barra = acha<QFrame>(*menu, "barra_andamento");
    mostra_dica_grid();
    EXPECT_TRUE(mostrando("lab_click_grid"));
    EXPECT_EQ(acha<QLabel>(*menu, "lab_click_grid")->text(),
              "Para remover linhas da grade, clique duas vezes com o mouse");
    esconde_dica_grid();
    EXPECT_FALSE(mostrando("lab_click_grid"));

    andamento_inicio(4, "teste");
    EXPECT_FALSE(faixa->isHidden());
    EXPECT_EQ(acha<QLabel>(*menu, "lab_andamento")->text(), "Executando teste...");
    andamento_passo(2);
    // Step 2 of 4 sets the bar to half of the frame's width.
    EXPECT_EQ(barra->width(), faixa->width() * 2 / 4);
    andamento_passo(4);
    // At the last step the bar is 50 twips narrower than the frame.
    EXPECT_EQ(barra->width(), faixa->width() - f_twips_px(50));
    andamento_fim();
    EXPECT_TRUE(faixa->isHidden());
    EXPECT_EQ(barra->width(), 0);

    auto* progresso = acha<QProgressBar>(*menu, "prg_impressao");
    barra_impressao_inicio(10);
    EXPECT_TRUE(mostrando("fra_impressao"));
    // A step past the total of 10 leaves the printing bar at 10.
    barra_impressao_passo(20);
    EXPECT_EQ(progresso->value(), 10);
    barra_impressao_fim();
    EXPECT_FALSE(mostrando("fra_impressao"));
}

TEST_P(TelaMenu, QuadroDeAcessoCentradoNaAreaUtil) {
    abre();
    const QRect q = quadro()->geometry();
    // The login frame is centered in the useful area, computed in twips. The tolerance of 1 covers
    // the conversion rounding.
    EXPECT_NEAR(q.x(), f_twips_px((g_area_largura - f_px_twips(q.width())) / 2), 1);
    EXPECT_NEAR(q.y(), f_twips_px((g_area_altura - f_px_twips(q.height())) / 2), 1);
    EXPECT_FALSE(quadro()->isHidden());
}

TEST_P(TelaMenu, SairDoQuadroOuDaFiguraEncerraOPrograma) {
    abre();
    acha<QToolButton>(*menu, "cmdcancela")->click();
    EXPECT_EQ(encerramentos_, 1);
    EXPECT_EQ(g_encerrando, "sim");

    abre();
    entra("kelvadm", "vrqmtzl");
    // O botão "Sair" só aparece com o mouse sobre a figura de saída; mostrar um grupo o esconde.
    EXPECT_FALSE(mostrando("cmd_sair"));
    // "Sair" appears only on an Enter event over the exit figure, and showing a group hides it
    // again.
    QEvent entrada(QEvent::Enter);
    QCoreApplication::sendEvent(acha<QWidget>(*menu, "Picturesair"), &entrada);
    EXPECT_TRUE(mostrando("cmd_sair"));
    coluna(0);
    EXPECT_FALSE(mostrando("cmd_sair"));
    QCoreApplication::sendEvent(acha<QWidget>(*menu, "Picturesair"), &entrada);
    acha<QPushButton>(*menu, "cmd_sair")->click();
    EXPECT_EQ(encerramentos_, 2);
}

TEST_P(TelaMenu, CaixasDoQuadroDeAcessoAoPerderOFoco) {
    usuario("ana", "segredo", "kelvadm");
    comando_sql(
        "update tb_usuario set tb_usuario_lembrete = 'nome do gato' where tb_usuario_usuario = 'ana'");
    abre();
    // Tamanho da senha e o lembrete do usuário digitado (só quando ele tem um).
    const struct {
        const char* codigo;
        int maximo;
        const char* lembrete;
    } casos[] = {{"ana", 50, "Lembrete: nome do gato"}, {"ninguem", 10, ""}, {"kelvadm", 50, ""}};
    auto* lembrete = acha<QLabel>(*menu, "lembrete");
    for (const auto& c : casos) {
        digita(caixa("txt_codigo"), c.codigo);
        EXPECT_EQ(caixa("txt_senha")->maxLength(), c.maximo) << c.codigo;
        EXPECT_EQ(lembrete->text(), c.lembrete) << c.codigo;
        EXPECT_EQ(lembrete->isHidden(), QString(c.lembrete).isEmpty()) << c.codigo;
    }
    // A senha que confere troca a figura do OK.
    auto* ok = acha<BotaoFigura>(*menu, "cmdok");
    digita(caixa("txt_senha"), "errada");
    // The OK button shows its second figure only while the typed password matches.
    EXPECT_FALSE(ok->segunda());
    digita(caixa("txt_senha"), "vrqmtzl");
    EXPECT_TRUE(ok->segunda());
    // Voltar ao código devolve a figura normal.
    sai(caixa("txt_codigo"));
    EXPECT_FALSE(ok->segunda());
}

TEST_P(TelaMenu, ManutencaoSemTelaMenuVoltaAoLoginQuandoOInicioAbreABase) {
    // With this option the main window starts without the menu screen.
    g_opcao_menu = "compactar-abrir";
    janela = std::make_unique<QXMDI1>();
    EXPECT_EQ(janela->menu(), nullptr);
    janela->show();
    QCoreApplication::processEvents();
    // Sem a tela de manutenção registrada (outro teste do mesmo processo pode tê-la registrado): só o aviso.
    if (!f_tela_registrada("QXFManuMenu")) {
        EXPECT_EQ(dialogo_->textos().size(), 1);
        EXPECT_TRUE(janela->area()->subWindowList().isEmpty());
    }

    registra_tela("QXFManuMenu", [] { return new QXFManuMenu; });
    janela = std::make_unique<QXMDI1>();
    janela->show();
    QCoreApplication::processEvents();
    ASSERT_EQ(janela->area()->subWindowList().size(), 1);
    auto* manutencao = qobject_cast<QXFManuMenu*>(janela->area()->subWindowList().first()->widget());
    ASSERT_NE(manutencao, nullptr);
    // O início refeito ainda sem base deixa a janela como está.
    Q_EMIT manutencao->sistema_iniciado(static_cast<int>(ResultadoInicio::JanelaSimples));
    EXPECT_EQ(janela->menu(), nullptr);
    g_opcao_menu.clear();
    Q_EMIT manutencao->sistema_iniciado(static_cast<int>(ResultadoInicio::JanelaAcesso));
    ASSERT_NE(janela->menu(), nullptr);
    EXPECT_FALSE(janela->manutencao());
    menu = janela->menu();
    EXPECT_FALSE(quadro()->isHidden());
    entra("kelvadm", "vrqmtzl");
    EXPECT_TRUE(quadro()->isHidden());
}

// Foto da tela principal logada (docs/tela-menu.png): só por scripts/captura_tela_menu.sh.
TEST_P(TelaMenu, DISABLED_CapturaDaTelaPrincipal) {
    // Runs only for the "access" parameter, so the capture comes from a single base.
    if (GetParam() != "access") GTEST_SKIP() << "a foto sai de uma base só";
    comando_sql(
        "insert into tb03_conta (tb01_codigo, tb03_codigo, tb03_nome, tb03_ativo, tb03_tipo_contrato, "
        "tb03_tipo_pagamento) values (1, 12, 'CLINICA SOL', '1', 1, 1)");
    const QDateTime t(QDate(2006, 3, 1), QTime(0, 0));
    for (int d : {22, 24, 28})
        comando_sql(
            "insert into tb06_lancamento (tb01_codigo, tb06_data_vencimento, tb06_sequencia, tb03_codigo, "
            "tb06_cliente, tb06_ativo, tb06_ped_boleto, tb06_ped_nf, tb06_ped_pagamento, tb06_ate_boleto, "
            "tb06_ate_nf, tb06_ate_pagamento) values (1, ?, 0, 12, 1, '1', ?, ?, ?, ?, ?, ?)",
            {QDate(2006, 3, d), t, t, t, t, t, t});
    comando_sql("insert into tb_feriado (tb_empresa_codigo, tb_feriado_tipo, tb_filial_fucionario_codigo, "
                "tb_feriado_dia) "
                "values (0, 'fi', 0, ?)",
                {QDate(2006, 3, 27)});
    abre();
    janela->show();
    entra("kelvadm", "vrqmtzl");
    janela->texto_status(2, dialogo_->status[2]);
    coluna(0);
    menu->mostra_segunda(7);
    QCoreApplication::processEvents();
    const QString arquivo = QCoreApplication::applicationDirPath() + "/tela-menu.png";
    EXPECT_TRUE(janela->grab().save(arquivo));
}

// Instantiates the parameterized TelaMenu tests; the parameter is the name compared in the capture
// test.
INSTANCIA_DIALETOS(TelaMenu);

// Ajuda: a linha de comando do navegador da empresa com a página ou a geral.
class Ajuda : public AmbienteTeste {};

TEST_F(Ajuda, NavegadorComAPaginaOuAGeralPeloLancador) {
    auto lancador = std::make_shared<LancadorGravado>("|");
    instala_lancador(lancador);
    sessao().pasta_ajuda = pasta();
    QFile(pasta() + "QXFMenu.htm").open(QIODevice::WriteOnly);
    QFile(pasta() + "pagina.htm").open(QIODevice::WriteOnly);
    QFile(pasta() + "meu navegador").open(QIODevice::WriteOnly);
    const QString pagina = pasta() + "pagina.htm";
    const QString geral = pasta() + "QXManual.htm";
    const struct {
        QString navegador, pedida, chamada;
    } casos[] = {
        {"navegador", "pagina.htm", "navegador|" + pagina},
        {"navegador", "falta.htm", "navegador|" + geral},
        {"firefox -new-window", "pagina.htm", "firefox|-new-window|" + pagina},
        {pasta() + "meu navegador", "pagina.htm", pasta() + "meu navegador|" + pagina},
        {"", "pagina.htm", "documento|" + pagina},
    };
    for (const auto& c : casos) {
        lancador->chamadas.clear();
        g_navegador = c.navegador;
        abre_ajuda(c.pedida);
        EXPECT_EQ(lancador->chamadas, QStringList{c.chamada}) << c.navegador.toStdString();
        EXPECT_FALSE(dialogo_->esperando);
    }
}
} // namespace
