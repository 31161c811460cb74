#pragma once
// Layout e fonte salvos de cada relatório por usuário ('_relatorio'), configuração de impressão
// do usuário e a correção do valor de um lançamento feita na visualização do extrato.
#include "reports/relatorio_html.h"

#include <QDate>
#include "db/config_impressao.h"

#include <QString>

// Nome da linha: "_" e os 29 primeiros caracteres de relatório + usuário.
QString f_nome_layout(const QString& relatorio, const QString& usuario);

struct LayoutRelatorio {
    int linhas_por_pagina = 40;
    bool retrato = false;
    bool linhas_verticais = false;
    bool linhas_horizontais = true;
};
// seq 0: linhas, "|", retrato, "|", verticais, "|", horizontais, "|".
LayoutRelatorio le_layout(const QString& relatorio);
void grava_layout(const QString& relatorio, const LayoutRelatorio& layout);
// Texto do indicador lógico gravado ("-1" verdadeiro, "0" falso) e sua leitura (aceita também
// "Verdadeiro"/"True"/"1").
QString f_texto_logico(bool valor);
bool f_le_logico(const QString& texto);

// seqs 2 a 5: nome, tamanho, negrito, itálico; padrao quando não há linha.
FonteRelatorio le_fonte_relatorio(const QString& relatorio, const FonteRelatorio& padrao);
void grava_fonte_relatorio(const QString& relatorio, const FonteRelatorio& fonte);

// Valor corrigido de um lançamento (duplo clique na linha do extrato), numa transação:
// valor, pendente '0', data e usuário da alteração; a comissão acompanha o valor quando a
// conta tem vendedor e o lançamento não tem valor de venda. "" em sucesso, senão o erro.
QString corrige_valor_lancamento(const QDate& vencimento, int sequencia, int conta, qint64 centavos);
