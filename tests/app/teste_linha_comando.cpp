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

// O texto como o usuário o lê: sintaxe curta e descrição na mesma linha, na coluna 27;
// sintaxe longa sozinha e a descrição na linha de baixo, na mesma coluna.
TEST(LinhaComando, AjudaAlinhaAsDescricoes) {
    const QString t = f_texto_ajuda();
    EXPECT_TRUE(
        t.startsWith(QString::fromUtf8("Uso: quantara [opção]\n\nSem opção, abre o programa.\n\nOpções:\n")));
    EXPECT_TRUE(t.contains(QString::fromUtf8("\n  --versao                mostra a versão do programa\n")));
    EXPECT_TRUE(t.contains(
        QString::fromUtf8("\n  --gerar MM/AAAA [--grupo NOME] [--conta CODIGO] [--empresa N] [--sim]\n"
                          "                          gera os lançamentos automáticos do mês")));
    EXPECT_TRUE(t.endsWith(
        QString::fromUtf8("\nA pasta do programa é a do executável, ou a indicada em QUANTARA_PASTA.\n")));
}

TEST(LinhaComando, OpcoesReconhecidas) {
    EXPECT_FALSE(f_e_comando_linha({"quantara"}));
    EXPECT_TRUE(f_e_comando_linha({"quantara", "--versao"}));
    EXPECT_EQ(executa_linha_comando({"quantara", "--versao"}), 0);
    EXPECT_EQ(executa_linha_comando({"quantara", "--nao-existe"}), 2);
}
} // namespace

namespace {
// Sem opção o programa só abre a janela com tela gráfica; um argumento que não é opção, ou
// um a mais, é erro de uso.
TEST(LinhaComando, ArgumentoQueNaoEOpcaoESemTelaGrafica) {
    EXPECT_EQ(f_recusa_janela({"quantara", "relatorio.pdf"}), 2);
    EXPECT_EQ(executa_linha_comando({"quantara", "--versao", "x"}), 2);
    EXPECT_EQ(executa_linha_comando({"quantara", "--ajuda", "--sim"}), 2);
    const char* nomes[] = {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"};
    QByteArray antes[3];
    for (int i = 0; i < 3; ++i) {
        antes[i] = qgetenv(nomes[i]);
        qunsetenv(nomes[i]);
    }
    EXPECT_EQ(f_recusa_janela({"quantara"}), 1);
    qputenv("WAYLAND_DISPLAY", "wayland-0");
    EXPECT_EQ(f_recusa_janela({"quantara"}), -1);
    for (int i = 0; i < 3; ++i)
        if (antes[i].isNull())
            qunsetenv(nomes[i]);
        else
            qputenv(nomes[i], antes[i]);
}
} // namespace
