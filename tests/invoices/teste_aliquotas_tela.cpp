// Tela de alíquotas da NFS-e: linhas lidas da tabela, linha nova gravada, linha sem data
// recusada, exclusão com pergunta.
#include "base/globais.h"
#include "invoices/aliquotas_nfse.h"
#include "invoices/telas/FINAliquotasNfse.h"
#include "suporte/ambiente_teste.h"
#include "suporte/kit_teste.h"

#include <QTableWidget>

namespace {
class TelaAliquotasNfse : public BaseCompletaTeste {};

void poe(QTableWidget* g, int linha, const QStringList& textos) {
    for (int c = 0; c < textos.size(); ++c)
        g->item(linha, c)->setText(textos[c]);
}

TEST_P(TelaAliquotasNfse, IncluiRecusaLinhaSemDataEExcluiComPergunta) {
    g_sair_botao = true;
    const int iniciais = conta_sql("select count(*) from tb12_aliquota_nfse");
    FINAliquotasNfse t;
    EXPECT_LE(t.sizeHint().width(), 1366);
    EXPECT_LE(t.sizeHint().height(), 768);
    auto* g = acha<QTableWidget>(t, "grd_aliquotas");
    ASSERT_EQ(g->rowCount(), iniciais);
    clica(t, "cmd_incluir");
    poe(g, iniciais, {"iss", "3509502", "010101", "01/01/2026", "2,5", "0"});
    clica(t, "cmd_salvar");
    EXPECT_EQ(conta_sql("select count(*) from tb12_aliquota_nfse where tb12_tributo = 'ISS' and "
                        "tb12_municipio = '3509502' and tb12_servico = '010101' and tb12_aliquota = 250"),
              1);
    AliquotaNfse a;
    ASSERT_TRUE(f_aliquota_nfse("ISS", QDate(2026, 5, 1), "3509502", "010101", a));
    EXPECT_EQ(a.aliquota, 250);

    // Sem a data de início: a caixa de erro, e a tabela fica como estava.
    clica(t, "cmd_incluir");
    poe(g, g->rowCount() - 1, {"CBS", "", "", "", "8,8", "0"});
    dialogo_->limpa();
    clica(t, "cmd_salvar");
    ASSERT_EQ(dialogo_->chamadas.size(), 1);
    EXPECT_EQ(dialogo_->chamadas[0].icone, Icone::Erro);
    EXPECT_EQ(conta_sql("select count(*) from tb12_aliquota_nfse"), iniciais + 1);

    // Excluir pergunta; "Não" mantém a linha, "Sim" a tira ao salvar.
    g->removeRow(g->rowCount() - 1);
    g->setCurrentCell(iniciais, 0);
    dialogo_->respostas = {Resposta::Nao, Resposta::Sim};
    clica(t, "cmd_excluir");
    EXPECT_EQ(g->rowCount(), iniciais + 1);
    clica(t, "cmd_excluir");
    EXPECT_EQ(g->rowCount(), iniciais);
    clica(t, "cmd_salvar");
    EXPECT_EQ(conta_sql("select count(*) from tb12_aliquota_nfse"), iniciais);
}

INSTANCIA_DIALETOS(TelaAliquotasNfse);
} // namespace
