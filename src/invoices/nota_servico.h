#pragma once
// Nota fiscal de serviço (tb10_nota) de um lançamento: leitura, numeração, bloco do cliente,
// gravação com o número tomado dentro da transação, situação, mensagem da conta e a emissão
// pedida pela rodada de solicitações (so_imprime_nf), sem tela.
#include <QDate>
#include <QDateTime>

struct PedidoNf;
#include <QString>
#include <array>

struct NotaServico {
    QString numero; // tb10_numero; "" ainda sem número
    int conta = 0;
    QDate vencimento;
    int sequencia = 0;
    double cliente = 0;
    QString natureza, servico;
    QString emissao; // "dd/mm/aaaa"
    QString condicao;
    QString status; // gravado: '1', '2' ou '3'
    std::array<QString, 7> linhas;
    QString total_linha1;             // tb10_valor_totalb, na máscara "#,###,##0.00"
    QString total_nota;               // tb10_valor_totalc
    QString cadastramento, alteracao; // "dd/mm/aaaa hh:mm:ss" ou ""
};

struct ContaNotaServico {
    int codigo = 0;
    QString nome, nome_completo, numeronota;
    qint64 valor_fixo = 0;
    double cliente = 0;
    int tipo_contrato = 0, tipo_pagamento = 0;
};

// Bloco do cliente na imagem da nota (endereço da nota quando preenchido).
struct ClienteNotaServico {
    double codigo = 0;
    QString nome, endereco, numero, cep, municipio, estado, cnpj, inscricao;
};

// Textos fixos de uma nota nova, guardados por empresa (parâmetro '_empresa' '_textosnf', tipo =
// código da empresa); sem eles, os textos de sempre.
struct TextosNf {
    QString natureza = QStringLiteral("Desenv.Software");
    QString servico = QStringLiteral("Serv.Informatica");
    QString linha1 = QStringLiteral("DESENVOLVIMENTO DE SOFTWARE");
    QString linha2 = QStringLiteral("TORVIK - SISTEMA DE CONTROLE DE APONTAMENTO");
};
TextosNf f_textos_nf();
// Grava os textos da empresa atual ("" ou o erro do banco).
QString grava_textos_nf(const TextosNf& t);

// Nota da empresa atual; false quando não existe (erro do banco em *erro).
bool f_le_nota_servico(const QString& numero, NotaServico& n, QString* erro = nullptr);
// Maior número da empresa (0 sem notas); anterior e seguinte ao dado (0 quando não há).
qint64 f_maior_numero_nf();
qint64 f_numero_nf_anterior(qint64 numero);
qint64 f_numero_nf_seguinte(qint64 numero);
bool f_le_conta_nf(int conta, ContaNotaServico& c);
// Cliente pelo código; falta: false e *erro = "Cliente nao encontrado : " e o código.
bool f_cliente_nota_servico(double codigo, ClienteNotaServico& c, QString* erro);
// Conta do primeiro lançamento da empresa nesse vencimento e sequência (0 quando não há).
int f_conta_do_lancamento_nf(const QDate& vencimento, int sequencia);

// Situação gravada da nota pela consulta da rotina dada; false quando a nota não existe.
bool f_status_nf(const QString& numero, const QString& rotina, QString& status);
// Dados da empresa em uso, para as imagens das notas.
struct EmitenteNf {
    QString nome, endereco, bairro, cep, municipio, estado, cnpj, inscricao;
};
EmitenteNf f_emitente_nf();

// Linha de situação de uma nota gravada; a de uma nota nova.
QString f_linha_status_nf(const NotaServico& n);
QString f_linha_status_nova_nf();

// Impostos retidos do lançamento pelo montador do arquivo de notas: bruto (peça 4), IRRF (6) e
// ISS-SP (7), alinhados; false com *erro quando falta cliente ou lançamento.
struct ValoresNf {
    QString bruto, irrf, iss_sp;
};
bool f_valores_nf(const QDate& vencimento, int sequencia, int conta, const QString& valor, ValoresNf& v,
                  QString* erro);
QString f_linha_irrf(const QString& irrf);  // "IRRF   = R$ " e o valor
QString f_linha_iss_sp(const QString& iss); // "ISS-SP = R$ " e o valor

// Mensagem da conta para todas as suas notas: condição de pagamento e três observações.
std::array<QString, 4> f_mensagem_conta_nf(int conta);
QString grava_mensagem_conta_nf(int conta, const std::array<QString, 4>& textos);

// Grava a nota e marca o pedido de nota do lançamento como atendido em "atendido" (T).
// nova: a nota foi carregada com um número livre; quando outro usuário gravou esse número
// antes, a nota toma o próximo livre dentro da mesma transação (n.numero muda).
// Devolve "" ou o erro do banco.
QString grava_nota_servico(NotaServico& n, bool nova, const QDateTime& atendido);
// Situação '1', '2' ou '3' de uma nota existente.
QString grava_status_nf(const QString& numero, const QString& status);

// Emissão pedida pela rodada de solicitações. "" em sucesso ou recusa (as mensagens de recusa
// saem pelo serviço de diálogos); o erro devolvido pede a quem chama que pare a rodada.
QString so_imprime_nf(const PedidoNf& pedido);
// Liga so_imprime_nf à rodada de solicitações da cobrança (emissor de notas): o erro devolvido
// para a rodada.
void instala_emissor_notas_fiscais();
