#pragma once
// Base dos testes da baixa: contas, lançamentos e boletos na base, arquivos de retorno na
// pasta temporária e o retrato das tabelas que a baixa pode tocar.
#include "collection/gera_retorno.h"
#include "db/executa_sql.h"
#include "ledger/base_contas.h"

#include <QFile>

class BaseBaixaTeste : public BaseContasTeste {
  protected:
    void SetUp() override {
        BaseContasTeste::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        conta({.codigo = 1, .nome = "alfa"});
        conta({.codigo = 2, .nome = "beta"});
    }
    // Lançamento com boleto impresso com esse nosso número.
    void titulo(const QString& vencimento, int seq, int conta_, double valor, const QString& nosso) {
        lancamento_manual(vencimento, seq, conta_, valor);
        boleto(vencimento, seq, conta_, nosso);
    }
    QString grava(const QString& nome, const QByteArray& conteudo) {
        QFile f(pasta() + nome);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
        return pasta() + nome;
    }
    // Lançamentos e boletos como texto, em ordem: o que a baixa pode mudar.
    QString retrato() {
        QString t;
        for (const char* sql :
             {"select tb01_codigo, tb06_data_vencimento, tb06_sequencia, tb03_codigo, tb06_valor, "
              "tb06_pago_cliente, tb06_pago_vendedor from tb06_lancamento order by 2, 3, 4",
              "select tb01_codigo, tb08_nosso_numero, tb06_data_vencimento, tb06_sequencia, "
              "tb03_codigo, tb08_pago, tb08_nosso_numero_boleto from tb08_boleto order by 7, 3"}) {
            RecordSet rs = consulta_sql(sql);
            for (; !rs.eof(); rs.move_next()) {
                for (int i = 0; i < rs.num_campos(); ++i)
                    t += rs.texto(i) + "|";
                t += "\n";
            }
        }
        return t;
    }
    // Marca de pagamento do lançamento.
    QString pago(const QString& vencimento, int seq, int conta_) {
        RecordSet rs =
            consulta_sql("select tb06_pago_cliente from tb06_lancamento where tb06_data_vencimento = ? "
                         "and tb06_sequencia = ? and tb03_codigo = ?",
                         {d(vencimento), seq, conta_});
        return rs.texto(0);
    }
};
