#pragma once
// Boleto de uma conta: preenchimento (conta, cliente, empresa, mensagem), número do ano
// reservado de forma atômica, código de barras e registro em tb08_boleto. Sem widgets:
// a tela, so_imprime e a linha de comando usam estas rotinas e desenham com boleto_desenho.
#include "collection/boleto_codigo.h"

#include <QDate>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class Transacao;

// Lançamento de um boleto: vencimento e sequência (sem os dois: boleto à mão da conta), conta e o
// nosso número de um boleto já impresso (vazio: número novo).
struct ChaveLancamento {
    QDate vencimento;
    std::optional<int> sequencia;
    int conta = 0;
    QString nosso_numero;
    bool a_mao() const { return vencimento.isNull() && !sequencia; }
};
// Texto "vencimento|sequência|conta|nosso número" (à mão: "||conta") de quem troca o lançamento
// como texto; peças vazias ou que não servem ficam vazias.
ChaveLancamento f_le_chave_lancamento(const QString& texto);

// Tudo o que a imagem do boleto mostra.
struct Boleto {
    QString banco, banco_nome, banco_codigo, carteira;
    QString local_sup[2], local_inf[2];
    QString cedente, cedente_endereco, homepage, logo_empresa,
        logo_cliente;                       // beneficiário: nome e documento; endereço
    QString especie = QStringLiteral("DS"); // espécie do documento (a mesma da remessa)
    QString data_documento, vencimento, agencia_conta, nosso_numero, valor;
    QString instrucao_sup[3], instrucao_inf[3];
    QString cabecalho_mensagem, mensagem[6];
    QString sacado_ac, sacado_nome, sacado_endereco, sacado_cep;
    QString documento_sup, documento_inf; // inferior já com "CNPJ- " ou "CPF- "
    QString etiqueta_conta;
    int esquerda_endereco = 750; // posição à esquerda do endereço na parte de cima (twips)
    QString linha_digitavel, barras;
    QString pix; // texto PIX "copia e cola" (QR no recibo do sacado); vazio sem chave PIX
};

// O que o preenchimento mostra na tela além da imagem.
struct DadosCliente {
    double cliente = 0;
    QString nome, endereco, bairro, cep, municipio, estado, cnpj, banco;
    qint64 valor_proposto = 0;        // valor fixo da conta (ou do lançamento), centavos
    qint64 valor_mensagem = 0;        // "Valor calculado do Boleto", centavos
    bool mensagem_cobre = false;      // a mensagem da conta cobre o vencimento ("Cliente possui MSG...")
    bool instrucoes_mensagem = false; // a mensagem trouxe as instruções do recibo do pagador
};

// Passo de preenchimento: "" ou o texto de falha. valor_lancamento < 0: boleto à mão (propõe o
// valor fixo da conta). b.banco vazio: o banco do boleto da conta.
QString preenche_boleto(int conta, const QDate& vencimento, const QString& sequencia, qint64 valor_lancamento,
                        bool nao_listar_mensagens, bool da_solicitacao, Boleto& b, DadosCliente& d);

// Banco do boleto da conta: opção da empresa e banco do cliente da conta.
ContaBancaria f_conta_bancaria_da_conta(int conta, QString* erro);
// Só o banco ("237" ou "341") do boleto da conta (sem conta: o da empresa); "341" quando a conta
// bancária não está configurada.
QString f_banco_boleto(int conta);

// N do boleto: o próximo do ano de vencimento, pulando os que dariam um nosso número já
// impresso (ou reservado) na empresa, banco e carteira, pela data da impressão. Só leitura
// (a "Video" mostra, não guarda). "" ou o erro.
QString f_numero_livre(const QDate& vencimento, const QDate& impressao, const ContaBancaria& banco,
                       int* numero);
// Reserva esse N numa transação de escrita (linha de reserva com usuário "*").
// -1 com *erro em falha ou quando o ano já tem 9999 boletos.
int f_reserva_numero(const QDate& vencimento, const QDate& impressao, const ContaBancaria& banco,
                     int sequencia, int conta, double cliente, QString* erro);
// Registro do boleto impresso: atualiza a linha do mesmo N no ano (reserva ou impressão
// anterior, somando 1 às vezes emitido) ou insere com 0. "" em sucesso.
QString grava_boleto(int numero, const QDate& vencimento, int sequencia, int conta, double cliente,
                     const QString& linha_digitavel, const QString& nosso_numero_impresso,
                     const QString& rotina);

enum class SaidaBoleto { Video, Impressora };

struct PedidoBoleto {
    ChaveLancamento lancamento;
    QString vencimento; // à mão: o digitado
    QString valor;      // à mão: o digitado ("1.234,56")
    SaidaBoleto saida = SaidaBoleto::Video;
    bool nao_listar_mensagens = false;
    bool da_solicitacao = false; // rodada de solicitações: os não pagos ficam fora da mensagem
    bool so_grava = false;       // registra sem imprimir (rodada com "não emitir")
    QString rotina;              // quem pediu (gravado no boleto)
};

struct ResultadoBoleto {
    QString erro; // recusa ou falha ("" quando pronto)
    Boleto boleto;
    DadosCliente dados;
    int numero = 0; // N do ano
    QDate vencimento;
    int sequencia = 0, conta = 0;
    bool gravar = false; // impressora: registrar depois de imprimir
};

// Passos 2 e 5 a 9 da impressão: conta bancária, número (reservado na impressora quando não
// veio nosso número), valor, preenchimento, código. Com erro nada é impresso nem gravado.
ResultadoBoleto f_prepara_boleto(const PedidoBoleto& p);

// Imprime (ou só grava, com so_grava) e registra. "" ou o erro.
using ImpressoraBoleto = std::function<QString(const Boleto&)>;
QString f_emite_boleto(const ResultadoBoleto& r, const PedidoBoleto& p, const ImpressoraBoleto& imprime);

// so_imprime sem tela: prepara (na impressora), imprime e grava o boleto pedido; "" ou o erro.
QString so_imprime_boleto(PedidoBoleto p, const ImpressoraBoleto& imprime);

// Transação de uma execução que imprime boletos num arquivo (linha de comando): reservas,
// registros e pedidos atendidos entram nela e só valem com o arquivo inteiro; em falha ou
// interrupção tudo se desfaz. Toma a vez de numerar (outra execução espera até janela_ms).
// nullptr com *erro quando a vez não chegou.
std::unique_ptr<Transacao> f_transacao_execucao_boletos(QString* erro, int janela_ms = 300000);
