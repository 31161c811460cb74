#include "schema/menu.h"

#include "schema/ddl.h"
#include "db/conexao.h"
#include "db/executa_sql.h"

namespace {
const char* const CADASTRO = "           Cadastro      »";
const char* const LANCAMENTOS = "       Lançamentos   »";
const char* const OPERACAO = "           Operação    »";
const char* const RELATORIOS = "           Relatórios    »";

struct Lista {
    int numero;
    QStringList linhas; // a primeira é o cabeçalho
};

const std::vector<Lista>& listas() {
    static const std::vector<Lista> l = {
        {1, {"Relógios||", "0|Telemática/Dimep|1", "1|Telemática|1", "2|Dimep|1"}},
        {2,
         {"Sistemas||", "0|Ponto Simples|1", "1|Ponto Web|1", "2|Ponto Desktop|1", "3|Ponto Rede|1",
          "4|Folha Básica|1", "5|Folha Completa|1", "6|Ponto e Folha|1", "7|Acesso e Ponto|1",
          "8|Banco de Horas|1", "9|Escala de Turnos|1", "10|Ponto Móvel|1", "11|Outro sistema|1"}},
        {3, {"Tipo de Cliente||", "0|Cliente|1", "1|Fornecedor|1", "2|Outros|1", "3|Vendedor|1"}},
        {4,
         {"Tipo do Contato||", "0|Prospecto|1", "1|E-mail|1", "2|Proposta|1", "3|Instalação|1",
          "4|Visita Técnica|1", "5|Fax Folheto|1"}},
        {5,
         {"Tipo do Contrato||", "1|Suporte Torvik|1", "2|Venda Torvik|1", "3|Visita técnica|1",
          "4|Fechamento|1", "5|Suporte Torvik com Comissão|1"}},
        {6,
         {"Tipo de Pagamento||", "1|Boleto com mensagem|1", "2|Boleto sem mensagem|1",
          "3|Boleto via email com mensagem|1", "4|Boleto via email sem mensagem|1",
          "5|Depósito em conta com mensagem|1"}},
    };
    return l;
}
} // namespace

const std::vector<LinhaMenu>& linhas_menu() {
    static const std::vector<LinhaMenu> m = {
        {"a", 0, "Configurações", ""},
        {"a", 1, "Feriado", ""},
        {"a", 2, "Menu do Sistema", ""},
        {"a", 3, "Menu do Usuário", ""},
        {"b", 0, "Nota Fiscal", ""},
        {"b", 1, "Relatório NF", ""},
        {"b", 2, "Configuração NF", ""},
        {"c", 0, CADASTRO, ""},
        {"c", 1, LANCAMENTOS, ""},
        {"c", 2, OPERACAO, ""},
        {"c", 3, RELATORIOS, ""},
        {"c", 4, "Solicitação de Emissão", ""},
        {"c", 5, "Boleto / Multa", ""},
        {"c0", 0, "Conta", CADASTRO},
        {"c0", 1, "Empresa", CADASTRO},
        {"c0", 2, "Grupo de Contas", CADASTRO},
        {"c1", 0, "Lançamento Manual", LANCAMENTOS},
        {"c1", 1, "Gera Lançamento Aut.", LANCAMENTOS},
        {"c2", 0, "Extrato", RELATORIOS},
        {"c2", 1, "Boleto", RELATORIOS},
        {"c2", 2, "Comissões", RELATORIOS},
        {"c3", 0, "Baixa Automática", OPERACAO},
        {"c3", 1, "Remessa de Boletos", OPERACAO},
        {"c3", 2, "Conciliação bancária", OPERACAO},
        {"d", 0, "Cliente", ""},
        {"d", 1, "Exportar/Importar", ""},
        {"d", 2, "E-mail", ""},
        {"d", 3, "Processa Torvik", ""},
        {"f", 1, "Manual", ""},
        {"f", 3, "Sobre", ""},
        {"f", 4, LINHA_COPIA_SEGURANCA, ""},
    };
    return m;
}

const QStringList& permissoes_extra_supervisor() {
    static const QStringList p = {QStringLiteral("    Usuário    »"),
                                  QStringLiteral("Cadastro do Usuário"),
                                  QStringLiteral("Grupo de Acesso"),
                                  QStringLiteral("Alterar senha/contato"),
                                  QStringLiteral("Tabelas"),
                                  QStringLiteral("Gerar Arq.Notas Emitidas"),
                                  QStringLiteral("Emissão Nota Fiscal"),
                                  QStringLiteral("Unidade Federativa"),
                                  QStringLiteral("Imprimir Manual")};
    return p;
}

void reconstroi_menu() {
    ddl_executa(QStringLiteral("delete from tb_menu"));
    for (const auto& l : linhas_menu())
        ddl_executa(QStringLiteral(
                        "insert into tb_menu (tb_menu_menu_principal, tb_menu_sequencia, tb_menu_descricao, "
                        "tb_menu_descricao_sub, tb_menu_ativo) values (?, ?, ?, ?, '1')"),
                    {QString::fromUtf8(l.principal), l.sequencia, QString::fromUtf8(l.descricao),
                     QString::fromUtf8(l.descricao_sub)});
    ddl_executa(QStringLiteral("delete from tb_usuariomenu where tb_usuario_usuario = 'kelvadm'"));
    RecordSet rs;
    const QString r = f_consulta_direta(QStringLiteral("select tb_menu_descricao from tb_menu"), {}, rs);
    if (!r.isEmpty()) throw FalhaEsquema{QStringLiteral("select tb_menu_descricao from tb_menu"), r};
    for (; !rs.eof(); rs.move_next())
        ddl_executa(
            QStringLiteral("insert into tb_usuariomenu (tb_usuario_usuario, tb_menu_descricao) values "
                           "('kelvadm', ?)"),
            {rs.texto(0)});
}

void completa_permissoes_supervisor() {
    for (const QString& p : permissoes_extra_supervisor())
        insere_se_ausente(
            QStringLiteral("select 1 from tb_usuariomenu where tb_usuario_usuario = 'kelvadm' and "
                           "tb_menu_descricao = ?"),
            QStringLiteral("insert into tb_usuariomenu (tb_menu_descricao, tb_usuario_usuario) values "
                           "(?, 'kelvadm')"),
            {p});
}

void grava_lista_codigos(int lista, bool substitui) {
    for (const auto& l : listas()) {
        if (l.numero != lista) continue;
        if (substitui)
            ddl_executa(QStringLiteral("delete from tb_parametro where tb_ccustog_nome = '_parm' and "
                                       "tb_parametro_nome = '_tabelas' and tb_parametro_tipo = ?"),
                        {lista});
        for (int seq = 0; seq < l.linhas.size(); ++seq) {
            const QVariantList chave{lista, seq};
            const QString existe = QStringLiteral("select 1 from tb_parametro where tb_ccustog_nome = "
                                                  "'_parm' and tb_parametro_nome = '_tabelas' and "
                                                  "tb_parametro_tipo = ? and tb_parametro_seq = ?");
            const QString insere = QStringLiteral(
                "insert into tb_parametro (tb_ccustog_nome, tb_parametro_nome, tb_parametro_tipo, "
                "tb_parametro_seq, "
                "tb_parametro_opcao, tb_parametro_ativo) values ('_parm', '_tabelas', ?, ?, ?, '1')");
            RecordSet rs;
            const QString r = f_consulta_direta(existe, chave, rs);
            if (!r.isEmpty()) throw FalhaEsquema{existe, r};
            if (rs.eof()) ddl_executa(insere, {lista, seq, l.linhas[seq]});
        }
    }
}
