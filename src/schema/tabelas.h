#pragma once
// Desenho físico de todas as tabelas: colunas em ordem, palavras de tipo, chaves e índices.
#include <QString>
#include <QStringList>
#include <vector>

struct Coluna {
    const char* nome;
    const char* tipo; // "smallint", "float", "varchar(n)", "date" ou "datahora"
    bool nulo;        // escrita com a palavra null
};

struct Indice {
    const char* nome; // ch1, ch2 ... (ou o nome completo, como ch1_tb10_nota)
    const char* coluna;
};

struct Tabela {
    const char* nome;
    std::vector<Coluna> colunas;
    const char* chave = nullptr; // nome da chave primária
    std::vector<const char*> chave_colunas;
    std::vector<Indice> indices; // índices secundários do arquivo local
    bool apaga_antes = false;    // a criação apaga a tabela antes de criá-la
};

// Tabelas na ordem da criação.
const std::vector<Tabela>& tabelas_sistema();
const Tabela* f_tabela(const QString& nome);

// Palavra de tipo no dialeto atual ("datahora" vira datetime, timestamp ou date).
QString f_tipo_dialeto(const QString& tipo);
// Texto da coluna no CREATE/ALTER: nome, tipo e " null" quando a coluna aceita nulos.
QString f_coluna_ddl(const Coluna& c);
// CREATE TABLE da tabela (com as colunas dadas, ou todas) no dialeto atual.
QString f_create_table(const Tabela& t, const std::vector<Coluna>* colunas = nullptr);
// CREATE INDEX dos índices secundários (só no arquivo local; vazio nos outros dialetos).
QStringList f_create_indices(const Tabela& t);
// Nome físico de um índice: no SQLite e no PostgreSQL os nomes valem para a base toda.
QString f_nome_indice(const QString& tabela, const QString& nome);
