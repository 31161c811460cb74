#pragma once
// Envio da DPS ao sistema nacional da NFS-e (API REST com o certificado A1 como certificado de
// cliente), consulta pelo Id, gravação da NFS-e devolvida e cancelamento pelo evento e101101.
#include "invoices/nfse_assinatura.h"
#include "invoices/nfse_dps.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>

struct ConfigNfse {
    int ambiente = 2;  // 1 produção, 2 produção restrita
    QString endereco;  // raiz da API, sem a barra final
    QString ca;        // certificados de AC que conferem o servidor; vazio: os do sistema
    int espera_s = 60; // por pedido
    int tentativas = 3;
    CertificadoA1 cert;
};

// quantara.conf: nfse/ambiente ("produção restrita" ou "produção"), nfse/endereco (sem ele, o
// endereço do ambiente), nfse/ca, nfse/espera_segundos, nfse/tentativas, e o certificado.
ConfigNfse f_config_nfse();
// Endereço da API de cada ambiente.
QString f_endereco_padrao_nfse(int ambiente);

// Corpo compactado em gzip e codificado em base64, como a API recebe e devolve.
QByteArray f_gzip_base64(const QByteArray& dados);
// O contrário; vazio quando o texto não é base64 de um gzip.
QByteArray f_de_gzip_base64(const QByteArray& texto);

struct RespostaHttp {
    int status = 0;   // 0: sem resposta (conexão, TLS, tempo esgotado)
    QByteArray corpo; // JSON
    QString falha;    // motivo quando não houve resposta
};

// Uma sessão com a API (a conexão TLS é reaproveitada entre os pedidos).
class ClienteNfse {
  public:
    explicit ClienteNfse(ConfigNfse config);
    ~ClienteNfse();
    ClienteNfse(const ClienteNfse&) = delete;
    ClienteNfse& operator=(const ClienteNfse&) = delete;
    RespostaHttp get(const QString& rota);
    RespostaHttp post(const QString& rota, const QByteArray& json);

  private:
    RespostaHttp pede(const QString& rota, const QByteArray* json);
    struct Curl;
    ConfigNfse config_;
    std::unique_ptr<Curl> curl_;
};

struct ResultadoNfse {
    bool ok = false;
    QString mensagem; // uma linha: "Nota 12: emitida, chave ..." ou o motivo da falha
    QString chave;
    bool nova = false; // emitida agora (não "já emitida"): o tomador ainda não recebeu
};

using MontaDps = std::function<DpsMontada(const QString& numero, int ambiente, const QDateTime& agora)>;
using ValidaEsquema = std::function<QString(const QByteArray& xml, const QString& esquema)>;

// Emite a NFS-e da nota de serviço "numero" da empresa atual. A DPS assinada é gravada antes do
// envio: depois de uma falta de resposta, a próxima tentativa (nesta chamada ou numa seguinte)
// consulta a DPS pelo Id antes de reenviá-la, e nunca monta outra. Uma recusa grava a situação
// "rejeitada" com os códigos e as mensagens; nada fica como emitido.
ResultadoNfse emite_nfse(const QString& numero, const ConfigNfse& config,
                         const MontaDps& monta = f_monta_dps);

// Pedido de registro do evento de cancelamento (sem assinatura); codigo 1, 2 ou 9.
QByteArray f_pedido_cancelamento(const QString& chave, const QString& cnpj_cpf_autor, int ambiente,
                                 const QDateTime& quando, int codigo, const QString& motivo);
// Cancela a NFS-e emitida da nota: evento assinado, validado contra o esquema, enviado; a resposta
// fica gravada e a situação passa a "cancelada".
ResultadoNfse cancela_nfse(const QString& numero, int codigo, const QString& motivo, const ConfigNfse& config,
                           const ValidaEsquema& valida = f_valida_esquema_nfse);

// Texto de um elemento do XML (o primeiro com esse nome local); "" quando falta.
QString f_elemento_xml(const QByteArray& xml, const QString& nome);
