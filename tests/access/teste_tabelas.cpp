/*
 * Drives the QXFTabelas screen through its widgets against a seeded database, once for each SQL
 * dialect set up by INSTANCIA_DIALETOS. A list is stored as tb_parametro rows under '_tabelas',
 * with tipo equal to the list number and seq giving the order. Seq 0 holds the list description
 * followed by two empty fields, and each later row holds "code|description|active" text. The
 * fixture seeds a list with semeia_lista, opens the screen with abre and edits the tabulex grid.
 * It then compares the grid through linhas and the stored rows through gravadas, while dialogs go
 * through dialogo_, which records texts and answers from respostas or resposta_padrao.
 */
#include "access/telas/QXFTabelas.h"
#include "base/globais.h"
#include "base/lancador.h"
#include "app/registro_telas.h"
#include "db/conexao.h"
#include "base/rotinas_texto.h"
#include "suporte/ambiente_teste.h"
#include "ui/consulta_hook.h"
#include "ui/dica_grid.h"
#include "ui/tabulex.h"
#include "ui/twips.h"
#include "ui/telas.h"
#include "suporte/kit_teste.h"

#include <QCheckBox>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QVariant>
#include <functional>
#include <memory>

namespace {
// Seeds for lists 1 and 4: the first item is the list description, and each later one is
// "code|description|active", stored one row per index by semeia_lista.
const QStringList RELOGIOS{"Relógios||", "0|Telemática/Dimep|1", "1|Telemática|1", "2|Dimep|1"};
const QStringList CONTATOS{"Tipo do Contato||", "0|Prospecto|1", "1|E-mail|1", "2|Proposta|1"};

class TelaTabelas : public BaseCompletaTeste {
  protected:
    void SetUp() override {
        BaseCompletaTeste::SetUp();
        // A fatal failure or a skip in the base setup leaves nothing to configure, so setup stops
        // there.
        if (HasFatalFailure() || IsSkipped()) return;
        dialogo_->tela_ativa = "Tabelas";
        // With g_sair_botao true a successful save leaves the screen open; SalvarFechaATela clears
        // it to see the screen close.
        g_sair_botao = true;
    }

    void TearDown() override {
        // Drops any consulta hook a test installed and destroys the screen before the base
        // teardown, so no widget outlives the fixture's database and dialog double.
        instala_consulta({});
        tela.reset();
        BaseCompletaTeste::TearDown();
    }

    // Troca a lista inteira (a base nova já traz as listas 1 a 6).
    void semeia_lista(int lista, const QStringList& opcoes) {
        // The delete does not filter on tb_ccustog_nome, so every '_tabelas' row of that list
        // goes; each option k then becomes a row with seq k and tb_parametro_ativo '1'.
        sql("delete from tb_parametro where tb_parametro_nome = '_tabelas' and tb_parametro_tipo = " +
            QString::number(lista));
        for (int k = 0; k < opcoes.size(); ++k) {
            comando_sql("insert into tb_parametro values ('_parm', '_tabelas', ?, ?, ?, '1')",
                        {lista, k, opcoes[k]});
        }
    }

    // Opções gravadas da lista em ordem de seq; "*" marca linha sem tb_parametro_ativo '1'.
    QStringList gravadas(int lista) {
        // Example: a row "1|E-mail|1" whose tb_parametro_ativo is not '1' comes back as
        // "1|E-mail|1*"; only the stored flag adds the star, never the third field of the text.
        QStringList l;
        for (const QVariantList& v :
             linhas_sql("select tb_parametro_opcao, tb_parametro_ativo from tb_parametro where "
                        "tb_ccustog_nome = '_parm' and tb_parametro_nome = '_tabelas' and "
                        "tb_parametro_tipo = ? order by tb_parametro_seq",
                        {lista}))
            l << v[0].toString() + (v[1].toString() == "1" ? "" : "*");
        return l;
    }

    void abre(int lista = 1) {
        tela = std::make_unique<QXFTabelas>();
        grade = acha<tabulex>(*tela, "tabulex1");
        // ASSERT_NE inside a helper returns only from abre, so callers keep running and a missing
        // grid shows up as this failure followed by others.
        ASSERT_NE(grade, nullptr);
        // List n sits at combo index n-1, so abre(3) selects "Tipo 3".
        acha<QComboBox>(*tela, "cbo_tabelas")->setCurrentIndex(lista - 1);
    }

    QString descricao() const { return acha<QLineEdit>(*tela, "txt_descricao")->text(); }
    void salvar() { acha<QPushButton>(*tela, "cmd_salvar")->click(); }

    // Colunas Código, Descrição e Ativo das primeiras n linhas, como "código|descrição|ativo".
    QStringList linhas(int n) const {
        QStringList l;
        // Grid rows start at 1, and an empty row reads "||", which the tests use to see where the
        // loaded entries end.
        for (int r = 1; r <= n; ++r)
            l << grade->texto(r, QXFTabelas::COL_CODIGO) + "|" + grade->texto(r, QXFTabelas::COL_DESCRICAO) +
                     "|" + grade->texto(r, QXFTabelas::COL_ATIVO);
        return l;
    }

    std::unique_ptr<QXFTabelas> tela;
    tabulex* grade = nullptr;
};

TEST_P(TelaTabelas, AbreNaPrimeiraListaComADicaECarregaAoTrocar) {
    semeia_lista(1, RELOGIOS);
    semeia_lista(4, CONTATOS);
    abre(1);
    EXPECT_EQ(tela->windowTitle(), "Tabelas");
    auto* cbo = acha<QComboBox>(*tela, "cbo_tabelas");
    // Eight lists are offered whether or not they are seeded; only lists 1 and 4 have rows here.
    ASSERT_EQ(cbo->count(), 8);
    EXPECT_EQ(cbo->itemText(7), "Tipo 8");
    EXPECT_EQ(cbo->currentText(), "Tipo 1");
    // The description box shows the list's seq 0 entry, and the grid rows hold the entries after
    // it.
    EXPECT_EQ(descricao(), "Relógios");
    EXPECT_EQ(linhas(4), (QStringList{"0|Telemática/Dimep|1", "1|Telemática|1", "2|Dimep|1", "||"}));
    // The grid has 100 rows and 3 columns regardless of the three loaded entries.
    EXPECT_EQ(grade->rows(), 100);
    EXPECT_EQ(grade->cols(), 3);
    grade->set_col(QXFTabelas::COL_DESCRICAO);
    // colwidth and maxlength report on the column chosen by set_col, here Descrição.
    EXPECT_EQ(grade->colwidth(), 4220);
    EXPECT_EQ(grade->maxlength(), 20);
    EXPECT_EQ(grade->tipo(QXFTabelas::COL_SELEC), TipoColuna::Marca);
    EXPECT_EQ(grade->tipo(QXFTabelas::COL_ATIVO), TipoColuna::Marca);
    // The grid hint is visible while the screen is open and hides when it closes, as checked at
    // the end.
    EXPECT_TRUE(f_dica_grid_visivel());
    for (const char* nome : {"cmd_cons_tabela", "chk_apagar"})
        EXPECT_NE(procura<QWidget>(*tela, nome), nullptr);

    // The unsaved code typed in row 4 of list 1 does not carry over, because switching to list 4
    // reloads the grid with that list's entries.
    grade->define_texto(4, QXFTabelas::COL_CODIGO, "9");
    cbo->setCurrentIndex(3);
    EXPECT_EQ(descricao(), "Tipo do Contato");
    EXPECT_EQ(linhas(4), (QStringList{"0|Prospecto|1", "1|E-mail|1", "2|Proposta|1", "||"}));
    cbo->setCurrentIndex(6);
    // List 7 has no rows here, so both the description and the first grid row come back empty.
    EXPECT_EQ(descricao(), "");
    EXPECT_EQ(linhas(1), QStringList{"||"});
    tela->close();
    EXPECT_FALSE(f_dica_grid_visivel());
}

TEST_P(TelaTabelas, MenuAbreATelaPeloNome) {
    registra_telas_do_sistema();
    // f_cria_tela builds the screen from its class name once registra_telas_do_sistema has
    // registered the system screens.
    std::unique_ptr<QWidget> w(f_cria_tela("QXFTabelas"));
    ASSERT_NE(qobject_cast<QXFTabelas*>(w.get()), nullptr);
    EXPECT_EQ(w->windowTitle(), "Tabelas");
}

TEST_P(TelaTabelas, F1AbreAPaginaDeAjuda) {
    // LancadorGravado records every page it is asked to open in abertos, so the test sees which
    // help files were requested.
    auto lancador_teste = std::make_shared<LancadorGravado>(" ", 0);
    instala_lancador(lancador_teste);
    // Help pages are looked up in pasta(), and each expected file is created empty first so that
    // it exists there.
    sessao().pasta_ajuda = pasta();
    const QString pagina = pasta() + "QXFRelocad_Funções do Relógio.htm";
    QFile f(pagina);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    abre(1);
    QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QApplication::sendEvent(acha<QLineEdit>(*tela, "txt_descricao"), &f1);
    EXPECT_EQ(lancador_teste->abertos, QStringList{pagina});

    // A zona de ajuda (canto de cima à direita) abre a página do manual das tabelas, uma vez
    // por entrada do mouse nela.
    const QString manual = pasta() + "QTRACadastro de Tabelas.htm";
    QFile(manual).open(QIODevice::WriteOnly);
    // Converts a point given in twips to pixels and sends a mouse move there to the screen.
    const auto move = [this](int x_twips, int y_twips) {
        const QPointF p(f_twips_px(x_twips), f_twips_px(y_twips));
        QMouseEvent e(QEvent::MouseMove, p, tela->mapToGlobal(p), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(tela.get(), &e);
    };
    // This is the right edge of the screen in twips; the moves land 500 to 510 twips left of it
    // and 700 to 710 twips below the top, inside the help zone.
    const int largura = f_px_twips(tela->width()) + f_px_twips(tela->x());
    move(largura - 500, f_px_twips(tela->y()) + 700);
    move(largura - 510, f_px_twips(tela->y()) + 710);
    // Two moves inside the zone opened the manual only once.
    EXPECT_EQ(lancador_teste->abertos, (QStringList{pagina, manual}));
    // Leaving the zone and entering it again opens the manual a third time.
    move(0, 0);
    move(largura - 500, f_px_twips(tela->y()) + 700);
    EXPECT_EQ(lancador_teste->abertos.size(), 3);
}

TEST_P(TelaTabelas, ConsultaEscolheAListaPeloNumero) {
    semeia_lista(5, {"Tipo do Contrato||", "1|Suporte|1"});
    abre(1);
    // The answer "Tabela: 5 - Tipo do Contrato" should select list 5; the request the screen sends
    // is checked to be "tabela|".
    QString pedido, resposta = "Tabela: 5 - Tipo do Contrato";
    instala_consulta([&](const QString& p) {
        pedido = p;
        return resposta;
    });
    auto* cbo = acha<QComboBox>(*tela, "cbo_tabelas");
    auto* botao = acha<QPushButton>(*tela, "cmd_cons_tabela");
    botao->click();
    EXPECT_EQ(pedido, "tabela|");
    EXPECT_EQ(cbo->currentText(), "Tipo 5");
    EXPECT_EQ(descricao(), "Tipo do Contrato");
    // An empty answer, a bare "5" and list 12 (beyond the eight offered) each leave list 5
    // selected.
    for (const QString& r : {QString(), QString("5"), QString("Tabela: 12 - Outra")}) {
        resposta = r;
        botao->click();
        EXPECT_EQ(cbo->currentText(), "Tipo 5") << r.toStdString();
    }
}

TEST_P(TelaTabelas, ApagarRemoveAsLinhasSelecionadas) {
    semeia_lista(1, RELOGIOS);
    semeia_lista(7, {"Livre||"});
    abre(1);
    // Marks rows 1 and 3 in the Selec column.
    grade->define_texto(1, QXFTabelas::COL_SELEC, "1");
    grade->define_texto(3, QXFTabelas::COL_SELEC, "1");
    auto* chk = acha<QCheckBox>(*tela, "chk_apagar");
    // Checking chk_apagar removes the marked rows and unchecks itself without any dialog, so of
    // three entries only "1|Telemática|1" remains.
    chk->setChecked(true);
    EXPECT_FALSE(chk->isChecked());
    EXPECT_EQ(linhas(2), (QStringList{"1|Telemática|1", "||"}));
    EXPECT_TRUE(dialogo_->chamadas.isEmpty());

    // Trocar de lista com as linhas apagadas e não salvas pergunta; "Não" as descarta.
    dialogo_->respostas = {Resposta::Nao};
    acha<QComboBox>(*tela, "cbo_tabelas")->setCurrentIndex(6);
    // List 7's only row is its description, so nothing is marked and checking the box just shows
    // the "nenhum Livre" notice.
    chk->setChecked(true);
    EXPECT_FALSE(chk->isChecked());
    EXPECT_EQ(dialogo_->textos(),
              (QStringList{"Salvar as alterações?", "Desculpe, mas nenhum Livre está selecionado"}));
    // "Não" discarded the deletions, so list 1 is still stored as seeded.
    EXPECT_EQ(gravadas(1), RELOGIOS);
}

TEST_P(TelaTabelas, SalvarTrocaAListaInteira) {
    semeia_lista(3, {"Tipo de Cliente||", "0|Cliente|1", "1|Fornecedor|1", "2|Outros|1"});
    abre(3);
    // Quotes and commas are stripped on save, so "Tipo d'Cliente, novo" is stored as "Tipo
    // dCliente novo".
    acha<QLineEdit>(*tela, "txt_descricao")->setText("Tipo d'Cliente, novo");
    grade->define_texto(2, QXFTabelas::COL_ATIVO, "");
    grade->define_texto(3, QXFTabelas::COL_CODIGO, ""); // linha sem código fica de fora
    grade->define_texto(5, QXFTabelas::COL_CODIGO, "4");
    // Double quote, pipe and comma are stripped too, giving "Parceiroab"; the empty Ativo cell is
    // stored as an empty third field.
    grade->define_texto(5, QXFTabelas::COL_DESCRICAO, "Par\"ceiro|a,b");
    salvar();
    EXPECT_TRUE(dialogo_->chamadas.isEmpty()) << dialogo_->ultimo_texto().toStdString();
    // Row 3 ("2|Outros") lost its code and is gone. No row carries a star, so each stored row
    // keeps tb_parametro_ativo '1' and activity lives only in the option text.
    EXPECT_EQ(gravadas(3),
              (QStringList{"Tipo dCliente novo||", "0|Cliente|1", "1|Fornecedor|", "4|Parceiroab|"}));
    // After a successful save status[1] holds "Concluído" and dialogo_ is no longer waiting.
    EXPECT_EQ(dialogo_->status[1], "Concluído");
    EXPECT_FALSE(dialogo_->esperando);
    // Outras listas ficam como estavam; a lista 8 (livre) grava sem críticas de uso.
    semeia_lista(8, {"Livre||", "1|Um|1"});
    acha<QComboBox>(*tela, "cbo_tabelas")->setCurrentIndex(7);
    // Removing list 8's only entry leaves just its description stored, while list 3 keeps its four
    // rows.
    grade->remove_linha(1);
    salvar();
    EXPECT_EQ(gravadas(8), QStringList{"Livre||"});
    EXPECT_EQ(gravadas(3).size(), 4);
}

TEST_P(TelaTabelas, SalvarFechaATelaQuandoNaoSaiSoPeloBotao) {
    semeia_lista(1, RELOGIOS);
    // With g_sair_botao false, a successful save closes the screen.
    g_sair_botao = false;
    abre(1);
    tela->show();
    salvar();
    EXPECT_FALSE(tela->isVisible());
    EXPECT_FALSE(f_dica_grid_visivel());
    EXPECT_EQ(gravadas(1), RELOGIOS);
}

TEST_P(TelaTabelas, RecusasNaoGravamNada) {
    // Each case edits list lista and expects exactly msg. If recarrega is set, the grid must be
    // reloaded from the database; otherwise it stays as edited.
    struct Caso {
        int lista;
        std::function<void(tabulex*)> edita;
        QString msg;
        bool recarrega;
    };
    // Builds an edit that puts text t in the Código cell of row r.
    const auto codigo = [](int r, const QString& t) {
        return [=](tabulex* g) { g->define_texto(r, QXFTabelas::COL_CODIGO, t); };
    };
    // "1a" and " 1" fail the digits-only check, the space included. Code 1 in row 4 repeats row
    // 2's "1|E-mail". limpa leaves no entry at all, and clearing Ativo on rows 1 to 3 leaves no
    // active entry.
    const Caso casos[] = {
        {4, codigo(2, "1a"), "Por gentiliza, Digite somente números no Código do Centro de Custo! <1a>",
         false},
        {4, codigo(2, " 1"), "Por gentiliza, Digite somente números no Código do Centro de Custo! < 1>",
         false},
        {4, codigo(4, "1"), "Por favor, verifique o codigo 1 está duplicado! ", true},
        {4, [](tabulex* g) { g->limpa(); }, "É necessário existir pelo menos um Tipo do Contato!", false},
        {4,
         [](tabulex* g) {
             for (int r = 1; r <= 3; ++r)
                 g->define_texto(r, QXFTabelas::COL_ATIVO, "");
         },
         "É necessário pelo menos um Tipo do Contato ativo!", false},
    };
    semeia_lista(4, CONTATOS);
    for (const Caso& c : casos) {
        // Clears the dialog record so each case sees only its own message.
        dialogo_->limpa();
        abre(c.lista);
        c.edita(grade);
        // Captured after the edit, so in cases that do not reload, the grid must keep the edit
        // after the refusal.
        const QStringList antes = linhas(4);
        salvar();
        EXPECT_EQ(dialogo_->textos(), QStringList{c.msg});
        // No refused case changes the stored list.
        EXPECT_EQ(gravadas(c.lista), CONTATOS);
        EXPECT_EQ(linhas(4),
                  c.recarrega ? QStringList({"0|Prospecto|1", "1|E-mail|1", "2|Proposta|1", "||"}) : antes)
            << c.msg.toStdString();
    }
}

TEST_P(TelaTabelas, EntradaRemovidaEmUsoNaoPodeSerExcluida) {
    // Client 7 uses relógio '2', sistema '11' and tipo_cli '3', and its contact uses tab '1'.
    // Account 12 uses contract type 2 and payment type 5, and each case below has one entry with
    // the matching code.
    sql("insert into tb_cliente (tb_cliente_codigo, tb_cliente_nome, tb_cliente_relogio, tb_cliente_sistema, "
        "tb_cliente_tipo_cli, tb_cliente_ligardia) values (7, 'PADARIA SOL', '2', '11', '3', '2006-03-20 "
        "00:00:00')");
    sql("insert into tb_contato_tab (tb_cliente_codigo, tb_contato_dthorai, tb_contato_tab) values "
        "(7, '2006-03-20 10:30:00', '1')");
    sql("insert into tb03_conta (tb01_codigo, tb03_codigo, tb03_nome, tb03_nome_completo, "
        "tb03_tipo_contrato, "
        "tb03_tipo_pagamento) values (1, 12, 'PADARIA', 'Padaria Sol Ltda', 2, 5)");
    struct Caso {
        int lista;
        QStringList opcoes;
        QString msg;
    };
    const QString sol = "7-PADARIA SOL";
    // \r separates the account line from its full name in the refusal text.
    const QString conta = "12-PADARIA\rNome completo : 'Padaria Sol Ltda";
    const Caso casos[] = {
        {1,
         {"Relógios||", "1|Telemática|1", "2|Dimep|1", "3|Outro|1"},
         "Não é possível excluir o  'Relógios' :    'Dimep' !  Ele está sendo usado pelo ;\r  Cliente : '" +
             sol},
        {2,
         {"Sistemas||", "10|Ponto|1", "11|Folha|1", "12|Outro|1"},
         "Não é possível excluir o  'Sistemas' :    'Folha' !  Ele está sendo usado pelo ;\r  Cliente : '" +
             sol},
        {3,
         {"Tipo de Cliente||", "2|Outros|1", "3|Vendedor|1", "4|Outro|1"},
         "Não é possível excluir o  'Tipo de Cliente' :    'Vendedor' !  Ele está sendo usado pelo ;\r  "
         "Cliente : '" +
             sol},
        {4,
         {"Tipo do Contato||", "0|Prospecto|1", "1|E-mail|1", "2|Proposta|1"},
         "Não é possível excluir o  'Tipo do Contato' :    'E-mail' !  Ele está sendo usado pelo ;\r        "
         "Cliente "
         ": '" +
             sol + "\rData do Contato : '20/03/2006 10:30:00"},
        {5,
         {"Tipo do Contrato||", "1|Suporte|1", "2|Venda|1", "3|Visita|1"},
         "Não é possível excluir o  'Tipo do Contrato' :    'Venda' !  Ele está sendo usado pela ;\r     "
         "pela Conta : '" +
             conta},
        {6,
         {"Tipo de Pagamento||", "4|Boleto|1", "5|Depósito|1", "6|Outro|1"},
         "Não é possível excluir o  'Tipo de Pagamento' :    'Depósito' !  Ele está sendo usado pela ;\r     "
         "pela "
         "Conta : '" +
             conta},
    };
    // Entradas 1 (livre), 2 (em uso) e 3 (fica).
    for (const Caso& c : casos) {
        semeia_lista(c.lista, c.opcoes);
        dialogo_->limpa();
        abre(c.lista);
        // Removing row 1 twice drops the first two entries: the free one and the one in use.
        grade->remove_linha(1);
        grade->remove_linha(1);
        // The save is refused as a whole, so even the free entry stays stored. The grid is
        // reloaded, and row 2 again shows the description of opcoes[2].
        salvar();
        EXPECT_EQ(dialogo_->textos(), QStringList{c.msg}) << c.lista;
        EXPECT_EQ(gravadas(c.lista), c.opcoes) << c.lista;
        EXPECT_EQ(grade->texto(2, QXFTabelas::COL_DESCRICAO), f_campo(c.opcoes[2], 2)) << "grade recarregada";
        // Só a entrada livre sai.
        dialogo_->limpa();
        // After the reload row 1 is the free entry again, so removing it alone saves with no
        // message.
        grade->remove_linha(1);
        salvar();
        EXPECT_TRUE(dialogo_->chamadas.isEmpty()) << c.lista;
        // The remaining rows keep their order: description, the entry in use, then the third
        // entry.
        EXPECT_EQ(gravadas(c.lista), (QStringList{c.opcoes[0], c.opcoes[2], c.opcoes[3]})) << c.lista;
    }
}

TEST_P(TelaTabelas, CodigoNaoNumericoDasListasDeContaContaComoZero) {
    // Account 3 has contract type 0 and payment type 0.
    sql("insert into tb03_conta (tb01_codigo, tb03_codigo, tb03_nome, tb03_nome_completo, "
        "tb03_tipo_contrato, "
        "tb03_tipo_pagamento) values (1, 3, 'SEM TIPO', 'Conta sem tipo', 0, 0)");
    semeia_lista(5, {"Tipo do Contrato||", "x|Antigo|1", "1|Suporte|1"});
    abre(5);
    // Row 1 is "x|Antigo"; its non-numeric code is matched as 0 against account 3, so removing it
    // is refused.
    grade->remove_linha(1);
    salvar();
    EXPECT_EQ(
        dialogo_->textos(),
        QStringList{
            "Não é possível excluir o  'Tipo do Contrato' :    'Antigo' !  Ele está sendo usado pela ;\r"
            "     pela Conta : '3-SEM TIPO\rNome completo : 'Conta sem tipo"});
    // All three rows remain, so nothing was removed.
    EXPECT_EQ(gravadas(5).size(), 3);
}

TEST_P(TelaTabelas, FalhaNoMeioDaGravacaoDesfazTudo) {
    // Uma entrada de código 9 faz o banco recusar a inserção.
    if (GetParam() == "postgres") {
        sql("create function recusa_nove() returns trigger as $$ begin if new.tb_parametro_opcao like '9|%' "
            "then "
            "raise exception 'recusada'; end if; return new; end $$ language plpgsql");
        sql("create trigger recusa_nove before insert on tb_parametro for each row execute function "
            "recusa_nove()");
    } else {
        sql("create trigger recusa_nove before insert on tb_parametro when new.tb_parametro_opcao like '9|%' "
            "begin select raise(abort, 'recusada'); end");
    }
    semeia_lista(1, RELOGIOS);
    abre(1);
    // Changing row 1 alongside the rejected code 9 row lets the final check show whether the
    // accepted writes were undone as well.
    grade->define_texto(1, QXFTabelas::COL_DESCRICAO, "Trocada");
    grade->define_texto(4, QXFTabelas::COL_CODIGO, "9");
    // Answers any dialog the failure raises with "Não".
    dialogo_->resposta_padrao = Resposta::Nao;
    salvar();
    // The database error leads to exactly one encerramento, and the stored list equals the seed,
    // so nothing of the partial save remains.
    EXPECT_EQ(encerramentos_, 1);
    EXPECT_EQ(gravadas(1), RELOGIOS);
}

// Runs every TEST_P above once for each dialect the fixture supports.
INSTANCIA_DIALETOS(TelaTabelas);
} // namespace
