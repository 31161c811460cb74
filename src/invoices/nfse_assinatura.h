#pragma once
// Assinatura XMLDSig envelopada do elemento com Id de um documento da NFS-e (infDPS da DPS,
// infPedReg do pedido de evento) com o certificado A1 da empresa (PKCS#12), pela libxmlsec1.
// Algoritmos do padrão nacional: C14N 1.0 (inclusiva, sem comentários) no SignedInfo e na
// referência, transformações enveloped-signature e C14N, resumo SHA-1, assinatura RSA-SHA1, e
// o certificado em KeyInfo/X509Data.
#include <QByteArray>
#include <QString>

struct CertificadoA1 {
    QString arquivo;     // .pfx/.p12
    QString senha;       // só em memória; nunca em mensagem nem registro
    bool sha256 = false; // resumo e assinatura SHA-256 em vez de SHA-1 (nfse/assinatura=sha256)
};

// Certificado de quantara.conf (nfse/certificado e nfse/senha_certificado).
CertificadoA1 f_certificado_configurado();

// Documento assinado: a Signature entra como último filho do pai de "elemento". Vazio com *erro
// quando o XML não se lê, o elemento ou o Id falta, o certificado não abre ou a biblioteca falta.
QByteArray f_assina_nfse(const QByteArray& xml, const QString& elemento, const CertificadoA1& cert,
                         QString* erro);
