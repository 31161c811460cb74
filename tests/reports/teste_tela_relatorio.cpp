// Tela FINContaRel: escolhas iniciais, conferência das caixas, grupo e contas, filtros lembrados,
// layout salvo e "Listar" para o vídeo.
#include "base/globais.h"
#include "db/parametros.h"
#include "reports/telas/FINContaRel.h"
#include "reports/telas/QXRPrintClip.h"
#include "reports/base_relatorio_conta.h"
#include "reports/layout_relatorio.h"
#include "ui/consulta_hook.h"
#include "suporte/kit_teste.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QApplication>
#include <QGroupBox>
#include <QPixmap>

namespace {
class TelaRelatorio : public BaseRelatorioConta {
  protected:
    static QLineEdit* caixa(QWidget& t, const char* nome) { return acha<QLineEdit>(t, nome); }
    static QComboBox* lista(QWidget& t, const char* nome) { return acha<QComboBox>(t, nome); }
    static QStringList itens(QComboBox* c) {
        QStringList l;
        for (int i = 0; i < c->count(); ++i)
            l << c->itemText(i);
        return l;
    }
};
} // namespace

TEST_P(TelaRelatorio, EscolhasIniciaisEContas) {
    FINContaRel e("Extrato");
    EXPECT_EQ(e.windowTitle(), "Relatório de Extrato");
    ASSERT_NE(procura<QGroupBox>(e), nullptr);
    EXPECT_EQ(acha<QGroupBox>(e)->title(), "Filtro para Relatório de Extrato");
    EXPECT_EQ(lista(e, "cbo_totalizacao")->currentText(), "Sub-Total por data e Total no final");
    EXPECT_EQ(lista(e, "cbo_pago")->currentText(), "Não pago");
    EXPECT_EQ(lista(e, "cbo_ativos")->currentText(), "sim");
    EXPECT_EQ(caixa(e, "txt_tb06_cliente")->text(), "Todos");
    EXPECT_EQ(caixa(e, "txt_linhas_por_pagina")->text(), "20");
    EXPECT_EQ(itens(lista(e, "cbo_tb04_nome")), QStringList({"Todos", "Pagamentos", "Receitas"}));
    EXPECT_EQ(itens(lista(e, "cbo_tb03_nome")), QStringList({"Todas", "Aluguel", "Luz", "Suporte"}));
    lista(e, "cbo_tb04_nome")->setCurrentText("Pagamentos");
    EXPECT_EQ(itens(lista(e, "cbo_tb03_nome")), QStringList({"Todas", "Luz"}));
    EXPECT_EQ(e.filtro().conta, 0);
    lista(e, "cbo_tb03_nome")->setCurrentIndex(1);
    EXPECT_EQ(e.filtro().conta, 30);

    FINContaRel b("Boleto");
    EXPECT_EQ(b.windowTitle(), "Relatório de Boleto");
    EXPECT_EQ(itens(lista(b, "cbo_tb03_nome")), QStringList({"Todas", "Aluguel", "Suporte"}));
    EXPECT_EQ(itens(lista(b, "cbo_tb06_credito_debito")), QStringList({"Credito"}));
    EXPECT_EQ(lista(b, "cbo_totalizacao")->currentText(), "Nosso Numero");

    FINContaRel c("Comissões");
    EXPECT_EQ(lista(c, "cbo_totalizacao")->currentText(), "Total por vendedor");
    EXPECT_EQ(itens(lista(c, "cbo_totalizacao")).size(), 5);
    EXPECT_EQ(lista(c, "cbo_comissao_ativos")->currentText(), "sim");
}

TEST_P(TelaRelatorio, ConferenciaDoClienteEDoVendedor) {
    FINContaRel c("Comissões");
    QLineEdit* cli = caixa(c, "txt_tb06_cliente");
    cli->setText("12a");
    EXPECT_FALSE(c.valida_cliente());
    EXPECT_EQ(dialogo_->ultimo_texto(), "Por favor digite corretamente o número do cliente !!");
    cli->setText("100");
    EXPECT_TRUE(c.valida_cliente());
    EXPECT_EQ(caixa(c, "txt_cliente_nome")->text(), "Ana Lima");
    cli->setText("999");
    EXPECT_TRUE(c.valida_cliente());
    EXPECT_EQ(caixa(c, "txt_cliente_nome")->text(), "");
    cli->setText("");
    EXPECT_TRUE(c.valida_cliente());
    EXPECT_EQ(cli->text(), "Todos");
    QLineEdit* vend = caixa(c, "txt_tb03_comissao_conta");
    vend->setText("x");
    EXPECT_FALSE(c.valida_vendedor());
    EXPECT_EQ(dialogo_->ultimo_texto(), "Por favor digite corretamente o número do vendedor !!");
    vend->setText("");
    EXPECT_TRUE(c.valida_vendedor());
    EXPECT_EQ(vend->text(), "Todos");
    vend->setText("300");
    EXPECT_TRUE(c.valida_vendedor());
    EXPECT_EQ(caixa(c, "txt_vendedor_nome")->text(), "Carla Souza");
    // Tipo de pagamento: letras não trocam a escolha; Backspace volta a "Todos".
    QComboBox* tp = lista(c, "cbo_tb03_tipo_pagamento");
    if (tp->count() > 1) {
        tp->setCurrentIndex(1);
        QKeyEvent letra(QEvent::KeyPress, Qt::Key_T, Qt::NoModifier, "T");
        QApplication::sendEvent(tp, &letra);
        EXPECT_EQ(tp->currentIndex(), 1);
        QKeyEvent apaga(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
        QApplication::sendEvent(tp, &apaga);
        EXPECT_EQ(tp->currentText(), "Todos");
    }
}

TEST_P(TelaRelatorio, ListarLembraFiltrosELayoutAbreCom20Linhas) {
    LayoutRelatorio l;
    l.linhas_por_pagina = 35;
    l.retrato = true;
    grava_layout("Extrato", l);
    {
        FINContaRel e("Extrato");
        EXPECT_EQ(caixa(e, "txt_linhas_por_pagina")->text(), "20");
        EXPECT_TRUE(acha<QRadioButton>(e, "")); // há botões de opção
        // Período errado: mensagem e nada listado.
        caixa(e, "txt_data_inicio")->setText("");
        EXPECT_EQ(e.listar(DestinoRelatorio::Video), nullptr);
        EXPECT_FALSE(dialogo_->ultimo_texto().isEmpty());
        dialogo_->limpa();
        caixa(e, "txt_data_inicio")->setText("01/01/2023");
        caixa(e, "txt_data_fim")->setText("31/01/2023");
        EXPECT_EQ(e.listar(DestinoRelatorio::Video), nullptr);
        EXPECT_EQ(dialogo_->ultimo_texto(), "Não encontrado dados para o processamento !!");
        caixa(e, "txt_data_inicio")->setText("01/03/2024");
        caixa(e, "txt_data_fim")->setText("31/03/2024");
        lista(e, "cbo_tb04_nome")->setCurrentText("Receitas");
        lista(e, "cbo_tb03_nome")->setCurrentText("Suporte");
        caixa(e, "txt_tb06_cliente")->setText("200");
        lista(e, "cbo_pago")->setCurrentText("Todos");
        lista(e, "cbo_totalizacao")->setCurrentText("Total por conta");
        QXRPrintClip* v = e.listar(DestinoRelatorio::Video);
        ASSERT_NE(v, nullptr);
        const QString p = v->texto_pagina(0);
        EXPECT_TRUE(p.contains("Total Geral")) << p.toStdString();
        EXPECT_TRUE(p.contains("200,00"));
        EXPECT_TRUE(p.contains("G.Contas: Receitas  Conta: Suporte  Cliente: 200   "));
        EXPECT_TRUE(p.startsWith("5|Extrato|80|D|D|D|D|D|v|0| 20|-1|")) << p.left(60).toStdString();
        delete v;
    }
    // Posições 22 e 23 do usuário.
    EXPECT_EQ(um_parm_rec(0, 22, "", "_parm", sessao().usuario),
              "Receitas|200|01/03/2024|31/03/2024|Suporte|200|");
    EXPECT_EQ(um_parm_rec(0, 23, "", "_parm", sessao().usuario),
              "Todos|Todos|Todos|sim|20|Total por conta|Todos|Todos|Todos|Todos|");
    FINContaRel de_novo("Extrato");
    EXPECT_EQ(caixa(de_novo, "txt_data_inicio")->text(), "01/03/2024");
    EXPECT_EQ(caixa(de_novo, "txt_data_fim")->text(), "31/03/2024");
    EXPECT_EQ(lista(de_novo, "cbo_tb04_nome")->currentText(), "Receitas");
    EXPECT_EQ(lista(de_novo, "cbo_tb03_nome")->currentText(), "Suporte");
    EXPECT_EQ(caixa(de_novo, "txt_tb06_cliente")->text(), "200");
    EXPECT_EQ(caixa(de_novo, "txt_cliente_nome")->text(), "Bruno Reis");
    EXPECT_EQ(lista(de_novo, "cbo_pago")->currentText(), "Todos");
    EXPECT_EQ(lista(de_novo, "cbo_totalizacao")->currentText(), "Total por conta");
    EXPECT_EQ(caixa(de_novo, "txt_linhas_por_pagina")->text(), "20");
    // Os filtros do extrato não passam para as comissões.
    FINContaRel c("Comissões");
    EXPECT_EQ(caixa(c, "txt_data_inicio")->text(), "");
}

INSTANCIA_DIALETOS(TelaRelatorio);

// Foto da visualização de um extrato, gravada no arquivo de QUANTARA_FOTO: só por
// scripts/captura_telas_relatorio.sh.
TEST_P(TelaRelatorio, DISABLED_FotoDoExtratoNaVisualizacao) {
    FINContaRel e("Extrato");
    caixa(e, "txt_data_inicio")->setText("01/02/2024");
    caixa(e, "txt_data_fim")->setText("31/03/2024");
    lista(e, "cbo_pago")->setCurrentText("Todos");
    lista(e, "cbo_ativos")->setCurrentText("Todos");
    lista(e, "cbo_totalizacao")->setCurrentText("Sub-Total por data e Total no final");
    QXRPrintClip* v = e.listar(DestinoRelatorio::Video);
    ASSERT_NE(v, nullptr);
    v->resize(1340, 700);
    const QPixmap foto = v->grab();
    EXPECT_FALSE(foto.isNull());
    const QString destino = qEnvironmentVariable("QUANTARA_FOTO");
    if (!destino.isEmpty() && GetParam() == "access") EXPECT_TRUE(foto.save(destino));
    delete v;
}

// Botões "S" e "consultar": o pedido vai à janela de consulta; a conta escolhida traz o grupo.
TEST_P(TelaRelatorio, ConsultasDaConta) {
    QStringList pedidos;
    QString resposta;
    instala_consulta([&](const QString& p) {
        pedidos << p;
        return resposta;
    });
    FINContaRel e("Extrato");
    resposta = "Luz";
    e.consulta_conta();
    EXPECT_EQ(lista(e, "cbo_tb04_nome")->currentText(), "Pagamentos");
    EXPECT_EQ(lista(e, "cbo_tb03_nome")->currentText(), "Luz");
    EXPECT_EQ(e.filtro().conta, 30);
    resposta = "Sem grupo";
    e.consulta_conta();
    EXPECT_EQ(lista(e, "cbo_tb03_nome")->currentText(), "Luz");
    caixa(e, "txt_data_inicio")->setText("01/03/2024");
    caixa(e, "txt_data_fim")->setText("31/03/2024");
    resposta.clear();
    e.consultar();
    EXPECT_EQ(pedidos.value(0), "conta-extrato");
    EXPECT_EQ(pedidos.value(2), "lancarel|01/03/2024|31/03/2024|Pagamentos|Luz|");
    instala_consulta({});
}
