#include "collection/base_boleto.h"

#include "base/globais.h"
#include "collection/telas/boleto_desenho.h"
#include "db/executa_sql.h"
#include "db/parametros.h"

void BaseBoletoTeste::SetUp() {
    BaseLedgerTeste::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    sql("update tb01_empresa set tb01_cnpj = '11222333000181', tb01_homepage = 'www.empresa.com.br' where "
        "tb01_codigo = 1");
    banco("1");
    instala_impressora_boleto([this](const Boleto& b) {
        impressos_ << b;
        return QString();
    });
    cliente(77);
    conta_boleto(10, 77);
}

void BaseBoletoTeste::TearDown() {
    instala_impressora_boleto({});
    BaseLedgerTeste::TearDown();
}

void BaseBoletoTeste::banco(const QString& seletor) {
    um_parm_set(0, 18, "_parm", "_configuracoes", seletor + "|009|1234312345674|175|1234567897");
}

void BaseBoletoTeste::cliente(double codigo, const QString& banco, const QString& cnpj) {
    comando_sql("insert into tb_cliente (tb_cliente_codigo, tb_cliente_nome, tb_cliente_ativo, "
                "tb_cliente_endereco, tb_cliente_numero, tb_cliente_complemento, tb_cliente_cep, "
                "tb_cliente_bairro, tb_cliente_municipio, tb_cliente_estado, tb_cliente_cnpj, "
                "tb_cliente_banco, tb_cliente_contato) values (?, ?, '1', 'Rua d''Ajuda', '10', "
                "'sala 2', '01000-000', 'Centro', 'São Paulo', 'SP', ?, ?, 'Marta')",
                {codigo, "Cliente " + QString::number(codigo), cnpj, banco});
}

void BaseBoletoTeste::conta_boleto(int codigo, double cliente, double valor, int pagamento) {
    comando_sql("insert into tb03_conta (tb01_codigo, tb03_codigo, tb03_nome, tb03_nome_completo, "
                "tb03_credito_debito, tb03_data_vencimento, tb03_vencimento, tb03_valor_fixo, "
                "tb03_cliente, tb03_tipo_contrato, tb03_tipo_conta, tb03_ativo, tb03_tipo_pagamento) "
                "values (1, ?, ?, 'conta', 'c', ?, 'Mensal', ?, ?, 1, 'Cliente', '1', ?)",
                {codigo, "c" + QString::number(codigo), QDate(2006, 1, 10), valor, cliente, pagamento});
}

void BaseBoletoTeste::lancamento(const QString& data, int seq, int conta, double valor,
                                 const QString& ped_boleto, const QString& pago) {
    const QVariant ped = ped_boleto.isEmpty()
                             ? QVariant(QMetaType::fromType<QDateTime>())
                             : QVariant(QDateTime::fromString(ped_boleto, "dd/MM/yyyy hh:mm:ss"));
    comando_sql("insert into tb06_lancamento (tb01_codigo, tb06_data_vencimento, tb06_sequencia, "
                "tb03_codigo, tb06_cliente, tb06_valor, tb06_usuario, tb06_ativo, tb06_ped_boleto, "
                "tb06_pago_cliente) values (1, ?, ?, ?, 77, ?, 'ana', '1', ?, ?)",
                {d(data), seq, conta, valor, ped, pago});
}

void BaseBoletoTeste::mensagem(int conta, const QString& inicio, const QString& fim, qint64 valor,
                               const QString& linha1, const QString& boleto1) {
    MensagemBoleto m;
    m.conta = conta;
    m.inicio = d(inicio);
    m.fim = d(fim);
    m.valor = valor;
    m.cliente[0] = linha1;
    m.boleto[0] = boleto1;
    ASSERT_EQ(grava_mensagem(m), "");
}

QString BaseBoletoTeste::so_imprime(const QString& chave, bool so_grava) {
    PedidoBoleto p;
    p.lancamento = f_le_chave_lancamento(chave);
    p.rotina = "FINSolicitacao";
    p.da_solicitacao = true;
    p.so_grava = so_grava;
    return so_imprime_boleto(p, f_impressora_boleto());
}

QStringList BaseBoletoTeste::boletos() {
    RecordSet rs =
        consulta_sql("select tb08_nosso_numero, tb08_usuario, tb08_vezes_emitido, tb08_pago, "
                     "tb08_nosso_numero_boleto, tb08_rotina from tb08_boleto order by tb08_nosso_numero");
    QStringList l;
    for (; !rs.eof(); rs.move_next())
        l << QString::number(rs.numero(0)) + "|" + rs.texto(1) + "|" + QString::number(rs.numero(2)) + "|" +
                 rs.texto(3) + "|" + rs.texto(4) + "|" + rs.texto(5);
    return l;
}
