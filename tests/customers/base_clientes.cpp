#include "customers/base_clientes.h"

#include "base/globais.h"
#include "db/executa_sql.h"

void BaseClientesTeste::SetUp() {
    BaseCompletaTeste::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    sessao().usuario = QStringLiteral("kelvadm");
    g_sair_botao = true;
}

void BaseClientesTeste::cliente(int codigo, const QString& nome, const QMap<QString, QVariant>& outras) {
    QStringList colunas{"tb_cliente_codigo", "tb_cliente_nome"};
    QVariantList valores{codigo, nome};
    for (auto it = outras.cbegin(); it != outras.cend(); ++it) {
        colunas << it.key();
        valores << it.value();
    }
    comando_sql("insert into tb_cliente (" + colunas.join(", ") + ") values (" +
                    QStringList(colunas.size(), "?").join(", ") + ")",
                valores);
}

void BaseClientesTeste::contato(int cliente, const QDateTime& inicio, const QStringList& tipos) {
    comando_sql("insert into tb_contato (tb_cliente_codigo, tb_contato_dthorai, tb_contato_dthoraf, "
                "tb_contato_contato, tb_contato_status) values (?, ?, ?, 'X', 'Pendente')",
                {cliente, inicio, inicio.addSecs(600)});
    for (const QString& t : tipos)
        comando_sql("insert into tb_contato_tab values (?, ?, ?)", {cliente, inicio, t});
}

void BaseClientesTeste::conta_do_cliente(int conta, int cliente) {
    comando_sql("insert into tb03_conta (tb01_codigo, tb03_codigo, tb03_nome, tb03_cliente, "
                "tb03_tipo_contrato, tb03_ativo) values (1, ?, 'CONTA', ?, 1, '1')",
                {conta, cliente});
}
