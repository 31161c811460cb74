#pragma once
// Nota fiscal de produtos (tb_nota, tb_nota_prod, tb_nota_desd): cálculo dos totais, das metades
// M.P./M.O., do ICMS e das parcelas; leitura, numeração e gravação com destinatário e
// transportador como clientes.
#include <QDate>
#include <QString>
#include <QVector>
#include <array>
#include <optional>

inline constexpr int LINHAS_PRODUTO_NF = 13;
inline constexpr int ALIQUOTA_ICMS_NF = 18; // % sobre a metade do total dos produtos

// Totais de uma nota a partir das quantidades e preços das linhas (centavos; nullopt = vazio).
struct TotaisNf {
    std::array<std::optional<qint64>, LINHAS_PRODUTO_NF> total_linha;
    std::optional<qint64> produtos; // VALOR TOTAL DOS PRODUTOS (e da nota)
    std::optional<qint64> metade;   // M.P. e M.O., base do ICMS
    std::optional<qint64> icms;
};
TotaisNf f_totais_nf(const std::array<QString, LINHAS_PRODUTO_NF>& quantidades,
                     const std::array<QString, LINHAS_PRODUTO_NF>& unitarios);

// Opções de desdobramento: 0 "a vista", 1 "prazo 30 dias", 2 "prazo 45 dias", 3 "prazo 60 dias".
inline constexpr int PRAZOS_NF[4] = {0, 30, 45, 60};
struct ParcelaNf {
    int numero = 0;
    qint64 valor = 0; // centavos
    QDate vencimento;
    int tipo = 0;
};
// "a vista" exclui os prazos; cada prazo exclui "a vista" (marcada: a opção que acabou de mudar).
std::array<bool, 4> f_opcoes_desdobramento(std::array<bool, 4> opcoes, int marcada);
// Parcelas das opções marcadas: a última recebe o que falta para somar o total.
QVector<ParcelaNf> f_parcelas_nf(qint64 total, const QDate& emissao, const std::array<bool, 4>& opcoes);

// Quantidade na máscara "###,###,##" (pontos de milhar, sem casas); "" para 0.
QString f_mostra_quantidade_nf(qint64 quantidade);

struct PessoaNf {
    double codigo = 0;
    QString nome, cnpj, endereco, bairro, cep, municipio, telefone, estado, inscricao;
};

struct ProdutoNf {
    QString codigo, descricao, classe, situacao, unidade;
    qint64 quantidade = 0, unitario = 0, total = 0;
    QString icms, ipi, valor_ipi; // vazios quando não preenchidos
};

struct NotaFiscal {
    QString numero;
    QString sai_entra = QStringLiteral("S");
    QString status; // "" digitação, "0" cadastrada, "1" alterada, "2" impressão, "3" cancelada
    QString natureza, cfop, insc_subst, emissao, data_sai_entra, hora; // hora "hhmm"
    // Valores em centavos (nullopt = vazio): base ICMS, valor ICMS, base subst., valor subst.,
    // produtos, frete, seguro, outras despesas, IPI, total da nota.
    std::array<std::optional<qint64>, 10> valores;
    QString frete_por_conta, placa, placa_uf;
    QString trans_qtde, especie, marca, trans_numero, peso_bruto, peso_liquido;
    std::array<QString, 4> adicionais;
    std::array<QString, 5> observacoes;
    std::optional<qint64> maoobra, materiaprima;
    PessoaNf destinatario, transportador;
    QVector<ProdutoNf> produtos;
    std::array<bool, 4> opcoes{};
    QVector<ParcelaNf> parcelas;
};

// Texto da situação ("Digitação", "Cadastrada", ...).
QString f_texto_status_nota(const QString& status);

bool f_le_nota_fiscal(const QString& numero, const QString& sai_entra, NotaFiscal& n);
qint64 f_maior_numero_nota(const QString& sai_entra);
// Cliente pelo código (false quando não existe).
bool f_le_pessoa_nf(double codigo, PessoaNf& p);
// Código do cliente com esse CNPJ (0 quando não há).
double f_cliente_por_cnpj(const QString& cnpj);

// Grava a nota numa transação: destinatário e transportador (novos quando sem código, com o
// próximo código livre), a linha da nota (status "0" nova, "1" alterada), os produtos até a
// primeira descrição vazia e uma parcela por opção marcada. Um transportador sem CNPJ não é
// gravado (a nota fica sem transportador). nova: o número foi tomado por outra gravação desde
// a carga, a nota passa ao próximo livre. Devolve "" ou o erro do banco.
QString grava_nota_fiscal(NotaFiscal& n, bool nova);
// Marca a nota como impressa (status "2").
QString marca_nota_impressa(const NotaFiscal& n);
