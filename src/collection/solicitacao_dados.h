#pragma once
// Solicitações de emissão: lançamentos com pedido de boleto ou de NF num período, a retirada
// dos pedidos e a execução que atende os pedidos de boleto pelo so_imprime do boleto e os de
// NF pelo emissor de notas (instalado pelo subsistema de notas fiscais).
#include "collection/boleto_dados.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>

enum class TipoSolicitacao { Nenhum, Boleto, NF };

struct LinhaSolicitacao {
    QString vencimento; // dd/mm/aaaa
    int sequencia = 0;
    int conta = 0;
    QString mnemonico;
    QString nosso_numero;                           // do último boleto do lançamento
    QString ped_boleto, ate_boleto, ped_nf, ate_nf; // "dd/mm/aaaa hh:mm:ss" ou ""
    QString conta_mnemonico() const { return QString::number(conta) + "-" + mnemonico; }
};

// Linhas do período: filtro por vencimento (pedidos de boleto e NF, nenhum atendido) ou pela
// data da solicitação do tipo escolhido (com ja_atendidas, também as atendidas).
QList<LinhaSolicitacao> f_carrega_solicitacoes(bool por_vencimento, const QDate& inicio, const QDate& fim,
                                               TipoSolicitacao tipo, bool ja_atendidas);
// "dd/mm hh:mm" de uma data e hora do programa ("" para vazio).
QString f_dia_hora_curta(const QString& data_hora);
// Retira os pedidos (boleto, NF e pagamento) dos lançamentos; "" ou o erro.
QString retira_solicitacoes(const QList<LinhaSolicitacao>& linhas);
// Boletos da conta (de qualquer empresa, sem as reservas) para a escolha do nosso número.
QList<LinhaSolicitacao> f_boletos_da_conta(int conta);

// Pedido de NF de um lançamento: data e hora da rodada (marca do atendimento) e data de emissão
// ("dd/mm/aaaa"; vazia: a nota pede que se digite).
struct PedidoNf {
    ChaveLancamento lancamento;
    QDateTime rodada;
    QString data_emissao;
};
// Texto "vencimento|sequência|conta|nosso número|data e hora da rodada|data de emissão|" de quem
// troca o pedido como texto (linha de comando, abertura da tela).
PedidoNf f_le_pedido_nf(const QString& texto);

// Emissor de notas: recebe o pedido e devolve "" ou o erro. Sem emissor instalado a execução de
// NF avisa e deixa os pedidos em aberto.
using EmissorNota = std::function<QString(const PedidoNf& pedido)>;
void instala_emissor_nota(EmissorNota emissor);

struct ResultadoSolicitacao {
    int atendidas = 0;
    QString erro; // mensagem que parou a execução ("" sem)
    QStringList avisos;
};
// Atende as linhas em ordem. Boleto: so_imprime de cada pedido e tb06_ate_boleto = R (nulo sem
// pedido); nao_emite grava sem imprimir. NF: confere notas já emitidas e entrega ao emissor.
ResultadoSolicitacao executa_solicitacoes(const QList<LinhaSolicitacao>& linhas, TipoSolicitacao tipo,
                                          const QDateTime& r, const QString& data_nf, bool nao_emite,
                                          const ImpressoraBoleto& imprime);

inline constexpr const char* NF_INDISPONIVEL =
    "A emissão de notas fiscais ainda não está disponível: as solicitações de NF ficam em aberto.";
