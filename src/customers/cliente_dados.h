#pragma once
// Dados do cadastro de clientes (tb_cliente), dos contatos (tb_contato) e dos tipos
// marcados em cada contato (tb_contato_tab). Os comandos rodam direto na conexão com
// os valores como parâmetros; as funções de gravação devolvem "" ou o texto do erro.
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

// Valores de um cliente por coluna de tb_cliente; coluna ausente ou QVariant nulo vai como nulo.
using LinhaCliente = QHash<QString, QVariant>;

// Filtro "Todos", "Ativos", "Nao Ativos".
enum class FiltroAtivo { Todos, Ativos, NaoAtivos };

// Colunas de tb_cliente na ordem do desenho da tabela.
QStringList f_colunas_cliente();
// Colunas de data e hora de tb_cliente.
bool f_coluna_data_cliente(const QString& coluna);

// Maior código de cliente; 0 sem clientes.
double f_ultimo_codigo_cliente(QString* erro = nullptr);
// Lê o cliente: textos (datas "dd/mm/aaaa[ hh:mm:ss]"); achado = false quando não há.
QString le_cliente(double codigo, QHash<QString, QString>& linha, bool& achado);
// Insere (todas as colunas) ou altera (todas menos o código) o cliente de linha["tb_cliente_codigo"].
QString grava_cliente(const LinhaCliente& linha);
// Exclui o cliente, seus contatos e os tipos dos contatos, nessa ordem, numa transação.
QString exclui_cliente(double codigo);
// Código vizinho pelo filtro: o maior abaixo (anterior) ou o menor acima; achado = false sem vizinho.
QString f_codigo_vizinho(double codigo, bool anterior, FiltroAtivo filtro, double& vizinho, bool& achado);

struct Contato {
    double cliente = 0;
    QDateTime inicio;
    QDateTime fim; // inválido: nulo
    QString contato;
    QString obs1;
    QString obs2;
    QString status;
    QString atendente;
};

QString f_conta_contatos(double cliente, int& quantos);
// Último contato que começa antes de "antes" ou primeiro que começa depois de "depois".
QString le_contato_vizinho(double cliente, const QDateTime& referencia, bool anterior, Contato& c,
                           bool& achado);
// Códigos dos tipos marcados do contato.
QString le_tipos_contato(double cliente, const QDateTime& inicio, QStringList& tipos);
// Grava o contato (novo: fim = agora) e deixa os tipos dele exatamente iguais a "tipos".
// novo volta true quando o contato foi incluído; fim volta com o fim gravado.
QString grava_contato(Contato& c, const QStringList& tipos, bool& novo);

// Hora de contato "HH:MM:SS" digitada: 8 caracteres, ":" nas posições 3 e 6, horas até
// hora_maxima, minutos e segundos até 59.
bool f_hora_contato_valida(const QString& hora, int hora_maxima);
// Data e hora do contato: data "dd/mm/aa" ou "dd/mm/aaaa" e hora "HH:MM:SS" (24:MM:SS é o dia seguinte).
QDateTime f_data_hora_contato(const QString& data, const QString& hora);
// Minutos inteiros entre início e fim.
QString f_duracao_contato(const QDateTime& inicio, const QDateTime& fim);

// Data e hora de um valor lido do banco (texto ISO no arquivo local, QDateTime no servidor).
QDateTime f_data_hora_banco(const QVariant& valor);

// Clientes com ligação pendente até "hoje" mais cinco dias às 23:59, já como linhas da lista.
QString f_linhas_pendencia(const QDate& hoje, QStringList& linhas);

// Filtros da "Consulta Clientes".
struct FiltroConsulta {
    bool contem = true; // "contém"; false: "inicia com"
    FiltroAtivo ativo = FiltroAtivo::Todos;
    QString nome, contato_cli, telefone;
    QString tipo_contrato; // "" nenhum, "Todos", ou o código
    bool ordem_nome = false;
    QString contato_con, obs1_con, obs2_con;
    bool concluido = false, pendente = false;
    QStringList tipos; // códigos marcados da lista de tipos
};
// Padrão do LIKE pelo filtro: "inicia com" põe "%" depois, "contém" antes e depois.
QString f_padrao_consulta(const QString& texto, bool contem);

struct LinhaListaCliente {
    QString codigo;
    QString conta; // código da conta ("" sem conta)
    QString nome;
    QString tipo_contrato; // código do tipo de contrato da conta
};
QString le_lista_clientes(const FiltroConsulta& f, QVector<LinhaListaCliente>& linhas);

struct LinhaListaContato {
    QString codigo;
    QString nome;
    QDateTime inicio;
};
QString le_lista_contatos(const FiltroConsulta& f, QVector<LinhaListaContato>& linhas);
// Linhas da lista de ligações: código em dez, início "dd/mm/aa hh:mm", dois brancos e o nome.
QStringList f_linhas_lista_contatos(const QVector<LinhaListaContato>& linhas);

inline constexpr const char* LINHA_ESTRELAS =
    "*******************************************************************";
inline constexpr const char* NADA_A_LISTAR = " ** Nada a listar **";

// Campos da tela para as críticas do salvar (textos como na tela); [1]: os da nota fiscal.
struct CamposCliente {
    QString nome;
    QString municipio[2], estado[2], endereco[2], numero[2];
};
// Críticas do salvar na ordem; "" quando passa. *campo: coluna cujo controle recebe o foco;
// *aba: aba que a tela mostra antes (-1: fica a atual).
QString f_critica_cliente(const CamposCliente& c, QString* campo = nullptr, int* aba = nullptr);
