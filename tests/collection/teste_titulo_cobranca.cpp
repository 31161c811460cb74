// Título da cobrança: dígitos da agência e da conta de cada banco, código da espécie na remessa
// e instruções do boleto com a mesma multa e os mesmos juros que a remessa registra.
#include "collection/remessa_cnab400.h"
#include "collection/titulo_cobranca.h"
#include "base/rotinas_texto.h"

#include <gtest/gtest.h>

namespace {
TEST(TituloCobranca, DigitosDaAgenciaEDaContaDeCadaBanco) {
    struct Caso {
        const char* banco;
        const char* agencia_conta;
        const char* erro; // trecho da mensagem; "" quando confere
    } casos[] = {
        // Itaú: módulo 10 sobre agência (4) + conta (5).
        {"341", "1234567897", ""},
        {"341", "0742123458", ""},
        {"341", "1234567890", "dígito da conta 1234/56789 do Itaú"},
        {"341", "0742123456", "dígito da conta 0742/12345 do Itaú"},
        {"341", "123456789", "10 dígitos"},
        // Bradesco: módulo 11 (pesos 2 a 7) na agência (4) e na conta (7); resto 1 dá "P".
        {"237", "1234312345674", ""},
        {"237", "1009P1234564P", ""},
        {"237", "1009p1234564p", ""},
        {"237", "0001912345674", ""},
        {"237", "1234512345674", "dígito da agência 1234 do Bradesco"},
        {"237", "1234P12345674", "dígito da agência 1234 do Bradesco"},
        {"237", "1234312345671", "dígito da conta 1234567 do Bradesco"},
        {"237", "10099123456P4", "dígito da agência 1009 do Bradesco"},
        {"237", "1009P12345640", "dígito da conta 1234564 do Bradesco"},
        {"237", "12343123456", "13 caracteres"},
    };
    for (const Caso& c : casos) {
        const QString m = f_confere_conta_bancaria(c.banco, c.agencia_conta);
        if (*c.erro == 0) {
            EXPECT_EQ(m.toStdString(), "") << c.agencia_conta;
        } else {
            EXPECT_TRUE(m.contains(QString::fromUtf8(c.erro))) << c.agencia_conta << ": " << m.toStdString();
        }
    }
}

TEST(TituloCobranca, CodigoDaEspecieNaRemessaDeCadaBanco) {
    struct Caso {
        const char *banco, *sigla, *codigo;
    } casos[] = {
        {"341", "DS", "08"}, {"237", "DS", "12"}, {"341", "DM", "01"}, {"237", "DM", "01"},
        {"341", "NP", "02"}, {"237", "ND", "11"}, {"341", "ds", "08"}, {"237", "XX", "99"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(f_codigo_especie(c.banco, c.sigla), QByteArray(c.codigo)) << c.banco << " " << c.sigla;
    EXPECT_EQ(f_siglas_especie().first(), QString::fromLatin1(ESPECIE_PADRAO));
    EXPECT_EQ(f_nome_especie("DS"), QString::fromUtf8("Duplicata de serviço"));
}

// A multa e os juros de um dia impressos são os que o registro do título leva ao banco.
TEST(TituloCobranca, InstrucoesDizemOQueARemessaRegistra) {
    struct Caso {
        qint64 centavos;
        const char *multa, *juros; // juros "" quando o dia arredonda a zero
    } casos[] = {
        {15000, "R$ 3,00", "R$ 0,05"},
        {123456, "R$ 24,69", "R$ 0,41"},
        {9999999999LL, "R$ 2.000.000,00", "R$ 33.333,33"},
        {100, "R$ 0,02", ""},
    };
    for (const Caso& c : casos) {
        QString l[3];
        instrucoes_cobranca(c.centavos, l);
        EXPECT_EQ(l[0], QString::fromUtf8("APÓS O VENCIMENTO, COBRAR MULTA DE 2,00% (") + c.multa + ")");
        const QString juros = *c.juros ? QString::fromUtf8("E JUROS DE MORA DE 1,00% AO MÊS (") + c.juros +
                                             " POR DIA DE ATRASO)"
                                       : QString();
        EXPECT_EQ(l[1], juros);
        EXPECT_EQ(l[2], "");

        // O mesmo título na remessa do Itaú: juros de um dia (161–173) e multa (registro 2).
        CedenteRemessa ced;
        ced.banco = "341";
        ced.carteira = "175";
        ced.agencia = "1234";
        ced.conta = "56789";
        ced.conta_dv = "7";
        ced.cnpj = "11222333000181";
        ced.nome = "Empresa";
        TituloRemessa t;
        t.nosso_numero = "175-16030001-1";
        t.vencimento = QDate(2026, 3, 10);
        t.emissao = QDate(2026, 3, 1);
        t.centavos = c.centavos;
        t.pagador_nome = "Cliente";
        t.pagador_documento = "12345678909";
        t.cep = "01000000";
        t.multa_bp = MULTA_BP;
        t.juros_mes_bp = JUROS_MES_BP;
        QString erro;
        const QList<QByteArray> linhas = f_remessa_cnab400(ced, {t}, QDate(2026, 3, 1), 1, &erro).split('\n');
        ASSERT_EQ(erro, "");
        const qint64 juros_registrados = linhas[1].mid(160, 13).toLongLong();
        EXPECT_EQ(juros_registrados == 0, *c.juros == 0) << c.centavos;
        if (*c.juros) {
            EXPECT_TRUE(l[1].contains("R$ " + f_formata_valor(double(juros_registrados)))) << c.centavos;
        }
        EXPECT_EQ(linhas[2].mid(10, 13).toLongLong(), MULTA_BP); // multa de 2,00% registrada
    }
}
} // namespace
