#pragma once
// Dados das empresas: tb01_empresa (cadastro) e tb_empresa (empresas 'e' e filiais 'f'
// que as telas de feriados, sobre e relatórios conhecem). Os comandos rodam direto na
// conexão; as funções de gravação devolvem "" ou o texto do erro.
#include <QString>
#include <QVector>

// Colunas de tb01_empresa como gravadas no banco.
struct DadosEmpresa {
    int codigo = 0;
    QString nome, fantasia, endereco, cep, bairro, municipio, estado, cnpj, inscricao, homepage, logo,
        navegador, panofundo;
    QString ativo; // '1', '0' ou vazio (nulo)
};

// Lê a empresa; false quando não existe (ou em erro, com *erro preenchido).
bool f_le_empresa(int codigo, DadosEmpresa& dados, QString* erro = nullptr);
// Inclui ou altera a empresa em tb01_empresa e sua linha 'e' em tb_empresa, numa transação.
QString grava_empresa(const DadosEmpresa& dados);
// Exclui a empresa de tb01_empresa e sua linha 'e' de tb_empresa, numa transação.
QString exclui_empresa(int codigo);

// Linha de tb_empresa.
struct LinhaTbEmpresa {
    int codigo = 0;
    QString nome, logo, endereco;
};
// Empresas ativas ('1') de tb_empresa por nome (janela "Sobre").
QString le_empresas_ativas(QVector<LinhaTbEmpresa>& linhas);
// Nome em tb_empresa do código e tipo ('e' ou 'f'); "" quando não há.
QString f_nome_tb_empresa(int codigo, const QString& tipo);
// Consulta dos códigos do tipo ('e' ou 'f') por código, para carrega_combo.
QString f_sql_codigos_tb_empresa(bool filiais);

// Filiais (tipo 'f') por código.
QString le_filiais(QVector<LinhaTbEmpresa>& linhas);
QString grava_filial(int codigo, const QString& nome);
// Exclui a filial e os feriados dela, numa transação.
QString exclui_filial(int codigo);

// Formas de mostrar e de gravar as colunas do cadastro.
QString f_mostra_cep(const QString& cep);
QString f_mostra_cnpj(const QString& cnpj);
QString f_mostra_inscricao(const QString& inscricao);
QString f_mostra_ativo(const QString& ativo);
QString f_grava_cep(const QString& texto);
QString f_grava_cnpj(const QString& texto); // também a inscrição estadual
QString f_grava_ativo(const QString& texto);
