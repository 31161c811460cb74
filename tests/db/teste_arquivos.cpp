/*
 * Exercises the file helpers. A wildcard lookup returns the matching file name, and folder
 * creation accepts an existing folder. Numbered handles open in Output, Append or Input mode;
 * written lines end in CR LF, and read lines come back without it. A failure returns as text whose
 * fields hold an error marker, a code and a message.
 */
#include "base/arquivos.h"
#include "base/rotinas_texto.h"
#include "suporte/ambiente_teste.h"

#include <QDir>
#include <QFile>

namespace {
class Arquivos : public AmbienteTeste {};

TEST_F(Arquivos, BuscaComCuringaEPastas) {
    QFile f(pasta() + "CB010203.RET");
    f.open(QIODevice::WriteOnly);
    f.close();
    // Only the bare file name comes back, not the folder; no match gives empty text.
    EXPECT_EQ(f_existe_arquivo(pasta() + "CB*.RET"), "CB010203.RET");
    EXPECT_EQ(f_existe_arquivo(pasta() + "CN*.RET"), "");
    EXPECT_EQ(f_existe_arquivo(pasta() + "CB010203.RET"), "CB010203.RET");
    EXPECT_EQ(f_cria_pasta(pasta() + "Backup"), "");
    EXPECT_EQ(f_cria_pasta(pasta() + "Backup"), ""); // já existe: sem erro
    EXPECT_TRUE(QDir(pasta() + "Backup").exists());
}

TEST_F(Arquivos, GravaELeLinhasComCrLf) {
    const QString c = pasta() + "saida.txt";
    ASSERT_EQ(f_abre_arquivo("Output", c, 1), "");
    grava_linha(1, QString::fromUtf8("primeira ção"));
    grava_linha(1, "segunda");
    fecha_arquivo(1);
    ASSERT_EQ(f_abre_arquivo("Append", c, 1), "");
    grava_linha(1, "terceira");
    fecha_arquivo(1);
    QFile f(c);
    f.open(QIODevice::ReadOnly);
    // Append after Output keeps the first two lines, and accented UTF-8 text survives the round
    // trip.
    EXPECT_EQ(QString::fromUtf8(f.readAll()), QString::fromUtf8("primeira ção\r\nsegunda\r\nterceira\r\n"));
    ASSERT_EQ(f_abre_arquivo("Input", c, 2), "");
    QString l;
    QStringList lidas;
    while (le_linha(2, l))
        lidas << l;
    fecha_arquivo(2);
    EXPECT_EQ(lidas, (QStringList{QString::fromUtf8("primeira ção"), "segunda", "terceira"}));
}

TEST_F(Arquivos, FalhaVoltaComoTextoDeErro) {
    // A missing folder gives field 1 "*Erro*", field 2 code 53 and a non-empty message in field 3,
    // with no exception.
    const QString r = f_abre_arquivo("Input", pasta() + "nao/existe.txt", 3);
    EXPECT_EQ(f_campo(r, 1), "*Erro*");
    EXPECT_EQ(f_campo(r, 2), "53");
    EXPECT_FALSE(f_campo(r, 3).isEmpty());
    EXPECT_LE(f_usuario_windows().size(), 24);
}
} // namespace
