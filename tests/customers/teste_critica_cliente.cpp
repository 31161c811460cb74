/*
 * Runs f_critica_cliente over a table of cases and checks the returned message, the widget name
 * and the tab index. Each case starts from the complete record that completo() builds and blanks
 * one or two fields. Together the expectations fix the order of the checks: name first, then each
 * state, then each street number.
 */
#include "customers/cliente_dados.h"

#include <gtest/gtest.h>

namespace {
// texto is the expected message, campo is the widget to focus and aba is the tab; an empty texto
// pairs with an empty campo and -1.
struct CasoCritica {
    const char* caso;
    CamposCliente campos;
    const char* texto;
    const char* campo;
    int aba;
};

CamposCliente completo() {
    CamposCliente c;
    c.nome = "ACME";
    // Slot 0 is the correspondence/boleto address and slot 1 is the invoice address, going by the
    // messages and the "_nf" widget names below.
    for (int i = 0; i < 2; ++i) {
        c.municipio[i] = "CAMPINAS";
        c.estado[i] = "SP";
        c.endereco[i] = "RUA A";
        c.numero[i] = "10";
    }
    return c;
}

// Copies the complete record and applies muda, so each case differs from a valid record only in
// what its lambda changes.
template <class F> CamposCliente com(F muda) {
    CamposCliente c = completo();
    muda(c);
    return c;
}

TEST(CriticaCliente, NaOrdemDaTela) {
    const CasoCritica casos[] = {
        {"completo", completo(), "", "", -1},
        {"sem nome", com([](auto& c) { c.nome = "  "; }), "Por favor, digite o nome do cliente!",
         "tb_cliente_nome", -1},
        {"sem nome e sem estado", com([](auto& c) {
             // Both name and state are empty, yet only the name message is expected, so the name
             // is checked before any state.
             c.nome.clear();
             c.estado[0].clear();
         }),
         "Por favor, digite o nome do cliente!", "tb_cliente_nome", -1},
        {"município sem estado", com([](auto& c) { c.estado[0].clear(); }),
         "Atenção! Informe o Estado para correspondência e boleto!", "tb_cliente_estado", 1},
        {"município da nota sem estado", com([](auto& c) { c.estado[1].clear(); }),
         "Atenção! Informe o Estado para emissão da Nota Fiscal!", "tb_cliente_estado_nf", 1},
        {"sem município, estado vazio passa", com([](auto& c) {
             // With the municipality empty, an empty state is accepted; the state is required only
             // alongside a municipality.
             c.municipio[0].clear();
             c.estado[0].clear();
         }),
         "", "", -1},
        {"endereço sem número", com([](auto& c) { c.numero[0] = " "; }),
         "Por favor, digite o número do endereço do cliente!", "tb_cliente_numero", 1},
        {"endereço da nota sem número", com([](auto& c) { c.numero[1].clear(); }),
         "Por favor, digite o número do endereço do cliente!", "tb_cliente_numero_nf", 1},
        {"estado antes do número", com([](auto& c) {
             // The invoice state is reported ahead of the slot 0 number, so all state checks come
             // before the number checks.
             c.numero[0].clear();
             c.estado[1].clear();
         }),
         "Atenção! Informe o Estado para emissão da Nota Fiscal!", "tb_cliente_estado_nf", 1},
        {"sem endereço, número vazio passa", com([](auto& c) {
             // The same rule holds for numbers: with no street address, an empty number passes.
             c.endereco[1].clear();
             c.numero[1].clear();
         }),
         "", "", -1},
    };
    for (const auto& k : casos) {
        // The outputs are preset to "x" and 7, so the accepted cases prove that the function
        // resets them to "" and -1.
        QString campo = "x";
        int aba = 7;
        EXPECT_EQ(f_critica_cliente(k.campos, &campo, &aba), QString::fromUtf8(k.texto)) << k.caso;
        EXPECT_EQ(campo, QString::fromUtf8(k.campo)) << k.caso;
        EXPECT_EQ(aba, k.aba) << k.caso;
    }
}
} // namespace
