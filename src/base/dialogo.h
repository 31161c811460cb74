#pragma once
// Serviço de diálogos: toda caixa de mensagem, pergunta, entrada e escolha de
// arquivo passa por aqui. A versão Qt mostra janelas; os testes instalam uma
// roteirizada; a linha de comando usa a do terminal.
#include <QString>
#include <memory>

enum class Icone { Nenhum, Informacao, Pergunta, Exclamacao, Erro };
enum class Botoes { Ok, OkCancelar, SimNao, SimNaoCancelar };
enum class Resposta { Ok, Sim, Nao, Cancelar };

class ServicoDialogo {
  public:
    virtual ~ServicoDialogo() = default;
    virtual Resposta caixa(const QString& titulo, const QString& texto, Icone icone, Botoes botoes) = 0;
    // Caixa de entrada; ok=false quando o usuário cancela.
    virtual QString entrada(const QString& titulo, const QString& texto, const QString& padrao, bool* ok) = 0;
    virtual QString arquivo_abrir(const QString& titulo, const QString& pasta, const QString& filtro) = 0;
    virtual QString arquivo_salvar(const QString& titulo, const QString& pasta, const QString& filtro) = 0;
    virtual QString escolhe_pasta(const QString& titulo, const QString& pasta) = 0;
    // Cor como número RGB 0xRRGGBB; ok=false quando cancelada.
    virtual unsigned escolhe_cor(unsigned inicial, bool* ok) = 0;
    // Título da tela ativa ("" quando não há).
    virtual QString titulo_tela_ativa() = 0;
    virtual void cursor_espera(bool espera) = 0;
    virtual void texto_status(int painel, const QString& texto) = 0;
};

// Versão sem janelas: escreve no terminal e responde com a resposta padrão.
class DialogoTerminal : public ServicoDialogo {
  public:
    explicit DialogoTerminal(Resposta padrao = Resposta::Nao) : padrao_(padrao) {}
    Resposta caixa(const QString& titulo, const QString& texto, Icone icone, Botoes botoes) override;
    QString entrada(const QString& titulo, const QString& texto, const QString& padrao, bool* ok) override;
    QString arquivo_abrir(const QString&, const QString&, const QString&) override { return {}; }
    QString arquivo_salvar(const QString&, const QString&, const QString&) override { return {}; }
    QString escolhe_pasta(const QString&, const QString&) override { return {}; }
    unsigned escolhe_cor(unsigned inicial, bool* ok) override;
    QString titulo_tela_ativa() override { return {}; }
    void cursor_espera(bool) override {}
    void texto_status(int painel, const QString& texto) override;

  private:
    Resposta padrao_;
};

ServicoDialogo& dialogo();
void instala_dialogo(std::shared_ptr<ServicoDialogo> novo);

// Caixas padrão do programa.
void msg_info(const QString& texto);
Resposta msg_pergunta(const QString& texto);
void msg_erro(const QString& titulo, const QString& numero, const QString& descricao);
// Erro "número - descrição" (dos comandos na conexão) separado nas duas partes; sem " - ",
// número vazio e o texto inteiro como descrição.
void separa_erro(const QString& erro, QString& numero, QString& descricao);
// msg_erro com o erro "número - descrição" separado.
void msg_erro_banco(const QString& titulo, const QString& erro);
// Caixa simples sem ícone (ou com o ícone dado), botão OK.
void msg_caixa(const QString& texto, const QString& titulo = QStringLiteral("Quantara"),
               Icone icone = Icone::Nenhum);
QString f_entrada(const QString& texto, const QString& titulo = QString(), const QString& padrao = QString(),
                  bool* ok = nullptr);
void aguarde_inicio();
void aguarde_fim(const QString& texto = QString());
// Título das caixas: a tela ativa ou "Velmora".
QString f_titulo_caixa();
