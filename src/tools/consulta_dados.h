#pragma once
// Dados da janela de consulta (QXFConsulta): o comando de cada pedido, as linhas da lista
// e a resposta da linha escolhida. Os textos digitados entram como valores ligados.
#include "db/recordset.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

// Estado das caixas da janela no momento de preencher a lista.
struct EstadoConsulta {
    QString pedido;           // texto inteiro do pedido (com as peças)
    QString nome;             // nome do pedido (f_nome_pedido)
    QString pesquisa;         // txt_pesquisa
    bool contem = false;      // op_com(1) "contém"; senão "inicia com"
    QString tipo_conta;       // cbo_tb03_tipo_conta ("" sem escolha)
    QString data_inicio;      // txt_data_inicio
    QString data_fim;         // txt_data_fim
    QString conta;            // código da conta do pedido "lancamento"
    bool todas_contas = true; // cbo_tb03_nome mostra "Todas"
};

struct ComandoConsulta {
    QString sql; // vazio: pedido sem lista
    QVariantList valores;
    QString sem_ordem; // sql sem o "order by" (com o "where" quando há condições)
    QString ordem;     // colunas do "order by"
    bool com_where = false;
};

struct ResultadoSelect {
    bool cadastrada = true; // false: pedido sem lista ("pesquisa nao cadastrada")
    QString erro;           // "número - descrição" de uma falha do banco
    QStringList linhas;     // cabeçalho, linha de traços e uma linha por registro
};

// Nome do pedido: a primeira peça para os pedidos com peças, senão o texto inteiro.
QString f_nome_pedido(const QString& pedido);
// Pedidos que têm lista.
bool f_pedido_cadastrado(const QString& nome);
// Tipo de cliente (lista 3) pedido pelo tipo de conta: '0', '1', '2', '3', '4' ou "".
QString f_tipo_cliente_da_conta(const QString& tipo_conta);

ComandoConsulta f_comando_consulta(const EstadoConsulta& e);
QString f_cabecalho_consulta(const QString& nome);
QString f_linha_consulta(const QString& nome, const RecordSet& rs);
// Valor de um lançamento na lista (centavos): máscara "##,##0.00" alinhada à direita.
QString f_valor_lista(double centavos);
// Lista do pedido no estado dado (comando direto na conexão, sem repetir).
ResultadoSelect f_select(const EstadoConsulta& e);
// Lista do pedido aos poucos: as primeiras linhas já, as outras quando a lista rola. Cada
// página é uma consulta com limite que começa depois da chave ordenada da última linha lida,
// então a última página custa o mesmo que a primeira; a memória fica no que já foi mostrado.
class PaginasConsulta {
  public:
    // Prepara o pedido no estado dado; false quando o pedido não tem lista.
    bool abre(const EstadoConsulta& e);
    // Próximas linhas da lista (no começo, o cabeçalho e os traços antes); "" em erro ou vazia no fim.
    QStringList proximas(int quantas, QString* erro = nullptr);
    bool fim() const { return fim_; }

  private:
    ComandoConsulta cmd_;
    QString nome_;
    qint64 lidas_ = 0;
    QVariantList ultima_chave_; // vazia: ainda sem linha lida ou chave com nulo
    bool cabecalho_ = false;
    bool fim_ = true;
};
inline constexpr int PAGINA_CONSULTA = 100;

// Resposta da linha escolhida (linha 2 em diante da lista).
QString f_resposta_consulta(const QString& nome, const QString& linha);

// Lista de contas da consulta de lançamentos: mnemônico e código das contas ativas
// com valor fixo que estão em algum grupo, da empresa em uso.
QString f_sql_contas_lancamento();

inline constexpr int TRACOS_CONSULTA = 5000;
