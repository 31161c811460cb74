#include "access/telas/JanelaAcesso.h"
#include "access/telas/QXFrmMenu.h"
#include "access/telas/QXMDI1.h"
#include "app/inicio_janelas.h"
#include "base/globais.h"
#include "schema/inicio.h"
#include "db/conexao.h"
#include "schema/criacao.h"
#include "app/comandos.h"
#include "base/encerramento.h"
#include "base/registro_comandos.h"
#include "collection/telas/boleto_linha.h"
#include "reports/telas/relatorio_linha.h"
#include "suporte/ambiente_teste.h"
#include "suporte/kit_teste.h"

#include <QApplication>
#include <QCryptographicHash>
#include <algorithm>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QLockFile>
#include <QMenuBar>
#include <QPointer>
#include <QTextStream>

namespace {
class Inicio : public AmbienteTeste {
  protected:
    void escreve_ini(const QByteArray& conteudo) {
        QFile f(sessao().arquivo_ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
    }
    QByteArray le_ini() {
        QFile f(sessao().arquivo_ini);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }
    // Base nova completa, fechada como o início a encontra.
    void cria_base() {
        abre_sqlite_vazio();
        ASSERT_EQ(::cria_base(false), "");
        fecha_conexao();
        dialogo_->limpa();
    }
    void configuracao(int seq, const QString& opcao, const QString& usuario = "kelvadm") {
        comando_sql("insert into tb_parametro values ('_parm', ?, 0, ?, ?, '1')",
                    {"_configuracoes" + usuario, seq, opcao});
    }
    // Janela principal aberta (só depois do login).
    static QXMDI1* principal() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* j = qobject_cast<QXMDI1*>(w)) return j;
        return nullptr;
    }
    void entra(QWidget& acesso, const QString& codigo, const QString& senha) {
        digita(acha<QLineEdit>(acesso, "txt_codigo"), codigo);
        digita(acha<QLineEdit>(acesso, "txt_senha"), senha);
        clica(acesso, "cmdok");
    }
};

TEST_F(Inicio, SemArquivoIniCriaComAsDuasLinhasPadrao) {
    le_arquivo_ini();
    EXPECT_EQ(le_ini(), ("access\r\n" + pasta() + "quantra.mdb\r\n").toUtf8());
    EXPECT_EQ(sessao().base, "access");
    EXPECT_EQ(sessao().ender_nome_db, pasta() + "quantra.mdb");
}

TEST_F(Inicio, ArquivoIniVazioEReescrito) {
    escreve_ini("");
    le_arquivo_ini();
    EXPECT_EQ(le_ini(), ("access\r\n" + pasta() + "quantra.mdb\r\n").toUtf8());
}

TEST_F(Inicio, OracleSemLinhaDeLocalMantemOLocalPadrao) {
    escreve_ini("oracle\r\n");
    le_arquivo_ini();
    EXPECT_EQ(sessao().base, "oracle");
    EXPECT_EQ(sessao().ender_nome_db, pasta() + "quantra.mdb");
}

TEST_F(Inicio, UltimoParLidoVale) {
    escreve_ini("access\r\n/um/a.mdb\r\noracle\r\naccess\r\n/dois/b.mdb\r\n");
    le_arquivo_ini();
    EXPECT_EQ(sessao().base, "access");
    EXPECT_EQ(sessao().ender_nome_db, "/dois/b.mdb");
}

TEST_F(Inicio, BaseAusenteMostraMensagemEEncerra) {
    escreve_ini(("access\r\n" + pasta() + "sumiu.mdb\r\n").toUtf8());
    EXPECT_EQ(inicia_sistema(), ResultadoInicio::Encerrar);
    ASSERT_EQ(dialogo_->chamadas.size(), 1);
    EXPECT_TRUE(dialogo_->chamadas[0].texto.startsWith(
        QString::fromUtf8("O banco de dados da aplicação não foi encontrado ou não está ativo ! \r"
                          "Entre em contato com o suporte do torvik .\r")));
    EXPECT_EQ(dialogo_->chamadas[0].icone, Icone::Erro);
    EXPECT_NE(sessao().conectado, "sim");
}

TEST_F(Inicio, BaseDeZeroBytesOuIniBinarioEncerramComMensagemClara) {
    const struct {
        QByteArray ini;
        bool base_vazia;
        const char* mensagem;
    } casos[] = {
        {"", true, "está vazia (0 bytes) ou danificada"},
        {QByteArray("\x00\x01\xff\xfe\x1b[2Jlixo", 12), false, "não é um arquivo de texto"},
    };
    for (const auto& c : casos) {
        QFile::remove(pasta() + "quantra.mdb");
        QFile b(pasta() + "quantra.mdb");
        ASSERT_TRUE(b.open(QIODevice::WriteOnly));
        b.close();
        sessao().arquivo_ini = pasta() + "quantra.ini";
        escreve_ini(c.ini);
        dialogo_->limpa();
        libera_instancia();
        EXPECT_EQ(inicia_sistema(), ResultadoInicio::Encerrar);
        ASSERT_EQ(dialogo_->chamadas.size(), 1);
        EXPECT_TRUE(dialogo_->chamadas[0].texto.contains(QString::fromUtf8(c.mensagem)))
            << dialogo_->chamadas[0].texto.toStdString();
        EXPECT_FALSE(dialogo_->chamadas[0].texto.contains(QChar(0x1b)));
        EXPECT_EQ(dialogo_->chamadas[0].icone, Icone::Erro);
        EXPECT_NE(sessao().conectado, "sim");
        EXPECT_EQ(QFileInfo(pasta() + "quantra.mdb").size(), 0); // intocado
    }
}

// Os comandos de linha que abrem a base recusam o quantra.ini binário e a base de 0 bytes com a
// mensagem do início, saem com 1 e deixam os arquivos como estavam.
TEST_F(Inicio, ComandosDeLinhaRecusamIniBinarioEBaseVazia) {
    registra_comandos_boleto();
    registra_comandos_relatorio();
    QFile ret(pasta() + "retorno.ret");
    ASSERT_TRUE(ret.open(QIODevice::WriteOnly));
    ret.write("02RETORNO\r\n");
    ret.close();
    const struct {
        const char* opcao;
        QStringList argumentos;
    } comandos[] = {
        {"--gerar", {"01/2026"}},
        {"--baixa", {pasta() + "retorno.ret"}},
        {"--remessa", {"01/01/2026", "31/01/2026", pasta() + "remessa.rem"}},
        {"--arquivo-notas", {"01/2026"}},
        {"--boleto", {"1", "--pdf", pasta() + "b.pdf"}},
        {"--solicitacoes", {"01/01/2026", "31/01/2026", "--pdf", pasta() + "s.pdf"}},
        {"--relatorio", {"extrato", "--de", "01/01/2026", "--ate", "31/01/2026", "--pdf", pasta() + "r.pdf"}},
    };
    const struct {
        QByteArray ini;
        const char* mensagem;
    } casos[] = {
        {"", "está vazia (0 bytes) ou danificada"},
        {QByteArray("\x00\x01\xff\xfe\x1b[2Jlixo", 12), "não é um arquivo de texto"},
    };
    QList<ComandoLinha> todos = comandos_do_sistema() + comandos_registrados();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mensagem);
        QFile::remove(pasta() + "quantra.mdb");
        QFile b(pasta() + "quantra.mdb");
        ASSERT_TRUE(b.open(QIODevice::WriteOnly));
        b.close();
        sessao().arquivo_ini = pasta() + "quantra.ini";
        escreve_ini(c.ini);
        // A mensagem dita é a do início.
        QString texto;
        QTextStream erro(&texto);
        EXPECT_FALSE(abre_base_linha(erro));
        EXPECT_TRUE(texto.contains(QString::fromUtf8(c.mensagem))) << texto.toStdString();
        EXPECT_FALSE(texto.contains(QChar(0x1b)));
        // o vazio é refeito com as linhas padrão; o binário fica como estava
        const QByteArray ini = c.ini.isEmpty() ? le_ini() : c.ini;
        for (const auto& k : comandos) {
            SCOPED_TRACE(k.opcao);
            const auto it = std::find_if(todos.cbegin(), todos.cend(),
                                         [&k](const ComandoLinha& x) { return x.opcao == k.opcao; });
            ASSERT_NE(it, todos.cend());
            EXPECT_EQ(it->executa(k.argumentos), 1);
            EXPECT_NE(sessao().conectado, "sim");
            EXPECT_EQ(QFileInfo(pasta() + "quantra.mdb").size(), 0); // intocada
            EXPECT_EQ(le_ini(), ini);
            EXPECT_FALSE(QFile::exists(pasta() + "remessa.rem"));
        }
    }
    instala_encerramento({});
    instala_dialogo(dialogo_);
}

TEST_F(Inicio, AnoDeDoisDigitosEncerraAntesDeTocarEmArquivos) {
    g_formato_data = "dd/MM/yy";
    EXPECT_EQ(inicia_sistema(), ResultadoInicio::Encerrar);
    ASSERT_EQ(dialogo_->chamadas.size(), 1);
    EXPECT_TRUE(dialogo_->chamadas[0].texto.startsWith("O formato de uma data deve conter 4 digitos no ano"));
    EXPECT_FALSE(QFile::exists(sessao().arquivo_ini));
}

TEST_F(Inicio, SegundaInstanciaERecusada) {
    cria_base();
    ASSERT_EQ(inicia_sistema(), ResultadoInicio::JanelaAcesso);
    // Outra cópia do mesmo programa segura a trava.
    fecha_conexao();
    libera_instancia();
    const QString chave = QCryptographicHash::hash(QDir(sessao().pasta_programa).absolutePath().toUtf8(),
                                                   QCryptographicHash::Sha1)
                              .toHex()
                              .left(16);
    QLockFile trava(QDir::tempPath() + "/quantara-" + chave + ".lock");
    ASSERT_TRUE(trava.tryLock(0));
    dialogo_->limpa();
    EXPECT_EQ(inicia_sistema(), ResultadoInicio::Encerrar);
    ASSERT_EQ(dialogo_->chamadas.size(), 1);
    EXPECT_EQ(dialogo_->chamadas[0].texto, QString::fromUtf8("O Sistema já está sendo excutado "));
    EXPECT_EQ(dialogo_->chamadas[0].titulo, "Quantara");
    EXPECT_EQ(dialogo_->chamadas[0].icone, Icone::Exclamacao);
}

TEST_F(Inicio, BaseNovaSemConfiguracoesUsaOsPadroes) {
    cria_base();
    EXPECT_EQ(inicia_sistema(), ResultadoInicio::JanelaAcesso);
    EXPECT_EQ(sessao().conectado, "sim");
    EXPECT_EQ(g_cor_fundo, "12648447");
    EXPECT_EQ(g_imp_qualidade, QString::fromUtf8("Média"));
    EXPECT_EQ(g_margem_sup, "50");
    EXPECT_EQ(g_margem_esq, "50");
    EXPECT_FALSE(g_sair_botao);
    EXPECT_EQ(g_suporte, QString::fromUtf8(SUPORTE_PADRAO));
    EXPECT_TRUE(dialogo_->chamadas.isEmpty());
}

TEST_F(Inicio, ConfiguracoesDoPrimeiroUsuario) {
    cria_base();
    abre_conexao();
    configuracao(4, "1");
    configuracao(5, "0");
    configuracao(6, "FF0000");
    configuracao(8, "HP LaserJet");
    configuracao(9, "Alta|1||70");
    configuracao(13, "Suporte da casa");
    QDir().mkpath(pasta() + "manual");
    QFile(pasta() + "manual/QXFMenu.htm").open(QIODevice::WriteOnly);
    configuracao(14, pasta() + "manual/");
    configuracao(21, "Baixa|0|40|");
    configuracao(6, "00FF00", "outro"); // de outro usuário: ignorada
    EXPECT_EQ(inicia_sistema(), ResultadoInicio::JanelaAcesso);
    EXPECT_TRUE(g_sair_botao);
    EXPECT_EQ(g_cor_fundo, "&HFF0000");
    EXPECT_EQ(g_impressora, "HP LaserJet");
    EXPECT_EQ(g_imp_qualidade, "Alta");
    EXPECT_EQ(g_imp_windows, "1");
    EXPECT_EQ(g_margem_sup, "50");
    EXPECT_EQ(g_margem_esq, "70");
    EXPECT_EQ(g_suporte, "Suporte da casa");
    EXPECT_EQ(sessao().pasta_ajuda, pasta() + "manual/");
    EXPECT_EQ(g_imp_qualidade_nf, "Baixa");
    EXPECT_EQ(g_margem_sup_nf, "40");
    EXPECT_EQ(g_margem_esq_nf, "50");
}

// A pasta do manual guardada sem as páginas (a própria pasta do programa) não vale: fica a
// pasta instalada com o programa.
TEST_F(Inicio, PastaDoManualSemAsPaginasVoltaAInstalada) {
    cria_base();
    abre_conexao();
    QDir().mkpath(pasta() + "help");
    QFile(pasta() + "help/QXFMenu.htm").open(QIODevice::WriteOnly);
    configuracao(14, pasta());
    EXPECT_EQ(inicia_sistema(), ResultadoInicio::JanelaAcesso);
    EXPECT_EQ(sessao().pasta_ajuda, pasta() + "help/");
}

TEST_F(Inicio, CorPadraoMarcadaVenceACorGravada) {
    cria_base();
    abre_conexao();
    configuracao(5, "1");
    configuracao(6, "FF0000");
    EXPECT_EQ(inicia_sistema(), ResultadoInicio::JanelaAcesso);
    EXPECT_EQ(g_cor_fundo, "12648447");
}

TEST_F(Inicio, FalhaDeConexaoAbreEmModoDeManutencao) {
    // Um arquivo que não é base SQLite: a abertura falha, "Sim" segue para a manutenção.
    QFile f(pasta() + "quantra.mdb");
    f.open(QIODevice::WriteOnly);
    f.write(QByteArray(4096, 'x'));
    f.close();
    dialogo_->respostas = {Resposta::Sim};
    const ResultadoInicio r = inicia_sistema();
    // A abertura confere o arquivo: um arquivo que não é base não fica conectado.
    EXPECT_NE(sessao().conectado, "sim");
    EXPECT_EQ(r, ResultadoInicio::JanelaSimples);
    EXPECT_EQ(g_opcao_menu, "compactar-abrir");
}
// A partida mostra só a janela de acesso; a janela principal, com o menu do usuário, a barra de
// menus e a de status, só é montada com o login aceito, e a de acesso sai de cena.
TEST_F(Inicio, PartidaMostraAJanelaDeAcessoEAPrincipalSoDepoisDoLogin) {
    cria_base();
    QPointer<QWidget> acesso = Main();
    ASSERT_TRUE(acesso);
    ASSERT_NE(qobject_cast<JanelaAcesso*>(acesso.data()), nullptr);
    EXPECT_TRUE(acesso->isVisible());
    EXPECT_EQ(acesso->windowTitle(), QString::fromUtf8("QUANTARA - Gestão Financeira - www.quantara.com.br"));
    EXPECT_LE(acesso->width(), 500);
    EXPECT_EQ(principal(), nullptr);

    entra(*acesso, "kelvadm", "errada");
    EXPECT_EQ(dialogo_->textos(), QStringList{QString::fromUtf8("Código ou senha inválido")});
    EXPECT_EQ(principal(), nullptr);
    EXPECT_TRUE(acesso->isVisible());

    dialogo_->limpa();
    entra(*acesso, "kelvadm", "vrqmtzl");
    std::unique_ptr<QXMDI1> janela(principal());
    ASSERT_NE(janela, nullptr);
    EXPECT_TRUE(janela->isVisible());
    EXPECT_FALSE(acesso->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(acesso.isNull());
    EXPECT_EQ(sessao().usuario, "kelvadm");
    EXPECT_EQ(sessao().empresa, "1");
    EXPECT_TRUE(dialogo_->status[2].startsWith("Empresa: 1 - ")) << dialogo_->status[2].toStdString();
    ASSERT_NE(janela->menu(), nullptr);
    EXPECT_TRUE(janela->menu()->logado());
    EXPECT_FALSE(janela->menuBar()->actions().isEmpty());
    // O quadro de acesso da tela menu não aparece: o login já foi feito.
    EXPECT_TRUE(acha<QWidget>(*janela->menu(), "frm_fundo_acesso")->isHidden());
    EXPECT_EQ(encerramentos_, 0);
}

// Antes do login, o "sair" e o fechar da janela de acesso encerram sem montar a janela principal.
TEST_F(Inicio, SairOuFecharAJanelaDeAcessoEncerraSemAPrincipal) {
    cria_base();
    for (const bool pelo_botao : {true, false}) {
        SCOPED_TRACE(pelo_botao ? "sair" : "fechar");
        g_encerrando.clear();
        encerramentos_ = 0;
        QPointer<QWidget> acesso = Main();
        ASSERT_TRUE(acesso);
        ASSERT_EQ(sessao().conectado, "sim");
        if (pelo_botao) {
            clica(*acesso, "cmdcancela");
            EXPECT_EQ(encerramentos_, 1);
            delete acesso.data();
        } else {
            EXPECT_TRUE(acesso->close());
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_TRUE(acesso.isNull());
        }
        EXPECT_EQ(g_encerrando, "sim");
        EXPECT_NE(sessao().conectado, "sim");
        EXPECT_EQ(principal(), nullptr);
    }
}
} // namespace
