#pragma once
// A conexão única do programa e a segunda conexão (importação/exportação de clientes).
#include <QSqlDatabase>
#include <QString>

inline constexpr const char* CONEXAO_PRINCIPAL = "principal";
inline constexpr const char* CONEXAO_EXTERNA = "externa";
// Espera máxima do PostgreSQL (conexão e trava), em segundos: a janela de novas tentativas.
inline constexpr int JANELA_CONEXAO_S = 7;

// Abre a conexão principal no dialeto de sessao().base. Falha: g_opcao_menu = "compactar-abrir" e msg_erro.
void abre_conexao();
void fecha_conexao();
// Tenta uma conexão no dialeto e local dados, sem tocar na principal, e lê o contador de
// atualização do esquema; "" em sucesso, senão o motivo (sem senha no texto).
QString f_testa_conexao(const QString& base, const QString& local, QString* contador = nullptr);
// Abre a segunda conexão no arquivo dado, se ainda não estiver aberta.
void abre_base_externa(const QString& caminho);
void fecha_base_externa();
extern QString g_base_externa_aberta; // "sim" com a segunda conexão aberta

QSqlDatabase conexao();
QSqlDatabase conexao_externa();

// Prepara uma conexão SQLite: WAL, synchronous=FULL, espera curta, cdate() e ucase().
bool prepara_sqlite(QSqlDatabase& db, QString* erro = nullptr);
// No PostgreSQL cria cdate() e ucase() quando faltam.
bool prepara_postgres(QSqlDatabase& db, QString* erro = nullptr);
// Texto de erro "número - descrição" de uma falha do banco.
QString f_texto_erro(const class QSqlError& erro);

// Senhas de um texto de conexão trocadas por "***" (registro, terminal e telas).
QString f_mascara_senha(const QString& texto);
// Há uma Transacao aberta nesta conexão?
bool f_em_transacao(const QSqlDatabase& db);

// Transação de escrita: desfeita no destrutor se não confirmada.
// No SQLite começa com BEGIN IMMEDIATE para não encontrar o banco ocupado no meio.
class Transacao {
  public:
    explicit Transacao(QSqlDatabase db = conexao());
    ~Transacao();
    Transacao(const Transacao&) = delete;
    Transacao& operator=(const Transacao&) = delete;
    bool ativa() const { return ativa_; }
    const QString& erro() const { return erro_; }
    bool confirma();
    void desfaz();

  private:
    QSqlDatabase db_;
    bool ativa_ = false;
    QString erro_;
};
