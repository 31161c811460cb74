#pragma once
// Cópia de segurança da base e restauração. Arquivo local (SQLite): cópia online pela API de backup
// do SQLite, consistente mesmo com o programa em uso; PostgreSQL: pg_dump -Fc num instantâneo e
// pg_restore numa transação só. A cópia é gravada num arquivo provisório ao lado do destino e só
// ganha o nome final completa e conferida.
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

struct ContagemTabela {
    QString tabela;
    QString descricao;
    qint64 linhas = -1; // -1: a tabela não está na cópia
};

struct ResultadoCopia {
    QString erro;    // "" em sucesso
    QString arquivo; // caminho final
    qint64 tamanho = 0;
    int versao = 0; // contador de atualização do esquema da cópia
    QList<ContagemTabela> contagens;
};

struct ResultadoRestauracao {
    QString erro;     // "" em sucesso; numa recusa a base fica como estava
    QString anterior; // cópia datada da base substituída
    int versao = 0;   // contador de atualização do esquema da cópia restaurada
};

// "" ou o motivo de recusar o destino de uma cópia: vazio, pasta inexistente, algo que não é um
// arquivo comum, a base em uso e seus arquivos de diário, quantra.ini, quantara.conf, o registro de
// erros ou o próprio programa.
QString f_destino_copia_recusado(const QString& destino);

// Cópia consistente da base configurada (sessao().base, sessao().ender_nome_db) em destino.
ResultadoCopia faz_copia_seguranca(const QString& destino);
// Troca a base configurada pela cópia do arquivo, depois de conferir que é uma cópia íntegra de uma
// base deste programa e que nenhuma outra cópia do programa está com a base aberta. A base anterior
// fica numa cópia datada (ao lado da base local; no PostgreSQL, ao lado do arquivo restaurado).
// A conexão principal é fechada antes e reaberta depois quando estava aberta.
ResultadoRestauracao restaura_copia_seguranca(const QString& arquivo);

// Linhas do resumo de uma cópia feita: arquivo, tamanho e linhas das tabelas principais.
QStringList f_resumo_copia(const ResultadoCopia& r);

// Cópias feitas ao sair do programa ('_parm' / '_copia_seguranca').
struct ConfigCopia {
    QString pasta;   // pasta das cópias, terminada em "/"
    int dias = 7;    // oferece a cópia quando a última é mais velha que isto (0: nunca oferece)
    int manter = 10; // cópias guardadas na pasta
};
// Pasta padrão: "copias/" na pasta do programa.
ConfigCopia le_config_copia();
void grava_config_copia(const ConfigCopia& c);
// Data da última cópia feita (registrada na base ou a mais nova da pasta); inválida sem nenhuma.
QDateTime f_ultima_copia(const ConfigCopia& c);
bool f_copia_vencida(const ConfigCopia& c, const QDateTime& agora);
// Cópia datada na pasta configurada; depois dela só as "manter" mais novas ficam na pasta.
ResultadoCopia faz_copia_na_pasta(const ConfigCopia& c);
// Apaga da pasta as cópias datadas além das "manter" mais novas; devolve as apagadas.
QStringList poda_copias(const QString& pasta, int manter);

// PostgreSQL: texto de conexão do libpq sem a senha, a senha à parte e o nome da base.
struct ConexaoPg {
    QString conninfo;
    QString senha;
    QString banco;
};
ConexaoPg f_conexao_pg(const QString& local);
// Linha do arquivo de senhas do libpq, valendo para qualquer servidor, com ":" e "\" escapados.
QString f_linha_arquivo_senha(const QString& senha);
