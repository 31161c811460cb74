#pragma once
// Envio SMTP pelo libcurl (servidor, porta, STARTTLS ou SMTPS, usuário e senha).
#include "tools/email_mime.h"

#include <QString>
#include <functional>
#include <memory>

enum class SegurancaSmtp { Nenhuma, StartTls, Smtps };

struct ServidorSmtp {
    QString servidor;
    int porta = 25;
    SegurancaSmtp seguranca = SegurancaSmtp::Nenhuma;
    QString usuario;
    QString senha; // só em memória; nunca em mensagem nem registro
    int espera_conexao_s = 10;
};

struct ResultadoEnvio {
    bool ok = false;
    // Falha do servidor (conexão, TLS, login, remetente): os demais endereços também falhariam.
    bool falha_servidor = false;
    QString resposta; // resposta do servidor ou motivo da falha
};

// Palavras de configuração da segurança ("nenhuma", "starttls", "smtps").
SegurancaSmtp f_seguranca_smtp(const QString& palavra);
QString f_palavra_seguranca(SegurancaSmtp s);
// Porta padrão de cada segurança (25, 587, 465).
int f_porta_padrao(SegurancaSmtp s);

// Uma sessão de envio: a conexão com o servidor é reaproveitada entre as mensagens.
class EnvioSmtp {
  public:
    explicit EnvioSmtp(ServidorSmtp servidor);
    ~EnvioSmtp();
    EnvioSmtp(const EnvioSmtp&) = delete;
    EnvioSmtp& operator=(const EnvioSmtp&) = delete;

    // Chamado durante a transferência, para a tela não congelar.
    void define_respiro(std::function<void()> respiro) { respiro_ = std::move(respiro); }
    ResultadoEnvio envia(const MensagemEmail& m);
    // "servidor:porta", para as mensagens.
    QString descricao() const;

  private:
    struct Curl;
    ServidorSmtp servidor_;
    std::unique_ptr<Curl> curl_;
    std::function<void()> respiro_;
};
