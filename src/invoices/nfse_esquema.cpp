// Validação da NFS-e contra os esquemas publicados (libxml2, carregada no primeiro uso).
#include "base/biblioteca_tardia.h"
#include "invoices/nfse_dps.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QMutex>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <libxml/parser.h>
#include <libxml/xmlschemas.h>
#include <memory>

// Os esquemas vão numa biblioteca estática: o recurso precisa ser iniciado à mão.
static void inicia_recursos_xsd() {
    // Q_INIT_RESOURCE cannot be called from inside a namespace, so it lives in this file-level
    // function.
    Q_INIT_RESOURCE(nfse_xsd);
}

namespace {
// Pointers to the libxml2 functions this file uses, resolved by name when the library is loaded at
// runtime.
struct Libxml2 {
    xmlDocPtr (*read_memory)(const char*, int, const char*, const char*, int) = nullptr;
    void (*free_doc)(xmlDocPtr) = nullptr;
    xmlSchemaParserCtxtPtr (*new_parser)(const char*) = nullptr;
    void (*set_parser_errors)(xmlSchemaParserCtxtPtr, xmlStructuredErrorFunc, void*) = nullptr;
    xmlSchemaPtr (*parse)(xmlSchemaParserCtxtPtr) = nullptr;
    void (*free_parser)(xmlSchemaParserCtxtPtr) = nullptr;
    xmlSchemaValidCtxtPtr (*new_valid)(xmlSchemaPtr) = nullptr;
    void (*set_valid_errors)(xmlSchemaValidCtxtPtr, xmlStructuredErrorFunc, void*) = nullptr;
    int (*validate_doc)(xmlSchemaValidCtxtPtr, xmlDocPtr) = nullptr;
    void (*free_valid)(xmlSchemaValidCtxtPtr) = nullptr;
};

// nullptr quando a biblioteca não está instalada.
const Libxml2* libxml2() {
    // The lambda runs once. A missing symbol leaves the result null for the rest of the run,
    // without another attempt. f is static so the returned pointer stays valid.
    static const Libxml2* const carregada = []() -> const Libxml2* {
        BibliotecaTardia so("libxml2.so.2");
        static Libxml2 f;
        if (!so.poe(f.read_memory, "xmlReadMemory") || !so.poe(f.free_doc, "xmlFreeDoc") ||
            !so.poe(f.new_parser, "xmlSchemaNewParserCtxt") ||
            !so.poe(f.set_parser_errors, "xmlSchemaSetParserStructuredErrors") ||
            !so.poe(f.parse, "xmlSchemaParse") || !so.poe(f.free_parser, "xmlSchemaFreeParserCtxt") ||
            !so.poe(f.new_valid, "xmlSchemaNewValidCtxt") ||
            !so.poe(f.set_valid_errors, "xmlSchemaSetValidStructuredErrors") ||
            !so.poe(f.validate_doc, "xmlSchemaValidateDoc") ||
            !so.poe(f.free_valid, "xmlSchemaFreeValidCtxt"))
            return nullptr;
        return &f;
    }();
    return carregada;
}

// Primeiro erro guardado; os seguintes costumam ser consequência dele.
void guarda_erro(void* destino, const xmlError* e) {
    // Only the first message is kept. Null errors and errors without text are ignored.
    auto* texto = static_cast<QString*>(destino);
    if (!texto->isEmpty() || !e || !e->message) return;
    *texto = QString::fromUtf8(e->message).trimmed();
}

void guarda_erro_estruturado(void* destino, xmlErrorPtr e) {
    guarda_erro(destino, e);
}

// Pasta com as cópias dos esquemas (a libxml2 resolve as inclusões pelo caminho do arquivo).
QString pasta_esquemas() {
    // The temporary directory and its copies last until the program ends. A failed copy makes
    // every later call return an empty path.
    static QTemporaryDir dir;
    static const bool pronta = [] {
        inicia_recursos_xsd();
        if (!dir.isValid()) return false;
        for (const QString& nome : QDir(QStringLiteral(":/nfse_xsd")).entryList(QDir::Files))
            if (!QFile::copy(QStringLiteral(":/nfse_xsd/") + nome, dir.filePath(nome))) return false;
        return true;
    }();
    // The path ends in '/', so callers append the schema file name directly.
    return pronta ? dir.path() + '/' : QString();
}

// Esquemas já lidos, pelo nome; ficam até o fim do programa.
xmlSchemaPtr esquema(const Libxml2& x, const QString& nome, QString& erro) {
    // Only parsed schemas are cached, so a missing or invalid schema is tried again on the next
    // call. The hash has no lock of its own; the mutex in f_valida_esquema_nfse guards it.
    static QHash<QString, xmlSchemaPtr> lidos;
    if (auto it = lidos.constFind(nome); it != lidos.constEnd()) return *it;
    const QString pasta = pasta_esquemas();
    if (pasta.isEmpty() || !QFile::exists(pasta + nome)) {
        erro = QStringLiteral("Esquema da NFS-e não encontrado: ") + nome;
        return nullptr;
    }
    // The context is created from the file path so that includes resolve relative to the copied
    // schema.
    xmlSchemaParserCtxtPtr ctx = x.new_parser(QFile::encodeName(pasta + nome).constData());
    QString falha;
    x.set_parser_errors(ctx, guarda_erro_estruturado, &falha);
    xmlSchemaPtr s = x.parse(ctx);
    x.free_parser(ctx);
    if (!s) {
        erro = QStringLiteral("Esquema da NFS-e inválido (") + nome + "): " + falha;
        return nullptr;
    }
    lidos.insert(nome, s);
    return s;
}

// "Element '{ns}cMun': [facet 'pattern'] The value ..." vira "cMun: [facet 'pattern'] The value ...".
QString texto_do_erro(const QString& e) {
    // For "Element '{ns}cMun', attribute 'x': msg" the capture gives cMun and x, and the result is
    // "Campo cMun/x: msg". Text that does not match comes back unchanged.
    static const QRegularExpression elemento(
        QStringLiteral("^Element '(?:\\{[^}]*\\})?([^']+)'(, attribute '([^']+)')?: "));
    const QRegularExpressionMatch m = elemento.match(e);
    if (!m.hasMatch()) return e;
    QString campo = m.captured(1);
    if (m.hasCaptured(3)) campo += '/' + m.captured(3);
    QString resto = e.mid(m.capturedLength());
    // Strips any remaining {namespace} prefixes from the rest of the message.
    resto.replace(QRegularExpression(QStringLiteral("\\{[^}]*\\}")), QString());
    return QStringLiteral("Campo ") + campo + ": " + resto;
}
} // namespace

// Reverses texto_do_erro's prefix: "Campo cMun/x: ..." gives "cMun/x", and any other text gives
// "".
QString f_campo_do_erro_nfse(const QString& erro) {
    static const QRegularExpression re(QStringLiteral("^Campo ([^:]+):"));
    const QRegularExpressionMatch m = re.match(erro);
    return m.hasMatch() ? m.captured(1) : QString();
}

// Returns "" when the XML is valid, and otherwise a single line of text.
QString f_valida_esquema_nfse(const QByteArray& xml, const QString& nome_esquema) {
    const Libxml2* x = libxml2();
    if (!x) return QStringLiteral("A biblioteca libxml2 não está instalada.");
    // Um esquema lido serve a todas as validações; a leitura e o cache não são disputados.
    static QMutex trava;
    // The mutex is held across parsing and validation, so validations run one at a time.
    QMutexLocker bloqueio(&trava);
    QString erro;
    xmlSchemaPtr s = esquema(*x, nome_esquema, erro);
    if (!s) return erro;
    std::unique_ptr<xmlDoc, void (*)(xmlDocPtr)> doc(
        x->read_memory(xml.constData(), static_cast<int>(xml.size()), "nfse.xml", "UTF-8",
                       XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING),
        x->free_doc);
    if (!doc) return QStringLiteral("XML da NFS-e mal formado.");
    xmlSchemaValidCtxtPtr v = x->new_valid(s);
    QString falha;
    x->set_valid_errors(v, guarda_erro_estruturado, &falha);
    const int r = x->validate_doc(v, doc.get());
    x->free_valid(v);
    // validate_doc returns 0 only for a valid document; positive and negative results both mean
    // refusal.
    if (r == 0) return {};
    return falha.isEmpty() ? QStringLiteral("XML da NFS-e recusado pelo esquema ") + nome_esquema
                           : texto_do_erro(falha);
}
