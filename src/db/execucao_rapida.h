#pragma once
// Mecânica SQL das execuções grandes (geração, baixas, importações): o comando repetido milhares
// de vezes pelo caminho rápido e a transação que espera a vez de gravar.
#include "db/conexao.h"
#include "db/executa_sql.h"

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <memory>

// Comando repetido: no arquivo local vai direto à biblioteca do SQLite, sem o custo de cada
// bindValue e de cada coluna lida pelo Qt; no servidor, QSqlQuery preparada. Os valores vão como
// o dialeto os guarda (dialeto_sql().valor).
class ComandoRapido {
  public:
    ComandoRapido(const QString& sql, QString& erro);
    ~ComandoRapido();
    ComandoRapido(const ComandoRapido&) = delete;
    ComandoRapido& operator=(const ComandoRapido&) = delete;
    bool valido() const;
    // Comando sem linhas de volta.
    QString executa(const QVariantList& valores) {
        return le(valores, [](const std::function<QVariant(int)>&) {});
    }
    // Consulta: por_linha recebe o leitor das colunas de cada linha. "" ou o texto do erro.
    template <class PorLinha> QString le(const QVariantList& valores, PorLinha por_linha) {
        QString erro = inicia(valores);
        if (!erro.isEmpty()) return erro;
        const std::function<QVariant(int)> coluna = [this](int i) { return valor(i); };
        while (proxima(erro))
            por_linha(coluna);
        return erro;
    }

  private:
    friend class LeituraContinua;
    QString inicia(const QVariantList& valores);
    // Avança para a próxima linha; false no fim (erro preenchido numa falha).
    bool proxima(QString& erro);
    QVariant valor(int coluna) const;
    // Solta a consulta que não foi lida até o fim.
    void solta();
    struct Dados;
    std::unique_ptr<Dados> d_;
};

// Consulta grande lida do começo ao fim sem guardar o resultado inteiro, dentro de uma
// transação em que quem lê grava: no arquivo local o comando da biblioteca do SQLite passo a
// passo; no PostgreSQL um cursor do servidor (uma consulta planejada uma vez) lido em blocos, que
// deixa a conexão livre entre um bloco e outro para os comandos de quem lê (o COPY inclusive);
// nos outros servidores a QSqlQuery só para a frente.
class LeituraContinua {
  public:
    LeituraContinua(const QString& sql, QString& erro, int linhas_por_bloco = 2000);
    ~LeituraContinua();
    LeituraContinua(const LeituraContinua&) = delete;
    LeituraContinua& operator=(const LeituraContinua&) = delete;
    // Começa a consulta com os valores dos "?". "" ou o texto do erro.
    QString abre(const QVariantList& valores);
    // Avança para a próxima linha; false no fim (erro preenchido numa falha).
    bool proxima(QString& erro);
    // Coluna da linha atual: nulo, número inteiro, número, data ou texto.
    QVariant valor(int coluna) const;
    // Solta a consulta antes do fim (o destrutor também solta).
    void fecha();

  private:
    struct Cursor;
    std::unique_ptr<Cursor> cursor_;
    std::unique_ptr<ComandoRapido> comando_;
    QVariantList valores_; // ligados ao comando local até o fim da leitura
    bool aberta_ = false;
};

// Inclusão repetida ("insert into t (...) values (...)", valores "?" ou constantes): no arquivo
// local, uma linha por vez pelo ComandoRapido; no PostgreSQL as linhas se juntam num COPY, nos
// outros servidores num comando de muitas linhas: uma ida ao servidor por bloco. Quem lê a tabela
// na mesma transação chama descarrega() antes.
class InsercaoEmBlocos {
  public:
    InsercaoEmBlocos(const QString& sql, QString& erro, int linhas_por_bloco = 500);
    ~InsercaoEmBlocos();
    InsercaoEmBlocos(const InsercaoEmBlocos&) = delete;
    InsercaoEmBlocos& operator=(const InsercaoEmBlocos&) = delete;
    bool valido() const;
    // Grava a linha (ou a guarda para o bloco). "" ou o texto do erro.
    QString insere(const QVariantList& valores);
    // Manda as linhas guardadas. "" ou o texto do erro.
    QString descarrega();

  private:
    QString manda(int linhas);
    struct Copia;
    std::unique_ptr<Copia> copia_;
    std::unique_ptr<ComandoRapido> uma_;
    QString inicio_, tupla_;
    int por_bloco_ = 0;
    QVariantList guardados_;
    int linhas_guardadas_ = 0;
    std::unique_ptr<ComandoRapido> bloco_;
};

// Grava as linhas guardadas de todas as inclusões em blocos abertas: Transacao::confirma chama
// antes do commit, então nada guardado se perde mesmo sem o descarrega() de quem inclui.
QString f_descarrega_blocos();

// Como esperar a vez de gravar.
struct EsperaEscrita {
    QString reserva;                      // tabela reservada até o fim (f_reserva_tabela); "" nenhuma
    int janela_ms = JANELA_TENTATIVAS_MS; // tempo de novas tentativas
    int pausa_ms = 100;                   // entre uma tentativa e a seguinte
};

// Transação de escrita que espera a vez enquanto outra cópia do programa grava (a mesma janela
// de tentativas de executa_sql), com a tabela pedida já reservada. nullptr quando a vez não
// chegou, com o erro do último pedido.
std::unique_ptr<Transacao> f_transacao_com_espera(QString& erro, const EsperaEscrita& espera = {});
