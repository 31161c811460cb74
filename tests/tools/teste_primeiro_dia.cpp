// Fotos do primeiro dia (scripts/captura_primeiro_dia.sh): a empresa começa numa base nova, na
// ordem da página "Primeiro dia" do manual, e cada passo grava a foto da sua tela.
#include "app/registro_telas.h"
#include "base/globais.h"
#include "base/lancador.h"
#include "suporte/ambiente_teste.h"
#include "suporte/kit_teste.h"
#include "ui/telas.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <functional>
#include <memory>

namespace {
class PrimeiroDia : public BaseCompletaTeste {
  protected:
    // Abre a tela, prepara e grava a foto em destino.
    void foto(const QString& tela_nome, const QString& arquivo,
              const std::function<void(QWidget&)>& prepara) {
        SCOPED_TRACE(arquivo.toStdString());
        std::unique_ptr<QWidget> tela(f_cria_tela(tela_nome));
        ASSERT_NE(tela, nullptr);
        tela->setAttribute(Qt::WA_DontShowOnScreen);
        tela->show();
        QCoreApplication::processEvents();
        prepara(*tela);
        QCoreApplication::processEvents();
        EXPECT_TRUE(tela->grab().save(destino + arquivo));
    }
    QString destino;
};

TEST_P(PrimeiroDia, FotosDosPassos) {
    if (GetParam() != "access") GTEST_SKIP() << "as fotos saem de uma base só";
    registra_telas_do_sistema();
    g_tab_tamanho(27);
    instala_lancador(std::make_shared<LancadorGravado>());
    g_usuario = "kelvadm";
    destino = QCoreApplication::applicationDirPath() + "/primeiro-dia/";
    QDir().mkpath(destino);

    sql("update tb01_empresa set tb01_nome = 'CLARA SERVICOS DE INFORMATICA LTDA', tb01_fantasia = 'CLARA "
        "SERVICOS', tb01_cnpj = '11.222.333/0001-81', tb01_endereco = 'RUA DAS FLORES, 100', tb01_cep = "
        "'01310-100', tb01_bairro = 'CENTRO', tb01_municipio = 'SAO PAULO', tb01_estado = 'SP' where "
        "tb01_codigo = 1");
    foto("FINContaCadEmpresa", "01-empresa.png", [](QWidget& t) {
        digita(acha<QLineEdit>(t, "txt_tb01_codigo"), "1");
        clica(t, "cmd_carregar");
    });
    foto("QXFConfiguracoes", "02-banco.png", [](QWidget& t) {
        acha<QTabWidget>(t, "tab_configuracoes")->setCurrentIndex(1);
        acha<QRadioButton>(t, "opt_banco_0")->setChecked(true);
        acha<QLineEdit>(t, "txt_carteira_bradesco")->setText("009");
        acha<QLineEdit>(t, "txt_conta_bradesco")->setText("1234500123456");
    });
    sql("insert into tb_cliente (tb_cliente_codigo, tb_cliente_nome, tb_cliente_endereco, tb_cliente_numero, "
        "tb_cliente_bairro, tb_cliente_municipio, tb_cliente_estado, tb_cliente_cep, tb_cliente_cnpj, "
        "tb_cliente_email, tb_cliente_ativo, tb_cliente_ligardia) values (1780, 'PADARIA PAO DOURADO', 'AV. "
        "PAULISTA', '900', 'BELA VISTA', 'SAO PAULO', 'SP', '01310-100', '12.ABC.345/01DE-35', "
        "'financeiro@paodourado.com.br', '1', '2026-01-02')");
    foto("FINCliente", "03-clientes.png", [](QWidget& t) {
        digita(acha<QLineEdit>(t, "txt_tb_cliente_codigo"), "1780");
        clica(t, "cmd_carregar");
    });
    sql("insert into tb03_conta (tb01_codigo, tb03_codigo, tb03_nome, tb03_nome_completo, "
        "tb03_credito_debito, "
        "tb03_vencimento, tb03_valor_fixo, tb03_gera_automatico, tb03_cliente, tb03_tipo_contrato, "
        "tb03_tipo_conta, tb03_ativo, tb03_tipo_pagamento, tb03_inicio_vigencia) values (1, 10, 'PAO "
        "DOURADO', 'MENSALIDADE PADARIA PAO DOURADO', 'C', '10', 35000, 'sim', 1780, 1, 'Cliente', '1', 1, "
        "'2026-01-01')");
    sql("insert into tb04_gconta (tb01_codigo, tb04_nome, tb03_codigo) values (1, 'MENSALIDADES', 10)");
    foto("FINGrupoConta", "04-grupo.png", [](QWidget& t) {
        acha<QComboBox>(t, "cbo_tb04_nome")->setCurrentText("MENSALIDADES");
        clica(t, "cmd_carregar");
    });
    foto("FINContaCorrente", "05-conta.png", [](QWidget& t) {
        digita(acha<QLineEdit>(t, "txt_tb03_codigo"), "10");
        clica(t, "cmd_carregar");
    });
    foto("FINContaGerar", "06-gerar.png", [](QWidget&) {});
    foto("QXFEtiqueta", "07-boleto.png", [](QWidget& t) {
        digita(acha<QLineEdit>(t, "txt_tb03_codigo"), "10");
        clica(t, "cmd_carregar");
    });
    foto("FINRemessa", "08-remessa.png", [](QWidget&) {});
    foto("FINBaixa", "09-retorno.png", [](QWidget& t) {
        acha<QLineEdit>(t, "txt_endereco")->setText("/home/escritorio/retornos/CB010101.RET");
    });
    foto("FINNotatpa", "10-notas.png", [](QWidget&) {});
    g_opcao_menu = "Extrato";
    foto("FINContaRel", "11-relatorios.png", [](QWidget&) {});
}

INSTANCIA_DIALETOS(PrimeiroDia);
} // namespace
