// Nota fiscal de produtos sem tela: totais, metades e ICMS, parcelas, gravação e leitura.
#include "base/globais.h"
#include "invoices/base_notas.h"
#include "invoices/nota_fiscal.h"

namespace {
// Three units at 10,00 are 3000 cents; the half is 1500, and the ICMS of 270 is 18% of that half,
// not of the whole 3000.
TEST(TotaisNf, LinhasTotaisMetadesEIcms) {
    std::array<QString, LINHAS_PRODUTO_NF> q, u;
    q[0] = "3";
    u[0] = "10,00";
    q[1] = "2"; // sem preço: sem total
    TotaisNf t = f_totais_nf(q, u);
    ASSERT_TRUE(t.total_linha[0]);
    EXPECT_EQ(*t.total_linha[0], 3000);
    EXPECT_FALSE(t.total_linha[1]);
    // Only lines that got a total add to the products sum, so the unpriced second line leaves it
    // at 3000.
    EXPECT_EQ(*t.produtos, 3000);
    EXPECT_EQ(*t.metade, 1500);
    EXPECT_EQ(*t.icms, 270);
    q[0].clear(); // quantidade apagada: sem totais
    t = f_totais_nf(q, u);
    EXPECT_FALSE(t.produtos);
    EXPECT_FALSE(t.icms);
    // Quantities show with dots every three digits, and zero shows as an empty cell, not "0".
    EXPECT_EQ(f_mostra_quantidade_nf(1234567), "1.234.567");
    EXPECT_EQ(f_mostra_quantidade_nf(0), "");
}

// Option 0 is cash on the emission date; options 1 to 3 fall due 30, 45 and 60 days after
// emission.
TEST(ParcelasNf, AVistaEPrazosSomamOTotal) {
    const QDate e(2024, 3, 10);
    auto p = f_parcelas_nf(10000, e, {false, true, true, true});
    ASSERT_EQ(p.size(), 3);
    // 10000 split three ways gives 3333 each, and the last installment takes the leftover cent, so
    // the sum stays exact.
    EXPECT_EQ(p[0].valor, 3333);
    EXPECT_EQ(p[1].valor, 3333);
    EXPECT_EQ(p[2].valor, 3334);
    EXPECT_EQ(p[0].vencimento, e.addDays(30));
    EXPECT_EQ(p[1].vencimento, e.addDays(45));
    EXPECT_EQ(p[2].vencimento, e.addDays(60));
    EXPECT_EQ(p[2].numero, 3);
    p = f_parcelas_nf(10000, e, {true, false, false, false});
    ASSERT_EQ(p.size(), 1);
    EXPECT_EQ(p[0].valor, 10000);
    EXPECT_EQ(p[0].vencimento, e);
    // With only the 45 and 60 day options the numbering still starts at 1, and 10001 splits
    // without losing the odd cent.
    p = f_parcelas_nf(10001, e, {false, false, true, true});
    ASSERT_EQ(p.size(), 2);
    EXPECT_EQ(p[0].valor + p[1].valor, 10001);
    EXPECT_EQ(p[0].numero, 1);
    EXPECT_EQ(p[0].vencimento, e.addDays(45));
    // A zero total yields no installments even with an option checked.
    EXPECT_TRUE(f_parcelas_nf(0, e, {true, false, false, false}).isEmpty());
    // "a vista" tira os prazos; um prazo tira "a vista".
    EXPECT_EQ(f_opcoes_desdobramento({true, true, false, true}, 0),
              (std::array<bool, 4>{true, false, false, false}));
    // The second argument is the option just changed: checking the 30 day term (index 1) clears
    // cash and leaves the other terms as they were.
    EXPECT_EQ(f_opcoes_desdobramento({true, true, false, false}, 1),
              (std::array<bool, 4>{false, true, false, false}));
}

// Builds one outgoing note with a single 3 x 10,00 product and three installments, ready to save.
class NotaFiscalDados : public BaseNotasTeste {
  protected:
    NotaFiscal nota_basica() {
        NotaFiscal n;
        // The new number is one past the highest already saved for type "S", so it is "1" on an
        // empty base.
        n.numero = QString::number(f_maior_numero_nota("S") + 1);
        n.emissao = "10/03/2024";
        n.data_sai_entra = "10/03/2024";
        n.hora = "0930";
        n.natureza = "Venda";
        n.frete_por_conta = "2";
        n.destinatario = {0,
                          "Loja d'Ouro \"Ltda\"",
                          "11222333000181",
                          "Rua A",
                          "Centro",
                          "01000-000",
                          "SAO PAULO",
                          "1133334444",
                          "SP",
                          "123"};
        ProdutoNf p;
        p.descricao = "PARAFUSO";
        p.quantidade = 3;
        p.unitario = 1000;
        p.total = 3000;
        n.produtos = {p};
        // Slots 4 and 9 of valores both take the 3000 product total; slot 9 is checked again after
        // the note is read back.
        n.valores[4] = n.valores[9] = 3000;
        n.opcoes = {false, true, true, true};
        // The same options that are stored produce 1000 for each of the three installments.
        n.parcelas = f_parcelas_nf(3000, QDate(2024, 3, 10), n.opcoes);
        n.trans_numero = "77";
        return n;
    }
};

TEST_P(NotaFiscalDados, GravaLeEAtualizaClientes) {
    NotaFiscal n = nota_basica();
    n.transportador = {0, "Sem CNPJ"}; // transportador sem CNPJ: não vira cliente
    // Saving with true as a new note returns an empty string on success and leaves status "0".
    ASSERT_EQ(grava_nota_fiscal(n, true), "");
    EXPECT_EQ(n.numero, "1");
    EXPECT_EQ(n.status, "0");
    // The recipient with a CNPJ becomes the single client row.
    EXPECT_EQ(conta_sql("select count(*) from tb_cliente"), 1);
    NotaFiscal l;
    ASSERT_TRUE(f_le_nota_fiscal("1", "S", l));
    EXPECT_EQ(l.destinatario.nome, "Loja d'Ouro \"Ltda\"");
    EXPECT_EQ(l.hora, "0930");
    EXPECT_EQ(l.trans_numero, "77");
    EXPECT_EQ(l.transportador.codigo, 0);
    ASSERT_EQ(l.produtos.size(), 1);
    EXPECT_EQ(l.produtos[0].total, 3000);
    EXPECT_EQ(l.opcoes, (std::array<bool, 4>{false, true, true, true}));
    ASSERT_EQ(l.parcelas.size(), 3);
    EXPECT_EQ(l.parcelas[2].valor, 1000);
    EXPECT_EQ(*l.valores[9], 3000);

    // Segunda gravação: "Alterada"; o CNPJ já cadastrado atualiza o mesmo cliente.
    l.destinatario.codigo = f_cliente_por_cnpj("11222333000181");
    l.destinatario.bairro = "Novo";
    l.transportador = {0, "Transportes", "99888777000166"};
    // Saving the loaded note again with false sets status "1", and the recipient code found by
    // CNPJ updates client 1 instead of adding one.
    ASSERT_EQ(grava_nota_fiscal(l, false), "");
    EXPECT_EQ(l.status, "1");
    EXPECT_EQ(conta_sql("select count(*) from tb_cliente where tb_cliente_cnpj = '11222333000181'"), 1);
    EXPECT_EQ(texto_sql("select tb_cliente_bairro from tb_cliente where tb_cliente_codigo = 1"), "Novo");
    // The transporter now has a CNPJ, so it becomes client 2 with tipo_cli "2", and the note keeps
    // its code 2.
    EXPECT_EQ(texto_sql("select tb_cliente_tipo_cli from tb_cliente where tb_cliente_codigo = 2"), "2");
    EXPECT_EQ(conta_sql("select tb_nota_trans from tb_nota"), 2);
    // Marking the note as printed moves the status to "2".
    ASSERT_EQ(marca_nota_impressa(l), "");
    EXPECT_EQ(texto_sql("select tb_nota_status from tb_nota"), "2");

    // Entradas numeram à parte.
    NotaFiscal e = nota_basica();
    e.sai_entra = "E";
    // Incoming notes count from their own highest number, so this one is also "1".
    e.numero = QString::number(f_maior_numero_nota("E") + 1);
    e.destinatario.codigo = 1;
    ASSERT_EQ(grava_nota_fiscal(e, true), "");
    EXPECT_EQ(e.numero, "1");
    EXPECT_TRUE(f_le_nota_fiscal("1", "E", l));
    EXPECT_EQ(conta_sql("select count(*) from tb_nota"), 2);
    // Duas telas com o mesmo número novo: a segunda grava no seguinte.
    NotaFiscal a = nota_basica(), b = nota_basica();
    a.destinatario.codigo = b.destinatario.codigo = 1;
    ASSERT_EQ(grava_nota_fiscal(a, true), "");
    ASSERT_EQ(grava_nota_fiscal(b, true), "");
    // Both notes computed "2" before either was saved; a takes 2 and b moves on to 3 when it
    // saves.
    EXPECT_EQ(a.numero, "2");
    EXPECT_EQ(b.numero, "3");
}

INSTANCIA_DIALETOS(NotaFiscalDados);
} // namespace
