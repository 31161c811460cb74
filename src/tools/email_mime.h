#pragma once
// Mensagem de e-mail montada pelo programa: cabeçalhos em UTF-8 (RFC 2047), corpo em
// quoted-printable e anexo em base64 com o nome do arquivo.
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

struct MensagemEmail {
    QString remetente;      // endereço de quem envia
    QString nome_remetente; // nome mostrado ao destinatário
    QString destinatario;   // um endereço, sem nome
    QString assunto;
    QString corpo;
    bool html = true;
    QString anexo;           // caminho do arquivo anexo; vazio sem anexo
    QStringList mais_anexos; // outros arquivos anexos, depois do primeiro
};

// Endereço simples "local@domínio": sem espaços, quebras de linha, "<>", vírgulas nem aspas.
bool f_email_valido(const QString& endereco);
// Texto de cabeçalho numa linha só: quebras de linha e tabulações viram espaços.
QString f_linha_cabecalho(const QString& texto);
// Palavra codificada RFC 2047 ("=?UTF-8?B?...?=") quando o texto não é ASCII simples.
QByteArray f_cabecalho_codificado(const QString& texto);
QByteArray f_quoted_printable(const QByteArray& dados);
// Base64 em linhas de 76 caracteres terminadas em CRLF.
QByteArray f_base64_linhas(const QByteArray& dados);

// Monta a mensagem completa (linhas CRLF). Devolve vazio e o motivo em erro quando um
// endereço é inválido ou o anexo não pode ser lido.
QByteArray f_monta_mensagem(const MensagemEmail& m, const QDateTime& agora, QString* erro);
