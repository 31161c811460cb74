#pragma once
// Mecânica SQL das execuções grandes (geração, baixas, importações): o comando repetido milhares
// de vezes pelo caminho rápido e a transação que espera a vez de gravar.
#include "db/conexao.h"

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <memory>

// Valor para o banco: o SQLite guarda datas como texto ISO; os outros motores recebem o valor.
QVariant f_valor_banco(const QVariant& v, bool no_sqlite);

// Comando repetido: no SQLite vai direto à biblioteca, sem o custo de cada bindValue e de cada
// coluna lida pelo Qt; nos outros motores, QSqlQuery preparada.
class ComandoRapido {
  public:
    ComandoRapido(const QString& sql, bool no_sqlite, QString& erro);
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
    QString inicia(const QVariantList& valores);
    // Avança para a próxima linha; false no fim (erro preenchido numa falha).
    bool proxima(QString& erro);
    QVariant valor(int coluna) const;
    struct Dados;
    std::unique_ptr<Dados> d_;
};

// Inclusão repetida ("insert into t (...) values (...)"): no SQLite, uma linha por vez pelo
// ComandoRapido; nos outros motores as linhas se juntam num comando de muitas linhas, uma ida
// ao servidor por bloco. Quem lê a tabela na mesma transação chama descarrega() antes.
class InsercaoEmBlocos {
  public:
    InsercaoEmBlocos(const QString& sql, bool no_sqlite, QString& erro, int linhas_por_bloco = 500);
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

// Transação de escrita que espera a vez enquanto outra cópia do programa grava (a mesma janela
// de tentativas de executa_sql). nullptr quando a vez não chegou, com o erro do último pedido.
std::unique_ptr<Transacao> f_transacao_com_espera(QString& erro);
