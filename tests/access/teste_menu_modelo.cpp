// Tabelas do menu, direitos, escolhas, calendário e formatos das listas, sem banco.
#include "access/calendario_menu.h"
#include "access/login_dados.h"
#include "access/menu_modelo.h"
#include "access/pendencias.h"

#include <QSet>
#include <gtest/gtest.h>

namespace {
// Legendas visíveis de uma lista, em ordem.
QStringList visiveis(const ListaMenu& lista) {
    // Only the indices that f_entradas_visiveis returns are used, so entries that exist but are
    // not granted are left out.
    QStringList l;
    for (int i : f_entradas_visiveis(lista))
        l << f_legenda_menu(lista[i]);
    return l;
}

TEST(MenuModelo, TabelaInicialNadaConcedidoEComOsTextosGuardados) {
    // A fresh table has all of its entry texts, but none of them is visible yet. Every stored
    // entry starts with the mark character "0".
    const TabelasMenu m = f_menu_inicial();
    for (const auto& tabela : {m.primeira, m.segunda})
        for (const ListaMenu& lista : tabela)
            EXPECT_TRUE(visiveis(lista).isEmpty());
    // Entries are '|'-separated. The caption comes after the mark, and the last two fields are the
    // screen and its argument, here both FINContaCorrente.
    EXPECT_EQ(m.primeira[0][0], "0Conta|||FINContaCorrente|FINContaCorrente");
    // For a submenu entry, the number after the caption is an index into the second table. Entry
    // 7's 0 leads to segunda[0], which holds "Alterar senha/contato" at position 2.
    EXPECT_EQ(m.primeira[0][7], "0    Usuário    »|0|1860");
    // Index 1 points at segunda[1], which holds "Lançamento Manual" (row 26 of the rights test
    // below).
    EXPECT_EQ(m.primeira[2][0], "0       Lançamentos   »|1|2060");
    EXPECT_EQ(m.primeira[2][1], "0           Operação    »|2|2000");
    EXPECT_EQ(m.primeira[2][2], "0           Relatórios    »|3|1660");
    EXPECT_EQ(m.primeira[2][4], "0Boleto / Multa|||QXFEtiqueta|Boleto / Multa");
    EXPECT_EQ(m.primeira[3][1], "0Exportar/Importar|||FINClienteAtualiza|FINClienteAtualiza||*edita");
    // The list of running screens starts empty and is filled at run time by f_lista_em_execucao.
    EXPECT_TRUE(m.primeira[GRUPO_EM_EXECUCAO][0].isEmpty());
    EXPECT_EQ(m.segunda[0][2], "0Alterar senha/contato|||QXFUsuarioCentroCusto|Muda senha");
    EXPECT_TRUE(m.segunda[4][0].isEmpty());
}

// Onde cada descrição concede (tabela, grupo, entrada); grupo -1: não concede nada.
struct CasoConcessao {
    const char* descricao;
    bool primeira;
    int grupo;
    int entrada;
};

class Concessao : public ::testing::TestWithParam<CasoConcessao> {};

// A description is matched exactly against the caption, blanks and case included. "    Usuário
// »" grants entry 7, while "Usuário" and "Usuário    »" grant nothing.
TEST_P(Concessao, ConcedeSoALegendaIgualComOsBrancos) {
    const CasoConcessao& c = GetParam();
    TabelasMenu m = f_menu_inicial();
    const QString descricao = QString::fromUtf8(c.descricao);
    // concede_menu returns true only when it actually granted an entry.
    EXPECT_EQ(concede_menu(m, descricao), c.grupo >= 0);
    int concedidas = 0;
    for (const auto& tabela : {m.primeira, m.segunda})
        for (const ListaMenu& lista : tabela)
            concedidas += visiveis(lista).size();
    // A matching description grants exactly one entry across both tables.
    EXPECT_EQ(concedidas, c.grupo >= 0 ? 1 : 0);
    if (c.grupo < 0) return;
    const ListaMenu& lista = c.primeira ? m.primeira[c.grupo] : m.segunda[c.grupo];
    // f_legenda_menu returns the caption with its leading and trailing blanks intact.
    EXPECT_EQ(f_legenda_menu(lista[c.entrada]), descricao);
    // A mesma descrição outra vez não acha mais entrada com a marca "0".
    EXPECT_FALSE(concede_menu(m, descricao));
}

INSTANTIATE_TEST_SUITE_P(
    Descricoes, Concessao,
    ::testing::Values(CasoConcessao{"Conta", true, 0, 0}, CasoConcessao{"    Usuário    »", true, 0, 7},
                      CasoConcessao{"Usuário", true, -1, 0}, CasoConcessao{"Usuário    »", true, -1, 0},
                      CasoConcessao{"           Relatórios    »", true, 2, 2},
                      CasoConcessao{"Relatórios", true, -1, 0}, CasoConcessao{"Boleto / Multa", true, 2, 4},
                      CasoConcessao{"Boleto", false, 3, 1}, CasoConcessao{"Cadastro do Usuário", false, 0, 0},
                      CasoConcessao{"conta", true, -1, 0}, CasoConcessao{"Sobre", true, 5, 3},
                      CasoConcessao{"           Cadastro      »", true, -1, 0},
                      CasoConcessao{"", true, -1, 0}));

// tela and argumento are compared only when acao is Tela.
struct CasoEscolha {
    const char* legenda;
    bool primeira;
    EscolhaMenu::Acao acao;
    const char* tela;
    const char* argumento;
};

class Escolha : public ::testing::TestWithParam<CasoEscolha> {};

TEST_P(Escolha, LegendaConcedidaDizOQueAbre) {
    const CasoEscolha& c = GetParam();
    TabelasMenu m = f_menu_inicial();
    const QString legenda = QString::fromUtf8(c.legenda);
    // The lambda reads m each time it runs, so the same call is checked before and after the
    // concession.
    const auto escolhe = [&] {
        return c.primeira ? f_escolha_primeira(m, legenda) : f_escolha_segunda(m, legenda);
    };
    // Não concedida: nada.
    EXPECT_EQ(escolhe().acao, EscolhaMenu::Acao::Nada);
    ASSERT_TRUE(concede_menu(m, legenda));
    const EscolhaMenu e = escolhe();
    EXPECT_EQ(e.acao, c.acao);
    EXPECT_EQ(e.legenda, legenda);
    // The argument can differ from the screen. For example, "Suporte Base de Dados" opens
    // QXFManuMenu with "compactar-menu".
    if (c.acao == EscolhaMenu::Acao::Tela) {
        EXPECT_EQ(e.tela, QString::fromUtf8(c.tela));
        EXPECT_EQ(e.argumento, QString::fromUtf8(c.argumento));
    }
    // A help entry always points at the menu's own help page.
    if (c.acao == EscolhaMenu::Acao::Ajuda) EXPECT_EQ(e.pagina, "QXFMenu.htm");
}

INSTANTIATE_TEST_SUITE_P(
    Entradas, Escolha,
    ::testing::Values(
        CasoEscolha{"Conta", true, EscolhaMenu::Acao::Tela, "FINContaCorrente", "FINContaCorrente"},
        CasoEscolha{"Cliente", true, EscolhaMenu::Acao::Tela, "FINCliente", "FINCliente"},
        CasoEscolha{"Boleto / Multa", true, EscolhaMenu::Acao::Tela, "QXFEtiqueta", "Boleto / Multa"},
        CasoEscolha{"Suporte Base de Dados", true, EscolhaMenu::Acao::Tela, "QXFManuMenu", "compactar-menu"},
        CasoEscolha{"Imprimir Manual", true, EscolhaMenu::Acao::Tela, "QXFSuporte1", "Imprimir Manual"},
        CasoEscolha{"Cópia de segurança", true, EscolhaMenu::Acao::Tela, "QXFCopiaSeguranca",
                    "QXFCopiaSeguranca"},
        CasoEscolha{"Sobre", true, EscolhaMenu::Acao::Tela, "QXFEmpresaDefine", "sobre"},
        CasoEscolha{"Manual", true, EscolhaMenu::Acao::Ajuda, "", ""},
        CasoEscolha{"    Usuário    »", true, EscolhaMenu::Acao::Nada, "", ""},
        CasoEscolha{"Alterar senha/contato", false, EscolhaMenu::Acao::Tela, "QXFUsuarioCentroCusto",
                    "Muda senha"},
        CasoEscolha{"Comissões", false, EscolhaMenu::Acao::Tela, "FINContaRel", "Comissões"},
        CasoEscolha{"Gerar Arq.Notas Emitidas", false, EscolhaMenu::Acao::Tela, "FINContaGerarArq",
                    "FINContaGerarArq"}));

TEST(MenuModelo, PrimeiraColunaNaoAchaEntradaDaSegundaNemAoContrario) {
    TabelasMenu m = f_menu_inicial();
    // "Extrato" exists only in the second table and "Conta" only in the first. Each lookup
    // searches only its own table.
    concede_menu(m, "Extrato");
    concede_menu(m, "Conta");
    EXPECT_EQ(f_escolha_primeira(m, "Extrato").acao, EscolhaMenu::Acao::Nada);
    EXPECT_EQ(f_escolha_segunda(m, "Conta").acao, EscolhaMenu::Acao::Nada);
}

TEST(MenuModelo, EmExecucaoListaAsTelasSemAConsultaComALarguraDaMaiorLegenda) {
    int largura = -1;
    // The lookup window's title is dropped. The width is 88 per character of the longest visible
    // caption: "Cadastro de Usuário" has 19 characters, so 88 × 19 = 1672.
    ListaMenu l = f_lista_em_execucao({"Tabelas", "Torvik - Consulta", "Cadastro de Usuário"}, largura);
    EXPECT_EQ(visiveis(l), (QStringList{"Tabelas", "Cadastro de Usuário"}));
    EXPECT_EQ(largura, 88 * 19);
    // An empty list gives width 0.
    l = f_lista_em_execucao({}, largura);
    EXPECT_TRUE(visiveis(l).isEmpty());
    EXPECT_EQ(largura, 0);
    QStringList muitas;
    for (int i = 0; i < 15; ++i)
        muitas << "Tela " + QString::number(i);
    // Fifteen titles are cut to ENTRADAS_MENU visible entries.
    l = f_lista_em_execucao(muitas, largura);
    EXPECT_EQ(visiveis(l).size(), ENTRADAS_MENU);
}

TEST(MenuModelo, LinhasDosDireitosNaOrdemDasTabelasComOsRotulos) {
    // Rows from the first table come first, labelled with the group name, and rows 23–35 come from
    // the second table, labelled "sub … »". sequencia is the entry's index within its own list.
    const QVector<LinhaDireito> l = f_linhas_direitos(f_menu_inicial());
    ASSERT_EQ(l.size(), 36);
    const auto texto = [](const LinhaDireito& d) {
        return d.menu_principal + "|" + QString::number(d.sequencia) + "|" + d.descricao;
    };
    EXPECT_EQ(texto(l[0]), "Relógio|0|Conta");
    EXPECT_EQ(texto(l[7]), "Relógio|7|    Usuário    »");
    EXPECT_EQ(texto(l[8]), "Cadastro|0|Configurações");
    EXPECT_EQ(texto(l[9]), "Processamento|0|       Lançamentos   »");
    EXPECT_EQ(texto(l[14]), "Relatório|0|Cliente");
    EXPECT_EQ(texto(l[18]), "Ajuda|0|Suporte Base de Dados");
    EXPECT_EQ(texto(l[22]), "Ajuda|4|Cópia de segurança");
    EXPECT_EQ(texto(l[23]), "sub Acesso »|0|Cadastro do Usuário");
    EXPECT_EQ(texto(l[26]), "sub Empresa »|0|Lançamento Manual");
    EXPECT_EQ(texto(l[28]), "sub Horário de Trabalho »|0|Baixa Automática");
    EXPECT_EQ(texto(l[29]), "sub Horário de Trabalho »|1|Remessa de Boletos");
    EXPECT_EQ(texto(l[35]), "sub Opções »|2|Comissões");
    // Uma entrada "X" não entra.
    TabelasMenu m = f_menu_inicial();
    // Changing the mark of primeira[1][0] to 'X' removes only that row, so 36 becomes 35.
    m.primeira[1][0][0] = 'X';
    EXPECT_EQ(f_linhas_direitos(m).size(), 35);
}

struct CasoZona {
    int x, y, video;
    bool dentro;
};

TEST(MenuModelo, ZonaDeAjudaPelasMedidasDoVideo) {
    // Tela em (1000, 500) com 6000 de largura: canto da zona em x = 7000 - a, y = 500 + b.
    const CasoZona casos[] = {
        {6445, 886, 12000, true},  {6346, 886, 12000, true},   {6345, 886, 12000, false},
        {6744, 886, 12000, true},  {6745, 886, 12000, false},  {6445, 885, 12000, false},
        {6445, 1384, 12000, true}, {6445, 1385, 12000, false}, {6445, 886, 13000, true},
        {6300, 1001, 15000, true}, {6445, 886, 15000, false},  {6599, 1499, 15000, true},
    };
    // With video 12000 the zone spans x from 6346 to 6744 and y from 886 to 1384, both ends
    // included. With video 15000 the zone moves: (6445, 886) falls outside, while (6300, 1001) and
    // (6599, 1499) fall inside. The result is "sim" inside and "" outside.
    for (const CasoZona& c : casos)
        EXPECT_EQ(f_mouse_na_area(1000, 6000, 500, c.x, c.y, c.video), c.dentro ? "sim" : "")
            << c.x << "," << c.y << " video " << c.video;
}

TEST(MenuModelo, FigurasNumaLinhaComIntervaloDeNoMinimo100) {
    std::array<int, FIGURAS_MENU> larguras;
    larguras.fill(900);
    // At width 21000: (21000 − 6600 − 900) / 7 = 1928. So esquerda[0] = 1928 and esquerda[1] =
    // 1928 + 900 + 1928 = 4756.
    PosicaoFiguras p = f_posicoes_figuras(21000, larguras, 900);
    EXPECT_EQ(p.intervalo, (21000 - 6 * 1100 - 900) / 7);
    EXPECT_EQ(p.esquerda[0], p.intervalo);
    EXPECT_EQ(p.esquerda[1], p.esquerda[0] + 900 + p.intervalo);
    // The array has one more position than there are figures. The extra slot at index FIGURAS_MENU
    // follows esquerda[5] with the same spacing.
    EXPECT_EQ(p.esquerda[FIGURAS_MENU], p.esquerda[5] + 900 + p.intervalo);
    // At width 3000 the computed gap would be negative, so it is raised to the minimum of 100.
    p = f_posicoes_figuras(3000, larguras, 900);
    EXPECT_EQ(p.intervalo, 100);
    EXPECT_EQ(p.esquerda[0], 100);
}

TEST(MenuModelo, CoresDoProgramaEmRgb) {
    const struct {
        const char* cor;
        bool ok;
        unsigned rgb;
    } casos[] = {{"12648447", true, 0xFFFFC0},
                 {"&HFF0000", true, 0x0000FF},
                 {"&H0000FF", true, 0xFF0000},
                 {"&H00C0FFFF&", true, 0xFFFFC0},
                 {"255", true, 0xFF0000},
                 {"azul", false, 0},
                 {"", false, 0},
                 {"&H1000000", false, 0}};
    for (const auto& c : casos) {
        unsigned rgb = 0;
        EXPECT_EQ(f_cor_rgb(c.cor, rgb), c.ok) << c.cor;
        if (c.ok) EXPECT_EQ(rgb, c.rgb) << c.cor;
    }
}

TEST(CalendarioMenu, CasasDoMesComDomingosFeriadosEHoje) {
    // 1º de março de 2006 foi uma quarta-feira.
    const QDate hoje(2006, 3, 20);
    // Day d of March 2006 sits in casa d + 2, and Sunday is the first column. So the 5th lands in
    // casa 7, today the 20th in casa 22, and the 26th in casa 28.
    const QVector<CasaCalendario> c =
        f_casas_calendario(2006, 3, {QDate(2006, 3, 21), QDate(2006, 3, 26)}, hoje);
    ASSERT_EQ(c.size(), CASAS_CALENDARIO);
    EXPECT_EQ(c[2].texto, "");
    EXPECT_EQ(c[2].cor, CorCasa::Branca);
    EXPECT_EQ(c[3].texto, "1");
    EXPECT_EQ(c[3].cor, CorCasa::Branca);
    EXPECT_EQ(c[7].texto, "5");
    EXPECT_EQ(c[7].cor, CorCasa::Domingo);
    EXPECT_EQ(c[22].texto, "20");
    EXPECT_EQ(c[22].cor, CorCasa::Hoje);
    EXPECT_EQ(c[23].cor, CorCasa::Feriado);
    EXPECT_EQ(c[28].texto, "26");
    // When a Sunday is also a holiday it takes the holiday color, and a holiday that is today does
    // too.
    EXPECT_EQ(c[28].cor, CorCasa::Feriado); // domingo e feriado
    EXPECT_EQ(c[33].texto, "31");
    EXPECT_EQ(c[34].texto, "");
    // Hoje num feriado: vermelho.
    EXPECT_EQ(f_casas_calendario(2006, 3, {hoje}, hoje)[22].cor, CorCasa::Feriado);
    // Julho de 2006 começa num sábado e usa a última casa.
    const QVector<CasaCalendario> julho = f_casas_calendario(2006, 7, {}, hoje);
    EXPECT_EQ(julho[6].texto, "1");
    // July starts on a Saturday in casa 6, so the 31st falls in casa 36.
    EXPECT_EQ(julho[36].texto, "31");
    EXPECT_EQ(f_nome_mes_calendario(3), "MARÇO");
}

TEST(Pendencias, LinhasDasListasComOsBrancosDoPrograma) {
    EXPECT_EQ(f_linha_sem_boleto("10/05/2006", "0", "12", "ACME"), "    10/05/2006       0       12 - ACME");
    EXPECT_EQ(f_linha_ocorrencia("10/05/2006", "3", "12", "ACME", 1), "  10/05/2006        3     12 - ACME");
    // The last argument 5 adds the "(Deposito)" suffix; with 1 there is none. The column widths
    // shift with the length of the number.
    EXPECT_EQ(f_linha_ocorrencia("10/05/2006", "12", "7", "BETA", 5),
              "  10/05/2006      12     7 - BETA (Deposito)");
    EXPECT_EQ(f_titulos_sem_boleto().first(), "              LANÇAMENTOS SEM BOLETO");
    EXPECT_EQ(f_titulos_ocorrencias().first(), "            BOLETOS/DEPOSITOS PENDENTES");
}

TEST(LoginDados, AvisosDosDadosQueFaltamNaEmpresa) {
    // A company that does not exist gives one warning. A company that exists without a name or
    // home page gives two, each ending with the company code.
    EXPECT_EQ(f_avisos_empresa("3", EmpresaLogin{}),
              QStringList{" Atenção! Cadastre pelo menos uma empresa! "});
    EmpresaLogin e;
    e.existe = true;
    EXPECT_EQ(f_avisos_empresa("3", e), (QStringList{" Atenção! Informe o nome da empresa  3",
                                                     " Atenção! Informe o nome da Home page da empresa  3"}));
    e.nome = "A";
    e.homepage = "www.a.com.br";
    e.logo = "logo.bmp";
    EXPECT_TRUE(f_avisos_empresa("3", e).isEmpty());
}

} // namespace
