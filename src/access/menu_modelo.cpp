#include "access/menu_modelo.h"

#include "db/executa_sql.h"
#include "base/rotinas_texto.h"

#include <algorithm>

namespace {
// Entradas de cada grupo de figura; o grupo 4 é montado com as telas abertas.
const char* const PRIMEIRA[][ENTRADAS_MENU] = {
    {"0Conta|||FINContaCorrente|FINContaCorrente", "0Empresa|||FINContaCadEmpresa|FINContaCadEmpresa",
     "0Feriado|||QXFFeriado|QXFFeriado", "0Grupo de Contas|||FINGrupoConta|FINGrupoConta",
     "0Nota Fiscal|||FINNota|FINNota", "0Tabelas|||QXFTabelas|QXFTabelas",
     "0Unidade Federativa|||FINEstado|FINEstado", "0    Usuário    »|0|1860"},
    {"0Configurações|||QXFConfiguracoes|QXFConfiguracoes"},
    {"0       Lançamentos   »|1|2060", "0           Operação    »|2|2000",
     "0           Relatórios    »|3|1660", "0Solicitação de Emissão|||FINSolicitacao|FINSolicitacao",
     "0Boleto / Multa|||QXFEtiqueta|Boleto / Multa"},
    {"0Cliente|||FINCliente|FINCliente", "0Exportar/Importar|||FINClienteAtualiza|FINClienteAtualiza||*edita",
     "0E-mail|||QXFEmail|QXFEmail", "0Processa Torvik|||FINClienteZiv|FINClienteZiv"},
    {},
    {"0Suporte Base de Dados|||QXFManuMenu|compactar-menu", "0Manual|||QXFMenu.htm|",
     "0Imprimir Manual|||QXFSuporte1|Imprimir Manual", "0Sobre|||QXFEmpresaDefine|sobre",
     "0Cópia de segurança|||QXFCopiaSeguranca|QXFCopiaSeguranca"},
};

const char* const SEGUNDA[][ENTRADAS_MENU] = {
    {"0Cadastro do Usuário|||QXFUsuario|QXFUsuario", "0Grupo de Acesso|||QXFUsuarioMenu|QXFUsuarioMenu",
     "0Alterar senha/contato|||QXFUsuarioCentroCusto|Muda senha"},
    {"0Lançamento Manual|||FINContaLancamento|FINContaLancamento",
     "0Gera Lançamento Aut.|||FINContaGerar|FINContaGerar"},
    {"0Baixa Automática|||FINBaixa|FINBaixa", "0Remessa de Boletos|||FINRemessa|FINRemessa",
     "0Emissão Nota Fiscal|||FINNotatpa|FINNotatpa",
     "0Gerar Arq.Notas Emitidas|||FINContaGerarArq|FINContaGerarArq",
     "0Conciliação bancária|||FINConciliacao|FINConciliacao"},
    {"0Extrato|||FINContaRel|Extrato", "0Boleto|||FINContaRel|Boleto", "0Comissões|||FINContaRel|Comissões"},
};

const char* const ROTULOS_PRIMEIRA[GRUPOS_MENU] = {
    "Relógio", "Cadastro", "Processamento", "Relatório", "", "Ajuda", "", ""};
const char* const ROTULOS_SEGUNDA[GRUPOS_MENU] = {
    "sub Acesso »",   "sub Empresa »",  "sub Horário de Trabalho »", "sub Opções »", "sub Usuário »",
    "sub Cadastro »", "sub Operação »", "sub Operação I »"};

const int LARGURAS[FIGURAS_MENU] = {2220, 1660, 1900, 2050, 0, 1900};

template <size_t N>
void preenche(std::array<ListaMenu, GRUPOS_MENU>& destino, const char* const (&origem)[N][ENTRADAS_MENU]) {
    for (size_t g = 0; g < N; ++g)
        for (int i = 0; i < ENTRADAS_MENU; ++i)
            if (origem[g][i]) destino[g][i] = QString::fromUtf8(origem[g][i]);
}

// Concede na tabela a primeira entrada "0" + descrição, na ordem dos grupos e entradas.
bool concede_na(std::array<ListaMenu, GRUPOS_MENU>& tabela, const QString& procurada) {
    for (ListaMenu& lista : tabela)
        for (QString& e : lista)
            if (e.startsWith('0') && f_campo(e, 1) == procurada) {
                e.remove(0, 1);
                return true;
            }
    return false;
}

EscolhaMenu escolha_da(const QString& entrada) {
    EscolhaMenu r;
    r.legenda = f_campo(entrada, 1);
    r.tela = f_campo(entrada, 4);
    r.argumento = f_campo(entrada, 5);
    if (r.tela.isEmpty()) return r;
    if (r.legenda == QLatin1String("Manual")) {
        r.acao = EscolhaMenu::Acao::Ajuda;
        r.pagina = QString::fromLatin1(PAGINA_MANUAL);
    } else {
        r.acao = EscolhaMenu::Acao::Tela;
    }
    return r;
}

QString sem_marca(const QString& entrada) {
    const QString p = f_campo(entrada, 1);
    return p.startsWith('0') || p.startsWith('X') ? p.mid(1) : p;
}
} // namespace

TabelasMenu f_menu_inicial() {
    TabelasMenu m;
    preenche(m.primeira, PRIMEIRA);
    preenche(m.segunda, SEGUNDA);
    return m;
}

bool concede_menu(TabelasMenu& menu, const QString& descricao) {
    const QString procurada = QLatin1Char('0') + descricao;
    return concede_na(menu.primeira, procurada) || concede_na(menu.segunda, procurada);
}

QString le_direitos_menu(const QString& grupo_acesso, TabelasMenu& menu) {
    RecordSet rs;
    const QString r = f_consulta_direta(
        QStringLiteral("select tb_menu_descricao from tb_usuariomenu where tb_usuario_usuario = ?"),
        {grupo_acesso}, rs);
    if (!r.isEmpty()) return r;
    for (; !rs.eof(); rs.move_next())
        concede_menu(menu, rs.texto(0));
    return {};
}

QString f_legenda_menu(const QString& entrada) {
    return f_campo(entrada, 1);
}

bool f_entrada_visivel(const QString& entrada) {
    return !entrada.isEmpty() && !entrada.startsWith('0') && !entrada.startsWith('X');
}

QVector<int> f_entradas_visiveis(const ListaMenu& lista) {
    QVector<int> r;
    for (int i = 0; i < ENTRADAS_MENU; ++i)
        if (f_entrada_visivel(lista[i])) r.append(i);
    return r;
}

int f_largura_coluna(int grupo) {
    return grupo >= 0 && grupo < FIGURAS_MENU ? LARGURAS[grupo] : 0;
}

ListaMenu f_lista_em_execucao(const QStringList& legendas, int& largura) {
    ListaMenu l;
    int n = 0, maior = 0;
    for (const QString& t : legendas) {
        if (t == QLatin1String(LEGENDA_CONSULTA)) continue;
        if (n >= ENTRADAS_MENU) break;
        l[n++] = t;
        maior = std::max(maior, static_cast<int>(t.size()));
    }
    largura = 88 * maior;
    return l;
}

EscolhaMenu f_escolha_primeira(const TabelasMenu& menu, const QString& legenda) {
    for (int g = 0; g < FIGURAS_MENU; ++g)
        for (const QString& e : menu.primeira[g])
            if (!e.isEmpty() && f_campo(e, 1) == legenda) return escolha_da(e);
    return {};
}

EscolhaMenu f_escolha_segunda(const TabelasMenu& menu, const QString& legenda) {
    for (const ListaMenu& lista : menu.segunda)
        for (const QString& e : lista)
            if (!e.isEmpty() && f_campo(e, 1) == legenda) return escolha_da(e);
    return {};
}

QVector<LinhaDireito> f_linhas_direitos(const TabelasMenu& menu) {
    QVector<LinhaDireito> r;
    auto junta = [&r](const std::array<ListaMenu, GRUPOS_MENU>& tabela,
                      const char* const(&rotulos)[GRUPOS_MENU]) {
        for (int g = 0; g < GRUPOS_MENU; ++g)
            for (int i = 0; i < ENTRADAS_MENU; ++i) {
                const QString& e = tabela[g][i];
                if (e.isEmpty() || e.startsWith('X')) continue;
                r.append({QString::fromUtf8(rotulos[g]), i, sem_marca(e)});
            }
    };
    junta(menu.primeira, ROTULOS_PRIMEIRA);
    junta(menu.segunda, ROTULOS_SEGUNDA);
    return r;
}

QString f_mouse_na_area(int esquerda, int largura, int topo, int x, int y, int largura_video) {
    const bool pequeno = largura_video <= 13000;
    const int a = pequeno ? 555 : 700;
    const int b = pequeno ? 385 : 500;
    const int dx = x - (esquerda + largura - a);
    const int dy = y - (topo + b);
    return dx > -100 && dx < 300 && dy > 0 && dy < 500 ? QStringLiteral("sim") : QString();
}

PosicaoFiguras f_posicoes_figuras(int largura_disponivel, const std::array<int, FIGURAS_MENU>& larguras,
                                  int largura_sair) {
    PosicaoFiguras p;
    int soma = 0;
    for (int w : larguras)
        soma += w + 200;
    p.intervalo = std::max(100, (largura_disponivel - soma - largura_sair) / 7);
    int esquerda = p.intervalo;
    for (int i = 0; i < FIGURAS_MENU; ++i) {
        p.esquerda[i] = esquerda;
        esquerda += larguras[i] + p.intervalo;
    }
    p.esquerda[FIGURAS_MENU] = esquerda;
    return p;
}

bool f_cor_rgb(const QString& cor, unsigned& rgb) {
    const QString t = cor.trimmed();
    bool ok = false;
    unsigned long long v = 0;
    if (t.startsWith(QLatin1String("&H"), Qt::CaseInsensitive)) {
        QString h = t.mid(2);
        if (h.endsWith('&')) h.chop(1);
        v = h.toULongLong(&ok, 16);
    } else {
        v = t.toULongLong(&ok, 10);
    }
    if (!ok || v > 0xFFFFFFu) return false;
    // O número guarda azul, verde e vermelho (BGR).
    const unsigned r = v & 0xFF, g = (v >> 8) & 0xFF, b = (v >> 16) & 0xFF;
    rgb = (r << 16) | (g << 8) | b;
    return true;
}
