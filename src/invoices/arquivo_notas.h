#pragma once
// Arquivo das notas fiscais de serviço emitidas no mês: um registro por nota (valores e impostos
// retidos), os totais do mês, o quadro do trimestre (IR e CSLL) e os pagamentos a fazer.
// O mesmo montador de registros calcula os valores de um lançamento para a tela de notas
// (Sg_vem_cadastro_nf).
#include "invoices/impostos_nf.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>
#include <array>

inline constexpr int CAMPOS_REGISTRO_NF = 17;

// Um registro: cada campo com seu valor e seu texto alinhado.
struct RegistroNf {
    std::array<QString, CAMPOS_REGISTRO_NF> valor;
    std::array<QString, CAMPOS_REGISTRO_NF> texto;
    QString mes_emissao; // "mm/yy"
    qint64 bruto = 0;    // centavos (0 na cancelada)
    ImpostosNf impostos;
    bool cancelada = false;
};

// Larguras e alinhamentos dos 17 campos.
struct FormatoCampoNf {
    int largura;
    char modo;
};
const std::array<FormatoCampoNf, CAMPOS_REGISTRO_NF>& f_formato_campos_nf();

// Monta o registro do lançamento (vencimento, sequência, conta) da empresa atual como se fosse
// uma nota (número "0"): bruto = valor dado ou o valor fixo da conta. Devolve os 17 campos
// alinhados, cada um seguido de "|"; "" com o erro em *erro quando falta o cliente ou o lançamento.
// O registro fica também como registro 0 da tabela compartilhada (f_registro_nf).
QString Sg_vem_cadastro_nf(const QString& vencimento, const QString& sequencia, const QString& conta,
                           const QString& valor, QString* erro = nullptr);
// Registro i da tabela compartilhada (vazio fora dela).
RegistroNf f_registro_nf(int i);

// Montagem do trimestre: registros das notas, totais do mês e quadro do trimestre.
struct QuadroNotas {
    QVector<RegistroNf> registros;
    // Totais do mês em centésimos de centavo: bruto, IR<10, IR>=10, ISS-SP, retido, líquido,
    // COFINS, PIS, ISS-POA.
    std::array<qint64, 9> totais{};
    // Quadro: [imposto][mês 0..2, 3 = total]; impostos: 2089<10, 2089>=10, total 2089, CSLL.
    std::array<std::array<qint64, 4>, 4> trimestre{};
    std::array<QString, 3> meses; // "mm/yy" de M1..M3
    QString titulo_trimestre;     // "1   mes : 02"
    QString mes_referencia;       // "mm/yy" do início
    bool terceiro_mes = false;    // início no último mês do trimestre
    int linhas_mes = 0;           // registros do mês escritos
    bool porto_alegre = false;    // empresa de Porto Alegre: recolhe o ISS-POA
};

// Monta o quadro das notas do trimestre do início (até o fim dado, quando antes).
// "" ou a mensagem da falha.
QString monta_quadro_notas(const QDate& inicio, const QDate& fim, QuadroNotas& quadro);
// Linhas do arquivo, na ordem do leiaute.
QStringList f_linhas_arquivo_notas(const QuadroNotas& quadro);

struct PedidoArquivoNotas {
    int mes = 0; // 1 a 12 da lista; 0 sem mês
    int ano = 0; // ano do mês escolhido; 0 é o ano atual
    QString inicio, fim;
};
enum class FimArquivoNotas { Recusado, Erro, SemDados, Gravado };
struct ResultadoArquivoNotas {
    FimArquivoNotas fim = FimArquivoNotas::Recusado;
    QString caminho;
    int linhas = 0;
};
// Gera o arquivo na pasta do programa. As mensagens (validação, notas não encontradas) saem pelo
// serviço de diálogos; a pergunta de abrir o arquivo fica com quem chama.
ResultadoArquivoNotas gera_arquivo_notas(const PedidoArquivoNotas& pedido);
// Primeiro e último dia do mês (ano 0: o atual): o início mais 45 dias, menos o dia dessa data.
void f_periodo_mes_nf(int mes, int ano, QDate& inicio, QDate& fim);
