/*
 * Seeds a ledger test database with five accounts, a client per account, open entries and two
 * bank-slip rows, so that the bank statement fixtures have entries to match against. SetUp runs
 * the parent setup first and inserts nothing when that setup failed or was skipped. fixture and
 * le_fixture are static, so tests that never touch the database can still find and read the
 * statement files. grava writes a file into the test folder and returns its path. baixados reads
 * back every settled entry as one text line, so tests can compare results as plain strings.
 */
#pragma once
// Base dos testes da conciliação: contas "Cliente" e "Pagamento" com clientes, documentos,
// lançamentos em aberto e boletos que casam com os extratos de tests/fixtures/extrato.
#include "ledger/base_contas.h"

#include <QFile>

class BaseConciliacaoTeste : public BaseContasTeste {
  protected:
    void SetUp() override {
        BaseContasTeste::SetUp();
        // Returning early keeps the inserts away from a database the base setup did not prepare.
        if (HasFatalFailure() || IsSkipped()) return;
        // The clock is fixed so that every date or marker the code derives from "now" comes out
        // the same on each run.
        relogio_->define(QDateTime(QDate(2008, 3, 20), QTime(9, 30)));
        // Each row creates an account of the given type, a client whose code is the account's
        // client number, and that client's document.
        const struct {
            int conta;
            const char* tipo;
            double cliente;
            const char* nome;
            const char* documento;
        } contas[] = {{1, "Cliente", 10, "CARLOS ALBERTO", ""},
                      {2, "Cliente", 20, "MARIA SILVA", "123.456.789-09"},
                      {3, "Cliente", 30, "JOSÉ DA CONCEIÇÃO", ""},
                      {4, "Pagamento", 40, "FORNECEDOR DE PAPEL LTDA", "11.222.333/0001-81"},
                      {5, "Cliente", 50, "PAO DE ACUCAR COMERCIO", ""}};
        for (const auto& c : contas) {
            // Fields not named keep the ContaTeste defaults: rule Mensal, group Mensais, value
            // 10000 and active "1". The name left empty becomes "c" plus the code, which the
            // proposals show as "1-c1".
            conta({.codigo = c.conta, .tipo = c.tipo, .cliente = c.cliente});
            cliente(c.cliente, c.nome);
            // cliente() has no document parameter, so the document column is filled by a separate
            // update keyed by the client code.
            comando_sql("update tb_cliente set tb_cliente_cnpj = ? where tb_cliente_codigo = ?",
                        {c.documento, c.cliente});
        }
        // Values are in cents; the conciliation tests show 15000 as R$ 150,00. Account 1 gets two
        // entries, sequence 0 and 1, and each one has its own bank slip.
        lancamento_manual("10/03/2008", 0, 1, 15000);
        boleto("10/03/2008", 0, 1, "175/18030037-1");
        lancamento_manual("11/03/2008", 1, 1, 19500);
        boleto("11/03/2008", 1, 1, "175/18030045-2");
        // Account 2 gets the same value twice, a month apart, so only the due date tells the two
        // entries apart.
        lancamento_manual("12/03/2008", 0, 2, 30000);
        lancamento_manual("12/04/2008", 0, 2, 30000);
        lancamento_manual("15/03/2008", 0, 3, 9990);
        lancamento_manual("15/03/2008", 0, 4, 45000);
        lancamento_manual("20/03/2008", 0, 5, 7500);
    }

  public:
    // Joins the compile-time fixtures directory with the "extrato" subfolder and the file name.
    static QString fixture(const QString& nome) {
        return QStringLiteral(QUANTARA_FIXTURES "/extrato/") + nome;
    }
    // Returns an empty array when the file cannot be opened, so callers check isEmpty before they
    // use the bytes.
    static QByteArray le_fixture(const QString& nome) {
        QFile f(fixture(nome));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

  protected:
    // A failed open is recorded as a non-fatal expectation, and the path is still returned so the
    // test carries on.
    QString grava(const QString& nome, const QByteArray& conteudo) {
        QFile f(pasta() + nome);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
        return pasta() + nome;
    }
    // Lançamentos baixados: "dd/mm/aaaa|seq|conta|valor|marca|fitid" em ordem.
    QStringList baixados() {
        QStringList r;
        // An entry counts as settled only when tb06_pago_cliente is neither null nor empty. Rows
        // are ordered by due date, then sequence, then account.
        for (const QVariantList& l : linhas_sql("select tb06_data_vencimento, tb06_sequencia, tb03_codigo, "
                                                "tb06_valor, tb06_pago_cliente, tb06_fitid "
                                                "from tb06_lancamento where tb06_pago_cliente is not null "
                                                "and tb06_pago_cliente <> '' order by 1, 2, 3")) {
            QStringList c;
            // Only the first 10 characters are read as an ISO date, so a time part, if the driver
            // returns one, is dropped before the date is turned into dd/MM/yyyy.
            c << QDate::fromString(l[0].toString().left(10), Qt::ISODate).toString("dd/MM/yyyy");
            for (int i = 1; i < l.size(); ++i)
                c << (i == 3 ? QString::number(l[i].toDouble()) : l[i].toString());
            r << c.join('|');
        }
        return r;
    }
};
