#pragma once
// Arquivos gerados (PDF, HTML, remessa, arquivo de notas, cópia de segurança): todo comando e toda
// tela que grava um arquivo passa por aqui. Recusa como saída os arquivos do próprio programa (a
// base e o diário dela, quantra.ini, quantara.conf, o registro de erros, o executável) e o que existe e não é
// arquivo comum; grava num temporário ao lado, confere cada escrita, descarrega no disco e só então troca
// pelo arquivo pedido: uma falha nunca deixa meio arquivo nem mexe no que estava lá.
//
//   ArquivoSaida s(caminho);
//   if (QString e = s.abre(); !e.isEmpty()) return e;      // recusa ou falha ao criar
//   s.dispositivo()->write(...);                          // ou QPdfWriter(s.dispositivo())
//   if (QString e = s.termina(); !e.isEmpty()) return e;  // escritas, fsync e fechamento
//   ... confirma o que depende do arquivo ...
//   if (QString e = s.troca(); !e.isEmpty()) return e;    // o arquivo aparece inteiro
#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <memory>

// "" quando o caminho pode receber um arquivo gerado; senão o motivo, com o caminho.
QString f_recusa_saida(const QString& caminho);

class ArquivoSaida {
  public:
    explicit ArquivoSaida(QString caminho);
    ~ArquivoSaida(); // sem troca, o temporário é apagado
    ArquivoSaida(const ArquivoSaida&) = delete;
    ArquivoSaida& operator=(const ArquivoSaida&) = delete;

    QString abre();
    QIODevice* dispositivo();
    QString termina();
    QString troca();
    // Como troca, mas só se o arquivo pedido ainda não existe ("já existe" senão): o arquivo
    // aparece inteiro e nunca toma o lugar de outro gravado ao mesmo tempo.
    QString troca_nova();
    // Desiste: apaga o temporário (o arquivo pedido fica como estava).
    void descarta();
    // Caminho pedido e o arquivo de fato (um atalho leva ao arquivo apontado).
    const QString& caminho() const { return caminho_; }
    const QString& destino() const { return destino_; }

  private:
    QString caminho_, destino_, temporario_;
    class Dispositivo;
    std::unique_ptr<Dispositivo> disp_;
    bool terminado_ = false;
};

// O arquivo inteiro de uma vez: "" ou o motivo da recusa ou da falha.
QString grava_arquivo_inteiro(const QString& caminho, const QByteArray& dados);

// Texto de uma falha do sistema ao gravar: "disco cheio: caminho", "sem permissão...".
QString f_texto_falha_gravacao(int codigo_erro, const QString& caminho);
