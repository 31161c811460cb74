// O primeiro dia de uma empresa numa base nova, sem impressora, na janela principal de 1366x768:
// empresa, dados do banco, clientes (um com CNPJ alfanumérico), conta, grupo, geração do mês
// seguinte, boleto na tela e em PDF (lido de volta pelo pdftotext e pelo zbarimg), boletos por
// e-mail a um servidor SMTP local, remessa e retorno montado com os números da remessa. Cada
// passo digita nas telas registradas, como o menu as abre, e grava a foto da janela
// (scripts/captura_primeiro_dia.sh leva as fotos para docs/primeiro-dia e para o manual).
#include "access/telas/QXFrmMenu.h"
#include "access/telas/QXMDI1.h"
#include "app/registro_telas.h"
#include "base/globais.h"
#include "base/lancador.h"
#include "collection/telas/QXFEtiqueta.h"
#include "collection/gera_retorno.h"
#include "reports/telas/QXRPrintClip.h"
#include "suporte/ambiente_teste.h"
#include "suporte/consulta_teste.h"
#include "suporte/kit_teste.h"
#include "tools/sorvedouro_smtp.h"
#include "ui/consulta_hook.h"
#include "ui/impressora.h"
#include "ui/tabulex.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>
#include <iostream>
#include <memory>

namespace {
QString roda(const QString& programa, const QStringList& argumentos) {
    QProcess p;
    p.start(programa, argumentos);
    if (!p.waitForFinished(60000)) return QStringLiteral("(sem resposta)");
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Código de barras (44) a partir da linha digitável (47), pela regra da ficha de compensação.
QString barras_da_linha(const QString& linha) {
    QString l = linha;
    l.remove(QRegularExpression(QStringLiteral("[^0-9]")));
    if (l.size() != 47) return {};
    return l.mid(0, 4) + l.mid(32, 1) + l.mid(33, 14) + l.mid(4, 5) + l.mid(10, 10) + l.mid(21, 10);
}

// A aba que contém o controle fica à frente, como o usuário a escolheria.
void mostra(QWidget* campo) {
    for (QWidget* w = campo; w; w = w->parentWidget())
        if (auto* abas =
                qobject_cast<QTabWidget*>(w->parentWidget() ? w->parentWidget()->parentWidget() : nullptr))
            if (abas->indexOf(w) >= 0) abas->setCurrentWidget(w);
}

class PrimeiroDia : public BaseCompletaTeste {
  protected:
    void SetUp() override {
        BaseCompletaTeste::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        registra_telas_do_sistema();
        instala_consulta_modal([](const QString&) { return QString(); });
        instala_impressoras_teste({}, {}); // nenhuma impressora instalada
        lancador_ = std::make_shared<LancadorGravado>();
        instala_lancador(lancador_);
        relogio_->define(QDateTime(QDate(2026, 12, 14), QTime(9, 30)));
        sessao().usuario = "kelvadm";
        sessao().empresa = "1";
        g_sair_botao = true; // a tela fica aberta depois de salvar, para a foto
        destino_ = QCoreApplication::applicationDirPath() + "/primeiro-dia/";
        QDir().mkpath(destino_);
        janela_ = std::make_unique<QXMDI1>();
        janela_->menuBar()->addMenu("&Cadastro");
        janela_->resize(1366, 768);
        janela_->show();
        QApplication::processEvents();
    }
    void TearDown() override {
        janela_.reset();
        instala_lancador(nullptr);
        remove_impressoras_teste();
        instala_consulta_modal({});
        BaseCompletaTeste::TearDown();
    }
    // Abre a tela pelo menu, na área da janela principal.
    QWidget& abre(const QString& nome) {
        g_opcao_menu = nome;
        QWidget* t = janela_->menu()->abre_tela(nome, QString(), nome);
        if (!t) throw std::runtime_error("tela não abriu: " + nome.toStdString());
        QApplication::processEvents();
        return *t;
    }
    // Foto da janela inteira (1366x768) e fim do passo: a tela fecha pelo Esc sem pergunta.
    void foto_e_fecha(QWidget& tela, const QString& arquivo = QString()) {
        QApplication::processEvents();
        if (!arquivo.isEmpty())
            EXPECT_TRUE(janela_->grab().save(destino_ + arquivo)) << arquivo.toStdString();
        const QString antes = textos().join('|');
        dialogo_->limpa();
        QWidget* foco = tela.window()->focusWidget();
        QTest::keyClick(foco ? foco : &tela, Qt::Key_Escape);
        QApplication::processEvents();
        EXPECT_FALSE(dialogo_->textos().join('|').contains("Salvar as alterações?"))
            << arquivo.toStdString() << " " << antes.toStdString();
    }
    QLineEdit* caixa(QWidget& t, const char* nome) {
        auto* c = acha<QLineEdit>(t, nome);
        mostra(c);
        return c;
    }
    void escreve(QWidget& t, const char* nome, const QString& texto) { digita(caixa(t, nome), texto); }
    void escolhe(QWidget& t, const char* nome, const QString& texto) {
        auto* c = acha<QComboBox>(t, nome);
        mostra(c);
        if (c->isEditable()) {
            digita(c, texto);
        } else {
            c->setFocus();
            c->setCurrentIndex(c->findText(texto));
            Q_EMIT c->activated(c->currentIndex());
        }
        EXPECT_EQ(c->currentText(), texto) << nome;
    }
    QStringList textos() const { return dialogo_->textos(); }

    std::unique_ptr<QXMDI1> janela_;
    std::shared_ptr<LancadorGravado> lancador_;
    QString destino_;
};

TEST_P(PrimeiroDia, DaEmpresaAoRetornoPelasTelas) {
    // 1. Empresa.
    {
        QWidget& t = abre("FINContaCadEmpresa");
        escreve(t, "txt_tb01_codigo", "1");
        clica(t, "cmd_carregar");
        escreve(t, "txt_tb01_nome", "CLARA SERVICOS DE INFORMATICA LTDA");
        escreve(t, "txt_tb01_fantasia", "CLARA SERVICOS");
        escreve(t, "txt_tb01_cnpj", "11222333000181");
        escreve(t, "txt_tb01_endereco", "RUA DAS FLORES, 100");
        escreve(t, "txt_tb01_cep", "01310100");
        escreve(t, "txt_tb01_bairro", "CENTRO");
        escreve(t, "txt_tb01_municipio", "SAO PAULO");
        escreve(t, "txt_tb01_estado", "SP");
        dialogo_->limpa();
        clica(t, "cmd_salvar");
        EXPECT_EQ(texto_sql("select tb01_cnpj from tb01_empresa where tb01_codigo = 1"), "11222333000181");
        foto_e_fecha(t, "01-empresa.png");
    }
    // 2. Dados do banco (Itaú, carteira 175) e PIX.
    {
        QWidget& t = abre("QXFConfiguracoes");
        auto* itau = acha<QRadioButton>(t, "opt_banco_1");
        mostra(itau);
        itau->setFocus();
        QTest::keyClick(itau, Qt::Key_Space);
        escreve(t, "txt_carteira_itau", "175");
        escreve(t, "txt_conta_itau", "0742123458");
        escreve(t, "txt_pix_chave", "11222333000181");
        // As páginas do manual deste teste estão no repositório, não ao lado do programa.
        escreve(t, "txt_manual", QStringLiteral(QUANTARA_AJUDA "/"));
        dialogo_->limpa();
        clica(t, "cmd_salvar");
        EXPECT_FALSE(dialogo_->chamadas.size() && dialogo_->chamadas.last().icone == Icone::Erro)
            << textos().join('|').toStdString();
        foto_e_fecha(t, "02-banco.png");
    }
    // 3. Clientes: um com CNPJ alfanumérico, outro com CNPJ de números.
    struct Cliente {
        const char* nome;
        const char* cnpj;
        const char* email;
    };
    const Cliente clientes[] = {{"PADARIA PAO DOURADO", "12ABC34501DE35", "financeiro@paodourado.com.br"},
                                {"OFICINA BOA VIAGEM", "11444777000161", "contas@boaviagem.com.br"}};
    for (const Cliente& c : clientes) {
        QWidget& t = abre("FINCliente");
        clica(t, "cmd_carregar"); // código vazio: o próximo livre
        escreve(t, "txt_tb_cliente_nome", c.nome);
        escreve(t, "txt_tb_cliente_email", c.email);
        escreve(t, "txt_tb_cliente_endereco", "AV. PAULISTA");
        escreve(t, "txt_tb_cliente_numero", "900");
        escreve(t, "txt_tb_cliente_bairro", "BELA VISTA");
        escolhe(t, "cbo_tb_cliente_estado", "SP");
        escolhe(t, "cbo_tb_cliente_municipio", QString::fromUtf8("SÃO PAULO"));
        escreve(t, "txt_tb_cliente_cep", "01310100");
        escreve(t, "txt_tb_cliente_cnpj", c.cnpj);
        dialogo_->limpa();
        clica(t, "cmd_salvar");
        EXPECT_EQ(conta_sql("select count(*) from tb_cliente where tb_cliente_nome = ?", {c.nome}), 1)
            << c.nome << ": " << textos().join('|').toStdString();
        foto_e_fecha(t, &c == &clientes[0] ? "03-clientes.png" : "");
    }
    EXPECT_EQ(texto_sql("select tb_cliente_cnpj from tb_cliente where tb_cliente_codigo = 1"),
              "12.ABC.345/01DE-35");
    // 4. Contas: mensalidade de cada cliente, por boleto, no grupo MENSALIDADES.
    const struct {
        const char* codigo;
        const char* nome;
        const char* cliente;
        const char* valor;
    } contas[] = {{"10", "PAO DOURADO", "1", "35000"}, {"11", "BOA VIAGEM", "2", "48050"}};
    for (const auto& c : contas) {
        QWidget& t = abre("FINContaCorrente");
        escreve(t, "txt_tb03_codigo", c.codigo);
        clica(t, "cmd_carregar");
        escreve(t, "txt_tb03_nome", c.nome);
        escreve(t, "txt_tb03_data_vencimento", "15/01/2027");
        escolhe(t, "cbo_tb03_vencimento", "Mensal");
        escreve(t, "txt_tb03_cliente", c.cliente);
        escreve(t, "txt_tb03_valor_fixo", c.valor);
        escolhe(t, "cbo_tb03_tipo_pagamento", "1-Boleto com mensagem");
        escolhe(t, "cbo_tb03_gera_automatico", "sim");
        // Um contrato que não seja o de suporte nem o de venda (pedem o mnemônico "sup-"/"ven-").
        auto* contratos = acha<QComboBox>(t, "cbo_tb03_tipo_contrato");
        QString contrato;
        for (int i = 0; i < contratos->count() && contrato.isEmpty(); ++i)
            if (!contratos->itemText(i).isEmpty() && !contratos->itemText(i).startsWith("1-") &&
                !contratos->itemText(i).startsWith("2-"))
                contrato = contratos->itemText(i);
        escolhe(t, "cbo_tb03_tipo_contrato", contrato);
        escolhe(t, "cbo_tb04_nome", "MENSALIDADES");
        dialogo_->limpa();
        clica(t, "cmd_salvar");
        EXPECT_EQ(
            conta_sql("select count(*) from tb03_conta where tb03_codigo = ?", {QString(c.codigo).toInt()}),
            1)
            << textos().join('|').toStdString();
        foto_e_fecha(t, QString(c.codigo) == "10" ? "05-conta.png" : "");
    }
    // 5. Grupo de contas: as duas marcadas no grupo que a conta criou.
    {
        QWidget& t = abre("FINGrupoConta");
        escolhe(t, "cbo_tb04_nome", "MENSALIDADES");
        clica(t, "cmd_carregar");
        auto* g = acha<tabulex>(t, "tabulex1");
        EXPECT_EQ(g->texto(1, 0), "1");
        EXPECT_EQ(g->texto(2, 0), "1");
        foto_e_fecha(t, "04-grupo.png");
    }
    EXPECT_EQ(conta_sql("select count(*) from tb04_gconta where tb04_nome = 'MENSALIDADES'"), 2);
    // 6. Geração do mês seguinte (janeiro de 2027).
    {
        QWidget& t = abre("FINContaGerar");
        auto* mes = acha<QComboBox>(t, "cbo_mes");
        EXPECT_EQ(mes->currentText(), "12-dezembro");
        mes->setFocus();
        QTest::keyClick(mes, Qt::Key_Down); // o mês seguinte, no ano seguinte
        EXPECT_EQ(mes->currentText(), "1-janeiro");
        escolhe(t, "cbo_tb04_nome", "MENSALIDADES");
        dialogo_->limpa();
        clica(t, "cmd_salvar");
        EXPECT_TRUE(textos().contains("Foram gerados 2 lançamentos automáticos!!"))
            << textos().join('|').toStdString();
        foto_e_fecha(t, "06-gerar.png");
    }
    EXPECT_EQ(conta_sql("select count(*) from tb06_lancamento where tb06_data_vencimento = ?",
                        {QDate(2027, 1, 15)}),
              2);
    // 7. Boleto na tela ("Vídeo") e salvo em PDF pela visualização.
    const QString pdf = pasta() + "boleto-pao-dourado.pdf";
    {
        QWidget& t = abre("QXFEtiqueta");
        escreve(t, "txt_tb03_codigo", "10");
        clica(t, "cmd_carregar");
        clica(t, "cmd_imprimedig");
        QXRPrintClip* v = static_cast<QXFEtiqueta&>(t).visualizacao();
        ASSERT_NE(v, nullptr) << textos().join('|').toStdString();
        EXPECT_TRUE(janela_->grab().save(destino_ + "07-boleto.png"));
        dialogo_->entradas = {pdf};
        clica(*v, "cmd_pdf");
        delete v;
        foto_e_fecha(t);
    }
    const QString texto_pdf = roda("pdftotext", {"-layout", pdf, "-"});
    const QString linha = texto_sql("select tb08_lin_digitavel from tb08_boleto where tb03_codigo = 10");
    ASSERT_FALSE(linha.isEmpty());
    EXPECT_TRUE(texto_pdf.contains(linha)) << texto_pdf.toStdString();
    EXPECT_TRUE(texto_pdf.contains("350,00"));
    EXPECT_TRUE(texto_pdf.contains("12.ABC.345/01DE-35")) << texto_pdf.toStdString();
    // As barras, lidas da página do PDF por um leitor independente, batem com a linha digitável.
    roda("pdftoppm", {"-r", "300", "-png", "-f", "1", "-l", "1", pdf, pasta() + "pagina"});
    const QStringList paginas = QDir(pasta()).entryList({"pagina*.png"});
    ASSERT_EQ(paginas.size(), 1);
    const QString barras = roda("zbarimg", {"--quiet", "--raw", "-Si25.enable", pasta() + paginas.first()});
    EXPECT_TRUE(barras.split('\n').contains(barras_da_linha(linha))) << barras.toStdString();
    // 8. Boletos do mês por e-mail, sem impressora, a um servidor SMTP local.
    // Sem o servidor de teste (python3-aiosmtpd) os boletos saem só no PDF da pasta do programa.
    SorvedouroSmtp smtp;
    QString motivo;
    const bool com_smtp = smtp.inicia(&motivo);
    if (com_smtp) {
        QWidget& t = abre("QXFEmail");
        escreve(t, "TXT_email", "cobranca@clara.com.br");
        escreve(t, "txt_smtp", "127.0.0.1");
        auto* porta = acha<QSpinBox>(t, "txt_porta");
        mostra(porta);
        digita(porta, QString::number(smtp.porta()));
        clica(t, "cmd_salvar");
        EXPECT_EQ(acha<QSpinBox>(t, "txt_porta")->value(), smtp.porta());
        foto_e_fecha(t);
    } else {
        std::cout << "[ sem servidor SMTP de teste: boletos sem e-mail ] " << motivo.toStdString() << "\n";
    }
    {
        QWidget& t = abre("FINSolicitacao");
        auto* boleto = acha<QRadioButton>(t, "opt_emissao_0");
        boleto->setFocus();
        QTest::keyClick(boleto, Qt::Key_Space);
        clica(t, "cmd_carregar");
        auto* g = acha<tabulex>(t, "tabulex1");
        EXPECT_FALSE(g->texto(1, 0).isEmpty());
        EXPECT_FALSE(g->texto(2, 0).isEmpty());
        for (int r : {1, 2}) {
            g->setFocus();
            g->setCurrentCell(r, 8);
            QTest::keyClick(g, Qt::Key_Space);
        }
        if (com_smtp) {
            auto* email = acha<QCheckBox>(t, "chk_email");
            email->setFocus();
            QTest::keyClick(email, Qt::Key_Space);
        }
        dialogo_->limpa();
        clica(t, "cmd_salvar");
        const QString resumo = textos().join('|');
        EXPECT_TRUE(resumo.contains("2 boleto(s) foram salvos em")) << resumo.toStdString();
        if (com_smtp) {
            EXPECT_TRUE(resumo.contains("E-mail: 2 boleto(s) enviado(s) em 2 mensagem(ns)."))
                << resumo.toStdString();
            const auto msgs = smtp.mensagens();
            EXPECT_EQ(msgs.size(), 2);
            QStringList para;
            for (const auto& m : msgs) {
                para << m["para"].toArray().first().toString();
                EXPECT_EQ(m["anexos"].toArray().size(), 1);
            }
            para.sort();
            EXPECT_EQ(para, (QStringList{"contas@boaviagem.com.br", "financeiro@paodourado.com.br"}));
        }
        foto_e_fecha(t, "07-email.png");
    }
    // 9. Remessa dos boletos impressos.
    const QString remessa = pasta() + "REMESSA.TXT";
    {
        QWidget& t = abre("FINRemessa");
        escreve(t, "txt_de", "14/12/2026");
        escreve(t, "txt_ate", "14/12/2026");
        clica(t, "cmd_carregar");
        dialogo_->limpa();
        dialogo_->entradas = {remessa};
        clica(t, "cmd_gravar");
        EXPECT_TRUE(dialogo_->ultimo_texto().contains("Remessa 1 do banco 341 gravada"))
            << textos().join('|').toStdString();
        foto_e_fecha(t, "08-remessa.png");
    }
    // 10. Retorno: o banco devolve os títulos da remessa, pagos na data do vencimento.
    QFile rem(remessa);
    ASSERT_TRUE(rem.open(QIODevice::ReadOnly));
    QVector<gera_retorno::Registro> pagos;
    for (const QByteArray& l : rem.readAll().split('\n')) {
        if (!l.startsWith('1')) continue;
        gera_retorno::Registro r;
        // Carteira (84-86) e número (63-70) da remessa; o dígito, do boleto impresso com eles.
        const QString carteira = QString::fromLatin1(l.mid(83, 3)),
                      numero = QString::fromLatin1(l.mid(62, 8));
        r.nosso = texto_sql(
            "select tb08_nosso_numero_boleto from tb08_boleto where tb08_nosso_numero_boleto like ?",
            {carteira + "-" + numero + "-_"});
        r.vencimento =
            QDate::fromString("20" + QString::fromLatin1(l.mid(124, 2)) + QString::fromLatin1(l.mid(122, 2)) +
                                  QString::fromLatin1(l.mid(120, 2)),
                              "yyyyMMdd");
        r.pagamento = r.vencimento;
        r.valor = l.mid(126, 13).toLongLong();
        pagos << r;
    }
    ASSERT_FALSE(pagos.isEmpty());
    const QString retorno = pasta() + "CN100127.RET";
    {
        QFile f(retorno);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(gera_retorno::arquivo("341", pagos));
    }
    {
        QWidget& t = abre("FINBaixa");
        escreve(t, "txt_endereco", retorno);
        clica(t, "cmd_consulta");
        auto* g = acha<tabulex>(t, "tabulex1");
        EXPECT_EQ(g->texto(2, 0), pagos.first().nosso);
        EXPECT_TRUE(janela_->grab().save(destino_ + "09-retorno.png"));
        dialogo_->limpa();
        clica(t, "cmd_salvar");
        EXPECT_TRUE(dialogo_->ultimo_texto().startsWith("Foram processados"))
            << textos().join('|').toStdString();
    }
    // Os dois lançamentos do mês estão pagos.
    EXPECT_EQ(conta_sql("select count(*) from tb06_lancamento where tb06_data_vencimento = ? and "
                        "coalesce(tb06_pago_cliente, '') <> ''",
                        {QDate(2027, 1, 15)}),
              2);
    // 11 e 12. Notas e relatórios: as telas onde o mês continua.
    foto_e_fecha(abre("FINNotatpa"), "10-notas.png");
    g_opcao_menu = "Extrato";
    QWidget* rel = janela_->menu()->abre_tela("FINContaRel", "Extrato", "Extrato");
    ASSERT_NE(rel, nullptr);
    foto_e_fecha(*rel, "11-relatorios.png");
}

INSTANCIA_DIALETOS(PrimeiroDia);
} // namespace
