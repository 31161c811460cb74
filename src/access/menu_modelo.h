#pragma once
// Tabelas do menu (colunas das figuras e segundas colunas), direitos dos grupos de acesso
// e a decisão do que cada escolha abre. Sem widgets: a tela menu só desenha.
//
// Cada entrada é um texto de pedaços separados por "|": 1 marca e legenda ("0" não concedida,
// "X" sempre escondida; concedida fica só a legenda), 2 lista da segunda coluna, 3 largura
// dela em twips, 4 tela, 5 argumento (g_opcao_menu), 7 "*edita".
#include <QString>
#include <QStringList>
#include <QVector>
#include <array>

inline constexpr int GRUPOS_MENU = 8;
inline constexpr int ENTRADAS_MENU = 12;
// Grupo das figuras montado com as telas abertas.
inline constexpr int GRUPO_EM_EXECUCAO = 4;
// Figuras do menu (grupos 0 a 5) e a figura de saída.
inline constexpr int FIGURAS_MENU = 6;
// Legenda da janela de consulta, que não entra em "em execução".
inline constexpr const char* LEGENDA_CONSULTA = "Torvik - Consulta";
// Página de ajuda da entrada "Manual".
inline constexpr const char* PAGINA_MANUAL = "QXFMenu.htm";

using ListaMenu = std::array<QString, ENTRADAS_MENU>;

struct TabelasMenu {
    std::array<ListaMenu, GRUPOS_MENU> primeira; // botões b(0)-b(11) de cada grupo de figura
    std::array<ListaMenu, GRUPOS_MENU> segunda;  // listas das segundas colunas
};

// Tabelas com todas as entradas na marca "0" (nada concedido).
TabelasMenu f_menu_inicial();
// Concede a entrada cuja legenda é igual à descrição (brancos inclusive); false quando nenhuma.
bool concede_menu(TabelasMenu& menu, const QString& descricao);
// Lê os direitos do grupo em tb_usuariomenu (direto na conexão) e os concede. "" ou o erro.
QString le_direitos_menu(const QString& grupo_acesso, TabelasMenu& menu);

// Legenda da entrada: pedaço 1 (com a marca, se houver).
QString f_legenda_menu(const QString& entrada);
// Entrada visível: não vazia e sem marca "0" nem "X".
bool f_entrada_visivel(const QString& entrada);
// Índices das entradas visíveis da lista, em ordem.
QVector<int> f_entradas_visiveis(const ListaMenu& lista);
// Largura da coluna do grupo de figura (twips); o grupo "em execução" é calculado à parte.
int f_largura_coluna(int grupo);
// Grupo "em execução": legendas das telas abertas, sem a janela de consulta, até 12.
// largura = 88 x a maior legenda (0 sem nenhuma).
ListaMenu f_lista_em_execucao(const QStringList& legendas, int& largura);

// O que uma escolha no menu faz.
struct EscolhaMenu {
    enum class Acao { Nada, Ajuda, Tela };
    Acao acao = Acao::Nada;
    QString tela;      // nome registrado da tela
    QString argumento; // vai para g_opcao_menu
    QString pagina;    // página de ajuda
    QString legenda;   // vai para a tela aberta
};
// Botão da primeira coluna: procura a legenda nos grupos 0 a 5.
EscolhaMenu f_escolha_primeira(const TabelasMenu& menu, const QString& legenda);
// Botão da segunda coluna: procura a legenda nas listas 0 a 7.
EscolhaMenu f_escolha_segunda(const TabelasMenu& menu, const QString& legenda);

// Linha da grade de direitos de um grupo de acesso (tela Grupo de Acesso).
struct LinhaDireito {
    QString menu_principal; // rótulo da tabela que tem a entrada
    int sequencia = 0;      // posição no grupo ou lista, de 0
    QString descricao;      // legenda sem a marca
};
// Entradas das duas tabelas (menos as "X"), na ordem das tabelas.
QVector<LinhaDireito> f_linhas_direitos(const TabelasMenu& menu);

// Zona de ajuda das telas sem botão "?": "sim" quando o mouse (x, y) está nela, senão "".
// Tudo em twips; largura_vídeo decide as medidas (até 13000 twips: a = 555, b = 385).
QString f_mouse_na_area(int esquerda, int largura, int topo, int x, int y, int largura_video);

// Posições (twips) das seis figuras e da figura de saída numa linha.
struct PosicaoFiguras {
    std::array<int, FIGURAS_MENU + 1> esquerda{}; // 6 = figura de saída
    int intervalo = 0;
};
PosicaoFiguras f_posicoes_figuras(int largura_disponivel, const std::array<int, FIGURAS_MENU>& larguras,
                                  int largura_sair);

// Cor no formato do programa ("12648447" decimal BGR ou "&H..." hexadecimal BGR) em 0xRRGGBB.
// false quando o texto não é uma cor.
bool f_cor_rgb(const QString& cor, unsigned& rgb);
