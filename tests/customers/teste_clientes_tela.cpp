// Tela Cadastro de Cliente, sem janela: código novo, gravação, ligações, pendências,
// exclusão, navegação, listas da consulta e críticas dos documentos.
#include "base/globais.h"
#include "customers/telas/FINClientes.h"
#include "customers/base_clientes.h"
#include "base/arquivos.h"
#include "db/executa_sql.h"
#include "ui/consulta_hook.h"
#include "suporte/kit_teste.h"
#include "ui/atalhos.h"

#include <QTest>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <memory>

namespace {
class TelaClientes : public BaseClientesTeste {
  protected:
    void TearDown() override {
        tela_.reset();
        instala_consulta({});
        BaseClientesTeste::TearDown();
    }
    FINClientes& abre() {
        tela_ = std::make_unique<FINClientes>();
        return *tela_;
    }
    QLineEdit* txt(const QString& nome) { return acha<QLineEdit>(*tela_, nome); }
    QComboBox* cbo(const QString& nome) { return acha<QComboBox>(*tela_, nome); }
    QListWidget* lis(const QString& nome) { return acha<QListWidget>(*tela_, nome); }
    void clica(const QString& nome) { ::clica(*tela_, nome); }
    void carrega(const QString& codigo) {
        txt("txt_tb_cliente_codigo")->setText(codigo);
        clica("cmd_carregar");
    }
    // Uma tecla numa caixa, como o usuário digita.
    void tecla(QWidget* w, Qt::Key k, const QString& texto) {
        QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier, texto);
        QApplication::sendEvent(w, &e);
    }
    void marca(QListWidget* l, int linha) { l->item(linha)->setCheckState(Qt::Checked); }
    QStringList itens(QListWidget* l) {
        QStringList r;
        for (int i = 0; i < l->count(); ++i)
            r << l->item(i)->text();
        return r;
    }
    QDateTime data_hora(const QString& sql, const QVariantList& v = {}) {
        RecordSet rs = consulta_sql(sql, v);
        return f_data_hora_banco(rs.valor(0));
    }
    std::unique_ptr<FINClientes> tela_;
};

TEST_P(TelaClientes, CodigoVazioPropoeOMaiorMaisUm) {
    struct {
        QList<int> codigos;
        const char* proposto;
    } casos[] = {{{}, "1"}, {{57}, "58"}, {{3, 57, 12}, "58"}};
    for (const auto& c : casos) {
        sql("delete from tb_cliente");
        for (int k : c.codigos)
            cliente(k, "C" + QString::number(k));
        abre();
        clica("cmd_carregar");
        EXPECT_EQ(txt("txt_tb_cliente_codigo")->text(), c.proposto);
        EXPECT_EQ(dialogo_->status[1], "Incluindo novos dados");
        EXPECT_EQ(cbo("cbo_tb_cliente_ativo")->currentText(), "sim");
        EXPECT_EQ(cbo("cbo_tb_cliente_dia_pagamento")->currentText(), "1");
    }
}

TEST_P(TelaClientes, GravaMaiusculasECodigosDasListasAoIncluirEAlterar) {
    abre();
    clica("cmd_carregar");
    ASSERT_EQ(txt("txt_tb_cliente_codigo")->text(), "1");
    txt("txt_tb_cliente_nome")->setText("  ana d'avila ");
    txt("txt_tb_cliente_email")->setText("Ana@Exemplo.COM");
    txt("txt_tb_cliente_endereco")->setText("rua das flores");
    txt("txt_tb_cliente_numero")->setText("10a");
    txt("txt_tb_cliente_bairro_nf")->setText("centro");
    cbo("cbo_tb_cliente_relogio")->setCurrentIndex(0);
    cbo("cbo_tb_cliente_sistema")->setCurrentIndex(2);
    cbo("cbo_tb_cliente_ativo")->setCurrentText("nao");
    cbo("cbo_tb_cliente_banco")->setCurrentText("Itau");
    txt("txt_tb_cliente_ligardia")->setText("22/03/2006");
    txt("txt_hora")->setText("14:30");
    txt("txt_tb_cliente_codigo_ibge")->setText("3550308");
    cbo("cbo_tb_cliente_retem_iss")->setCurrentText("sim");
    clica("cmd_salvar");
    EXPECT_EQ(texto_sql("select tb_cliente_codigo_ibge || '|' || tb_cliente_retem_iss from tb_cliente"),
              "3550308|1");
    const QString sel = "select tb_cliente_nome, tb_cliente_email, tb_cliente_endereco, tb_cliente_numero, "
                        "tb_cliente_bairro_nf, tb_cliente_relogio, tb_cliente_sistema, tb_cliente_tipo_cli, "
                        "tb_cliente_ativo, tb_cliente_banco, tb_cliente_dia_pagamento from tb_cliente";
    RecordSet rs = consulta_sql(sel);
    QStringList v;
    for (int i = 0; i < rs.num_campos(); ++i)
        v << rs.texto(i);
    // Sem tipo escolhido vale "Cliente" (código 0).
    EXPECT_EQ(v.join('|'), "ANA D'AVILA|ana@exemplo.com|RUA DAS FLORES|10A|CENTRO|0|2|0|0|Itau|1");
    EXPECT_EQ(data_hora("select tb_cliente_ligardia from tb_cliente"),
              QDateTime(QDate(2006, 3, 22), QTime(14, 30)));
    EXPECT_EQ(data_hora("select tb_cliente_dt_cad from tb_cliente").date(), QDate(2006, 3, 20));

    // Carregado de novo mostra as mesmas escolhas; alterado guarda os mesmos códigos.
    abre();
    carrega("1");
    EXPECT_EQ(dialogo_->status[1], "Alteração dos dados");
    EXPECT_EQ(cbo("cbo_tb_cliente_relogio")->currentText(), "0-Telemática/Dimep");
    EXPECT_EQ(cbo("cbo_tb_cliente_ativo1")->currentText(), "nao");
    EXPECT_EQ(txt("txt_tb_cliente_ligardia")->text(), "22/03/2006");
    EXPECT_EQ(txt("txt_hora")->text(), "14:30");
    EXPECT_EQ(cbo("cbo_tb_cliente_retem_iss")->currentText(), "sim");
    EXPECT_EQ(txt("txt_tb_cliente_codigo_ibge")->text(), "3550308");
    txt("txt_tb_cliente_nome")->setText("Ana Maria");
    relogio_->define(QDateTime(QDate(2006, 4, 3), QTime(9, 0)));
    clica("cmd_salvar");
    EXPECT_EQ(conta_sql("select count(*) from tb_cliente"), 1);
    // A alteração renova só a data da última alteração.
    EXPECT_EQ(data_hora("select tb_cliente_dt_cad from tb_cliente").date(), QDate(2006, 3, 20));
    EXPECT_EQ(data_hora("select tb_cliente_dt_alt from tb_cliente").date(), QDate(2006, 4, 3));
    EXPECT_EQ(texto_sql("select tb_cliente_nome from tb_cliente"), "ANA MARIA");
    EXPECT_EQ(texto_sql("select tb_cliente_relogio from tb_cliente"), "0");
    EXPECT_EQ(texto_sql("select tb_cliente_tipo_cli from tb_cliente"), "0");
}

TEST_P(TelaClientes, ChecagensDoSalvarNaoGravam) {
    struct {
        const char* caixa;
        const char* texto;
        const char* mensagem;
    } casos[] = {
        {"txt_tb_cliente_nome", "   ", "Por favor, digite o nome do cliente!"},
        {"txt_tb_cliente_endereco", "RUA A", "Por favor, digite o número do endereço do cliente!"},
        {"txt_tb_cliente_endereco_nf", "RUA B", "Por favor, digite o número do endereço do cliente!"}};
    for (const auto& c : casos) {
        abre();
        clica("cmd_carregar");
        txt("txt_tb_cliente_nome")->setText("FULANO");
        txt(c.caixa)->setText(c.texto);
        clica("cmd_salvar");
        EXPECT_EQ(dialogo_->ultimo_texto(), c.mensagem) << c.caixa;
        EXPECT_EQ(conta_sql("select count(*) from tb_cliente"), 0) << c.caixa;
    }
}

TEST_P(TelaClientes, LigacaoComDoisTiposTemDuasLinhasACadaGravacao) {
    cliente(5, "CINCO", {{"tb_cliente_contato", "JOSE"}});
    abre();
    carrega("5");
    QLineEdit* obs1 = txt("txt_tb_contato_obs1");
    tecla(obs1, Qt::Key_L, "l");
    EXPECT_EQ(txt("txt_data")->text(), "20/03/06");
    EXPECT_EQ(txt("txt_tb_contato_dthorai")->text(), "10:00:00");
    EXPECT_EQ(txt("txt_tb_contato_contato")->text(), "JOSE");
    EXPECT_EQ(txt("txt_tb_contato_atendente")->text(), f_usuario_windows());
    EXPECT_EQ(cbo("cbo_tb_contato_status")->currentText(), "Pendente");
    obs1->setText("ligou para cobrar");
    txt("txt_tb_contato_atendente")->setText("D'ARC");
    txt("txt_tb_contato_dthoraf")->setText("11:11:11");
    marca(lis("lis_tipo_contato"), 1);
    marca(lis("lis_tipo_contato"), 3);
    relogio_->define(QDateTime(QDate(2006, 3, 20), QTime(10, 15)));
    clica("cmd_salvar");
    const QDateTime inicio(QDate(2006, 3, 20), QTime(10, 0));
    // Ligação nova termina na hora da gravação, seja qual for o fim digitado.
    EXPECT_EQ(data_hora("select tb_contato_dthoraf from tb_contato"),
              QDateTime(QDate(2006, 3, 20), QTime(10, 15)));
    EXPECT_EQ(texto_sql("select tb_contato_atendente from tb_contato"), "D'ARC");
    EXPECT_EQ(
        conta_sql(
            "select count(*) from tb_contato_tab where tb_cliente_codigo = 5 and tb_contato_dthorai = ?",
            {inicio}),
        2);
    EXPECT_EQ(tela_->quantidade_contatos(), 1);
    EXPECT_EQ(tela_->posicao_contato(), 1);

    // Mostrada de novo: tipos marcados; o fim digitado agora fica.
    tela_->contato_anterior();
    EXPECT_EQ(tela_->posicao_contato(), 0);
    EXPECT_EQ(txt("txt_tb_contato_dthoraf")->text(), "10:15:00");
    EXPECT_EQ(txt("txt_dura")->text(), "15");
    EXPECT_EQ(acha<QGroupBox>(*tela_, "Frame2")->title(), " Ligações : 1   seq: 0");
    EXPECT_EQ(lis("lis_tipo_contato")->item(1)->checkState(), Qt::Checked);
    EXPECT_EQ(lis("lis_tipo_contato")->item(3)->checkState(), Qt::Checked);
    txt("txt_tb_contato_dthoraf")->setText("10:30:00");
    clica("cmd_salvar");
    EXPECT_EQ(conta_sql("select count(*) from tb_contato"), 1);
    EXPECT_EQ(data_hora("select tb_contato_dthoraf from tb_contato"),
              QDateTime(QDate(2006, 3, 20), QTime(10, 30)));
    EXPECT_EQ(
        conta_sql(
            "select count(*) from tb_contato_tab where tb_cliente_codigo = 5 and tb_contato_dthorai = ?",
            {inicio}),
        2);
    EXPECT_EQ(texto_sql("select min(tb_contato_tab) from tb_contato_tab"), "1");
    EXPECT_EQ(texto_sql("select max(tb_contato_tab) from tb_contato_tab"), "3");
}

TEST_P(TelaClientes, HorarioForaDeHhMmSsRecusaALigacaoMasGravaOCliente) {
    struct {
        const char* inicio;
        const char* fim;
    } casos[] = {
        {"9:15:00", ""}, {"10:15", ""}, {"24:00:00", ""}, {"10:15:00", "25:00:00"}, {"10:15:00", "10:5:00"}};
    for (const auto& c : casos) {
        sql("delete from tb_cliente");
        abre();
        carrega("9");
        txt("txt_tb_cliente_nome")->setText("NOVE");
        txt("txt_data")->setText("20/03/06");
        txt("txt_tb_contato_dthorai")->setText(c.inicio);
        txt("txt_tb_contato_dthoraf")->setText(c.fim);
        txt("txt_tb_contato_obs2")->setText("retornar");
        clica("cmd_salvar");
        EXPECT_EQ(dialogo_->ultimo_texto(), "Os campos de horários não estão no formato de hora HH:MM:SS")
            << c.inicio;
        EXPECT_EQ(conta_sql("select count(*) from tb_cliente where tb_cliente_codigo = 9"), 1) << c.inicio;
        EXPECT_EQ(conta_sql("select count(*) from tb_contato"), 0) << c.inicio;
    }
}

TEST_P(TelaClientes, PendenciasAteCincoDias) {
    cliente(1, "ALFA", {{"tb_cliente_ligardia", QDateTime(QDate(2006, 3, 24), QTime(9, 0))}});
    cliente(2, "BETA", {{"tb_cliente_ligardia", QDateTime(QDate(2006, 3, 26), QTime(8, 0))}});
    cliente(3, "GAMA", {{"tb_cliente_ligardia", QDateTime(QDate(2006, 3, 25), QTime(23, 0))}});
    cliente(4, "DELTA", {{"tb_cliente_ligardia", QDateTime(QDate(2006, 3, 1), QTime(8, 30))}});
    cliente(5, "SEM DATA");
    abre();
    EXPECT_EQ(itens(lis("lis_ultimos")),
              QStringList({" ***   Relação de cliente com pendência de ligação  ***",
                           "4      01/03/06 08:30   DELTA", "1      24/03/06 09:00   ALFA",
                           "3      25/03/06 23:00   GAMA",
                           "*******************************************************************", " "}));
    EXPECT_FALSE(acha<QPushButton>(*tela_, "cmd_salvar")->isEnabled());

    sql("delete from tb_cliente");
    abre();
    EXPECT_EQ(itens(lis("lis_ultimos")),
              QStringList({" ***   Relação de cliente com pendência de ligação  ***",
                           " ***  Nenhum cliente com pendência de ligação  ***", " "}));
}

TEST_P(TelaClientes, ExcluirLevaLigacoesETiposEDeixaAsContas) {
    cliente(7, "SETE");
    cliente(8, "OITO");
    contato(7, QDateTime(QDate(2006, 3, 1), QTime(9, 0)), {"0", "2"});
    contato(7, QDateTime(QDate(2006, 3, 2), QTime(9, 0)), {"1"});
    contato(8, QDateTime(QDate(2006, 3, 2), QTime(9, 0)), {"1"});
    conta_do_cliente(10, 7);
    abre();
    carrega("7");
    dialogo_->respostas = {Resposta::Nao};
    clica("cmd_excluir");
    EXPECT_EQ(conta_sql("select count(*) from tb_cliente"), 2);
    dialogo_->respostas = {Resposta::Sim};
    clica("cmd_excluir");
    EXPECT_TRUE(dialogo_->textos().contains("Confirma exclusão do Cliente ? "));
    EXPECT_EQ(conta_sql("select count(*) from tb_cliente where tb_cliente_codigo = 7"), 0);
    EXPECT_EQ(conta_sql("select count(*) from tb_contato where tb_cliente_codigo = 7"), 0);
    EXPECT_EQ(conta_sql("select count(*) from tb_contato_tab where tb_cliente_codigo = 7"), 0);
    EXPECT_EQ(conta_sql("select count(*) from tb_contato_tab where tb_cliente_codigo = 8"), 1);
    EXPECT_EQ(conta_sql("select count(*) from tb03_conta where tb03_cliente = 7"), 1);
}

TEST_P(TelaClientes, NavegacaoPeloFiltroDeAtivos) {
    abre();
    clica("cmd_vaie");
    EXPECT_EQ(dialogo_->ultimo_texto(), "Não existe nenhum cliente cadastrado! Esse será o primeiro!");
    EXPECT_EQ(txt("txt_tb_cliente_codigo")->text(), "1");

    cliente(1, "UM", {{"tb_cliente_ativo", "1"}});
    cliente(2, "DOIS", {{"tb_cliente_ativo", "0"}});
    cliente(3, "TRES", {{"tb_cliente_ativo", "1"}});
    contato(3, QDateTime(QDate(2006, 3, 1), QTime(9, 0)));
    contato(3, QDateTime(QDate(2006, 3, 5), QTime(9, 0)));
    abre();
    acha<QRadioButton>(*tela_, "Opt_Ativa(1)")->setChecked(true);
    carrega("1");
    clica("cmd_vaie");
    EXPECT_EQ(txt("txt_tb_cliente_codigo")->text(), "3");
    // Depois de andar aparece a ligação mais recente.
    EXPECT_EQ(txt("txt_data")->text(), "05/03/06");
    EXPECT_EQ(tela_->posicao_contato(), 1);
    clica("cmd_volta");
    EXPECT_EQ(txt("txt_data")->text(), "01/03/06");
    clica("cmd_vai");
    clica("cmd_vai");
    EXPECT_EQ(txt("txt_data")->text(), "");
    EXPECT_EQ(tela_->posicao_contato(), 2);
    clica("cmd_vaie");
    EXPECT_EQ(dialogo_->ultimo_texto(), "Esse é o último cliente! Ativo");
    acha<QRadioButton>(*tela_, "Opt_Ativa(2)")->setChecked(true);
    clica("cmd_voltae");
    EXPECT_EQ(txt("txt_tb_cliente_codigo")->text(), "2");
    clica("cmd_voltae");
    EXPECT_EQ(txt("txt_tb_cliente_codigo")->text(), "1");
    txt("txt_tb_cliente_codigo")->setText("x");
    clica("cmd_voltae");
    EXPECT_EQ(dialogo_->ultimo_texto(), "Digite o código do cliente corretamente, somente números");
}

TEST_P(TelaClientes, ListaDeClientesPelosFiltros) {
    cliente(1, "ALFA LTDA", {{"tb_cliente_ativo", "1"}, {"tb_cliente_telefone1", "1133334444"}});
    cliente(2, "BETA ALFA", {{"tb_cliente_ativo", "0"}});
    cliente(3, "GAMA", {{"tb_cliente_ativo", "1"}});
    conta_do_cliente(40, 3);
    abre();
    auto* nome = txt("txt_lis_nome");
    auto codigos = [this] {
        QStringList r;
        for (const QString& l : itens(lis("lis_ultimos"))) {
            const QString c = l.section(' ', 0, 0);
            if (!c.isEmpty() && c[0].isDigit()) r << c;
        }
        return r.join(',');
    };
    struct {
        const char* nome;
        int op_com;   // 0 inicia com, 1 contém
        int ativo;    // Opt_Ativa
        int contrato; // índice de cbo_tb03_tipo_contrato
        const char* codigos;
    } casos[] = {{"ALFA", 0, 0, 0, "1"}, {"ALFA", 1, 0, 0, "1,2"}, {"ALFA", 1, 1, 0, "1"}, {"", 0, 2, 0, "2"},
                 {"", 0, 0, 1, "3"},     {"", 0, 0, 2, "3"},       {"ZZZ", 0, 0, 0, ""}};
    for (const auto& c : casos) {
        nome->setText(c.nome);
        acha<QRadioButton>(*tela_, QString("op_com(%1)").arg(c.op_com))->setChecked(true);
        acha<QRadioButton>(*tela_, QString("Opt_Ativa(%1)").arg(c.ativo))->setChecked(true);
        cbo("cbo_tb03_tipo_contrato")->setCurrentIndex(c.contrato);
        clica("cmd_lis_cliente");
        EXPECT_EQ(codigos(), c.codigos) << c.nome << c.op_com << c.ativo << c.contrato;
    }
    EXPECT_EQ(itens(lis("lis_ultimos")), QStringList{" ** Nada a listar **"});
    // A linha da conta traz o texto do tipo de contrato; um clique duplo carrega o cliente.
    nome->setText("GAMA");
    cbo("cbo_tb03_tipo_contrato")->setCurrentIndex(0);
    clica("cmd_lis_cliente");
    const QString linha = lis("lis_ultimos")->item(1)->text();
    EXPECT_TRUE(linha.contains("40")) << linha.toStdString();
    EXPECT_TRUE(linha.contains("Suporte Torvik")) << linha.toStdString();
    // Enter na caixa do filtro lista, como o botão.
    digita(nome, "ALFA");
    QTest::keyClick(nome, Qt::Key_Return);
    EXPECT_EQ(codigos(), "1");
    digita(nome, "GAMA");
    QTest::keyClick(nome, Qt::Key_Return);
    Q_EMIT lis("lis_ultimos")->itemDoubleClicked(lis("lis_ultimos")->item(1));
    EXPECT_EQ(txt("txt_tb_cliente_codigo")->text(), "3");
    EXPECT_EQ(txt("txt_tb_cliente_nome")->text(), "GAMA");
}

TEST_P(TelaClientes, ListaDeLigacoesPeloStatusEPelosTipos) {
    cliente(1, "ALFA", {{"tb_cliente_ativo", "1"}});
    cliente(2, "BETA", {{"tb_cliente_ativo", "0"}});
    contato(1, QDateTime(QDate(2006, 3, 1), QTime(9, 0)), {"0", "2"});
    contato(1, QDateTime(QDate(2006, 3, 2), QTime(9, 30)), {"1"});
    contato(2, QDateTime(QDate(2006, 3, 3), QTime(9, 0)), {"0"});
    sql("update tb_contato set tb_contato_status = 'Concluído' where tb_contato_dthorai < '2006-03-02'");
    abre();
    clica("lis_consulta");
    EXPECT_EQ(itens(lis("lis_ultimos")),
              QStringList({"1         01/03/06 09:00  ALFA", "1         02/03/06 09:30  ALFA",
                           "*******************************************************************", " "}));
    acha<QCheckBox>(*tela_, "chk_pendente")->setChecked(true);
    clica("lis_consulta");
    EXPECT_EQ(itens(lis("lis_ultimos")).first(), "1         02/03/06 09:30  ALFA");
    acha<QCheckBox>(*tela_, "chk_pendente")->setChecked(false);
    marca(lis("list_lis_tipo_contato"), 0);
    marca(lis("list_lis_tipo_contato"), 2);
    clica("lis_consulta");
    EXPECT_EQ(itens(lis("lis_ultimos")).size(), 3);
    EXPECT_EQ(itens(lis("lis_ultimos")).first(), "1         01/03/06 09:00  ALFA");
}

TEST_P(TelaClientes, CarregaMostraMascarasEOMunicipioGuardado) {
    cliente(4, "QUATRO",
            {{"tb_cliente_cep", "01310100"},
             {"tb_cliente_cnpj", "11222333000181"},
             {"tb_cliente_cnpj_nf", "529.982.247-25"},
             {"tb_cliente_estado", "SP"},
             {"tb_cliente_municipio", "CAMPINAS"},
             {"tb_cliente_estado_nf", "RJ"},
             {"tb_cliente_municipio_nf", "RIO DE JANEIRO"}});
    abre();
    carrega("4");
    EXPECT_EQ(txt("txt_tb_cliente_cep")->text(), "01310-100");
    EXPECT_EQ(txt("txt_tb_cliente_cnpj")->text(), "11.222.333/0001-81");
    EXPECT_EQ(txt("txt_tb_cliente_cnpj_nf")->text(), "529.982.247-25");
    EXPECT_EQ(cbo("cbo_tb_cliente_estado")->currentText(), "SP");
    // Município que a tabela de unidades não tem continua na caixa e na gravação.
    EXPECT_EQ(cbo("cbo_tb_cliente_municipio")->currentText(), "CAMPINAS");
    EXPECT_EQ(cbo("cbo_tb_cliente_municipio_nf")->currentText(), "RIO DE JANEIRO");
    clica("cmd_salvar");
    EXPECT_EQ(texto_sql("select tb_cliente_municipio from tb_cliente"), "CAMPINAS");
    EXPECT_EQ(texto_sql("select tb_cliente_cep from tb_cliente"), "01310-100");
    // Outra unidade traz os municípios dela.
    cbo("cbo_tb_cliente_estado")->setCurrentText("MG");
    EXPECT_GE(cbo("cbo_tb_cliente_municipio")->findText("BELO HORIZONTE"), 0);
    EXPECT_EQ(cbo("cbo_tb_cliente_municipio")->count(), 853);
}

TEST_P(TelaClientes, SiglaDigitadaEscolheAUnidadeComTodosOsMunicipios) {
    abre();
    clica("cmd_carregar");
    digita(cbo("cbo_tb_cliente_estado"), "SP");
    EXPECT_EQ(cbo("cbo_tb_cliente_estado")->currentText(), "SP");
    EXPECT_EQ(cbo("cbo_tb_cliente_municipio")->count(), 645);
    digita(cbo("cbo_tb_cliente_municipio"), "CAMPINAS");
    EXPECT_EQ(cbo("cbo_tb_cliente_municipio")->currentText(), "CAMPINAS");
    digita(cbo("cbo_tb_cliente_estado_nf"), "RS");
    EXPECT_EQ(cbo("cbo_tb_cliente_estado_nf")->currentText(), "RS");
    EXPECT_GE(cbo("cbo_tb_cliente_municipio_nf")->findText("PORTO ALEGRE"), 0);
}

TEST_P(TelaClientes, CriticaDosDocumentosAoSairDoCampo) {
    abre();
    clica("cmd_carregar");
    struct {
        const char* caixa;
        const char* digitado;
        const char* mensagem; // "" aceito
        const char* mostrado;
    } casos[] = {{"txt_tb_cliente_cnpj", "11222333000182",
                  "O dígito verificador do CNPJ do Boleto não confere: confira o número digitado",
                  "11222333000182"},
                 {"txt_tb_cliente_cnpj", "1122233300018",
                  "Digite o CNPJ do Boleto corretamente (14 posições somente números)", "1122233300018"},
                 {"txt_tb_cliente_cnpj", "12ABC34501DE35", "", "12.ABC.345/01DE-35"},
                 {"txt_tb_cliente_cnpj_nf", "52998224725", "", "529.982.247-25"},
                 {"txt_tb_cliente_cep", "0131010", "digite o CEP corretamente", "0131010"},
                 {"txt_tb_cliente_cep_nf", "01310100", "", "01310-100"},
                 {"txt_tb_cliente_inscricao", "110042490114", "", "110.042.490.114"},
                 {"txt_tb_cliente_inscricao_nf", "123456789", "", "123.456.789"},
                 {"txt_hora", "930", "", "09:30"},
                 {"txt_hora", "25:00", "digite a hora corretamente", "25:00"},
                 {"txt_tb_cliente_ligardia", "32/01/2006", "Dia inválido!", "32/01/2006"}};
    for (const auto& c : casos) {
        dialogo_->limpa();
        QLineEdit* caixa = txt(c.caixa);
        digita(caixa, c.digitado);
        EXPECT_EQ(dialogo_->ultimo_texto(), QString::fromUtf8(c.mensagem)) << c.caixa;
        EXPECT_EQ(caixa->text(), QString::fromUtf8(c.mostrado)) << c.caixa;
    }
}

TEST_P(TelaClientes, TeclasDasCaixasDeDigitos) {
    abre();
    clica("cmd_carregar");
    QLineEdit* cep = txt("txt_tb_cliente_cep");
    cep->clear();
    for (const auto& [k, t] :
         {std::pair{Qt::Key_0, "0"}, {Qt::Key_A, "a"}, {Qt::Key_1, "1"}, {Qt::Key_Minus, "-"}})
        tecla(cep, k, t);
    EXPECT_EQ(cep->text(), "01");
    QLineEdit* cnpj = txt("txt_tb_cliente_cnpj");
    cnpj->clear();
    for (const auto& [k, t] :
         {std::pair{Qt::Key_1, "1"}, {Qt::Key_A, "a"}, {Qt::Key_Minus, "-"}, {Qt::Key_B, "B"}})
        tecla(cnpj, k, t);
    EXPECT_EQ(cnpj->text(), "1AB"); // CNPJ alfanumérico
    QLineEdit* valor = txt("txt_tb_cliente_vl_contrato");
    valor->clear();
    for (const auto& [k, t] : {std::pair{Qt::Key_1, "1"},
                               {Qt::Key_5, "5"},
                               {Qt::Key_0, "0"},
                               {Qt::Key_Comma, ","},
                               {Qt::Key_0, "0"},
                               {Qt::Key_0, "0"}})
        tecla(valor, k, t);
    EXPECT_EQ(valor->text(), "150,00");
    sai(valor);
    EXPECT_EQ(valor->text(), "150,00");
    digita(valor, "1234,5");
    EXPECT_EQ(valor->text(), "1.234,50");
    QLineEdit* codigo = txt("txt_tb_cliente_codigo");
    codigo->clear();
    for (const auto& [k, t] :
         {std::pair{Qt::Key_0, "0"}, {Qt::Key_4, "4"}, {Qt::Key_0, "0"}, {Qt::Key_X, "x"}})
        tecla(codigo, k, t);
    EXPECT_EQ(codigo->text(), "40");
    // Nome em maiúsculas enquanto se digita.
    QLineEdit* nome = txt("txt_tb_cliente_nome");
    nome->clear();
    nome->setFocus();
    for (const auto& [k, t] : {std::pair{Qt::Key_A, "a"}, {Qt::Key_B, "b"}})
        tecla(nome, k, t);
    EXPECT_EQ(nome->text(), "AB");
}

TEST_P(TelaClientes, ConsultaCarregaOCodigoEscolhido) {
    cliente(12, "DOZE");
    QString pedido;
    instala_consulta([&pedido](const QString& p) {
        pedido = p;
        return QStringLiteral("12");
    });
    abre();
    clica("cmd_consulta");
    EXPECT_EQ(pedido, "cliente");
    EXPECT_EQ(txt("txt_tb_cliente_codigo")->text(), "12");
    EXPECT_EQ(txt("txt_tb_cliente_nome")->text(), "DOZE");
    EXPECT_TRUE(acha<QPushButton>(*tela_, "cmd_salvar")->isEnabled());
}

// Edição não salva: Esc, fechar e trocar de cliente perguntam "Salvar as alterações?" só com
// alterações do usuário; Cancelar fica com a tela e o que foi digitado.
TEST_P(TelaClientes, AlteracaoNaoSalvaPerguntaNoEscENaTrocaDeCliente) {
    instala_atalhos_telas();
    cliente(5, "ANTIGO");
    cliente(6, "SEGUINTE");
    auto esc = [this] {
        QLineEdit* nome = txt("txt_tb_cliente_nome");
        nome->setFocus();
        QTest::keyClick(nome, Qt::Key_Escape);
    };
    auto perguntas = [this] { return dialogo_->textos().count("Salvar as alterações?"); };
    auto abre_cliente = [this](const QString& codigo) {
        abre().show();
        digita(txt("txt_tb_cliente_codigo"), codigo);
        clica("cmd_carregar");
        dialogo_->limpa();
    };

    // Carregado e não mexido: o Esc fecha sem pergunta.
    abre_cliente("5");
    EXPECT_EQ(txt("txt_tb_cliente_nome")->text(), "ANTIGO");
    esc();
    EXPECT_FALSE(tela_->isVisible());
    EXPECT_EQ(perguntas(), 0);

    // Nome mudado: Cancelar fica com a tela e o texto; Sim grava e fecha.
    abre_cliente("5");
    digita(txt("txt_tb_cliente_nome"), "NOVO NOME");
    dialogo_->respostas = {Resposta::Cancelar};
    esc();
    EXPECT_EQ(perguntas(), 1);
    EXPECT_TRUE(tela_->isVisible());
    EXPECT_EQ(txt("txt_tb_cliente_nome")->text(), "NOVO NOME");
    EXPECT_EQ(texto_sql("select tb_cliente_nome from tb_cliente where tb_cliente_codigo = 5"), "ANTIGO");
    dialogo_->respostas = {Resposta::Sim};
    esc();
    EXPECT_EQ(perguntas(), 2);
    EXPECT_FALSE(tela_->isVisible());
    EXPECT_EQ(texto_sql("select tb_cliente_nome from tb_cliente where tb_cliente_codigo = 5"), "NOVO NOME");

    // Trocar de cliente: Cancelar não troca; Não descarta e mostra o seguinte.
    abre_cliente("5");
    digita(txt("txt_tb_cliente_nome"), "DESCARTADO");
    dialogo_->respostas = {Resposta::Cancelar};
    clica("cmd_vaie");
    EXPECT_EQ(txt("txt_tb_cliente_codigo")->text(), "5");
    EXPECT_EQ(txt("txt_tb_cliente_nome")->text(), "DESCARTADO");
    dialogo_->respostas = {Resposta::Nao};
    clica("cmd_vaie");
    EXPECT_EQ(perguntas(), 2);
    EXPECT_EQ(txt("txt_tb_cliente_codigo")->text(), "6");
    EXPECT_EQ(txt("txt_tb_cliente_nome")->text(), "SEGUINTE");
    EXPECT_EQ(texto_sql("select tb_cliente_nome from tb_cliente where tb_cliente_codigo = 5"), "NOVO NOME");
    // O seguinte, recém-carregado, fecha calado.
    esc();
    EXPECT_FALSE(tela_->isVisible());
    EXPECT_EQ(perguntas(), 2);
}

INSTANCIA_DIALETOS(TelaClientes);
} // namespace
