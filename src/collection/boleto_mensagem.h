#pragma once
// Mensagens do boleto por conta e período (tb09_boletomsg), lançamentos pendentes com a
// multa por atraso e a linha de agradecimento. Valores sempre em centavos inteiros.
#include <QDate>
#include <QList>
#include <QString>

struct MensagemBoleto {
    bool existe = false;
    int conta = 0; // 0: todas as contas
    QDate inicio, fim;
    qint64 valor = 0; // "Valor do Boleto" em centavos; 0 sem valor
    QString boleto[3];
    QString cliente[6];
};

// Mensagem de uma conta (0 = "Todos") da empresa em uso: entre várias, a de início mais
// recente e, no empate, a de fim mais recente. existe=false quando não há.
MensagemBoleto f_mensagem_conta(int conta);
// Mensagem de um período exato (empresa, conta, início e fim).
MensagemBoleto f_mensagem_periodo(int conta, const QDate& inicio, const QDate& fim);
// Outra mensagem da conta com o mesmo início e fim diferente (recusa a gravação); existe=false sem.
MensagemBoleto f_mensagem_mesmo_inicio(int conta, const QDate& inicio, const QDate& fim);
// Grava (troca a do mesmo período ou insere). "" em sucesso, senão o erro do banco.
QString grava_mensagem(const MensagemBoleto& m);
QString exclui_mensagem(int conta, const QDate& inicio, const QDate& fim);

// Mensagem que vai num boleto da conta com vencimento v: a da conta ou, sem ela, a de
// todas as contas. *cobre diz se o período da mensagem da conta inclui v (só então o
// valor da mensagem vale para o boleto).
MensagemBoleto f_mensagem_do_boleto(int conta, const QDate& v, bool* cobre);

// Multa: passados 30 dias, 2% uma vez mais 1% por mês inteiro de 30 dias de atraso,
// sobre o valor em centavos, arredondada ao centavo mais próximo (meio centavo para cima).
qint64 f_multa(qint64 valor, int dias_atraso);

struct Pendencia {
    QDate vencimento;
    int sequencia = 0;
    qint64 valor = 0;
    qint64 multa = 0; // 0 sem atraso de mais de 30 dias
    qint64 total = 0;
    bool atrasada = false; // mais de 30 dias
};
struct Pendencias {
    QList<Pendencia> lista;
    QString agradecimento; // linha de agradecimento do último pagamento ("" sem)
};
// Lançamentos ativos da conta vencidos há menos de 120 dias e com boleto, em ordem de
// vencimento. nao_listar: nada. da_solicitacao: os não pagos ficam fora da lista.
Pendencias sg_pendencias(int conta, const QDate& hoje, bool nao_listar, bool da_solicitacao);
// Total das pendências (soma dos totais) em centavos.
qint64 f_total_pendencias(const Pendencias& p);

// Textos fixos.
extern const char* const CABECALHO_MENSAGEM;   // "Mensagem da velmora ao Cliente:"
extern const char* const LINHA_DEMONSTRATIVO;  // "Demonstrativo de lançamentos pendentes: "
extern const char* const LINHA_DATA_VALOR;     // segunda linha no boleto
extern const char* const LINHA_DATA_VALOR_MSG; // segunda linha enviada à mensagem
// Linhas de instrução padrão: a multa e os juros que a remessa registra (iguais nos dois bancos).
void instrucoes_padrao(const QString& banco, QString linhas[3]);
