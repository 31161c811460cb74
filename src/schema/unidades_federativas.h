#pragma once
// As 27 unidades federativas com suas capitais: linhas iniciais de tb11_unidade_federativa,
// para que um cliente novo escolha estado e município desde o primeiro dia.
#include <QVector>

struct UnidadeInicial {
    const char* estado;    // sigla
    const char* municipio; // capital, em maiúsculas (UTF-8)
};

// Em ordem de sigla.
const QVector<UnidadeInicial>& f_unidades_iniciais();
// Insere as linhas iniciais na tabela (criação da base e passo que cria a tabela).
// Uma falha interrompe como os demais comandos de esquema (FalhaEsquema).
void insere_unidades_iniciais();
