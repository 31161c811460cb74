/*
 * Signs one element of an NFS-e XML with an enveloped XMLDSig signature. xmlsec() resolves every
 * needed libxml2 and libxmlsec1 function at run time on first use and initializes the libraries
 * once. f_assina_nfse then parses the document, registers the target's Id, builds the signature
 * template beside it, loads the PKCS#12 key and signs, all under one mutex.
 * f_certificado_configurado supplies the certificate path, the password and the algorithm choice
 * from the configuration.
 */
#include "invoices/nfse_assinatura.h"

#include "base/biblioteca_tardia.h"
#include "base/configuracao.h"

#include <QFile>
#include <mutex>
#include <xmlsec/app.h>
#include <xmlsec/openssl/app.h>
#include <xmlsec/openssl/crypto.h>
#include <xmlsec/templates.h>
#include <xmlsec/xmldsig.h>
#include <xmlsec/xmlsec.h>
#include <xmlsec/errors.h>

namespace {
// Declared ahead because the loader installs it as the library's error callback before its
// definition.
void silencio(const char*, int, const char*, const char*, const char*, int, const char*);

// libxml2, libxmlsec1 e o motor OpenSSL dela: carregados só na primeira assinatura.
struct Xmlsec {
    xmlDocPtr (*read_memory)(const char*, int, const char*, const char*, int) = nullptr;
    void (*free_doc)(xmlDocPtr) = nullptr;
    void (*dump_memory_enc)(xmlDocPtr, xmlChar**, int*, const char*) = nullptr;
    xmlChar* (*get_prop)(const xmlNode*, const xmlChar*) = nullptr;
    xmlAttrPtr (*has_prop)(const xmlNode*, const xmlChar*) = nullptr;
    xmlIDPtr (*add_id)(xmlValidCtxtPtr, xmlDocPtr, const xmlChar*, xmlAttrPtr) = nullptr;
    xmlNodePtr (*add_child)(xmlNodePtr, xmlNodePtr) = nullptr;
    void (*free_node)(xmlNodePtr) = nullptr;
    // Holds the address of the xmlFree symbol itself, so each call dereferences it once before
    // calling.
    xmlFreeFunc* libera = nullptr;

    int (*sec_init)() = nullptr;
    int (*check_version)(int, int, int, xmlSecCheckVersionMode) = nullptr;
    xmlNodePtr (*tmpl_signature)(xmlDocPtr, xmlSecTransformId, xmlSecTransformId, const xmlChar*) = nullptr;
    xmlNodePtr (*tmpl_reference)(xmlNodePtr, xmlSecTransformId, const xmlChar*, const xmlChar*,
                                 const xmlChar*) = nullptr;
    xmlNodePtr (*tmpl_transform)(xmlNodePtr, xmlSecTransformId) = nullptr;
    xmlNodePtr (*tmpl_key_info)(xmlNodePtr, const xmlChar*) = nullptr;
    xmlNodePtr (*tmpl_x509)(xmlNodePtr) = nullptr;
    xmlNodePtr (*tmpl_x509_cert)(xmlNodePtr) = nullptr;
    xmlSecDSigCtxPtr (*ctx_create)(xmlSecKeysMngrPtr) = nullptr;
    void (*ctx_destroy)(xmlSecDSigCtxPtr) = nullptr;
    int (*ctx_sign)(xmlSecDSigCtxPtr, xmlNodePtr) = nullptr;
    void (*key_destroy)(xmlSecKeyPtr) = nullptr;
    xmlSecTransformId (*c14n)() = nullptr;
    xmlSecTransformId (*enveloped)() = nullptr;

    int (*ossl_app_init)(const char*) = nullptr;
    int (*ossl_init)() = nullptr;
    xmlSecKeyPtr (*pkcs12_memoria)(const xmlSecByte*, xmlSecSize, const char*, void*, void*) = nullptr;
    xmlSecTransformId (*rsa_sha1)() = nullptr;
    xmlSecTransformId (*sha1)() = nullptr;
    xmlSecTransformId (*rsa_sha256)() = nullptr;
    xmlSecTransformId (*sha256)() = nullptr;
};

const Xmlsec* xmlsec() {
    // The lambda runs once, and its result, including nullptr after a failed load, is kept for
    // every later call, so a missing library is not retried.
    static const Xmlsec* const carregada = []() -> const Xmlsec* {
        BibliotecaTardia xml("libxml2.so.2");
        BibliotecaTardia sec("libxmlsec1.so.1");
        BibliotecaTardia ossl("libxmlsec1-openssl.so.1");
        // Static so the returned pointer stays valid after the lambda returns.
        static Xmlsec f;
        const bool ok =
            xml.poe(f.read_memory, "xmlReadMemory") && xml.poe(f.free_doc, "xmlFreeDoc") &&
            xml.poe(f.dump_memory_enc, "xmlDocDumpMemoryEnc") && xml.poe(f.get_prop, "xmlGetProp") &&
            xml.poe(f.has_prop, "xmlHasProp") && xml.poe(f.add_id, "xmlAddID") &&
            xml.poe(f.add_child, "xmlAddChild") && xml.poe(f.free_node, "xmlFreeNode") &&
            xml.poe(f.libera, "xmlFree") && sec.poe(f.sec_init, "xmlSecInit") &&
            sec.poe(f.check_version, "xmlSecCheckVersionExt") &&
            sec.poe(f.tmpl_signature, "xmlSecTmplSignatureCreate") &&
            sec.poe(f.tmpl_reference, "xmlSecTmplSignatureAddReference") &&
            sec.poe(f.tmpl_transform, "xmlSecTmplReferenceAddTransform") &&
            sec.poe(f.tmpl_key_info, "xmlSecTmplSignatureEnsureKeyInfo") &&
            sec.poe(f.tmpl_x509, "xmlSecTmplKeyInfoAddX509Data") &&
            sec.poe(f.tmpl_x509_cert, "xmlSecTmplX509DataAddCertificate") &&
            sec.poe(f.ctx_create, "xmlSecDSigCtxCreate") && sec.poe(f.ctx_destroy, "xmlSecDSigCtxDestroy") &&
            sec.poe(f.ctx_sign, "xmlSecDSigCtxSign") && sec.poe(f.key_destroy, "xmlSecKeyDestroy") &&
            sec.poe(f.c14n, "xmlSecTransformInclC14NGetKlass") &&
            sec.poe(f.enveloped, "xmlSecTransformEnvelopedGetKlass") &&
            ossl.poe(f.ossl_app_init, "xmlSecOpenSSLAppInit") && ossl.poe(f.ossl_init, "xmlSecOpenSSLInit") &&
            ossl.poe(f.pkcs12_memoria, "xmlSecOpenSSLAppPkcs12LoadMemory") &&
            ossl.poe(f.rsa_sha1, "xmlSecOpenSSLTransformRsaSha1GetKlass") &&
            ossl.poe(f.sha1, "xmlSecOpenSSLTransformSha1GetKlass") &&
            ossl.poe(f.rsa_sha256, "xmlSecOpenSSLTransformRsaSha256GetKlass") &&
            ossl.poe(f.sha256, "xmlSecOpenSSLTransformSha256GetKlass");
        // Order matters: core init first, then an ABI check against the headers compiled in, then
        // the OpenSSL application and crypto init; any failure returns nullptr.
        if (!ok || f.sec_init() < 0 ||
            f.check_version(XMLSEC_VERSION_MAJOR, XMLSEC_VERSION_MINOR, XMLSEC_VERSION_SUBMINOR,
                            xmlSecCheckVersionABICompatible) != 1 ||
            f.ossl_app_init(nullptr) < 0 || f.ossl_init() < 0)
            return nullptr;
        void (*callback)(xmlSecErrorsCallback) = nullptr;
        // The error callback is optional; without this symbol, signing still proceeds.
        if (sec.poe(callback, "xmlSecErrorsSetCallback")) callback(silencio);
        return &f;
    }();
    return carregada;
}

// Os avisos da biblioteca iriam ao terminal; a falha chega ao usuário pela mensagem da rotina.
void silencio(const char*, int, const char*, const char*, const char*, int, const char*) {}

const xmlChar* x(const char* t) {
    return reinterpret_cast<const xmlChar*>(t);
}

// Depth-first search through siblings and their children that returns the first element whose
// local name matches, whatever its namespace prefix.
xmlNodePtr acha_elemento(xmlNodePtr no, const QByteArray& nome) {
    for (; no; no = no->next) {
        if (no->type != XML_ELEMENT_NODE) continue;
        if (nome == reinterpret_cast<const char*>(no->name)) return no;
        if (xmlNodePtr achado = acha_elemento(no->children, nome)) return achado;
    }
    return nullptr;
}
} // namespace

CertificadoA1 f_certificado_configurado() {
    // Only a trimmed, case-insensitive "sha256" in nfse/assinatura selects SHA-256; any other
    // value, or none, keeps SHA-1.
    return {f_configuracao(QStringLiteral("nfse/certificado")),
            f_configuracao(QStringLiteral("nfse/senha_certificado")),
            f_configuracao(QStringLiteral("nfse/assinatura"))
                    .trimmed()
                    .compare(QLatin1String("sha256"), Qt::CaseInsensitive) == 0};
}

QByteArray f_assina_nfse(const QByteArray& xml, const QString& elemento, const CertificadoA1& cert,
                         QString* erro) {
    // Every failure path sets *erro when it is given and returns an empty array.
    const auto falha = [erro](const QString& m) {
        if (erro) *erro = m;
        return QByteArray();
    };
    const Xmlsec* f = xmlsec();
    // The library check comes first, so a missing library is reported before the certificate is
    // looked at.
    if (!f) return falha(QStringLiteral("Biblioteca de assinatura (libxmlsec1 com OpenSSL) indisponível."));
    if (cert.arquivo.isEmpty())
        return falha(QStringLiteral("Certificado A1 não configurado (nfse/certificado em quantara.conf)."));
    QFile arq(cert.arquivo);
    if (!arq.open(QIODevice::ReadOnly))
        return falha(QStringLiteral("Não foi possível ler o certificado ") + cert.arquivo + ": " +
                     arq.errorString());
    // The certificate file is read before the lock is taken, so only the library work is
    // serialized.
    const QByteArray pfx = arq.readAll();
    // A biblioteca guarda estado global: uma assinatura por vez.
    static std::mutex trava;
    const std::lock_guard<std::mutex> guarda(trava);

    // NONET keeps the parser from fetching anything over the network, and NOBLANKS drops
    // whitespace-only text nodes before the digest is computed.
    xmlDocPtr doc = f->read_memory(xml.constData(), static_cast<int>(xml.size()), nullptr, "UTF-8",
                                   XML_PARSE_NONET | XML_PARSE_NOBLANKS);
    if (!doc) return falha(QStringLiteral("XML ilegível para a assinatura."));
    // Frees the document, and the context once it is set, on every return below, including the
    // successful one, which copies the output first.
    struct Limpa {
        const Xmlsec* f;
        xmlDocPtr doc;
        xmlSecDSigCtxPtr ctx = nullptr;
        ~Limpa() {
            if (ctx) f->ctx_destroy(ctx);
            f->free_doc(doc);
        }
    } limpa{f, doc};

    xmlNodePtr alvo = acha_elemento(doc->children, elemento.toUtf8());
    // The target needs an element parent because the Signature is added to that parent.
    if (!alvo || !alvo->parent || alvo->parent->type != XML_ELEMENT_NODE)
        return falha(QStringLiteral("Elemento ") + elemento + QStringLiteral(" ausente no XML."));
    xmlAttrPtr atributo = f->has_prop(alvo, x("Id"));
    xmlChar* id = f->get_prop(alvo, x("Id"));
    if (!atributo || !id) return falha(QStringLiteral("Elemento ") + elemento + QStringLiteral(" sem Id."));
    const QByteArray uri = "#" + QByteArray(reinterpret_cast<const char*>(id));
    // Registering the attribute as an ID lets the "#Id" reference URI resolve to this element
    // during signing; id is freed only after it is copied into uri.
    f->add_id(nullptr, doc, id, atributo);
    (*f->libera)(id);

    const bool sha256 = cert.sha256; // resumo e assinatura SHA-256 em vez de SHA-1
    xmlNodePtr sig = f->tmpl_signature(doc, f->c14n(), sha256 ? f->rsa_sha256() : f->rsa_sha1(), nullptr);
    if (!sig) return falha(QStringLiteral("Falha ao montar a assinatura."));
    // Appended as the last child of the parent, so the Signature becomes a sibling placed after
    // the signed element.
    f->add_child(alvo->parent, sig);
    xmlNodePtr ref =
        f->tmpl_reference(sig, sha256 ? f->sha256() : f->sha1(), nullptr, x(uri.constData()), nullptr);
    // The enveloped transform removes the Signature from the referenced content before
    // canonicalization; the order of these two calls is the transform order.
    if (!ref || !f->tmpl_transform(ref, f->enveloped()) || !f->tmpl_transform(ref, f->c14n()))
        return falha(QStringLiteral("Falha ao montar a referência da assinatura."));
    // Adds an empty X509Certificate node under KeyInfo/X509Data for the library to fill from the
    // key's certificate when signing.
    xmlNodePtr info = f->tmpl_key_info(sig, nullptr);
    xmlNodePtr x509 = info ? f->tmpl_x509(info) : nullptr;
    if (!x509 || !f->tmpl_x509_cert(x509)) return falha(QStringLiteral("Falha ao montar o KeyInfo."));

    const QByteArray senha = cert.senha.toUtf8();
    // No password callback is passed; the password comes from the configuration.
    xmlSecKeyPtr chave =
        f->pkcs12_memoria(reinterpret_cast<const xmlSecByte*>(pfx.constData()),
                          static_cast<xmlSecSize>(pfx.size()), senha.constData(), nullptr, nullptr);
    if (!chave)
        return falha(QStringLiteral("O certificado ") + cert.arquivo +
                     QStringLiteral(" não abre (arquivo PKCS#12 inválido ou senha errada)."));
    // There is no keys manager, so the key is attached straight to the context.
    limpa.ctx = f->ctx_create(nullptr);
    if (!limpa.ctx) {
        // Until it is attached to the context the key is still owned here, so it is destroyed by
        // hand.
        f->key_destroy(chave);
        return falha(QStringLiteral("Falha ao preparar a assinatura."));
    }
    limpa.ctx->signKey = chave; // o contexto a destrói
    // Signing computes the digest and signature values into the template.
    if (f->ctx_sign(limpa.ctx, sig) < 0) return falha(QStringLiteral("Falha ao assinar o XML."));

    xmlChar* saida = nullptr;
    int tamanho = 0;
    f->dump_memory_enc(doc, &saida, &tamanho, "UTF-8");
    if (!saida) return falha(QStringLiteral("Falha ao gravar o XML assinado."));
    // The UTF-8 buffer is copied into a QByteArray before it is released with xmlFree.
    QByteArray r(reinterpret_cast<const char*>(saida), tamanho);
    (*f->libera)(saida);
    return r;
}
