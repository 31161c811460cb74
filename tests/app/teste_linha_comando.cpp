#include "app/linha_comando.h"

#include <gtest/gtest.h>

namespace {
TEST(LinhaComando, AjudaListaTodasAsOpcoes) {
    const QString t = f_texto_ajuda();
    for (const auto& c : comandos_linha()) {
        EXPECT_TRUE(t.contains(c.sintaxe)) << c.sintaxe.toStdString();
        EXPECT_FALSE(c.descricao.isEmpty());
    }
    EXPECT_TRUE(t.contains("--versao"));
    EXPECT_TRUE(t.contains("--ajuda"));
}

TEST(LinhaComando, OpcoesReconhecidas) {
    EXPECT_FALSE(f_e_comando_linha({"quantara"}));
    EXPECT_TRUE(f_e_comando_linha({"quantara", "--versao"}));
    EXPECT_EQ(executa_linha_comando({"quantara", "--versao"}), 0);
    EXPECT_EQ(executa_linha_comando({"quantara", "--nao-existe"}), 2);
}
} // namespace
