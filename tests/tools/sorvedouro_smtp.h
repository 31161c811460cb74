#pragma once
// Servidor SMTP de teste em 127.0.0.1 (aiosmtpd do Debian): cada mensagem recebida vira um
// arquivo .eml (bruto) e um .json com o que o leitor de e-mail do Python decodificou.
// Destinatários que começam por "recusa" recebem 550.
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <QVector>

class SorvedouroSmtp {
  public:
    ~SorvedouroSmtp();
    // Sobe o servidor numa porta livre; false (com o motivo) quando não dá.
    bool inicia(QString* motivo);
    void para();
    int porta() const { return porta_; }
    // Mensagens recebidas, em ordem de chegada.
    QVector<QJsonObject> mensagens() const;
    QVector<QByteArray> brutas() const;

  private:
    QTemporaryDir dir_;
    QProcess processo_;
    int porta_ = 0;
};

// Porta livre de 127.0.0.1 (ninguém escuta nela).
int porta_livre();
