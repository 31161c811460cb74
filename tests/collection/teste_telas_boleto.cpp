// Telas: Boleto / Multa (recusas, estados do registro, mensagens e multa) e Solicitação de
// Emissão (carregar, emitir sem imprimir, pedidos de NF sem o emissor de notas).
#include "base/globais.h"
#include "collection/telas/FINSolicitacao.h"
#include "collection/telas/QXFEtiqueta.h"
#include "collection/base_boleto.h"
#include "suporte/kit_teste.h"
#include "collection/telas/boleto_desenho.h"
#include "db/parametros.h"
#include "db/executa_sql.h"
#include "db/parametros.h"
#include "ui/tabulex.h"
#include "ui/impressora.h"
#include "reports/telas/QXRPrintClip.h"
#include "base/lancador.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <memory>
#include <QProcess>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>

namespace {
// Texto de um PDF pelo pdftotext (poppler-utils).
QString texto_pdf(const QString& arquivo) {
    QProcess p;
    p.start("pdftotext", {"-layout", arquivo, "-"});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

class TelasBoleto : public BaseBoletoTeste {
  protected:
    static QLineEdit* caixa(QWidget& t, const char* nome) { return acha<QLineEdit>(t, nome); }
    static void clica(QWidget& t, const char* nome) { acha<QPushButton>(t, nome)->click(); }
    void margem() { um_parm_set(0, 9, "_parm", "_configuracoes" + sessao().usuario, "1|0|0|750"); }
    QString ate(const char* coluna, const QString& data, int seq) {
        RecordSet rs = consulta_sql(QString("select ") + coluna +
                                        " from tb06_lancamento where tb06_data_vencimento = ? and "
                                        "tb06_sequencia = ?",
                                    {d(data), seq});
        return rs.data(0);
    }
};

TEST_P(TelasBoleto, EmissaoRecusasVideoEImpressora) {
    QXFEtiqueta t;
    EXPECT_EQ(t.windowTitle(), "Emissão de Boleto  -  Mensagem do Boleto  /  Calcular  Multa");
    EXPECT_EQ(caixa(t, "txt_vencimento")->text(), "20/03/2006");
    clica(t, "cmd_imprimedig");
    EXPECT_EQ(dialogo_->ultimo_texto(), "Atenção!! Código do cliente esta em branco!");
    caixa(t, "txt_tb03_codigo")->setText("99");
    clica(t, "cmd_carregar");
    EXPECT_EQ(dialogo_->ultimo_texto(), "Numero da Conta do cliente não encontrada");
    caixa(t, "txt_tb03_codigo")->setText("10");
    clica(t, "cmd_carregar");
    EXPECT_EQ(caixa(t, "txt_tb03_cliente")->text(), "77");
    EXPECT_EQ(caixa(t, "txt_tb_cliente_endereco")->text(), "Rua d'Ajuda  10  sala 2");
    EXPECT_EQ(caixa(t, "txt_valor")->text(), "150,00");
    EXPECT_EQ(caixa(t, "txt_vencimento")->text(), "10/03/2006");
    // Seletor de banco desconhecido: recusa, sem conta inventada.
    banco("5");
    dialogo_->limpa();
    clica(t, "cmd_imprimedig");
    EXPECT_EQ(dialogo_->textos(), QStringList{"Atenção!! Não encontrado o número da conta bancária!"});
    banco("1");
    // Vídeo: o boleto na visualização dos relatórios (página A4, ampliação) e nada gravado.
    clica(t, "cmd_imprimedig");
    QXRPrintClip* v = t.visualizacao();
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(v->pintada());
    EXPECT_EQ(v->paginas_guardadas(), 1);
    EXPECT_TRUE(v->isVisible());
    const double antes = v->zoom();
    clica(*v, "cmd_maior");
    EXPECT_GT(v->zoom(), antes);
    EXPECT_TRUE(boletos().isEmpty());
    delete v;
    // Impressora: sem o aviso de número repetido; impressão, registro e a barra de status.
    QXFEtiqueta p;
    caixa(p, "txt_tb03_codigo")->setText("10");
    clica(p, "cmd_carregar");
    acha<QRadioButton>(p, "opt_imp_1")->setChecked(true);
    dialogo_->limpa();
    clica(p, "cmd_imprimedig");
    EXPECT_TRUE(dialogo_->textos().isEmpty()) << dialogo_->textos().join("\n").toStdString();
    ASSERT_EQ(impressos_.size(), 1);
    EXPECT_EQ(impressos_[0].vencimento, "10/03/2006");
    EXPECT_EQ(boletos(), QStringList{"1|ana|1|nao|175-16030001-1|Boleto / Multa"});
    EXPECT_EQ(dialogo_->status[1], "Boleto 175-16030001-1 impresso e registrado");
    // A conta fica lembrada para a próxima abertura.
    QXFEtiqueta de_novo;
    EXPECT_EQ(caixa(de_novo, "txt_tb03_codigo")->text(), "10");
    EXPECT_EQ(caixa(de_novo, "txt_tb03_codigo1")->text(), "10");
}

TEST_P(TelasBoleto, SemImpressoraVoltaParaVideoEGuardaAReserva) {
    instala_impressora_boleto([](const Boleto&) { return QString("Nenhuma impressora instalada."); });
    QXFEtiqueta t;
    caixa(t, "txt_tb03_codigo")->setText("10");
    clica(t, "cmd_carregar");
    acha<QRadioButton>(t, "opt_imp_1")->setChecked(true);
    // Oferece o PDF; "Não": volta para o vídeo e a reserva fica.
    dialogo_->respostas = {Resposta::Nao};
    clica(t, "cmd_imprimedig");
    EXPECT_TRUE(
        dialogo_->textos().contains("ana, Nenhuma impressora instalada.\r\nDeseja salvar o boleto em PDF?"))
        << dialogo_->textos().join("\n").toStdString();
    EXPECT_EQ(dialogo_->ultimo_texto(), "Nenhuma impressora instalada.");
    EXPECT_TRUE(acha<QRadioButton>(t, "opt_imp_0")->isChecked());
    EXPECT_EQ(boletos(), QStringList{"1|*|0|||"});
    EXPECT_EQ(dialogo_->status[1], "Boleto não emitido");
}

TEST_P(TelasBoleto, SemImpressoraOBoletoVaiParaOPdfEFicaRegistrado) {
    instala_impressora_boleto([](const Boleto&) { return QString("Nenhuma impressora instalada."); });
    auto lancador = std::make_shared<LancadorGravado>();
    instala_lancador(lancador);
    QXFEtiqueta t;
    caixa(t, "txt_tb03_codigo")->setText("10");
    clica(t, "cmd_carregar");
    acha<QRadioButton>(t, "opt_imp_1")->setChecked(true);
    const QString pdf = pasta() + "boleto.pdf";
    dialogo_->respostas = {Resposta::Sim};
    dialogo_->entradas = {pdf};
    clica(t, "cmd_imprimedig");
    EXPECT_EQ(boletos(), QStringList{"1|ana|1|nao|175-16030001-1|Boleto / Multa"});
    EXPECT_EQ(lancador->abertos, QStringList{pdf});
    EXPECT_EQ(dialogo_->status[1], "Boleto 175-16030001-1 salvo em " + pdf + " e registrado");
    // O PDF lido de volta traz o boleto registrado.
    const QString texto = texto_pdf(pdf);
    EXPECT_TRUE(texto.contains("175-16030001-1")) << texto.toStdString();
    instala_lancador(nullptr);
}

TEST_P(TelasBoleto, VideoSalvoEmPdfRecebeONumeroEFicaRegistrado) {
    auto lancador = std::make_shared<LancadorGravado>();
    instala_lancador(lancador);
    QXFEtiqueta t;
    caixa(t, "txt_tb03_codigo")->setText("10");
    clica(t, "cmd_carregar");
    clica(t, "cmd_imprimedig");
    QXRPrintClip* v = t.visualizacao();
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(boletos().isEmpty());
    const QString pdf = pasta() + "video.pdf";
    dialogo_->entradas = {pdf};
    clica(*v, "cmd_pdf");
    EXPECT_EQ(boletos(), QStringList{"1|ana|1|nao|175-16030001-1|Boleto / Multa"});
    EXPECT_TRUE(texto_pdf(pdf).contains("175-16030001-1"));
    EXPECT_EQ(dialogo_->status[1], "Boleto 175-16030001-1 salvo em " + pdf + " e registrado");
    // Sem impressora, "Imprimir" oferece o PDF; salvar de novo conta mais uma emissão do mesmo número.
    instala_impressoras_teste({}, {});
    const QString outro = pasta() + "video2.pdf";
    dialogo_->respostas = {Resposta::Sim};
    dialogo_->entradas = {outro};
    clica(*v, "cmd_imprimir");
    EXPECT_TRUE(QFile::exists(outro));
    EXPECT_EQ(boletos(), QStringList{"1|ana|2|nao|175-16030001-1|Boleto / Multa"});
    remove_impressoras_teste();
    delete v;
    instala_lancador(nullptr);
}

TEST_P(TelasBoleto, MensagemGravaRecusaEMulta) {
    for (const auto& [data, valor] :
         {std::pair{"10/03/2006", 10000.0}, {"08/02/2006", 10000.0}, {"09/01/2006", 5000.0}})
        lancamento(data, 1, 10, valor);
    sql("insert into tb08_boleto (tb01_codigo, tb08_nosso_numero, tb06_data_vencimento, tb06_sequencia, "
        "tb03_codigo, "
        "tb08_vezes_emitido, tb08_usuario) select 1, 50, tb06_data_vencimento, 1, 10, 0, 'ana' from "
        "tb06_lancamento");
    g_sair_botao = true;
    QXFEtiqueta t;
    caixa(t, "txt_tb03_codigo1")->setText("10");
    clica(t, "cmd_carregar1");
    // Linhas padrão: a multa e os juros que a remessa registra, nunca "não cobrar juros".
    EXPECT_EQ(caixa(t, "txt_1boleto")->text(), QString::fromUtf8("APÓS O VENCIMENTO, COBRAR MULTA DE 2,00%"));
    EXPECT_EQ(caixa(t, "txt_2boleto")->text(), QString::fromUtf8("E JUROS DE MORA DE 1,00% AO MÊS."));
    EXPECT_TRUE(acha<QPushButton>(t, "cmd_multa")->isEnabled());
    clica(t, "cmd_multa");
    EXPECT_EQ(acha<QListWidget>(t, "List1")->count(), 3);
    EXPECT_EQ(caixa(t, "txt_multa_total")->text(), "255,00");
    caixa(t, "txt_6cliente")->setText("fica");
    clica(t, "cmd_multa_enviar");
    EXPECT_EQ(caixa(t, "txt_1cliente")->text(), "Demonstrativo de lançamentos pendentes: ");
    EXPECT_TRUE(caixa(t, "txt_3cliente")->text().contains("09/01/2006"));
    EXPECT_TRUE(caixa(t, "txt_5cliente")->text().contains("100,00"));
    EXPECT_EQ(caixa(t, "txt_6cliente")->text(), "fica");
    EXPECT_EQ(caixa(t, "txt_tb09_multa_valor")->text(), "255,00");
    caixa(t, "txt_2boleto")->setText("PAGUE O BOLETO D'ABRIL");
    caixa(t, "txt_dt_inicio")->setText("01/04/2006");
    caixa(t, "txt_dt_fim")->setText("30/04/2006");
    clica(t, "cmd_salvar");
    const MensagemBoleto m = f_mensagem_conta(10);
    ASSERT_TRUE(m.existe);
    EXPECT_EQ(m.valor, 25500);
    EXPECT_EQ(m.boleto[1], "PAGUE O BOLETO D'ABRIL");
    EXPECT_EQ(m.cliente[5], "fica");
    // Mesmo início com outro fim: recusa.
    caixa(t, "txt_dt_fim")->setText("29/04/2006");
    clica(t, "cmd_salvar");
    EXPECT_EQ(dialogo_->ultimo_texto(),
              "Não pode existir duas datas de início iguais!! data inicio : 01/04/2006 final: 30/04/2006");
    // "*" na primeira linha: linhas padrão e mensagem limpa; no Bradesco também a multa e os juros
    // registrados (nada de "não receber após o vencimento").
    banco("0");
    digita(caixa(t, "txt_1boleto"), "*");
    EXPECT_EQ(caixa(t, "txt_1boleto")->text(), QString::fromUtf8("APÓS O VENCIMENTO, COBRAR MULTA DE 2,00%"));
    EXPECT_EQ(caixa(t, "txt_1cliente")->text(), "");
    // Excluir pergunta antes.
    caixa(t, "txt_dt_fim")->setText("30/04/2006");
    dialogo_->respostas = {Resposta::Nao};
    clica(t, "cmd_excluir");
    EXPECT_TRUE(f_mensagem_conta(10).existe);
    dialogo_->respostas = {Resposta::Sim};
    clica(t, "cmd_excluir");
    EXPECT_FALSE(f_mensagem_conta(10).existe);
    g_sair_botao = false;
}

// "Todos" deixado na caixa da conta da mensagem limpa o que era da conta anterior; "T" por tecla
// vira "Todos" e carrega a mensagem de todas as contas.
TEST_P(TelasBoleto, TodosNaContaDaMensagemLimpaAContaAnterior) {
    QXFEtiqueta t;
    QLineEdit* conta = caixa(t, "txt_tb03_codigo1");
    conta->setText("10");
    clica(t, "cmd_carregar1");
    ASSERT_FALSE(caixa(t, "txt_tb03_nome")->text().isEmpty());
    caixa(t, "txt_1cliente")->setText("linha da conta 10");
    caixa(t, "txt_tb09_multa_valor")->setText("12,00");
    conta->setFocus();
    conta->setText("Todos");
    sai(conta);
    for (const char* nome : {"txt_tb03_nome", "txt_1boleto", "txt_1cliente", "txt_tb09_multa_valor"})
        EXPECT_EQ(caixa(t, nome)->text(), "") << nome;
    EXPECT_FALSE(acha<QPushButton>(t, "cmd_multa")->isEnabled());

    mensagem(0, "01/03/2006", "31/03/2006", 0, "para todas as contas");
    digita(conta, "t");
    EXPECT_EQ(conta->text(), "Todos");
    EXPECT_EQ(caixa(t, "txt_1cliente")->text(), "para todas as contas");
}

TEST_P(TelasBoleto, SolicitacaoEmiteSemImprimir) {
    lancamento("20/03/2006", 1, 10, 10000, "20/03/2006 09:00:00");
    lancamento("21/03/2006", 2, 10, 20000, "20/03/2006 09:30:00");
    lancamento("22/03/2006", 3, 10, 30000, "19/03/2006 23:00:00"); // pedido fora do período
    FINSolicitacao t;
    EXPECT_FALSE(acha<QRadioButton>(t, "opt_emissao_0")->isChecked());
    auto* g = acha<tabulex>(t, "tabulex1");
    clica(t, "cmd_salvar");
    EXPECT_EQ(dialogo_->ultimo_texto(), "Por favor, selecione um tipo de Emissão!!");
    acha<QRadioButton>(t, "opt_emissao_0")->setChecked(true);
    clica(t, "cmd_carregar");
    EXPECT_EQ(g->texto(1, 0), "20/03/2006");
    EXPECT_EQ(g->texto(1, 2), "10-c10");
    EXPECT_EQ(g->texto(1, 4), "20/03 09:00");
    EXPECT_EQ(g->texto(2, 0), "21/03/2006");
    EXPECT_EQ(g->texto(3, 0), "");
    g->define_texto(1, 8, "1");
    g->define_texto(2, 8, "1");
    clica(t, "cmd_salvar");
    EXPECT_EQ(dialogo_->ultimo_texto(),
              "Atenção! Não encotrada a margem esquerda para boleto! Verifique na rotina de Configurações!");
    margem();
    acha<QCheckBox>(t, "chk_nao_emite")->setChecked(true);
    clica(t, "cmd_salvar");
    EXPECT_TRUE(impressos_.isEmpty());
    EXPECT_EQ(boletos(), (QStringList{"1|ana|1|nao|175-16030001-1|FINSolicitacao",
                                      "2|ana|1|nao|175-16030002-9|FINSolicitacao"}));
    EXPECT_EQ(ate("tb06_ate_boleto", "20/03/2006", 1), "20/03/2006 10:00:00");
    EXPECT_EQ(ate("tb06_ate_boleto", "22/03/2006", 3), "");
    // Já atendidas só aparecem com a marca.
    FINSolicitacao u;
    acha<QRadioButton>(u, "opt_emissao_0")->setChecked(true);
    clica(u, "cmd_carregar");
    EXPECT_EQ(acha<tabulex>(u, "tabulex1")->texto(1, 0), "");
    acha<QCheckBox>(u, "chk_ja_atendidas")->setChecked(true);
    clica(u, "cmd_carregar");
    EXPECT_EQ(acha<tabulex>(u, "tabulex1")->texto(1, 3), "175-16030001-1");
    EXPECT_EQ(acha<tabulex>(u, "tabulex1")->texto(1, 5), "20/03 10:00");
}

TEST_P(TelasBoleto, SolicitacaoEnviaPorEmail) {
    // Sem servidor configurado: os boletos saem na impressora e a falha do envio vem listada.
    sql("update tb_cliente set tb_cliente_email = 'marta@cliente.com.br' where tb_cliente_codigo = 77");
    lancamento("20/03/2006", 1, 10, 10000, "20/03/2006 09:00:00");
    margem();
    FINSolicitacao t;
    acha<QRadioButton>(t, "opt_emissao_0")->setChecked(true);
    clica(t, "cmd_carregar");
    acha<tabulex>(t, "tabulex1")->define_texto(1, 8, "1");
    acha<QCheckBox>(t, "chk_email")->setChecked(true);
    clica(t, "cmd_salvar");
    EXPECT_EQ(impressos_.size(), 1);
    EXPECT_TRUE(dialogo_->ultimo_texto().startsWith("E-mail: 0 boleto(s) enviado(s) em 0 mensagem(ns)."));
    EXPECT_TRUE(dialogo_->ultimo_texto().contains(
        "Cliente 77 <marta@cliente.com.br>: envio de e-mail não configurado"));
}

TEST_P(TelasBoleto, SolicitacaoSemImpressoraGuardaOsBoletosEmPdf) {
    // Sem impressora a rodada não para: os boletos ficam registrados, num PDF da pasta do
    // programa, e a barra de status conta o que aconteceu de fato.
    instala_impressora_boleto([](const Boleto&) { return QString("Nenhuma impressora instalada."); });
    sql("update tb_cliente set tb_cliente_email = 'marta@cliente.com.br' where tb_cliente_codigo = 77");
    lancamento("20/03/2006", 1, 10, 10000, "20/03/2006 09:00:00");
    lancamento("21/03/2006", 2, 10, 20000, "20/03/2006 09:30:00");
    margem();
    FINSolicitacao t;
    acha<QRadioButton>(t, "opt_emissao_0")->setChecked(true);
    clica(t, "cmd_carregar");
    acha<tabulex>(t, "tabulex1")->define_texto(1, 8, "1");
    acha<tabulex>(t, "tabulex1")->define_texto(2, 8, "1");
    acha<QCheckBox>(t, "chk_email")->setChecked(true);
    clica(t, "cmd_salvar");
    EXPECT_EQ(boletos(), (QStringList{"1|ana|1|nao|175-16030001-1|FINSolicitacao",
                                      "2|ana|1|nao|175-16030002-9|FINSolicitacao"}));
    const QStringList achados = QDir(sessao().pasta_programa).entryList({"Boletos_*.pdf"});
    ASSERT_EQ(achados.size(), 1);
    const QString pdf = sessao().pasta_programa + achados.first();
    EXPECT_TRUE(dialogo_->textos().contains("Nenhuma impressora instalada: 2 boleto(s) foram salvos em " +
                                            pdf + " para imprimir depois."))
        << dialogo_->textos().join("\n").toStdString();
    const QString texto = texto_pdf(pdf);
    EXPECT_TRUE(texto.contains("175-16030001-1") && texto.contains("175-16030002-9")) << texto.toStdString();
    // Sem servidor de e-mail: nenhum enviado, e é isso que se diz.
    EXPECT_TRUE(dialogo_->ultimo_texto().startsWith("E-mail: 0 boleto(s) enviado(s) em 0 mensagem(ns)."));
    EXPECT_EQ(dialogo_->status[1], "2 boleto(s) salvo(s) em PDF; 0 enviado(s) por e-mail");
}

TEST_P(TelasBoleto, SolicitacaoNossoNumeroExclusaoENf) {
    lancamento("20/03/2006", 1, 10, 10000, "20/03/2006 09:00:00");
    sql("update tb06_lancamento set tb06_ped_nf = tb06_ped_boleto");
    ASSERT_EQ(so_imprime("20/03/2006|1|10|"), "");
    FINSolicitacao t;
    acha<QRadioButton>(t, "opt_emissao_0")->setChecked(true);
    acha<QCheckBox>(t, "chk_ja_atendidas")->setChecked(true);
    clica(t, "cmd_carregar");
    auto* g = acha<tabulex>(t, "tabulex1");
    acha<QCheckBox>(t, "chk_seleciona_nosso_numero")->setChecked(true);
    EXPECT_EQ(dialogo_->ultimo_texto(), "Não encontrado dados para o processamento !!");
    g->define_texto(1, 8, "1");
    g->define_texto(1, 3, "");
    acha<QCheckBox>(t, "chk_seleciona_nosso_numero")->setChecked(true);
    auto* lis = acha<QListWidget>(t, "lis_nosso");
    ASSERT_EQ(lis->count(), 2);
    lis->item(1)->setCheckState(Qt::Checked);
    clica(t, "cmd_voltar");
    EXPECT_EQ(g->texto(1, 3), "175-16030001-1");
    // NF sem o emissor de notas: avisa e deixa o pedido em aberto.
    acha<QRadioButton>(t, "opt_emissao_1")->setChecked(true);
    clica(t, "cmd_carregar");
    g->define_texto(1, 8, "1");
    caixa(t, "txt_data_nova_nf")->setText("20/03/2006");
    clica(t, "cmd_salvar");
    EXPECT_TRUE(dialogo_->textos().contains(QString::fromUtf8(NF_INDISPONIVEL)));
    EXPECT_EQ(ate("tb06_ate_nf", "20/03/2006", 1), "");
    // Retirar os pedidos: pergunta, e os lançamentos ficam.
    g->define_texto(1, 8, "1");
    dialogo_->respostas = {Resposta::Sim};
    acha<QCheckBox>(t, "chk_excluir")->setChecked(true);
    EXPECT_EQ(ate("tb06_ped_nf", "20/03/2006", 1), "");
    EXPECT_EQ(ate("tb06_ped_boleto", "20/03/2006", 1), "");
    EXPECT_EQ(conta_sql("select count(*) from tb06_lancamento"), 1);
}

// Foto do boleto para o README (scripts/captura_boleto.sh a copia para docs/).
TEST_P(TelasBoleto, CapturaDoBoleto) {
    mensagem(10, "01/03/2006", "31/03/2006", 0, "Nosso novo telefone: (11) 5555-0100.");
    sql("update tb01_empresa set tb01_nome = 'Serviços Ágeis Ltda', tb01_endereco = 'Av. Paulista, 1000', "
        "tb01_bairro = 'Bela Vista', tb01_cep = '01310-100', tb01_municipio = 'São Paulo', tb01_estado = "
        "'SP' "
        "where tb01_codigo = 1");
    QXFEtiqueta t;
    caixa(t, "txt_tb03_codigo")->setText("10");
    clica(t, "cmd_carregar");
    caixa(t, "txt_vencimento")->setText("10/04/2006");
    clica(t, "cmd_imprimedig");
    std::unique_ptr<QXRPrintClip> v(t.visualizacao());
    ASSERT_NE(v, nullptr);
    EXPECT_FALSE(v->folha()->grab().isNull());
    QXFEtiqueta p;
    caixa(p, "txt_tb03_codigo")->setText("10");
    clica(p, "cmd_carregar");
    caixa(p, "txt_vencimento")->setText("10/04/2006");
    acha<QRadioButton>(p, "opt_imp_1")->setChecked(true);
    clica(p, "cmd_imprimedig");
    ASSERT_EQ(impressos_.size(), 1);
    EXPECT_EQ(impressos_[0].mensagem[0], "Nosso novo telefone: (11) 5555-0100.");
    if (GetParam() == "access")
        EXPECT_TRUE(f_imagem_boleto(impressos_[0], 110)
                        .save(QCoreApplication::applicationDirPath() + "/boleto-exemplo.png"));
}

INSTANCIA_DIALETOS(TelasBoleto);
} // namespace
