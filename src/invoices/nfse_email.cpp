/*
 * Emails the issued NFS-e of a note to the client's address on file. It reads the stored NFS-e
 * record, looks up the client's email and name through the note, writes the given DANFSe PDF and
 * the NFS-e XML into a temporary folder, and sends both as attachments of an HTML message over
 * SMTP. The result tells apart success, a client without email (sem_email) and other failures,
 * each with a text that starts with the note number.
 */
#include "invoices/nfse_email.h"

#include "base/sessao.h"
#include "db/executa_sql.h"
#include "db/recordset.h"
#include "invoices/nfse_dados.h"
#include "tools/email_mime.h"
#include "tools/email_smtp.h"

#include <QFile>
#include <QTemporaryDir>

namespace {
// Writes the whole buffer; a failed open or a short write returns a message naming the path, and
// success returns empty text.
QString grava(const QString& caminho, const QByteArray& dados) {
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly) || f.write(dados) != dados.size())
        return QStringLiteral("Não foi possível gravar ") + caminho;
    return {};
}
} // namespace

ResultadoEmailNfse envia_nfse_por_email(const QString& numero, const QByteArray& danfse_pdf,
                                        const ConfigEmail& config) {
    ResultadoEmailNfse r;
    // Every failure goes through this lambda, which sets only texto, so enviado and sem_email stay
    // false.
    const auto falha = [&r, &numero](const QString& motivo) {
        r.texto =
            QStringLiteral("Nota ") + numero + QStringLiteral(": e-mail da NFS-e não enviado: ") + motivo;
        return r;
    };
    RegistroNfse reg;
    QString erro;
    // A record without NFS-e XML counts as not issued, even when the read itself succeeds.
    if (!f_le_nfse(numero, reg, &erro) || reg.nfse_xml.isEmpty())
        return falha(erro.isEmpty() ? QStringLiteral("sem NFS-e emitida") : erro);
    RecordSet rs;
    erro = f_consulta_direta(
        QStringLiteral("select c.tb_cliente_email, c.tb_cliente_nome from tb10_nota n, tb_cliente c where "
                       "n.tb_empresa_codigo = ? and n.tb10_numero = ? and c.tb_cliente_codigo = "
                       "n.tb_cliente_codigo"),
        {sessao().empresa_codigo(), numero.toDouble()}, rs);
    if (!erro.isEmpty()) return falha(erro);
    // A missing note row and a blank address both end as "no email".
    const QString email = rs.eof() ? QString() : rs.texto(0).trimmed();
    if (email.isEmpty()) {
        // Reported apart from the failures, with sem_email set and no send attempted.
        r.sem_email = true;
        r.texto = QStringLiteral("Nota ") + numero + QStringLiteral(": cliente sem e-mail no cadastro");
        return r;
    }
    // The folder and both files are removed when pasta goes out of scope, after envia has
    // returned.
    QTemporaryDir pasta;
    if (!pasta.isValid()) return falha(QStringLiteral("pasta temporária indisponível"));
    // Both file names carry the access key of the NFS-e.
    const QString pdf = pasta.filePath(QStringLiteral("DANFSe-") + reg.chave + QStringLiteral(".pdf"));
    const QString xml = pasta.filePath(QStringLiteral("NFSe-") + reg.chave + QStringLiteral(".xml"));
    if (const QString e = grava(pdf, danfse_pdf); !e.isEmpty()) return falha(e);
    if (const QString e = grava(xml, reg.nfse_xml); !e.isEmpty()) return falha(e);

    MensagemEmail m;
    m.remetente = config.remetente.trimmed();
    m.nome_remetente = config.descricao;
    m.destinatario = email;
    m.assunto = QStringLiteral("NFS-e ") + reg.numero_nfse;
    // The client name and the NFS-e number are HTML-escaped; the key is inserted as is.
    m.corpo = QStringLiteral("<p>Prezado(a) ") + rs.texto(1).trimmed().toHtmlEscaped() +
              QStringLiteral(",</p><p>Segue a NFS-e nº ") + reg.numero_nfse.toHtmlEscaped() +
              QStringLiteral(" (chave de acesso ") + reg.chave +
              QStringLiteral("): o DANFSe em PDF e o XML da nota.</p>");
    m.html = true;
    m.anexo = pdf;
    m.mais_anexos = {xml};
    EnvioSmtp envio(config.servidor);
    const ResultadoEnvio res = envio.envia(m);
    if (!res.ok) return falha(res.resposta);
    r.enviado = true;
    r.texto = QStringLiteral("Nota ") + numero + QStringLiteral(": NFS-e enviada a ") + email;
    return r;
}
