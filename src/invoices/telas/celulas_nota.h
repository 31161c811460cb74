#pragma once
// Células da imagem da nota fiscal de produtos: posição em twips, tipo, trava, coluna e vizinhas,
// e os textos, caixas e linhas fixos do formulário.
#include "invoices/telas/formulario_nf.h"

#include <QString>
#include <QVector>

struct CelulaNota {
    int indice = -1;
    int x = 0, y = 0, largura = 0, altura = 285;
    QString tipo;         // "N" dinheiro, "NQ" quantidade, "D" data, "H" hora, "L" lista, "" texto
    bool travada = false; // preenchida por lista ou cálculo
    QString tabela, coluna;
    int tamanho = 0;
    bool direita = false;
    int acima = -1, abaixo = -1, a_direita = -1, a_esquerda = -1;
};

// Índices das células fora das linhas de produto.
namespace cel {
inline constexpr int NATUREZA = 0, CFOP = 1, INSC_SUBST = 2, NOME = 3, CNPJ = 4, EMISSAO = 5, SAI_ENTRA = 6,
                     HORA = 7, ENDERECO = 8, BAIRRO = 9, MUNICIPIO = 10, TELEFONE = 11, ESTADO = 12, CEP = 13,
                     INSCRICAO = 14;
inline constexpr int CODIGO = 15, DESCRICAO = 28, CLASSE = 41, SITUACAO = 54, UNIDADE = 67, QUANTIDADE = 80,
                     UNITARIO = 93, TOTAL = 106, ICMS = 119, IPI = 132, VALOR_IPI = 145;
inline constexpr int BASE_ICMS = 158, VALOR_ICMS = 159, BASE_SUBST = 160, VALOR_SUBST = 161, TOT_PROD = 162;
inline constexpr int FRETE = 189, SEGURO = 190, OUTRAS = 191, TOT_IPI = 192, TOT_NOTA = 193;
inline constexpr int T_NOME = 163, FRETE_CONTA = 164, PLACA = 165, PLACA_UF = 166, T_CNPJ = 167,
                     T_ENDERECO = 168, T_MUNICIPIO = 169, T_ESTADO = 170, T_INSCRICAO = 171, T_QTDE = 172,
                     ESPECIE = 173, MARCA = 174, T_NUMERO = 175, PESO_BRUTO = 176, PESO_LIQUIDO = 177,
                     ADICIONAIS = 178, OBSERVACAO = 182;
inline constexpr int X_SAIDA = 194, X_ENTRADA = 195, NUMERO1 = 196, NUMERO2 = 197, PARC_NUMERO = 198,
                     PARC_VALOR = 201, PARC_DATA = 204;
inline constexpr int TOTAL_CELULAS = 207;
} // namespace cel

// As 207 posições (as sem célula ficam com indice -1), com as vizinhas calculadas pela posição.
const QVector<CelulaNota>& f_celulas_nota();
// Textos, caixas e linhas fixos do formulário; empresa: nome, CNPJ e inscrição estadual mostrados.
DesenhoTwips f_fixos_nota(const QString& empresa, const QString& cnpj, const QString& inscricao);
// As 27 unidades federativas oferecidas nas listas de estado.
QStringList f_ufs_nota();
