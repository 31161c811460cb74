#pragma once
// Baixa automática: o arquivo de retorno conferido com os boletos (tb08_boleto) e os
// lançamentos (tb06_lancamento) da empresa em uso, e a baixa dos pagos numa transação só.
// A tela "Baixa Automática", a oferta depois do login e a linha de comando usam estas rotinas.
#include "collection/retorno_cnab400.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>

inline constexpr const char* NOSSO_NUMERO_REPETIDO = "nosso número repetido: baixa manual";

// Um registro de detalhe e o que a base sabe dele.
struct LinhaBaixa {
    DetalheRetorno detalhe;
    bool liquidacao = false; // só as liquidações dão baixa
    bool internet = false;   // quinto caractere do nosso número "3": emissão internet
    bool tem_boleto = false;
    QDate vencimento; // do boleto
    int sequencia = 0;
    int conta = 0;
    QString conta_nome;
    QVariant vencimento_banco; // vencimento como o banco o devolve (chave da baixa)
    bool tem_lancamento = false;
    QVariant valor_banco;        // tb06_valor como está na base
    qint64 valor_lancamento = 0; // centavos
    QString pago_cliente;        // marca de pagamento já gravada
    bool repetido = false;       // o número está em mais de um lançamento em aberto
    QString observacao;
    bool baixavel() const { return liquidacao && tem_lancamento && pago_cliente.isEmpty() && !repetido; }
    // Boleto de uma liquidação sem lançamento, ou de número repetido: o arquivo fica onde está.
    bool falta_lancamento() const { return liquidacao && tem_boleto && (!tem_lancamento || repetido); }
};

struct CargaBaixa {
    QString caminho;
    RetornoCnab400 retorno;
    QVector<LinhaBaixa> linhas;
    QString erro_banco; // falha da consulta ("número - descrição")
    bool ok() const { return retorno.valido() && erro_banco.isEmpty(); }
    bool falta_lancamento() const;
};

// Lê o arquivo e confere cada detalhe com a base da empresa sessao().empresa. Nada é gravado.
// Com o arquivo errado, as linhas lidas antes do erro vêm conferidas e ok() é falso.
CargaBaixa carrega_baixa(const QString& caminho);
// Confere detalhes já lidos (a leitura e a conferência separadas, para as medidas).
QString confere_baixa(CargaBaixa& carga);

struct ResultadoBaixa {
    int baixados = 0;
    QString erro;       // falha da transação: nada foi baixado
    bool mover = false; // houve baixa e nenhuma linha sem lançamento
    bool movido = false;
    QString destino; // caminho novo do arquivo
    QString erro_mover;
};

// Baixa numa transação as linhas baixáveis (só as que ainda não têm marca) e, depois de
// confirmada, move o arquivo para a pasta "Backup" ao lado dele. passo: andamento (linha n).
ResultadoBaixa executa_baixa(const CargaBaixa& carga, const QDateTime& agora,
                             const std::function<void(int)>& passo = {});
// Só a parte da base de executa_baixa (sem mover o arquivo).
ResultadoBaixa grava_baixa(const CargaBaixa& carga, const QDateTime& agora,
                           const std::function<void(int)>& passo = {});

// Marca de pagamento: "dd/mm" do pagamento, " bx", "ddmm" e "hhmm" da baixa.
QString f_marca_baixa(const QDate& pagamento, const QDateTime& agora);
// Caixa do fim da baixa ("Foram processados ..." ou "Nenhum Lançamento ...").
QString f_texto_fim_baixa(const ResultadoBaixa& r);
// Linhas do cabeçalho da tela ("    Banco : ..." e "Empresa : ...").
QString f_cabecalho_banco(const CabecalhoRetorno& c);
QString f_cabecalho_empresa(const CabecalhoRetorno& c);
// Pasta da base de dados (onde os arquivos de retorno chegam), terminada em "/".
QString f_pasta_retornos();
// Arquivos de retorno da pasta, em ordem de nome.
QStringList f_arquivos_retorno(const QString& pasta);
// Data "dd/mm/aa".
QString f_data_curta(const QDate& d);
