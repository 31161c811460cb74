// Boleto com base: número do ano, reserva e registro, preenchimento, recusas e mensagens.
#include "base/globais.h"
#include "collection/base_boleto.h"
#include "collection/telas/boleto_desenho.h"
#include "db/parametros.h"
#include "db/executa_sql.h"

namespace {
// Builds a PedidoBoleto in p_ before each preparation, so emite can hand the same request to
// f_emite_boleto. Resetting p_ keeps earlier fields from leaking into the next call.
class BoletoDados : public BaseBoletoTeste {
  protected:
    ResultadoBoleto prepara(const QString& chave, SaidaBoleto saida = SaidaBoleto::Impressora,
                            const QString& vencimento = "20/03/2006", const QString& valor = "150,00") {
        p_ = PedidoBoleto{};
        // "||10" gives only conta 10: no lançamento date or sequence, which is why the sequence is
        // stored as 0 and shown as "SEQ-0".
        p_.lancamento = f_le_chave_lancamento(chave);
        p_.vencimento = vencimento;
        p_.valor = valor;
        p_.saida = saida;
        p_.rotina = "Boleto / Multa";
        return f_prepara_boleto(p_);
    }
    QString emite(const QString& chave, const QString& vencimento = "20/03/2006",
                  const QString& valor = "150,00") {
        const ResultadoBoleto r = prepara(chave, SaidaBoleto::Impressora, vencimento, valor);
        // A preparation error is returned as is; otherwise the result is whatever f_emite_boleto
        // returns, empty on success.
        if (!r.erro.isEmpty()) return r.erro;
        return f_emite_boleto(r, p_, f_impressora_boleto());
    }
    PedidoBoleto p_;
};

TEST_P(BoletoDados, ImpressaoAMaoReservaNumeroEGravaOBoleto) {
    // "Video": mostra o próximo número e nada grava.
    const ResultadoBoleto v = prepara("||10", SaidaBoleto::Video);
    ASSERT_EQ(v.erro, "");
    EXPECT_EQ(v.numero, 1);
    EXPECT_EQ(v.boleto.nosso_numero, "175-16030001-1");
    EXPECT_EQ(f_emite_boleto(v, p_, f_impressora_boleto()), "");
    EXPECT_TRUE(boletos().isEmpty());
    EXPECT_TRUE(impressos_.isEmpty());
    // "Impressora": reserva e completa a linha (vezes emitido 1).
    ASSERT_EQ(emite("||10"), "");
    ASSERT_EQ(impressos_.size(), 1);
    const Boleto& b = impressos_[0];
    EXPECT_EQ(b.banco_codigo, "341-7");
    EXPECT_EQ(b.banco_nome, "Banco Itaú S.A.");
    EXPECT_EQ(b.vencimento, "20/03/2006");
    EXPECT_EQ(b.valor, "150,00");
    // Address parts are joined with two spaces, and each part of the CEP line is followed by six
    // spaces.
    EXPECT_EQ(b.sacado_endereco, "Rua d'Ajuda  10  sala 2");
    EXPECT_EQ(b.sacado_cep, "01000-000      Centro      São Paulo      SP      ");
    EXPECT_EQ(b.sacado_ac, "A/C Marta");
    EXPECT_EQ(b.documento_sup, "12.345.678/0001-95");
    EXPECT_EQ(b.documento_inf, "CNPJ- 12.345.678/0001-95");
    EXPECT_EQ(b.etiqueta_conta, "CTA-10 SEQ-0-EN");
    EXPECT_EQ(b.cedente, "Empresa   CNPJ: 11.222.333/0001-81");
    EXPECT_EQ(b.especie, "DS");
    // Instruções: a multa de 2% e os juros de 1% ao mês que a remessa registra, sobre 150,00.
    EXPECT_EQ(b.instrucao_inf[0], QString::fromUtf8("APÓS O VENCIMENTO, COBRAR MULTA DE 2,00% (R$ 3,00)"));
    EXPECT_EQ(b.instrucao_inf[1],
              QString::fromUtf8("E JUROS DE MORA DE 1,00% AO MÊS (R$ 0,05 POR DIA DE ATRASO)"));
    EXPECT_EQ(b.instrucao_sup[0], b.instrucao_inf[0]);
    EXPECT_EQ(b.barras.size(), 44);
    // Fields follow the columns número, usuário, vezes emitido, pago, printed nosso número and
    // rotina, where the rotina comes from p_.
    EXPECT_EQ(boletos(), QStringList{"1|ana|1|nao|175-16030001-1|Boleto / Multa"});
    RecordSet rs = consulta_sql("select tb08_lin_digitavel, tb08_obs, tb06_sequencia from tb08_boleto");
    EXPECT_EQ(rs.texto(0), b.linha_digitavel);
    EXPECT_EQ(rs.texto(1), "20/03/2006 10:00:00");
    // Stored as 0 because the chave carried no sequence.
    EXPECT_EQ(rs.numero(2), 0);
    // Segundo boleto do ano: N = 2.
    ASSERT_EQ(emite("||10", "25/03/2006"), "");
    EXPECT_EQ(boletos().value(1), "2|ana|1|nao|175-16030002-9|Boleto / Multa");
}

// N counts per vencimento year, but the base carries the print month. Boletos printed in March
// 2006 for 2006 and 2007 share the prefix "1603", so their numbers can collide.
TEST_P(BoletoDados, NumeroDoAnoPeloVencimento) {
    ASSERT_EQ(emite("||10", "31/12/2006"), "");
    ASSERT_EQ(emite("||10", "30/12/2006"), "");
    // O primeiro boleto com vencimento no ano seguinte começa em 1.
    ASSERT_EQ(emite("||10", "02/01/2007"), "");
    // Each of the three rows was emitted once.
    EXPECT_EQ(boletos().join(";").count("|ana|1|"), 3);
    // O primeiro de 2007 pulou os números já impressos no mês; o próximo de cada ano também pula.
    EXPECT_EQ(boletos().value(2).left(2), "3|");
    QString erro;
    const ContaBancaria conta = f_conta_bancaria_da_conta(10, &erro);
    int n2006 = 0, n2007 = 0;
    // In 2006, 1 and 2 are taken and 3 belongs to 2007 with the same printed prefix, so 4 is next.
    // In 2007, 3 is taken, so 4 is next as well.
    ASSERT_EQ(f_numero_livre(d("01/06/2006"), d("20/03/2006"), conta, &n2006), "");
    ASSERT_EQ(f_numero_livre(d("01/06/2007"), d("20/03/2006"), conta, &n2007), "");
    EXPECT_EQ(n2006, 4);
    EXPECT_EQ(n2007, 4);
    // O 10.000º boleto do ano é recusado e nada é reservado.
    sql("update tb08_boleto set tb08_nosso_numero = 9999 where tb08_nosso_numero = 2");
    EXPECT_EQ(
        emite("||10", "01/06/2006"),
        "Atenção!! Já existem 9999 boletos com vencimento em 2006: não há número para outro boleto no ano!");
    EXPECT_EQ(boletos().size(), 3);
}

TEST_P(BoletoDados, NossoNumeroImpressoNaoSeRepete) {
    // Runs the same scenario for Itaú ("1") and Bradesco ("0").
    for (const char* seletor : {"1", "0"}) {
        SCOPED_TRACE(seletor);
        sql("delete from tb08_boleto");
        banco(seletor);
        // Vencimentos in 2006, 2007, 2016 and 2007 restart N each year, giving 1, 1, 1, 2. All are
        // printed in March 2006 with prefix "1603", so the numbers actually used are 1, 2, 3 and
        // 4.
        relogio_->define(QDateTime(QDate(2006, 3, 20), QTime(10, 0)));
        // Três anos de vencimento impressos no mesmo mês: N recomeça em cada ano, o número impresso não.
        for (const char* v : {"20/03/2006", "20/03/2007", "20/03/2016", "21/03/2007"})
            ASSERT_EQ(emite("||10", v), "");
        // Dez anos depois, no mesmo mês (o mesmo dígito do ano), e com uma reserva em andamento.
        relogio_->define(QDateTime(QDate(2016, 3, 5), QTime(10, 0)));
        // In March 2016 the year digit is again 6, so "1603" is reused and the 2016 boleto skips
        // to 5.
        ASSERT_EQ(emite("||10", "20/03/2016"), "");
        // A reservation row ('*' in usuário) with N 6 and a 2040 vencimento still blocks 6,
        // although its year differs.
        comando_sql("insert into tb08_boleto (tb01_codigo, tb08_nosso_numero, tb06_data_vencimento, "
                    "tb06_sequencia, tb03_codigo, tb06_cliente, tb08_vezes_emitido, tb08_pago, "
                    "tb08_lin_digitavel, tb08_obs, tb08_nosso_numero_boleto, tb08_usuario, tb08_rotina) "
                    "values (1, 6, ?, 0, 10, 77, 0, '', '*', '*', '', '*', '')",
                    {d("10/01/2040")});
        // "Video" mostra o número que a impressão vai usar.
        const ResultadoBoleto v = prepara("||10", SaidaBoleto::Video, "20/03/2026");
        ASSERT_EQ(v.erro, "");
        // Video predicts the same N the next emission takes.
        EXPECT_EQ(v.numero, 7);
        ASSERT_EQ(emite("||10", "20/03/2026"), "");
        EXPECT_EQ(impressos_.last().nosso_numero, v.boleto.nosso_numero);
        RecordSet rs =
            consulta_sql("select tb08_nosso_numero, tb08_nosso_numero_boleto from tb08_boleto where "
                         "tb08_usuario <> '*' order by tb08_nosso_numero");
        QStringList impressos;
        QList<int> numeros;
        for (; !rs.eof(); rs.move_next()) {
            QString base;
            int n = 0;
            // Every stored nosso número must read back with the N in its column and the base
            // prefix "1603".
            ASSERT_TRUE(f_le_nosso_numero(seletor == QString("1") ? "341" : "237", rs.texto(1), &base, &n));
            EXPECT_EQ(n, int(rs.numero(0))) << rs.texto(1).toStdString();
            EXPECT_TRUE(base.startsWith("1603")) << base.toStdString();
            impressos << rs.texto(1);
            numeros << n;
        }
        // 6 is only the reservation, filtered out by usuário '*'.
        EXPECT_EQ(numeros, (QList<int>{1, 2, 3, 4, 5, 7}));
        impressos.removeDuplicates();
        // All six printed numbers differ.
        EXPECT_EQ(impressos.size(), 6);
    }
}

TEST_P(BoletoDados, SoImprimeDeLancamentoReimpressaoENaoEmite) {
    // lancamento takes date, sequence, conta and a value in cents, so 12345 is printed as 123,45.
    lancamento("20/03/2006", 3, 10, 12345);
    // The key is date|sequence|conta|nosso número; an empty fourth field reserves a new number.
    ASSERT_EQ(so_imprime("20/03/2006|3|10|"), "");
    ASSERT_EQ(impressos_.size(), 1);
    EXPECT_EQ(impressos_[0].valor, "123,45");
    EXPECT_EQ(impressos_[0].etiqueta_conta, "CTA-10 SEQ-3-EN");
    EXPECT_EQ(boletos(), QStringList{"1|ana|1|nao|175-16030001-1|FINSolicitacao"});
    // Reimpressão com o nosso número dado: mesma linha, vezes emitido + 1.
    ASSERT_EQ(so_imprime("20/03/2006|3|10|175-16030001-1"), "");
    EXPECT_EQ(boletos(), QStringList{"1|ana|2|nao|175-16030001-1|FINSolicitacao"});
    EXPECT_EQ(impressos_[1].nosso_numero, "175-16030001-1");
    // Nosso número dado sem registro: linha nova com vezes emitido 0; gravar sem imprimir.
    ASSERT_EQ(so_imprime("20/03/2006|3|10|175-16030007-8", true), "");
    EXPECT_EQ(impressos_.size(), 2);
    EXPECT_EQ(boletos().value(1), "7|ana|0|nao|175-16030007-8|FINSolicitacao");
    // Lançamento que não existe.
    EXPECT_EQ(so_imprime("21/03/2006|9|10|"),
              "lancamento nao encontrado & data: 21/03/2006 seq: 9 conta: 10");
}

TEST_P(BoletoDados, ImpressoraQueFalhaDeixaAReserva) {
    instala_impressora_boleto([](const Boleto&) { return QString("Nenhuma impressora instalada."); });
    // The printer error is returned, but the reservation row ('*', vezes 0) made before printing
    // remains.
    EXPECT_EQ(emite("||10"), "Nenhuma impressora instalada.");
    EXPECT_EQ(boletos(), QStringList{"1|*|0|||"});
    instala_impressora_boleto({});
}

// Each case first saves the bank option and then emits. The check order shows: the conta bancária
// comes before vencimento and value, and the account digits are checked after the value.
TEST_P(BoletoDados, Recusas) {
    struct Caso {
        QString opcao, chave, vencimento, valor, erro;
    } casos[] = {
        {"2|009|1234312345674|175|1234567897", "||10", "20/03/2006", "1,00",
         "Atenção!! Não encontrado o número da conta bancária!"},
        {"1||||", "||10", "20/03/2006", "1,00", "Atenção!! Não encontrado o número da conta bancária!"},
        {"1|||175|1234567897", "||10", "", "1,00", "Por favor digite a data de vencimento!"},
        {"1|||175|1234567897", "||10", "20/03/2006", "", "Por favor digite corretamente o valor"},
        {"1|||175|1234567897", "||10", "20/03/2006", "1,2,3", "Por favor digite corretamente o valor"},
        {"1|||175|1234567897", "||10", "20/03/2006", "100.000.000,00",
         "Atenção!! O valor do boleto deve ser menor que 100.000.000,00!"},
        {"1|||175|1234567897", "||10", "20/03/2006", "0,00",
         "Atenção!! O valor do boleto deve ser maior que 0,00!"},
        {"1|||175|1234567897", "||99", "20/03/2006", "1,00", "Numero da Conta do cliente não encontrada"},
        // Dígitos da conta bancária conferidos antes de imprimir.
        {"1|||175|1234567890", "||10", "20/03/2006", "1,00",
         "Atenção!! O dígito da conta 1234/56789 do Itaú não confere: confira a agência, a conta e os "
         "dígitos com o extrato do banco (Configurações, Banco do Boleto). O banco recusa boletos com a "
         "conta errada."},
        {"0|009|1234512345674||", "||10", "20/03/2006", "1,00",
         "Atenção!! O dígito da agência 1234 do Bradesco não confere: confira a agência, a conta e os "
         "dígitos com o extrato do banco (Configurações, Banco do Boleto). O banco recusa boletos com a "
         "conta errada."},
        {"0|009|1234312345671||", "||10", "20/03/2006", "1,00",
         "Atenção!! O dígito da conta 1234567 do Bradesco não confere: confira a agência, a conta e os "
         "dígitos com o extrato do banco (Configurações, Banco do Boleto). O banco recusa boletos com a "
         "conta errada."},
    };
    for (const Caso& c : casos) {
        um_parm_set(0, 18, "_parm", "_configuracoes", c.opcao);
        EXPECT_EQ(emite(c.chave, c.vencimento, c.valor), c.erro) << c.opcao.toStdString();
    }
    EXPECT_TRUE(boletos().isEmpty());
    EXPECT_TRUE(impressos_.isEmpty());
    banco("1");
    // 99.999.999,99 is the largest value accepted.
    EXPECT_EQ(emite("||10", "20/03/2006", "99.999.999,99"), "");
}

// The changes accumulate. Each new error appears while the earlier fields are still broken, so the
// checks run in this order: client exists, then endereço, then número, then CEP.
TEST_P(BoletoDados, PreenchimentoRecusaClienteIncompleto) {
    struct Caso {
        const char* sql;
        const char* erro;
    } casos[] = {
        {"update tb_cliente set tb_cliente_cep = null",
         "O CEP do Cliente está em branco!!  lancamento ->  data: 20/03/2006 seq:  conta: 10"},
        {"update tb_cliente set tb_cliente_numero = ''", "O número do endereco do Cliente está em branco!!   "
                                                         "lancamento ->  data: 20/03/2006 seq:  conta: 10"},
        {"update tb_cliente set tb_cliente_endereco = ''",
         "O endereco do Cliente está em branco!!   lancamento ->  data: 20/03/2006 seq:  conta: 10"},
        {"delete from tb_cliente",
         "Cliente não está ativo ou não cadastrado !!  lancamento ->  data: 20/03/2006 seq:  conta: 10"},
    };
    for (const auto& c : casos) {
        sql(c.sql);
        EXPECT_EQ(emite("||10"), QString::fromUtf8(c.erro));
    }
    EXPECT_TRUE(boletos().isEmpty());
}

TEST_P(BoletoDados, BancoDoClienteEDocumentoCpf) {
    // The client's bank name overrides the configured selector, and the CPF is formatted from the
    // client's document.
    cliente(78, "Bradesco", "123.456.789-09");
    conta_boleto(11, 78, 15000, 2);
    const ResultadoBoleto r = prepara("||11", SaidaBoleto::Video);
    ASSERT_EQ(r.erro, "");
    EXPECT_EQ(r.boleto.banco_codigo, "237-2");
    EXPECT_EQ(r.boleto.banco_nome, "Banco Bradesco S.A.");
    EXPECT_EQ(r.boleto.nosso_numero.left(7), "009/00/");
    EXPECT_EQ(r.boleto.instrucao_sup[0],
              QString::fromUtf8("APÓS O VENCIMENTO, COBRAR MULTA DE 2,00% (R$ 3,00)"));
    EXPECT_EQ(r.boleto.local_inf[1], QString::fromUtf8("OU EM QUALQUER BANCO, MESMO APÓS O VENCIMENTO."));
    EXPECT_EQ(r.boleto.documento_inf, "CPF- 123.456.789-09");
    EXPECT_EQ(r.boleto.etiqueta_conta, "CTA-11 SEQ-0");
    EXPECT_TRUE(r.boleto.barras.startsWith("2379"));
}

TEST_P(BoletoDados, MensagemValorEPendencias) {
    // Mensagem de todas as contas: imprime as linhas, não muda o valor.
    mensagem(0, "01/01/2000", "31/01/2000", 9900, "linha d'todos");
    ResultadoBoleto r = prepara("||10", SaidaBoleto::Video);
    EXPECT_EQ(r.boleto.mensagem[0], "linha d'todos");
    EXPECT_EQ(r.boleto.cabecalho_mensagem, "Mensagem da velmora ao Cliente:");
    EXPECT_EQ(r.boleto.valor, "150,00");
    // Mensagem da conta fora do período: linhas sim, valor não.
    mensagem(10, "01/04/2006", "30/04/2006", 20000, "abril", "PAGAR EM DIA");
    r = prepara("||10", SaidaBoleto::Video);
    EXPECT_EQ(r.boleto.mensagem[0], "abril");
    EXPECT_EQ(r.boleto.instrucao_sup[0], "PAGAR EM DIA");
    EXPECT_EQ(r.boleto.instrucao_inf[0],
              QString::fromUtf8("APÓS O VENCIMENTO, COBRAR MULTA DE 2,00% (R$ 3,00)"));
    // Vencimento 20/03 falls outside April, so mensagem_cobre is false: the lines and the upper
    // instruction are used, but the value is not, and the lower instruction keeps the multa.
    EXPECT_FALSE(r.dados.mensagem_cobre);
    EXPECT_EQ(r.boleto.valor, "150,00");
    // Dentro do período: o valor da mensagem vale; valor 0 deixa o do boleto.
    r = prepara("||10", SaidaBoleto::Video, "10/04/2006");
    EXPECT_TRUE(r.dados.mensagem_cobre);
    // Inside the period, 20000 cents replaces the value.
    EXPECT_EQ(r.boleto.valor, "200,00");
    mensagem(10, "01/04/2006", "30/04/2006", 0, "abril");
    r = prepara("||10", SaidaBoleto::Video, "10/04/2006");
    // A message value of 0 keeps the boleto's own value.
    EXPECT_EQ(r.boleto.valor, "150,00");
    // Duas mensagens: vale a de início mais recente.
    mensagem(10, "01/05/2006", "31/05/2006", 0, "maio");
    // With two messages, the one with the later start date is used even though the vencimento is
    // in neither period.
    EXPECT_EQ(prepara("||10", SaidaBoleto::Video).boleto.mensagem[0], "maio");
    // Sem linha: lista de pendências (com "Não listar", nada).
    sql("delete from tb09_boletomsg");
    // Three unpaid lançamentos, each given an emitted tb08 row, make up the pending list.
    for (const auto& [data, valor] :
         {std::pair{"10/03/2006", 10000.0}, {"08/02/2006", 10000.0}, {"09/01/2006", 5000.0}})
        lancamento(data, 1, 10, valor);
    sql("insert into tb08_boleto (tb01_codigo, tb08_nosso_numero, tb06_data_vencimento, tb06_sequencia, "
        "tb03_codigo, "
        "tb08_vezes_emitido, tb08_usuario) select 1, 50, tb06_data_vencimento, 1, 10, 0, 'ana' from "
        "tb06_lancamento");
    r = prepara("||10", SaidaBoleto::Video);
    EXPECT_EQ(r.boleto.mensagem[0], "Demonstrativo de lançamentos pendentes: ");
    EXPECT_TRUE(r.boleto.mensagem[2].startsWith("09/01/2006"));
    EXPECT_TRUE(r.boleto.mensagem[2].endsWith("50,00"));
    const Pendencias p = sg_pendencias(10, d("20/03/2006"), false, false);
    ASSERT_EQ(p.lista.size(), 3);
    // Measured to 20/03/2006: 10/03 is 10 days late, so no multa (100,00). 08/02 is 40 days late,
    // so 3% (103,00). 09/01 is 70 days late, so 4% (52,00).
    EXPECT_EQ(f_total_pendencias(p), 25500); // 52,00 + 103,00 + 100,00
    // Só o boleto emitido desta empresa conta: a reserva de número ("*") e o boleto de outra
    // empresa não fazem do lançamento uma pendência.
    sql("update tb08_boleto set tb08_usuario = '*' where tb06_data_vencimento = '2006-02-08'");
    sql("update tb08_boleto set tb01_codigo = 2 where tb06_data_vencimento = '2006-01-09'");
    const Pendencias so_emitido = sg_pendencias(10, d("20/03/2006"), false, false);
    ASSERT_EQ(so_emitido.lista.size(), 1);
    EXPECT_EQ(so_emitido.lista[0].vencimento, d("10/03/2006"));
    sql("update tb08_boleto set tb08_usuario = 'ana', tb01_codigo = 1");
    // nao_listar_mensagens clears both the lines and the header.
    p_.nao_listar_mensagens = true;
    EXPECT_EQ(f_prepara_boleto(p_).boleto.mensagem[0], "");
    EXPECT_EQ(f_prepara_boleto(p_).boleto.cabecalho_mensagem, "");
    // Pago há menos de 30 dias e nada pendente: agradecimento.
    sql("update tb06_lancamento set tb06_pago_cliente = 'x'");
    r = prepara("||10", SaidaBoleto::Video);
    EXPECT_EQ(r.boleto.mensagem[0],
              "Obrigado pelo pagamento anterior; vencimento 10/03/2006 no valor de R$ 100,00");
}

TEST(BoletoMulta, TabelaDeAtraso) {
    struct {
        qint64 valor;
        int dias;
        qint64 multa;
    } casos[] = {{10000, 30, 0},   {10000, 31, 300}, {10000, 59, 300}, {10000, 60, 400},
                 {10000, 65, 400}, {10000, 89, 400}, {10000, 90, 500}, {5000, 70, 200},
                 {333, 31, 10},    {150, 31, 5},     {149, 31, 4},     {10000, 0, 0}};
    // Up to 30 days there is no multa; 31–59 days is 3%, 60–89 is 4% and 90 or more is 5%.
    // Fractions of a cent round to nearest: 333×3% = 9,99 → 10, 150 → 4,5 → 5, 149 → 4,47 → 4.
    for (const auto& c : casos)
        EXPECT_EQ(f_multa(c.valor, c.dias), c.multa) << c.valor << " " << c.dias;
}

// Instantiates the BoletoDados TEST_P cases with the parameters this macro supplies.
INSTANCIA_DIALETOS(BoletoDados);
} // namespace
