#pragma once
// Municípios do IBGE: linhas iniciais de tb11_unidade_federativa, uma por unidade federativa e
// município, com o código de 7 dígitos que a nota fiscal eletrônica usa. A lista vai embutida no
// programa (schema/dados).
#include <QString>
#include <QVector>

struct MunicipioIbge {
    QString estado;    // sigla
    QString municipio; // em maiúsculas, com acentos
    QString codigo;    // 7 dígitos
};

// Todos os municípios, em ordem de sigla e nome.
const QVector<MunicipioIbge>& f_municipios_ibge();
// Insere os municípios que faltam na tabela (criação da base e passos de atualização) e dá o
// código às linhas já existentes do mesmo município (nome comparado sem acentos nem caixa).
// Uma falha interrompe como os demais comandos de esquema (FalhaEsquema).
void insere_unidades_iniciais();
