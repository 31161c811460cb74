#pragma once
// Dados da tela de unidades federativas (tb11_unidade_federativa): uma linha por unidade e
// município. Os textos digitados vão como parâmetros, de modo que nomes com apóstrofo funcionam.
#include <QString>
#include <QStringList>
#include <QVector>

struct MunicipioUnidade {
    QString municipio;
    QString primeiro_cliente; // "" quando a linha foi incluída à mão
};

// Unidades da tabela, cada uma uma vez, na ordem lida (consulta com repetição; rotina = título).
QStringList f_unidades_federativas(const QString& titulo);
// Municípios da unidade por nome, cada um uma vez, com o primeiro cliente.
QString le_municipios(const QString& unidade, QVector<MunicipioUnidade>& municipios);
// Deixa a unidade com exatamente estes municípios: apaga os que saíram, inclui os novos.
QString grava_municipios(const QString& unidade, const QStringList& municipios);
// Apaga os municípios dados da unidade; devolve quantos apagou.
int exclui_municipios(const QString& unidade, const QStringList& municipios, const QString& titulo);
// Refaz a tabela a partir dos endereços dos clientes (correspondência e nota fiscal).
QString reconstroi_unidades(const QString& titulo);
// Troca a unidade e/ou o município em tb_cliente (os dois endereços) e em tb11_unidade_federativa.
// Texto atual vazio: nada a trocar. Os novos textos são cortados em 30 caracteres.
QString troca_unidade_municipio(const QString& estado_atual, const QString& estado_novo,
                                const QString& municipio_atual, const QString& municipio_novo,
                                const QString& titulo);
// Unidade de uma resposta da consulta "estado": o texto até o tab.
QString f_unidade_da_consulta(const QString& resposta);
