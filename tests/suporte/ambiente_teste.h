#pragma once
// Apoio dos testes: diálogo roteirizado, relógio fixo, pasta temporária e bases novas
// (SQLite e, quando QUANTARA_TESTE_PG está definida, PostgreSQL).
#include "base/dialogo.h"
#include "suporte/consulta_teste.h"

#include <QDateTime>
#include <QProcess>
#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <QVector>
#include <gtest/gtest.h>
#include <memory>

struct ChamadaDialogo {
    QString tipo; // "caixa", "entrada", "arquivo_abrir", ...
    QString titulo;
    QString texto;
    Icone icone = Icone::Nenhum;
    Botoes botoes = Botoes::Ok;
};

class DialogoRoteirizado : public ServicoDialogo {
  public:
    QVector<ChamadaDialogo> chamadas;
    QList<Resposta> respostas; // respostas das caixas com pergunta, em ordem
    QList<QString> entradas;   // textos das caixas de entrada e de arquivo
    Resposta resposta_padrao = Resposta::Sim;
    QString tela_ativa;
    QString status[3];
    bool esperando = false;

    Resposta caixa(const QString& titulo, const QString& texto, Icone icone, Botoes botoes) override;
    QString entrada(const QString& titulo, const QString& texto, const QString& padrao, bool* ok) override;
    QString arquivo_abrir(const QString& titulo, const QString& pasta, const QString& filtro) override;
    QString arquivo_salvar(const QString& titulo, const QString& pasta, const QString& filtro) override;
    QString escolhe_pasta(const QString& titulo, const QString& pasta) override;
    unsigned escolhe_cor(unsigned inicial, bool* ok) override;
    QString titulo_tela_ativa() override { return tela_ativa; }
    void cursor_espera(bool espera) override { esperando = espera; }
    void texto_status(int painel, const QString& texto) override;

    // Textos das caixas mostradas, em ordem.
    QStringList textos() const;
    QString ultimo_texto() const { return chamadas.isEmpty() ? QString() : chamadas.last().texto; }
    void limpa() { chamadas.clear(); }

  private:
    QString proxima_entrada();
};

// Relógio de teste: parado até avancar(); as pausas de espera o avançam.
class RelogioTeste {
  public:
    explicit RelogioTeste(const QDateTime& inicio);
    ~RelogioTeste();
    void define(const QDateTime& agora) { *agora_ = agora; }
    void avanca_ms(qint64 ms) { *agora_ = agora_->addMSecs(ms); }
    // Cada leitura do relógio avança este tanto (0: parado).
    void passo_por_leitura(qint64 ms) { *passo_ = ms; }
    QDateTime agora() const { return *agora_; }

  private:
    std::shared_ptr<QDateTime> agora_;
    std::shared_ptr<qint64> passo_;
};

// Base: pasta temporária como pasta do programa, diálogo e relógio instalados,
// encerramento observado em vez de terminar o processo.
class AmbienteTeste : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Cria um arquivo SQLite vazio em "nome" na pasta do programa e abre a conexão nele.
    QString abre_sqlite_vazio(const QString& nome = QStringLiteral("quantra.mdb"));
    // Cria uma base PostgreSQL nova e abre a conexão nela; false quando não há servidor de teste.
    bool abre_postgres_vazio();
    // Executa SQL direto na conexão aberta (falha no teste quando o comando falha).
    void sql(const QString& comando);
    QString pasta() const { return dir_->path() + "/"; }
    // Processos filhos do programa: quantra.ini na pasta do teste apontando para a base aberta,
    // e o programa iniciado com essa pasta (QUANTARA_PASTA); o teste espera o fim.
    void grava_ini_da_base();
    std::unique_ptr<QProcess> inicia_programa(const QStringList& argumentos);

    std::shared_ptr<DialogoRoteirizado> dialogo_;
    std::unique_ptr<RelogioTeste> relogio_;
    int encerramentos_ = 0;

  private:
    std::unique_ptr<QTemporaryDir> dir_;
    QString base_pg_;
};

// Dialetos de um teste de banco: "access" e "postgres"; sem servidor de teste (QUANTARA_TESTE_PG)
// os casos "postgres" aparecem como pulados.
std::vector<std::string> dialetos_teste();
std::string nome_dialeto(const ::testing::TestParamInfo<std::string>& info);

// Base vazia aberta no dialeto do parâmetro.
class BaseTeste : public AmbienteTeste, public ::testing::WithParamInterface<std::string> {
  protected:
    void SetUp() override;
};

// Base completa (todas as tabelas e linhas iniciais de uma base nova) no dialeto do parâmetro.
class BaseCompletaTeste : public BaseTeste {
  protected:
    void SetUp() override;
};

#define INSTANCIA_DIALETOS(Fixture)                                                                          \
    INSTANTIATE_TEST_SUITE_P(Dialetos, Fixture, ::testing::ValuesIn(dialetos_teste()), nome_dialeto)
